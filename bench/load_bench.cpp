// Loading a generated scene file against parsing its text alone, and unloading it against loading it.
//
// How the sides pair: run by run, the same text is first parsed and then loaded, each timed on its
// own in the thread's processor time, so that drift in the machine's speed falls on both alike; a
// ratio is the summed time of one side over the summed time of the other, both measured in this
// one run.
//
// What each side does:
// - parse: nlohmann::json::parse of the scene file's text, held in memory, comments allowed: the
//   plain JSON parse a loader starts from (ours parses into its own arena, engine/json_doc, which
//   the load side times with the rest).
// - load: Engine::loadSceneNow of the same file in a scene pack on disk, while the previous run's
//   copy of the scene is still loaded, then one frame: reading the file and building its objects,
//   unloading the scene before (disable steps, physics records, slots, routines), hooking the new
//   components in (creation and enable steps), and the first frame (first-frame steps; the physics
//   world builds its bodies and fixtures).
// - unload (unload_vs_load_100000): Engine::loadSceneNow of an empty scene while the big scene is
//   loaded, in the same runs, against the load above.
//
// Scenes: groups of one parent and nine children, each child with a box collider and a component
// whose slots point into the group before (the way holders and panels are wired in the game's
// scenes), one child in nine with a button. load_vs_parse is the 2,000-object scene.
//
// Wide objects (load_vs_parse_wide_<N>): a scene of no objects whose table of clip lengths holds
// N keys in one object, in no sorted order, so that the parser's check for a repeated key and the
// loader's reading of the table are what the load times. Each run parses and loads the 40,000-key
// scene, then the 160,000-key one; load_wide_160000_vs_40000 is the summed load time of the big
// one over the small one's, in the same runs: 4 where the load grows linearly with the keys.
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "bench/cpu_time.h"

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

