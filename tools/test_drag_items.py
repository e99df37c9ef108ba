#!/usr/bin/env python3
"""Checks the things that a child drags, in every scene of a scene pack (default: the shipped one):

- Sizes: every thing a finger drags can be found and grabbed: its colliders (where a tap takes it)
  and its picture are at least GRAB on their shorter side; every picture in the world shows at
  least SEE (a filled picture by the part it draws).
- Sizes kept: where the `drag` component sets a local scale (a figure's 0.7, "d1"'s 1), the thing
  has one world size under every parent it can have then: its drag layer, its seats, the holders of
  the hands. A holder of another world scale makes it grow or shrink there.
- Held items: an item that a hand rule puts into a hand lies on that hand: at its kind's pose under
  the figure's holder, its box overlaps the hand's box by GRIP across and up, on all 24 hands.
- Bag checks: a bag on the check machine can be carried off it. A bag with a check pose rests
  there; one without stays where it touched the machine, which the carry's clamp box limits. A
  finger that takes the bag anywhere on it and moves by FIRST_MOVE puts it where it is (pointer
  following, no grab offset): that must be clear of the machine, or the check runs again. A bag
  let go from above over or beside the machine (whose collider the release switches off) falls
  onto what lies under it and must come to rest clear of the machine: the next carry of another
  bag switches the machine on, checks a bag lying in it, and a finger can never lift that one out
  of it. And no hand stands so near the machine that a bag let down there touches both, for the
  hand's rule would take it.
- Landing: a thing let go just above a place that its rules take it to (a hand, a seat, a bin, a
  garment's body, a slot, a face; TAKES lists them by class; the figures of `Character` and
  `Character1` are not looked at here) gets there before anything else stops it or takes it.
  Over the centre of each such target, the thing's box, its bottom each of DROPS above the
  target's top, goes straight down to the first collider it meets. That must be
  the target: a collider met more than SKIN sooner stops a falling thing, and another target of
  its rules met no later than this one (within SKIN) takes it. What the sweep assumes:
  - The finger is the thing's position (no grab offset), held in the thing's carry box
    (CARRY_BOXES) first; the thing keeps its size and its box in the file, upright (the carry
    resets rotation or freezes it), and falls straight down, pushed aside by nothing.
  - A thing whose release lets it fall (FALLS) is stopped by any collider on its way but those
    that its pass-through rules (PASSES) let through; one that goes home or stays where it is let
    go is carried down by the finger, pushes everything aside and can only be taken. A target
    whose collider the release switches off (the Cafe's check machine) is reached carried, too.
  - The colliders are as the scene starts: shown and switched on, or switched on by the thing's
    own carry (CARRY_SWITCHES); every target is empty, and every other thing lies where the file
    puts it, but for the things that a rule leaves on a target with their collider on, which lie
    there: a bag in a hand, a scanned bag on its spot.
  - Two colliders touch only where one of them is on a dynamic body (as Box2D has it): the thing
    while carried and let go (MADE_DYNAMIC, or its body in the file), or what it meets.

The rules' numbers and names (poses, scales, the carry boxes, the scan spots, what each class's
rules take, pass through and switch) are the game's own rule tables (game/placement/,
game/activities/), written out here as tables.

Run: python3 tools/test_drag_items.py [PACK_DIR]
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
import scene_json  # noqa: E402
from scene_json import box  # noqa: E402
from test_scenes import SKIN, collider_box, colliders, compose, local_matrix, pack_scenes  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")

GRAB = 0.25  # world units, about 17 screen pixels: the shorter side of a thing a finger can grab
SEE = 0.1  # world units, about 7 screen pixels: the shorter side of a picture one can make out
GRIP = 0.05  # world units: how far an item in a hand overlaps the hand, across and up
FIRST_MOVE = 0.03  # world units, 2 screen pixels: how far a finger's first move may go

# Classes that take drags: a tap on a collider of their object, or of an object below it, drags it.
DRAG_CLASSES = {"drag", "ItemInHand1", "Character", "Character1", "Cloth", "Eating", "PlaneCleaning",
                "PuzzleScene", "Room1", "DinoScene"}

FIGURES = ["c%d" % n for n in range(1, 13)]
HOLDER_SLOTS = ["c%dparent" % n for n in range(1, 13)]
HANDS = {"i%d%s" % (n, second) for n in range(1, 13) for second in ("", "a")}

# The pose of each item kind in a first hand iN, in the holder's units: x, y and the rotation in
# degrees (None: the placement keeps the item's world rotation). A second hand iNa mirrors it.
HAND_POSES = dict(
    {"f1": (-117, 52, 10), "f3": (-115, 39, None), "f4": (-117, 47.8, None), "f5": (-111, 65, 10),
     "f6": (-113, 51, 10), "f7": (-117, 53, 10), "f8": (-115, 48, 10)},
    **{t: (-114, 31, 20) for t in ("btic", "rtic", "gtic")},
    **{"bag%d" % k: (-136.5, -68.79881, -9.775001) for k in range(1, 5)},
    **{"cup%d" % k: (-116, 34, 30) for k in range(1, 6)},
    **{"d%d" % k: (-125, 37, 30) for k in range(1, 5)})
HAND_SCALES = {"d1": 1}  # the local scale that a hand placement gives; the others keep their size

# Local scales that the `drag` component sets: the objects, the scale, and the slots of their own
# component naming the parents they can be under when it does (besides their parent in the file).
SCALE_RULES = [
    (FIGURES, 0.7, ["parent", "tableparent", "studioparent"]),  # set before the move to `parent`
    (["d1"], 1, ["sweetsparent"] + HOLDER_SLOTS),
]

# The bag check: each bag's pose under its check holder `bKparent`, or None where it stays at the
# world point where it touched the "machine". A carried bag is held inside BAG_BOX.
CHECK_POSES = {"bag1": (-6, -7), "bag2": None, "bag3": None, "bag4": None}
BAG_BOX = ((-7.5, 7.5), (-4.0, 1.0))


class Scene:
    """A scene's objects with their world matrices, parents and ids."""

    def __init__(self, doc):
        self.objects, self.matrix, self.parent, self.by_id = [], {}, {}, {}
        self.in_ui = set()
        self.roots = doc["objects"]

        def walk(objs, m, parent, ui):
            for o in objs:
                here = compose(m, local_matrix(o))
                self.objects.append(o)
                self.matrix[id(o)], self.parent[id(o)] = here, parent
                self.by_id.setdefault(o.get("id", o["name"]), o)
                if ui or "rect" in o:
                    self.in_ui.add(id(o))
                walk(o.get("children", []), here, o, ui or "rect" in o)
        walk(doc["objects"], (1, 0, 0, 1, 0, 0), None, False)

    def chain(self, o):
        """o and its ancestors, o first."""
        out = []
        while o is not None:
            out.append(o)
            o = self.parent[id(o)]
        return out

    def named(self, name):
        return [o for o in self.objects if o["name"] == name]

    def ref(self, value):
        return self.by_id.get(value.get("ref")) if isinstance(value, dict) else None

    def scale(self, o):
        m = self.matrix[id(o)] if o else (1, 0, 0, 1, 0, 0)
        return math.hypot(m[0], m[2])

    def with_class(self, class_name):
        """(object, slots) of every object carrying the class."""
        return [(o, c.get("slots", {})) for o in self.objects for c in o.get("components", [])
                if c["type"] == class_name]


