#!/usr/bin/env python3
"""Where a figure let go on a pad ends, in every place with figures of a scene pack (default: the
shipped one): seated, in a holder, on a ride's way back, it must end near where the child put it.

A pad is a shown, switched-on collider that is not on a body and whose name a contact rule of a
figure of the scene matches (the `Character` and `Character1` rules, whose names RULES of
tools/test_names.py lists). ENDS says, rule by rule and written out from the rule tables of
game/scene_flow, where the figure goes then, in the units of the object it goes under:
- a snap into a holder (a seat, the lift cabin, a seesaw side, the studio, a hover board ...): the
  holder's world position plus the rule's local offset in the holder's units; it stays there;
- a chair-or-bed piece: a chair's or a bed's pose by the look the scene shows at the start, or,
  showing neither, where it touched the piece;
- a ride (a slide, the trampoline): the rule's local position under the figure's home layer
  (`Parent`), from where it falls;
- the escalator: the escalator car (`liftani`), from where it falls, for its body stays free;
- the flight: the figure stays where it lands on the pad, or, where it passes through the pad (the
  figure named "baby"), falls on below it.
A fall is a straight drop onto the highest collider under the figure that it does not pass through;
landing on another pad, it goes on to that pad's end. A figure that would come back inside a
collider, come back onto its own ride again and again, or fall out of the scene is a fault too.

The end must lie within NEAR screen pixels of the pad's collider. NEAR is 180 pixels, 2.7 world
units: under three figure heights of the floors and a seventh of the screen's width, the reach in
which a child still sees the figure go where it was put (a pad beside the seat it uses lies about
70 pixels off, a slide from a shelf down to its foot 130 to 165); the figures that landed elsewhere
lay 460 pixels and more from their pads. Rides that leave the place are held to the same: the
figure is seen in the lift cabin (4 s) or the escalator car (3 s) until the next place loads, and
on the flight pad for 30 s, so the cabin and the car stand by their pads.

Run: python3 tools/test_pads.py [PACK_DIR]
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_names import RULES  # noqa: E402
from test_prop_buttons import Scene  # noqa: E402
from test_scenes import collider_box, pack_scenes  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")

NEAR = 180  # screen pixels from the pad's collider to where the figure ends
RESTING = 0.05  # world units: how far a figure may sink into what it lands on (the physics' skin and more)

PLAYER, BABY = ("tag", "Player"), ("name", "baby")


class Snap:
    """Into the holder of slot `holder` (a slot name, or a list slot and an index) at `at` in its
    units, at local scale `scale` (None: the world scale it was carried at)."""

    def __init__(self, holder, scale, at=(0, 0)):
        self.holder, self.scale, self.at = holder, scale, at


class ChairOrBed:
    """A chair-or-bed piece: the holder, the slots of its two looks, and the poses of each."""

    def __init__(self, holder, chair_look, bed_look, chair_scale, bed_at):
        self.holder, self.chair_look, self.bed_look = holder, chair_look, bed_look
        self.chair = Snap(holder, chair_scale)
        self.bed = Snap(holder, BED_SCALE, bed_at)


class Ride:
    """Hidden while a double rides, back at `at` under the home layer `Parent`, free to fall."""

    def __init__(self, at):
        self.at = at


ESCALATOR = "escalator"  # into the escalator car at its origin, free to fall
STAYS = "stays"  # the figure is not moved: it lands on the pad
THROUGH = "through"  # the figure passes through the pad and falls on

BED_SCALE = 0.626536
CHAIR_SEAT_SCALE = 0.577272

# Own test, touched name, end; for a figure that passes several own tests on one name (a "baby"
# tagged "Player"), the last entry wins, as the later rule's offsets do.
ENDS = {
    "Character": [
        (PLAYER, "1st portion", Snap("liftch", 0.7)),
        (PLAYER, "down", Snap("liftch", 0.7)),
        (PLAYER, "Chair2", ChairOrBed(("seats", 1), "CHAIR", "BED", 0.7, (70, 21))),
        (PLAYER, "side1", Snap("side1", 0.7)),
        (PLAYER, "side2", Snap("side2", 0.7)),
        (PLAYER, "jump1", Snap("jumperch1", 0.7)),
        (PLAYER, "Studio", Snap("studio", 0.7)),
        (PLAYER, "character", Snap(("seats", 0), 0.5684633, (19.29999, 6.600021))),
        (PLAYER, "character1", Snap(("seats", 1), CHAIR_SEAT_SCALE, (16, 0))),
    ] + [(PLAYER, "chair%d" % k, Snap(("seats", k - 1), CHAIR_SEAT_SCALE)) for k in range(1, 18)] + [
        (PLAYER, "slide1", Ride((-17, -240))),  # its first rule puts the figure at 0, its second here
        (PLAYER, "slide", Ride((0, 0))),
        (PLAYER, "trampoline", Ride((0, 0))),
        (PLAYER, "slide2", Ride((-588, -240))),
        (PLAYER, "slide3", Ride((-17, -240))),
        (PLAYER, "dream chair", Snap("dreamchair", 0.7)),
        (PLAYER, "jump", STAYS),
    ],
    "Character1": [
        (PLAYER, "character up", ESCALATOR),
        (PLAYER, "character up1", ESCALATOR),
        (PLAYER, "stand", Snap("scaner", None, (0, -60))),
        (BABY, "stand", Snap("scaner", None, (0, -107))),
    ] + [(PLAYER, "chair%d" % n, Snap(("chair", n - 1), 0.8)) for n in range(1, 17)] + [
        (PLAYER, "studio", Snap("studio", 0.8, (-18, -36))),
        (BABY, "studio", Snap("studio", 0.8, (-33, -98))),
    ] + [(PLAYER, "hover board%d" % k, Snap("hover%d" % k, 0.8, (0, 116))) for k in range(1, 4)] + [
        (BABY, "hover board%d" % k, Snap("hover%d" % k, 0.8, (0, 49))) for k in range(1, 4)] + [
        (PLAYER, "jump", STAYS),
        (PLAYER, "Chair2", ChairOrBed(("chair", 1), "CHAIR", "BED", 0.8, (80, -37))),
        (PLAYER, "Chair3", ChairOrBed(("chair", 2), "CHAIR1", "BED1", 0.8, (80, -37))),
        (PLAYER, "Chair4", ChairOrBed(("chair", 3), "CHAIR2", "BED2", 0.8, (80, -37))),
        (BABY, "jump", THROUGH),
    ],
}
FIGURE_CLASSES = {
    # class: (drag layer slot, the tags it passes through, what "baby" passes through besides)
    "Character": ("Parent", {"Player": {"Player", "col", "item", "Finish", "eat"}}),
    "Character1": ("Parent1", {"Player": {"Finish", "bubble", "bubble1", "eat", "item", "Player", "col"},
                               "baby": {"Finish", "col", "eat", "item", "Player"}}),
}


def passes(o, own):
    kind, value = own
    return o.get(kind) == value


class Place(Scene):
    """A scene with the parents of its objects and the colliders that figures can stand on."""

    def __init__(self, doc):
        super().__init__(doc)
        self.parent = {id(c): o for o, _, _ in self.order for c in self.children[id(o)]}
        self.solid = []  # (object, world box): shown, switched on, on no body
        for o, m, shown in self.order:
            if shown and not self.on_body(o):
                self.solid += [(o, collider_box(m, c)) for c in o.get("components", [])
                               if c["type"] in ("BoxCollider", "CircleCollider") and c.get("enabled", True)]

    def on_body(self, o):
        while o is not None:
            if any(c["type"] == "RigidBody" for c in o.get("components", [])):
                return True
            o = self.parent.get(id(o))
        return False

    def ref(self, value):
        return self.by_id.get(value.get("ref")) if isinstance(value, dict) else None

    def scale(self, o):
        m = self.matrix[id(o)]
        return math.hypot(m[0], m[2])

    def point(self, o, at):
        """The world point of `at`, given in the units of o."""
        m = self.matrix[id(o)]
        return (m[0] * at[0] + m[1] * at[1] + m[4], m[2] * at[0] + m[3] * at[1] + m[5])

    def pixels(self, world):
        return world * self.camera[2]


class Figure:
    """A figure of a place: its object, its component's class and slots, and its size."""

    def __init__(self, place, o, cls, slots):
        self.place, self.o, self.cls, self.slots = place, o, cls, slots
        box = next(c for c in o.get("components", []) if c["type"] == "BoxCollider").get("slots", {})
        self.size = [abs(v) for v in box.get("size", [1, 1])]
        layer = place.ref(slots.get(FIGURE_CLASSES[cls][0]))
        self.carried_scale = 0.8 * (place.scale(layer) if layer else 1)
        own = FIGURE_CLASSES[cls][1]
        self.through = set(own.get("Player", ()) if o.get("tag") == "Player" else ()) | set(
            own.get("baby", ()) if o["name"] == "baby" else ())

    def ends(self):
        """Touched name to what the figure's rules do with it, the last matching entry winning."""
        out = {}
        for own, name, end in ENDS[self.cls]:
            if passes(self.o, own):
                out[name] = end
        return out

    def slot(self, holder):
        if isinstance(holder, tuple):
            entries = self.slots.get(holder[0]) or []
            return self.place.ref(entries[holder[1]]) if holder[1] < len(entries) else None
        return self.place.ref(self.slots.get(holder))

    def half(self, world_scale):
        return self.size[0] * world_scale / 2, self.size[1] * world_scale / 2


