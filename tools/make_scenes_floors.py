#!/usr/bin/env python3
"""Writes scenes/ground_floor.json, scenes/first_floor.json and scenes/selection.json.

The two floors are the places of the Character figures "c1".."c18". World units: the camera
shows x -9.6..9.6 and y -5.76..5.76; a carried figure is held inside x -9..9, y -4..1.5. Everything
sits under "hall", scaled 0.01, so the local offsets of the figures' rules ((70, 21), (-588, -240)
...) are hundredths of a world unit. Three shelves: the top one (y 0.5) has the lift, the flight
pad, the studio, the dream chair, the jumper, the seesaw, the sofa seats, the chair-or-bed piece,
the moving deck and the arrival lift; the middle one (y -1.5) has chairs 2 to 17; the floor has
the figures, the slides, the trampoline and the objects that figures pass through. The column
x -0.6..0.6 stays free on the shelves: figures back from a ride reappear there and fall to the floor.

Run from anywhere: python3 tools/make_scenes_floors.py
"""
import scene_json
from scene_json import animator, camera, ref, write

PX = 100  # hall units per world unit
TOP, MIDDLE = 0.5, -1.5
FLOOR_TOP = -4.0
SHELF = 0.2  # thickness of a holder, world units
FIGURE_SIZE = [60, 120]
FIGURE_SCALE = 0.8
FIGURES = ["c%d" % n for n in range(1, 19)]


def obj(name, x=None, y=None, local=None, **rest):
    """An object; (x, y) in world units become hall units, `local` is taken as it stands."""
    pos = local if local is not None else ([round(x * PX, 3), round(y * PX, 3), 0] if x is not None else None)
    return scene_json.obj(name, pos=pos, **rest)


def box(w, h, offset=None):
    """A box collider of w x h world units."""
    at = [round(offset[0] * PX, 3), round(offset[1] * PX, 3)] if offset else None
    return scene_json.box(round(w * PX, 3), round(h * PX, 3), offset=at)


def holder(name, x, y, width=0.7, tag=None, extra=None):
    return obj(name, x, y, tag=tag, components=[box(width, SHELF)] + (extra or []))


def look(name, x, y, active=False, children=None):
    """A picture without a collider: ride doubles, photos, looks."""
    return obj(name, x, y, active=active, children=children)


MIDDLE_CHAIRS = [-8.5 + 0.95 * i for i in range(8)] + [0.9 + 0.95 * i for i in range(8)]


def hall_objects(first_floor):
    top = []
    if not first_floor:
        top.append(holder("1st portion", -8.5, TOP))
    top += [
        holder("down", -7.6, TOP),
        # The cabin's own collider is its floor under the two pads: it closes once it holds a figure.
        obj("lift cabin", -8.05, TOP, components=[box(1.7, 0.12, offset=(0, -0.3)), animator()]),
        holder("jump", -6.6, TOP),
        holder("Studio", -5.6, TOP),
        look("photo", -5.6, TOP + 1.1),
        holder("dream chair", -4.6, TOP),
        look("dream picture", -4.6, TOP + 1.3, children=[obj("eyesight", local=[0, 0, 0])]),
        holder("jump1", -3.6, TOP),
        obj("small jumper", -3.6, TOP - 0.3, components=[animator()]),
        obj("seesaw beam", -2.0, TOP - 0.2, components=[animator()], children=[
            obj("side1", local=[-70, 20, 0], components=[box(0.5, SHELF)]),
            obj("side2", local=[70, 20, 0], components=[box(0.5, SHELF)]),
        ]),
        holder("character", 1.2, TOP),
        holder("chair1", 2.1, TOP),
        holder("Chair2", 3.2, TOP, width=0.8),
        look("bed look", 3.2, TOP, active=True),
        look("chair look", 3.2, TOP),
        holder("character1", 4.3, TOP),
        holder("moving deck", 5.4, TOP, width=0.8, tag="Layer"),
        obj("arrival lift", 6.9, TOP + 0.15, components=[animator()]),
        holder("arrival floor", 6.9, TOP - 0.45, width=0.8),
    ]
    middle = [holder("chair%d" % (k + 2), x, MIDDLE) for k, x in enumerate(MIDDLE_CHAIRS)]
    ride_y = FLOOR_TOP + 0.15
    floor = [
        holder("slide", 2.9, ride_y, width=0.5),
        holder("slide1", 3.6, ride_y, width=0.5),
        holder("slide2", 4.3, ride_y, width=0.5),
        holder("slide3", 5.0, ride_y, width=0.5),
        holder("trampoline", 5.7, ride_y, width=0.5, extra=[animator()]),
        look("slide ride", 2.9, ride_y + 1.2),
        look("slide ride 2", 3.25, ride_y + 1.8),
        look("slide1 ride", 3.6, ride_y + 1.2),
        look("slide2 ride", 4.3, ride_y + 1.2),
        look("slide3 ride", 5.0, ride_y + 1.2),
        look("trampoline ride", 5.7, ride_y + 1.5),
    ]
    # Things figures walk through; taller than a figure so that standing on one would show.
    for name, tag, x in [("pillar", "col", 6.4), ("suitcase", "item", 7.1), ("finish flag", "Finish", 7.8),
                         ("snack", "eat", 8.5)]:
        floor.append(obj(name, x, FLOOR_TOP + 0.5, tag=tag, components=[box(0.5, 1.0)]))
    floor.append(obj("floor", 0, FLOOR_TOP - 0.25, components=[box(19.6, 0.5)]))
    figures = obj("figures", local=[0, 0, 0], children=[figure(n, i) for i, n in enumerate(FIGURES)])
    return top + middle + floor + [look("flight scene", 0, 3.2), look("flying figure", -6.6, TOP + 1.8), figures]


