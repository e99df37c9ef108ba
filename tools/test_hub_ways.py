#!/usr/bin/env python3
"""The scene pack's ways back to the hub: every scene of a pack (default: the shipped one) other
than the hub has a shown button named after the hub, bound to a BTN's click handler, that no other
button of its scene covers, and the game starts in a scene with a loading screen.

Run: python3 tools/test_hub_ways.py [PACK_DIR]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_json import HUB  # noqa: E402
from test_scenes import read_json  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")


def objects_of(scene):
    """(object, shown at the start) for every object of the scene, parents first."""
    def walk(objs, shown):
        for o in objs:
            here = shown and o.get("active", True)
            yield o, here
            yield from walk(o.get("children", []), here)
    return list(walk(scene["objects"], True))


def component(o, type_name):
    return next((c for c in o.get("components", []) if c["type"] == type_name), None)


def overlap(a, b):
    return a[0] < b[0] + b[2] and b[0] < a[0] + a[2] and a[1] < b[1] + b[3] and b[1] < a[1] + a[3]


def way_back_faults(scene):
    """What keeps a player from going back to the hub from this scene, as readable lines."""
    found = objects_of(scene)
    by_id = {o.get("id", o["name"]): o for o, _ in found}
    backs = [(o, shown) for o, shown in found if o["name"] == HUB and component(o, "Button")]
    if not backs:
        return ['no button named "%s"' % HUB]
    faults = []
    for back, shown in backs:
        if not shown:
            faults.append("the button is hidden at the start")
        bindings = component(back, "Button").get("slots", {}).get("onClick", [])
        if not any(b["component"] == "BTN" and b["method"] == "OnBtnClick" and component(by_id.get(b["target"], {}), "BTN")
                   for b in bindings):
            faults.append("the button is not bound to a BTN's OnBtnClick")
        if "rect" not in back:
            faults.append("the button has no place on the screen")
            continue
        for o, _ in found:
            if o is not back and "rect" in o and component(o, "Button") and overlap(o["rect"], back["rect"]):
                faults.append('the button "%s" covers it' % o["name"])
    return faults


class WaysBack(unittest.TestCase):
    def test_every_place_but_the_hub_has_a_way_back(self):
        pack = read_json(os.path.join(PACK, "pack.json"))
        self.assertIn(HUB, pack["scenes"])
        for name, file_name in pack["scenes"].items():
            if name == HUB:
                continue
            with self.subTest(scene=name):
                self.assertEqual(way_back_faults(read_json(os.path.join(PACK, file_name))), [], file_name)

    def test_the_game_starts_with_a_loading_screen(self):
        pack = read_json(os.path.join(PACK, "pack.json"))
        first = read_json(os.path.join(PACK, pack["scenes"][pack["first"]]))
        self.assertTrue(any(component(o, "Loading") for o, _ in objects_of(first)), pack["first"])

    def test_faults_are_found(self):
        def button(name, rect, target="hub", active=True):
            return {"name": name, "rect": rect, "active": active, "components": [{"type": "Button", "slots": {
                "onClick": [{"target": target, "component": "BTN", "method": "OnBtnClick"}]}}]}
        hub = {"name": "hub", "components": [{"type": "BTN"}]}
        cases = [
            ([hub], ['no button named "Selection"']),
            ([hub, button(HUB, [0, 0, 50, 50])], []),
            ([hub, {"name": "menu", "active": False, "children": [button(HUB, [0, 0, 50, 50])]}],
             ["the button is hidden at the start"]),
            ([{"name": "hub"}, button(HUB, [0, 0, 50, 50])], ["the button is not bound to a BTN's OnBtnClick"]),
            ([hub, button(HUB, [0, 0, 50, 50]), button("ball", [40, 40, 50, 50], active=False)],
             ['the button "ball" covers it']),
            ([hub, button(HUB, [0, 0, 50, 50]), button("ball", [50, 0, 50, 50])], []),
        ]
        for objects, faults in cases:
            with self.subTest(objects=[o["name"] for o in objects]):
                self.assertEqual(way_back_faults({"objects": objects}), faults)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
