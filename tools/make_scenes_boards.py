#!/usr/bin/env python3
"""Writes scenes/room1.json (the letter board, the painting and the 18-piece picture puzzle) and
scenes/toy_room.json (the lock-and-picture board with its hammer).

The two picture boards stand in two places: both match their pieces to their targets by the names
"puzzle1".."puzzle12", so in one scene a piece of either board would light, or be taken by, the
other's target of its name (tools/test_names.py). Room1's own rules match none of those names.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76. Objects sit in world units unless
said otherwise. Pieces that must touch static targets while carried have a dynamic body with
gravity 0 and all motion frozen, so that only the pointer moves them. Targets lie further apart
than the largest piece, so that a piece never touches two at once (tools/test_scenes.py).

Run from anywhere: python3 tools/make_scenes_boards.py
"""
import colorsys

from scene_json import back_to_hub, body, box, camera, image, obj, ref, sound, text, write

FROZEN = 7  # freeze all: the scene transform owns the pose


def off(component):
    component["enabled"] = False
    return component


# ---------------------------------------------------------------- Room1

LETTERS = "abcdefghijklmnopqrstuvwxyz"
# Home positions of the pieces under their parent, as the letter board sends them back.
HOMES = {
    "a": (-184, 50), "b": (-137, 50), "c": (-87, 50), "d": (-40, 50), "e": (7, 50), "f": (50, 50),
    "g": (93, 50), "h": (138, 50), "i": (176, 50),
    "j": (-186, -5), "k": (-140, -5), "l": (-92, -5), "m": (-43, -5), "n": (6, -5), "o": (47, -5),
    "p": (91, -5), "q": (138, -5), "r": (180, -5),
    "s": (-185, -55), "t": (-140, -55), "u": (-90, -55), "v": (-46, -55), "w": (8, -55), "x": (64, -55),
    "y": (117, -55), "z": (162, -55),
    "brush": (40, 94),
}
HOME_SCALE = 0.02  # world units per home unit: the letters lie 0.8 to 1.1 apart
TILE = 30  # home units: 0.6 world units
TRAY_AT = [-2.6, -3.7]  # the letter rows at y -2.7, -3.8 and -4.8
# The brush rests between the board above and the pots below, so that it reaches either without
# crossing the other: its home is world (5.2, -2.9), just above the row of pots.
BRUSH_REST_AT = [4.4, -4.78]
BRUSH_HEAD = 25  # home units: the head that touches pots and board is 0.5 world units
TARGET, TARGET_PITCH = 0.7, 1.34
TARGET_ROWS = [4.6, 3.26]  # "A" to "M", then "N" to "Z"
COLOURS = ["white", "red", "green", "black", "yellow", "blue"]
PAINTED = COLOURS[1:]  # the colours that a stroke puts on the board
# The pictures' own colours: the board writes a layer's tint white with an alpha, so a layer's
# colour is its picture's, and so are the pots' and the tips'.
PAINT = {"white": [1.0, 1.0, 1.0], "red": [0.86, 0.16, 0.14], "green": [0.18, 0.64, 0.25],
         "black": [0.12, 0.12, 0.14], "yellow": [1.0, 0.84, 0.1], "blue": [0.16, 0.4, 0.86]}
PAPER, TILE_WOOD, BRUSH_WOOD = [1.0, 0.98, 0.92], [0.96, 0.83, 0.58], [0.62, 0.42, 0.22]
BOARD_AT, BOARD_SIZE = [5.2, 0.3], [5.6, 3.6]
POTS_Y, POT, POT_PITCH = -4.6, 0.7, 1.35

# The picture puzzle fills the room's left middle, between the capitals above and the letter rows
# below: its 18 slots six a row, and right of them, left of the painting board, the pile of pieces.
PIECE = 0.6  # every piece of both boards
SLOT, SLOT_PITCH = 0.7, 1.34
PUZZLE_COLUMNS = [-8.9 + SLOT_PITCH * i for i in range(6)]
PUZZLE_ROWS = [1.85, 0.51, -0.83]
PILE_COLUMNS = [-1.2 + 0.9 * i for i in range(4)]
PILE_ROWS = [2.05 - 0.95 * i for i in range(5)]
# The 18 puzzle pieces lie shuffled in the pile: piece number at each place, row by row.
PUZZLE_ORDER = [7, 14, 2, 11, 17, 5, 1, 9, 16, 4, 12, 18, 10, 3, 15, 6, 13, 8]
# The picture the pieces make, row by row: a red plane in the sky over the airfield. Each piece
# and its slot carry its number, and the slot shows the piece's colour faintly until it is there.
SKY, SUN, CLOUD, PLANE = [0.55, 0.78, 0.95], [1.0, 0.84, 0.2], [0.97, 0.97, 1.0], [0.88, 0.24, 0.2]
GRASS, RUNWAY, TOWER = [0.36, 0.68, 0.3], [0.46, 0.46, 0.5], [0.78, 0.62, 0.44]
PUZZLE_PICTURE = [SKY, SKY, CLOUD, SKY, SUN, SKY,
                  SKY, PLANE, PLANE, PLANE, SKY, CLOUD,
                  GRASS, GRASS, RUNWAY, RUNWAY, GRASS, TOWER]


