#!/usr/bin/env python3
"""The props of the generic prop buttons (`Buttons1`, `Buttons`) on the scenes of a scene pack
(default: the shipped one): whatever a press changes, a child sees it change.

What a press changes is the prop's objects: those its component's slots name (audio sources left
out: a sound is heard, not seen), or, for a prop whose slots name none, the prop's own object. The
UI objects among them (the buttons a prop switches) are drawn as UI anyway; every other one
- draws something: a switched-on picture (`Image`) on it or under it, a text or a particle emitter
  (an animator alone draws nothing but a label once it plays);
- lies on the screen, through the main camera, with all of its pictures (or, with none, where it
  stands);
- is not under the UI, which is drawn over the world: neither the centre of a picture nor half of
  it lies under a UI rectangle (nor, with none, the point where it stands);
- is not hidden by another picture drawn after it (later in the hierarchy) over half of it, unless
  the two are never shown together: ONE_AT_A_TIME lists, by scene, the sets of which the game shows
  at most one at a time (a pager's pages, a picker's choices), and no set starts with two shown.
And every button bound to a prop lies within NEAR pixels of one of the prop's pictures.

The looks that a press switches between do not look alike: two objects of one ONE_AT_A_TIME set,
or of a set of a component's slots in SWITCHED (the hub's doors and its window and shutter buttons,
the laptop's two screens, a figure picker's faces, grids and panels, the ticket machine's pages: one
shown and the others hidden), may not draw the same pictures in the same colours (their own colour
under their tint) at the same places, with the same texts. The things of a set in ISSUED (the
ticket machine's tickets) come out each at a place of its own, and a child tells which one came by
its look: they may not draw alike even with their places left aside. Looks under a hidden object
that no slot names are never seen (a place's stand-ins for a figure's slots) and are left out.

Run: python3 tools/test_prop_buttons.py [PACK_DIR]
"""
import math
import os
import sys
import unittest

sys.path.insert(0, os.path.dirname(os.path.abspath(__file__)))
from test_scenes import compose, local_matrix, pack_scenes  # noqa: E402

PACK = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")
SCREEN = (1280, 768)
PROP_COMPONENTS = {"Buttons1", "Buttons"}
NEAR = 120  # screen pixels from a button to its prop's nearest picture

ONE_AT_A_TIME = {
    "Control Room": [
        {"door shut", "door ajar"},
        {"sofa blue", "sofa red", "sofa green"},
        {"desk set %d" % k for k in range(1, 6)},
        {"brochure page 1", "brochure page 2"},
        {"laptop screen %d" % k for k in range(1, 4)},
        {"runway level %d" % k for k in range(1, 4)},
        {"truck tool", "truck tool chosen"}, {"paint tool", "paint tool chosen"}, {"clean tool", "clean tool chosen"},
        {"truck panel", "paint panel", "clean panel"},
        {"bag load 1", "bag load 2"},  # nothing shows the second
        {"destination page %d" % k for k in range(1, 9)},
        {"departure %d" % k for k in range(1, 9)},
        {"destination flag %d" % k for k in range(1, 9)},
        {"rest chair", "rest bed"},
    ],
    "Room2": [
        {"wardrobe open", "wardrobe closed"},
        {"toy car", "toy bear", "toy ball"},
        {"board sun", "board moon", "board star", "board cloud", "board rain"},
        {"book page 1", "book page 2", "book page 3"},
        {"hat %d" % k for k in range(1, 11)},
        {"outfit %d" % k for k in range(1, 11)},
        {"jigsaw lid %d" % k for k in range(1, 5)},
    ],
}


# Sets of slots of a component that name looks of one thing, of which its buttons show one.
SWITCHED = {
    "BTN": [("door1", "door2"), ("close1", "open1"), ("close2", "open2")],
    "NewScene": [("laptop1", "laptop2")],
    "Character1": [("normal", "smile", "shock", "angry", "sad"),
                   ("boygrid", "girlgrid", "baby1grid", "baby2grid"), ("item1", "item2", "item3", "item4")],
    "scene1": [("text", "t1", "t2", "t3")],
}
# Sets of slots of a component that name things its buttons bring out, each at a place of its own.
ISSUED = {"scene1": [("blueticket", "redticket", "greenticket")]}


