#!/usr/bin/env python3
"""Writes scenes/enterance.json and scenes/outdoor.json: the places of the Character1 figures,
and in "Outdoor" the plane that the player cleans with sponge, shower and drill.

The figures, their hall and its units come from tools/scene_figures.py, which says how far apart
holders must keep. The holders stand in three rows, A (y -1.9), B (y 0.1) and C (y 1.9), left of
screen x 980 (world x 5.1): the right of the screen is the UI's, the picker's panels and in the
"Enterance" the ticket and coffee machines under them. A row C low enough that a figure on a hover
board stays under the picker's buttons and the curtain along the top. Neither place holds a ride
back to itself: the "Enterance" has the escalator up to the "First Floor" and the flight to the
"Outdoor", the "Outdoor" the escalator into the "Enterance". An escalator's car stands right
beside its pad, on a landing, where the figure rides until the next place loads.

Run from anywhere: python3 tools/make_scenes_enterance.py
"""
from scene_figures import LAYERS, at, escalator, figure, floor, hall_layer, holder, lineup, paler, picker, pieces_looks
from scene_json import animator, back_to_hub, body, box, camera, image, obj, on_click, ref, sound, text, write

ROW_A, ROW_B, ROW_C = -1.9, 0.1, 1.9
CHAIR_WIDTH, CHAIR_PITCH = 0.5, 1.3  # a row of chairs: 0.8 free between two


def chair_row(names, x0, y):
    """Chairs side by side from x0 to the right."""
    return [holder(name, x0 + CHAIR_PITCH * i, y, CHAIR_WIDTH) for i, name in enumerate(names)]


def place(scene, hall, chairs, figure_names, picker_target, picker_panels):
    figures = [figure(n, x, y, chairs, LAYERS) for n, x, y in lineup(figure_names)]
    objects = [camera(), floor(), hall_layer(hall, figures)] + picker(picker_target, picker_panels) + back_to_hub()
    return {"scene": scene, "objects": objects}


def enterance():
    # Row A: scanner, studio, the chair-or-bed pieces, the escalator up to the First Floor. Row B:
    # ten chairs. Row C: the hover boards, the flight and three chairs.
    pieces = [("Chair2", -4.4), ("Chair3", -2.4), ("Chair4", -0.4)]
    hall = [
        holder("stand", -8.4, ROW_A, 1.2),
        obj("scanner lines", pos=at(-8.4, ROW_A + 0.6), components=[animator()]),
        holder("studio", -6.4, ROW_A, 1.4),
        obj("studio photo", pos=at(-6.4, ROW_A + 0.9), active=False),
    ]
    hall += [holder(name, x, ROW_A, 1.2) for name, x in pieces]
    hall += pieces_looks(["chair", "bed", "chair"], [(x, ROW_A + 0.5) for _, x in pieces])
    hall += escalator("character up", 1.5, 3.1, ROW_A)
    hall += chair_row(["chair1"] + ["chair%d" % n for n in range(5, 14)], -8.7, ROW_B)
    hall += [holder("hover board%d" % k, x, ROW_C, 1.2) for k, x in enumerate([-8.3, -6.4, -4.5], start=1)]
    hall += [
        holder("jump", -2.3, ROW_C, 1.6),
        obj("flying scene", active=False),
        obj("flying figure", pos=at(-2.3, ROW_C + 0.8), active=False),
    ]
    hall += chair_row(["chair14", "chair15", "chair16"], -0.5, ROW_C)
    # Entries 1 to 3 of the chair list are the chair-or-bed pieces, which take the figure there.
    chairs = ["chair1", "Chair2", "Chair3", "Chair4"] + ["chair%d" % n for n in range(5, 17)]
    names = ["c%d" % n for n in range(1, 19)] + ["baby"]
    scene = place("Enterance", hall, chairs, names, "c1", PICKER_PANELS_OVER_MACHINES)
    props, clips = airport_props()
    scene["objects"] += props
    scene["clips"] = clips
    return scene


# The picker's panels at the right of the screen, over the ticket and coffee machines of the
# "Enterance" (screen y 190 to 420) and under its buttons.
PICKER_PANELS_OVER_MACHINES = [980, 430, 290, 200]
PICKER_PANELS_LOW = [980, 190, 290, 200]  # where the "Outdoor" has no machines


TICKETS = {"blue": [0.45, 0.65, 0.98], "red": [0.96, 0.45, 0.42], "green": [0.5, 0.86, 0.5]}


