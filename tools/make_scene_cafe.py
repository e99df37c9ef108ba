#!/usr/bin/env python3
"""Writes scenes/cafe.json: the hand-holding place of the `drag` figures and items.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76. A carried figure is held inside
x -7.5..7.5, y -3.5..1, a carried bag inside y -4..1; other items follow the finger anywhere.
Everything sits under "hall", scaled 0.01, so hall units are hundredths of a world unit.

- The twelve figures stand on the floor, 1.5 apart, under their drag layer "figures" (scale 0.6;
  figures at 0.7, so one figure unit is 0.0042 world units). Each carries its holder "cN holder"
  and its two hands "iN" and "iNa" beside its body, where the items' poses (x about -110..-135,
  mirrored) put an item into a hand. Each hand has its own kinematic body so that a touch names
  the hand, not the figure.
- Above them: the "table" (left), the bag-check "machine" with the luggage rack below it (middle)
  and the "photo studio" (right). A figure let go over the table or the studio falls onto it.
- Along the top: flowers on the flower table, the three tickets, the cups, sweets, cans and sugar.
  Cups, sweets, cans and sugar have gravity scale 0, so a home return leaves them at home.

Run from anywhere: python3 tools/make_scene_cafe.py
"""
import scene_json
from scene_json import animator, back_to_hub, camera, ref, write

PX = 100  # hall units per world unit
FIGURE_LAYER_SCALE = 0.6
FIGURE_SCALE = 0.7
FIGURE_UNIT = FIGURE_LAYER_SCALE * FIGURE_SCALE / PX  # world units per figure unit
FIGURE_SIZE = [80, 240]  # figure units
HAND = (80, 90)  # first hand of a figure, figure units; the second one mirrors x
HAND_SIZE = [24, 24]
FLOOR_TOP = -4.9
FIGURE_Y = FLOOR_TOP + FIGURE_SIZE[1] / 2 * FIGURE_UNIT
FIGURE_X = [-8.25 + 1.5 * k for k in range(12)]
FIGURES = ["c%d" % n for n in range(1, 13)]
HOLDERS = ["c%d holder" % n for n in range(1, 13)]

FLOWERS = ["f%d" % n for n in range(1, 9)]
TICKETS = [("btic", "blu", "blue ticket slot"), ("rtic", "red", "red ticket slot"),
           ("gtic", "gren", "green ticket slot")]
BAGS = ["bag%d" % n for n in range(1, 5)]
CUPS = ["cup%d" % n for n in range(1, 6)]
SWEETS = ["d%d" % n for n in range(1, 5)]
HOME_ONLY = ["orange can", "cola can", "sugar"]

TABLE = (-5.0, -1.2)
STUDIO = (5.0, -1.2)
MACHINE = (0.0, -1.6)
PLATFORM = (3.2, 0.3)  # table and studio top, world units
MACHINE_SIZE = (1.6, 0.6)
RACK = (0.0, -2.9)


def hall(x, y):
    return [round(x * PX, 3), round(y * PX, 3), 0]


def box(w, h, enabled=True):
    c = scene_json.box(round(w, 3), round(h, 3))
    if not enabled:
        c["enabled"] = False
    return c


def body(gravity, body_type=0, constraints=4):
    return {"type": "RigidBody", "slots": {"bodyType": body_type, "gravityScale": gravity, "constraints": constraints}}


def drag(slots):
    return {"type": "drag", "slots": slots}


def holders():
    """The twelve hand holders, the same in every item that goes into hands."""
    return {"c%dparent" % n: ref(h) for n, h in enumerate(HOLDERS, start=1)}


def figure(n, x):
    name = "c%d" % n
    slots = {
        "parent": ref("figures"),
        "tableparent": ref("table seats"),
        "layer": ref("table overlay"),
        "studioparent": ref("studio seats"),
        "leftlayer": ref("studio left overlay"),
        "rightlayer": ref("studio right overlay"),
        "i%d" % n: ref("i%d" % n),
        "i%da" % n: ref("i%da" % n),
        "RB": ref(name, "RigidBody"),
    }
    hands = [scene_json.obj("i%d%s" % (n, suffix), pos=[side * HAND[0], HAND[1], 0],
                            components=[box(*HAND_SIZE), body(0, body_type=1, constraints=0)])
             for suffix, side in (("", -1), ("a", 1))]
    local = [round(x * PX / FIGURE_LAYER_SCALE, 3), round(FIGURE_Y * PX / FIGURE_LAYER_SCALE, 3), 0]
    return scene_json.obj(name, pos=local, scale=FIGURE_SCALE,
                          components=[box(*FIGURE_SIZE), body(1), drag(slots)],
                          children=[scene_json.obj(HOLDERS[n - 1])] + hands)


