#!/usr/bin/env python3
"""Writes scenes/selection.json: the hub, where the game starts.

The scene opens with the loading panel over the whole screen; after four seconds it gives way to
"gameplay", which holds every button of the hub. All of them are bound to the one BTN on "hub
buttons", which tells them apart by their object names:

- the ten places, each button named after the scene it loads ("Selection" loads the hub again and
  asks for an interstitial, "Play" loads it without one), "Rate" and "More" for the store pages;
- the doors, a red "door 1" in its frame and a blue "door 2", in one doorway: "Button1" and "Button2"
  swap the two door objects, "close" and "open" switch the first door's picture only (its frame
  stays, around the second door);
- two prop pairs, "close1"/"open1" (a window) and "close2"/"open2" (a shutter): each button, a
  picture of its look labelled with what a press does, hides itself and shows its pair;
- the car: "btn" drives it in and shows "Buttoncar" 3 s later; "Buttoncar" drives it away and hides
  itself 2 s later;
- the cash machine "Button": one note more a press, eight a visit.

The sound player sits here too, with the music on its child "music": the first one created stays
through every scene load, and the copy that comes with each later visit of the hub goes at once.
The ad service and the hub's rewarded lock come from scene_ads: the loading screen hides the small
banner while it is up and shows it when it goes, and "Selection" asks for an interstitial. The
lock "lock Toy Room" lies over the "Toy Room" button, after it, so that a tap there reaches the
lock until a rewarded ad opens it. It and "ad button" come up with "gameplay": the loading panel,
a picture over the whole screen and the last object of the scene, takes every tap while it is up.
UI rectangles are screen pixels, origin at the bottom left of the 1280 x 768 screen.

Run from anywhere: python3 tools/make_scene_selection.py
"""
import scene_ads
from scene_json import HUB, SCREEN, animator, camera, image, obj, on_click, ref, sound, text, write

PLACES = [["Ground Floor", "First Floor", "Cafe", "Control Room", "Park"],
          ["Plane Inside", "Room1", "Room2", "Toy Room", HUB]]
NOTES = 8
CLIPS = {"car": 2.0, "atm": 0.4, "music": 60.0, "eating": 0.8, "itemclick": 0.2, "swipe": 0.3, "peel": 0.5,
         "chop": 0.3, "play": 0.2, "amazing": 1.2, "levelup": 1.5}


def hub_button(name, rect, label=None, active=True, look=None):
    """A button of the hub; with a `look` it is a picture of that colour."""
    pictured = [image(picture=look)] if look else []
    return obj(name, rect=rect, active=active,
               components=pictured + [on_click("hub buttons", "BTN", "OnBtnClick"), text(label or name)])


def picture(name, rect, colour, active=True, extra=None, children=None):
    return obj(name, rect=rect, active=active, components=[image(picture=colour)] + (extra or []), children=children)


def place_buttons():
    out = []
    for row, names in enumerate(PLACES):
        out += [hub_button(name, [60 + 236 * i, 560 - 90 * row, 200, 70]) for i, name in enumerate(names)]
    return out + [
        hub_button("Rate", [60, 380, 200, 70]),
        hub_button("Play", [540, 380, 200, 70]),
        hub_button("More", [1020, 380, 200, 70]),
    ]


# The doorway of the two doors, and their looks: "close" takes only the first door's picture away,
# so its frame, a part of it, stays around the second; "Button1" takes the first door, frame and all.
DOORWAY = [60, 40, 160, 260]
FRAME = 10  # pixels
RED_DOOR, BLUE_DOOR, DOOR_FRAME = [0.78, 0.33, 0.24], [0.33, 0.52, 0.82], [0.42, 0.27, 0.16]
# The prop pairs, each button a picture of its look with a label that says what a press does.
CLOSED_WINDOW, OPEN_WINDOW = [0.50, 0.66, 0.88], [1.00, 0.92, 0.58]
CLOSED_SHUTTER, OPEN_SHUTTER = [0.62, 0.63, 0.68], [0.80, 0.93, 0.74]
NOTE = [0.56, 0.80, 0.50]
CAR = [0.95, 0.78, 0.40]