def has(o, type_name):
    return any(c["type"] == type_name and c.get("enabled", True) for c in o.get("components", []))


def ids(o):
    return o.get("id", o["name"])


class Scene:
    """A scene file's objects with their world matrices, in hierarchy (drawing) order."""

    def __init__(self, doc):
        self.order = []  # (object, world matrix, shown at the start)
        self.by_id = {}
        self.children = {}
        self.parent = {}

        def walk(objs, parent, shown, above):
            for o in objs:
                m = compose(parent, local_matrix(o))
                here = shown and o.get("active", True)
                self.order.append((o, m, here))
                self.by_id.setdefault(ids(o), o)
                self.children[id(o)] = o.get("children", [])
                self.parent[id(o)] = above
                walk(o.get("children", []), m, here, o)
        walk(doc["objects"], (1, 0, 0, 1, 0, 0), True, None)
        self.matrix = {id(o): m for o, m, _ in self.order}
        self.shown = {id(o): s for o, _, s in self.order}
        self.rank = {id(o): k for k, (o, _, _) in enumerate(self.order)}
        self.ui = [o["rect"] for o, _, _ in self.order if "rect" in o]
        cam = next(((o, m) for o, m, _ in self.order if has(o, "Camera")), None)
        self.camera = None
        if cam:
            slots = next(c for c in cam[0]["components"] if c["type"] == "Camera").get("slots", {})
            self.camera = (cam[1][4], cam[1][5], (SCREEN[1] / 2) / slots.get("halfHeight", 5))

    def to_screen(self, x, y):
        cx, cy, ppu = self.camera
        return SCREEN[0] / 2 + (x - cx) * ppu, SCREEN[1] / 2 + (y - cy) * ppu

    def place(self, o):
        """The screen point where an object stands, as a box of no size."""
        m = self.matrix[id(o)]
        x, y = self.to_screen(m[4], m[5])
        return (x, y, x, y)

    def subtree(self, o):
        yield o
        for c in self.children[id(o)]:
            yield from self.subtree(c)

    def picture_box(self, p, image):
        """The screen box x0, y0, x1, y1 of the picture `image` of the world object p."""
        m = self.matrix[id(p)]
        w, h = image.get("slots", {}).get("size", [1, 1])
        corners = [self.to_screen(m[0] * x + m[1] * y + m[4], m[2] * x + m[3] * y + m[5])
                   for x in (-w / 2, w / 2) for y in (-h / 2, h / 2)]
        xs, ys = [q[0] for q in corners], [q[1] for q in corners]
        return (min(xs), min(ys), max(xs), max(ys))

    def pictures(self, o):
        """(object, screen box x0, y0, x1, y1) for every switched-on picture on o or under it."""
        return [(p, self.picture_box(p, c)) for p in self.subtree(o) if "rect" not in p
                for c in p.get("components", []) if c["type"] == "Image" and c.get("enabled", True)]

    def draws(self, o):
        return bool(self.pictures(o)) or any(has(p, "Text") or has(p, "ParticleEmitter") for p in self.subtree(o))


def slot_refs(value):
    """The object references in a slot value, audio sources left out."""
    if isinstance(value, list):
        return [r for v in value for r in slot_refs(v)]
    if isinstance(value, dict) and value.get("ref") is not None and value.get("component") != "AudioSource":
        return [value["ref"]]
    return []


def props(scene):
    """(prop object, the world objects a press changes, the buttons bound to it) for every prop."""
    out = []
    for o, _, _ in scene.order:
        comp = next((c for c in o.get("components", []) if c["type"] in PROP_COMPONENTS), None)
        if not comp:
            continue
        named = [scene.by_id[r] for v in comp.get("slots", {}).values() for r in slot_refs(v) if r in scene.by_id]
        changed = [p for p in named if "rect" not in p] if named else [o]
        buttons = [b for b, _, _ in scene.order if "rect" in b and any(
            bind.get("target") == ids(o) and bind.get("component") == comp["type"]
            for c in b.get("components", []) if c["type"] == "Button"
            for slot in ("onClick", "onPress", "onRelease") for bind in c.get("slots", {}).get(slot, []))]
        out.append((o, list({id(p): p for p in changed}.values()), buttons))
    return out