def of_type(o, *types):
    return [c for c in o.get("components", []) if c["type"] in types]


def sides(m, size):
    """A box's two sides in world units under the matrix m."""
    return abs(size[0]) * math.hypot(m[0], m[2]), abs(size[1]) * math.hypot(m[1], m[3])


def small_things(scene):
    """Things too small to grab and pictures too small to see, as readable lines; and how many."""
    out, seen = [], 0
    for o in scene.objects:
        m = scene.matrix[id(o)]
        if id(o) not in scene.in_ui:
            for image in of_type(o, "Image"):
                slots = image.get("slots", {})
                w, h = sides(m, slots.get("size", [1, 1]))
                if slots.get("type") == 3:  # filled: it draws `fillAmount` of its width
                    w *= min(max(slots.get("fillAmount", 1), 0), 1)
                least = GRAB if of_type(o, *DRAG_CLASSES) else SEE
                seen += 1
                if min(w, h) < least - 1e-6:
                    out.append('"%s": its picture shows %.3g x %.3g, less than %g' % (o["name"], w, h, least))
        if not of_type(o, *DRAG_CLASSES):
            continue
        for c in of_type(o, "BoxCollider", "CircleCollider"):
            slots = c.get("slots", {})
            if c["type"] == "BoxCollider":
                w, h = sides(m, slots.get("size", [1, 1]))
            else:
                w = h = 2 * abs(slots.get("radius", 0.5)) * max(math.hypot(m[0], m[2]), math.hypot(m[1], m[3]))
            seen += 1
            if min(w, h) < GRAB - 1e-6:
                out.append('"%s": a finger finds it on %.3g x %.3g, less than %g' % (o["name"], w, h, GRAB))
    return out, seen


def size_changes(scene):
    """Things that the drag component's scale rules would make grow or shrink; and how many rules."""
    out, seen = [], 0
    for o, slots in scene.with_class("drag"):
        for names, local, slot_names in SCALE_RULES:
            if o["name"] not in names:
                continue
            size = scene.scale(o)
            parents = [("its parent", scene.parent[id(o)])] + [
                ("`%s`" % s, scene.ref(slots[s])) for s in slot_names if scene.ref(slots.get(s))]
            for label, parent in parents:
                seen += 1
                there = local * scene.scale(parent)
                if abs(there - size) > 1e-6 * max(size, 1e-9):
                    out.append('"%s": %.4g of world scale in the file, %.4g under %s "%s" (%.3g times)'
                               % (o["name"], size, there, label, parent["name"] if parent else "", there / size))
    return out, seen


def mirrored(pose, second):
    x, y, degrees = pose
    return (-x, y, None if degrees is None else -degrees) if second else (x, y, degrees)


def item_matrix(scene, item, holder, pose):
    """The item's world matrix once a hand placement has put it at `pose` under `holder`."""
    hm = scene.matrix[id(holder)]
    x, y, degrees = pose
    px, py = hm[0] * x + hm[1] * y + hm[4], hm[2] * x + hm[3] * y + hm[5]
    im = scene.matrix[id(item)]
    turn = math.atan2(hm[2], hm[0]) + math.radians(degrees) if degrees is not None else math.atan2(im[2], im[0])
    if item["name"] in HAND_SCALES:
        sx = sy = HAND_SCALES[item["name"]] * scene.scale(holder)
    else:
        sx, sy = math.hypot(im[0], im[2]), math.hypot(im[1], im[3])
    cs, sn = math.cos(turn), math.sin(turn)
    return (cs * sx, -sn * sy, sn * sx, cs * sy, px, py)