def tile(letter):
    x, y = HOMES[letter]
    return obj(letter, pos=[x, y, 0], components=[
        off(box(TILE, TILE)), body(0, 0, FROZEN), image([TILE, TILE], picture=TILE_WOOD), text(letter),
        {"type": "Room1", "slots": {"sound": ref("letter sound", "AudioSource")}},
    ])


def letter_target(letter, x, y):
    """A capital that its tile goes onto: its letter on a faint outline, and the tile's picture, off
    until the tile is there."""
    capital = letter.upper()
    return obj(capital, pos=[x, y], components=[box(TARGET, TARGET), image([TARGET, TARGET], enabled=False,
                                                                           picture=TILE_WOOD)],
               children=[obj(capital + " outline", components=[image([TARGET, TARGET], [1, 1, 1, 0.3]),
                                                               text(capital)])])


def brush():
    slots = {c + "1": ref(c + " tip") for c in COLOURS}
    slots.update({c + "2": ref(c + " layer") for c in PAINTED})
    slots["sound"] = ref("letter sound", "AudioSource")
    tips = [obj(c + " tip", pos=[0, 18], active=False, components=[image([BRUSH_HEAD, 12], picture=PAINT[c])])
            for c in COLOURS]
    x, y = HOMES["brush"]
    return obj("brush", pos=[x, y, 0], components=[
        off(box(BRUSH_HEAD, BRUSH_HEAD)), body(0, 0, FROZEN), image([BRUSH_HEAD, 70], [1, 1, 1, 1], picture=BRUSH_WOOD),
        {"type": "Room1", "slots": slots},
    ], children=tips)


