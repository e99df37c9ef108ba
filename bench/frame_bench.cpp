// Engine frames against raw Box2D stepping the same bodies.
//
// How the sides pair: every measurement builds an engine scene and a Box2D world that hold the same
// bodies and fixtures at the same world poses, gives both the same steps, and times them in
// alternating slices of a few steps (which side goes first alternates too), in the thread's
// processor time, so that drift in the machine's speed falls on both alike. A ratio is the
// engine's summed time over Box2D's, both measured in this one run.
//
// What each side does per step:
// - engine: Engine::tick(1/60): input, one fixed physics step (the engine's sync of what changed,
//   Box2D's step, the write-back of awake bodies, the contact diff), each contact begin delivered to
//   the components of both objects, timed calls, frame steps.
// - Box2D: b2World::Step(1/60, 8, 3); in the sweep also a contact listener that collects the
//   step's begins and one handler call per begin that does what the engine side's handlers make
//   the engine do.
//
// frame_vs_box2d (with BM_EngineFrame and BM_RawBox2DStep): a flat scene of 60 static holders and
// 200 falling items, 600 steps after 30 warm-up steps; physics_step_vs_box2d times the engine's
// physics step alone on the same scene.
//
// frame_vs_box2d_<N>_<phase>: N items (bodies) two to a holder, inside a layer scaled by one half,
// in row groups: layer / row / item / badge (a child object of every item) and layer / row /
// holder. Every holder has a contact handler that counts its begins and re-parents one item in
// eight into itself at its first touch, keeping the item's world pose: the engine then sets that
// body's pose again and wakes it and what touches it, and the Box2D side's handler does the same
// two calls. The Box2D side makes its bodies and fixtures in the order the engine makes them.
// Phases: "settling" is the 60 steps after the first frame (the first frame builds the bodies on
// the engine side and is not timed): falls, landings, contact begins, re-parenting; it is measured
// three times on fresh scenes (small scenes repeated to a twentieth of a second each time) and the
// median of the three ratios is reported. "resting" is the steps once every body on both sides
// sleeps: parts of ten paired slices, at least nine of them and a quarter of a second in all, and
// the median of their ratios.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <algorithm>
#include <cstdio>
#include <memory>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "bench/cpu_time.h"

using namespace engine;

