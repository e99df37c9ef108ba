#!/usr/bin/env python3
"""Writes scenes/ground_floor.json and scenes/first_floor.json.

The two floors are the places of the Character figures "c1".."c18". World units: the camera
shows x -9.6..9.6 and y -5.76..5.76; a carried figure is held inside x -9..9, y -4..1.5. Everything
sits under "hall", scaled 0.01, so the local offsets of the figures' rules ((70, 21), (-588, -240)
...) are hundredths of a world unit. Three levels: the top shelf (y 0.5) has the lift, the flight
pad, the dream chair, the jumper, the seesaw, the two seats with their pads, the moving deck, two
chairs and the arrival lift; the middle shelf (y -1.5) has the other chairs and the tops of the
four slides; the floor has the figures, the slides' feet, the objects that figures pass through,
and the trampoline and the photo studio sunk in pits. Each floor has only the lift pad that leads
away from it, as wide as the cabin.

Every pad lies beside what it gives a figure to. Several pads lead to one seat ("character" and
"chair1" to the first seat, "chair1" itself; "chair2", "Chair2" and "character1" to the second,
the chair-or-bed piece "Chair2"), so they lie next to it on the top shelf. A ride brings its
figure back at a fixed local point of the figures' home layer "figures" (RETURNS), so that layer
stands at HOME and each slide runs from its pad on the middle shelf down to the floor where its
rider comes back: "slide1" and "slide3" meet at one foot, "slide" and the trampoline bring theirs
back above the gap in the middle shelf between those two, whence it falls to the floor beside the
trampoline's pit, and "slide2" has a foot of its own further left.

A pit's ride lies lower than a figure let go anywhere reaches (its centre stays at y -4 or above, its
feet 0.48 lower), so a figure gets onto it only by falling into the pit. On the Ground Floor a
lock lies over each pit, and the lock's lid fills the pit until a rewarded ad opens it
(scene_ads.LOCKS); figures let go there stand on the lid.

The UI keeps off the play (tools/test_panels.py): the panel opens in the free band above the top
shelf, where no figure comes to rest.

Holders keep more than a carried figure's width (0.48) apart, so that a figure let go between two
never touches both in one step (tools/test_scenes.py checks it): place new holders in a free gap.
tools/test_pads.py checks that every pad puts its figure near it.

Run from anywhere: python3 tools/make_scenes_floors.py
"""
import scene_ads
from scene_json import Layer, animator, back_to_hub, camera, image, on_click, ref, screen_rect, sound, text, write

PX = 100  # hall units per world unit
TOP, MIDDLE = 0.5, -1.5
FLOOR_TOP = -4.0
SHELF = 0.2  # thickness of a holder, world units
FIGURE_SIZE = [60, 120]
FIGURE_SCALE = 0.8
FIGURE_HALF = FIGURE_SIZE[1] * FIGURE_SCALE / 2 / PX
FIGURES = ["c%d" % n for n in range(1, 19)]
FLOOR_BOTTOM = FLOOR_TOP - 1.2  # deep enough for the pits
PIT_WIDTH = 0.8  # wider than a figure (0.48), so one let go above a pit falls in
PIT_RIDE_WIDTH = PIT_WIDTH - 0.1
PIT_RIDE_Y = FLOOR_TOP - 0.75  # the centre of a pit's ride: its top is under a let-go figure's feet (-4.48)
PIT_BOTTOM = FLOOR_TOP - 0.95  # the top of a pit's own floor, under its ride
PITS = {"trampoline": 6.7, "Studio": 4.4}  # the sunken rides, by x
STUDIO_FIGURE_HALF = FIGURE_SIZE[1] * 0.7 / 2 / PX  # half the height of a figure in the studio (scale 0.7)

# The figures' home layer, a world point. The rides bring a figure back at these local points of
# it (hall units): the feet of the slides lie there, on the floor, for HOME's y puts the points
# 2.4 lower just where a figure stands on the floor.
HOME = (7.8, FLOOR_TOP + FIGURE_HALF + 2.4)
RETURNS = {"slide": (0, 0), "trampoline": (0, 0), "slide1": (-17, -240), "slide3": (-17, -240),
           "slide2": (-588, -240)}


