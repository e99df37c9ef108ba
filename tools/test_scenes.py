#!/usr/bin/env python3
"""The scene generators' own test: checks every scene of a scene pack (default: the shipped one).

Holders must lie far enough apart that a carried thing let go between two of them never touches
both in one physics step: the figures' contact rules would hand it to both (the lift's two pads,
two chairs), and the one that ran last would win. For every pair of holders of a scene, the gap
between them, across or up, must be larger than the largest carried thing's collider that way.

What counts as a holder: every collider that is not on a body (no RigidBody on its object or an
ancestor), shown or hidden, switched on or off, except
- colliders of objects tagged with a tag that figures pass through (PASS_THROUGH_TAGS), and
- surfaces that only hold things up and hand nothing over (SURFACES: the floor, the lift cabin's
  floor under its pad ...). A scene author who adds such a surface adds its name here.
A carried thing is any object with a RigidBody and a collider, at its size in the file.

Run: python3 tools/test_scenes.py [PACK_DIR]
"""
import json
import math
import os
import re
import sys
import unittest

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")

PASS_THROUGH_TAGS = {"Finish", "bubble", "bubble1", "eat", "item", "Player", "col"}
SURFACES = {
    "floor",
    "lift cabin",  # the cabin's own floor, under its pad: the pad hands the figure over
    "arrival floor",  # under the arrival lift, which takes figures by code, not by contact
    "escalator landing",  # where the escalator car stands
    "stage",  # what the dressing figures of the top row stand on
    "luggage rack",  # where the bags wait
    "check belt",  # on the bag-check machine: bags let go there lie on it, clear of the machine
    "cabin floor",  # the plane's cabin floor
    "passenger seat",  # a lap for books and bags; things tagged "Player" fall through it
    "bag stand",  # where the scan bags wait by the scanner
    "scan tray",  # under the scanner, where the scanned bags come out
    "service cart",  # under the things for the hands
    "fruit table",  # under the fruits and the glass
    "food plate",  # under the food for the face
    "lid",  # a lock's lid over a sunken ride: figures stand on it until the lock opens
    "ball1", "ball2", "ball3", "ball4", "ball5",  # the park's basketballs: no rule takes a figure from them
}
SKIN = 0.02  # world units: Box2D reports two shapes touching this much before they meet


def read_json(path):
    """A scene file: JSON with // and /* */ comments outside strings."""
    with open(path, encoding="utf-8") as f:
        text = f.read()
    text = re.sub(r'"(?:\\.|[^"\\])*"|//[^\n]*|/\*.*?\*/', lambda m: m.group(0) if m.group(0)[0] == '"' else " ",
                  text, flags=re.S)
    return json.loads(text)


def pack_scenes(pack_dir):
    """(name, file name, scene) for every scene of the pack in `pack_dir`, in the pack's order."""
    pack = read_json(os.path.join(pack_dir, "pack.json"))
    for name, file_name in pack["scenes"].items():
        yield name, file_name, read_json(os.path.join(pack_dir, file_name))


def compose(m, n):
    """The affine map m after n; each is (a, b, c, d, tx, ty) with x' = a x + b y + tx, y' = c x + d y + ty."""
    a, b, c, d, tx, ty = m
    e, f, g, h, ux, uy = n
    return (a * e + b * g, a * f + b * h, c * e + d * g, c * f + d * h, a * ux + b * uy + tx, c * ux + d * uy + ty)


def local_matrix(obj):
    t = obj.get("transform", {})
    pos = t.get("pos", [0, 0])
    scale = t.get("scale", 1)
    sx, sy = (scale, scale) if isinstance(scale, (int, float)) else (scale[0], scale[1])
    r = math.radians(t.get("rotZ", 0))
    cs, sn = math.cos(r), math.sin(r)
    return (cs * sx, -sn * sy, sn * sx, cs * sy, pos[0], pos[1])


