/*
 * Checks what game::Eating does when its object touches a fruit or the face, with contacts sent by
 * hand. build() makes the object with three hidden fillings as its children, three particle
 * effects and one sound, and fills the slots by name. The tests then compare the fillings' flags,
 * the play counts and the parent. Play counts add up within one world, so the table tests rebuild
 * for each row.
 */
#include "game/activities/eating.h"
#include "tests/game/activities/activity_fixture.h"

namespace activities_test {
namespace {

using engine::AudioSource;
using engine::ParticleEmitter;

// The glass (or a food item) with its fillings, the fruits' particle effects and the eating sound.
class EatingTest : public ActivityFixture {
protected:
    SceneObject* self = nullptr;
    SceneObject* table = nullptr;
    SceneObject* sounds = nullptr;
    std::vector<SceneObject*> fillings;       // mango, grapes, apple
    std::vector<ParticleEmitter*> particles;  // particle1..3
    game::Eating* c = nullptr;

    void SetUp() override { build("glass", "Untagged"); }

    // The name and tag are parameters because the rules at the face depend on both. `self` gets
    // the fillings as children whatever its name, so a sandwich has them too and can show that
    // they are left alone.
    void build(const std::string& name, const std::string& tag) {
        fresh();
        fillings.clear();
        particles.clear();
        table = &add("table");
        self = &item(name, tag, table);
        self->setLocalPosition({120, 40, 0});
        for (const char* f : {"mango juice", "grape juice", "apple juice"}) fillings.push_back(&add(f, self));
        for (auto* f : fillings) f->hide();
        for (int k = 1; k <= 3; ++k)
            particles.push_back(&add("splash " + std::to_string(k)).addComponent<ParticleEmitter>());
        sounds = &add("sounds");
        c = &self->addComponent<game::Eating>();
        setSlot(*c, "eat", shared(sounds->addComponent<AudioSource>()));
        setSlot(*c, "mango", shared(*fillings[0]));
        setSlot(*c, "grapes", shared(*fillings[1]));
        setSlot(*c, "apple", shared(*fillings[2]));
        // Slot names count from 1 and the list from 0, so "particle3" is particles[2].
        for (int k = 0; k < 3; ++k) setSlot(*c, "particle" + std::to_string(k + 1), shared(*particles[k]));
    }

