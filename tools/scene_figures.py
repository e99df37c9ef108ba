"""Builders for the figures of the second kind (Character1) and the hall they stand in, shared by
the scene generators of the places that hold such figures.

World units: the camera shows x -9.6..9.6 and y -5.76..5.76; a carried figure is held inside
x -9..9, y -3.4..3.5. The hall and its holders sit under a layer scaled 0.01, so the local
offsets that the figures' rules use ((0, -60), (0, 116) ...) are in hundredths of a world unit.

Holders keep more than a carried figure's width (0.64) apart, so that a figure let go between two
never touches both in one step (tools/test_scenes.py checks it): place new holders in a free gap.

The UI keeps off the play (tools/test_panels.py): the picker's buttons run along the top, above
where any figure comes to rest (a figure on a hover board of a top row at y 1.9 reaches up to screen
y 631), and its background, grids and panels open in a rectangle of the screen that the place
keeps free of holders.
"""
from scene_json import animator, body, box, image, obj, on_click, ref, text

PX = 100  # local units of the hall per world unit
FLOOR_TOP = -4.6
FIGURE_SIZE = [80, 160]  # local units; carried and resting figures have scale 0.8
FIGURE_SCALE = 0.8
FIGURE_HALF_HEIGHT = FIGURE_SIZE[1] * FIGURE_SCALE / 2 / PX
LAYERS = ("figures", "carried figure")  # the figures' home layer and drag layer


def at(x, y):
    """A hall position (local units) of a world point."""
    return [x * PX, y * PX, 0]


def holder(name, x, y, width):
    return obj(name, pos=at(x, y), components=[box(width * PX, 20)])


LANDING_WIDTH = 1.0


def escalator(pad, x, car_x, y):
    """An escalator's pad at x on a row at y, and right of it the car, standing on its landing:
    a figure that touches the pad rides in the car until the next place loads."""
    car_y = y + 0.1 + FIGURE_HALF_HEIGHT + 0.02  # a figure in the car stands on the landing
    return [
        holder(pad, x, y, 1.2),
        obj("stairs", pos=at((x + car_x) / 2, y + 0.5), rot=35, components=[animator()]),
        obj("escalator car", pos=at(car_x, car_y), components=[animator()]),
        holder("escalator landing", car_x, y, LANDING_WIDTH),
    ]


def floor():
    return obj("floor", pos=[0, FLOOR_TOP - 0.3, 0], components=[box(20, 0.6)])


def ui_button(name, rect, target, active=True, extra=None):
    comps = [on_click(target, "Character1", "OnbtnClick")]
    if extra:
        comps.append(extra)
    return obj(name, rect=rect, active=active, components=comps)


FACES = ["normal", "smile", "shock", "angry", "sad"]
# Each face's picture: its colour and the face drawn on it, so that a press shows which face it is.
FACE_LOOKS = {
    "normal": ([0.96, 0.87, 0.74], ":|"),
    "smile": ([1.0, 0.84, 0.3], ":)"),
    "shock": ([0.76, 0.8, 1.0], ":O"),
    "angry": ([0.93, 0.42, 0.36], ">:("),
    "sad": ([0.6, 0.7, 0.86], ":("),
}
CATEGORIES = [  # button, grid, panel
    ("boys", "boys grid", "boys panel"),
    ("girls", "girls grid", "girls panel"),
    ("baby boy", "baby boy grid", "baby boy panel"),
    ("baby girl", "baby girl grid", "baby girl panel"),
]
# Each category's colour: its panel shows it with the category's name, its grid (which stays when
# the panel closes) a paler one, so that each category opens in a look of its own.
CATEGORY_COLOURS = {
    "boys": [0.55, 0.72, 0.96],
    "girls": [0.97, 0.64, 0.8],
    "baby boy": [0.55, 0.88, 0.84],
    "baby girl": [0.99, 0.78, 0.56],
}
BACKGROUND = [0.86, 0.88, 0.92]  # the picker's background behind its grids and panels


def paler(colour):
    return [round(c + (1 - c) * 0.55, 3) for c in colour]


def picker(target, panels):
    """The figure picker, bound to one figure: its buttons along the top of the screen, its
    background, grids and panels in the screen rectangle `panels` ([x, y, w, h] in pixels)."""
    x, y, w, h = panels
    inside = [x + 10, y + 10, w - 20, h - 20]
    objects = [ui_button("Button", [10, 690, 70, 70], target),
               obj("icon", rect=[90, 690, 70, 70], active=False, components=[animator()])]
    for i, face in enumerate(FACES):
        objects.append(ui_button(face, [180 + 55 * i, 700, 50, 50], target))
    for i, face in enumerate(FACES):
        colour, drawn = FACE_LOOKS[face]
        objects.append(obj(face + " face", rect=[460, 690, 70, 70], active=(i == 0),
                           components=[image(picture=colour), text(drawn)]))
    objects.append(obj("picker background", rect=list(panels), components=[animator(), image(picture=BACKGROUND)]))
    for i, (button, grid, panel) in enumerate(CATEGORIES):
        colour = CATEGORY_COLOURS[button]
        objects.append(ui_button(button, [560 + 105 * i, 700, 100, 50], target))
        # The panel lies in its grid: opening a category hides the other grids and with them any
        # panel that "back" left shown, which would lie over this one.
        objects.append(obj(grid, rect=inside, active=False, components=[animator(), image(picture=paler(colour))],
                           children=[obj(panel, rect=inside, active=False,
                                         components=[image(picture=colour), text(button)])]))
    objects.append(ui_button("main", [990, 700, 80, 50], target, extra=animator()))
    objects.append(ui_button("back", [1180, 700, 90, 50], target, active=False))
    return objects


