#!/usr/bin/env python3
"""Writes scenes/room2.json: the dressing place.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76. Everything sits under "room",
scaled 0.01, so the garments' worn offsets ((0, 76), (0, 84)) are hundredths of a world unit.
Garments hang on the rail along the top; the men's figures "body1".."body6" stand on the stage,
the women's "body7".."body12" on the floor below it. Garments tagged "men" and "dress7" fit the
stage, garments tagged "women" the floor row. The dressing place keeps to x -9.4..3.4 below the
rail; the room's props stand in the strip to its right (x 3.6..9.6) and above the rail, each
with its buttons beside it, clear of the garments.

The scene is assembled from one function per group (room, figures, garments, props), so a
group can be added without touching the others.

Run from anywhere: python3 tools/make_scenes_room2.py
"""
from prop_buttons import (CLOTH, GLASS, LAMP, METAL, PAPER, WOOD, Column, binding, button, clicks, look, picture, prop,
                          shades, source, spread, units)
from scene_json import Layer, back_to_hub, body, camera, obj, ref, sound, write

ROOM = Layer(100)  # room units per world unit
STAGE_TOP = 0.0
FLOOR_TOP = -4.6
BODY_X = [-8.4 + 2.2 * i for i in range(6)]
BODY_SIZE = (0.9, 2.0)
HOLDER_AT = (0, -0.3)  # a garment holder on its body, from the body's centre
GARMENT_SIZE = (0.8, 0.8)
RAIL_Y = 4.0

MEN = ["blue shirt", "green jumper", "pilot jacket", "striped shirt", "raincoat", "overalls"]
WOMEN = ["red dress", "yellow blouse", "cabin uniform", "summer dress", "knit cardigan", "check coat"]


def body_name(n):
    return "body%d" % n


def holder_name(n):
    return "outfit holder %d" % n


def room():
    """Walls, the stage the men's row stands on, and the floor."""
    return [
        ROOM.obj("back wall", 0, 0.5),
        ROOM.obj("stage", -3.0, STAGE_TOP - 0.15, components=[ROOM.box(12.8, 0.3)]),
        ROOM.obj("floor", 0, FLOOR_TOP - 0.15, components=[ROOM.box(19.6, 0.3)]),
        ROOM.obj("rail", -3.0, RAIL_Y + 0.55),
    ]


def figure(n, x, y):
    """A body whose collider takes a garment, with its garment holder."""
    return ROOM.obj(body_name(n), x, y, components=[ROOM.box(*BODY_SIZE)], children=[
        ROOM.obj(holder_name(n), local=ROOM.at(*HOLDER_AT)),
    ])


def figures():
    row = [figure(i + 1, x, STAGE_TOP + BODY_SIZE[1] / 2) for i, x in enumerate(BODY_X)]
    row += [figure(i + 7, x, FLOOR_TOP + BODY_SIZE[1] / 2) for i, x in enumerate(BODY_X)]
    return [ROOM.obj("dressing figures", local=[0, 0, 0], children=row)]


def garment(name, tag, x, first_body, color):
    """A garment hanging on the rail; its six holders are those of first_body..first_body+5."""
    bodies = range(first_body, first_body + 6)
    on_hanger = name + " on hanger"

    def worn_look(enabled=True):
        image = ROOM.image(*GARMENT_SIZE, enabled=enabled)
        image["slots"]["color"] = color
        return image

    return ROOM.obj(name, x, RAIL_Y, tag=tag, components=[
        body(body_type=1, gravity=0),
        ROOM.box(*GARMENT_SIZE),
        worn_look(enabled=False),
        {"type": "Cloth", "slots": {
            "child": ref(on_hanger),
            "parent": ref("carried garments"),
            "chparent": [ref(holder_name(n)) for n in bodies],
            "body": [ref(body_name(n)) for n in bodies],
            "rb": ref(name, "RigidBody"),
        }},
    ], children=[ROOM.obj(on_hanger, local=[0, 0, 0], components=[worn_look()])])


def garments():
    xs = [-8.9 + 0.95 * i for i in range(13)]
    colors = shades(13, 0.4)
    hanging = [garment(n, "men", xs[i], 1, colors[i]) for i, n in enumerate(MEN)]
    hanging.append(garment("dress7", None, xs[6], 1, colors[6]))
    hanging += [garment(n, "women", xs[7 + i], 7, colors[7 + i]) for i, n in enumerate(WOMEN)]
    return [ROOM.obj("garment rail", local=[0, 0, 0], children=hanging),
            ROOM.obj("carried garments", local=[0, 0, 0])]


