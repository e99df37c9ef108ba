"""The ad objects of a scene: the ad service and the locks that a rewarded ad opens. Scene
generators add what `ad_objects` returns to a scene's top-level objects.

A lock's button first marks the lock as the reward's target, then shows the rewarded ad; its
object name is the key its unlock is stored under, so locks of one name open together.
"""
from scene_json import obj

LOCK_SIZE = 80  # screen pixels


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
    """The ad service and `locks`, (name, x, y) each."""
    return [obj("AdManager", components=[{"type": "AdManager"}])] + [lock(name, x, y) for name, x, y in locks]


# The locks of the shipped scenes that have ads, by scene.
LOCKS = {
    "Ground Floor": [("lock trampoline", 20, 678), ("lock studio", 110, 678)],
    "Selection": [("lock Toy Room", 20, 678)],
}