def foot(ride):
    """The world x where a ride's figure comes back."""
    return HOME[0] + RETURNS[ride][0] / PX


# The slides' tops on the middle shelf, by x, and the ride doubles shown along them: the slide, and
# how far down it from its top to its foot ("slide ride 2" plays both "slide" and "slide1").
SLIDE_WIDTH = 0.4
SLIDES = {"slide": 6.1, "slide1": 7.1, "slide3": 8.5, "slide2": 2.9}
DOUBLES = [("slide ride", "slide", 0.5), ("slide1 ride", "slide1", 0.3), ("slide ride 2", "slide1", 0.7),
           ("slide3 ride", "slide3", 0.5), ("slide2 ride", "slide2", 0.5)]


def along(ride, k):
    """The world point k of the way down a slide."""
    x0, y0, x1, y1 = SLIDES[ride], MIDDLE, foot(ride), FLOOR_TOP + FIGURE_HALF
    return x0 + (x1 - x0) * k, y0 + (y1 - y0) * k

# Objects at world points and box colliders of world sizes, written in hall units; `local` is
# taken as it stands.
HALL = Layer(PX)
obj, box = HALL.obj, HALL.box


def holder(name, x, y, width=0.7, tag=None, extra=None):
    return obj(name, x, y, tag=tag, components=[box(width, SHELF)] + (extra or []))


def look(name, x, y, active=False, children=None):
    """A picture without a collider: ride doubles, photos, looks."""
    return obj(name, x, y, active=active, children=children)


CHAIR_WIDTH = 0.5
# The chairs of the middle shelf, left of and between the slides' tops.
MIDDLE_CHAIRS = [-8.8 + 1.07 * i for i in range(11)] + [3.95, 5.05]
TOP_CHAIRS = [6.2, 7.3]  # chair16 and chair17, right of the moving deck


