#!/usr/bin/env python3
"""Names that contact rules match, over every scene of a scene pack (default: the shipped one).

The game's components recognise what a piece touches by its exact name, each class by its own
rules, and the names are fixed by those rules: two activities in one scene can therefore name two
different things alike ("puzzle5" is a picture of the lock-and-picture board and a slot of the
picture puzzle; "bag1" is a scan bag and an overhead bin). A carried piece goes through walls with
the finger, so it can reach every object of its scene, and a rule that matches a name fires on
every object so named. So, in every scene, for each rule that some piece of it can run (RULES: a
piece carries the class and passes the rule's test of its own name or tag):

- no piece (an object carrying a class of RULES) other than the one running the rule bears a name
  the rule matches: a piece is never a target, and one named like a target is taken for it;
- no name is matched by the rules of two classes: each would take the other's target for its own.

RULES mirrors the contact rules of game/ (the names each matches on the touched object, not tags);
a class that gets a contact rule adds it here.

Run: python3 tools/test_names.py [PACK_DIR]
"""
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_scenes import pack_scenes  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")


def numbered(stem, first, last):
    return ["%s%d" % (stem, n) for n in range(first, last + 1)]


def tag(t):
    return ("tag", t)


def name(n):
    return ("name", n)


HANDS = [h for n in range(1, 13) for h in ("i%d" % n, "i%da" % n)]  # the hand-holding figures' hands
HAND_COLLIDERS = numbered("handcol", 1, 36)
HOVER_BOARDS = numbered("hover board", 1, 3)
POTS = ["white", "red", "green", "black", "yellow", "blue"]

# class: [(test of the piece's own name or tag, the names it matches on the touched object)]
RULES = {
    "Character": [(tag("Player"), ["1st portion", "down", "Chair2", "side1", "side2", "jump1", "Studio", "character",
                                   "character1"] + numbered("chair", 1, 17)
                   + ["slide1", "slide", "trampoline", "slide2", "slide3", "dream chair", "jump"])],
    "Character1": [(tag("Player"), ["character up", "character up1", "stand"] + numbered("chair", 1, 16)
                    + ["studio"] + HOVER_BOARDS + ["jump", "Chair2", "Chair3", "Chair4"]),
                   (name("baby"), ["stand", "studio"] + HOVER_BOARDS + ["jump"])],
    "drag": [(name(n), HANDS) for n in ["f1"] + numbered("f", 3, 8) + ["btic", "rtic", "gtic"]
             + numbered("bag", 1, 4) + numbered("cup", 1, 5)]
            + [(name(n), [h for h in HANDS if h not in ("i7a", "i8")]) for n in numbered("d", 1, 4)]
            + [(name(n), ["table", "photo studio"]) for n in numbered("c", 1, 12)]
            + [(name(n), ["machine"]) for n in numbered("bag", 1, 4)],
    "Cloth": [(tag("men"), numbered("body", 1, 6)), (name("dress7"), numbered("body", 1, 6)),
              (tag("women"), numbered("body", 7, 12))],
    "ItemInHand1": [(tag("Player"), HAND_COLLIDERS)]
                   + [(name(n), ["machine"]) for n in numbered("bag", 1, 4)]
                   + [(name("bag"), numbered("bag", 1, 18)), (name("book"), HAND_COLLIDERS),
                      (tag("Player"), ["collider"])],
    "Eating": [(name("glass"), ["face", "mango", "grapes", "apple"]), (tag("Player"), ["face"])],
    "DinoScene": [(tag("Player"), ["Player", "layer", "collider"])]
                 + [(name(n), ["layer"]) for n in numbered("lock", 1, 3)]
                 + [(name("round"), ["round1"]), (name("board item"), ["stand"])]
                 + [(name(n), [n]) for n in numbered("puzzle", 1, 12)]
                 + [(name("hammer"), ["hammer"])],
    "PuzzleScene": [(name(n), [n]) for n in numbered("puzzle", 1, 18)],
    "Room1": [(name(c), [c.upper()]) for c in "abcdefghijklmnopqrstuvwxyz"] + [(name("brush"), POTS + ["board"])],
    "PlaneCleaning": [(name("spunch"), ["plane"]), (name("shower"), ["plane"]), (name("drill"), ["hole"])],
}