def figure(name, index):
    half = FIGURE_SIZE[1] * FIGURE_SCALE / 2 / PX
    seats = ["chair1", "Chair2"] + ["chair%d" % k for k in range(3, 18)]
    slots = {
        "Parent": ref("figures"),
        "grid": ref("panel grid"),
        "objec": ref("panel"),
        "bg": ref("panel bg"),
        "back": ref("back"),
        "slide1": ref("slide1 ride"),
        "slide2": ref("slide ride"),
        "jump": ref("trampoline"),
        "jumpcharacter": ref("trampoline ride"),
        "studio": ref("Studio"),
        "photo": ref("photo"),
        "jumper1": ref("small jumper"),
        "jumperch1": ref("jump1"),
        "slidech1": ref("slide ride 2"),
        "slidech2": ref("slide2 ride"),
        "slidech3": ref("slide3 ride"),
        "side1": ref("side1"),
        "side2": ref("side2"),
        "UpAndDown": ref("seesaw beam"),
        "BED": ref("bed look"),
        "CHAIR": ref("chair look"),
        "flyingscene": ref("flight scene"),
        "flyingch": ref("flying figure"),
        "dreamchair": ref("dream chair"),
        "dream": ref("dream picture"),
        "eyesight": ref("eyesight"),
        "liftch": ref("lift cabin"),
        "seats": [ref(s) for s in seats],
        "rb": ref(name, "RigidBody"),
        "count": 0,
        "click": ref("click sound", "AudioSource"),
    }
    return obj(name, -8.4 + 0.62 * index, FLOOR_TOP + half + 0.01, scale=FIGURE_SCALE, tag="Player", components=[
        {"type": "RigidBody", "slots": {"bodyType": 0, "gravityScale": 1, "constraints": 4}},
        {"type": "BoxCollider", "slots": {"size": FIGURE_SIZE}},
        {"type": "Character", "slots": slots},
    ])


def panel_click():
    return [{"target": "c1", "component": "Character", "method": "OnbtnClick"}]


def ui_objects():
    """The panel: screen rectangles in pixels, origin at the bottom left of the 1280 x 768 screen."""
    return [
        obj("Button", rect=[1190, 678, 80, 80], components=[{"type": "Button", "slots": {"onClick": panel_click()}}]),
        obj("panel", rect=[240, 134, 800, 500], active=False),
        obj("panel grid", components=[animator()]),
        obj("panel bg", components=[animator()]),
        obj("back", rect=[960, 560, 64, 64], active=False,
            components=[{"type": "Button", "slots": {"onClick": panel_click()}}]),
        obj("click sound", components=[{"type": "AudioSource", "slots": {"clip": {"clip": "click"}}}]),
    ]


def floor_scene(name, first_floor):
    objects = [camera(), obj("hall", scale=1.0 / PX, children=hall_objects(first_floor))] + ui_objects()
    objects.append(obj("static variable", components=[{"type": "StaticVariable"}]))
    objects.append(obj("arrival placement", components=[
        {"type": "Test", "slots": {"character": [ref(n) for n in FIGURES], "parent": ref("arrival lift")}}]))
    return {"scene": name, "clips": {"click": 0.2}, "objects": objects}


def selection_scene():
    return {"scene": "Selection", "objects": [
        camera(),
        obj("title", rect=[440, 600, 400, 80], components=[{"type": "Text", "slots": {"text": "Selection"}}]),
    ]}


if __name__ == "__main__":
    write("ground_floor.json", floor_scene("Ground Floor", first_floor=False))
    write("first_floor.json", floor_scene("First Floor", first_floor=True))
    write("selection.json", selection_scene())