def overlap(a, b):
    return min(a[2], b[2]) - max(a[0], b[0]), min(a[3], b[3]) - max(a[1], b[1])


def loose_items(scene):
    """Items that a hand rule would put beside the hand rather than on it; and how many pairs."""
    out, seen = [], 0
    for item, slots in scene.with_class("drag"):
        pose = HAND_POSES.get(item["name"])
        boxes = of_type(item, "BoxCollider")
        if pose is None or not boxes:
            continue
        for n, slot in enumerate(HOLDER_SLOTS, start=1):
            holder = scene.ref(slots.get(slot))
            for hand_name, second in (("i%d" % n, False), ("i%da" % n, True)):
                for hand in scene.named(hand_name):
                    for hand_box in of_type(hand, "BoxCollider"):
                        seen += 1
                        held = collider_box(item_matrix(scene, item, holder, mirrored(pose, second)), boxes[0])
                        across, up = overlap(held, collider_box(scene.matrix[id(hand)], hand_box))
                        if across < GRIP or up < GRIP:
                            out.append('"%s" in "%s": it overlaps the hand %.2f across and %.2f up, less than %g'
                                       % (item["name"], hand_name, across, up, GRIP))
    return out, seen


def clamp(v, bounds):
    return min(max(v, bounds[0]), bounds[1])


def bag_box(scene, bag):
    """A carried bag's box: its half size and its offset from the bag's position, in world units."""
    box = of_type(bag, "BoxCollider")[0].get("slots", {})
    scale = scene.scale(bag)
    return [abs(v) * scale / 2 for v in box.get("size", [1, 1])], [v * scale for v in box.get("offset", [0, 0])]


def touch_zone(machine, half, offset):
    """Where the bag's position puts its box within SKIN of the machine's, across and up."""
    return [(machine[a] - half[a] - SKIN - offset[a], machine[a + 2] + half[a] + SKIN - offset[a]) for a in (0, 1)]


def near_hands(scene, machine, half):
    """The hands that a bag let down on the machine can touch as well (their rule would take it)."""
    out = []
    for hand in scene.objects:
        if hand["name"] in HANDS and of_type(hand, "BoxCollider"):
            gap = overlap(machine, collider_box(scene.matrix[id(hand)], of_type(hand, "BoxCollider")[0]))
            if -gap[0] <= 2 * half[0] + SKIN and -gap[1] <= 2 * half[1] + SKIN:
                out.append(hand["name"])
    return out


def rests_in(machine, half, offset, surfaces, touch):
    """Where a bag let go from as high as it is held near the machine comes to rest in it, falling
    onto the highest surface under it; None where it never does."""
    highest = BAG_BOX[1][1] + offset[1] - half[1]
    for step in range(int((touch[0][1] - touch[0][0]) / 0.01) + 1):
        left = touch[0][0] + 0.01 * step + offset[0] - half[0]
        right = left + 2 * half[0]
        tops = [b[3] for b in surfaces if b[0] < right and b[2] > left and b[3] <= highest]
        if tops and max(tops) < machine[3] + SKIN and max(tops) + 2 * half[1] > machine[1] - SKIN:
            return left + half[0]
    return None


def first_carry_touches(rest, half, offset, touch):
    """Whether a finger anywhere on a bag resting in `rest` (a range across and up) that moves a
    little puts it, at the first carry event, where it touches the machine."""
    first = [(clamp(rest[a][0] + offset[a] - half[a] - FIRST_MOVE, BAG_BOX[a]),
              clamp(rest[a][1] + offset[a] + half[a] + FIRST_MOVE, BAG_BOX[a])) for a in (0, 1)]
    return all(first[a][0] < touch[a][1] and first[a][1] > touch[a][0] for a in (0, 1))


def stuck_bags(scene):
    """Bags that a finger cannot carry off the check machine; and how many bags were looked at."""
    out, seen = [], 0
    machines = [collider_box(scene.matrix[id(m)], c) for m in scene.named("machine") for c in of_type(m, "BoxCollider")]
    surfaces = [b for o, b, on_body in colliders(scene.roots) if not on_body and o["name"] != "machine"]
    for bag, slots in scene.with_class("drag"):
        name = bag["name"]
        if name not in CHECK_POSES or not of_type(bag, "BoxCollider") or "chckmachine" not in slots:
            continue
        half, offset = bag_box(scene, bag)
        for machine in machines:
            seen += 1
            out += ['"%s" can touch the machine and the hand "%s" at once' % (name, hand)
                    for hand in near_hands(scene, machine, half)]
            touch = touch_zone(machine, half, offset)
            x = rests_in(machine, half, offset, surfaces, touch)
            if x is not None:
                out.append('"%s" let go over the machine comes to rest in it, at x %.2f' % (name, x))
            pose = CHECK_POSES[name]
            if pose is not None:
                holder = scene.ref(slots.get("b%sparent" % name[3:]))
                hm = scene.matrix[id(holder)] if holder else (1, 0, 0, 1, 0, 0)
                p = (hm[0] * pose[0] + hm[1] * pose[1] + hm[4], hm[2] * pose[0] + hm[3] * pose[1] + hm[5])
                rest = [(p[0], p[0]), (p[1], p[1])]
            else:  # it stays where it touched the machine
                rest = [(max(touch[a][0], BAG_BOX[a][0]), min(touch[a][1], BAG_BOX[a][1])) for a in (0, 1)]
                if any(lo > hi for lo, hi in rest):
                    out.append('"%s" can never touch the machine from inside its carry box' % name)
                    continue
            if first_carry_touches(rest, half, offset, touch):
                out.append('"%s": taken off the machine, its first carry event can still be over it' % name)
    return out, seen


