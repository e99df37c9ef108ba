#!/usr/bin/env python3
"""Writes scenes/cafe.json: the hand-holding place of the `drag` figures and items.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76, 66.7 screen pixels a unit. A carried
figure is held inside x -7.5..7.5, y -3.5..1, a carried bag's position (the finger) inside y -4..1;
other items follow the finger anywhere. Everything sits under "hall", scaled 0.01, so hall units
are hundredths of a world unit. Every thing a child drags is at least 0.25 across.

- The twelve figures stand on the floor, 1.185 apart, under their drag layer "figures" (scale 0.5;
  figures at 0.7, so one figure unit is 0.0035 world units). Every hand lies where a carried bag
  can be let go over it, and a thing let go over a hand's centre falls into it: the widest, a
  ticket, clears its figure's body (the head above the hands would catch it) and the next hand.
  A figure's holder "cN holder" is the figure's own frame, so the items' poses (x -111..-136.5,
  mirrored for the second hand) are figure units, and its two hands "iN" and "iNa" sit where the
  poses put the items, beside the body. Each hand has its own kinematic body so that a touch names
  the hand, not the figure. The holder comes after the hands: a held item is drawn over its hand,
  and a finger there takes it.
- Nothing changes size on a move: the seats "table seats" and "studio seats" have the figures'
  layer's world scale (a figure's drag step sets its scale 0.7 while it still sits), and the
  sweets' layer that of the holders ("d1" gets scale 1 under either).
- Above them: the "table" (left) and the "photo studio" (right); a figure let go over either
  falls onto it. At the right end of the row the bag-check "machine" stands in the floor, the
  luggage rack above it on the right, high enough over the last hands that nothing let go just
  above them meets it.
- A bag's box rides 0.25 above its position, so a carried bag is drawn above the finger. The
  machine's top lies just above the box of a bag held as low as it goes, so a bag touches the
  machine only there, at most 0.04 deep. Every finger that takes the bag afterwards lifts its box
  above the machine (there is no grab offset), so a bag that stayed where it touched the machine
  is carried off it, as "bag1" is from its own spot on the machine. A bag let go over the machine
  (whose collider is then off) lands on the "check belt" just above it: one lying in the machine
  would be checked by the next carry of another bag, below the reach of any finger's carry.
- Along the top: flowers on the flower table, the three tickets, the cups, sweets, cans and sugar.
  Cups, sweets, cans and sugar have gravity scale 0, so a home return leaves them at home.

Run from anywhere: python3 tools/make_scene_cafe.py
"""
import scene_json
from scene_json import animator, back_to_hub, camera, ref, write

PX = 100  # hall units per world unit
FIGURE_LAYER_SCALE = 0.5
FIGURE_SCALE = 0.7
FIGURE_UNIT = FIGURE_LAYER_SCALE * FIGURE_SCALE / PX  # world units per figure unit
FIGURE_SIZE = (0.32, 1.0)  # world units
HAND = (-120, 20)  # first hand of a figure, figure units: among the poses; the second one mirrors x
HAND_SIZE = (0.18, 0.18)
FLOOR_TOP = -4.3  # a carried figure's feet go down to -4, a carried bag's box to -3.875
FIGURE_Y = FLOOR_TOP + FIGURE_SIZE[1] / 2
HAND_DX = -HAND[0] * FIGURE_UNIT  # world units from a figure's centre to its hands' centres
# Every hand lies inside a carried bag's reach (its position, over the hand's centre, is held at
# x -7.5..7.5), the last one more than a bag's width left of the machine (x 6.9).
FIGURE_SPACING = 1.185
FIGURE_X = [-7.48 + HAND_DX + FIGURE_SPACING * k for k in range(12)]
FIGURES = ["c%d" % n for n in range(1, 13)]
HOLDERS = ["c%d holder" % n for n in range(1, 13)]
SWEETS_LAYER_SCALE = FIGURE_UNIT * PX  # in the hall: the holders' world scale, at which "d1" is shown

# Item sizes, world units.
FLOWER = (0.26, 0.5)
TICKET = (0.38, 0.3)  # a ticket over a hand's centre clears its figure's body and the next hand
TICKET_FILL = 0.7  # shown until its first carry, which fills it
CUP = (0.3, 0.3)
SWEET = (0.28, 0.28)
CAN = (0.28, 0.4)
BAG = (0.34, 0.25)
BAG_RIDE = 0.25  # the bag's box above its position

