#!/usr/bin/env python3
"""Writes scenes/control_room.json: the airport's control room and its props of `Buttons1`.

Every prop is one object carrying its own `Buttons1`, so that the click counters of its cycles,
steppers and carousels stay apart; its pictures and its sound are its children. The prop buttons
fill a grid of cells along the top of the screen, one button a name; the props stand below in
world units (the camera shows x -9.6..9.6, y -5.76..5.76).

Run from anywhere: python3 tools/make_scenes_control_room.py
"""
from prop_buttons import ButtonGrid, button, clicks, picture, prop
from scene_json import back_to_hub, camera, obj, ref, sound, write


def refs(names):
    return [ref(n) for n in names]


class Room:
    """Collects props and their buttons; props line up in rows below the button grid."""

    def __init__(self):
        self.grid = ButtonGrid()
        self.props, self.buttons = [], []
        self.spot = 0

    def add(self, name, slots, pictures, buttons, sound_clip="click", extra=None):
        """A prop with `Buttons1`; `buttons` are (name, options) pairs or plain names."""
        col, row = self.spot % 8, self.spot // 8
        self.spot += 1
        if sound_clip:
            pictures = pictures + [sound(name + " sound", sound_clip)]
            slots = dict(slots, sound1=ref(name + " sound", "AudioSource"))
        self.props.append(prop(name, [-8.4 + 2.4 * col, -0.9 - 1.5 * row, 0], "Buttons1", slots, pictures, extra))
        for b in buttons:
            label, options = (b, {}) if isinstance(b, str) else b
            self.buttons.append(button(self.grid, label, clicks(name, "Buttons1"), **options))

    def slot_button(self, label, target, enabled=True):
        """A button that is also a slot of its prop (the stepper's and the carousel's own buttons)."""
        b = button(self.grid, label, clicks(target, "Buttons1"), enabled=enabled)
        self.buttons.append(b)
        return b


def one_shots(room):
    # The wall clock, the picture frames' lights and the phone.
    room.add("wall clock", {"close": ref("clock wall")}, [picture("clock wall", anim="on")],
             ["clock", "frame", "frame (1)", "phone"])
    room.add("toy shelf", {"close": ref("shelf toys")}, [picture("shelf toys", anim="on")],
             ["boucing ball", "egg", "egg1", "item1", "item1 (1)", "item1 (2)", "box (1)", "round ball"])
    room.add("fish tank", {"close": ref("tank fishes")}, [picture("tank fishes", anim="on")],
             ["FishButton", "fish jar"])
    room.add("mirror", {"close": ref("mirror glass")}, [picture("mirror glass", anim="on")], ["on", "off"])
    room.add("desk", {"close": ref("desk printer")}, [picture("desk printer", anim="on")], ["machine", "board"])


def toggles(room):
    for name, label, clip in [("toy car", "car", "engine"), ("logo sign", "logo", None),
                              ("desk bell", "bell (1)", "bell"), ("alarm lamp", "alarm", "alarm")]:
        room.add(name, {"close": ref(name + " light")}, [picture(name + " light", anim="off")], [label],
                 sound_clip=clip)


def show_hide(room):
    room.add("tower door", {"close": ref("door shut"), "open": ref("door ajar")},
             [picture("door shut"), picture("door ajar", active=False)], ["close", "open"])
    room.add("picture frame", {"close": ref("frame picture 1"), "open": ref("frame picture 2"),
                               "open1": ref("frame picture 3")},
             [picture("frame picture 1"), picture("frame picture 2", active=False),
              picture("frame picture 3", active=False)], ["next", "previous", "pre"])
    room.add("sofa", {"close": ref("sofa blue"), "open": ref("sofa red"), "open1": ref("sofa green")},
             [picture("sofa blue"), picture("sofa red", active=False), picture("sofa green", active=False)],
             ["sofa1", "sofa2", "sofa3"])
    sets = ["desk set %d" % k for k in range(1, 6)]
    room.add("desk sets", dict(zip(["close", "open", "open1", "open2", "open3"], refs(sets))),
             [picture(s, active=(k == 0)) for k, s in enumerate(sets)], ["set1", "set2", "set3", "set4", "set5"])
    room.add("brochure", {"item1": refs(["brochure page 1", "brochure page 2"])},
             [picture("brochure page 1"), picture("brochure page 2", active=False)], ["Next", "Pre"])
    room.add("music corner", {}, [], ["guitar", "music", "bell"], sound_clip="music")


def counting(room):
    screens = ["laptop screen %d" % k for k in range(1, 4)]
    room.add("laptop desk", dict(zip(["open1", "open2", "open3"], refs(screens))),
             [picture(s, active=False) for s in screens], ["laptop"])

    # The runway lights' level: "up" and "down" are the stepper's own buttons, down off at level 0.
    levels = ["runway level %d" % k for k in range(1, 4)]
    room.slot_button("up", "runway lights")
    room.slot_button("down", "runway lights", enabled=False)
    room.add("runway lights", dict(zip(["open1", "open2", "open3"], refs(levels)), close=ref("up"), open=ref("down")),
             [picture(lv, active=(k == 0)) for k, lv in enumerate(levels)], ["off btn"])

    for name, label, tag, with_open in [("bar stool", "stool", None, False), ("plane door", "Button door", None, True),
                                        ("sliding door", "door slide", "up", False),
                                        ("terminal building", "building1", None, True)]:
        slots = {"close": ref(name + " look")}
        pictures = [picture(name + " look", anim="on")]
        if with_open:
            slots["open"] = ref(name + " way")
            pictures.append(picture(name + " way", active=False))
        room.add(name, slots, pictures, [(label, {"tag": tag})])

    lights = ["console light %d" % k for k in range(1, 6)]
    room.add("console", dict(zip(["close", "open", "open1", "open2", "open3"], refs(lights))),
             [picture(lt, active=False) for lt in lights], ["btn"], sound_clip=None)


