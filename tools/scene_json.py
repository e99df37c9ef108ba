"""Small builders for scene files (see docs/scene-format.md), shared by the scene generators."""
import json
import math
import os

# Where the generators write; tools/test_generated.py points it at a folder of its own.
SCENES = os.environ.get("AIRPORT_SCENES_OUT") or os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")


def obj(name, pos=None, scale=None, rot=None, tag=None, active=True, components=None, children=None, rect=None,
        id=None):
    """An object; `pos` is its local position as it stands in the file. `id` is needed only where
    references name one of several objects of the same name."""
    o = {"name": name}
    if id:
        o["id"] = id
    if tag:
        o["tag"] = tag
    if not active:
        o["active"] = False
    t = {}
    if pos is not None:
        t["pos"] = [round(v, 4) for v in pos]
    if rot is not None:
        t["rotZ"] = rot
    if scale is not None:
        t["scale"] = scale
    if t:
        o["transform"] = t
    if rect is not None:
        o["rect"] = rect
    if components:
        o["components"] = components
    if children:
        o["children"] = children
    return o


def ref(name, component=None):
    r = {"ref": name}
    if component:
        r["component"] = component
    return r


def box(w, h, offset=None):
    """A box collider of w x h in the object's local units."""
    slots = {"size": [w, h]}
    if offset:
        slots["offset"] = offset
    return {"type": "BoxCollider", "slots": slots}


def animator(default=None):
    c = {"type": "Animator"}
    if default:
        c["slots"] = {"defaultState": default}
    return c


def image(size=None, color=None, enabled=True, picture=None):
    """A picture; `picture` is its own colour, standing in for its pixels, and `color` the tint that
    the game writes (a fade is white with an alpha): it is drawn in their product. Both are [r, g, b]
    or [r, g, b, a] with each part 0 to 1, white by default."""
    c = {"type": "Image"}
    if not enabled:
        c["enabled"] = False
    slots = {}
    if size is not None:
        slots["size"] = size
    if picture is not None:
        slots["picture"] = [round(v, 8) for v in picture]
    if color is not None:
        slots["color"] = [round(v, 8) for v in color]
    if slots:
        c["slots"] = slots
    return c


def body(body_type=0, gravity=1, constraints=0):
    """A rigid body: type 0 dynamic or 1 kinematic; constraints 4 freeze rotation, 7 all."""
    return {"type": "RigidBody", "slots": {"bodyType": body_type, "gravityScale": gravity, "constraints": constraints}}


def text(s):
    """A text component showing `s`."""
    return {"type": "Text", "slots": {"text": s}}


def on_click(target, component, method, enabled=True):
    """A UI button whose click calls `method` of the first `component` on the object `target`."""
    c = {"type": "Button", "slots": {"onClick": [{"target": target, "component": component, "method": method}]}}
    if not enabled:
        c["enabled"] = False
    return c


SCREEN = (1280, 768)  # pixels, origin at the bottom left
HALF_HEIGHT = 5.76  # world units from the screen's centre to its top edge, as camera() shows the world


def camera():
    return obj("Main Camera", pos=[0, 0, -100], components=[{"type": "Camera", "slots": {"halfHeight": HALF_HEIGHT}}])


def screen_rect(x0, y0, x1, y1):
    """The screen rectangle [x, y, w, h] (whole pixels, holding it all) of the world box from (x0, y0) to
    (x1, y1) as camera() shows it."""
    px = SCREEN[1] / (2 * HALF_HEIGHT)
    left, bottom = math.floor(x0 * px + SCREEN[0] / 2), math.floor(y0 * px + SCREEN[1] / 2)
    right, top = math.ceil(x1 * px + SCREEN[0] / 2), math.ceil(y1 * px + SCREEN[1] / 2)
    return [left, bottom, right - left, top - bottom]


def write(file_name, doc):
    with open(os.path.join(SCENES, file_name), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")


class Layer:
    """Builders for the objects of a layer scaled 1/px: positions and sizes are given in world
    units and written in the layer's own units (so a layer scaled 0.01 holds hundredths)."""

    def __init__(self, px):
        self.px = px

    def at(self, x, y):
        return [round(x * self.px, 3), round(y * self.px, 3), 0]

    def obj(self, name, x=None, y=None, local=None, **rest):
        """An object at world point (x, y) of an unmoved layer, or at `local` as it stands."""
        pos = local if local is not None else (self.at(x, y) if x is not None else None)
        return obj(name, pos=pos, **rest)

    def box(self, w, h, offset=None):
        at = [round(offset[0] * self.px, 3), round(offset[1] * self.px, 3)] if offset else None
        return box(round(w * self.px, 3), round(h * self.px, 3), offset=at)

    def image(self, w, h, enabled=True):
        c = {"type": "Image", "slots": {"size": [round(w * self.px, 3), round(h * self.px, 3)]}}
        if not enabled:
            c["enabled"] = False
        return c


def sound(name, clip):
    return obj(name, components=[{"type": "AudioSource", "slots": {"clip": {"clip": clip}}}])


HUB = "Selection"
BACK_TO_HUB_RECT = [10, 10, 90, 50]  # screen pixels: the bottom left corner, which no place uses


def back_to_hub():
    """The way back to the hub for a place: a BTN and its button named after the hub, at the bottom
    left of the screen. Add these objects to the top level of every place but the hub."""
    return [
        obj("hub buttons", components=[{"type": "BTN"}]),
        obj(HUB, rect=BACK_TO_HUB_RECT, components=[on_click("hub buttons", "BTN", "OnBtnClick"), text("Back")]),
    ]