    // x is in layer units: -300 is -3 in the world, well away from the object. Contacts are sent
    // by hand, so distance does not matter to them.
    SceneObject& fruit(const std::string& name, float x) {
        SceneObject& o = boxed(name);
        o.setLocalPosition({x, 0, 0});
        return o;
    }
    int eats() { return sounds->getComponent<AudioSource>()->playCount(); }
    std::vector<bool> shownFillings() {
        std::vector<bool> out;
        for (auto* f : fillings) out.push_back(f->activeSelf());
        return out;
    }
    std::vector<int> particlePlays() {
        std::vector<int> out;
        for (auto* p : particles) out.push_back(p->playCount());
        return out;
    }
};

TEST_F(EatingTest, TheGlassTakesTheJuiceOfTheFruitItTouches) {
    const struct {
        const char* fruit;
        std::vector<bool> shown;
        // Expected play counts for particle1 to particle3. The order does not follow the fillings:
        // mango plays the third effect and apple the first.
        std::vector<int> particles;
    } fruits[] = {
        {"mango", {true, false, false}, {0, 0, 1}},
        {"grapes", {false, true, false}, {0, 1, 0}},
        {"apple", {false, false, true}, {1, 0, 0}},
    };
    for (const auto& f : fruits) {
        SCOPED_TRACE(f.fruit);
        build("glass", "Untagged");
        // For mango and apple this filling has to be hidden again; for grapes it has to end up
        // shown although it already was.
        fillings[1]->show();  // whatever was in the glass before
        Vec3 before = self->worldPosition();
        SceneObject& fruitObject = fruit(f.fruit, -300);

        touch(*self, fruitObject);

        EXPECT_EQ(self->parent(), &fruitObject);
        // The glass becomes a child of the fruit but must not jump, so the reparenting has to keep
        // its world position.
        expectNear(self->worldPosition(), before);
        EXPECT_EQ(shownFillings(), f.shown);
        EXPECT_EQ(particlePlays(), f.particles);
        EXPECT_EQ(eats(), 0);
        // Nothing of the glass's body, collider or picture changes.
        EXPECT_TRUE(boxOn(*self));
        EXPECT_TRUE(imageOn(*self));
        EXPECT_EQ(bodyOf(*self).bodyType(), engine::BodyType::Dynamic);
        EXPECT_EQ(bodyOf(*self).gravityScale(), 1);
    }
}

TEST_F(EatingTest, AtASecondFruitTheGlassChangesJuiceAndFollowsThatFruit) {
    touch(*self, fruit("mango", -300));
    SceneObject& apple = fruit("apple", 300);
    touch(*self, apple);
    EXPECT_EQ(self->parent(), &apple);
    EXPECT_EQ(shownFillings(), (std::vector<bool>{false, false, true}));
    // Counts add up over both contacts: the third effect is from the mango, the first from the
    // apple.
    EXPECT_EQ(particlePlays(), (std::vector<int>{1, 0, 1}));

    Vec3 before = self->worldPosition();
    apple.setLocalPosition({400, 0, 0});
    // The apple moves from 300 to 400 layer units, which is 1 world unit at scale 0.01, and the
    // glass must move by the same amount as its child.
    EXPECT_NEAR(self->worldPosition().x, before.x + 1, 1e-4);
}

TEST_F(EatingTest, AtTheFaceTheGlassIsEmptiedAndTheFoodEaten) {
    const struct {
        const char* name;
        const char* tag;
        bool hidden;
        int eats;
    } cases[] = {
        {"glass", "Untagged", false, 1},
        // Both rows: the fillings go and `eat` starts, then the glass itself goes and `eat` starts again.
        {"glass", "Player", true, 2},
        {"sandwich", "Player", true, 1},
        {"sandwich", "Untagged", false, 0},
        {"Glass", "Untagged", false, 0},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(std::string(k.name) + "/" + k.tag);
        build(k.name, k.tag);
        fillings[0]->show();
        touch(*self, "face");
        EXPECT_EQ(!self->activeSelf(), k.hidden);
        EXPECT_EQ(eats(), k.eats);
        const bool glass = std::string(k.name) == "glass";
        // Emptying goes by the name alone. A hidden sandwich still has its filling's own flag on,
        // because hiding a parent does not change the flags of its children.
        EXPECT_EQ(fillings[0]->activeSelf(), !glass);
        EXPECT_EQ(self->parent(), table);
        EXPECT_EQ(errors(), 0u) << lastLine();
    }

    // An empty glass at the face still plays the sound; other touched names do nothing.
    build("glass", "Untagged");
    touch(*self, "face");
    EXPECT_EQ(eats(), 1);
    // Names that differ only in case or are cut short must not match, so parent, sound and effects
    // stay as they were.
    for (const char* other : {"Face", "Mango", "grape", "fried"}) touch(*self, other);
    EXPECT_EQ(eats(), 1);
    EXPECT_EQ(self->parent(), table);
    EXPECT_EQ(particlePlays(), (std::vector<int>{0, 0, 0}));
}

TEST_F(EatingTest, DragsMoveNothing) {
    Vec3 before = self->worldPosition();
    // The object has a body, collider and picture like the draggable things, yet a drag and its
    // release must neither move it nor raise a fault.
    dragEvent(*self, screenOf(4, 4));
    releaseEvent();
    expectNear(self->worldPosition(), before);
    EXPECT_EQ(errors(), 0u) << lastLine();
}

TEST_F(EatingTest, AMissingSlotEndsTheRuleWithOneFault) {
    // Empties one slot after setup. The mango rule changes the parent first, then faults at the
    // effect, so its filling is never shown.
    setSlot(*c, "particle3", engine::ComponentPtr());
    SceneObject& mango = fruit("mango", -300);
    touch(*self, mango);
    EXPECT_EQ(errors(), 1u);
    EXPECT_NE(lastLine().find("particle3"), std::string::npos) << lastLine();
    EXPECT_EQ(self->parent(), &mango);  // done before the fault
    EXPECT_FALSE(fillings[0]->activeSelf());
    // The fault ends only that one contact. The grapes rule does not need the empty slot and runs
    // through, so the count stays at one.
    touch(*self, fruit("grapes", 300));  // the next contact is handled normally
    EXPECT_TRUE(fillings[1]->activeSelf());
    EXPECT_EQ(errors(), 1u);
}

}  // namespace
}  // namespace activities_test
