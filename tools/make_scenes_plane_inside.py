#!/usr/bin/env python3
"""Writes scenes/plane_inside.json: the cabin of a plane.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76. Everything sits under "cabin",
scaled 0.01. From the top: the overhead bins "bag1".."bag18" for the bags named "bag"; two rows of
nine passengers, each with a seat (tagged "chair", which things tagged "Player" fall through)
between the hands "handcol1".."handcol36"; at the bottom, left to right, the service cart with
the things for the hands, the books and the bags, and the fruit table with the glass beside the
face and its food.

The baggage scanner stands in the Park (tools/make_scenes_park.py): its bags are named "bag1" to
"bag4", like the first bins, and a cabin bag let go on one of them would go into that bin
(tools/test_names.py).

Run from anywhere: python3 tools/make_scenes_plane_inside.py
"""
from scene_json import Layer, back_to_hub, body, camera, ref, sound, write

CABIN = Layer(100)  # cabin units per world unit
FLOOR_TOP = -4.6

BIN_Y = 4.4
BIN_X = [-8.925 + 1.05 * i for i in range(18)]
BIN_WIDTH = 0.4  # the bins stand apart by more than a carried bag
ROW_Y = [2.0, -0.6]  # the passengers' hands
PASSENGER_X = [-8.4 + 2.1 * i for i in range(9)]
HAND_DX = 0.5
HAND_SIZE = (0.35, 0.12)
SEAT_DY = -0.4

ITEM_SIZE = (0.45, 0.45)
BOOK_SIZE = (0.4, 0.5)
BAG_SIZE = (0.6, 0.45)
CART_TOP = -3.2
HAND_ITEMS = ["cup", "toy plane", "headphones", "pillow", "teddy", "travel ticket"]

TABLE_TOP = -3.6
FRUITS = [("mango", 3.2), ("grapes", 4.5), ("apple", 5.8)]
FRUIT_SIZE = (0.5, 0.5)
# The face stands low enough under the last passenger's seat that the glass, let go just above the
# face, is clear of the seat (which only things tagged "Player" fall through).
FACE = (8.2, -2.55, 1.4, 1.0)
FOOD = ["sandwich", "cake", "cookie"]
PLATE_TOP = -4.0


def hand_name(n):
    return "handcol%d" % n


def bin_name(n):
    return "bag%d" % n


def with_id(o, id_):
    if id_:
        o["id"] = id_
    return o


def static_box(name, x, y, w, h, tag=None, extra=None, id_=None):
    return with_id(CABIN.obj(name, x, y, tag=tag, components=[CABIN.box(w, h)] + (extra or [])), id_)


def cabin_shell():
    return [
        CABIN.obj("cabin wall", 0, 0),
        static_box("cabin floor", 0, FLOOR_TOP - 0.15, 19.6, 0.3),
    ]


def overhead_bins():
    bins = [static_box(bin_name(i + 1), x, BIN_Y, BIN_WIDTH, 0.15) for i, x in enumerate(BIN_X)]
    return [CABIN.obj("overhead bins", local=[0, 0, 0], children=bins)]


def passenger(n, x, y):
    """A seated passenger with hands "handcol(2n-1)" and "handcol(2n)"."""
    return CABIN.obj("passenger %d" % n, x, y, children=[
        static_box("passenger seat", 0, SEAT_DY, 0.6, 0.15, tag="chair", id_="seat %d" % n),
        static_box(hand_name(2 * n - 1), -HAND_DX, 0, *HAND_SIZE),
        static_box(hand_name(2 * n), HAND_DX, 0, *HAND_SIZE),
    ])


def passengers():
    seated = []
    for row, y in enumerate(ROW_Y):
        seated += [passenger(row * 9 + i + 1, x, y) for i, x in enumerate(PASSENGER_X)]
    return [CABIN.obj("passengers", local=[0, 0, 0], children=seated)]


def hands():
    return [ref(hand_name(n)) for n in range(1, 37)]


def item(name, x, y, size, tag=None, id_=None, slots=None, children=None, extra=None):
    """A thing that ItemInHand1 carries, at (x, y) in its home layer: it rests where it is put and
    falls when let go. Every item's `hand` list holds 36 holders: its drag re-opens them all."""
    own = {"hand": hands(), "parent": ref("cabin items"), "p1": ref("carried"), "rb": ref(id_ or name, "RigidBody"),
           "take": ref("take sound", "AudioSource")}
    own.update(slots or {})
    return with_id(CABIN.obj(name, x, y, tag=tag, children=children, components=[
        body(constraints=4),
        CABIN.box(*size),
        CABIN.image(*size),
        {"type": "ItemInHand1", "slots": own},
    ] + (extra or [])), id_)


