#!/usr/bin/env python3
"""Writes scenes/park.json: the egg machine, the basketball hoop, and the way into the airport.

Everything the player presses is a UI button: screen rectangles in pixels, origin at the bottom
left of the 1280 x 768 screen. The egg machine stands on the left: its crank "btn" turns out the
fifteen eggs "egg1".."egg15" one a turn into the tray below, and each egg opens into its toy in
the same place. The hoop stands on the right, with the five balls "ball1".."ball5" in a row under
it and the score above it. The balls also sit in the world (0.015 world units a pixel, as the
camera shows it) with the circle collider that a thrown ball switches off.

The park lies outside the airport's entrance: a figure of the second kind stands on the ground
between the egg tray and the balls, and the escalator "character up1" at the right edge, clear of
the hoop, takes it into the "Enterance". The park has no picker, seats, scanner or studio for it:
the holder slots that its drag step re-opens name the ground, which no contact rule matches, and
the picker's and the other looks' slots name hidden stand-ins (tools/scene_figures.py).

Run from anywhere: python3 tools/make_scenes_park.py
"""
from scene_figures import FIGURE_HALF_HEIGHT, FLOOR_TOP, LAYERS, at, figure, floor, hall_layer, holder, stand_ins
from scene_json import animator, back_to_hub, camera, obj, on_click, ref, write

UNITS_PER_PIXEL = 0.015
EGGS = 15
BALLS = 5


def world_of(rect):
    """The world point under the centre of a screen rectangle."""
    x, y, w, h = rect
    return [(x + w / 2 - 640) * UNITS_PER_PIXEL, (y + h / 2 - 384) * UNITS_PER_PIXEL, 0]


def egg_machine():
    press = on_click("egg machine", "EggMachine", "OnBtnClick")
    # The tray: five columns, three rows; egg K and toy K share a place.
    tray = [[60 + 100 * (k % 5), 200 - 70 * (k // 5), 60, 60] for k in range(EGGS)]
    eggs = [obj("egg%d" % (k + 1), rect=tray[k], active=False, components=[press]) for k in range(EGGS)]
    toys = [obj("toy%d" % (k + 1), rect=tray[k], active=False) for k in range(EGGS)]
    machine = obj("egg machine", rect=[100, 300, 300, 380], components=[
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
    crank = obj("btn", rect=[410, 420, 90, 90], components=[press])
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
    between the tray (up to x -1.8) and the first ball (from x 0.3), the escalator right of the
    balls and under nothing of the hoop, where a carried figure can reach it."""
    on_the_ground = {slot: "floor" for slot in ("scaner", "studio", "hover1", "hover2", "hover3")}
    visitor = figure("c1", -1.0, FLOOR_TOP + FIGURE_HALF_HEIGHT, ["floor"] * 16, LAYERS, holders=on_the_ground)
    escalator = [
        holder("character up1", 7.9, -1.5, 1.2),
        obj("stairs", pos=at(8.4, 0.2), rot=60, components=[animator()]),
        obj("escalator car", pos=at(8.6, 2.0), components=[animator()]),
        holder("escalator landing", 8.6, 1.0, 1.2),
    ]
    return [floor(), hall_layer(escalator, [visitor])]


def park():
    return {"scene": "Park", "clips": {"crank": 1.5, "score": 0.8, "throw": 0.5},
            "objects": [camera()] + way_in() + egg_machine() + basketball() + [stand_ins()] + back_to_hub()}


if __name__ == "__main__":
    write("park.json", park())