def item(name, x, y, size, gravity, slots, extra=None):
    """An item at world (x, y) under a layer at the hall's origin; size in world units."""
    slots = dict(slots, RB=ref(name, "RigidBody"))
    return scene_json.obj(name, pos=hall(x, y),
                          components=[box(size[0] * PX, size[1] * PX), body(gravity)] + (extra or []) + [drag(slots)])


def flowers():
    slots = dict(holders(), flowertable=ref("flower table"))
    return [item(f, -8.8 + 0.4 * k, 3.3, (0.12, 0.3), 0, slots) for k, f in enumerate(FLOWERS)]


def tickets():
    out = []
    for k, (name, slot, animated) in enumerate(TICKETS):
        slots = dict(holders(), **{slot: ref(animated)})
        image = {"type": "Image", "slots": {"type": 3, "fillAmount": 0.5}}
        out.append(item(name, -4.6 + 0.6 * k, 3.3, (0.2, 0.12), 0, slots, extra=[image]))
    return out


def bags():
    out = []
    for k, name in enumerate(BAGS, start=1):
        slots = dict(holders(), bagsparent=ref("bags"), chckmachine=ref("machine"), oksign=ref("ok sign"))
        slots["b%d" % k] = ref("belt%d" % k)
        slots["b%dparent" % k] = ref("bag%d check" % k)
        out.append(item(name, RACK[0] - 1.05 + 0.7 * (k - 1), RACK[1] + 0.25, (0.2, 0.2), 1, slots))
    return out


def counter():
    cups = [item(c, 2.0 + 0.45 * k, 3.4, (0.16, 0.16), 0, dict(holders(), cupsparent=ref("cups")))
            for k, c in enumerate(CUPS)]
    sweets = [item(d, 2.0 + 0.45 * k, 2.7, (0.14, 0.14), 0, dict(holders(), sweetsparent=ref("sweets")))
              for k, d in enumerate(SWEETS)]
    shelf = [item(n, 5.6 + 0.6 * k, 3.4, (0.16, 0.24), 0, {}) for k, n in enumerate(HOME_ONLY)]
    return cups, sweets, shelf


def cafe():
    cups, sweets, shelf = counter()
    figures = [figure(n, x) for n, x in enumerate(FIGURE_X, start=1)]
    objects = [
        # Floor, table, studio, machine and luggage rack, in hall units.
        scene_json.obj("floor", pos=hall(0, FLOOR_TOP - 0.3), components=[box(2000, 60)]),
        scene_json.obj("table", pos=hall(*TABLE), components=[box(PLATFORM[0] * PX, PLATFORM[1] * PX)]),
        scene_json.obj("table seats", pos=hall(TABLE[0], TABLE[1] + 0.15)),
        scene_json.obj("table overlay", pos=hall(TABLE[0], TABLE[1] + 0.6), active=False),
        scene_json.obj("photo studio", pos=hall(*STUDIO), components=[box(PLATFORM[0] * PX, PLATFORM[1] * PX)]),
        scene_json.obj("studio seats", pos=hall(STUDIO[0], STUDIO[1] + 0.15)),
        scene_json.obj("studio left overlay", pos=hall(STUDIO[0] - 1.4, STUDIO[1] + 0.9), active=False),
        scene_json.obj("studio right overlay", pos=hall(STUDIO[0] + 1.4, STUDIO[1] + 0.9), active=False),
        # The machine's collider is on only while a bag is carried.
        scene_json.obj("machine", pos=hall(*MACHINE),
                       components=[box(MACHINE_SIZE[0] * PX, MACHINE_SIZE[1] * PX, enabled=False)]),
        scene_json.obj("ok sign", pos=hall(MACHINE[0], MACHINE[1] + 1.0), active=False),
        scene_json.obj("luggage rack", pos=hall(*RACK), components=[box(300, 20)]),
    ]
    for k in range(1, 5):
        x = MACHINE[0] - 0.6 + 0.4 * (k - 1)
        objects.append(scene_json.obj("belt%d" % k, pos=hall(x, MACHINE[1]), components=[animator()]))
        # High enough that "bag1", put 0.07 below its check holder, lies clear of the machine.
        objects.append(scene_json.obj("bag%d check" % k, pos=hall(x, MACHINE[1] + 0.6)))
    for _, _, animated in TICKETS:
        objects.append(scene_json.obj(animated, pos=hall(-4.0, 4.2), components=[animator("shine")]))
    objects += [
        scene_json.obj("figures", scale=FIGURE_LAYER_SCALE, children=figures),
        scene_json.obj("flower table", children=flowers()),
        scene_json.obj("tickets", children=tickets()),
        scene_json.obj("bags", children=bags()),
        scene_json.obj("cups", children=cups),
        scene_json.obj("sweets", children=sweets),
        scene_json.obj("shelf", children=shelf),
    ]
    return {"scene": "Cafe",
            "objects": [camera(), scene_json.obj("hall", scale=1.0 / PX, children=objects)] + back_to_hub()}


if __name__ == "__main__":
    write("cafe.json", cafe())
