// One contact of a `drag` cup with a hand, looked up in the full table of 572 placement rules and
// in a table of 8 rules that holds the same rule. Prints "ratio dispatch_572_vs_8=<x>" (goal: at
// most 1.5: the look-up does not grow with the number of rules).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "engine/engine.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "game/placement/drag.h"
#include "game/placement/placement_table.h"
#include "game/register.h"

namespace {

using engine::SceneObject;

constexpr int kDrainEvery = 1024;  // contacts between two runs of the timed calls they asked for

const std::vector<game::RuleFamily>& eightRules() {
    static const std::vector<game::RuleFamily> families = [] {
        std::vector<game::RuleFamily> out;
        for (const auto& f : game::ruleFamilies())
            if (f.name == "cups into hands") out.push_back(f);
        out[0].items.resize(2);    // "cup1", "cup2"
        out[0].targets.resize(4);  // "i1", "i1a", "i2", "i2a"
        return out;
    }();
    return families;
}

// A cup with its twelve holders and the hand it touches.
struct Scene {
    engine::Registry registry;
    std::unique_ptr<engine::Engine> eng;
    SceneObject* cup = nullptr;
    SceneObject* hand = nullptr;
    game::drag* component = nullptr;

    Scene() {
        game::registerGameClasses(registry);
        eng = std::make_unique<engine::Engine>(nullptr, &registry);
        eng->physics().setGravity({0, 0});
        cup = &eng->createObject("cup1");
        cup->addComponent<engine::BoxCollider>();
        cup->addComponent<engine::RigidBody>();
        component = &cup->addComponent<game::drag>();
        const auto* entry = registry.find("drag");
        for (int n = 1; n <= 12; ++n) {
            SceneObject& h = eng->createObject("c" + std::to_string(n) + " holder");
            entry->findSlot("c" + std::to_string(n) + "parent")->set(*component, h.shared_from_this());
        }
        hand = &eng->createObject("i1a");
        eng->tick(0);
    }

    void drain() { eng->tick(1.5); }
};

void contactWith(benchmark::State& state, const game::PlacementTable& table) {
    Scene scene;
    if (!table.find("cup1", "i1a")) {
        state.SkipWithError("the table has no rule for cup1 and i1a");
        return;
    }
    int sinceDrain = 0;
    for (auto _ : state) {
        scene.component->place(table, *scene.hand);
        if (++sinceDrain == kDrainEvery) {
            state.PauseTiming();
            scene.drain();
            sinceDrain = 0;
            state.ResumeTiming();
        }
    }
    if (scene.cup->parent() == nullptr || scene.cup->parent()->name() != "c1 holder")
        state.SkipWithError("the contact did not place the cup");
}

void BM_Contact572(benchmark::State& state) { contactWith(state, game::placementRules()); }
BENCHMARK(BM_Contact572);

void BM_Contact8(benchmark::State& state) {
    static const game::PlacementTable table(eightRules());
    contactWith(state, table);
}
BENCHMARK(BM_Contact8);

// Keeps the time per iteration of each benchmark so the ratio can be printed after the runs.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    RatioReporter() : ConsoleReporter(OO_Tabular) {}  // plain text, so the ratio line starts clean
    std::map<std::string, double> perIteration;
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const auto& r : runs)
            if (r.run_type == Run::RT_Iteration && !r.error_occurred)
                perIteration[r.benchmark_name()] = r.GetAdjustedRealTime();
        ConsoleReporter::ReportRuns(runs);
    }
};

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    std::printf("rules: %zu and %zu\n", game::placementRules().size(), game::PlacementTable(eightRules()).size());
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto full = reporter.perIteration.find("BM_Contact572"), small = reporter.perIteration.find("BM_Contact8");
    if (full == reporter.perIteration.end() || small == reporter.perIteration.end() || small->second <= 0) {
        std::fprintf(stderr, "placement_bench: both BM_Contact572 and BM_Contact8 must run to give the ratio\n");
        return 1;
    }
    std::printf("ratio dispatch_572_vs_8=%.2f\n", full->second / small->second);
    return 0;
}
