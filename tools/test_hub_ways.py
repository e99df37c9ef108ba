#!/usr/bin/env python3
"""The scene pack's ways: the shipped pack holds the game's twelve places and no other; every scene
of a pack (default: the shipped one) other than the hub has a shown button named after the hub,
bound to a BTN's click handler, that no other button of its scene covers; the game starts in a
scene with a loading screen; every scene can be reached from that first one by the game's own
ways (hub buttons, lifts, escalators and flights); and no place holds a ride (a lift, escalator or
flight) that leads back to that place itself, for it would load the place afresh and lose the
figures seated there and all that was done.

Run: python3 tools/test_hub_ways.py [PACK_DIR]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from scene_json import HUB  # noqa: E402
from test_scenes import pack_scenes, read_json  # noqa: E402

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


# The game loads its places by these names and by no others, so an activity that wants a place of its
# own goes into one of them.
PLACES = {HUB, "Outdoor", "Enterance", "Ground Floor", "First Floor", "Cafe", "Control Room", "Park", "Plane Inside",
          "Room1", "Room2", "Toy Room"}
# The places a BTN loads, by the name of the button pressed. Hidden buttons count too: the hub's
# come up from under its loading screen.
PLACE_BUTTONS = ["Cafe", "Control Room", "First Floor", "Ground Floor", "Park", "Plane Inside", "Room1", "Room2",
                 "Toy Room", HUB]
BTN_LOADS = dict({name: name for name in PLACE_BUTTONS}, Play=HUB)
# The figures' ways on: a scene with a figure of the kind and the shown object it touches leads to
# the place. Objects named like a trigger but hidden at the start lead nowhere.
FIGURE_WAYS = [  # figure component, object touched, place loaded
    ("Character", "1st portion", "First Floor"),
    ("Character", "down", "Ground Floor"),
    ("Character", "jump", HUB),
    ("Character1", "character up", "First Floor"),
    ("Character1", "character up1", "Enterance"),
    ("Character1", "jump", "Outdoor"),
]


def bound_to_btn(button, by_id):
    bindings = component(button, "Button").get("slots", {}).get("onClick", [])
    return any(b["component"] == "BTN" and b["method"] == "OnBtnClick" and component(by_id.get(b["target"], {}), "BTN")
               for b in bindings)


def rides(scene):
    """(object touched, place loaded) for every ride of a figure of this scene."""
    found = objects_of(scene)
    kinds = {c["type"] for o, _ in found for c in o.get("components", [])}
    shown = {o["name"] for o, here in found if here}
    return [(trigger, to) for kind, trigger, to in FIGURE_WAYS if kind in kinds and trigger in shown]


def ways_on(scene):
    """The names of the places that this scene leads to."""
    found = objects_of(scene)
    by_id = {o.get("id", o["name"]): o for o, _ in found}
    out = {BTN_LOADS[o["name"]] for o, _ in found
           if o["name"] in BTN_LOADS and component(o, "Button") and bound_to_btn(o, by_id)}
    return out | {to for _, to in rides(scene)}


def rides_home(name, scene):
    """The rides of the place `name` that lead back to it, as readable lines."""
    return ['"%s" leads back to "%s"' % (trigger, to) for trigger, to in rides(scene) if to == name]


def unreached(first, scenes):
    """The scenes (name to scene) that no way leads to from the first one, sorted."""
    reached, todo = {first}, [first]
    while todo:
        for to in ways_on(scenes[todo.pop()]):
            if to in scenes and to not in reached:
                reached.add(to)
                todo.append(to)
    return sorted(set(scenes) - reached)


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
        if not bound_to_btn(back, by_id):
            faults.append("the button is not bound to a BTN's OnBtnClick")
        if "rect" not in back:
            faults.append("the button has no place on the screen")
            continue
        for o, _ in found:
            if o is not back and "rect" in o and component(o, "Button") and overlap(o["rect"], back["rect"]):
                faults.append('the button "%s" covers it' % o["name"])
    return faults


class Places(unittest.TestCase):
    def test_the_pack_holds_the_games_places(self):
        pack = read_json(os.path.join(PACK, "pack.json"))
        self.assertEqual(set(pack["scenes"]), PLACES)
        self.assertLessEqual(set(BTN_LOADS.values()) | {to for _, _, to in FIGURE_WAYS}, PLACES)


class WaysBack(unittest.TestCase):
    def test_every_place_but_the_hub_has_a_way_back(self):
        scenes = list(pack_scenes(PACK))
        self.assertIn(HUB, [name for name, _, _ in scenes])
        for name, file_name, scene in scenes:
            if name == HUB:
                continue
            with self.subTest(scene=name):
                self.assertEqual(way_back_faults(scene), [], file_name)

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


class RidesHome(unittest.TestCase):
    def test_no_place_holds_a_ride_to_itself(self):
        for name, file_name, scene in pack_scenes(PACK):
            with self.subTest(scene=name):
                self.assertEqual(rides_home(name, scene), [], file_name)

    def test_rides_home_are_found(self):
        def place(kind, *triggers, active=True):
            return {"objects": [{"name": "c1", "components": [{"type": kind}]},
                                {"name": "hall", "active": active, "children": [{"name": t} for t in triggers]}]}
        cases = [  # the place, what it holds, what is found
            ("Enterance", place("Character1", "character up", "jump"), []),
            ("Enterance", place("Character1", "character up", "character up1"),
             ['"character up1" leads back to "Enterance"']),
            ("Outdoor", place("Character1", "jump"), ['"jump" leads back to "Outdoor"']),
            ("Outdoor", place("Character1", "jump", active=False), []),  # hidden: no ride
            ("Outdoor", place("Character", "jump"), []),  # the other kind's flight goes to the hub
            ("First Floor", place("Character", "1st portion"), ['"1st portion" leads back to "First Floor"']),
            (HUB, place("Character", "jump"), ['"jump" leads back to "Selection"']),
        ]
        for name, scene, found in cases:
            with self.subTest(name=name, found=found):
                self.assertEqual(rides_home(name, scene), found)


class Reachability(unittest.TestCase):
    def test_every_place_is_reached_from_the_start(self):
        pack = read_json(os.path.join(PACK, "pack.json"))
        scenes = {name: scene for name, _, scene in pack_scenes(PACK)}
        self.assertEqual(unreached(pack["first"], scenes), [])

    def test_places_that_no_way_leads_to_are_found(self):
        def hub_with(*buttons):
            return {"objects": [{"name": "hub", "components": [{"type": "BTN"}]}] + [
                {"name": b, "rect": [0, 0, 50, 50], "components": [{"type": "Button", "slots": {
                    "onClick": [{"target": "hub", "component": "BTN", "method": "OnBtnClick"}]}}]} for b in buttons]}

        def figures(kind, trigger, active=True):
            return {"objects": [{"name": "c1", "components": [{"type": kind}]},
                                {"name": "hall", "active": active, "children": [{"name": trigger}]}]}
        cases = [  # how the park leads on, what is left unreached
            ("the escalator", figures("Character1", "character up1"), []),
            ("a hidden escalator", figures("Character1", "character up1", active=False), ["Enterance"]),
            ("the escalator with the other kind", figures("Character", "character up1"), ["Enterance"]),
            ("the other kind's lift down", figures("Character1", "down"), ["Enterance"]),
            ("a button no BTN entry loads", hub_with("Enterance"), ["Enterance"]),
        ]
        for label, park, left in cases:
            with self.subTest(label):
                scenes = {HUB: hub_with("Park"), "Park": park, "Enterance": hub_with(HUB)}
                self.assertEqual(unreached(HUB, scenes), left)
        # A button bound to no BTN loads nothing.
        loose = hub_with("Park")
        loose["objects"][0]["components"] = []
        self.assertEqual(unreached(HUB, {HUB: loose, "Park": hub_with(HUB)}), ["Park"])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
