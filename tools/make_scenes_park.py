#!/usr/bin/env python3
"""Writes scenes/park.json: the egg machine, the basketball hoop, and the way into the airport.

Everything the player presses is a UI button: screen rectangles in pixels, origin at the bottom
left of the 1280 x 768 screen. The egg machine stands on the left: its crank "btn" turns out the
fifteen eggs "egg1".."egg15" one a turn into the tray below, and each egg opens into its toy in
the same place. The hoop stands on the right, with the five balls "ball1".."ball5" in a row under
it and the score above it. The balls also sit in the world (0.015 world units a pixel, as the
camera shows it) with the circle collider that a thrown ball switches off.

The park lies outside the airport's entrance: a figure of the second kind stands on the ground
between the egg tray and the balls, and the escalator "character up1" at the right, above the
balls and under the hoop, takes it into the "Enterance". Nothing of the UI lies where the figure
can come to rest (tools/test_panels.py): the tray keeps above the ground, and a figure let go over
the balls stands on them. The park has no picker, seats, figure scanner or studio
for it: the holder slots that its drag step re-opens name the ground, which no contact rule
matches, and the picker's and the other looks' slots name hidden stand-ins (tools/scene_figures.py).

Between the egg machine and the hoop, above the figure, stands the baggage scanner: the bags
"bag1".."bag4" wait on their stand at the top, the scanner "machine" lies below with its screen
just above it, and a scanned bag comes out on the "scan tray" under the machine, at its own
spot. It stands here rather than in the plane's cabin, whose overhead bins share the bags' names
(tools/test_names.py), and no rule of the park's figure matches a name of it.

Run from anywhere: python3 tools/make_scenes_park.py
"""
from scene_figures import FIGURE_HALF_HEIGHT, FLOOR_TOP, LAYERS, escalator, figure, floor, hall_layer, stand_ins
from scene_json import Layer, animator, back_to_hub, body, box, camera, image, obj, on_click, ref, sound, write

UNITS_PER_PIXEL = 0.015
EGGS = 15
BALLS = 5

# The baggage scanner, in world units. The scanner puts bag K at (X, -302) in the bags' home layer
# "scan belt", X = 788, 606, 434, 1001 for K = 1..4; the belt is scaled 0.005, so the four spots
# lie 0.86 to 1.07 apart along the machine, bag3's leftmost.
MACHINE = (0.65, -1.2, 3.6, 0.4)  # centre x, centre y, width, height
BELT = Layer(200)  # belt units per world unit
SCAN_SPOTS = {1: 788, 2: 606, 3: 434, 4: 1001}
SCAN_SPOT_Y = -302
SCAN_BAG = (0.6, 0.45)
BAG3_SPOT_X = -0.8
# A scanned bag comes out under the machine: its spot lies on the tray below it, clear of the
# machine, so that no scanned bag lies in the way of the next one let go over the machine.
SCAN_TRAY = (0.65, -2.2, 3.6, 0.1)  # centre x, centre y, width, height
# The belt's place: bag3's spot at BAG3_SPOT_X, every bag on its spot resting on the tray.
SCAN_BELT = (BAG3_SPOT_X - SCAN_SPOTS[3] / BELT.px,
             SCAN_TRAY[1] + SCAN_TRAY[3] / 2 + SCAN_BAG[1] / 2 - SCAN_SPOT_Y / BELT.px)
BAG_STAND = (0.65, 2.1, 3.6, 0.2)
WAITING_X = [-0.75 + 0.95 * i for i in range(4)]  # bag1..bag4 on the stand
SCREEN = (0.65, 0.5, 3.6, 0.8)


def world_of(rect):
    """The world point under the centre of a screen rectangle."""
    x, y, w, h = rect
    return [(x + w / 2 - 640) * UNITS_PER_PIXEL, (y + h / 2 - 384) * UNITS_PER_PIXEL, 0]