OWN_SLOTS = {"rb", "sitting", "stand"}  # slots that name the figure's own objects


def figures(place, kinds=False):
    """Every figure of the place that carries a figure class of ENDS; with `kinds`, one of each
    kind of figure: of one class, own tests, size and holders."""
    out, seen = [], set()
    for o, _, _ in place.order:
        for c in o.get("components", []):
            if c["type"] not in ENDS:
                continue
            figure = Figure(place, o, c["type"], c.get("slots", {}))
            kind = (figure.cls, o.get("tag"), o["name"] == "baby", tuple(figure.size), repr(sorted(
                (k, repr(v)) for k, v in figure.slots.items() if k not in OWN_SLOTS)))
            if not kinds or kind not in seen:
                seen.add(kind)
                out.append(figure)
    return out


def pads(place, figure):
    """(pad object, its collider box, what the rule does) for every pad of the figure's rules."""
    ends = figure.ends()
    return [(o, box, ends[o["name"]]) for o, box in place.solid if o["name"] in ends]


def shown(place, o):
    return o is not None and place.shown.get(id(o), False)


class End:
    """Where a figure comes to rest: its centre and half sizes in world units and the name of what
    holds it, or a fault."""

    def __init__(self, centre=None, half=None, on=None, fault=None):
        self.centre, self.half, self.on, self.fault = centre, half, on, fault

    def box(self):
        (x, y), (hw, hh) = self.centre, self.half
        return (x - hw, y - hh, x + hw, y + hh)