# The props of `Buttons` beside the dressing place, one component per prop so that the counters of
# the pagers and cycles stay apart; the names are the ones the entries match. Each prop has its
# buttons beside or under its pictures. Most stand in the strip right of the dressing place (screen
# x 884..1276), the app poster and the jigsaw shelf above the rail.
def props():
    out, buttons = [], []

    def add(name, column, size, slots, pictures, names, columns=1, side="right", cell_w=None, bind=None, extra=None):
        """A prop whose pictures fill `size` pixels, its buttons `names` in `columns` on that `side`;
        a name is a plain name or a (name, options) pair, and the buttons call `bind` or a click."""
        at, grid = column.place(size, len(names), columns, side, cell_w)
        out.append(prop(name, at, "Buttons", slots, pictures, extra))
        for n in names:
            label, options = (n, {}) if isinstance(n, str) else n
            buttons.append(button(grid, label, **(bind or {"clicks": clicks(name)}), **options))

    top = Column(884)
    # Curtains: each curtain opens beside its window and closes again; each window's two buttons
    # stand under it.
    # The curtains come last, so that their animations' labels lie over the windows.
    sides = [("left", -92, -22), ("right", 84, 22)]
    panes = [picture(side + " window frame", at=(x, 0), size=(52, 60), color=METAL) for side, x, _ in sides]
    panes += [picture(side + " window", at=(x, 0), size=(44, 52), color=GLASS, active=False) for side, x, _ in sides]
    panes += [picture(side + " curtain", at=(x + c, 0), size=(16, 60), color=CLOTH, anim="on") for side, x, c in sides]
    add("window curtains", top, (348, 60),
        {"curtain1": ref("left curtain"), "curtain2": ref("right curtain"), "btn1": ref("left window"),
         "btn2": ref("right window"), "curtain": source("curtain sound")},
        panes + [sound("curtain sound", "curtain")], ["curtain1", "Button1", "curtain2", "Button2"],
        columns=4, side="under")

    # Ten hats, one shown at a time, over their ten buttons.
    hats = ["hat %d" % k for k in range(1, 11)]
    add("hat shelf", top, (392, 40), {"item1": [ref(h) for h in hats]},
        [picture(h, size=(56, 36), color=c, active=(k == 0)) for k, (h, c) in enumerate(zip(hats, shades(10)))],
        ["one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten"], columns=5, side="under",
        cell_w=74)

    # Lamps and mobiles: "layer" switches on the animations of those that are shown.
    lamps = ["night light %d" % k for k in range(1, 19)]
    add("night lights", top, (264, 66), {"item1": [ref(n) for n in lamps]},
        [picture(n, at=(spread(6, 44)[k % 6], 22 - 22 * (k // 6)), size=(14, 14), color=LAMP, active=(k % 3 != 2),
                 anim="off", state="glow") for k, n in enumerate(lamps)],
        ["layer"])

    # Below them two columns, buttons in the middle: each prop's buttons face its own pictures.
    left, right = Column(884, top.top), Column(1082, top.top)
    # Two planes on the window sill, each beside its button; each button is locked while its plane flies.
    add("toy planes", left, (84, 64),
        {"curtain1": ref("red plane"), "curtain2": ref("blue plane"), "next": ref("on"), "previous": ref("off")},
        [picture("red plane", at=(0, 17), size=(60, 18), color=[0.95, 0.45, 0.45, 1], anim="on"),
         picture("blue plane", at=(0, -17), size=(60, 18), color=[0.45, 0.6, 0.95, 1], anim="on")],
        ["on", "off"])

    # A wardrobe door: "close" shows the closed door, "open" the open one.
    add("wardrobe door", left, (84, 70),
        {"next": ref("wardrobe open"), "previous": ref("wardrobe closed"), "click": source("door click")},
        [picture("wardrobe open", size=(64, 66), color=[0.62, 0.45, 0.3, 1]),
         picture("wardrobe closed", size=(64, 66), color=WOOD, active=False), sound("door click", "click")],
        ["close", "open"])

    # The outfit carousel over ten outfits, outfit 1 shown and its "previous" button off.
    outfits = ["outfit %d" % k for k in range(1, 11)]
    add("outfit rail", left, (84, 80),
        {"dress": [ref(o) for o in outfits], "next": ref("next"), "previous": ref("previous"),
         "click": source("rail click")},
        [picture(o, size=(56, 76), color=c, active=(k == 0)) for k, (o, c) in enumerate(zip(outfits, shades(10, 0.55)))]
        + [sound("rail click", "click")],
        ["next", ("previous", {"enabled": False})])

    # The wall board shows one of five pictures per click.
    board = ["board sun", "board moon", "board star", "board cloud", "board rain"]
    add("wall board", left, (84, 48),
        {"close": ref("board sun"), "open": ref("board moon"), "open1": ref("board star"),
         "btn1": ref("board cloud"), "btn2": ref("board rain"), "click": source("board click")},
        [picture("board frame", size=(76, 46), color=WOOD)]
        + [picture(n, size=(64, 36), color=c, active=False) for n, c in zip(board, shades(5, 0.5))]
        + [sound("board click", "click")],
        ["board"])

    # A toy box whose lid shows one toy per click.
    add("toy box", right, (96, 48),
        {"close": ref("toy car"), "open": ref("toy bear"), "open1": ref("toy ball"), "click": source("toy click")},
        [picture("toy chest", at=(0, -14), size=(76, 20), color=WOOD)]
        + [picture(n, at=(0, 10), size=(34, 26), color=c, active=False)
           for n, c in zip(["toy car", "toy bear", "toy ball"], shades(3, 0.6))]
        + [sound("toy click", "click")],
        ["Number Btns"], side="left")

    # A picture book of three pages; its buttons change only at the ends.
    pages = ["book page 1", "book page 2", "book page 3"]
    add("picture book", right, (96, 64),
        {"btn1": ref("book page 1"), "btn2": ref("book page 2"), "btn3": ref("book page 3"),
         "next": ref("nex"), "previous": ref("pre")},
        [picture(p, size=(50, 62), color=c, active=(k == 0)) for k, (p, c) in enumerate(zip(pages, shades(3, 0.3)))],
        ["nex", ("pre", {"enabled": False})], side="left")

    # The swing: its rope hangs above the seat while it swings.
    add("garden swing", right, (96, 64), {"close": ref("swing seat"), "open": ref("swing rope")},
        [picture("swing seat", at=(0, -22), size=(60, 14), color=WOOD, anim="off", state="swing"),
         picture("swing rope", at=(0, 10), size=(44, 36), color=[0.75, 0.7, 0.6, 1], active=False)],
        ["swing"], side="left")

    # The wash basin runs water while its tap is held down.
    add("wash basin", right, (96, 60),
        {"close": ref("basin tap"), "water1": ref("basin water", "ParticleEmitter"), "click": source("water sound")},
        [picture("basin bowl", at=(0, -16), size=(76, 24), color=PAPER),
         picture("basin tap", at=(0, 19), size=(36, 22), color=METAL, anim="off", state="run"),
         obj("basin water", pos=[0, units(-18), 0], components=[{"type": "ParticleEmitter"}]),
         sound("water sound", "water")],
        ["tap"], side="left",
        bind={"presses": [binding("wash basin", "Buttons", "OnBtnDown1")],
              "releases": [binding("wash basin", "Buttons", "OnBtnup1")]})

    # Above the rail: the other apps of the maker on a banner with their six buttons under it, and
    # four jigsaw boxes on a shelf, of which the picker shows one lid.
    add("app poster", Column(16), (524, 26), {}, [], ["ad%d" % k for k in range(1, 7)], columns=6, side="under",
        extra=[look((524, 26), [0.95, 0.85, 0.7, 1])])
    lids = ["jigsaw lid %d" % k for k in range(1, 5)]
    add("jigsaw shelf", Column(584), (56, 72), {"item1": [ref(n) for n in lids], "click": source("jigsaw click")},
        [picture(n, size=(50, 40), color=c, active=(k == 0)) for k, (n, c) in enumerate(zip(lids, shades(4, 0.5)))]
        + [sound("jigsaw click", "click")],
        ["puzzle1", "puzzle2", "puzzle3", "puzzle4"], columns=2, cell_w=64)
    return out + buttons


def room2_scene():
    inside = room() + figures() + garments()
    return {"scene": "Room2",
            "objects": [camera(), ROOM.obj("room", scale=1.0 / ROOM.px, children=inside)] + props() + back_to_hub()}


if __name__ == "__main__":
    write("room2.json", room2_scene())