std::string generateScene(int objects) {
    auto n = [](double v) { return std::to_string(v); };
    std::string t = "{\"scene\": \"Bench\", \"objects\": [\n";
    for (int g = 0; g < objects / 10; ++g) {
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

// {"clips": {"clip<k>": length, ...}, "objects": []} with the keys in a scattered order.
std::string generateWideScene(int keys) {
    std::string t = "{\"scene\": \"Wide\", \"clips\": {";
    for (int i = 0; i < keys; ++i) {
        // 7919 is prime to every size used, so k runs through 0..keys-1 once each.
        const long k = static_cast<long>(i) * 7919 % keys;
        t += (i ? ",\n \"clip" : "\n \"clip") + std::to_string(k) + "\": " + std::to_string(0.5 + (k % 7));
    }
    return t + "\n}, \"objects\": []}\n";
}

Registry& benchRegistry() {
    static Registry r = [] {
        Registry reg;
        reg.add<LoadBenchProp>("Prop");
        return reg;
    }();
    return r;
}

constexpr int kSizes[] = {2000, 100000};
constexpr int kWideSizes[] = {40000, 160000};

std::string sceneName(int objects) { return "Bench" + std::to_string(objects); }
std::string wideSceneName(int keys) { return "Wide" + std::to_string(keys); }

// A scene pack on disk with the bench scenes and an empty one; removed when the bench ends.
struct BenchPack {
    std::filesystem::path dir =
        std::filesystem::temp_directory_path() / ("load-bench-" + std::to_string(static_cast<long>(getpid())));
    std::map<std::string, std::string> texts;  // by scene name
    std::shared_ptr<ScenePack> pack;

    BenchPack() {
        std::filesystem::create_directories(dir);
        std::string scenes = R"("Empty": "empty.json")";
        std::ofstream(dir / "empty.json") << R"({"objects": []})";
        auto add = [&](const std::string& name, std::string text) {
            std::ofstream(dir / (name + ".json")) << text;
            texts[name] = std::move(text);
            scenes += ", \"" + name + "\": \"" + name + ".json\"";
        };
        for (int n : kSizes) add(sceneName(n), generateScene(n));
        for (int n : kWideSizes) add(wideSceneName(n), generateWideScene(n));
        std::ofstream(dir / "pack.json") << "{\"first\": \"Empty\", \"scenes\": {" + scenes + "}}";
        std::string error;
        pack = ScenePack::open(dir.string(), error);
        if (!pack) std::fprintf(stderr, "load_bench: %s\n", error.c_str());
    }
    ~BenchPack() { std::filesystem::remove_all(dir); }
};

BenchPack& benchPack() {
    static BenchPack p;
    return p;
}

std::unique_ptr<Engine> benchEngine() {
    auto e = std::make_unique<Engine>(nullptr, &benchRegistry());
    e->setPack(benchPack().pack);
    return e;
}

bool load(Engine& e, const std::string& scene) {
    if (!e.loadSceneNow(scene)) return false;
    e.tick(1.0 / 60);
    return true;
}

void BM_Parse(benchmark::State& state) {
    const std::string& text = benchPack().texts[sceneName(2000)];
    for (auto _ : state) {
        auto doc = nlohmann::json::parse(text, nullptr, true, true);
        benchmark::DoNotOptimize(doc);
    }
}
BENCHMARK(BM_Parse)->Unit(benchmark::kMillisecond);

void BM_Load(benchmark::State& state) {
    auto e = benchEngine();
    for (auto _ : state)
        if (!load(*e, sceneName(2000))) {
            state.SkipWithError("the bench scene does not load");
            break;
        }
}
BENCHMARK(BM_Load)->Unit(benchmark::kMillisecond);

struct LoadTimes {
    double parse = 0, load = 0, unload = 0;
};

double parseSeconds(const std::string& text) {
    double t0 = cpuSeconds();
    auto doc = nlohmann::json::parse(text, nullptr, true, true);
    benchmark::DoNotOptimize(doc);
    return cpuSeconds() - t0;
}

// Parse, then load over the copy loaded by the run before; with `unload`, a second engine holding
// the scene also loads the empty scene in each run (and the scene again, untimed).
bool measure(int objects, int runs, bool unload, LoadTimes& t) {
    std::string scene = sceneName(objects);
    const std::string& text = benchPack().texts[scene];
    auto loader = benchEngine(), unloader = benchEngine();
    if (!load(*loader, scene) || (unload && !load(*unloader, scene))) return false;
    for (int r = 0; r < runs; ++r) {
        t.parse += parseSeconds(text);
        double t0 = cpuSeconds();
        if (!load(*loader, scene)) return false;
        t.load += cpuSeconds() - t0;
        if (!unload) continue;
        t0 = cpuSeconds();
        if (!unloader->loadSceneNow("Empty")) return false;
        t.unload += cpuSeconds() - t0;
        if (!load(*unloader, scene)) return false;
    }
    return true;
}

// The wide scenes, each parsed then loaded in every run, the small one first.
bool measureWide(int runs, std::map<int, LoadTimes>& times) {
    auto loader = benchEngine();
    for (int r = 0; r < runs; ++r)
        for (int n : kWideSizes) {
            times[n].parse += parseSeconds(benchPack().texts[wideSceneName(n)]);
            double t0 = cpuSeconds();
            if (!load(*loader, wideSceneName(n))) return false;
            times[n].load += cpuSeconds() - t0;
        }
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
    if (!benchPack().pack) return 1;
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    for (int n : kSizes) {
        LoadTimes t;
        bool big = n >= 100000;
        if (!measure(n, big ? 3 : 20, big, t)) {
            std::fprintf(stderr, "load_bench: the %d-object scene does not load\n", n);
            return 1;
        }
        if (!big) std::printf("ratio load_vs_parse=%.2f\n", t.load / t.parse);
        std::printf("ratio load_vs_parse_%d=%.2f\n", n, t.load / t.parse);
        if (big) std::printf("ratio unload_vs_load_%d=%.2f\n", n, t.unload / t.load);
        std::fflush(stdout);
    }
    std::map<int, LoadTimes> wide;
    if (!measureWide(5, wide)) {
        std::fprintf(stderr, "load_bench: a wide scene does not load\n");
        return 1;
    }
    for (int n : kWideSizes) std::printf("ratio load_vs_parse_wide_%d=%.2f\n", n, wide[n].load / wide[n].parse);
    std::printf("ratio load_wide_%d_vs_%d=%.2f\n", kWideSizes[1], kWideSizes[0],
                wide[kWideSizes[1]].load / wide[kWideSizes[0]].load);
    return 0;
}
