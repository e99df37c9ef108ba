#!/usr/bin/env python3
"""Taps on the scenes of a scene pack (default: the shipped one): a child's finger on the centre of
any button must reach that button.

The engine gives a tap to the topmost shown UI object (one with a `rect`) that has a picture or a
button, and the UI is drawn in hierarchy order, so an object later in the file lies over one before
it (docs/scene-format.md, "Taps and drags"). A button's centre is taken when such an object drawn
over the button holds that point, shown or hidden at the start (the game shows things as it goes),
unless it is a picture inside the button itself, which presses the button.

Objects that the game never shows together are exempt: NEVER_TOGETHER lists, by scene, groups of
objects of which at most one is shown at a time (the loading panel and what it covers, the pages of
a pager); two objects are never together when one of them, or one of its parents, and the other, or
one of its parents, are two members of one group. A lock takes the taps of the button it locks on
purpose, until a rewarded ad opens it (scene_ads.LOCKS; tools/test_locks.py checks the cover).

Run: python3 tools/test_taps.py [PACK_DIR]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_ads import LOCKS  # noqa: E402
from test_scenes import pack_scenes  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")

NEVER_TOGETHER = {
    "Selection": [
        {"loading panel", "gameplay"},  # the loading screen gives way to the hub's buttons
        {"close1", "open1"}, {"close2", "open2"},  # each of a prop pair hides itself and shows the other
    ],
    "First Floor": [
        {"laptop screen1", "laptop screen2"},  # each press shows the other picture of the laptop's screen
    ],
}


def has(o, type_name):
    return any(c["type"] == type_name for c in o.get("components", []))


def ui_objects(scene):
    """(object, its parents and itself, nearest last) for every UI object, in draw order."""
    out = []

    def walk(objs, line):
        for o in objs:
            here = line + [o]
            if "rect" in o:
                out.append((o, here))
            walk(o.get("children", []), here)
    walk(scene["objects"], [])
    return out


def contains(rect, point):
    x, y, w, h = rect
    return x <= point[0] <= x + w and y <= point[1] <= y + h


def never_together(groups, line_a, line_b):
    for group in groups:
        a = {o["name"] for o in line_a if o["name"] in group}
        b = {o["name"] for o in line_b if o["name"] in group}
        if a and b and a != b:
            return True
    return False


def taken_buttons(scene, groups=(), locks=None):
    """The buttons whose centre another UI object takes, as readable lines. `locks`: lock name to
    the name of the button it locks."""
    locks = locks or {}
    found = ui_objects(scene)
    out = []
    for i, (button, line) in enumerate(found):
        if not has(button, "Button"):
            continue
        x, y, w, h = button["rect"]
        centre = (x + w / 2, y + h / 2)
        for cover, cover_line in found[i + 1:]:
            if any(o is button for o in cover_line) and not has(cover, "Button"):
                continue  # a picture inside the button presses the button
            if not (has(cover, "Button") or has(cover, "Image")) or not contains(cover["rect"], centre):
                continue
            if never_together(groups, line, cover_line) or locks.get(cover["name"]) == button["name"]:
                continue
            out.append('"%s" at (%g, %g) is taken by "%s"' % (button["name"], centre[0], centre[1], cover["name"]))
    return out


class Taps(unittest.TestCase):
    def test_every_button_of_every_scene_takes_a_tap_on_its_centre(self):
        for name, file_name, scene in pack_scenes(PACK):
            with self.subTest(scene=name):
                taken = taken_buttons(scene, NEVER_TOGETHER.get(name, ()), LOCKS.get(name))
                self.assertEqual(taken, [], "buttons out of a finger's reach in %s:\n  %s" % (file_name,
                                                                                              "\n  ".join(taken)))

    def test_covers_are_found(self):
        def ui(name, rect, *types, children=(), active=True):
            return {"name": name, "rect": rect, "active": active, "components": [{"type": t} for t in types],
                    "children": list(children)}
        cases = [  # objects, groups, locks, what is taken
            ([ui("go", [0, 0, 100, 100], "Button"), ui("panel", [0, 0, 200, 200], "Image")], [], {},
             ['"go" at (50, 50) is taken by "panel"']),
            ([ui("panel", [0, 0, 200, 200], "Image"), ui("go", [0, 0, 100, 100], "Button")], [], {}, []),  # under it
            ([ui("go", [0, 0, 100, 100], "Button"), ui("lock", [0, 0, 100, 100], "Button", active=False)], [], {},
             ['"go" at (50, 50) is taken by "lock"']),  # hidden at the start, shown later
            ([ui("go", [0, 0, 100, 100], "Button"), ui("label", [0, 0, 100, 100], "Text")], [], {}, []),
            ([ui("go", [0, 0, 100, 100], "Button", children=[ui("icon", [25, 25, 50, 50], "Image")])], [], {}, []),
            ([ui("go", [0, 0, 100, 100], "Button", children=[ui("inner", [25, 25, 50, 50], "Button")])], [], {},
             ['"go" at (50, 50) is taken by "inner"']),
            ([ui("page1", [0, 0, 100, 100], "Button"), ui("page2", [0, 0, 100, 100], "Image")],
             [{"page1", "page2"}], {}, []),
            ([{"name": "menu", "children": [ui("go", [0, 0, 100, 100], "Button")]},
              ui("panel", [0, 0, 1280, 768], "Image")], [{"menu", "panel"}], {}, []),
            ([ui("go", [0, 0, 100, 100], "Button"), ui("side", [60, 0, 100, 100], "Image")], [], {}, []),
            ([ui("go", [0, 0, 100, 100], "Button"), ui("lock go", [0, 0, 100, 100], "Button"),  # its own lock
              ui("other", [200, 0, 100, 100], "Button"), ui("lock go", [200, 0, 100, 100], "Button")],
             [], {"lock go": "go"}, ['"other" at (250, 50) is taken by "lock go"']),
        ]
        for objects, groups, locks, taken in cases:
            with self.subTest(objects=[o["name"] for o in objects]):
                self.assertEqual(taken_buttons({"objects": objects}, groups, locks), taken)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