def compound(room):
    # The speech bubble over the controller: its own picture goes off.
    room.add("speech bubble", {}, [], [("bubble btn", {"tag": "bubble"})], extra=[{"type": "Image"}])

    looks = [("truck tool", "truck panel"), ("paint tool", "paint panel"), ("clean tool", "clean panel")]
    room.add("tool rack", {"item1": refs([t for t, _ in looks]), "item2": refs([t + " chosen" for t, _ in looks]),
                           "open1": ref("truck panel"), "open2": ref("paint panel"), "open3": ref("clean panel")},
             [picture(t) for t, _ in looks] + [picture(t + " chosen", active=False) for t, _ in looks]
             + [picture(p, active=False) for _, p in looks], ["truck off", "paint off", "clean off"])

    # The baggage truck: while it is out, its bag and cleaning buttons are off.
    room.add("baggage truck",
             {"close": ref("truck parked"), "open": ref("truck driving"), "open1": ref("bag cart 1"),
              "open2": ref("bag cart 2"), "open3": ref("loading ramp"), "item1": refs(["bag load 1", "bag load 2"]),
              "item2": refs(["Up", "Down"]), "item3": refs(["DOne", "DOne (1)"])},
             [picture("truck parked", anim="on"), picture("truck driving", active=False),
              picture("bag cart 1", anim="on", switch=True), picture("bag cart 2", anim="on", switch=True),
              picture("loading ramp"), picture("bag load 1"), picture("bag load 2", active=False)],
             ["done", "done (1)", "DOne", "DOne (1)", "Up", "Down"])

    # Refuelling: the handle starts the pump; the fuel cap is locked while the pipe drains.
    room.add("fuel pump",
             {"close": ref("fuel pipe"), "open": ref("pump handle"), "open1": ref("fuel flow"),
              "open2": ref("fuel gauge"), "open3": ref("fuel cap"),
              "item1": refs(["fuel port", "fuel full sign", "pump motor"])},
             [picture("fuel pipe", active=False, anim="off"), picture("pump handle", anim="off"),
              picture("fuel flow", active=False), picture("fuel gauge"), picture("fuel cap", active=False, switch=True),
              picture("fuel port", extra=[{"type": "BoxCollider", "enabled": False, "slots": {"size": [1, 0.4]}}]),
              picture("fuel full sign", active=False), picture("pump motor", anim="off")],
             ["handle", "off handle"])

    # The destinations carousel: "NEXT" and "PRE" are its own buttons, "PRE" off on page 1.
    pages = ["destination page %d" % k for k in range(1, 9)]
    room.slot_button("NEXT", "destinations")
    room.slot_button("PRE", "destinations", enabled=False)
    room.add("destinations",
             {"open1": ref("NEXT"), "open2": ref("PRE"), "item3": refs(pages),
              "item1": refs(["departure %d" % k for k in range(1, 9)]),
              "item2": refs(["destination flag %d" % k for k in range(1, 9)])},
             [picture(p, active=(k == 0)) for k, p in enumerate(pages)]
             + [picture("departure %d" % k, active=False) for k in range(1, 9)]
             + [picture("destination flag %d" % k, active=False) for k in range(1, 9)],
             ["DONE"], sound_clip=None)

    room.add("tv wall", {"open1": ref("upper tv"), "open2": ref("lower tv")},
             [picture("upper tv", anim="on"), picture("lower tv")], ["screen btn"], sound_clip=None)

    # The rest room: the pilot sits up in a chair or lies in the bed.
    room.add("rest room", {"close": ref("rest chair"), "open": ref("rest bed"), "open3": ref("bed pillow"),
                           "item1": [ref("rest seat")]},
             [picture("rest chair"), picture("rest bed", active=False), picture("bed pillow", active=False),
              obj("rest seat", scale=0.01, children=[obj("pilot", scale=0.8)])], ["chair btn", "bed btn"])

    slots = ["boarding slot %d" % k for k in range(1, 6)]
    room.add("ticket printer", {"item1": refs(slots), "item2": refs(["boarding pass %d" % k for k in range(1, 6)])},
             [picture(s, active=(k % 2 == 0)) for k, s in enumerate(slots)]
             + [picture("boarding pass %d" % k, active=False) for k in range(1, 6)], ["Ticket Btn"], sound_clip=None)

    # The radar: "layer" starts the blips that are shown; every third one is hidden.
    blips = ["radar blip %d" % k for k in range(1, 19)]
    room.add("radar", {"item1": refs(blips)}, [picture(b, active=(k % 3 != 2), anim="off") for k, b in enumerate(blips)],
             ["layer"], sound_clip=None)


def control_room():
    room = Room()
    one_shots(room)
    toggles(room)
    show_hide(room)
    counting(room)
    compound(room)
    return {"scene": "Control Room", "objects": [camera()] + room.props + room.buttons + back_to_hub()}


if __name__ == "__main__":
    write("control_room.json", control_room())