namespace {

constexpr float kStep = 1.0f / 60.0f;
constexpr int kVelocityIterations = 8, kPositionIterations = 3;
// Times `steps` steps of both sides in alternating slices; adds each side's time to its total.
template <class A, class B>
void pairedSlices(A& a, B& b, int steps, int slice, double& aTime, double& bTime) {
    for (int done = 0, turn = 0; done < steps; done += slice, ++turn) {
        int n = std::min(slice, steps - done);
        auto runA = [&] {
            double t0 = cpuSeconds();
            for (int i = 0; i < n; ++i) a.frame();
            aTime += cpuSeconds() - t0;
        };
        auto runB = [&] {
            double t0 = cpuSeconds();
            for (int i = 0; i < n; ++i) b.frame();
            bTime += cpuSeconds() - t0;
        };
        if (turn % 2) {
            runB();
            runA();
        } else {
            runA();
            runB();
        }
    }
}

void addBox(b2Body* body, b2Vec2 size, b2Vec2 center = {0, 0}) {
    b2PolygonShape shape;
    shape.SetAsBox(size.x / 2, size.y / 2, center, 0);
    b2FixtureDef fd;
    fd.shape = &shape;
    fd.density = 1.0f;
    fd.friction = 0.4f;
    body->CreateFixture(&fd);
}

b2Body* addBody(b2World& world, b2BodyType type, b2Vec2 pos) {
    b2BodyDef def;
    def.type = type;
    def.position = pos;
    return world.CreateBody(&def);
}

// ---------------------------------------------------------------- the flat headline scene

constexpr int kHolders = 60;
constexpr int kItems = 200;

struct Layout {
    static b2Vec2 holder(int i) { return {i * 3.0f, 0.0f}; }
    static inline const b2Vec2 kHolderSize{2.0f, 0.5f};
    // Items drop in columns over the holders, a little off centre so the stacks topple and slide.
    static b2Vec2 item(int j) { return {(j % kHolders) * 3.0f + 0.1f * (j / kHolders), 1.5f + 1.2f * (j / kHolders)}; }
    static inline const b2Vec2 kItemSize{0.8f, 0.8f};
};

class Catcher : public Component {
public:
    int caught = 0;
    void onContactBegin(const Contact&) override { ++caught; }
};

struct EngineScene {
    Engine engine;
    EngineScene() {
        for (int i = 0; i < kHolders; ++i) {
            SceneObject& h = engine.createObject("holder");
            h.setLocalPosition({Layout::holder(i).x, Layout::holder(i).y, 0});
            h.addComponent<BoxCollider>().size = {Layout::kHolderSize.x, Layout::kHolderSize.y};
        }
        for (int j = 0; j < kItems; ++j) {
            SceneObject& o = engine.createObject("item");
            o.setLocalPosition({Layout::item(j).x, Layout::item(j).y, 0});
            o.addComponent<BoxCollider>().size = {Layout::kItemSize.x, Layout::kItemSize.y};
            o.addComponent<RigidBody>();
            o.addComponent<Catcher>();
        }
    }
    void frame() { engine.tick(kStep); }
};

struct RawScene {
    b2World world{b2Vec2(0.0f, -9.81f)};
    RawScene() {
        for (int i = 0; i < kHolders; ++i)
            addBox(addBody(world, b2_staticBody, Layout::holder(i)), Layout::kHolderSize);
        for (int j = 0; j < kItems; ++j) addBox(addBody(world, b2_dynamicBody, Layout::item(j)), Layout::kItemSize);
    }
    void frame() { world.Step(kStep, kVelocityIterations, kPositionIterations); }
};

// Both scenes start from the same layout and have taken the same number of steps when timed.
constexpr int kWarmSteps = 30;
constexpr int kTimedSteps = 600;

template <class Scene>
void runFrames(benchmark::State& state) {
    for (auto _ : state) {
        state.PauseTiming();
        auto scene = std::make_unique<Scene>();
        for (int i = 0; i < kWarmSteps; ++i) scene->frame();
        state.ResumeTiming();
        for (int i = 0; i < kTimedSteps; ++i) scene->frame();
        state.PauseTiming();
        scene.reset();
        state.ResumeTiming();
    }
    state.SetItemsProcessed(state.iterations() * kTimedSteps);
}

void BM_EngineFrame(benchmark::State& state) { runFrames<EngineScene>(state); }
void BM_RawBox2DStep(benchmark::State& state) { runFrames<RawScene>(state); }
BENCHMARK(BM_EngineFrame)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_RawBox2DStep)->Unit(benchmark::kMillisecond);

struct PhysicsStepOnly {
    EngineScene scene;
    void frame() { scene.engine.physics().step(); }
};

struct HeadlineRatios {
    double frame, physics;
};

HeadlineRatios headlineRatios() {
    constexpr int kRounds = 5, kSlice = 20;
    double frameTime = 0, physicsTime = 0, rawTime = 0, rawTime2 = 0;
    for (int r = 0; r < kRounds; ++r) {
        EngineScene framed;
        PhysicsStepOnly stepped;
        RawScene raw, raw2;
        for (int i = 0; i < kWarmSteps; ++i) {
            framed.frame();
            stepped.frame();
            raw.frame();
            raw2.frame();
        }
        pairedSlices(framed, raw, kTimedSteps, kSlice, frameTime, rawTime);
        pairedSlices(stepped, raw2, kTimedSteps, kSlice, physicsTime, rawTime2);
    }
    return {frameTime / rawTime, physicsTime / rawTime2};
}

// ---------------------------------------------------------------- the sweep

constexpr int kColumns = 100;
constexpr float kLayerScale = 0.5f;
constexpr float kRowPitch = 4.0f;
constexpr int kSnapEvery = 8;
const b2Vec2 kHolderSize{2.0f, 0.5f};
const b2Vec2 kItemSize{0.8f, 0.8f};