def collider_box(m, comp):
    """World bounding box (x0, y0, x1, y1) of a collider under world matrix m."""
    slots = comp.get("slots", {})
    ox, oy = slots.get("offset", [0, 0])
    if comp["type"] == "CircleCollider":
        r = abs(slots.get("radius", 0.5)) * max(math.hypot(m[0], m[2]), math.hypot(m[1], m[3]))
        cx, cy = m[0] * ox + m[1] * oy + m[4], m[2] * ox + m[3] * oy + m[5]
        return (cx - r, cy - r, cx + r, cy + r)
    w, h = slots.get("size", [1, 1])
    corners = [(ox + sx * w / 2, oy + sy * h / 2) for sx in (-1, 1) for sy in (-1, 1)]
    xs = [m[0] * x + m[1] * y + m[4] for x, y in corners]
    ys = [m[2] * x + m[3] * y + m[5] for x, y in corners]
    return (min(xs), min(ys), max(xs), max(ys))


def colliders(objects, parent=(1, 0, 0, 1, 0, 0), on_body=False):
    """(object, world box, on a body) for every collider in the tree."""
    for obj in objects:
        m = compose(parent, local_matrix(obj))
        comps = obj.get("components", [])
        body = on_body or any(c["type"] == "RigidBody" for c in comps)
        for c in comps:
            if c["type"] in ("BoxCollider", "CircleCollider"):
                yield obj, collider_box(m, c), body
        yield from colliders(obj.get("children", []), m, body)


def gaps(a, b):
    """The free space between two boxes across and up (negative where they overlap that way)."""
    return max(a[0] - b[2], b[0] - a[2]), max(a[1] - b[3], b[1] - a[3])


def crowded_pairs(scene):
    """The pairs of holders that one carried thing can touch at once, as readable lines."""
    found = list(colliders(scene["objects"]))
    carried = [box for _, box, body in found if body]
    if not carried:
        return []
    width = max(b[2] - b[0] for b in carried)
    height = max(b[3] - b[1] for b in carried)
    holders = [(o["name"], box) for o, box, body in found
               if not body and o.get("tag") not in PASS_THROUGH_TAGS and o["name"] not in SURFACES]
    out = []
    for i, (na, a) in enumerate(holders):
        for nb, b in holders[i + 1:]:
            across, up = gaps(a, b)
            if across <= width + SKIN and up <= height + SKIN:
                out.append('"%s" and "%s": %.2f across, %.2f up; a carried thing is %.2f x %.2f'
                           % (na, nb, max(across, 0), max(up, 0), width, height))
    return out


class HolderSpacing(unittest.TestCase):
    def test_every_pair_of_holders_is_further_apart_than_a_carried_thing(self):
        for name, file_name, scene in pack_scenes(PACK):
            with self.subTest(scene=name):
                crowded = crowded_pairs(scene)
                self.assertEqual(crowded, [], "holders too close in %s:\n  %s" % (file_name, "\n  ".join(crowded)))

    def test_a_figure_between_two_close_holders_is_caught(self):
        figure = {"name": "c1", "transform": {"pos": [0, 3], "scale": 0.8}, "components": [
            {"type": "RigidBody"}, {"type": "BoxCollider", "slots": {"size": [0.6, 1.2]}}]}

        def seat(name, x, y, **rest):
            return dict({"name": name, "transform": {"pos": [x, y]},
                         "components": [{"type": "BoxCollider", "slots": {"size": [70, 20]}}]}, **rest)

        hall = {"name": "hall", "transform": {"scale": 0.01}, "children": [
            seat("near", 0, 0), seat("nearer", 100, 0),  # 0.3 apart: a 0.48 wide figure touches both
            seat("far", 300, 0), seat("above", 300, 60),  # 0.4 up, less than the figure's 0.96
            seat("wall", 500, 0, tag="col"), seat("floor", 560, 0), seat("alone", 800, 0),
        ]}
        crowded = crowded_pairs({"objects": [figure, hall]})
        self.assertEqual([line.split(":")[0] for line in crowded], ['"near" and "nearer"', '"far" and "above"'])


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