def hall_objects(first_floor):
    # The pad away from this floor lies over the whole cabin: a figure let go anywhere over it lands
    # on the pad. The cabin's own collider, its floor under the pad, closes once it holds a figure.
    lift_x, lift_width = -8.4, 1.0
    top = [
        holder("down" if first_floor else "1st portion", lift_x, TOP, width=lift_width),
        obj("lift cabin", lift_x, TOP, components=[box(lift_width, 0.12, offset=(0, -0.3)), animator()]),
        holder("jump", -7.0, TOP, width=0.6),
        holder("dream chair", -5.8, TOP, width=0.6),
        look("dream picture", -5.8, TOP + 1.3, children=[obj("eyesight", local=[0, 0, 0])]),
        holder("jump1", -4.6, TOP, width=0.6),
        obj("small jumper", -4.6, TOP - 0.3, components=[animator()]),
        obj("seesaw beam", -2.75, TOP - 0.2, components=[animator()], children=[
            obj("side1", local=[-70, 20, 0], components=[box(0.5, SHELF)]),
            obj("side2", local=[70, 20, 0], components=[box(0.5, SHELF)]),
        ]),
        # The first seat, "chair1", with the pad "character" beside it; the second, the
        # chair-or-bed piece, between the pads "chair2" and "character1".
        holder("character", -1.0, TOP, width=CHAIR_WIDTH),
        holder("chair1", 0.1, TOP, width=CHAIR_WIDTH),
        holder("chair2", 1.2, TOP, width=CHAIR_WIDTH),
        holder("Chair2", 2.45, TOP, width=0.8),
        look("bed look", 2.45, TOP, active=True),
        look("chair look", 2.45, TOP),
        holder("character1", 3.7, TOP, width=CHAIR_WIDTH),
        holder("moving deck", 4.95, TOP, width=0.8, tag="Layer"),
    ] + [holder("chair%d" % k, x, TOP, width=CHAIR_WIDTH) for k, x in zip((16, 17), TOP_CHAIRS)] + [
        obj("arrival lift", 8.4, TOP + 0.15, components=[animator()]),
        holder("arrival floor", 8.4, TOP - 0.45, width=0.8),
    ]
    middle = [holder("chair%d" % (k + 3), x, MIDDLE, width=CHAIR_WIDTH) for k, x in enumerate(MIDDLE_CHAIRS)]
    middle += [holder(name, x, MIDDLE, width=SLIDE_WIDTH) for name, x in SLIDES.items()]
    middle += [look(double, *along(ride, k)) for double, ride, k in DOUBLES]
    floor = [
        holder("trampoline", PITS["trampoline"], PIT_RIDE_Y, width=PIT_RIDE_WIDTH, extra=[animator()]),
        # A figure in the studio stands at its origin, so that sits on the floor over the pit while
        # the studio's collider lies down in it.
        obj("Studio", PITS["Studio"], FLOOR_TOP + STUDIO_FIGURE_HALF,
            components=[box(PIT_RIDE_WIDTH, SHELF, offset=(0, PIT_RIDE_Y - FLOOR_TOP - STUDIO_FIGURE_HALF))]),
        look("photo", PITS["Studio"], FLOOR_TOP + 1.6),
        look("trampoline ride", PITS["trampoline"], FLOOR_TOP + 1.2),
    ]
    # Taller than a figure, so that standing on one would show; clear of the slides' feet.
    for name, tag, x in [("pillar", "col", 0.9), ("suitcase", "item", 3.2), ("finish flag", "Finish", 5.5),
                         ("snack", "eat", 8.9)]:
        floor.append(obj(name, x, FLOOR_TOP + 0.5, tag=tag, components=[box(0.6, 1.0)]))
    floor += floor_pieces()
    figures = obj("figures", local=HALL.at(*HOME), children=[figure(n, i) for i, n in enumerate(FIGURES)])
    return top + middle + floor + [look("flight scene", -7.0, 3.2), look("flying figure", -7.0, TOP + 1.8), figures]


def floor_pieces():
    """The floor from wall to wall with a pit for each sunken ride, and each pit's own floor."""
    def piece(x0, x1, top):
        return obj("floor", (x0 + x1) / 2, (top + FLOOR_BOTTOM) / 2, components=[box(x1 - x0, top - FLOOR_BOTTOM)])
    edges = [-9.8] + [e for x in sorted(PITS.values()) for e in (x - PIT_WIDTH / 2, x + PIT_WIDTH / 2)] + [9.8]
    return ([piece(x0, x1, FLOOR_TOP) for x0, x1 in zip(edges[::2], edges[1::2])] +
            [piece(x - PIT_WIDTH / 2, x + PIT_WIDTH / 2, PIT_BOTTOM) for x in PITS.values()])


def pit_ride_box(ride):
    """The world box (x0, y0, x1, y1) of a sunken ride's collider."""
    x, half = PITS[ride], PIT_RIDE_WIDTH / 2
    return (x - half, PIT_RIDE_Y - SHELF / 2, x + half, PIT_RIDE_Y + SHELF / 2)


def pit_lock(name, ride):
    """A lock over a sunken ride, with a lid that fills its pit up to the floor."""
    lid = tuple(round(v, 4) for v in (PITS[ride], (PIT_BOTTOM + FLOOR_TOP) / 2, PIT_WIDTH, FLOOR_TOP - PIT_BOTTOM))
    return scene_ads.lock(name, scene_ads.covering(screen_rect(*pit_ride_box(ride))), blocker=lid)


def figure(name, index):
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
    # Standing on the floor side by side from the left, given in the home layer's units.
    x, y = -9.0 + 0.52 * index - HOME[0], FLOOR_TOP + FIGURE_HALF + 0.01 - HOME[1]
    return obj(name, x, y, scale=FIGURE_SCALE, tag="Player", components=[
        {"type": "RigidBody", "slots": {"bodyType": 0, "gravityScale": 1, "constraints": 4}},
        {"type": "BoxCollider", "slots": {"size": FIGURE_SIZE}},
        {"type": "Character", "slots": slots},
    ])


