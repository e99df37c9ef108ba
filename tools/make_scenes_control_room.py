#!/usr/bin/env python3
"""Writes scenes/control_room.json: the airport's control room and its props of `Buttons1`.

Every prop is one object carrying its own `Buttons1`, so that the click counters of its cycles,
steppers and carousels stay apart; its pictures and its sound are its children. The props stand in
four columns down the screen, each with its buttons right beside (or under) its pictures, so that
a press shows its change next to the finger. Pictures that a prop shows together stand apart;
only pictures of which it shows one at a time share a spot. Animators switched on by a press get a
state to play, which the view draws as a label on the picture. The bottom left corner is the Back
button's.

Run from anywhere: python3 tools/make_scenes_control_room.py
"""
from prop_buttons import (GLASS, LAMP, METAL, PAPER, WOOD, Column, button, clicks, look, picture, prop, shades,
                          spread, units)
from scene_json import back_to_hub, camera, obj, ref, sound, write

COLUMNS = [6, 344, 682, 1020]  # screen x of the four columns, 250 pixels wide and far apart
WIDE = 80  # the cells of a row of three buttons under a prop
CART = [0.45, 0.62, 0.92, 1]  # the bag carts: coloured, so that they are seen to grey when locked


def refs(names):
    return [ref(n) for n in names]


class Room:
    """Collects props and their buttons, column by column."""

    def __init__(self):
        self.props, self.buttons = [], []
        self.column = None

    def start_column(self, k):
        self.column = Column(COLUMNS[k])

    def add(self, name, size, slots, pictures, buttons, columns=1, side="right", cell_w=None, sound_clip="click",
            extra=None):
        """A prop with `Buttons1` whose pictures fill `size` pixels; `buttons` are (name, options)
        pairs or plain names, laid out in `columns` on that `side` of the pictures."""
        at, grid = self.column.place(size, len(buttons), columns, side, cell_w)
        if sound_clip:
            pictures = pictures + [sound(name + " sound", sound_clip)]
            slots = dict(slots, sound1=ref(name + " sound", "AudioSource"))
        self.props.append(prop(name, at, "Buttons1", slots, pictures, extra))
        for b in buttons:
            label, options = (b, {}) if isinstance(b, str) else b
            self.buttons.append(button(grid, label, clicks(name, "Buttons1"), **options))


def walls(room):
    """Column 1: what the one-shot animations play, and the animator toggles."""
    room.start_column(0)
    room.add("wall clock", (70, 64), {"close": ref("clock wall")},
             [picture("clock wall", size=(52, 52), color=PAPER, anim="on")],
             ["clock", "frame", "frame (1)", "phone"], columns=2)
    room.add("toy shelf", (70, 132), {"close": ref("shelf toys")},
             [picture("shelf toys", size=(60, 124), color=WOOD, anim="on")],
             ["boucing ball", "egg", "egg1", "item1", "item1 (1)", "item1 (2)", "box (1)", "round ball"], columns=2)
    room.add("fish tank", (70, 44), {"close": ref("tank fishes")},
             [picture("tank fishes", size=(64, 40), color=GLASS, anim="on")], ["FishButton", "fish jar"], columns=2)
    room.add("mirror", (70, 56), {"close": ref("mirror glass")},
             [picture("mirror glass", size=(40, 54), color=[0.82, 0.9, 0.95, 1], anim="on")], ["on", "off"],
             columns=2)
    room.add("desk", (70, 40), {"close": ref("desk printer")},
             [picture("desk printer", size=(60, 36), color=METAL, anim="on")], ["machine", "board"], columns=2)
    # Each toggle switches its light's animator on, which plays its state, and off again.
    toggles = [("toy car", "car", "engine", "blink"), ("logo sign", "logo", None, "glow"),
               ("desk bell", "bell (1)", "bell", "ring"), ("alarm lamp", "alarm", "alarm", "flash")]
    for (name, label, clip, state), color in zip(toggles, shades(4, 0.35)):
        room.add(name, (70, 30), {"close": ref(name + " light")},
                 [picture(name + " light", size=(48, 28), color=color, anim="off", state=state)], [label],
                 sound_clip=clip)


