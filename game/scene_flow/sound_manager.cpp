/*
 * Keeps one component registered class-wide and plays each one-shot clip through that component's
 * own object. Registration happens in onCreate or in the first instance() call, whichever comes
 * first, and both go through registerSelf. The music has a separate reference, which the volume
 * and pitch setters write to.
 */
#include "game/scene_flow/sound_manager.h"

#include "engine/engine.h"

namespace game {

engine::ClassWide<SoundManager> SoundManager::_instance;

void SoundManager::describe(engine::ClassInfo<SoundManager>& c) {
    c.slot("eating", &SoundManager::eating)
        .slot("itemclick", &SoundManager::itemclick)
        .slot("swipe", &SoundManager::swipe)
        .slot("peel", &SoundManager::peel)
        .slot("chop", &SoundManager::chop)
        .slot("play", &SoundManager::play)
        .slot("amazing", &SoundManager::amazing)
        .slot("levelup", &SoundManager::levelup)
        .slot("Background", &SoundManager::Background)
        .method("PlayEatSound", &SoundManager::PlayEatSound)
        .method("PlayItemClickSound", &SoundManager::PlayItemClickSound)
        .method("PlaySwipeSound", &SoundManager::PlaySwipeSound)
        .method("PlayPeelingSound", &SoundManager::PlayPeelingSound)
        .method("PlayChopingSound", &SoundManager::PlayChopingSound)
        .method("PlayClickSound", &SoundManager::PlayClickSound)
        .method("PlayAmazingSound", &SoundManager::PlayAmazingSound)
        .method("PlaylevelCompleteSound", &SoundManager::PlaylevelCompleteSound);
}

// Searches the scenes only while no player is live; after that a call is just a lookup. Callers
// must be ready for null.
SoundManager* SoundManager::instance(engine::Engine& engine) {
    if (!registered()) {
        auto first = engine.findComponent<SoundManager>();
        if (first.empty()) return nullptr;
        first->registerSelf();
    }
    return _instance.get();
}

void SoundManager::onCreate() {
    if (!registered()) {
        registerSelf();
        return;
    }
    // This component may already be the registered one, put there by instance() before this hook
    // ran; the comparison keeps it from destroying itself.
    if (_instance.get() != this) engine().destroy(object());
}

bool SoundManager::registered() { return _instance.live(); }

void SoundManager::registerSelf() {
    _instance.set(*this);
    // The whole object is kept, so the audio source that playOnce needs survives with the
    // component.
    object().setKeepOnLoad(true);
}

// Both setters need Background to be bound in the scene data.
void SoundManager::SetBackgroundMusicVolume(float value) { Background->volume = value; }
void SoundManager::SetBackgroundMusicPitch(float value) { Background->pitch = value; }

void SoundManager::PlayEatSound() { playOnce(eating); }
void SoundManager::PlayItemClickSound() { playOnce(itemclick); }
void SoundManager::PlaySwipeSound() { playOnce(swipe); }
void SoundManager::PlayPeelingSound() { playOnce(peel); }
void SoundManager::PlayChopingSound() { playOnce(chop); }
void SoundManager::PlayClickSound() { playOnce(play); }
void SoundManager::PlayAmazingSound() { playOnce(amazing); }
void SoundManager::PlaylevelCompleteSound() { playOnce(levelup); }

// The source is looked up afresh at each call and must sit on this object.
void SoundManager::playOnce(const engine::Ref<engine::AudioClip>& clip) {
    getComponent<engine::AudioSource>()->playOneShot(clip);
}

}  // namespace game