def rect_box(rect):
    x, y, w, h = rect
    return (x, y, x + w, y + h)


def inside(box, point):
    return box[0] <= point[0] <= box[2] and box[1] <= point[1] <= box[3]


def overlap(a, b):
    return max(0, min(a[2], b[2]) - max(a[0], b[0])) * max(0, min(a[3], b[3]) - max(a[1], b[1]))


def area(box):
    return (box[2] - box[0]) * (box[3] - box[1])


def covered_part(box, rects, steps=8):
    """The part of a box that lies under any of the rectangles, sampled on a grid of points."""
    points = [(box[0] + (box[2] - box[0]) * (i + 0.5) / steps, box[1] + (box[3] - box[1]) * (j + 0.5) / steps)
              for i in range(steps) for j in range(steps)]
    return sum(any(inside(r, p) for r in rects) for p in points) / len(points)


def centre(box):
    return ((box[0] + box[2]) / 2, (box[1] + box[3]) / 2)


def never_together(groups, a, b):
    return any(a["name"] in g and b["name"] in g for g in groups)


def shown(image):
    """What a picture shows of itself: its own colour under its tint, part by part, and how much of
    its width (a filled picture's fill)."""
    slots = image.get("slots", {})
    own, tint = (list(slots.get(k, [1, 1, 1])) + [1] for k in ("picture", "color"))
    fill = slots.get("fillAmount", 1) if slots.get("type") == 3 else 1
    return tuple(round(a * b, 2) for a, b in zip(own[:4], tint[:4])), round(fill, 3)


def look(scene, o, placed=True):
    """What an object draws when it is shown, its shown children with it: its pictures, each at its
    place (unless not `placed`) in its colour and fill, its texts, and a mark where it shows neither
    (a panel, a dot, a soft box: the name the view writes on it tells two looks apart only by
    reading)."""
    out = []

    def at(box):
        return tuple(round(v) for v in box) if placed else ()

    def walk(p):
        ui = "rect" in p
        place = rect_box(p["rect"]) if ui else scene.place(p)
        on = [c for c in p.get("components", []) if c.get("enabled", True)]
        images = [c for c in on if c["type"] == "Image"]
        texts = [c.get("slots", {}).get("text", "") for c in on if c["type"] == "Text"]
        out.extend(("picture", at(place if ui else scene.picture_box(p, c)), shown(c)) for c in images)
        out.extend(("text", t, at(place)) for t in texts)
        if not images and not texts:
            out.append(("mark", at(place)))
        for child in p.get("children", []):
            if child.get("active", True):
                walk(child)
    walk(o)
    return sorted(out)


def never_seen(scene, o, named):
    """Whether o lies under a hidden object that no slot names, so that nothing ever shows it."""
    p = scene.parent[id(o)]
    while p is not None:
        if not p.get("active", True) and ids(p) not in named:
            return True
        p = scene.parent[id(p)]
    return False


def alike_looks(doc, groups=()):
    """Two looks that a press switches between, or two things it brings out, that draw the same,
    as readable lines."""
    scene = Scene(doc)
    if not scene.camera:
        return []
    named = {r for o, _, _ in scene.order for c in o.get("components", [])
             for v in c.get("slots", {}).values() for r in slot_refs(v)}
    pairs = {}  # (object, object) -> whether their places count, once for every component naming them

    def add(members, placed):
        members = [m for m in members if not never_seen(scene, m, named)]
        for k, a in enumerate(members):
            for b in members[k + 1:]:
                pairs.setdefault((id(a), id(b)), (a, b, placed))
    for o, _, _ in scene.order:
        for c in o.get("components", []):
            slots = c.get("slots", {})
            for sets, placed in ((SWITCHED, True), (ISSUED, False)):
                for slot_set in sets.get(c["type"], []):
                    refs = [r[0] for r in (slot_refs(slots.get(n)) for n in slot_set) if r and r[0] in scene.by_id]
                    add([scene.by_id[r] for r in refs], placed)
    for g in groups:
        add([o for o, _, _ in scene.order if o["name"] in g], True)
    return ['"%s" and "%s" look alike' % (a["name"], b["name"]) for a, b, placed in pairs.values()
            if look(scene, a, placed) == look(scene, b, placed)]