# Landing. Where each class's rules take a thing, one line a rule family in its table's order:
# (class, own test, the names of the touched objects that take it). SAME stands for the thing's own
# name, CAPITAL for it in capitals.
SAME, CAPITAL = "same", "capital"
HAND_NAMES = ["i%d%s" % (n, second) for n in range(1, 13) for second in ("", "a")]
SWEET_HANDS = [h for h in HAND_NAMES if h not in ("i7a", "i8")]
HANDCOLS = ["handcol%d" % n for n in range(1, 37)]
BAGS = ["bag%d" % k for k in range(1, 5)]
BODIES = ["body%d" % n for n in range(1, 13)]
TAKES = [
    ("drag", ("name", ["f1", "f3", "f4", "f5", "f6", "f7", "f8"]), HAND_NAMES),
    ("drag", ("name", FIGURES), ["table", "photo studio"]),
    ("drag", ("name", ["btic", "rtic", "gtic"]), HAND_NAMES),
    ("drag", ("name", BAGS), HAND_NAMES + ["machine"]),
    ("drag", ("name", ["cup%d" % k for k in range(1, 6)]), HAND_NAMES),
    ("drag", ("name", ["d1", "d2", "d3", "d4"]), SWEET_HANDS),
    ("ItemInHand1", ("tag", "Player"), HANDCOLS),
    ("ItemInHand1", ("name", BAGS), ["machine"]),
    ("ItemInHand1", ("name", ["bag"]), ["bag%d" % n for n in range(1, 19)]),
    ("ItemInHand1", ("name", ["book"]), HANDCOLS),
    ("Eating", ("name", ["glass"]), ["face", "mango", "grapes", "apple"]),
    ("Eating", ("tag", "Player"), ["face"]),
    ("Cloth", ("tag", "men"), BODIES[:6]),
    ("Cloth", ("name", ["dress7"]), BODIES[:6]),
    ("Cloth", ("tag", "women"), BODIES[6:]),
    ("DinoScene", ("tag", "Player"), ["collider"]),
    ("DinoScene", ("name", ["lock1", "lock2", "lock3"]), ["layer"]),
    ("DinoScene", ("name", ["round"]), ["round1"]),
    ("DinoScene", ("name", ["board item"]), ["stand"]),
    ("DinoScene", ("name", ["puzzle%d" % n for n in range(1, 13)]), SAME),
    ("DinoScene", ("name", ["hammer"]), ["hammer"]),
    ("PuzzleScene", ("name", ["puzzle%d" % n for n in range(1, 19)]), SAME),
    ("Room1", ("name", list("abcdefghijklmnopqrstuvwxyz")), CAPITAL),
    ("Room1", ("name", ["brush"]), ["white", "red", "green", "black", "yellow", "blue", "board"]),
]
# Rules that make the physics ignore a touched object after the first touch:
# (class, own test, touched test).
PASSES = [
    ("ItemInHand1", ("tag", "Player"), ("tag", "Player")),
    ("ItemInHand1", ("tag", "Player"), ("tag", "chair")),
    ("ItemInHand1", ("tag", "Player"), ("tag", "item")),
    ("DinoScene", ("tag", "Player"), ("name", "Player")),
    ("DinoScene", ("tag", "Player"), ("tag", "chair")),
    ("DinoScene", ("tag", "Player"), ("tag", "Player")),
    ("DinoScene", ("tag", "Player"), ("name", "layer")),
]
# Things whose release lets them fall (gravity on, body dynamic); the others go home or stay where
# they are let go, and touch only while carried. None: every thing of the class.
FALLS = [("drag", ["f1", "f3", "f4", "f5", "f6", "f7", "f8", "btic", "rtic", "gtic"] + BAGS + FIGURES),
         ("ItemInHand1", None), ("Cloth", None), ("DinoScene", None)]
# Things whose body the carry makes dynamic, whatever the file says.
MADE_DYNAMIC = [("drag", ["f%d" % n for n in range(1, 9)] + ["btic", "rtic", "gtic"] + BAGS
                 + ["cup%d" % k for k in range(1, 6)] + ["d1", "d2", "d3", "d4"]),
                ("ItemInHand1", None), ("Cloth", None), ("DinoScene", None)]
# Colliders that a class's carry switches on: (class, things, slot, whether the release switches
# them off again).
CARRY_SWITCHES = [("ItemInHand1", None, "hand", False), ("Cloth", None, "body", False),
                  ("drag", BAGS, "chckmachine", True)]
