#pragma once
#include "engine/class_wide.h"
#include "engine/component.h"
#include "engine/media.h"
#include "engine/ref.h"
#include "engine/registry.h"

namespace game {

// The game's one sound player: the first one created stays, with its object, through every scene
// load; a later scene's copy loses its object at once. Its players and setters are for the scene
// data to bind; no component calls them.
class SoundManager : public engine::Component {
public:
    engine::Ref<engine::AudioClip> eating;
    engine::Ref<engine::AudioClip> itemclick;
    engine::Ref<engine::AudioClip> swipe;
    engine::Ref<engine::AudioClip> peel;
    engine::Ref<engine::AudioClip> chop;
    engine::Ref<engine::AudioClip> play;
    engine::Ref<engine::AudioClip> amazing;
    engine::Ref<engine::AudioClip> levelup;
    engine::Ref<engine::AudioSource> Background;  // the music; may be another source than the object's own

    // The registered sound player, registering the first one of the loaded scenes when none is;
    // null when there is none anywhere.
    static SoundManager* instance(engine::Engine& engine);

    static void describe(engine::ClassInfo<SoundManager>& c);

    void onCreate() override;

    void SetBackgroundMusicVolume(float value);
    void SetBackgroundMusicPitch(float value);

    void PlayEatSound();
    void PlayItemClickSound();
    void PlaySwipeSound();
    void PlayPeelingSound();
    void PlayChopingSound();
    void PlayClickSound();
    void PlayAmazingSound();
    void PlaylevelCompleteSound();

private:
    static engine::ClassWide<SoundManager> _instance;

    static bool registered();
    void registerSelf();
    // Once, on the object's own audio source, without cutting off what it is playing.
    void playOnce(const engine::Ref<engine::AudioClip>& clip);
};

}  // namespace game