# Above the top shelf, where no figure comes to rest (a figure on the top shelf reaches up to
# screen y 488), between the announcement board and the buttons at the top right.
PANEL = [380, 524, 560, 232]


def panel_button():
    return on_click("c1", "Character", "OnbtnClick")


def ui_objects(with_ads):
    """The panel: screen rectangles in pixels, origin at the bottom left of the 1280 x 768 screen.
    With ads, the big banner takes the small one's place while the panel is open."""
    return [
        obj("Button", rect=[1190, 678, 80, 80], components=[panel_button()]),
        # A picture, so that the open panel covers what lies under it.
        obj("panel", rect=PANEL, active=False, components=[image()] + ([scene_ads.panel_hook()] if with_ads else [])),
        obj("panel grid", components=[animator()]),
        obj("panel bg", components=[animator()]),
        obj("back", rect=[PANEL[0] + PANEL[2] - 64, PANEL[1] + PANEL[3] - 64, 56, 56], active=False,
            components=[panel_button()]),
        sound("click sound", "click"),
    ]


LAPTOP = [1080, 500, 160, 90]  # right of the panel, above the figures on the top shelf


def announcement_objects():
    """The first floor's announcement board, its laptop and the clouds that run past its windows.
    The board and the two pictures of the laptop's screen are their own buttons; the clouds sit
    in the world above the top shelf and rise slowly for as long as the scene runs."""
    def press(method):
        return on_click("announcement board", "NewScene", method)

    board = obj("announcement board", rect=[40, 620, 320, 130], components=[
        animator(), press("OnBtnClick"),
        {"type": "NewScene", "slots": {"t1": ref("announcement board"), "laptop1": ref("laptop screen1"),
                                       "laptop2": ref("laptop screen2"),
                                       "anuncement": ref("announcement sound", "AudioSource")}},
    ])
    # The two pictures of the screen, each a button that swaps it for the other.
    laptop = [
        obj("laptop screen1", rect=LAPTOP,
            components=[image(picture=[0.45, 0.62, 0.9]), press("OnBtnscreen1"), text("screen 1")]),
        obj("laptop screen2", rect=LAPTOP, active=False,
            components=[image(picture=[0.5, 0.8, 0.55]), press("OnBtnscreen2"), text("screen 2")]),
    ]
    clouds = obj("clouds", local=[0, 3.0, 0], components=[{"type": "RunningBg", "slots": {"movementSpeed": 0.05,
                                                                              "movingbg": True}}],
                 children=[obj("cloud%d" % k, local=[x, y, 0]) for k, x, y in [(1, -6, 0.4), (2, -1, -0.2),
                                                                                  (3, 4, 0.6)]])
    windows = obj("windows", local=[0, 3.2, 0])
    return [windows, clouds, board, sound("announcement sound", "announcement")] + laptop


def floor_scene(name, first_floor):
    objects = [camera(), obj("hall", scale=1.0 / PX, children=hall_objects(first_floor))] + ui_objects(name in scene_ads.LOCKS) + back_to_hub()
    objects.append(obj("static variable", components=[{"type": "StaticVariable"}]))
    objects.append(obj("arrival placement", components=[
        {"type": "Test", "slots": {"character": [ref(n) for n in FIGURES], "parent": ref("arrival lift")}}]))
    if name in scene_ads.LOCKS:
        objects += scene_ads.ad_objects([pit_lock(lock, ride) for lock, ride in scene_ads.LOCKS[name].items()])
    clips = {"click": 0.2}
    if first_floor:
        objects += announcement_objects()
        clips["announcement"] = 4.0
    return {"scene": name, "clips": clips, "objects": objects}


if __name__ == "__main__":
    write("ground_floor.json", floor_scene("Ground Floor", first_floor=False))
    write("first_floor.json", floor_scene("First Floor", first_floor=True))
