// The sound player: one for the whole run, its players and its music setters.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/media.h"
#include "game/scene_flow/sound_manager.h"
#include "tests/game/game_engine.h"

namespace sound_manager_test {
namespace {

using game::SoundManager;

// Each test gets a restarted engine with the sound pack's scenes, so no player registered by an
// earlier test can be found.
class SoundManagerTest : public ::testing::Test, protected gametest::GameEngine {
protected:
    void SetUp() override {
        restart();
        ASSERT_TRUE(usePack(std::string(AIRPORT_TEST_DIR) + "/game/scene_flow/sound_pack"));
    }
    // The frame of zero seconds after the load lets waiting work run without moving the clock.
    void load(const std::string& scene) {
        ASSERT_TRUE(eng->loadSceneNow(scene));
        eng->tick(0);
    }
    // Counts by name over all objects, because a lookup by name returns a single object and would
    // not reveal a second copy.
    std::size_t count(const std::string& name) {
        std::size_t n = 0;
        for (auto* o : eng->allObjects()) n += o->name() == name;
        return n;
    }
    // The false argument makes the lookup include hidden objects, which the hidden "spare player"
    // needs.
    engine::SceneObject& at(const std::string& name) { return eng->find(name, false).get(); }
    engine::AudioSource& source(const std::string& name) { return *at(name).getComponent<engine::AudioSource>(); }
    // Returns the bare pointer so that tests can compare identity: two players may have the same
    // object name.
    SoundManager* playerOn(const std::string& name) { return at(name).getComponent<SoundManager>().raw(); }
};

TEST_F(SoundManagerTest, FirstPlayerStaysThroughLoadsAndLaterCopiesLoseTheirObjects) {
    load("Hall");
    SoundManager* first = playerOn("sound player");
    EXPECT_EQ(SoundManager::instance(*eng), first);
    EXPECT_EQ(source("music").playCount(), 1);

    load("Garden");
    EXPECT_EQ(count("garden player"), 0u);  // gone at its creation step: its music never started
    EXPECT_EQ(count("gate"), 1u);
    EXPECT_EQ(count("sound player"), 1u);
    EXPECT_EQ(SoundManager::instance(*eng), first);

    load("Hall");  // the hall's own copy goes too; the first one and its music stay
    EXPECT_EQ(count("sound player"), 1u);
    // The new copy has the same name as the old one, so the count alone cannot tell which was
    // removed. The pointer shows that the first survived.
    EXPECT_EQ(playerOn("sound player"), first);
    EXPECT_EQ(source("music").playCount(), 1);
    EXPECT_EQ(SoundManager::instance(*eng), first);
    EXPECT_EQ(errors(), 0u);
}

TEST_F(SoundManagerTest, InstanceRegistersTheFirstPlayerOfTheSceneWhenNoneIs) {
    EXPECT_EQ(SoundManager::instance(*eng), nullptr);  // none anywhere: nothing registered
    load("Quiet");
    // Loading this scene registers no player by itself; the call to instance() below finds this
    // one and registers it.
    SoundManager* spare = playerOn("spare player");
    EXPECT_EQ(SoundManager::instance(*eng), spare);
    // Registering also marks the object to be kept, which is why this check must follow the call
    // to instance() and why the player outlives the next load.
    EXPECT_TRUE(at("spare player").keepOnLoad());
    load("Garden");  // the registered one is hidden but alive, so the garden's copy goes
    EXPECT_EQ(count("garden player"), 0u);
    EXPECT_EQ(SoundManager::instance(*eng), spare);
}

// The registration belongs to one engine run. A restart must not hand out a pointer to a player of
// the run before.
TEST_F(SoundManagerTest, ANewRunStartsWithNoPlayer) {
    load("Hall");
    restart();
    EXPECT_EQ(SoundManager::instance(*eng), nullptr);
}

TEST_F(SoundManagerTest, EachPlayerPlaysItsClipOnceOnTheObjectsOwnSource) {
    load("Hall");
    SoundManager& s = *SoundManager::instance(*eng);
    struct Case {
        // A pointer to member function lets the table pair each play method with the clip it must
        // start.
        void (SoundManager::*play)();
        const char* clip;
    };
    // clang-format off
    const Case cases[] = {
        {&SoundManager::PlayEatSound,           "eating"},
        {&SoundManager::PlayItemClickSound,     "itemclick"},
        {&SoundManager::PlaySwipeSound,         "swipe"},
        {&SoundManager::PlayPeelingSound,       "peel"},
        {&SoundManager::PlayChopingSound,       "chop"},
        {&SoundManager::PlayClickSound,         "play"},
        {&SoundManager::PlayAmazingSound,       "amazing"},
        {&SoundManager::PlaylevelCompleteSound, "levelup"},
    };
    // clang-format on
    std::vector<std::string> expected;
    // The plays pile up on one source and are compared as a whole list afterwards, so a swapped
    // clip, a missing play and a double play would all show.
    for (const Case& c : cases) {
        (s.*c.play)();
        expected.push_back(c.clip);
    }
    EXPECT_EQ(source("sound player").oneShots(), expected);
    // Effects must not go through the music source, where the music setters would change them too.
    EXPECT_TRUE(source("music").oneShots().empty());
}

TEST_F(SoundManagerTest, TwoQuickPlaysOverlap) {
    load("Hall");
    SoundManager& s = *SoundManager::instance(*eng);
    s.PlayClickSound();
    // The first clip is still sounding at the second call. Both must be listed: the second play is
    // neither dropped nor merged with the first.
    eng->tick(0.1);  // shorter than the clip
    s.PlayClickSound();
    EXPECT_EQ(source("sound player").oneShots(), (std::vector<std::string>{"play", "play"}));
}

TEST_F(SoundManagerTest, SettersChangeOnlyTheMusic) {
    load("Hall");
    SoundManager& s = *SoundManager::instance(*eng);
    // Both values differ from the 1 that the effect source keeps, so a setter that touched the
    // wrong source would fail below.
    s.SetBackgroundMusicVolume(0.25f);
    s.SetBackgroundMusicPitch(1.5f);
    EXPECT_FLOAT_EQ(source("music").volume, 0.25f);
    EXPECT_FLOAT_EQ(source("music").pitch, 1.5f);
    EXPECT_FLOAT_EQ(source("sound player").volume, 1);
    EXPECT_FLOAT_EQ(source("sound player").pitch, 1);
}

}  // namespace
}  // namespace sound_manager_test
