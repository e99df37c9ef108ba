"""Small builders for scene files (see docs/scene-format.md), shared by the scene generators."""
import json
import os

SCENES = os.path.join(os.path.dirname(os.path.abspath(__file__)), "..", "scenes")


def obj(name, pos=None, scale=None, rot=None, tag=None, active=True, components=None, children=None, rect=None):
    """An object; `pos` is its local position as it stands in the file."""
    o = {"name": name}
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


def camera():
    return obj("Main Camera", pos=[0, 0, -100], components=[{"type": "Camera", "slots": {"halfHeight": 5.76}}])


def write(file_name, doc):
    with open(os.path.join(SCENES, file_name), "w") as f:
        json.dump(doc, f, indent=1)
        f.write("\n")