def furniture(room):
    """Column 2: the show-and-hide sets, the sound-only music corner, the laptop's cycle and the
    runway lights' stepper."""
    room.start_column(1)
    room.add("tower door", (70, 64), {"close": ref("door shut"), "open": ref("door ajar")},
             [picture("door shut", size=(40, 60), color=WOOD),
              picture("door ajar", at=(-14, 0), size=(12, 60), color=[0.5, 0.36, 0.24, 1], active=False)],
             ["close", "open"])
    # "next" shows picture 2 and "previous" or "pre" picture 3, and neither hides the other: three spots.
    frames = ["frame picture %d" % k for k in range(1, 4)]
    room.add("picture frame", (248, 40), dict(zip(["close", "open", "open1"], refs(frames))),
             [picture(f, at=(x, 0), size=(40, 36), color=c, active=(k == 0))
              for k, (f, x, c) in enumerate(zip(frames, spread(3, WIDE + 4), shades(3)))],
             ["next", "previous", "pre"], columns=3, side="under", cell_w=WIDE)
    sofas = [("sofa blue", [0.45, 0.6, 0.95, 1]), ("sofa red", [0.95, 0.45, 0.45, 1]),
             ("sofa green", [0.45, 0.8, 0.5, 1])]
    room.add("sofa", (248, 36), dict(zip(["close", "open", "open1"], refs(s for s, _ in sofas))),
             [picture(s, size=(90, 32), color=c, active=(k == 0)) for k, (s, c) in enumerate(sofas)],
             ["sofa1", "sofa2", "sofa3"], columns=3, side="under", cell_w=WIDE)
    sets = ["desk set %d" % k for k in range(1, 6)]
    room.add("desk sets", (70, 98), dict(zip(["close", "open", "open1", "open2", "open3"], refs(sets))),
             [picture(s, size=(56, 44), color=c, active=(k == 0)) for k, (s, c) in enumerate(zip(sets, shades(5)))],
             ["set1", "set2", "set3", "set4", "set5"], columns=2)
    room.add("brochure", (70, 50), {"item1": refs(["brochure page 1", "brochure page 2"])},
             [picture("brochure page 1", size=(36, 48), color=[0.95, 0.8, 0.6, 1]),
              picture("brochure page 2", size=(36, 48), color=[0.6, 0.8, 0.95, 1], active=False)], ["Next", "Pre"],
             columns=2)
    room.add("music corner", (70, 64), {}, [], ["guitar", "music", "bell"], columns=2, sound_clip="music",
             extra=[look((50, 50), [0.85, 0.7, 0.95, 1])])


    screens = ["laptop screen %d" % k for k in range(1, 4)]
    room.add("laptop desk", (70, 48), dict(zip(["open1", "open2", "open3"], refs(screens))),
             [picture("laptop base", at=(0, -18), size=(66, 10), color=METAL)]
             + [picture(s, at=(0, 5), size=(56, 34), color=c, active=False) for s, c in zip(screens, shades(3))],
             ["laptop"])

    # The runway lights' level: "up" and "down" are the stepper's own buttons, down off at level 0.
    levels = ["runway level %d" % k for k in range(1, 4)]
    room.add("runway lights", (70, 64),
             dict(zip(["open1", "open2", "open3"], refs(levels)), close=ref("up"), open=ref("down")),
             [picture(lv, size=(64, 18), color=LAMP, fill=round((k + 1) / 3, 3), active=(k == 0))
              for k, lv in enumerate(levels)],
             ["up", ("down", {"enabled": False}), "off btn"], columns=2)

def desk(room):
    """Column 3: the two-state animations, the console's reveal and the speech bubble; the tool
    rack and the baggage truck follow."""
    room.start_column(2)
    room.add("bar stool", (70, 40), {"close": ref("bar stool look")},
             [picture("bar stool look", size=(30, 40), color=WOOD, anim="on")], ["stool"])
    for name, label, tag, color in [("plane door", "Button door", None, METAL),
                                    ("terminal building", "building1", None, [0.85, 0.82, 0.7, 1])]:
        room.add(name, (70, 40), {"close": ref(name + " look"), "open": ref(name + " way")},
                 [picture(name + " look", at=(-10, 0), size=(46, 38), color=color, anim="on"),
                  picture(name + " way", at=(26, -4), size=(14, 30), color=LAMP, active=False)],
                 [(label, {"tag": tag})])
    room.add("sliding door", (70, 40), {"close": ref("sliding door look")},
             [picture("sliding door look", size=(46, 38), color=GLASS, anim="on")], [("door slide", {"tag": "up"})])

    # The console's lights come on one per press and stay on.
    lights = ["console light %d" % k for k in range(1, 6)]
    room.add("console", (100, 30), dict(zip(["close", "open", "open1", "open2", "open3"], refs(lights))),
             [picture("console panel", size=(100, 24), color=METAL)]
             + [picture(lt, at=(x, 0), size=(12, 12), color=c, active=False)
                for lt, x, c in zip(lights, spread(5, 18), shades(5, 0.7))],
             ["btn"], sound_clip=None)

    # The speech bubble over the controller: its own picture goes off.
    room.add("speech bubble", (70, 40), {}, [], [("bubble btn", {"tag": "bubble"})], extra=[look((66, 36), PAPER)])


