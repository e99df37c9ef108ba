#pragma once
#include <string>
#include <vector>

#include "engine/component.h"

namespace engine {

// A forward declaration is enough for the describe signatures; the source file includes the
// registry header for the bodies.
template <class T>
class ClassInfo;

// An animator: switched on and off; a state started by name. The last state is kept for tests.
class Animator : public Component {
public:
    std::string defaultState;
    void play(const std::string& state);
    const std::string& lastState() const { return lastState_; }
    int playCount() const { return playCount_; }
    // Holds default states begun by onEnable as well as played ones, so it can be longer than
    // playCount.
    const std::vector<std::string>& history() const { return history_; }
    static void describe(ClassInfo<Animator>& c);
    void onEnable() override;

private:
    std::string lastState_;
    int playCount_ = 0;
    std::vector<std::string> history_;
};

// A sound or particle call as the device would get it: the engine hands each one to Engine::onMedia,
// so a run can show what the player would hear and see.
struct MediaCall {
    enum class Kind { SoundPlay, SoundStop, SoundOnce, ParticlesPlay, ParticlesStop };
    Kind kind;
    std::string object;  // of the audio source or the emitter
    std::string clip;    // of a play or a one-shot; empty when the source has none
    friend bool operator==(const MediaCall&, const MediaCall&) = default;
};

// A sound asset, named in the scene file.
class AudioClip {
public:
    explicit AudioClip(std::string name, float length = 1) : name_(std::move(name)), length_(length) {}
    const std::string& name() const { return name_; }
    float length() const { return length_; }

private:
    std::string name_;
    float length_;
};

// Keeps two separate records: play and stop drive the flag, while one-shots only add to a list of
// names.
class AudioSource : public Component {
public:
    Ref<AudioClip> clip;
    float volume = 1;
    float pitch = 1;
    bool loop = false;
    bool playOnStart = false;

    void play();
    void stop();
    void playOneShot(const Ref<AudioClip>& c);
    // Stays true until stop is called: neither the clip's length nor loop ends it, and nor does
    // switching the source off.
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    const std::vector<std::string>& oneShots() const { return oneShots_; }
    static void describe(ClassInfo<AudioSource>& c);
    void onStart() override;

private:
    bool playing_ = false;
    int playCount_ = 0;
    std::vector<std::string> oneShots_;
};

// Follows the same play and stop rules as AudioSource, without a clip or one-shots.
class ParticleEmitter : public Component {
public:
    bool playOnStart = false;
    void play();
    void stop();
    bool isPlaying() const { return playing_; }
    int playCount() const { return playCount_; }
    static void describe(ClassInfo<ParticleEmitter>& c);
    void onStart() override;

private:
    bool playing_ = false;
    // Counts accepted plays only; stop does not reset it.
    int playCount_ = 0;
};

}  // namespace engine