def airport_props():
    """The ticket machine, the curtain, the character grid and the coffee machine, worked by one
    scene1 component: UI objects at the right of the screen and along the top (screen pixels)."""
    def press(name, rect, method, active=True, enabled=True):
        return obj(name, rect=rect, active=active, components=[on_click("airport props", "scene1", method, enabled)])

    # The ticket machine, right of the first escalator: a screen of four pages over its three
    # buttons and three ticket outputs; the previous button starts off, as page 0 has no previous.
    # Each ticket's page, output and ticket show its colour, so that every press shows a change.
    pages = [obj("ticket welcome", rect=[990, 350, 200, 60],
                 components=[text("Tickets")])]
    pages += [obj(colour + " ticket page", rect=[990, 350, 200, 60], active=False,
                  components=[image(picture=TICKETS[colour]), text(colour + " ticket")])
              for colour in TICKETS]
    machine = [
        obj("ticket machine", rect=[980, 190, 220, 230]),
        obj("ticket screen", rect=[990, 350, 200, 60], children=pages),
        press("ticket previous", [990, 295, 60, 45], "atmprivsbtn", enabled=False),
        press("ticket next", [1060, 295, 60, 45], "atmnxtbtn"),
        press("ticket ok", [1130, 295, 60, 45], "okbtn"),
    ]
    for k, colour in enumerate(TICKETS):
        machine.append(obj(colour + " ticket slot", rect=[990 + 70 * k, 245, 60, 40],
                           components=[animator(), image(picture=paler(TICKETS[colour]))]))
        machine.append(obj(colour + " ticket", rect=[990 + 70 * k, 195, 60, 45], active=False,
                           components=[image(picture=TICKETS[colour]), text(colour)]))
    coffee = [
        obj("coffee machine", rect=[1205, 345, 65, 75], components=[{"type": "ParticleEmitter"}]),
        press("coffee on", [1210, 295, 60, 45], "OnBtnClick1"),
        press("coffee off", [1210, 245, 60, 45], "OnBtnClick2", active=False),
    ]
    # Along the top, between the third row's figures and the picker's buttons, each with its buttons.
    curtain_and_grid = [
        obj("curtain", rect=[20, 640, 300, 45], components=[animator()]),
        press("close curtain", [20, 640, 90, 45], "closecrtnbtn"),
        press("open curtain", [120, 640, 90, 45], "opncrtnbtn", active=False),
        obj("character grid", rect=[340, 640, 300, 45], components=[animator()]),
        press("open grid", [340, 640, 90, 45], "chbtn1"),
        press("close grid", [440, 640, 90, 45], "chbtn2", active=False),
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
    parked to its right, the icon and the buttons under them. Figures pass through all of it (tags "col" and
    "item").

    The tools write each picture's tint white with an alpha, so the colours are the pictures' own:
    the sponge lays white foam over the brown dust, the shower washes both off the blue plane, and
    the drill fades the dark holes into it."""
    plane_size = [7.0, 1.6]
    holes = [obj("hole", pos=[x, y], tag="col", components=[box(0.45, 0.45), image([0.45, 0.45], picture=HOLE)])
             for x, y in [(-2.2, 0.1), (0, -0.2), (2.2, 0.1)]]
    plane = obj("plane", pos=[2.5, 3.2], tag="col", components=[box(*plane_size), image(plane_size, picture=PLANE)],
                children=[
                    obj("dust", components=[image(plane_size, [1, 1, 1, 1], picture=DUST)]),
                    obj("bubble", components=[image(plane_size, [1, 1, 1, 0], picture=FOAM)]),
                ] + holes)
    slots = {"bubble": ref("bubble"), "dust": ref("dust"), "icon": ref("cleaning icon"), "btn": ref("tools back")}
    tools = [obj(name, pos=[x, 3.9], tag="item",
                 components=[box(0.6, 0.6), body(0, 0, 7), image([0.6, 0.6], picture=TOOLS[name]),
                             {"type": "PlaneCleaning", "slots": slots}])
             for name, x in [("spunch", 6.6), ("shower", 7.5), ("drill", 8.4)]]
    icon = obj("cleaning icon", pos=[7.6, 1.8], components=[animator(), image([4.0, 1.0], picture=TOOL_TRAY)])

    def button(name, rect, method, active=True):
        return obj(name, rect=rect, active=active, components=[on_click("spunch", "PlaneCleaning", method)])

    return [obj("plane cleaning", children=[plane, icon] + tools),
            button("tools", [1150, 400, 110, 50], "onbtnclick1"),
            button("tools back", [1030, 400, 110, 50], "onbtnclick2", active=False)]


def outdoor():
    # The apron: two benches of eight seats, one above the other, at the left; along the bottom row
    # a gate scanner, a photo spot, baggage carts and the escalator back into the terminal; the
    # plane above the apron at the right. The benches stand low enough that a figure seated on the
    # upper one stays under the plane.
    row_b, row_c = -0.1, 1.7
    hall = chair_row(["chair%d" % n for n in range(1, 9)], -8.7, row_b)
    hall += chair_row(["chair%d" % n for n in range(9, 17)], -8.7, row_c)
    hall += [
        holder("stand", -8.4, ROW_A, 1.2),
        obj("scanner lines", pos=at(-8.4, ROW_A + 0.6), components=[animator()]),
        holder("studio", -6.4, ROW_A, 1.4),
        obj("studio photo", pos=at(-6.4, ROW_A + 0.9), active=False),
    ]
    hall += [holder("hover board%d" % k, x, ROW_A, 1.2) for k, x in enumerate([-4.4, -2.5, -0.6], start=1)]
    hall += pieces_looks(["none", "none", "none"])
    hall += escalator("character up1", 1.3, 2.9, ROW_A)
    hall += [obj("flying scene", active=False), obj("flying figure", active=False)]
    chairs = ["chair%d" % n for n in range(1, 17)]
    scene = place("Outdoor", hall, chairs, ["baby"], "baby", PICKER_PANELS_LOW)
    cleaning = plane_cleaning()
    scene["objects"][2:2] = cleaning[:1]  # drawn under the hall and its figures
    scene["objects"] += cleaning[1:]
    return scene


if __name__ == "__main__":
    write("enterance.json", enterance())
    write("outdoor.json", outdoor())
