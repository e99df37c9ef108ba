#!/usr/bin/env python3
"""Panels over the play, in every scene of a scene pack (default: the shipped one): nothing a
child plays with lies under the UI.

The UI is drawn over the world, and the view draws every shown object with a `rect`: a picture, a
button, and one with neither (an animator's panel, a text) as a panel; whatever has a picture or a
button also takes the taps there (docs/scene-format.md, "Taps and drags"). So every UI object
covers its rectangle, shown at the start or hidden (the game shows the pickers' grids and panels,
the floors' panel, the eggs as it goes). None may cover, on the screen through the main camera:
- a dragged thing (an object carrying a class of DRAG_CLASSES of tools/test_drag_items.py) where
  it stands in the file, by its colliders;
- a collider that is not on a body (holders, pads, rides, what figures pass through, what the
  tools work on), except the surfaces of SURFACES in tools/test_scenes.py, which only hold things up
  and count by what comes to rest on them;
- where a figure let go anywhere comes to rest: a figure of a class of WORLD_BOXES let go at any
  point of its class's world box (every STEP across and up) falls, as tools/test_pads.py lets it,
  onto the highest collider under it, and rests there, or where that collider's rule puts it;
- where a thing that stays where it is let go (a class of LEFT_WHERE_LET_GO: its body keeps no
  gravity) can be left: it has no box of its own that the pointer is held in, so its box is where
  a child uses it, around its place in the file and every collider its contact rules match (RULES
  of tools/test_names.py), grown by half its own size, so that a tool let go at that box's edge
  lies nowhere under the UI either.
A UI object's own collider is not covered by it (the park's basketballs are buttons and bodies in
one), and a lock of scene_ads.LOCKS lies over the ride it locks and its own lid on purpose
(tools/test_locks.py checks that cover). Two rectangles touch without covering when they overlap
by TOUCH pixels or less either way: about the skin by which a figure let go against the side of a
thing may lie in it (RESTING of tools/test_pads.py).

Run: python3 tools/test_panels.py [PACK_DIR]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ads import LOCKS  # noqa: E402
from test_drag_items import DRAG_CLASSES  # noqa: E402
from test_names import RULES  # noqa: E402
from test_pads import Place, fall, figures, passes  # noqa: E402
from test_scenes import SURFACES, collider_box, pack_scenes  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")

# The boxes that the figure classes hold a carried figure's centre in: x from, x to, y from, y to.
WORLD_BOXES = {"Character": (-9, 9, -4, 1.5), "Character1": (-9, 9, -3.4, 3.5)}
LEFT_WHERE_LET_GO = {"PlaneCleaning"}
STEP = 0.1  # world units between two points where a figure is let go
TOUCH = 3  # screen pixels


def colliders_of(o, m):
    return [collider_box(m, c) for c in o.get("components", []) if c["type"] in ("BoxCollider", "CircleCollider")]


def grown(box, by):
    return (box[0] - by[0], box[1] - by[1], box[2] + by[0], box[3] + by[1])


def union(boxes):
    return (min(b[0] for b in boxes), min(b[1] for b in boxes), max(b[2] for b in boxes), max(b[3] for b in boxes))


def steps(low, high):
    n = int(round((high - low) / STEP))
    return [low + (high - low) * k / n for k in range(n + 1)]


def rest_places(place):
    """(what the figure rests on, its world box) wherever a figure let go in its world box ends."""
    out = {}
    for figure in figures(place, kinds=True):
        if figure.cls not in WORLD_BOXES:
            continue
        x0, x1, y0, y1 = WORLD_BOXES[figure.cls]
        half = figure.half(figure.carried_scale)
        for x in steps(x0, x1):
            for y in steps(y0, y1):
                end = fall(figure, (x, y), half)
                if not end.fault:
                    box = tuple(round(v, 2) for v in end.box())
                    out[box] = "where a figure let go comes to rest on \"%s\"" % end.on
    return [(label, box) for box, label in out.items()]


def working_box(place, o):
    """Where a thing that stays where it is let go is used, grown by half its size."""
    m = place.matrix[id(o)]
    own = colliders_of(o, m)
    if not own:
        return None
    named = {n for cls in {c["type"] for c in o.get("components", [])} for test, names in RULES.get(cls, [])
             if passes(o, test) for n in names}
    boxes = own + [b for p, pm, _ in place.order if p["name"] in named for b in colliders_of(p, pm)]
    size = ((own[0][2] - own[0][0]) / 2, (own[0][3] - own[0][1]) / 2)
    return grown(union(boxes), size)


def targets(place):
    """(label, owner object or None, world box) for everything of the play that the UI must not cover."""
    out = []
    for o, m, _ in place.order:
        classes = {c["type"] for c in o.get("components", [])}
        if classes & DRAG_CLASSES:
            out += [('"%s"' % o["name"], o, b) for b in colliders_of(o, m)]
        elif not place.on_body(o) and o["name"] not in SURFACES:
            out += [('"%s"' % o["name"], o, b) for b in colliders_of(o, m)]
        if classes & LEFT_WHERE_LET_GO:
            box = working_box(place, o)
            if box:
                out.append(('where "%s" can be let go' % o["name"], o, box))
    out += [(label, None, box) for label, box in rest_places(place)]
    return out


def covered(doc, locks=None):
    """What of the play lies under the UI: one readable line for each UI object over some of it."""
    place = Place(doc)
    if not place.camera:
        return []
    locks = locks or {}
    aimed = []
    for label, owner, box in targets(place):
        (x0, y0), (x1, y1) = place.to_screen(box[0], box[1]), place.to_screen(box[2], box[3])
        aimed.append((label, owner, (x0, y0, x1, y1)))
    out = []
    for cover, _, _ in place.order:
        if "rect" not in cover:
            continue
        x, y, w, h = cover["rect"]
        mine = {id(p) for p in place.subtree(cover)}
        locked = locks.get(cover["name"])
        under = set()
        for label, owner, (x0, y0, x1, y1) in aimed:
            if owner is not None and (id(owner) in mine or owner["name"] == locked):
                continue
            if min(x + w, x1) - max(x, x0) > TOUCH and min(y + h, y1) - max(y, y0) > TOUCH:
                under.add(label)
        if under:
            out.append('"%s" covers %s' % (cover["name"], ", ".join(sorted(under))))
    return out


class Panels(unittest.TestCase):
    def test_no_ui_of_any_scene_lies_over_the_play(self):
        for name, file_name, doc in pack_scenes(PACK):
            with self.subTest(scene=name):
                found = covered(doc, LOCKS.get(name))
                self.assertEqual(found, [], "the UI over the play in %s:\n  %s" % (file_name, "\n  ".join(found)))


# A small place for the unit cases: a camera showing 100 pixels to the world unit (the screen's
# centre (640, 384) is the world's origin), a floor 12 wide with its top at y -3 (screen 84), and
# the objects given.
def room(*objects):
    camera = {"name": "cam", "components": [{"type": "Camera", "slots": {"halfHeight": 3.84}}]}
    floor = {"name": "floor", "transform": {"pos": [0, -3.5]},
             "components": [{"type": "BoxCollider", "slots": {"size": [12, 1]}}]}
    return {"objects": [camera, floor] + list(objects)}


def thing(name, x, y, w, h, *types, **rest):
    return dict({"name": name, "transform": {"pos": [x, y]},
                 "components": [{"type": "BoxCollider", "slots": {"size": [w, h]}}] + [{"type": t} for t in types]},
                **rest)


def ui(name, rect, *types, **rest):
    return dict({"name": name, "rect": rect, "components": [{"type": t} for t in types]}, **rest)


def figure(name, x, y, cls="Character1"):
    return {"name": name, "tag": "Player", "transform": {"pos": [x, y], "scale": 0.8}, "components": [
        {"type": "RigidBody"}, {"type": "BoxCollider", "slots": {"size": [0.5, 1]}},
        {"type": cls, "slots": {"Parent": {"ref": "figures"}, "Parent1": {"ref": "figures"}}}]}


class EachFaultIsFound(unittest.TestCase):
    def test_panels_over_holders_figures_and_what_figures_rest_on(self):
        layer = {"name": "figures", "children": [figure("c1", -5, -2.6)]}  # on the floor, screen 124 to 164
        chair = thing("chair1", 3, 0, 0.5, 0.2)  # screen 915 to 965, 374 to 394
        cases = [  # the UI, what it covers
            ([ui("grid", [100, 450, 200, 100])], []),
            ([ui("grid", [900, 300, 200, 100])], ['"grid" covers "chair1"']),  # an animator's panel
            ([ui("panel", [0, 150, 300, 60], "Image", active=False)],  # shown later
             ['"panel" covers "c1", where a figure let go comes to rest on "floor"']),
            ([ui("ball", [1000, 0, 90, 90], "Button")],  # over the floor, where figures stand
             ['"ball" covers where a figure let go comes to rest on "floor"']),
            ([ui("label", [1000, 0, 90, 50], "Text")], []),  # under where figures stand
        ]
        for objects, found in cases:
            with self.subTest(objects=[o["name"] for o in objects]):
                self.assertEqual(covered(room(chair, layer, *objects)), found)

    def test_what_a_seat_holds_and_a_shelf_carries(self):
        # Figures let go over the chair sit in it, screen 584 to 664; over the stage, a surface,
        # they stand on it up to 714, under the buttons along the top.
        c1 = figure("c1", -5, -2.6)
        c1["components"][2]["slots"]["chair"] = [{"ref": "chair1"}] * 16
        seat, shelf = thing("chair1", 0, 2.4, 0.5, 0.2), thing("stage", -4, 2.4, 2, 0.2)
        top = ui("buttons", [0, 690, 1280, 78], "Button")
        self.assertEqual(covered(room(seat, shelf, {"name": "figures", "children": [c1]}, top)),
                         ['"buttons" covers where a figure let go comes to rest on "stage"'])

    def test_a_tool_that_stays_where_it_is_let_go(self):
        plane = thing("plane", 0, 1, 4, 1, tag="col")  # screen 440 to 840, 434 to 534
        sponge = thing("spunch", 3, 2.2, 0.5, 0.5, "RigidBody", "PlaneCleaning")  # up to screen 629
        cases = [
            ([ui("tools", [950, 660, 100, 60], "Button")], []),
            ([ui("tools", [950, 640, 100, 60], "Button")], ['"tools" covers where "spunch" can be let go']),
            ([ui("picker", [380, 540, 50, 60], "Button")],  # beside the plane's edge, by half a sponge
             ['"picker" covers where "spunch" can be let go']),
            ([ui("picker", [420, 480, 100, 60], "Button")],
             ['"picker" covers "plane", where "spunch" can be let go']),
        ]
        for objects, found in cases:
            with self.subTest(objects=[o["rect"] for o in objects]):
                self.assertEqual(covered(room(plane, sponge, *objects)), found)

    def test_a_lock_over_its_ride_and_a_button_over_its_own_ball(self):
        ride = thing("trampoline", 0, -3.3, 0.6, 0.2)
        lock = ui("lock", [600, 20, 80, 80], "Button", children=[thing("lid", 0, -3.2, 0.8, 0.4)])
        ball = ui("ball", [900, 200, 90, 90], "Button")
        ball["components"].append({"type": "CircleCollider", "slots": {"radius": 0.45}})
        ball["transform"] = {"pos": [3.05, -1.39]}
        self.assertEqual(covered(room(ride, lock, ball), {"lock": "trampoline"}), [])
        self.assertEqual(covered(room(ride, lock, ball)), ['"lock" covers "trampoline"'])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
