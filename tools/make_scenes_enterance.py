#!/usr/bin/env python3
"""Writes scenes/enterance.json and scenes/outdoor.json: the places of the Character1 figures,
and in "Outdoor" the plane that the player cleans with sponge, shower and drill.

The figures, their hall and its units come from tools/scene_figures.py, which says how far apart
holders must keep.

Run from anywhere: python3 tools/make_scenes_enterance.py
"""
from scene_figures import LAYERS, at, figure, floor, hall_layer, holder, lineup, picker, pieces_looks
from scene_json import animator, back_to_hub, body, box, camera, image, obj, on_click, ref, sound, text, write

CHAIR_WIDTH, CHAIR_PITCH = 0.5, 1.2  # a row of chairs: 0.7 free between two


def chair_row(names, x0, y):
    """Chairs side by side from x0 to the right."""
    return [holder(name, x0 + CHAIR_PITCH * i, y, CHAIR_WIDTH) for i, name in enumerate(names)]


def place(scene, hall, chairs, figure_names, picker_target):
    figures = [figure(n, x, y, chairs, LAYERS) for n, x, y in lineup(figure_names)]
    objects = [camera(), floor(), hall_layer(hall, figures)] + picker(picker_target) + back_to_hub()
    return {"scene": scene, "objects": objects}


def enterance():
    # Row A (y -1.8): scanner, studio, the chair-or-bed pieces, the foot of the escalator.
    # Row B (y 0.6): the chair row. Row C (y 2.4): hover boards, the flight, the second escalator.
    chairs_b = ["chair1"] + ["chair%d" % n for n in range(5, 17)]
    pieces = [("Chair2", -2.7), ("Chair3", -0.35), ("Chair4", 2.0)]
    hall = [
        holder("stand", -7.6, -1.8, 1.2),
        obj("scanner lines", pos=at(-7.6, -1.2), components=[animator()]),
        holder("studio", -5.2, -1.8, 1.4),
        obj("studio photo", pos=at(-5.2, -0.9), active=False),
    ]
    hall += [holder(name, x, -1.8, 1.6) for name, x in pieces]
    hall += pieces_looks(["chair", "bed", "chair"])
    hall += chair_row(chairs_b, -8.7, 0.6)
    hall += [holder("hover board%d" % k, x, 2.4, 1.2) for k, x in enumerate([-6.8, -4.8, -2.8], start=1)]
    hall += [
        holder("jump", -0.5, 2.4, 1.6),
        obj("flying scene", active=False),
        obj("flying figure", pos=at(-0.5, 3.2), active=False),
        holder("character up", 4.4, -1.8, 1.2),
        holder("character up1", 3.0, 2.4, 1.2),
        obj("stairs", pos=at(6.0, 0.0), rot=35, components=[animator()]),
        obj("escalator car", pos=at(7.4, 2.2), components=[animator()]),
        holder("escalator landing", 7.4, 1.2, 1.6),
    ]
    # Entries 1 to 3 of the chair list are the chair-or-bed pieces, which take the figure there.
    chairs = ["chair1", "Chair2", "Chair3", "Chair4"] + ["chair%d" % n for n in range(5, 17)]
    names = ["c%d" % n for n in range(1, 19)] + ["baby"]
    scene = place("Enterance", hall, chairs, names, "c1")
    props, clips = airport_props()
    scene["objects"] += props
    scene["clips"] = clips
    return scene


def airport_props():
    """The ticket machine, the curtain, the character grid and the coffee machine, worked by one
    scene1 component: UI objects in the gaps between the rows of holders (screen pixels)."""
    def press(name, rect, method, active=True, enabled=True):
        return obj(name, rect=rect, active=active, components=[on_click("airport props", "scene1", method, enabled)])

    # The ticket machine, right of the first escalator: a screen of four pages over its three
    # buttons and three ticket outputs; the previous button starts off, as page 0 has no previous.
    pages = [obj("ticket welcome", rect=[990, 350, 200, 60],
                 components=[text("Tickets")])]
    pages += [obj(colour + " ticket page", rect=[990, 350, 200, 60], active=False)
              for colour in ("blue", "red", "green")]
    machine = [
        obj("ticket machine", rect=[980, 190, 220, 230]),
        obj("ticket screen", rect=[990, 350, 200, 60], children=pages),
        press("ticket previous", [990, 295, 60, 45], "atmprivsbtn", enabled=False),
        press("ticket next", [1060, 295, 60, 45], "atmnxtbtn"),
        press("ticket ok", [1130, 295, 60, 45], "okbtn"),
    ]
    for k, colour in enumerate(("blue", "red", "green")):
        machine.append(obj(colour + " ticket slot", rect=[990 + 70 * k, 245, 60, 40], components=[animator()]))
        machine.append(obj(colour + " ticket", rect=[990 + 70 * k, 195, 60, 45], active=False))
    coffee = [
        obj("coffee machine", rect=[1205, 345, 65, 75], components=[{"type": "ParticleEmitter"}]),
        press("coffee on", [1210, 295, 60, 45], "OnBtnClick1"),
        press("coffee off", [1210, 245, 60, 45], "OnBtnClick2", active=False),
    ]
    # Along the top, between the third row's figures and the picker.
    curtain_and_grid = [
        obj("curtain", rect=[20, 640, 300, 45], components=[animator()]),
        press("close curtain", [20, 640, 90, 45], "closecrtnbtn"),
        press("open curtain", [120, 640, 90, 45], "opncrtnbtn", active=False),
        obj("character grid", rect=[340, 300, 600, 330], components=[animator()]),
        press("open grid", [230, 640, 90, 45], "chbtn1"),
        press("close grid", [330, 640, 90, 45], "chbtn2", active=False),
    ]
    sounds = [sound("curtain sound", "curtain"), sound("ticket sound", "ticket"), sound("coffee sound", "coffee")]
    props = obj("airport props", components=[{"type": "scene1", "slots": {
        "count": 0,
        "closecurtain": ref("curtain"),
        "opencurtain": ref("open curtain"),
        "grid": ref("character grid"),
        "chbutton1": ref("open grid"),
        "chbutton2": ref("close grid"),
        "Atmnxtbutton": ref("ticket next"),
        "Atmpreviousbutton": ref("ticket previous"),
        "t1": ref("blue ticket page"),
        "t2": ref("red ticket page"),
        "t3": ref("green ticket page"),
        "text": ref("ticket welcome"),
        "blu": ref("blue ticket slot"),
        "rd": ref("red ticket slot"),
        "gren": ref("green ticket slot"),
        "blueticket": ref("blue ticket"),
        "redticket": ref("red ticket"),
        "greenticket": ref("green ticket"),
        "btn": ref("coffee off"),
        "curtain": ref("curtain sound", "AudioSource"),
        "atm": ref("ticket sound", "AudioSource"),
        "coffee": ref("coffee sound", "AudioSource"),
        "cofe": ref("coffee machine", "ParticleEmitter"),
    }}])
    clips = {"curtain": 1.0, "ticket": 0.8, "coffee": 3.0}
    return machine + coffee + curtain_and_grid + sounds + [props], clips


