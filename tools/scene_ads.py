"""The ad objects of a scene: the ad service, the consent flow, the big banner, a button that asks
for a paced interstitial, and the locks that a rewarded ad opens. Scene generators add what
`ad_objects` returns to a scene's top-level objects, and `panel_hook()` to the components of a
panel that shows the big banner in the small one's place while it is open.

A lock's button first marks the lock as the reward's target, then shows the rewarded ad; its
object name is the key its unlock is stored under, so locks of one name open together.
"""
from scene_json import obj, on_click, text

LOCK_SIZE = 80  # screen pixels
AD_BUTTON = [1100, 678, 80, 80]
FIRST_AD_AFTER = 5.0  # seconds before the ad button first asks for an interstitial; then 30 s between


def panel_hook():
    return {"type": "BigBannerHandler"}


def lock(name, x, y):
    """A lock with its bottom-left corner at screen point (x, y)."""
    return obj(name, rect=[x, y, LOCK_SIZE, LOCK_SIZE], components=[
        {"type": "RewardedVideoAdCaller"},
        {"type": "Button", "slots": {"onClick": [
            {"target": name, "component": "RewardedVideoAdCaller", "method": "WatchRewardedVideo"},
            {"target": "AdManager", "component": "AdManager", "method": "ShowRewardAd"},
        ]}},
    ])


def ad_objects(locks=()):
    """The ad service, the consent flow, the big banner, the paced interstitial button "ad button"
    and `locks`, (name, x, y) each."""
    return [
        obj("AdManager", components=[{"type": "AdManager"}]),
        obj("UmpManager", components=[{"type": "UmpManager"}]),
        obj("BigBanner", components=[{"type": "BigBanner"}]),
        obj("ad caller", components=[
            {"type": "AdCaller", "slots": {"timeRemaining": FIRST_AD_AFTER, "timerIsRunning": True}}]),
        obj("ad button", rect=AD_BUTTON, components=[on_click("ad caller", "AdCaller", "ShowAd"), text("ad")]),
    ] + [lock(name, x, y) for name, x, y in locks]


# The locks of the shipped scenes that have ads, by scene.
LOCKS = {
    "Ground Floor": [("lock trampoline", 20, 678), ("lock studio", 110, 678)],
    "Selection": [("lock Toy Room", 20, 678)],
}
