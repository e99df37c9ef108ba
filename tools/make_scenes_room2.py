#!/usr/bin/env python3
"""Writes scenes/room2.json: the dressing place.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76. Everything sits under "room",
scaled 0.01, so the garments' worn offsets ((0, 76), (0, 84)) are hundredths of a world unit.
Garments hang on the rail along the top; the men's figures "body1".."body6" stand on the stage,
the women's "body7".."body12" on the floor below it. Garments tagged "men" and "dress7" fit the
stage, garments tagged "women" the floor row. The dressing place keeps to x -9.4..3.4; the
space to its right (x 3.6..9.6) is for the room's props.

The scene is assembled from one function per group (room, figures, garments, props), so a
group can be added without touching the others.

Run from anywhere: python3 tools/make_scenes_room2.py
"""
from prop_buttons import ButtonGrid, room_props
from scene_json import Layer, back_to_hub, body, camera, ref, write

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


def garment(name, tag, x, first_body):
    """A garment hanging on the rail; its six holders are those of first_body..first_body+5."""
    bodies = range(first_body, first_body + 6)
    look = name + " on hanger"
    return ROOM.obj(name, x, RAIL_Y, tag=tag, components=[
        body(body_type=1, gravity=0),
        ROOM.box(*GARMENT_SIZE),
        ROOM.image(*GARMENT_SIZE, enabled=False),
        {"type": "Cloth", "slots": {
            "child": ref(look),
            "parent": ref("carried garments"),
            "chparent": [ref(holder_name(n)) for n in bodies],
            "body": [ref(body_name(n)) for n in bodies],
            "rb": ref(name, "RigidBody"),
        }},
    ], children=[ROOM.obj(look, local=[0, 0, 0], components=[ROOM.image(*GARMENT_SIZE)])])


def garments():
    xs = [-8.9 + 0.95 * i for i in range(13)]
    hanging = [garment(n, "men", xs[i], 1) for i, n in enumerate(MEN)]
    hanging.append(garment("dress7", None, xs[6], 1))
    hanging += [garment(n, "women", xs[7 + i], 7) for i, n in enumerate(WOMEN)]
    return [ROOM.obj("garment rail", local=[0, 0, 0], children=hanging),
            ROOM.obj("carried garments", local=[0, 0, 0])]


def props():
    """The room's prop buttons and what they move: x 3.6..9.6 beside the dressing place, their
    buttons in three columns at the right edge of the screen (screen x 884..1276)."""
    return room_props(ButtonGrid(left=884, columns=3, cell_w=128, cell_h=40), origin=(4.2, 3.6))


def room2_scene():
    inside = room() + figures() + garments()
    return {"scene": "Room2",
            "objects": [camera(), ROOM.obj("room", scale=1.0 / ROOM.px, children=inside)] + props() + back_to_hub()}


if __name__ == "__main__":
    write("room2.json", room2_scene())