def figure(name, x, y, chairs, layers, holders=None):
    """A figure carrying Character1, standing with its origin at world (x, y). `holders` names
    other objects for some of its holder slots ({"scaner": "floor"} ...) than the halls' own."""
    slots = {
        "rb": ref(name),
        "Parent": ref(layers[0]),
        "Parent1": ref(layers[1]),
        "sitting": ref(name + " sitting"),
        "stand": ref(name + " standing"),
        "icon": ref("icon"),
        "boygrid": ref("boys grid"),
        "girlgrid": ref("girls grid"),
        "baby1grid": ref("baby boy grid"),
        "baby2grid": ref("baby girl grid"),
        "main": ref("main"),
        "back": ref("back"),
        "stair": ref("stairs"),
        "liftani": ref("escalator car"),
        "bg": ref("picker background"),
        "scaner": ref("stand"),
        "lines": ref("scanner lines"),
        "flyingscene": ref("flying scene"),
        "flyingch": ref("flying figure"),
        "studio": ref("studio"),
        "photo": ref("studio photo"),
        "hover1": ref("hover board1"),
        "hover2": ref("hover board2"),
        "hover3": ref("hover board3"),
        "BED": ref("piece1 bed"),
        "CHAIR": ref("piece1 chair"),
        "BED1": ref("piece2 bed"),
        "CHAIR1": ref("piece2 chair"),
        "BED2": ref("piece3 bed"),
        "CHAIR2": ref("piece3 chair"),
        "chair": [ref(c) for c in chairs],
    }
    for face in FACES:
        slots[face] = ref(face + " face")
    for k, (button, _, panel) in enumerate(CATEGORIES, start=1):
        slots["item%d" % k] = ref(panel)
        slots["icon%d" % k] = ref(button)
    for slot, target in (holders or {}).items():
        slots[slot] = ref(target)
    return obj(name, tag="Player", pos=at(x, y), scale=FIGURE_SCALE,
               components=[box(*FIGURE_SIZE),
                           body(constraints=4),
                           {"type": "Character1", "slots": slots}],
               children=[obj(name + " sitting", active=False), obj(name + " standing")])


def lineup(names):
    """Figures side by side on the floor, 0.95 apart, centred."""
    y = FLOOR_TOP + FIGURE_HALF_HEIGHT
    x0 = -(len(names) - 1) * 0.95 / 2
    return [(n, x0 + 0.95 * i, y) for i, n in enumerate(names)]


def pieces_looks(shown, places=None):
    """The chair and bed looks of the three chair-or-bed pieces; `shown` gives each piece's look,
    `places` the world points where each piece's looks show, over it."""
    out = []
    for k, look in enumerate(shown, start=1):
        pos = at(*places[k - 1]) if places else None
        out.append(obj("piece%d chair" % k, pos=pos, active=(look == "chair")))
        out.append(obj("piece%d bed" % k, pos=pos, active=(look == "bed")))
    return out


def hall_layer(hall, figures):
    """The hall's holders and props, then the figures' home layer and their drag layer on top."""
    return obj("hall", scale=1.0 / PX, children=hall + [
        obj(LAYERS[0], children=figures),
        obj(LAYERS[1]),
    ])


def stand_ins():
    """For a place that shows no picker, scanner, studio, flight or chair-or-bed pieces: hidden
    objects without screen places that a figure's slots of those can name. Nothing can press them
    and no contact rule matches their names; a drag only ever hides the studio photo again."""
    objects = [obj("icon", components=[animator()])]
    objects += [obj(face + " face") for face in FACES]
    objects.append(obj("picker background", components=[animator()]))
    for button, grid, panel in CATEGORIES:
        objects += [obj(button, components=[{"type": "Button"}]), obj(grid, components=[animator()]), obj(panel)]
    objects += [obj("main", components=[animator()]), obj("back")]
    objects += [obj("scanner lines", components=[animator()]), obj("studio photo"),
                obj("flying scene"), obj("flying figure")]
    objects += pieces_looks(["none", "none", "none"])
    return obj("figure stand-ins", active=False, children=objects)
