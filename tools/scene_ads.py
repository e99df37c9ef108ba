"""The ad objects of a scene: the ad service, the consent flow, the big banner, a button that asks
for a paced interstitial, and the locks that a rewarded ad opens. Scene generators add what
`ad_service` and `ad_button` return (or `ad_objects`, both at once) to a scene's objects, a `lock`
over each thing that LOCKS lists, and `panel_hook()` to the components of a panel that shows the
big banner in the small one's place while it is open.

A lock's button first marks the lock as the reward's target, then shows the rewarded ad; its
object name is the key its unlock is stored under, so locks of one name open together. While a
lock is shown, what it locks is out of use: the lock lies over it on the screen and is drawn after
it, so a tap there reaches the lock; a lock over a ride also holds a `blocker`, a lid that keeps
figures off the ride. The unlock hides the lock, its lid with it.
"""
from scene_json import box, obj, on_click, text

LOCK_SIZE = 80  # screen pixels: a lock is at least this wide and high...
LOCK_MARGIN = 4  # ...and this much larger than what it covers on every side
AD_BUTTON = [1100, 678, 80, 80]
FIRST_AD_AFTER = 5.0  # seconds before the ad button first asks for an interstitial; then 30 s between

# What the locks of the shipped scenes lock, by scene: a button of the scene (by name), or a ride,
# a world object that figures are let go onto. tools/test_locks.py checks that each covers it.
LOCKS = {
    "Ground Floor": {"lock trampoline": "trampoline", "lock studio": "Studio"},
    "Selection": {"lock Toy Room": "Toy Room"},
}


def panel_hook():
    return {"type": "BigBannerHandler"}


def covering(rect):
    """The rectangle of a lock over the screen rectangle `rect`, centred on it."""
    x, y, w, h = rect
    lw, lh = max(LOCK_SIZE, w + 2 * LOCK_MARGIN), max(LOCK_SIZE, h + 2 * LOCK_MARGIN)
    return [x - (lw - w) // 2, y - (lh - h) // 2, lw, lh]


def lock(name, rect, blocker=None):
    """A lock over the screen rectangle `rect` (see `covering`). `blocker`, (x, y, w, h) in world
    units (centre and size), gives it a lid there: a box that figures land on instead of the ride
    beneath it."""
    lid = [obj("lid", pos=blocker[:2], components=[box(*blocker[2:])])] if blocker else None
    return obj(name, rect=rect, children=lid, components=[
        {"type": "RewardedVideoAdCaller"},
        {"type": "Button", "slots": {"onClick": [
            {"target": name, "component": "RewardedVideoAdCaller", "method": "WatchRewardedVideo"},
            {"target": "AdManager", "component": "AdManager", "method": "ShowRewardAd"},
        ]}},
    ])


def ad_service():
    """The ad service, the consent flow, the big banner and the interstitial pacing: nothing on the screen."""
    return [
        obj("AdManager", components=[{"type": "AdManager"}]),
        obj("UmpManager", components=[{"type": "UmpManager"}]),
        obj("BigBanner", components=[{"type": "BigBanner"}]),
        obj("ad caller", components=[
            {"type": "AdCaller", "slots": {"timeRemaining": FIRST_AD_AFTER, "timerIsRunning": True}}]),
    ]


def ad_button():
    """The button "ad button" that asks the pacing for an interstitial."""
    return obj("ad button", rect=AD_BUTTON, components=[on_click("ad caller", "AdCaller", "ShowAd"), text("ad")])


def ad_objects(locks=()):
    """The ad service, "ad button" and the lock objects `locks`."""
    return ad_service() + [ad_button()] + list(locks)