def all_objects(objects):
    for o in objects:
        yield o
        yield from all_objects(o.get("children", []))


def classes(o):
    return {c["type"] for c in o.get("components", [])}


def passes(o, own):
    kind, value = own
    return o.get(kind) == value if kind == "tag" else o["name"] == value


def name_clashes(scene):
    """What a rule of this scene matches besides its own targets, as readable lines."""
    objects = list(all_objects(scene["objects"]))
    by_name = {}
    for o in objects:
        by_name.setdefault(o["name"], []).append(o)
    matched_by = {}  # a touched name: the classes whose rules match it here
    out = set()
    for cls, rules in RULES.items():
        carriers = [o for o in objects if cls in classes(o)]
        for own, touched in rules:
            runners = [o for o in carriers if passes(o, own)]
            if not runners:
                continue
            for n in touched:
                matched_by.setdefault(n, set()).add(cls)
                for target in by_name.get(n, []):
                    piece = sorted(classes(target) & set(RULES))
                    if piece and any(r is not target for r in runners):
                        out.add('%s on %s "%s" matches "%s", which names a piece (%s)'
                                % (cls, own[0], own[1], n, ", ".join(piece)))
    for n, by in matched_by.items():
        if len(by) > 1 and n in by_name:
            out.add('"%s" is matched by both %s' % (n, " and ".join(sorted(by))))
    return sorted(out)


class NameClashes(unittest.TestCase):
    def test_no_rule_of_a_scene_matches_what_is_not_its_target(self):
        for scene_name, file_name, scene in pack_scenes(PACK):
            with self.subTest(scene=scene_name):
                found = name_clashes(scene)
                self.assertEqual(found, [], "name clashes in %s:\n  %s" % (file_name, "\n  ".join(found)))

    def test_the_clashes_of_two_activities_in_one_scene_are_caught(self):
        def thing(n, *kinds, tag=None):
            o = {"name": n, "components": [{"type": k} for k in kinds]}
            if tag:
                o["tag"] = tag
            return o
        cabin_bag, bins = thing("bag", "ItemInHand1"), [thing("bag1"), thing("bag2")]
        scanner = [thing("bag1", "ItemInHand1"), thing("machine")]
        lock_board = [thing("puzzle5", "DinoScene", tag="Player"), thing("puzzle5")]
        puzzle = [thing("puzzle5", "PuzzleScene", "drag"), thing("puzzle5")]
        cases = [  # what the scene holds, what is found
            ("the bins alone", [cabin_bag] + bins, []),
            ("the scanner alone", scanner + bins, []),
            ("a scan bag named like a bin", [cabin_bag] + bins + scanner,
             ['ItemInHand1 on name "bag" matches "bag1", which names a piece (ItemInHand1)']),
            ("the lock board alone", lock_board, []),
            ("the puzzle alone", puzzle, []),
            ("both boards", lock_board + puzzle, [
                '"puzzle5" is matched by both DinoScene and PuzzleScene',
                'DinoScene on name "puzzle5" matches "puzzle5", which names a piece (PuzzleScene, drag)',
                'PuzzleScene on name "puzzle5" matches "puzzle5", which names a piece (DinoScene)']),
            ("the scanner by the bag check", [thing("bag2", "drag")] + scanner,
             ['"machine" is matched by both ItemInHand1 and drag']),
            ("a bag check with nothing to check", [thing("bag", "drag")] + scanner, []),
        ]
        for label, objects, found in cases:
            with self.subTest(label):
                self.assertEqual(name_clashes({"objects": objects}), found)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