def picture_puzzle():
    slots = []
    for n in range(1, 19):
        x, y = PUZZLE_COLUMNS[(n - 1) % 6], PUZZLE_ROWS[(n - 1) // 6]
        colour = PUZZLE_PICTURE[n - 1]
        slots.append(obj("puzzle%d" % n, id="slot%d" % n, pos=[x, y],
                         components=[box(SLOT, SLOT), image([SLOT, SLOT], [1, 1, 1, 0.3], picture=colour), text(str(n))],
                         children=[obj("slot%d picture" % n,
                                       components=[image([SLOT, SLOT], enabled=False, picture=colour)])]))
    pictures = [ref("slot%d picture" % n) for n in range(1, 19)]
    pieces = []
    for i, n in enumerate(PUZZLE_ORDER):
        x, y = PILE_COLUMNS[i % 4], PILE_ROWS[i // 4]
        pieces.append(obj("puzzle%d" % n, id="puzzle piece%d" % n, pos=[x, y], components=[
            box(PIECE, PIECE), body(0, 0, FROZEN), image([PIECE, PIECE], picture=PUZZLE_PICTURE[n - 1]), text(str(n)),
            {"type": "drag"}, {"type": "PuzzleScene", "slots": {"puzzle": pictures}},
        ]))
    return [obj("picture puzzle", children=slots), obj("puzzle pieces", children=pieces)]


def room1():
    targets = [letter_target(l, TARGET_PITCH * (i % 13 - 6), TARGET_ROWS[i // 13]) for i, l in enumerate(LETTERS)]
    layers = [obj(c + " layer", active=False, components=[image(BOARD_SIZE, [1, 1, 1, 0], picture=PAINT[c])])
              for c in PAINTED]
    pots = [obj(c, pos=[2.0 + POT_PITCH * i, POTS_Y], components=[box(POT, POT), image([POT, POT], picture=PAINT[c])])
            for i, c in enumerate(COLOURS)]
    objects = [
        camera(),
        obj("letter targets", children=targets),
        obj("board", pos=BOARD_AT, components=[box(*BOARD_SIZE), image(BOARD_SIZE, picture=PAPER)], children=layers),
        obj("paint pots", children=pots),
        obj("letters", pos=TRAY_AT, scale=HOME_SCALE, children=[tile(l) for l in LETTERS]),
        obj("brush rest", pos=BRUSH_REST_AT, scale=HOME_SCALE, children=[brush()]),
        sound("letter sound", "letter"),
    ] + picture_puzzle()
    return {"scene": "Room1", "clips": {"letter": 0.6}, "objects": objects + back_to_hub()}


# ---------------------------------------------------------------- Toy Room

BOARD_X = 5.0  # the board stands right of its first place, in the middle of the room
PICTURE_ROWS = [4.4, 3.06, 1.72]  # the picture targets, four a row
DINO_COLUMNS = [BOARD_X - 8.6 + SLOT_PITCH * i for i in range(4)]
LAYER_AT, LAYER_SIZE = [BOARD_X - 2.3, 3.2], [2.2, 1.8]
# The board's other targets, in a row under the pictures: (name, id, x, width, tag).
BOARD_TARGETS = [("round1", "round1", BOARD_X - 8.4, 0.8, None), ("stand", "stand", BOARD_X - 6.4, 1.0, "chair"),
                 ("hammer", "nail", BOARD_X - 4.4, 0.4, "chair")]
BOARD_TARGETS_Y = 0.2
SHELVES_Y = [-1.6, -3.9]  # the board's pieces rest on two shelves named "collider"
SHELF = [9.0, 0.2]
SHELF_X = BOARD_X - 4.8
FLOOR_Y = -4.75  # a "collider" under the board, above the "Back" button: a piece let go anywhere stays on something
# The board's pictures: each picture piece and its place carry its number and a colour of their own
# (twelve hues round the colour wheel), the place showing it faintly until the piece lights it.
PICTURE_COLOURS = [colorsys.hsv_to_rgb(n / 12, 0.6, 0.95) for n in range(12)]
SHELF_WOOD, LAYER_WOOD, LOCK_BRASS = [0.72, 0.56, 0.38], [0.55, 0.38, 0.24], [0.98, 0.78, 0.2]
# The other pieces, each with its target in a darker shade of its colour.
PIECE_COLOURS = {"lock1": LOCK_BRASS, "lock2": LOCK_BRASS, "lock3": LOCK_BRASS, "round": [0.55, 0.55, 0.95],
                 "board item": [0.45, 0.75, 0.45], "hammer": [0.6, 0.6, 0.66]}
TARGET_OF = {"round1": "round", "stand": "board item", "hammer": "hammer"}


def shade(colour):
    return [round(v * 0.7, 4) for v in colour]


def dino_piece(name, x, id=None):
    """A piece of the lock-and-picture board, stuck on its shelf as the board's rules leave it."""
    id = id or name
    slots = {
        "parent": ref("pieces"), "parent1": ref("carried pieces"),
        "lock1": ref("board lock1"), "lock2": ref("board lock2"), "lock3": ref("board lock3"),
        "layer": ref("layer"), "rb": ref(id, "RigidBody"),
    }
    number = name[len("puzzle"):] if name.startswith("puzzle") else None
    colour = PICTURE_COLOURS[int(number) - 1] if number else PIECE_COLOURS[name]
    return obj(name, id=id, tag="Player", pos=[x, PIECE / 2 + SHELF[1] / 2], components=[
        box(PIECE, PIECE), body(1, 1, FROZEN), image([PIECE, PIECE], picture=colour),
    ] + ([text(number)] if number else []) + [{"type": "DinoScene", "slots": slots}])


def shelf(id, y, pieces):
    return obj("collider", id=id, pos=[SHELF_X, y], components=[box(*SHELF), image(SHELF, picture=SHELF_WOOD)],
               children=[dino_piece(name, x - SHELF_X, pid) for name, x, pid in pieces])


def lock_board():
    pictures = []
    for n in range(1, 13):
        x, y = DINO_COLUMNS[(n - 1) % 4], PICTURE_ROWS[(n - 1) // 4]
        colour = PICTURE_COLOURS[n - 1]
        pictures.append(obj("puzzle%d" % n, id="picture%d" % n, tag="chair", pos=[x, y],
                            components=[box(SLOT, SLOT), image([SLOT, SLOT], enabled=False, picture=colour)],
                            children=[obj("picture%d outline" % n, components=[
                                image([SLOT, SLOT], [1, 1, 1, 0.3], picture=colour), text(str(n))])]))
    locks = [obj("board lock%d" % k, pos=[LAYER_AT[0] - 0.7 + 0.7 * (k - 1), LAYER_AT[1] + 0.4], active=False,
                 components=[image([0.5, 0.5], picture=LOCK_BRASS)]) for k in (1, 2, 3)]
    targets = [obj(name, id=id, tag=tag, pos=[x, BOARD_TARGETS_Y],
                   components=[box(w, 0.4), image([w, 0.4], picture=shade(PIECE_COLOURS[TARGET_OF[name]]))])
               for name, id, x, w, tag in BOARD_TARGETS]
    names = ["lock1", "lock2", "lock3", "round", "board item", "hammer"] + ["puzzle%d" % n for n in range(1, 13)]
    ids = {"hammer": "hammer piece"}
    ids.update({"puzzle%d" % n: "picture piece%d" % n for n in range(1, 13)})
    first_x = BOARD_X - 8.8
    places = [(name, first_x + 1.0 * (i % 9), ids.get(name)) for i, name in enumerate(names)]
    return [
        obj("lock board", children=pictures + [
            obj("layer", pos=LAYER_AT, components=[box(*LAYER_SIZE), image(LAYER_SIZE, picture=LAYER_WOOD)]),
            obj("locks", children=locks),
        ] + targets),
        obj("pieces", children=[shelf("shelf%d" % (k + 1), y, places[9 * k:9 * k + 9]) for k, y in enumerate(SHELVES_Y)]),
    ]


def toy_room():
    objects = [camera()] + lock_board() + [
        obj("collider", id="floor", pos=[0, FLOOR_Y], components=[box(19.2, 0.2)]),
        obj("carried pieces"),
    ]
    return {"scene": "Toy Room", "objects": objects + back_to_hub()}


if __name__ == "__main__":
    write("room1.json", room1())
    write("toy_room.json", toy_room())