def snap_end(figure, snap):
    holder = figure.slot(snap.holder)
    if holder is None:
        return End(fault="its holder is not in the scene")
    scale = figure.carried_scale if snap.scale is None else snap.scale * figure.place.scale(holder)
    return End(figure.place.point(holder, snap.at), figure.half(scale), holder["name"])


def fall(figure, start, half, ignore=(), seen=()):
    """Where a figure let free at `start` comes to rest: the highest collider under it that it does
    not pass through, or that collider's pad's end."""
    place, (x, y), (hw, hh) = figure.place, start, half
    solid = [(o, b) for o, b in place.solid if o.get("tag") not in figure.through and id(o) not in ignore]
    me = (x - hw, y - hh, x + hw, y + hh)
    for o, b in solid:
        if min(me[2], b[2]) - max(me[0], b[0]) > RESTING and min(me[3], b[3]) - max(me[1], b[1]) > RESTING:
            return End(fault='it comes back inside "%s"' % o["name"])
    under = [(b[3], o) for o, b in solid if b[0] < x + hw and b[2] > x - hw and b[3] <= y - hh + RESTING]
    if not under:
        return End(fault="it falls out of the scene")
    top, o = max(under, key=lambda t: t[0])
    end = End((x, top + hh), half, o["name"])
    rule = figure.ends().get(o["name"])
    if rule is None:
        return end
    if id(o) in seen:
        return End(fault='it falls back onto "%s" again and again' % o["name"])
    return end_on(figure, o, rule, end, seen + (id(o),))


def end_on(figure, pad, rule, landed, seen=()):
    """Where the figure ends that touched `pad` (landing on it as `landed`) and ran `rule`."""
    place = figure.place
    if isinstance(rule, Snap):
        return snap_end(figure, rule)
    if isinstance(rule, ChairOrBed):
        pose = None
        if shown(place, figure.slot(rule.chair_look)):
            pose = rule.chair
        if shown(place, figure.slot(rule.bed_look)):
            pose = rule.bed
        return snap_end(figure, pose) if pose else landed
    if isinstance(rule, Ride):
        layer = place.ref(figure.slots.get("Parent"))
        if layer is None:
            return End(fault="its home layer is not in the scene")
        half = figure.half(0.8 * place.scale(layer))
        return fall(figure, place.point(layer, rule.at), half, seen=seen)
    if rule == ESCALATOR:
        car = place.ref(figure.slots.get("liftani"))
        if car is None:
            return End(fault="its escalator car is not in the scene")
        return fall(figure, place.point(car, (0, 0)), figure.half(0.8 * place.scale(car)), seen=seen)
    if rule == THROUGH:
        return fall(figure, landed.centre, landed.half, ignore={id(pad)}, seen=seen)
    return landed


