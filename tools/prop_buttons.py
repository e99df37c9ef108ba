"""Builders for the generic prop buttons (`Buttons1`, `Buttons`) in scene files.

A prop is an object carrying the component, with its audio sources and its pictures as children;
its UI buttons stand in a grid of screen cells (ButtonGrid) and call the component's handlers.
`room_props(grid)` returns the props of `Buttons` that the dressing place shows beside its figures.
"""
from scene_json import animator, obj, ref, sound

CELL_W, CELL_H, GAP = 112, 44, 4


class ButtonGrid:
    """Hands out button rectangles, row by row from the top left of a screen area."""

    def __init__(self, left=2, top=766, columns=11, cell_w=CELL_W, cell_h=CELL_H):
        self.left, self.top, self.columns = left, top, columns
        self.cell_w, self.cell_h = cell_w, cell_h
        self.used = 0

    def next(self):
        row, col = divmod(self.used, self.columns)
        self.used += 1
        x = self.left + col * (self.cell_w + GAP)
        y = self.top - (row + 1) * (self.cell_h + GAP) + GAP
        return [x, y, self.cell_w, self.cell_h]

    def bottom(self):
        """The lowest screen y that the grid has used so far."""
        rows = (self.used + self.columns - 1) // self.columns
        return self.top - rows * (self.cell_h + GAP)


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


def picture(name, active=True, anim=None, switch=False, children=None, extra=None):
    """A prop picture; `anim` "on" or "off" gives it an animator switched so, `switch` a button
    component that the entries switch on and off (it has no screen cell: nothing presses it)."""
    comps = []
    if anim:
        a = animator()
        if anim == "off":
            a["enabled"] = False
        comps.append(a)
    if switch:
        comps.append({"type": "Button"})
    comps += extra or []
    return obj(name, active=active, components=comps or None, children=children)


def source(name):
    return ref(name, "AudioSource")


def prop(name, pos, component, slots, pictures, extra=None):
    """The prop object with its component; its pictures and sources are its children."""
    return obj(name, pos=pos, components=(extra or []) + [{"type": component, "slots": slots}], children=pictures)


def clicks(target, component="Buttons"):
    return [binding(target, component, "OnBtnClick")]