def faults(doc, groups=()):
    """What a child would not see in one scene, as readable lines."""
    scene = Scene(doc)
    out = []
    if not scene.camera:
        return []
    ui = [rect_box(r) for r in scene.ui]
    every_picture = [q for o, _, _ in scene.order for q in scene.pictures(o) if q[0] is o]
    seen = set()
    for prop, changed, buttons in props(scene):
        boxes = []
        for o in changed:
            if not scene.draws(o):
                out.append('"%s" of "%s" draws nothing' % (o["name"], prop["name"]))
            # Where it is seen: its pictures, or where it stands when it has none.
            places = scene.pictures(o) or [(o, scene.place(o))]
            for p, box in places:
                boxes.append(box)
                if id(p) in seen:
                    continue
                seen.add(id(p))
                if box[0] < 0 or box[1] < 0 or box[2] > SCREEN[0] or box[3] > SCREEN[1]:
                    out.append('"%s" of "%s" is off the screen' % (p["name"], prop["name"]))
                if any(inside(r, centre(box)) for r in ui) or covered_part(box, ui) >= 0.5:
                    out.append('"%s" of "%s" is under the UI' % (p["name"], prop["name"]))
                for q, other in every_picture if area(box) else []:
                    if scene.rank[id(q)] > scene.rank[id(p)] and overlap(box, other) >= 0.5 * area(box) \
                            and not never_together(groups, p, q):
                        out.append('"%s" of "%s" is hidden by "%s"' % (p["name"], prop["name"], q["name"]))
        for b in buttons:
            r = rect_box(b["rect"])
            gaps = [math.hypot(max(0, box[0] - r[2], r[0] - box[2]), max(0, box[1] - r[3], r[1] - box[3]))
                    for box in boxes]
            if boxes and min(gaps) > NEAR:
                out.append('"%s" is %.0f pixels from "%s"' % (b["name"], min(gaps), prop["name"]))
    for g in groups:
        shown = sorted(o["name"] for o, _, s in scene.order if s and o["name"] in g)
        if len(shown) > 1:
            out.append("%s are shown together at the start" % ", ".join('"%s"' % n for n in shown))
    return out


