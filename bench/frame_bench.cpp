// One engine frame of a busy physics scene against raw Box2D stepping the same bodies.
#include <benchmark/benchmark.h>
#include <box2d/box2d.h>

#include <chrono>
#include <cstdio>
#include <memory>

#include "engine/engine.h"
#include "engine/physics.h"

using namespace engine;

namespace {

constexpr int kHolders = 60;
constexpr int kItems = 200;
constexpr float kStep = 1.0f / 60.0f;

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
        auto add = [&](b2BodyType type, b2Vec2 pos, b2Vec2 size) {
            b2BodyDef def;
            def.type = type;
            def.position = pos;
            b2Body* b = world.CreateBody(&def);
            b2PolygonShape shape;
            shape.SetAsBox(size.x / 2, size.y / 2);
            b2FixtureDef fd;
            fd.shape = &shape;
            fd.density = 1.0f;
            fd.friction = 0.4f;
            b->CreateFixture(&fd);
        };
        for (int i = 0; i < kHolders; ++i) add(b2_staticBody, Layout::holder(i), Layout::kHolderSize);
        for (int j = 0; j < kItems; ++j) add(b2_dynamicBody, Layout::item(j), Layout::kItemSize);
    }
    void frame() { world.Step(kStep, 8, 3); }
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

// The scenes stepped side by side, in alternating slices, so drift in the machine's speed falls on
// all alike. Besides whole frames, the engine's physics step alone shows what the rest of the frame
// costs.
struct Ratios {
    double frame, physics;
};

Ratios pairedRatios() {
    using Clock = std::chrono::steady_clock;
    constexpr int kRounds = 5, kSlice = 20;
    double frameTime = 0, physicsTime = 0, rawTime = 0;
    auto timed = [](auto&& fn) {
        auto t0 = Clock::now();
        for (int i = 0; i < kSlice; ++i) fn();
        return std::chrono::duration<double>(Clock::now() - t0).count();
    };
    for (int r = 0; r < kRounds; ++r) {
        EngineScene framed, stepped;
        RawScene raw;
        for (int i = 0; i < kWarmSteps; ++i) {
            framed.frame();
            stepped.engine.physics().step();
            raw.frame();
        }
        for (int done = 0; done < kTimedSteps; done += kSlice) {
            frameTime += timed([&] { framed.frame(); });
            physicsTime += timed([&] { stepped.engine.physics().step(); });
            rawTime += timed([&] { raw.frame(); });
        }
    }
    return {frameTime / rawTime, physicsTime / rawTime};
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    Ratios r = pairedRatios();
    std::printf("ratio frame_vs_box2d=%.3f\n", r.frame);
    std::printf("ratio physics_step_vs_box2d=%.3f\n", r.physics);
    return 0;
}