// World poses, shared by both sides: holder i in a grid; items 2h and 2h+1 stacked over holder h,
// a tenth of a unit apart so that they land within a few steps.
b2Vec2 holderAt(int i) { return {(i % kColumns) * 3.0f, (i / kColumns) * kRowPitch}; }
b2Vec2 itemAt(int j) {
    b2Vec2 h = holderAt(j / 2);
    return {h.x + 0.05f * (j % 2), h.y + 0.75f + 0.9f * (j % 2)};
}
bool snaps(int item) { return item % kSnapEvery == 0; }

// The handler on every holder of the engine side.
class SnapHolder : public Component {
public:
    int begins = 0;
    void onContactBegin(const Contact& contact) override {
        ++begins;
        SceneObject& other = contact.other();
        if (other.tag() == "snap" && other.parent() != &object()) other.setParent(&object());
    }
};

struct SweepEngine {
    Engine engine;
    int items;
    explicit SweepEngine(int n) : items(n) {
        SceneObject& layer = engine.createObject("layer");
        layer.setLocalScale(kLayerScale);
        int holders = (n + 1) / 2;
        std::vector<SceneObject*> rows;
        for (int r = 0; r * kColumns < holders; ++r) {
            SceneObject& row = engine.createObject("row", &layer);
            row.setLocalPosition({0, r * kRowPitch / kLayerScale, 0});
            rows.push_back(&row);
        }
        auto local = [&](b2Vec2 world) {
            int r = static_cast<int>(world.y / kRowPitch + 0.001f);
            return std::pair{rows[r], Vec3{world.x / kLayerScale, (world.y - r * kRowPitch) / kLayerScale, 0}};
        };
        for (int i = 0; i < holders; ++i) {
            auto [row, at] = local(holderAt(i));
            SceneObject& h = engine.createObject("holder", row);
            h.setLocalPosition(at);
            h.addComponent<BoxCollider>().size = {kHolderSize.x / kLayerScale, kHolderSize.y / kLayerScale};
            h.addComponent<SnapHolder>();
        }
        for (int j = 0; j < n; ++j) {
            auto [row, at] = local(itemAt(j));
            SceneObject& o = engine.createObject("item", row);
            o.setLocalPosition(at);
            if (snaps(j)) o.setTag("snap");
            o.addComponent<RigidBody>();
            o.addComponent<BoxCollider>().size = {kItemSize.x / kLayerScale, kItemSize.y / kLayerScale};
            engine.createObject("badge", &o).setLocalPosition({0, 1, 0});
        }
    }
    void frame() { engine.tick(kStep); }
    bool resting() {
        for (auto* o : engine.allObjects())
            if (auto rb = o->getComponent<RigidBody>(); !rb.empty() && !(rb->velocity() == Vec2{0, 0})) return false;
        return true;
    }
};

struct SweepRaw final : b2ContactListener {
    b2World world{b2Vec2(0.0f, -9.81f)};
    int items;
    std::vector<int> parentOf;  // the holder an item was re-parented into, or -1
    std::vector<int> begins;    // per holder
    std::vector<std::pair<b2Fixture*, b2Fixture*>> begun;

    // Body user data: 1 + holder index for holders, -(1 + item index) for items. Bodies and
    // fixtures are made in the order the engine makes them at its first frame: the items' bodies,
    // then each holder's body and box, then the items' boxes.
    explicit SweepRaw(int n) : items(n), parentOf(n, -1), begins((n + 1) / 2, 0) {
        world.SetContactListener(this);
        std::vector<b2Body*> itemBodies;
        for (int j = 0; j < n; ++j) {
            itemBodies.push_back(addBody(world, b2_dynamicBody, itemAt(j)));
            itemBodies.back()->GetUserData().pointer = static_cast<uintptr_t>(-(1 + static_cast<std::intptr_t>(j)));
        }
        for (int i = 0; i < (n + 1) / 2; ++i) {
            b2Body* b = addBody(world, b2_staticBody, holderAt(i));
            b->GetUserData().pointer = static_cast<uintptr_t>(1 + i);
            addBox(b, kHolderSize);
        }
        for (b2Body* b : itemBodies) addBox(b, kItemSize);
    }
    void BeginContact(b2Contact* c) override { begun.emplace_back(c->GetFixtureA(), c->GetFixtureB()); }