# Where the carry holds a thing's position: (class, things, x range, y range).
CARRY_BOXES = [("drag", FIGURES, (-7.5, 7.5), (-3.5, 1.0)), ("drag", BAGS, BAG_BOX[0], BAG_BOX[1])]
# Where the scanner of ItemInHand1 puts bag K, in its home layer `parent`; it stays there.
SCAN_SPOTS = {"bag1": (788, -302), "bag2": (606, -302), "bag3": (434, -302), "bag4": (1001, -302)}
DROPS = (0.05, 0.2, 0.4)  # world units from a target's top up to the thing's box where a finger lets it go


def matches(test, o):
    kind, value = test
    return o["name"] in value if kind == "name" else o.get("tag", "Untagged") == value


def classes(o):
    return {c["type"] for c in o.get("components", [])}


def of_thing(table, o):
    """The rows of a (class, things, ...) table that name the thing o (things None: all of the class)."""
    return [row for row in table if row[0] in classes(o) and (row[1] is None or o["name"] in row[1])]


def takers(o):
    """The names of the touched objects that the rules of o take it to, in rule order."""
    out = []
    for cls, test, targets in TAKES:
        if cls in classes(o) and matches(test, o):
            names = [o["name"]] if targets == SAME else [o["name"].upper()] if targets == CAPITAL else targets
            out += [n for n in names if n not in out]
    return out


def passes(o, touched):
    return any(cls in classes(o) and matches(own, o) and matches(other, touched) for cls, own, other in PASSES)


def solids(scene):
    return [Solid(scene, o, c) for o in scene.objects for c in of_type(o, "BoxCollider", "CircleCollider")]


class Solid:
    """A collider as the physics sees it: its world box, the object that a touch of it names (the
    object of its body, or its own where it has none) and whether that body moves."""

    def __init__(self, scene, o, comp):
        self.obj, self.box, self.on = o, collider_box(scene.matrix[id(o)], comp), comp.get("enabled", True)
        self.shown = all(a.get("active", True) for a in scene.chain(o))
        self.touched, self.dynamic = o, False
        for up in scene.chain(o):
            if of_type(up, "RigidBody"):
                body_type = of_type(up, "RigidBody")[0].get("slots", {}).get("bodyType", 0)
                self.touched, self.dynamic = up, body_type == 0
                break


def resting(scene, thing):
    """(label, box) of the things other than `thing` that a rule leaves on a target with their
    collider on: a bag in any hand (at its pose under the figure's holder), a bag on its scan spot."""
    out = []
    for bag, slots in scene.with_class("drag"):
        if bag is thing or bag["name"] not in BAGS or not of_type(bag, "BoxCollider"):
            continue
        for n, slot in enumerate(HOLDER_SLOTS, start=1):
            holder = scene.ref(slots.get(slot))
            for hand, second in (("i%d" % n, False), ("i%da" % n, True)) if holder is not None else ():
                m = item_matrix(scene, bag, holder, mirrored(HAND_POSES[bag["name"]], second))
                out.append(('"%s" in "%s"' % (bag["name"], hand), collider_box(m, of_type(bag, "BoxCollider")[0])))
    for bag, slots in scene.with_class("ItemInHand1"):
        layer = scene.ref(slots.get("parent"))
        if bag is not thing and bag["name"] in SCAN_SPOTS and layer is not None:
            there = dict(bag, transform=dict(bag.get("transform", {}), pos=list(SCAN_SPOTS[bag["name"]])))
            m = compose(scene.matrix[id(layer)], local_matrix(there))
            out += [('"%s" on its spot' % bag["name"], collider_box(m, c))
                    for c in of_type(bag, "BoxCollider")]
    return out


class Thing:
    """A dragged thing as it comes down onto a target: its box about the finger (there is no grab
    offset), whether it falls when let go, whether its body moves, where its carry holds it, the
    colliders that its carry switches on (and its release off again), and the other things that the
    rules may have left on their targets."""

    def __init__(self, scene, o, solid):
        self.obj = o
        own = next(s for s in solid if s.obj is o)
        m = scene.matrix[id(o)]
        self.half = [(own.box[2] - own.box[0]) / 2, (own.box[3] - own.box[1]) / 2]
        self.offset = [(own.box[0] + own.box[2]) / 2 - m[4], (own.box[1] + own.box[3]) / 2 - m[5]]
        self.falls = bool(of_thing(FALLS, o))
        self.dynamic = own.dynamic or bool(of_thing(MADE_DYNAMIC, o))
        self.carry_box = [row[2:] for row in of_thing(CARRY_BOXES, o)]
        self.mine = {id(x) for x in scene.objects if o in scene.chain(x)}
        self.takers = takers(o)
        self.resting = resting(scene, o)
        self.switched, self.off_at_release = set(), set()
        for _, _, slot, off in of_thing(CARRY_SWITCHES, o):
            for c in o["components"]:
                value = c.get("slots", {}).get(slot)
                for switched in [scene.ref(v) for v in (value if isinstance(value, list) else [value])]:
                    if switched is not None:
                        self.switched.add(id(switched))
                        if off:
                            self.off_at_release.add(id(switched))

    def on(self, s, let_go):
        """Whether the collider s takes part in contacts while the thing comes down."""
        switched = id(s.obj) in self.switched and not (let_go and id(s.obj) in self.off_at_release)
        return s.shown and (s.on or switched)

    def box_at(self, target_box, drop):
        """The thing's box where a finger lets it go over the target's centre, its bottom `drop`
        above the target's top, once the carry has held the finger in its box."""
        finger = [(target_box[0] + target_box[2]) / 2 - self.offset[0],
                  target_box[3] + drop + self.half[1] - self.offset[1]]
        for bounds in self.carry_box:
            finger = [clamp(finger[a], bounds[a]) for a in (0, 1)]
        cx, cy = finger[0] + self.offset[0], finger[1] + self.offset[1]
        return (cx - self.half[0], cy - self.half[1], cx + self.half[0], cy + self.half[1])