def on_pad(figure, pad, pad_box):
    """The figure as it lands on a pad, let go above its centre."""
    half = figure.half(figure.carried_scale)
    return End(((pad_box[0] + pad_box[2]) / 2, pad_box[3] + half[1]), half, pad["name"])


def distance(box, point):
    return math.hypot(max(box[0] - point[0], 0, point[0] - box[2]), max(box[1] - point[1], 0, point[1] - box[3]))


def far_ends(doc):
    """The pads whose figures end far from them, as readable lines; and how many pads were looked at."""
    place = Place(doc)
    if not place.camera:
        return [], 0
    out, seen = set(), 0
    for figure in figures(place):
        for pad, box, rule in pads(place, figure):
            seen += 1
            end = end_on(figure, pad, rule, on_pad(figure, pad, box), (id(pad),))
            who = '"%s" let go on "%s"' % (figure.o["name"], pad["name"])
            if end.fault:
                out.add("%s: %s" % (who, end.fault))
                continue
            off = place.pixels(distance(box, end.centre))
            if off > NEAR:
                out.add("%s ends at (%.2f, %.2f), %.0f pixels from it" % ((who,) + end.centre + (off,)))
    return sorted(out), seen


class Pads(unittest.TestCase):
    def test_every_pad_of_every_place_keeps_its_figure_near(self):
        seen = 0
        for name, file_name, doc in pack_scenes(PACK):
            with self.subTest(scene=name):
                found, count = far_ends(doc)
                seen += count
                self.assertEqual(found, [], "figures that end away from their pads in %s:\n  %s"
                                 % (file_name, "\n  ".join(found)))
        self.assertGreater(seen, 0, "no pad was looked at")

    def test_every_name_the_figures_rules_match_has_an_end(self):
        for cls in ENDS:
            with self.subTest(cls):
                named = {n for _, names in RULES[cls] for n in names}
                self.assertEqual({name for _, name, _ in ENDS[cls]}, named)


# A small place for the unit cases: a camera showing 100 pixels to the world unit (x -6.4..6.4,
# y -3.84..3.84), a floor 12 wide with its top at y -3, the objects under a hall scaled 0.01, and
# the figures' home layer `figures`, scaled 0.01 too, at world point `home`, with a figure "c1"
# (0.5 x 1 in the world) carrying `cls` with the slots given.
def place(cls, slots, objects, home=(0, 0), scale=0.01):
    camera = {"name": "cam", "components": [{"type": "Camera", "slots": {"halfHeight": 3.84}}]}
    floor = {"name": "floor", "transform": {"pos": [0, -3.5]},
             "components": [{"type": "BoxCollider", "slots": {"size": [12, 1]}}]}
    c1 = {"name": "c1", "tag": "Player", "transform": {"pos": [-500, -250], "scale": 0.8}, "components": [
        {"type": "RigidBody"}, {"type": "BoxCollider", "slots": {"size": [62.5, 125]}},
        {"type": cls, "slots": dict({"Parent": {"ref": "figures"}, "Parent1": {"ref": "figures"}}, **slots)}]}
    layer = {"name": "figures", "transform": {"pos": list(home), "scale": 0.01},
             "children": [c1]}
    return {"objects": [camera, floor, {"name": "hall", "transform": {"scale": scale}, "children": objects},
                        layer]}


def pad(name, x, y, w=0.6, units=100, **rest):
    """A collider w x 0.2 at world point (x, y) of a hall of `units` to the world unit."""
    return dict({"name": name, "transform": {"pos": [x * units, y * units]},
                 "components": [{"type": "BoxCollider", "slots": {"size": [w * units, 0.2 * units]}}]}, **rest)


