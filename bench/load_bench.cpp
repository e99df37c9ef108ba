// Loading a generated scene file of 2,000 objects against parsing the same text alone.
// Prints "ratio load_vs_parse=<x>" (goal: at most 3).

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/registry.h"
#include "engine/scene_file.h"

namespace {

using namespace engine;

class LoadBenchProp : public Component {
public:
    int count = 0;
    float speed = 0;
    std::string word;
    Vec3 spot;
    Ref<SceneObject> holder;
    RefList<SceneObject> seats;
    Ref<Animator> anim;
    Ref<AudioClip> sound;
    void Ping() {}
    static void describe(ClassInfo<LoadBenchProp>& c) {
        c.slot("count", &LoadBenchProp::count)
            .slot("speed", &LoadBenchProp::speed)
            .slot("word", &LoadBenchProp::word)
            .slot("spot", &LoadBenchProp::spot)
            .slot("holder", &LoadBenchProp::holder)
            .slot("seats", &LoadBenchProp::seats)
            .slot("anim", &LoadBenchProp::anim)
            .slot("sound", &LoadBenchProp::sound)
            .method("Ping", &LoadBenchProp::Ping);
    }
};

// 200 groups of one parent and nine children. Slots point only into earlier groups, the way
// holders and panels are wired in the game's scenes.
std::string generateScene() {
    auto n = [](double v) { return std::to_string(v); };
    std::string t = "{\"scene\": \"Bench\", \"objects\": [\n";
    for (int g = 0; g < 200; ++g) {
        std::string gid = "g" + std::to_string(g), prev = "g" + std::to_string(g - 1);
        t += g ? ",\n" : "";
        t += " {\"id\": \"" + gid + "\", \"name\": \"group\", \"transform\": {\"pos\": [" + n(g * 1.5) + ", " +
             n(-g * 0.5) + ", 0], \"scale\": 0.5},\n";
        t += "  \"components\": [{\"type\": \"Animator\", \"slots\": {\"defaultState\": \"idle\"}}],\n";
        t += "  \"children\": [\n";
        for (int k = 0; k < 9; ++k) {
            std::string id = "o" + std::to_string(g * 9 + k);
            t += k ? ",\n" : "";
            t += "   {\"id\": \"" + id + "\", \"name\": \"item " + std::to_string(k) + "\", \"tag\": \"" +
                 (k % 2 ? "item" : "Untagged") + "\",\n";
            t += "    \"transform\": {\"pos\": [" + n(k * 10.0) + ", 5.0], \"rotZ\": " + n(k * 5.0) + "},\n";
            if (k == 8) t += "    \"rect\": [10, 10, 100, 40],\n";
            t += "    \"components\": [\n";
            t += "     {\"type\": \"BoxCollider\", \"slots\": {\"size\": [1.0, 2.0]}},\n";
            t += "     {\"type\": \"Prop\", \"slots\": {\"count\": " + std::to_string(k) +
                 ", \"speed\": " + n(0.25 * k) + ", \"word\": \"" + id + "\", \"spot\": [" + std::to_string(k) + ", " +
                 std::to_string(g) + ", 0], \"sound\": {\"clip\": \"c" + std::to_string(k) + "\"}";
            if (g > 0)
                t += ", \"holder\": {\"ref\": \"" + prev + "\"}, \"anim\": {\"ref\": \"" + prev +
                     "\", \"component\": \"Animator\"}, \"seats\": [{\"ref\": \"o" + std::to_string((g - 1) * 9) +
                     "\"}, {\"ref\": \"" + prev + "\"}]";
            t += "}}";
            if (k == 8)
                t += ",\n     {\"type\": \"Button\", \"slots\": {\"onClick\": [{\"target\": \"" + id +
                     "\", \"component\": \"Prop\", \"method\": \"Ping\"}]}}";
            t += "]}";
        }
        t += "]}";
    }
    return t + "\n]}\n";
}

const std::string& sceneText() {
    static const std::string text = generateScene();
    return text;
}

Registry& benchRegistry() {
    static Registry r = [] {
        Registry reg;
        reg.add<LoadBenchProp>("Prop");
        return reg;
    }();
    return r;
}

void BM_Parse(benchmark::State& state) {
    const std::string& text = sceneText();
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text, nullptr, true, true);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    const std::string& text = sceneText();
    Engine engine(nullptr, &benchRegistry());
    for (auto _ : state) {
        auto built = buildScene(engine, text, "bench.json");
        state.PauseTiming();
        if (!built.ok()) {
            state.SkipWithError(built.error.c_str());
            break;
        }
        built.roots.clear();
        state.ResumeTiming();
    }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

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
    {
        Engine engine(nullptr, &benchRegistry());
        auto built = buildScene(engine, sceneText(), "bench.json");
        if (!built.ok()) {
            std::fprintf(stderr, "load_bench: the generated scene does not load: %s\n", built.error.c_str());
            return 1;
        }
        std::printf("scene: %zu bytes, %zu groups\n", sceneText().size(), built.roots.size());
    }
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    auto parse = reporter.perIteration.find("BM_Parse"), load = reporter.perIteration.find("BM_Load");
    if (parse == reporter.perIteration.end() || load == reporter.perIteration.end() || parse->second <= 0) {
        std::fprintf(stderr, "load_bench: both BM_Parse and BM_Load must run to give the ratio\n");
        return 1;
    }
    std::printf("ratio load_vs_parse=%.2f\n", load->second / parse->second);
    return 0;
}