def apron(room):
    """The tool rack and the baggage truck under column 3, the fuel pump at the top of column 4."""
    # Each tool over its button; the chosen look takes the tool's spot, the panels share one spot.
    looks = [("truck tool", "truck panel"), ("paint tool", "paint panel"), ("clean tool", "clean panel")]
    xs = spread(3, WIDE + 4)
    room.add("tool rack", (248, 64),
             {"item1": refs([t for t, _ in looks]), "item2": refs([t + " chosen" for t, _ in looks]),
              "open1": ref("truck panel"), "open2": ref("paint panel"), "open3": ref("clean panel")},
             [picture(t, at=(x, 14), size=(40, 28), color=METAL) for (t, _), x in zip(looks, xs)]
             + [picture(t + " chosen", at=(x, 14), size=(40, 28), color=LAMP, active=False)
                for (t, _), x in zip(looks, xs)]
             + [picture(p, at=(0, -20), size=(200, 20), color=c, active=False) for (_, p), c in zip(looks, shades(3))],
             ["truck off", "paint off", "clean off"], columns=3, side="under", cell_w=WIDE)

    # The baggage truck: while it is out, its bag and cleaning buttons are off. The parked and the
    # driving truck can be out together, so they stand apart.
    room.add("baggage truck", (248, 84),
             {"close": ref("truck parked"), "open": ref("truck driving"), "open1": ref("bag cart 1"),
              "open2": ref("bag cart 2"), "open3": ref("loading ramp"), "item1": refs(["bag load 1", "bag load 2"]),
              "item2": refs(["Up", "Down"]), "item3": refs(["DOne", "DOne (1)"])},
             [picture("truck parked", at=(-80, 18), size=(76, 36), color=[0.95, 0.75, 0.4, 1], anim="on"),
              picture("truck driving", at=(40, 18), size=(76, 36), color=[0.95, 0.6, 0.3, 1], active=False),
              picture("bag cart 1", at=(-84, -24), size=(44, 24), color=CART, anim="on", switch=True),
              picture("bag cart 2", at=(-32, -24), size=(44, 24), color=CART, anim="on", switch=True),
              picture("loading ramp", at=(30, -24), size=(56, 16), color=WOOD),
              picture("bag load 1", at=(96, -24), size=(26, 24), color=[0.6, 0.45, 0.8, 1]),
              picture("bag load 2", at=(96, -24), size=(26, 24), color=[0.45, 0.75, 0.6, 1], active=False)],
             ["done", "done (1)", "DOne", "DOne (1)", "Up", "Down"], columns=3, side="under", cell_w=WIDE)

    room.start_column(3)
    # Refuelling: the handle starts the pump; the fuel cap is locked while the pipe drains.
    room.add("fuel pump", (160, 90),
             {"close": ref("fuel pipe"), "open": ref("pump handle"), "open1": ref("fuel flow"),
              "open2": ref("fuel gauge"), "open3": ref("fuel cap"),
              "item1": refs(["fuel port", "fuel full sign", "pump motor"])},
             [picture("pump motor", at=(-52, 22), size=(50, 38), color=METAL, anim="off", state="hum"),
              picture("pump handle", at=(-6, 22), size=(24, 34), color=[0.9, 0.4, 0.35, 1], anim="off", state="pump"),
              picture("fuel pipe", at=(46, 28), size=(60, 12), color=[0.5, 0.5, 0.55, 1], active=False, anim="off",
                      state="flow"),
              picture("fuel flow", at=(46, 10), size=(60, 10), color=[0.4, 0.6, 0.95, 1], active=False),
              picture("fuel gauge", at=(-52, -24), size=(34, 26), color=PAPER),
              picture("fuel full sign", at=(-10, -24), size=(34, 26), color=[0.5, 0.85, 0.5, 1], active=False),
              picture("fuel port", at=(32, -24), size=(26, 26), color=[0.4, 0.4, 0.45, 1],
                      extra=[{"type": "BoxCollider", "enabled": False, "slots": {"size": [1, 0.4]}}]),
              picture("fuel cap", at=(64, -24), size=(20, 20), color=[0.95, 0.8, 0.3, 1], active=False,
                      switch=True)],
             ["handle", "off handle"])