class EachFaultIsFound(unittest.TestCase):
    def ends(self, doc):
        return far_ends(doc)[0]

    def test_a_seat_away_from_its_pad(self):
        seats = {"seats": [{"ref": "chair1"}, {"ref": "Chair2"}]}
        cases = [  # what the place holds, the pads found far from their seats
            ("each pad its own seat", [pad("chair1", -3, 0), pad("Chair2", 3, 0)], []),
            ("chair2 beside its seat", [pad("chair1", -3, 0), pad("Chair2", 3, 0), pad("chair2", 2, 0)], []),
            ("chair2 far from its seat", [pad("chair1", -3, 0), pad("Chair2", 3, 0), pad("chair2", -1, 0)],
             ['"c1" let go on "chair2" ends at (3.00, 0.00), 370 pixels from it']),
            ("a hidden pad is no pad",
             [pad("chair1", -3, 0), pad("Chair2", 3, 0), pad("chair2", -1, 0, active=False)], []),
        ]
        for label, objects, found in cases:
            with self.subTest(label):
                self.assertEqual(self.ends(place("Character", seats, objects)), found)
        # The offset of "character" is in the seat's units: (19.3, 6.6) under a hall scaled 1 lies
        # far off, under one scaled 0.01 beside the seat.
        for scale, found in [(1, ['"c1" let go on "character" ends at (16.30, 6.60), 1895 pixels from it']),
                             (0.01, [])]:
            hall = [pad(n, x, 0, units=1 / scale) for n, x in [("character", -1.8), ("chair1", -3), ("Chair2", 3)]]
            with self.subTest(scale=scale):
                self.assertEqual(self.ends(place("Character", seats, hall, scale=scale)), found)

    def test_a_slide_that_returns_its_rider_far_off(self):
        doubles = {"slidech2": {"ref": "double"}}
        shelf = pad("shelf", -5.88, -1, w=1)
        cases = [  # the home layer, what the place holds, what is found
            ("the foot under the home layer's return point", (0, 0), [pad("slide2", -5, -1)], []),
            ("the home layer moved right with the slide", (11, 0), [pad("slide2", 5.5, -1)], []),
            ("the slide at the right edge", (0, 0), [pad("slide2", 5, -1)],
             ['"c1" let go on "slide2" ends at (-5.88, -2.50), 1067 pixels from it']),
            ("the rider comes back into a shelf", (0, 1.4), [pad("slide2", -5, -1), shelf],
             ['"c1" let go on "slide2": it comes back inside "shelf"']),
        ]
        for label, home, objects, found in cases:
            with self.subTest(label):
                self.assertEqual(self.ends(place("Character", doubles, objects, home=home)), found)

    def test_a_ride_that_leads_back_onto_itself_or_out(self):
        cases = [
            ("the rider falls beside the trampoline", (1, 0), [pad("trampoline", 0, -2.9)], []),
            ("the rider falls back onto the trampoline", (0, 0), [pad("trampoline", 0, -2.9)],
             ['"c1" let go on "trampoline": it falls back onto "trampoline" again and again']),
            ("the rider comes back over no floor", (7, 0), [pad("trampoline", 5.5, -2.9)],
             ['"c1" let go on "trampoline": it falls out of the scene']),
        ]
        for label, home, objects, found in cases:
            with self.subTest(label):
                self.assertEqual(self.ends(place("Character", {}, objects, home=home)), found)

    def test_an_escalator_car_away_from_its_pad(self):
        def escalator(car_x):
            return [pad("character up1", 0, -2), {"name": "car", "transform": {"pos": [car_x * 100, -100]}},
                    pad("landing", car_x, -2, w=1)]
        self.assertEqual(self.ends(place("Character1", {"liftani": {"ref": "car"}}, escalator(1))), [])
        self.assertEqual(self.ends(place("Character1", {"liftani": {"ref": "car"}}, escalator(4))),
                         ['"c1" let go on "character up1" ends at (4.00, -1.40), 373 pixels from it'])

    def test_a_figure_that_passes_through_the_flight_pad_falls_on(self):
        jump = [pad("jump", 0, 0), pad("ledge", 0, -1.5, w=1)]
        doc = place("Character1", {}, jump)
        self.assertEqual(self.ends(doc), [])
        doc["objects"][3]["children"][0]["name"] = "baby"  # "baby" passes through "jump"
        self.assertEqual(self.ends(doc), [])
        del jump[1]
        self.assertEqual(self.ends(doc), ['"baby" let go on "jump" ends at (0.00, -2.50), 240 pixels from it'])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