def egg_machine():
    press = on_click("egg machine", "EggMachine", "OnBtnClick")
    # The tray: five columns, three rows; egg K and toy K share a place, above where the figure
    # stands on the ground (up to screen y 163), so that none hides it.
    tray = [[60 + 100 * (k % 5), 310 - 70 * (k // 5), 60, 60] for k in range(EGGS)]
    eggs = [obj("egg%d" % (k + 1), rect=tray[k], active=False, components=[press]) for k in range(EGGS)]
    toys = [obj("toy%d" % (k + 1), rect=tray[k], active=False) for k in range(EGGS)]
    machine = obj("egg machine", rect=[100, 390, 300, 290], components=[
        animator(),
        {"type": "AudioSource", "slots": {"clip": {"clip": "crank"}}},
        {"type": "ParticleEmitter"},
        {"type": "EggMachine", "slots": {
            "egg": [ref(e["name"]) for e in eggs],
            "toy": [ref(t["name"]) for t in toys],
            "eggmachine": ref("egg machine"),
            "btn": ref("btn"),
            "count": 0,
            "sound": ref("egg machine", "AudioSource"),
            "particle": ref("egg machine", "ParticleEmitter"),
        }},
    ])
    crank = obj("btn", rect=[410, 490, 90, 90], components=[press])
    return [machine, crank] + eggs + toys


def basketball():
    press = on_click("hoop", "BasketBall", "OnBtnCLick")
    balls = []
    for k in range(BALLS):
        rect = [660 + 120 * k, 90, 90, 90]
        balls.append(obj("ball%d" % (k + 1), pos=world_of(rect), rect=rect, components=[
            press,
            {"type": "Animator", "enabled": False},
            {"type": "CircleCollider", "slots": {"radius": 45 * UNITS_PER_PIXEL}},
        ]))
    hoop = obj("hoop", rect=[850, 420, 240, 200], components=[{"type": "BasketBall", "slots": {
        "ball": [ref(b["name"]) for b in balls],
        "sound1": ref("score sound", "AudioSource"),
        "sound2": ref("throw sound", "AudioSource"),
        "sound1fx": {"clip": "score"},
        "sound2fx": {"clip": "throw"},
    }}])
    score = obj("score", rect=[870, 640, 200, 60], components=[{"type": "Text"}, {"type": "ScoreText"}])
    sounds = [obj("score sound", components=[{"type": "AudioSource"}]),
              obj("throw sound", components=[{"type": "AudioSource"}])]
    return [hoop, score] + balls + sounds


def way_in():
    """The figure and the escalator up into the airport, in world units: the figure at x -1.0 lies
    between the tray (up to x -1.8) and the first ball (from x 0.3), the escalator above the balls
    and under the hoop, its car right beside its pad, where a carried figure can reach it."""
    on_the_ground = {slot: "floor" for slot in ("scaner", "studio", "hover1", "hover2", "hover3")}
    visitor = figure("c1", -1.0, FLOOR_TOP + FIGURE_HALF_HEIGHT, ["floor"] * 16, LAYERS, holders=on_the_ground)
    return [floor(), hall_layer(escalator("character up1", 6.6, 8.2, -1.5), [visitor])]


def spot_x(k):
    """The world x of bag K's spot on the machine."""
    return SCAN_BELT[0] + SCAN_SPOTS[k] / BELT.px


def scanner():
    """The scanner, its screen with each bag's scan picture above that bag's spot, the OK sign, and
    the stand with the bags. The bags' home layer is their drag layer too. A scan bag fills no
    hand: the holders that its drag re-opens name the stand, which no rule of it matches."""
    mx, my, mw, mh = MACHINE
    sx, sy, sw, sh = SCREEN
    bx, by = SCAN_BELT
    # Up and down by turns along the machine (bag3, bag2, bag1, bag4), so that neighbours' names part.
    pictures = [obj("scan picture %d" % k, pos=[round(spot_x(k) - sx, 4), 0.2 if k % 2 else -0.15], active=False)
                for k in range(1, 5)]
    slots = {"hand": [ref("bag stand")] * 36, "bags": [ref("scan picture %d" % k) for k in range(1, 5)],
             "ok": ref("ok sign"), "parent": ref("scan belt"), "p1": ref("scan belt"),
             "take": ref("take sound", "AudioSource")}
    stand_top = BAG_STAND[1] + BAG_STAND[3] / 2
    bags = []
    for k, x in zip(range(1, 5), WAITING_X):
        own = dict(slots, rb=ref("bag%d" % k, "RigidBody"))
        bags.append(BELT.obj("bag%d" % k, local=BELT.at(x - bx, stand_top + SCAN_BAG[1] / 2 - by), components=[
            body(constraints=4), BELT.box(*SCAN_BAG), BELT.image(*SCAN_BAG), {"type": "ItemInHand1", "slots": own},
        ]))
    return [
        obj("machine", pos=[mx, my], components=[box(mw, mh)]),
        obj("scan tray", pos=SCAN_TRAY[:2], components=[box(*SCAN_TRAY[2:])]),
        obj("scanner screen", pos=[sx, sy], components=[image([sw, sh], [0.85, 0.9, 0.95, 1])], children=pictures),
        obj("ok sign", pos=[sx, sy + 0.8], active=False),
        obj("bag stand", pos=BAG_STAND[:2], components=[box(*BAG_STAND[2:])]),
        obj("scan belt", pos=[bx, by], scale=1.0 / BELT.px, children=bags),
        sound("take sound", "take"),
    ]


def park():
    return {"scene": "Park", "clips": {"crank": 1.5, "score": 0.8, "throw": 0.5, "take": 0.3},
            "objects": [camera()] + way_in() + scanner() + egg_machine() + basketball() + [stand_ins()] + back_to_hub()}


if __name__ == "__main__":
    write("park.json", park())