def met(box_, b, reach=0.0):
    """Where the bottom of the box comes to, going straight down, when it meets b (across within
    `reach`); None where it never does."""
    if min(box_[2], b[2]) - max(box_[0], b[0]) <= -reach or b[1] >= box_[3]:
        return None
    return min(b[3], box_[1])


def drop_fault(scene, thing, target, parts, solid, drop, let_go):
    """What goes wrong when the thing comes down onto the target (its colliders `parts`) from `drop`
    above it, as a phrase; None when it meets the target first."""
    tb = (min(s.box[0] for s in parts), min(s.box[1] for s in parts),
          max(s.box[2] for s in parts), max(s.box[3] for s in parts))
    box_ = thing.box_at(tb, drop)
    at = met(box_, tb, SKIN)
    if at is None:
        return "its carry holds it at x %.2f, off the target" % ((box_[0] + box_[2]) / 2 - thing.offset[0])
    # Another object of the target's name fires the same rule: meeting it first is landing too.
    others = [(s.touched, '"%s"' % s.touched["name"], s.box) for s in solid
              if s.touched["name"] != target["name"] and id(s.obj) not in thing.mine and thing.on(s, let_go)
              and (thing.dynamic or s.dynamic)]
    others += [(None, label, b) for label, b in thing.resting]
    for touched, label, b in others:
        # Another target of its rules takes it if it touches it no later than this one (within SKIN);
        # anything else that it does not pass through stops a falling thing that meets it first.
        taken = touched is not None and touched["name"] in thing.takers and touched["name"] != target["name"]
        stops = let_go and not taken and not (touched is not None and passes(thing.obj, touched))
        h = met(box_, b, SKIN if taken else 0.0)
        if h is None:
            continue
        if taken and h >= at - SKIN:
            return "%s takes it as well" % label
        if stops and h > at + SKIN:
            return "%s stops it first, its top %.2f above the target's" % (label, b[3] - tb[3])
    return None


def landing(scene, thing, target_name, solid):
    """The faults of the thing let go (or carried down) just above each object named target_name."""
    out = []
    for target in {id(s.touched): s.touched for s in solid if s.touched["name"] == target_name}.values():
        if target is thing.obj or DRAG_CLASSES & classes(target):
            continue
        parts = [s for s in solid if s.touched is target and thing.on(s, False)]
        if not parts:
            continue
        # Let go, a thing falls onto the target when the target's collider is on then; otherwise it
        # reaches the target only while the finger carries it there.
        let_go = thing.falls and any(thing.on(s, True) for s in parts)
        label = '"%s" %s above "%s"' % (thing.obj["name"], "let go" if let_go else "carried down", target_name)
        if not thing.dynamic and not any(s.dynamic for s in parts):
            out.append("%s: neither has a body that moves, so they never touch" % label)
            continue
        for drop in DROPS:
            fault = drop_fault(scene, thing, target, parts, solid, drop, let_go)
            if fault:
                out.append("%s, %.2g over it: %s" % (label, drop, fault))
                break
    return out


def landings(scene):
    """Things that, let go (or carried down) just above a place their rules take them to, meet
    something else first; and how many pairs of a thing and a target's name were looked at."""
    out, seen, solid = [], 0, solids(scene)
    for o in scene.objects:
        if not (DRAG_CLASSES - {"Character", "Character1"}) & classes(o) or not any(s.obj is o for s in solid):
            continue
        thing = Thing(scene, o, solid)
        for target_name in thing.takers:
            seen += 1
            out += landing(scene, thing, target_name, solid)
    return out, seen


CHECKS = [("things too small", small_things), ("sizes that change", size_changes),
          ("items beside their hands", loose_items), ("bags stuck on the machine", stuck_bags),
          ("things caught on the way", landings)]


class DragItems(unittest.TestCase):
    def test_every_scene_of_the_pack(self):
        seen = {title: 0 for title, _ in CHECKS}
        for name, file_name, data in pack_scenes(PACK):
            scene = Scene(data)
            for title, check in CHECKS:
                with self.subTest(scene=name, check=title):
                    faults, count = check(scene)
                    seen[title] += count
                    self.assertEqual(faults, [], "%s in %s:\n  %s" % (title, file_name, "\n  ".join(faults)))
        # A check that finds nothing to look at passes by accident: each must have read something.
        self.assertEqual([t for t, count in seen.items() if count == 0], [])


def obj(name, pos=(0, 0), **rest):
    return scene_json.obj(name, pos=list(pos), **rest)


def drag(**slots):
    return {"type": "drag", "slots": {k: {"ref": v} for k, v in slots.items()}}