def service_cart():
    """The cart with the things for the hands; the books and the bags on the floor beneath it."""
    things = [item(name, -1.5 + 0.7 * i, CART_TOP + ITEM_SIZE[1] / 2, ITEM_SIZE, tag="Player")
              for i, name in enumerate(HAND_ITEMS)]
    cover = [CABIN.obj("cover", local=[0, 0, 0], components=[CABIN.image(*BOOK_SIZE, enabled=False)])]
    books = [item("book", x, FLOOR_TOP + BOOK_SIZE[1] / 2, BOOK_SIZE, tag="item", id_="book %d" % (i + 1),
                  children=cover)
             for i, x in enumerate([-1.5, -0.9, -0.3])]
    # A bag's `hand` list starts with the overhead bins; its drag re-opens the rest as well.
    bag_hands = [ref(bin_name(n)) for n in range(1, 19)] + [ref(hand_name(n)) for n in range(19, 37)]
    bags = []
    for i, x in enumerate([0.5, 1.3, 2.1]):
        stowed = "stowed bag %d" % (i + 1)
        look = with_id(CABIN.obj("stowed bag", local=[0, 0, 0], active=False), stowed)
        bags.append(item("bag", x, FLOOR_TOP + BAG_SIZE[1] / 2, BAG_SIZE, id_="bag %d" % (i + 1), children=[look],
                         slots={"hand": bag_hands, "bag": ref(stowed), "sound": ref("stow sound", "AudioSource")}))
    return [static_box("service cart", 0.2, CART_TOP - 0.1, 4.2, 0.2)], things + books + bags


def feeding():
    """The fruit table and the face with its plate; the glass and the food."""
    fixed = [static_box("fruit table", 4.7, TABLE_TOP - 0.1, 3.8, 0.2)]
    for name, x in FRUITS:
        fixed.append(static_box(name, x, TABLE_TOP + FRUIT_SIZE[1] / 2, *FRUIT_SIZE))
        fixed.append(CABIN.obj(name + " splash", x, TABLE_TOP + 0.8, components=[{"type": "ParticleEmitter"}]))
    x, y, w, h = FACE
    fixed.append(static_box("face", x, y, w, h, extra=[{"type": "AudioSource", "slots": {"clip": {"clip": "eat"}}}]))
    fixed.append(static_box("food plate", 8.3, PLATE_TOP - 0.1, 2.2, 0.2))

    fillings = [CABIN.obj(f, local=[0, 0, 0], active=False) for f in ["mango juice", "grape juice", "apple juice"]]
    glass = item("glass", 6.35, TABLE_TOP + 0.25, (0.3, 0.5), children=fillings, extra=[{"type": "Eating", "slots": {
        "eat": ref("face", "AudioSource"),
        "apple": ref("apple juice"),
        "grapes": ref("grape juice"),
        "mango": ref("mango juice"),
        "particle1": ref("apple splash", "ParticleEmitter"),
        "particle2": ref("grapes splash", "ParticleEmitter"),
        "particle3": ref("mango splash", "ParticleEmitter"),
    }}])
    food = [item(name, 7.6 + 0.7 * i, PLATE_TOP + 0.2, (0.4, 0.4), tag="Player",
                 extra=[{"type": "Eating", "slots": {"eat": ref("face", "AudioSource")}}])
            for i, name in enumerate(FOOD)]
    return fixed, [glass] + food


def plane_inside_scene():
    cart, cart_items = service_cart()
    table, table_items = feeding()
    inside = (cabin_shell() + overhead_bins() + passengers() + cart + table
              + [CABIN.obj("cabin items", local=[0, 0, 0], children=cart_items + table_items),
                 CABIN.obj("carried", local=[0, 0, 0])])
    return {"scene": "Plane Inside", "clips": {"take": 0.3, "stow": 0.4, "eat": 0.8}, "objects": [
        camera(),
        CABIN.obj("cabin", scale=1.0 / CABIN.px, children=inside),
        sound("take sound", "take"),
        sound("stow sound", "stow"),
    ] + back_to_hub()}


if __name__ == "__main__":
    write("plane_inside.json", plane_inside_scene())