FLOWERS = ["f%d" % n for n in range(1, 9)]
TICKETS = [  # name, animator slot, the animated object, colour
    ("btic", "blu", "blue ticket slot", [0.25, 0.45, 0.9, 1]),
    ("rtic", "red", "red ticket slot", [0.9, 0.3, 0.3, 1]),
    ("gtic", "gren", "green ticket slot", [0.3, 0.75, 0.4, 1]),
]
BAGS = ["bag%d" % n for n in range(1, 5)]
CUPS = ["cup%d" % n for n in range(1, 6)]
SWEETS = ["d%d" % n for n in range(1, 5)]
HOME_ONLY = ["orange can", "cola can", "sugar"]

TABLE = (-5.0, -1.2)
STUDIO = (5.0, -1.2)
PLATFORM = (3.2, 0.3)  # table and studio top, world units
BAG_LOW = -4.0  # the lowest a carried bag's position goes
MACHINE_X = (6.9, 8.1)
MACHINE_TOP = BAG_LOW + BAG_RIDE - BAG[1] / 2 + 0.04
BELT_TOP = MACHINE_TOP + 0.05  # a bag let go over the machine lands on its belt, clear of it
BELT_X = (6.5, 9.4)  # a bag's width and more on the left: one let go beside the machine lands on it too
RACK = (6.4, -2.4)  # above the last hands by more than a flower let go just above them
RACK_WIDTH = 2.4


def hall(x, y):
    return [round(x * PX, 3), round(y * PX, 3), 0]


def box(w, h, enabled=True, offset=None):
    c = scene_json.box(round(w, 3), round(h, 3), offset=offset)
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
    hand_size = [round(v / FIGURE_UNIT, 3) for v in HAND_SIZE]
    hands = [scene_json.obj("i%d%s" % (n, suffix), pos=[side * HAND[0], HAND[1], 0],
                            components=[box(*hand_size), body(0, body_type=1, constraints=0)])
             for suffix, side in (("", 1), ("a", -1))]
    to_layer = PX / FIGURE_LAYER_SCALE
    return scene_json.obj(name, pos=[round(x * to_layer, 3), round(FIGURE_Y * to_layer, 3), 0], scale=FIGURE_SCALE,
                          components=[box(*(v / FIGURE_UNIT for v in FIGURE_SIZE)), body(1), drag(slots)],
                          children=hands + [scene_json.obj(HOLDERS[n - 1])])


def item(name, x, y, size, gravity, slots, extra=None, layer_scale=1.0, offset=None):
    """An item at world (x, y) under a layer at the hall's origin scaled `layer_scale` in the hall;
    size and box offset in world units."""
    unit = PX / layer_scale
    slots = dict(slots, RB=ref(name, "RigidBody"))
    at = [round(v * unit, 3) for v in offset] if offset else None
    return scene_json.obj(name, pos=[round(x * unit, 3), round(y * unit, 3), 0],
                          components=[box(size[0] * unit, size[1] * unit, offset=at), body(gravity)] + (extra or [])
                          + [drag(slots)])


def flowers():
    slots = dict(holders(), flowertable=ref("flower table"))
    return [item(f, -9.0 + 0.45 * k, 3.3, FLOWER, 0, slots) for k, f in enumerate(FLOWERS)]


def ticket_x(k):
    return -4.9 + 0.7 * k


def tickets():
    out = []
    for k, (name, slot, animated, color) in enumerate(TICKETS):
        slots = dict(holders(), **{slot: ref(animated)})
        image = {"type": "Image", "slots": {"type": 3, "fillAmount": TICKET_FILL,
                                            "size": [TICKET[0] * PX, TICKET[1] * PX], "color": color}}
        out.append(item(name, ticket_x(k), 3.3, TICKET, 0, slots, extra=[image]))
    return out


def bags():
    out = []
    for k, name in enumerate(BAGS, start=1):
        slots = dict(holders(), bagsparent=ref("bags"), chckmachine=ref("machine"), oksign=ref("ok sign"))
        slots["b%d" % k] = ref("belt%d" % k)
        slots["b%dparent" % k] = ref("bag%d check" % k)
        on_rack = RACK[1] + 0.05 - (BAG_RIDE - BAG[1] / 2)
        out.append(item(name, RACK[0] - 0.9 + 0.6 * (k - 1), on_rack, BAG, 1, slots, offset=(0, BAG_RIDE)))
    return out


