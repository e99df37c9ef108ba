#include "engine/media.h"

#include "engine/engine.h"
#include "engine/registry.h"

namespace engine {

namespace {

void report(const Component& c, MediaCall::Kind kind, std::string clip = {}) {
    Engine& engine = c.engine();
    if (engine.onMedia) engine.onMedia(MediaCall{kind, c.object().name(), std::move(clip)});
}

}  // namespace

void Animator::play(const std::string& state) {
    lastState_ = state;
    ++playCount_;
    history_.push_back(state);
}

void Animator::onEnable() {
    // Switching an animator on starts its default state from the beginning.
    if (!defaultState.empty()) {
        // Sets the state directly instead of calling play, so playCount_ does not rise, though the
        // history grows.
        lastState_ = defaultState;
        history_.push_back(defaultState);
    }
}

void Animator::describe(ClassInfo<Animator>& c) { c.slot("defaultState", &Animator::defaultState); }

void AudioSource::play() {
    if (!live()) return;  // a source on a hidden object or switched off does not sound
    playing_ = true;
    ++playCount_;
    report(*this, MediaCall::Kind::SoundPlay, clip.empty() ? std::string() : clip->name());
}

void AudioSource::stop() {
    playing_ = false;
    if (inWorld()) report(*this, MediaCall::Kind::SoundStop);
}

void AudioSource::playOneShot(const Ref<AudioClip>& c) {
    const AudioClip& clipToPlay = c.get();
    if (!live()) return;
    oneShots_.push_back(clipToPlay.name());
    report(*this, MediaCall::Kind::SoundOnce, clipToPlay.name());
}

void AudioSource::onStart() {
    if (playOnStart) play();
}

void AudioSource::describe(ClassInfo<AudioSource>& c) {
    c.slot("clip", &AudioSource::clip)
        .slot("volume", &AudioSource::volume)
        .slot("pitch", &AudioSource::pitch)
        .slot("loop", &AudioSource::loop)
        .slot("playOnStart", &AudioSource::playOnStart);
}

void ParticleEmitter::play() {
    if (!live()) return;
    playing_ = true;
    ++playCount_;
    report(*this, MediaCall::Kind::ParticlesPlay);
}

void ParticleEmitter::stop() {
    playing_ = false;
    if (inWorld()) report(*this, MediaCall::Kind::ParticlesStop);
}

void ParticleEmitter::onStart() {
    // Goes through play, so an emitter that is not live at its start neither plays nor counts.
    if (playOnStart) play();
}

void ParticleEmitter::describe(ClassInfo<ParticleEmitter>& c) { c.slot("playOnStart", &ParticleEmitter::playOnStart); }

}  // namespace engine