def door_frame():
    x, y, w, h = DOORWAY
    bars = {"door1 frame left": [x - FRAME, y, FRAME, h], "door1 frame right": [x + w, y, FRAME, h],
            "door1 frame top": [x - FRAME, y + h, w + 2 * FRAME, FRAME]}
    return [picture(name, rect, DOOR_FRAME) for name, rect in bars.items()]


def doors():
    return [
        picture("door1", DOORWAY, RED_DOOR, extra=[text("door 1")], children=door_frame()),
        picture("door2", DOORWAY, BLUE_DOOR, active=False, extra=[text("door 2")]),
        hub_button("Button1", [240, 230, 120, 50], "swap doors"),
        hub_button("Button2", [240, 170, 120, 50], "swap back"),
        hub_button("close", [240, 110, 120, 50], "close door"),
        hub_button("open", [240, 50, 120, 50], "open door"),
    ]


def prop_pairs():
    return [
        hub_button("close1", [400, 200, 120, 60], "open window", look=CLOSED_WINDOW),
        hub_button("open1", [400, 200, 120, 60], "close window", active=False, look=OPEN_WINDOW),
        hub_button("close2", [400, 110, 120, 60], "open shutter", look=CLOSED_SHUTTER),
        hub_button("open2", [400, 110, 120, 60], "close shutter", active=False, look=OPEN_SHUTTER),
    ]


def car():
    return [
        picture("car", [560, 60, 260, 140], CAR, extra=[animator(), text("car")]),
        sound("car sound", "car"),
        hub_button("btn", [560, 220, 120, 50], "drive in"),
        hub_button("Buttoncar", [700, 220, 120, 50], "drive away", active=False),
    ]


def cash_machine():
    notes = [picture("dollar%d" % k, [880 + 40 * ((k - 1) % 4), 230 - 50 * ((k - 1) // 4), 36, 44], NOTE,
                     active=False)
             for k in range(1, NOTES + 1)]
    return [hub_button("Button", [880, 40, 160, 120], "cash machine"), sound("atm sound", "atm")] + notes


def hub_component():
    return obj("hub buttons", components=[{"type": "BTN", "slots": {
        "door1": ref("door1"), "door2": ref("door2"),
        "open1": ref("open1"), "open2": ref("open2"),
        "close1": ref("close1"), "close2": ref("close2"),
        "car": ref("car"), "btn": ref("Buttoncar"),
        "dollar": [ref("dollar%d" % k) for k in range(1, NOTES + 1)],
        "count": 0,
        "atm": ref("atm sound", "AudioSource"),
        "sound": ref("car sound", "AudioSource"),
    }}])


def sound_player():
    clips = {slot: {"clip": slot} for slot in ["eating", "itemclick", "swipe", "peel", "chop", "play", "amazing",
                                              "levelup"]}
    clips["Background"] = ref("music", "AudioSource")
    return obj("SoundManager", components=[{"type": "AudioSource"}, {"type": "SoundManager", "slots": clips}],
               children=[obj("music", components=[{"type": "AudioSource", "slots": {
                   "clip": {"clip": "music"}, "loop": True, "playOnStart": True, "volume": 0.5}}])])


def ads_on_screen(buttons):
    """The ad button, and each lock over the button it locks."""
    rect = {b["name"]: b["rect"] for b in buttons if "rect" in b}
    return [scene_ads.ad_button()] + [scene_ads.lock(name, scene_ads.covering(rect[button]))
                                      for name, button in scene_ads.LOCKS[HUB].items()]


def selection_scene():
    buttons = place_buttons() + doors() + prop_pairs() + car() + cash_machine()
    gameplay = obj("gameplay", active=False, children=[
        obj("title", rect=[440, 680, 400, 60], components=[text("Where to?")]),
    ] + buttons + ads_on_screen(buttons))
    return {"scene": HUB, "clips": CLIPS, "objects": [
        camera(),
        gameplay,
        obj("loading screen", components=[{"type": "Loading", "slots": {
            "loadingpenal": ref("loading panel"), "gameplay": ref("gameplay")}}]),
        hub_component(),
        sound_player(),
    ] + scene_ads.ad_service() + [
        obj("loading panel", rect=[0, 0, SCREEN[0], SCREEN[1]], components=[image(), text("Loading...")]),
    ]}


if __name__ == "__main__":
    write("selection.json", selection_scene())