def counter():
    cups = [item(c, 1.0 + 0.5 * k, 3.4, CUP, 0, dict(holders(), cupsparent=ref("cups")))
            for k, c in enumerate(CUPS)]
    sweets = [item(d, 1.0 + 0.5 * k, 2.7, SWEET, 0, dict(holders(), sweetsparent=ref("sweets")),
                   layer_scale=SWEETS_LAYER_SCALE)
              for k, d in enumerate(SWEETS)]
    shelf = [item(n, 5.6 + 0.6 * k, 3.4, CAN, 0, {}) for k, n in enumerate(HOME_ONLY)]
    return cups, sweets, shelf


def machine():
    """The bag-check machine at the floor, its belt, its belts' animators, the check holders and the
    OK sign."""
    x = (MACHINE_X[0] + MACHINE_X[1]) / 2
    bottom = FLOOR_TOP - 0.6
    out = [
        # Its collider is on only while a bag is carried.
        scene_json.obj("machine", pos=hall(x, (bottom + MACHINE_TOP) / 2),
                       components=[box((MACHINE_X[1] - MACHINE_X[0]) * PX, (MACHINE_TOP - bottom) * PX,
                                       enabled=False)]),
        scene_json.obj("check belt", pos=hall((BELT_X[0] + BELT_X[1]) / 2, BELT_TOP - 0.025),
                       components=[box((BELT_X[1] - BELT_X[0]) * PX, 5)]),
        scene_json.obj("ok sign", pos=hall(MACHINE_X[1] - 0.3, BELT_TOP + 0.6), active=False),
    ]
    for k in range(1, 5):
        out.append(scene_json.obj("belt%d" % k, pos=hall(8.85, bottom + 0.22 * k), components=[animator()]))
    # "bag1" is put 0.06 left of and 0.07 below its check holder: there it sits on the belt's left
    # end. The other bags stay where they touch the machine; their holders stand in a column above.
    bag1 = (MACHINE_X[0] + 0.1, BELT_TOP - (BAG_RIDE - BAG[1] / 2))
    for k in range(1, 5):
        out.append(scene_json.obj("bag%d check" % k, pos=hall(bag1[0] + 0.06, bag1[1] + 0.07 + 0.22 * (k - 1))))
    return out


def cafe():
    cups, sweets, shelf = counter()
    figures = [figure(n, x) for n, x in enumerate(FIGURE_X, start=1)]
    seats = FIGURE_LAYER_SCALE  # the figures' layer's world scale, so a figure keeps its size there
    objects = [
        # Floor, table, studio and luggage rack, in hall units.
        scene_json.obj("floor", pos=hall(0, FLOOR_TOP - 0.3), components=[box(2000, 60)]),
        scene_json.obj("table", pos=hall(*TABLE), components=[box(PLATFORM[0] * PX, PLATFORM[1] * PX)]),
        scene_json.obj("table seats", pos=hall(TABLE[0], TABLE[1] + 0.15), scale=seats),
        scene_json.obj("table overlay", pos=hall(TABLE[0], TABLE[1] + 0.6), active=False),
        scene_json.obj("photo studio", pos=hall(*STUDIO), components=[box(PLATFORM[0] * PX, PLATFORM[1] * PX)]),
        scene_json.obj("studio seats", pos=hall(STUDIO[0], STUDIO[1] + 0.15), scale=seats),
        scene_json.obj("studio left overlay", pos=hall(STUDIO[0] - 1.4, STUDIO[1] + 0.9), active=False),
        scene_json.obj("studio right overlay", pos=hall(STUDIO[0] + 1.4, STUDIO[1] + 0.9), active=False),
        scene_json.obj("luggage rack", pos=hall(RACK[0], RACK[1]), components=[box(RACK_WIDTH * PX, 10)]),
    ] + machine()
    for k, (_, _, animated, _) in enumerate(TICKETS):
        objects.append(scene_json.obj(animated, pos=hall(ticket_x(k), 4.2), components=[animator("shine")]))
    objects += [
        scene_json.obj("figures", scale=FIGURE_LAYER_SCALE, children=figures),
        scene_json.obj("flower table", children=flowers()),
        scene_json.obj("tickets", children=tickets()),
        scene_json.obj("bags", children=bags()),
        scene_json.obj("cups", children=cups),
        scene_json.obj("sweets", scale=round(SWEETS_LAYER_SCALE, 6), children=sweets),
        scene_json.obj("shelf", children=shelf),
    ]
    return {"scene": "Cafe",
            "objects": [camera(), scene_json.obj("hall", scale=1.0 / PX, children=objects)] + back_to_hub()}


if __name__ == "__main__":
    write("cafe.json", cafe())