class PropButtons(unittest.TestCase):
    def test_every_press_of_a_prop_button_changes_something_a_child_sees(self):
        for name, file_name, scene in pack_scenes(PACK):
            with self.subTest(scene=name):
                groups = ONE_AT_A_TIME.get(name, ())
                found = faults(scene, groups) + alike_looks(scene, groups)
                self.assertEqual(found, [], "props a child cannot see change in %s:\n  %s"
                                 % (file_name, "\n  ".join(found)))

    # A small room of one prop, "lamp", with its pictures, a camera that shows 128 pixels to the
    # unit (x -5..5, y -3..3), `more` objects drawn over the prop, and the prop's button "go" at
    # screen x 700..780, y 350..380.
    @staticmethod
    def room(pictures, slots=None, more=()):
        camera = {"name": "cam", "components": [{"type": "Camera", "slots": {"halfHeight": 3}}]}
        lamp = {"name": "lamp", "components": [{"type": "Buttons", "slots": slots if slots is not None else {
            "item1": [{"ref": p["name"]} for p in pictures]}}], "children": pictures}
        button = {"name": "go", "rect": [700, 350, 80, 30], "components": [{"type": "Button", "slots": {"onClick": [
            {"target": "lamp", "component": "Buttons", "method": "OnBtnClick"}]}}]}
        return {"objects": [camera, lamp] + list(more) + [button]}

    @staticmethod
    def picture(name, x=0, y=0, size=(0.5, 0.5), active=True, image=True):
        comps = [{"type": "Image", "slots": {"size": list(size)}}] if image else [{"type": "Animator"}]
        return {"name": name, "active": active, "transform": {"pos": [x, y]}, "components": comps}

    def test_a_sound_layout_passes(self):
        # The shade 105 pixels left of the button; two pages on one spot, one shown at a time.
        pictures = [self.picture("shade", -0.6, 0), self.picture("page 1", 0.5, 0.6),
                    self.picture("page 2", 0.5, 0.6, active=False)]
        self.assertEqual(faults(self.room(pictures), [{"page 1", "page 2"}]), [])

    def test_each_kind_of_fault_is_found(self):
        p = self.picture
        beside = {"name": "other", "rect": [600, 350, 96, 30]}  # a UI rectangle just left of "go"
        cases = [  # what the room holds, more objects, the groups, what is found
            ([p("bulb", image=False)], [], [], ['"bulb" of "lamp" draws nothing']),
            ([p("bulb", 0.6, -0.1, image=False)], [], [],  # and where it stands is under "go"
             ['"bulb" of "lamp" draws nothing', '"bulb" of "lamp" is under the UI']),
            ([p("pole", 0.6, -1.9, size=(0.5, 2.6))], [], [],  # running past the bottom edge
             ['"pole" of "lamp" is off the screen']),
            ([p("shade", 0.6, -0.1)], [], [], ['"shade" of "lamp" is under the UI']),  # its centre under "go"
            ([p("shade", 0.453, -0.148, size=(0.9, 0.2))], [beside], [],  # its centre between the two
             ['"shade" of "lamp" is under the UI']),
            ([p("shade", -4, 2)], [], [], ['"go" is 586 pixels from "lamp"']),
            ([p("page 1"), p("page 2")], [], [], ['"page 1" of "lamp" is hidden by "page 2"']),
            ([p("page 1"), p("page 2")], [], [{"page 1", "page 2"}],
             ['"page 1", "page 2" are shown together at the start']),
            ([p("page 1"), p("page 2", size=(0.2, 0.2))], [], [], []),  # a small thing on a big one
            ([p("page 1", 0.3, 0), p("page 2")], [], [], []),  # beside it, 40% under the other
            ([p("shade")], [p("wall", size=(2, 2))], [], ['"shade" of "lamp" is hidden by "wall"']),  # not the prop's
        ]
        for pictures, more, groups, found in cases:
            with self.subTest(pictures=[q["name"] for q in pictures], more=[q["name"] for q in more]):
                self.assertEqual(faults(self.room(pictures, more=more), groups), found)

    def test_a_prop_without_objects_of_its_own_is_seen_by_its_own_picture(self):
        poster = self.room([], slots={})
        self.assertEqual(faults(poster), ['"lamp" of "lamp" draws nothing'])
        poster["objects"][1]["components"].insert(0, {"type": "Image", "slots": {"size": [0.5, 0.5]}})
        self.assertEqual(faults(poster), [])


def picture(name, value):
    """A change of a fixture: the own colour of the first picture of `name`."""
    return lambda o: o[name]["components"][0].setdefault("slots", {}).update(picture=value)


def tint(name, value):
    return lambda o: o[name]["components"][0].setdefault("slots", {}).update(color=value)


def label(name, words):
    return lambda o: o[name]["components"].append({"type": "Text", "slots": {"text": words}})


def changed(objects, change):
    """A fixture's objects, with `change` (given them by name) made."""
    if change:
        change({o["name"]: o for o in objects})
    return {"objects": objects}


CAMERA = {"name": "cam", "components": [{"type": "Camera", "slots": {"halfHeight": 3}}]}