# The pictures of the plane to clean, and of its tools; the dust lets the plane show through a little.
PLANE, DUST, FOAM, HOLE = [0.40, 0.60, 0.92], [0.55, 0.42, 0.28, 0.85], [0.93, 0.85, 1.0], [0.18, 0.18, 0.22]
TOOLS = {"spunch": [1.0, 0.85, 0.3], "shower": [0.35, 0.68, 0.95], "drill": [0.85, 0.35, 0.3]}
TOOL_TRAY = [0.86, 0.87, 0.9]


def plane_cleaning():
    """The plane above the apron, in world units: dusty, with three holes, and the three tools
    parked to its right. Figures pass through all of it (tags "col" and "item").

    The tools write each picture's tint white with an alpha, so the colours are the pictures' own:
    the sponge lays white foam over the brown dust, the shower washes both off the blue plane, and
    the drill fades the dark holes into it."""
    plane_size = [7.0, 1.6]
    holes = [obj("hole", pos=[x, y], tag="col", components=[box(0.45, 0.45), image([0.45, 0.45], picture=HOLE)])
             for x, y in [(-2.2, 0.1), (0, -0.2), (2.2, 0.1)]]
    plane = obj("plane", pos=[-4.0, 2.8], tag="col", components=[box(*plane_size), image(plane_size, picture=PLANE)],
                children=[
                    obj("dust", components=[image(plane_size, [1, 1, 1, 1], picture=DUST)]),
                    obj("bubble", components=[image(plane_size, [1, 1, 1, 0], picture=FOAM)]),
                ] + holes)
    slots = {"bubble": ref("bubble"), "dust": ref("dust"), "icon": ref("cleaning icon"), "btn": ref("tools back")}
    tools = [obj(name, pos=[x, 3.9], tag="item",
                 components=[box(0.6, 0.6), body(0, 0, 7), image([0.6, 0.6], picture=TOOLS[name]),
                             {"type": "PlaneCleaning", "slots": slots}])
             for name, x in [("spunch", 1.2), ("shower", 2.5), ("drill", 3.8)]]
    icon = obj("cleaning icon", pos=[2.5, 3.9], components=[animator(), image([4.0, 1.0], picture=TOOL_TRAY)])

    def button(name, rect, method, active=True):
        return obj(name, rect=rect, active=active, components=[on_click("spunch", "PlaneCleaning", method)])

    return [obj("plane cleaning", children=[plane, icon] + tools),
            button("tools", [1150, 20, 110, 60], "onbtnclick1"),
            button("tools back", [1150, 90, 110, 60], "onbtnclick2", active=False)]


def outdoor():
    # The apron: two benches of eight seats, one above the other, a photo spot, baggage carts, a
    # gate scanner and the plane's door that takes a figure up again.
    hall = chair_row(["chair%d" % n for n in range(1, 9)], -8.7, 0.6)
    hall += chair_row(["chair%d" % n for n in range(9, 17)], -8.7, 2.4)
    hall += [
        holder("stand", -7.0, -1.8, 1.2),
        obj("scanner lines", pos=at(-7.0, -1.2), components=[animator()]),
        holder("studio", -4.0, -1.8, 1.4),
        obj("studio photo", pos=at(-4.0, -0.9), active=False),
    ]
    hall += [holder("hover board%d" % k, x, -1.8, 1.2) for k, x in enumerate([-1.0, 1.0, 3.0], start=1)]
    hall += pieces_looks(["none", "none", "none"])
    hall += [
        holder("jump", 6.5, 2.4, 1.6),
        obj("flying scene", active=False),
        obj("flying figure", pos=at(6.5, 3.2), active=False),
        obj("stairs", pos=at(6.5, 0.5), rot=50, components=[animator()]),
        obj("escalator car", pos=at(6.5, 3.0), components=[animator()]),
    ]
    chairs = ["chair%d" % n for n in range(1, 17)]
    scene = place("Outdoor", hall, chairs, ["baby"], "baby")
    cleaning = plane_cleaning()
    scene["objects"][2:2] = cleaning[:1]  # drawn under the hall and its figures
    scene["objects"] += cleaning[1:]
    return scene


if __name__ == "__main__":
    write("enterance.json", enterance())
    write("outdoor.json", outdoor())