def screens(room):
    """Under the fuel pump: the destinations carousel, the tv wall, the rest room, the tickets and the radar."""
    # "NEXT" and "PRE" are the carousel's own buttons, "PRE" off on page 1; "DONE" picks the
    # departure and the flag of the page shown.
    pages = ["destination page %d" % k for k in range(1, 9)]
    colors = shades(8)
    room.add("destinations", (244, 50),
             {"open1": ref("NEXT"), "open2": ref("PRE"), "item3": refs(pages),
              "item1": refs(["departure %d" % k for k in range(1, 9)]),
              "item2": refs(["destination flag %d" % k for k in range(1, 9)])},
             [picture("departures board", at=(44, 0), size=(150, 46), color=[0.3, 0.33, 0.4, 1])]
             + [picture(p, at=(-84, 0), size=(70, 46), color=c, active=(k == 0))
                for k, (p, c) in enumerate(zip(pages, colors))]
             + [picture("departure %d" % k, at=(26, 0), size=(96, 20), color=c, active=False)
                for k, c in zip(range(1, 9), colors)]
             + [picture("destination flag %d" % k, at=(98, 0), size=(30, 22), color=c, active=False)
                for k, c in zip(range(1, 9), shades(8, 0.8, 0.85))],
             [("NEXT", {}), ("PRE", {"enabled": False}), "DONE"], columns=3, side="under", cell_w=WIDE, sound_clip=None)

    room.add("tv wall", (70, 60), {"open1": ref("upper tv"), "open2": ref("lower tv")},
             [picture("upper tv", at=(0, 15), size=(62, 26), color=[0.45, 0.5, 0.6, 1], anim="on"),
              picture("lower tv", at=(0, -15), size=(62, 26), color=[0.45, 0.5, 0.6, 1])], ["screen btn"],
             sound_clip=None)

    # The rest room: the pilot sits up on the chair, or lies in the bed that takes the chair's
    # place (the lying pose is 0.7 to the right of the seat and 0.21 up).
    room.add("rest room", (140, 74), {"close": ref("rest chair"), "open": ref("rest bed"), "open3": ref("bed pillow"),
                                      "item1": [ref("rest seat")]},
             [picture("rest chair", at=(-36, -12), size=(60, 44), color=WOOD),
              picture("rest bed", at=(12, 4), size=(104, 30), color=[0.8, 0.85, 0.95, 1], active=False),
              picture("bed pillow", at=(40, 12), size=(16, 14), color=PAPER, active=False),
              obj("rest seat", pos=[units(-36), units(-5), 0], scale=0.01, children=[
                  obj("pilot", scale=0.8, components=[{"type": "Image", "slots": {
                      "size": [40, 110], "color": [0.3, 0.45, 0.75, 1]}}])])],
             ["chair btn", "bed btn"])

    # The printer gives a boarding pass above each slot that is lit.
    slots = ["boarding slot %d" % k for k in range(1, 6)]
    xs = spread(5, 22)
    passes = ["boarding pass %d" % k for k in range(1, 6)]
    room.add("ticket printer", (120, 48), {"item1": refs(slots), "item2": refs(passes)},
             [picture(s, at=(x, -14), size=(16, 12), color=LAMP, active=(k % 2 == 0))
              for k, (s, x) in enumerate(zip(slots, xs))]
             + [picture(p, at=(x, 10), size=(16, 24), color=PAPER, active=False) for p, x in zip(passes, xs)],
             ["Ticket Btn"], sound_clip=None)

    # The radar: "layer" starts the blips that are shown; every third one is hidden.
    blips = ["radar blip %d" % k for k in range(1, 19)]
    room.add("radar", (244, 70), {"item1": refs(blips)},
             [picture(b, at=(spread(6, 40)[k % 6], 22 - 22 * (k // 6)), size=(10, 10), color=[0.35, 0.75, 0.45, 1],
                      active=(k % 3 != 2), anim="off", state="blip") for k, b in enumerate(blips)],
             ["layer"], side="under", sound_clip=None)


def control_room():
    room = Room()
    walls(room)
    furniture(room)
    desk(room)
    apron(room)
    screens(room)
    return {"scene": "Control Room", "objects": [camera()] + room.props + room.buttons + back_to_hub()}


if __name__ == "__main__":
    write("control_room.json", control_room())
