#!/usr/bin/env python3
"""Locks on the scenes of a scene pack (default: the shipped one): while a lock is shown, what it
locks cannot be used.

A lock is an object with a RewardedVideoAdCaller. scene_ads.LOCKS says, by scene, what each one
locks: a button (a UI object with a Button) or a ride (a world object with a collider that figures
are let go onto). Every lock of a scene is listed there, and every listed lock and thing exists.

- Over a button, the lock's rect holds the button's rect and the lock comes after the button in
  hierarchy order: the UI is drawn in that order, and the later object takes the tap.
- Over a ride, the lock's rect holds the ride collider's box on the screen (through the scene's
  camera), so that a tap there reaches the lock; the UI is drawn over the world. And the lock holds
  a blocker, a child with a collider that covers the ride's collider up to the feet of the lowest
  figure let go: a figure falling onto the ride lands on the blocker first, and goes down only once
  the lock, and the blocker with it, is hidden. The ride lies lower than those feet, so that no
  figure can be let go straight onto it.

Run: python3 tools/test_locks.py [PACK_DIR]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ads import LOCKS  # noqa: E402
from scene_json import SCREEN  # noqa: E402
from test_scenes import SKIN, collider_box, compose, local_matrix, pack_scenes  # noqa: E402
from test_taps import has  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")

LOWEST_LET_GO = -4.0  # world y: a carried figure's centre stays at or above it (the figures' world box)


def walk(objects, parent=(1, 0, 0, 1, 0, 0)):
    """(object, world matrix) for every object, in hierarchy order."""
    for o in objects:
        m = compose(parent, local_matrix(o))
        yield o, m
        yield from walk(o.get("children", []), m)


def boxes(o, m):
    return [collider_box(m, c) for c in o.get("components", []) if c["type"] in ("BoxCollider", "CircleCollider")]


def holds(outer, inner):
    """Whether the box (x0, y0, x1, y1) `outer` holds `inner`."""
    return outer[0] <= inner[0] and outer[1] <= inner[1] and inner[2] <= outer[2] and inner[3] <= outer[3]


def to_screen(scene, box):
    """A world box as a screen box (x0, y0, x1, y1) in pixels, through the scene's first camera."""
    for o, m in walk(scene["objects"]):
        camera = next((c for c in o.get("components", []) if c["type"] == "Camera"), None)
        if camera:
            k = SCREEN[1] / (2 * camera.get("slots", {}).get("halfHeight", 5))
            x, y = m[4], m[5]
            return ((box[0] - x) * k + SCREEN[0] / 2, (box[1] - y) * k + SCREEN[1] / 2,
                    (box[2] - x) * k + SCREEN[0] / 2, (box[3] - y) * k + SCREEN[1] / 2)
    return None


def rect_box(rect):
    x, y, w, h = rect
    return (x, y, x + w, y + h)


def feet_of_lowest_figure(scene):
    """The lowest world y that a figure let go reaches: its centre's lowest, less half the tallest
    carried thing (an object with a RigidBody and a collider, at its size in the file)."""
    tallest = 0
    for o, m in walk(scene["objects"]):
        if has(o, "RigidBody"):
            tallest = max([tallest] + [b[3] - b[1] for b in boxes(o, m)])
    return LOWEST_LET_GO - tallest / 2


def lock_faults(scene, locks):
    """What is wrong with the locks of a scene, as readable lines. `locks`: lock name to the name of
    what it locks."""
    found = list(walk(scene["objects"]))
    order = {id(o): i for i, (o, _) in enumerate(found)}
    named = {}
    for o, m in found:
        named.setdefault(o["name"], (o, m))
    out = ['"%s" is a lock that locks nothing listed' % o["name"] for o, _ in found
           if has(o, "RewardedVideoAdCaller") and o["name"] not in locks]
    feet = feet_of_lowest_figure(scene)
    for name, thing in locks.items():
        if name not in named or thing not in named:
            out.append('"%s" over "%s": %s is not in the scene' % (name, thing, name if name not in named else thing))
            continue
        (lock, lock_m), (it, it_m) = named[name], named[thing]
        if "rect" not in lock:
            out.append('"%s" has no screen rect' % name)
            continue
        cover = rect_box(lock["rect"])
        if "rect" in it:
            if not holds(cover, rect_box(it["rect"])):
                out.append('"%s" at %s does not cover "%s" at %s' % (name, lock["rect"], thing, it["rect"]))
            if order[id(lock)] < order[id(it)]:
                out.append('"%s" is drawn before "%s", under it' % (name, thing))
            continue
        rides = boxes(it, it_m)
        if not rides:
            out.append('"%s" has neither a screen rect nor a collider' % thing)
            continue
        ride = rides[0]
        on_screen = to_screen(scene, ride)
        if on_screen and not holds(cover, on_screen):
            out.append('"%s" at %s does not cover "%s" on the screen at (%.0f, %.0f, %.0f, %.0f)'
                       % ((name, lock["rect"], thing) + on_screen))
        if ride[3] >= feet - SKIN:
            out.append('"%s" reaches up to %.2f, where a figure let go stands (feet at %.2f)' % (thing, ride[3], feet))
        needed = (ride[0], ride[1], ride[2], feet)
        if not any(holds(b, needed) for child, m in walk(lock.get("children", []), lock_m) for b in boxes(child, m)):
            out.append('"%s" has no blocker over "%s" from %.2f up to %.2f' % (name, thing, ride[1], feet))
    return out