    static std::intptr_t tagOf(b2Body* b) { return static_cast<std::intptr_t>(b->GetUserData().pointer); }
    void handle(b2Body* holder, b2Body* item) {
        int h = static_cast<int>(tagOf(holder) - 1), j = static_cast<int>(-tagOf(item) - 1);
        ++begins[h];
        if (!snaps(j) || parentOf[j] == h) return;
        parentOf[j] = h;
        item->SetTransform(item->GetPosition(), item->GetAngle());
        item->SetAwake(true);
        for (b2ContactEdge* e = item->GetContactList(); e; e = e->next) e->other->SetAwake(true);
    }
    void frame() {
        begun.clear();
        world.Step(kStep, kVelocityIterations, kPositionIterations);
        for (auto [fa, fb] : begun) {
            b2Body* a = fa->GetBody();
            b2Body* b = fb->GetBody();
            if (tagOf(a) > 0 && tagOf(b) < 0) handle(a, b);
            if (tagOf(b) > 0 && tagOf(a) < 0) handle(b, a);
        }
    }
    bool resting() {
        for (b2Body* b = world.GetBodyList(); b; b = b->GetNext())
            if (b->GetType() == b2_dynamicBody && b->IsAwake()) return false;
        return true;
    }
};

struct SweepRatios {
    double settling, resting;
};

double median(std::vector<double> v) {
    std::sort(v.begin(), v.end());
    return v.size() % 2 ? v[v.size() / 2] : (v[v.size() / 2 - 1] + v[v.size() / 2]) / 2;
}

// Each phase is measured in several parts, each a paired ratio of its own, and reported as their
// median: a part that another program on the machine disturbed moves it little.
SweepRatios sweepRatios(int n) {
    constexpr int kSettlingSteps = 60, kSettlingSlice = 5, kRestingSlice = 20, kSlicesPerPart = 10;
    constexpr int kSettlingParts = 3, kMinRestingParts = 9, kMaxSettleSteps = 3000;
    constexpr double kPartSeconds = 0.05;  // a settling part repeats small scenes until it has this much
    constexpr double kRestingSeconds = 0.25;
    std::vector<double> settling, resting;
    for (int part = 0; part < kSettlingParts; ++part) {
        double engineTime = 0, rawTime = 0;
        bool first = part == 0;
        do {
            SweepEngine engineSide(n);
            SweepRaw rawSide(n);
            engineSide.frame();  // the first frame builds the engine's bodies
            rawSide.frame();
            pairedSlices(engineSide, rawSide, kSettlingSteps, kSettlingSlice, engineTime, rawTime);
            if (!first) continue;
            first = false;
            for (int i = 0; i < kMaxSettleSteps && !(engineSide.resting() && rawSide.resting()); i += 10)
                for (int k = 0; k < 10; ++k) {
                    engineSide.frame();
                    rawSide.frame();
                }
            double restEngine = 0;
            while (resting.size() < kMinRestingParts || restEngine < kRestingSeconds) {
                double e = 0, r = 0;
                for (int k = 0; k < kSlicesPerPart; ++k)
                    pairedSlices(engineSide, rawSide, kRestingSlice, kRestingSlice, e, r);
                resting.push_back(e / r);
                restEngine += e;
            }
        } while (engineTime < kPartSeconds);
        settling.push_back(engineTime / rawTime);
    }
    return {median(settling), median(resting)};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    HeadlineRatios h = headlineRatios();
    std::printf("ratio frame_vs_box2d=%.3f\n", h.frame);
    std::printf("ratio physics_step_vs_box2d=%.3f\n", h.physics);
    for (int n : {100, 1000, 5000, 20000}) {
        SweepRatios s = sweepRatios(n);
        std::printf("ratio frame_vs_box2d_%d_settling=%.3f\n", n, s.settling);
        std::printf("ratio frame_vs_box2d_%d_resting=%.3f\n", n, s.resting);
        std::fflush(stdout);
    }
    return 0;
}