class SwitchedLooks(unittest.TestCase):
    # A hub of one door pair that BTN swaps, and a page pair shown one at a time, each pair alike
    # until `change` mends one of its looks.
    @staticmethod
    def hub(change=None):
        def door(name, active=True):
            return {"name": name, "rect": [60, 40, 160, 260], "active": active, "components": [{"type": "Image"}]}

        def page(name, active=True):
            return {"name": name, "active": active, "transform": {"pos": [1, 1]},
                    "components": [{"type": "Image", "slots": {"color": [1, 1, 1, 0.5]}}]}
        return changed([CAMERA,
                        {"name": "hub buttons", "components": [{"type": "BTN", "slots": {
                            "door1": {"ref": "door1"}, "door2": {"ref": "door2"}}}]},
                        door("door1"), door("door2", False), page("page 1"), page("page 2", False)], change)

    def test_looks_that_draw_alike_are_found_and_any_difference_mends_them(self):
        def move(name):
            return lambda o: o[name].update(rect=[70, 40, 160, 260]) if "rect" in o[name] else \
                o[name].update(transform={"pos": [1.5, 1]})

        def fill(name, amount):
            return lambda o: o[name]["components"][0].setdefault("slots", {}).update(type=3, fillAmount=amount)

        def child(name):
            return lambda o: o[name].update(children=[{"name": "frame", "rect": [50, 30, 10, 280],
                                                       "components": [{"type": "Image"}]}])
        both = ['"door1" and "door2" look alike', '"page 1" and "page 2" look alike']
        cases = [  # what is changed, what is found
            (None, both),
            (picture("door2", [0.3, 0.5, 0.8]), both[1:]),
            (tint("door2", [1, 1, 1, 0.5]), both[1:]),  # a tint shows as well as a picture colour
            (label("door1", "door 1"), both[1:]),
            (move("door2"), both[1:]),
            (child("door1"), both[1:]),
            (lambda o: [d["components"].pop() for d in (o["door1"], o["door2"])], both),  # two panels, names aside
            (picture("page 2", [1, 0.9, 0.2]), both[:1]),
            (fill("page 2", 0.5), both[:1]),  # a filled picture half full
            (picture("page 2", [1, 1, 1, 1]), both),  # white is what a picture is without a colour
        ]
        for k, (change, found) in enumerate(cases):
            with self.subTest(case=k):
                self.assertEqual(alike_looks(self.hub(change), [{"page 1", "page 2"}]), found)

    # Two figures naming one pair of faces (two panels on one spot), a third naming stand-ins under
    # a hidden object, and a ticket machine whose two tickets come out side by side: the faces and
    # the tickets look alike until `change` mends one of their looks.
    @staticmethod
    def hall(change=None):
        def panel(name, rect, active=True):
            return {"name": name, "rect": rect, "active": active, "components": [{"type": "Image"}]}

        def figure(name, faces):
            return {"name": name, "components": [{"type": "Character1", "slots": {
                "normal": {"ref": faces[0]}, "smile": {"ref": faces[1]}}}]}
        faces, stand_ins = ["normal face", "smile face"], ["normal stand-in", "smile stand-in"]
        return changed([CAMERA, figure("c1", faces), figure("c2", faces), figure("c3", stand_ins),
                        panel("normal face", [460, 690, 70, 70]), panel("smile face", [460, 690, 70, 70], False),
                        {"name": "stand-ins", "active": False,
                         "children": [{"name": "normal stand-in"}, {"name": "smile stand-in"}]},
                        {"name": "machine", "components": [{"type": "scene1", "slots": {
                            "blueticket": {"ref": "blue ticket"}, "redticket": {"ref": "red ticket"}}}]},
                        panel("blue ticket", [990, 195, 60, 45], False),
                        panel("red ticket", [1060, 195, 60, 45], False)], change)

    def test_faces_and_tickets_that_draw_alike_are_found_once_each(self):
        def name_stand_ins(o):  # something could show them now
            o["c3"]["components"][0]["slots"]["bg"] = {"ref": "stand-ins"}
        faces, tickets = '"normal face" and "smile face" look alike', '"blue ticket" and "red ticket" look alike'
        cases = [  # what is changed, what is found
            (None, [faces, tickets]),  # the tickets stand apart, and look alike all the same
            (label("smile face", ":)"), [tickets]),
            (picture("normal face", [0.96, 0.87, 0.74]), [tickets]),
            (picture("red ticket", [0.96, 0.45, 0.42]), [faces]),
            (label("blue ticket", "blue"), [faces]),
            (name_stand_ins, [faces, '"normal stand-in" and "smile stand-in" look alike', tickets]),
        ]
        for k, (change, found) in enumerate(cases):
            with self.subTest(case=k):
                self.assertEqual(alike_looks(self.hall(change)), found)


if __name__ == "__main__":
    if len(sys.argv) > 1:
        PACK = sys.argv.pop(1)
    unittest.main()