class Locks(unittest.TestCase):
    def test_every_lock_of_every_scene_covers_what_it_locks(self):
        for name, file_name, scene in pack_scenes(PACK):
            with self.subTest(scene=name):
                faults = lock_faults(scene, LOCKS.get(name, {}))
                self.assertEqual(faults, [], "locks in %s:\n  %s" % (file_name, "\n  ".join(faults)))

    def test_faulty_locks_are_found(self):
        def ui(name, rect, *types, children=()):
            return {"name": name, "rect": rect, "components": [{"type": t} for t in types], "children": list(children)}

        def world(name, x, y, w, h, *types):
            return {"name": name, "transform": {"pos": [x, y]},
                    "components": [{"type": "BoxCollider", "slots": {"size": [w, h]}}] + [{"type": t} for t in types]}

        def lock(rect, *children):
            return ui("lock", rect, "RewardedVideoAdCaller", "Button", children=children)

        camera = {"name": "Main Camera", "components": [{"type": "Camera", "slots": {"halfHeight": 5.76}}]}
        figure = world("c1", 0, 0, 0.48, 0.96, "RigidBody")  # let go, its feet reach -4.48
        go = ui("go", [500, 300, 100, 50], "Button")
        ride = world("ride", 0, -4.75, 0.7, 0.2)  # on the screen (617, 60) to (663, 74)
        lid = world("lid", 0, -4.45, 0.8, 0.95)
        cases = [  # objects, what a lock locks, the start of each fault found
            ([go, lock([496, 296, 108, 58])], {"lock": "go"}, []),
            ([go, lock([20, 678, 80, 80])], {"lock": "go"}, ['"lock" at [20, 678, 80, 80] does not cover "go"']),
            ([lock([496, 296, 108, 58]), go], {"lock": "go"}, ['"lock" is drawn before "go"']),
            ([go, lock([496, 296, 108, 58])], {}, ['"lock" is a lock that locks nothing listed']),
            ([go], {"lock": "go"}, ['"lock" over "go": lock is not in the scene']),
            ([camera, figure, ride, lock([600, 27, 80, 80], lid)], {"lock": "ride"}, []),
            ([camera, figure, ride, lock([20, 678, 80, 80], lid)], {"lock": "ride"},
             ['"lock" at [20, 678, 80, 80] does not cover "ride" on the screen']),
            ([camera, figure, ride, lock([600, 27, 80, 80])], {"lock": "ride"}, ['"lock" has no blocker over "ride"']),
            ([camera, figure, ride, lock([600, 27, 80, 80], world("lid", 0, -4.75, 0.8, 0.3))], {"lock": "ride"},
             ['"lock" has no blocker over "ride"']),  # a figure let go stands below the lid's top, on the ride
            ([camera, figure, world("ride", 0, -3.9, 0.7, 0.2), lock([600, 60, 80, 80], world("lid", 0, -3.9, 0.8, 1))],
             {"lock": "ride"}, ['"ride" reaches up to -3.80']),
        ]
        for objects, locks, faults in cases:
            with self.subTest(objects=[o["name"] for o in objects], locks=locks):
                found = lock_faults({"objects": objects}, locks)
                self.assertEqual(len(found), len(faults), found)
                for line, start in zip(found, faults):
                    self.assertTrue(line.startswith(start), line)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