# The props of `Buttons` beside the dressing place, one component per prop so that the counters of
# the pagers and cycles stay apart. The names are the ones the entries match.
def room_props(grid, origin=(0.0, 0.0), columns=4, spacing=1.4):
    """The props stand in rows of `columns` from `origin` (world units) rightwards and down."""
    props, buttons_ = [], []

    def add(name, slots, pictures, buttons, extra=None):
        row, col = divmod(len(props), columns)
        pos = [round(origin[0] + spacing * col, 3), round(origin[1] - spacing * row, 3), 0]
        props.append(prop(name, pos, "Buttons", slots, pictures, extra))
        buttons_.extend(buttons)

    t = clicks

    # Curtains: each curtain opens over its button picture and closes again.
    add("window curtains",
        {"curtain1": ref("left curtain"), "curtain2": ref("right curtain"), "btn1": ref("left window"),
         "btn2": ref("right window"), "curtain": source("curtain sound")},
        [picture("left curtain", anim="on"), picture("right curtain", anim="on"),
         picture("left window", active=False), picture("right window", active=False),
         sound("curtain sound", "curtain")],
        [button(grid, n, t("window curtains")) for n in ("curtain1", "Button1", "curtain2", "Button2")])

    # Two planes on the window sill; each of their buttons is locked while its plane flies.
    add("toy planes",
        {"curtain1": ref("red plane"), "curtain2": ref("blue plane"), "next": ref("on"), "previous": ref("off")},
        [picture("red plane", anim="on"), picture("blue plane", anim="on")],
        [button(grid, "on", t("toy planes")), button(grid, "off", t("toy planes"))])

    # A wardrobe door: "close" shows the closed door, "open" the open one.
    add("wardrobe door",
        {"next": ref("wardrobe open"), "previous": ref("wardrobe closed"), "click": source("door click")},
        [picture("wardrobe open"), picture("wardrobe closed", active=False), sound("door click", "click")],
        [button(grid, "close", t("wardrobe door")), button(grid, "open", t("wardrobe door"))])

    # A toy box whose lid shows one toy per click; the wall board shows one of five pictures.
    add("toy box",
        {"close": ref("toy car"), "open": ref("toy bear"), "open1": ref("toy ball"), "click": source("toy click")},
        [picture("toy car", active=False), picture("toy bear", active=False), picture("toy ball", active=False),
         sound("toy click", "click")],
        [button(grid, "Number Btns", t("toy box"))])
    add("wall board",
        {"close": ref("board sun"), "open": ref("board moon"), "open1": ref("board star"),
         "btn1": ref("board cloud"), "btn2": ref("board rain"), "click": source("board click")},
        [picture(n, active=False) for n in ("board sun", "board moon", "board star", "board cloud", "board rain")]
        + [sound("board click", "click")],
        [button(grid, "board", t("wall board"))])

    # A picture book of three pages; its buttons change only at the ends.
    add("picture book",
        {"btn1": ref("book page 1"), "btn2": ref("book page 2"), "btn3": ref("book page 3"),
         "next": ref("nex"), "previous": ref("pre")},
        [picture("book page 1"), picture("book page 2", active=False), picture("book page 3", active=False)],
        [button(grid, "nex", t("picture book")), button(grid, "pre", t("picture book"), enabled=False)])

    # Ten hats on a shelf, one shown at a time.
    hats = ["hat %d" % k for k in range(1, 11)]
    add("hat shelf", {"item1": [ref(h) for h in hats]},
        [picture(h, active=(k == 0)) for k, h in enumerate(hats)],
        [button(grid, n, t("hat shelf"))
         for n in ("one", "two", "three", "four", "five", "six", "seven", "eight", "nine", "ten")])

    # The outfit carousel over ten outfits, outfit 1 shown and its "previous" button off.
    outfits = ["outfit %d" % k for k in range(1, 11)]
    add("outfit rail",
        {"dress": [ref(o) for o in outfits], "next": ref("next"), "previous": ref("previous"),
         "click": source("rail click")},
        [picture(o, active=(k == 0)) for k, o in enumerate(outfits)] + [sound("rail click", "click")],
        [button(grid, "next", t("outfit rail")), button(grid, "previous", t("outfit rail"), enabled=False)])

    # Lamps and mobiles: "layer" switches on the animations of those that are shown.
    lamps = ["night light %d" % k for k in range(1, 19)]
    add("night lights", {"item1": [ref(n) for n in lamps]},
        [picture(n, active=(k % 3 != 2), anim="off") for k, n in enumerate(lamps)],
        [button(grid, "layer", t("night lights"))])

    add("garden swing", {"close": ref("swing seat"), "open": ref("swing rope")},
        [picture("swing seat", anim="off"), picture("swing rope", active=False)],
        [button(grid, "swing", t("garden swing"))])

    # Four jigsaw boxes; the picker shows one lid.
    lids = ["jigsaw lid %d" % k for k in range(1, 5)]
    add("jigsaw shelf", {"item1": [ref(n) for n in lids], "click": source("jigsaw click")},
        [picture(n, active=(k == 0)) for k, n in enumerate(lids)] + [sound("jigsaw click", "click")],
        [button(grid, n, t("jigsaw shelf")) for n in ("puzzle1", "puzzle2", "puzzle3", "puzzle4")])

    # The wash basin runs water while its tap is held down.
    tap = [binding("wash basin", "Buttons", "OnBtnDown1")]
    untap = [binding("wash basin", "Buttons", "OnBtnup1")]
    add("wash basin",
        {"close": ref("basin tap"), "water1": ref("basin water", "ParticleEmitter"), "click": source("water sound")},
        [picture("basin tap", anim="off"),
         obj("basin water", components=[{"type": "ParticleEmitter"}]), sound("water sound", "water")],
        [button(grid, "tap", presses=tap, releases=untap)])

    # The other apps of the maker, on a poster.
    add("app poster", {}, [],
        [button(grid, "ad%d" % k, t("app poster")) for k in range(1, 7)])
    return props + buttons_