class EachCheckFindsItsFault(unittest.TestCase):
    def faults(self, check, objects):
        return check(Scene({"objects": objects}))[0]

    def test_a_picture_or_grab_area_too_small_is_caught(self):
        ticket = {"type": "Image", "slots": {"type": 3, "fillAmount": 0.5}}  # 1 x 1 of the hall: 0.01
        cases = [
            ("a ticket at the picture's default size", [obj("btic", components=[box(40, 30), ticket, drag()])], 1),
            ("a ticket drawn half of 60 x 30", [obj("btic", components=[
                box(60, 30), dict(ticket, slots=dict(ticket["slots"], size=[60, 30])), drag()])], 0),
            ("a sweet 0.14 across", [obj("d2", components=[box(14, 14), drag()])], 1),
            ("a figure of the other kind, 0.2 wide", [obj("c1", components=[box(20, 100), {"type": "Character"}])], 1),
            ("a small box that nothing drags", [obj("belt", components=[box(5, 5)])], 0),
            ("a picture that nothing drags, 0.05 tall", [obj("sign", components=[
                {"type": "Image", "slots": {"size": [40, 5]}}])], 1),
        ]
        for label, objects, expected in cases:
            with self.subTest(label):
                found = self.faults(small_things, [obj("hall", scale=0.01, children=objects)])
                self.assertEqual(len(found), expected, found)

    def test_a_figure_or_sweet_that_changes_size_under_a_holder_is_caught(self):
        def cafe(seat_scale, sweets_scale):
            figure = obj("c1", scale=0.7, components=[drag(parent="figures", tableparent="table seats")],
                         children=[obj("c1 holder")])
            sweet = obj("d1", components=[drag(sweetsparent="sweets", c1parent="c1 holder")])
            return [obj("hall", scale=0.01, children=[
                obj("table seats", scale=seat_scale), obj("figures", scale=0.6, children=[figure]),
                obj("sweets", scale=sweets_scale, children=[sweet])])]
        cases = [("seats of the hall's scale: a figure lifted off grows 1.67 times", 1, 0.42, 1),
                 ("seats and sweets that agree with the figures' layer and holders", 0.6, 0.42, 0),
                 ("sweets of the hall's scale: d1 in a hand shows at 42%", 0.6, 1, 1)]
        for label, seat_scale, sweets_scale, expected in cases:
            with self.subTest(label):
                found = self.faults(size_changes, cafe(seat_scale, sweets_scale))
                self.assertEqual(len(found), expected, found)

    def test_an_item_put_beside_the_hand_is_caught(self):
        def figure(hand_x, hand_y):
            hands = [obj("i1", pos=(hand_x, hand_y), components=[box(40, 40)]),
                     obj("i1a", pos=(-hand_x, hand_y), components=[box(40, 40)])]
            cup = obj("cup1", pos=(300, 300), components=[box(30, 30), drag(c1parent="c1 holder")])
            return obj("hall", scale=0.01, children=[
                obj("c1", children=hands + [obj("c1 holder")]), obj("cups", children=[cup])])
        cases = [("hands at x = 80, the pose at -116, 34", (-80, 90), 2),
                 ("hands where the pose puts the cup", (-116, 34), 0),
                 ("hands 30 units beside it", (-116, 75), 2)]
        for label, at, expected in cases:
            with self.subTest(label):
                found = self.faults(loose_items, [figure(*at)])
                self.assertEqual(len(found), expected, found)

    def test_a_bag_that_stays_on_the_machine_is_caught(self):
        def scene(bag, check_y=60, machine_y=-160, machine_h=60):
            return [obj("hall", scale=0.01, children=[
                obj("machine", pos=(0, machine_y), components=[box(160, machine_h)]),
                obj("bag check", pos=(0, check_y)),
                obj("bags", children=[bag])])]

        def bag(name, size=(20, 20), offset=None):
            return obj(name, pos=(0, -265), components=[
                box(*size, offset=offset), drag(chckmachine="machine", bagsparent="bags", **{
                    "b%sparent" % name[3:]: "bag check"})])
        # A machine as the shipped one has it: its top 0.04 above the box of a bag held at y -4.
        low = scene(bag("bag3", size=(34, 25), offset=[0, 25]), machine_y=-410, machine_h=53)
        floor = obj("floor", pos=(0, -4.35), components=[box(20, 0.1)])

        def belt(width):
            return obj("check belt", pos=(0, -3.81), components=[box(width, 0.05)])
        cases = [
            ("bag2 rests where it touched, in the middle of the machine", scene(bag("bag2")), 1),
            ("bag1 put 0.07 under a holder 0.7 over the machine's centre", scene(bag("bag1"), check_y=-90), 0),
            ("bag1 put inside the machine", scene(bag("bag1"), check_y=-150), 1),
            ("bag3 touches a machine at the top of its carry box and hangs under the finger",
             scene(bag("bag3", size=(34, 30), offset=[0, -27]), machine_y=115, machine_h=60), 0),
            ("the same bag without the offset: a finger on its top half puts it back",
             scene(bag("bag3", size=(34, 30)), machine_y=115, machine_h=60), 1),
            ("a machine that no carried bag reaches", scene(bag("bag4"), machine_y=300), 1),
            ("a bag riding above the finger, a machine at the bottom of its carry box", low, 0),
            ("the same, the machine standing in the floor: a bag let go over it lies in it", low + [floor], 1),
            ("with a belt on the machine, wider by a bag's width", low + [floor, belt(2.4)], 0),
            ("with a belt only as wide as the machine: a bag let go beside it lies against it",
             low + [floor, belt(1.6)], 1),
            ("a hand 0.14 beside the machine, less than a bag's width",
             scene(bag("bag3", size=(34, 30), offset=[0, -27]), machine_y=115, machine_h=60)
             + [obj("i12a", pos=(-0.96, 1.0), components=[box(0.18, 0.18), {"type": "RigidBody"}])], 1),
        ]
        for label, objects, expected in cases:
            with self.subTest(label):
                found = self.faults(stuck_bags, objects)
                self.assertEqual(len(found), expected, found)


    def test_a_thing_caught_on_its_way_to_its_target_is_caught(self):
        rb = {"type": "RigidBody"}

        def figure(n, x):
            """A figure of the Cafe at world x on the floor: its body 0.32 x 1, its hands 0.42 beside it."""
            kinematic = dict(rb, slots={"bodyType": 1})
            hands = [obj("i%d%s" % (n, s), pos=(side * 42, 7), components=[box(18, 18), kinematic])
                     for s, side in (("", -1), ("a", 1))]
            return obj("c%d" % n, pos=(x * 100, -380), components=[box(32, 100), rb],
                       children=hands + [obj("c%d holder" % n)])

        def item(name, width, x=0, y=300, **slots):
            return obj(name, pos=(x, y), components=[box(width * 100, 30), rb, drag(**slots)])

        def cafe(*things, at=(0,), holder_y=0):
            """Figures at world x `at` and the things, whose `drag` names the figures' holders."""
            holders = {"c%dparent" % (k + 1): "c%d holder" % (k + 1) for k in range(len(at))}
            figures = [figure(k + 1, x) for k, x in enumerate(at)]
            for f in figures:  # a holder of the Cafe's scale, at holder_y on its figure
                f["children"][-1]["transform"] = {"pos": [0, holder_y], "scale": 0.35}
            return [obj("hall", scale=0.01, children=figures + [
                dict(t, components=t["components"][:-1] + [drag(**holders)]) for t in things])]

        def cabin(name, tag):
            """A hand of the plane with a seat tagged "chair" 0.1 above it, and an item of ItemInHand1."""
            own = {"type": "ItemInHand1", "slots": {"hand": [{"ref": "handcol1"}]}}
            return [obj("handcol1", components=[box(0.35, 0.12)]),
                    obj("seat", pos=(0, 0.2), tag="chair", components=[box(0.6, 0.1)]),
                    obj(name, pos=(0, 3), tag=tag, components=[box(0.45, 0.45), rb, own])]

        def scanner(belt_y):
            """The scanner 3.6 wide with its top at y 0; a belt scaled 0.005 puts bag2's spot over
            the machine's centre at y belt_y - 1.51."""
            bags = [obj(b, pos=(100 + 200 * k, 800), components=[box(120, 90), rb, {"type": "ItemInHand1", "slots": {
                "parent": {"ref": "belt"}}}]) for k, b in enumerate(["bag1", "bag2"])]
            return [obj("machine", pos=(0, -0.2), components=[box(3.6, 0.4)]),
                    obj("belt", pos=(-3.03, belt_y), scale=0.005, children=bags)]
        letter = [obj("A", components=[box(0.7, 0.7)]),
                  obj("a", pos=(0, 2), components=[box(0.6, 0.6), {"type": "Room1"}])]
        cases = [
            ("a ticket 0.56 wide over a hand: the figure's head above the hand catches it",
             cafe(item("btic", 0.56)), 2),
            ("a ticket 0.38 wide passes beside the body", cafe(item("btic", 0.38)), 0),
            ("a cup 0.56 wide, which only a finger carries down, pushes the head aside",
             cafe(item("cup1", 0.56)), 0),
            ("the next figure's first hand 0.16 from the second hand of the first: a ticket takes both",
             cafe(item("btic", 0.38), at=(0, 1)), 2),
            ("a bag left in a hand lies over it, where its holder stands 0.45 up: a ticket lands on it",
             cafe(item("btic", 0.38), item("bag1", 0.34, y=-200), holder_y=45), 2),
            ("a bag held at x -7.5 by its carry misses the first hand of a figure at x -8",
             cafe(item("bag1", 0.34), at=(-8,)), 1),
            ("an item tagged \"Player\" falls through a seat tagged \"chair\" above the hand",
             cabin("cup", "Player"), 0),
            ("a book, tagged \"item\", lands on the seat", cabin("book", "item"), 1),
            ("two shelves of one name, one over the other: a book let go over the lower lands on the upper",
             [obj("handcol1", pos=(0, 0.4), components=[box(0.35, 0.12)])] + cabin("book", "item")[::2], 0),
            ("a bag scanned before lies on its spot over the machine's centre: the next lands on it",
             scanner(1.48), 1),
            ("the spots under the machine", scanner(0.9), 0),
            ("a letter without a moving body and a target without one never touch", letter, 1),
            ("the same letter with a body", [letter[0], dict(letter[1], components=letter[1]["components"] + [rb])], 0),
        ]
        for label, objects, expected in cases:
            with self.subTest(label):
                found = self.faults(landings, objects)
                self.assertEqual(len(found), expected, found)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
