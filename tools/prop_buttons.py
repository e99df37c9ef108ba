"""Builders for the generic prop buttons (`Buttons1`, `Buttons`) in scene files.

A prop is an object carrying the component, with its pictures and audio sources as children; its
UI buttons call the component's handlers. A child has to see what a press changes, so each prop is
laid out with its buttons right beside its pictures: a Column stacks props down a strip of the
screen, each prop's pictures in a box and its buttons in a small grid of cells to the right or the
left of them, or under them. Places are given in screen pixels, origin bottom-left, and turned
into world units for the shipped camera (scene_json.camera()).
"""
import colorsys
import math

from scene_json import HALF_HEIGHT, SCREEN, animator, obj, ref

PX = SCREEN[1] / (2 * HALF_HEIGHT)  # screen pixels per world unit under the shipped camera
CELL_W, CELL_H, GAP = 84, 34, 4  # a button's cell, and the gap between two cells
PAD = 6  # between a prop's pictures and its buttons
SPACE = 14  # between two props: wider than PAD, so a button is seen to go with its own prop

# Colours of the pictures, [r, g, b, a].
WOOD = [0.78, 0.6, 0.42, 1]
GLASS = [0.72, 0.87, 0.97, 1]
METAL = [0.7, 0.73, 0.78, 1]
CLOTH = [0.86, 0.78, 0.9, 1]
PAPER = [0.98, 0.97, 0.92, 1]
LAMP = [1.0, 0.87, 0.45, 1]


def shades(n, saturation=0.45, value=0.95):
    """n colours of different hues, for the pictures of a set that a prop shows one at a time."""
    return [[round(c, 3) for c in colorsys.hsv_to_rgb(k / n, saturation, value)] + [1] for k in range(n)]


def world(x, y):
    """The world point shown at screen pixel (x, y)."""
    return [round((x - SCREEN[0] / 2) / PX, 3), round((y - SCREEN[1] / 2) / PX, 3), 0]


def units(pixels):
    """A length of screen pixels in world units."""
    return round(pixels / PX, 3)


class ButtonGrid:
    """Hands out button rectangles, row by row from the top left of a screen area."""

    def __init__(self, left, top, columns, cell_w=CELL_W, cell_h=CELL_H):
        self.left, self.top, self.columns = left, top, columns
        self.cell_w, self.cell_h = cell_w, cell_h
        self.used = 0

    def next(self):
        row, col = divmod(self.used, self.columns)
        self.used += 1
        x = self.left + col * (self.cell_w + GAP)
        y = self.top - (row + 1) * (self.cell_h + GAP) + GAP
        return [round(x), round(y), self.cell_w, self.cell_h]

    def height(self, count):
        """The height of `count` cells in this grid."""
        rows = math.ceil(count / self.columns)
        return rows * (self.cell_h + GAP) - GAP


class Column:
    """Stacks props from the top of a strip of the screen downwards, SPACE apart."""

    def __init__(self, left, top=762, cell_w=CELL_W, cell_h=CELL_H):
        self.left, self.top = left, top
        self.cell_w, self.cell_h = cell_w, cell_h

    def place(self, size, count, columns=1, side="right", cell_w=None):
        """Room for a prop whose pictures fill `size` (w, h in pixels) and for its `count` buttons in
        `columns`, on the `side` "right" or "left" of the pictures or "under" them. Returns the
        centre of the pictures' box (screen pixels) and the grid that hands out the buttons."""
        w, h = size
        top = self.top
        grid = ButtonGrid(self.left, top, columns, cell_w or self.cell_w, self.cell_h)
        keys_w, keys_h = columns * (grid.cell_w + GAP) - GAP, grid.height(count)
        if side == "under":
            grid.top = top - h - PAD
            height, centre = h + PAD + keys_h, (self.left + w / 2, top - h / 2)
        else:
            height = max(h, keys_h)
            grid.top = top - (height - keys_h) / 2
            pictures_left = self.left
            if side == "right":
                grid.left = self.left + w + PAD
            else:
                pictures_left = self.left + keys_w + PAD
            centre = (pictures_left + w / 2, top - height / 2)
        self.top -= height + SPACE
        return centre, grid


def binding(target, component, method):
    return {"target": target, "component": component, "method": method}


def button(grid, name, clicks=None, tag=None, enabled=True, presses=None, releases=None):
    """A UI button in the next cell of the grid."""
    slots = {}
    if clicks:
        slots["onClick"] = clicks
    if presses:
        slots["onPress"] = presses
    if releases:
        slots["onRelease"] = releases
    comp = {"type": "Button", "slots": slots}
    if not enabled:
        comp["enabled"] = False
    return obj(name, tag=tag, rect=grid.next(), components=[comp])


def look(size, color, fill=None):
    """A picture's image, `size` in pixels; `fill` makes it a filled image drawn to that part of its width."""
    slots = {"size": [units(size[0]), units(size[1])], "color": color}
    if fill is not None:
        slots.update(type=3, fillAmount=fill)
    return {"type": "Image", "slots": slots}


def picture(name, at=(0, 0), size=(24, 24), color=PAPER, active=True, anim=None, state=None, switch=False,
            fill=None, children=None, extra=None):
    """A prop picture `at` pixels from its prop's place. `anim` "on" or "off" gives it an animator
    switched so, and `state` the state that the animator plays when it is switched on (shown by the
    view as a label); `switch` a button component that the entries switch on and off (it has no
    screen cell: nothing presses it)."""
    comps = [look(size, color, fill)]
    if anim:
        a = animator(state)
        if anim == "off":
            a["enabled"] = False
        comps.append(a)
    if switch:
        comps.append({"type": "Button"})
    comps += extra or []
    return obj(name, pos=[units(at[0]), units(at[1]), 0], active=active, components=comps, children=children)


def source(name):
    return ref(name, "AudioSource")


def prop(name, at, component, slots, pictures, extra=None):
    """The prop object at screen point `at`, with its component; its pictures and sources are its children."""
    return obj(name, pos=world(*at), components=(extra or []) + [{"type": component, "slots": slots}],
               children=pictures)


def clicks(target, component="Buttons"):
    return [binding(target, component, "OnBtnClick")]


def spread(count, step):
    """The x offsets of `count` pictures side by side, `step` pixels apart and centred on 0."""
    return [step * (k - (count - 1) / 2) for k in range(count)]
