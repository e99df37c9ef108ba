#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <cstdint>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <sys/wait.h>
#include <unistd.h>

#include <nlohmann/json.hpp>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/registry.h"
#include "engine/scene_file.h"

// Runs the loader on many deterministically damaged copies of one valid scene file: no copy may
// crash it (this runs under the sanitizers), each rejected copy gives exactly one error line, and
// each accepted copy can be adopted and run for a frame. A second set puts extreme numbers into
// the poses and shapes of a small physics world and runs it for a while, each case in a child
// process with a time limit, so that an abort or a crawl inside Box2D is caught as that case.

namespace {

using namespace engine;
using Json = nlohmann::json;

class MutationRich : public Component {
public:
    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string word;
    Vec2 screen;
    Vec3 spot;
    Color tint;
    Ref<SceneObject> holder;
    RefList<SceneObject> seats;
    Ref<Animator> anim;
    RefList<Animator> anims;
    Ref<AudioClip> sound;
    RefList<AudioClip> sounds;
    std::vector<Binding> onClick;

    void OnbtnClick() { ++count; }
    void Ping() {}
    static void describe(ClassInfo<MutationRich>& c) {
        c.slot("count", &MutationRich::count)
            .slot("speed", &MutationRich::speed)
            .slot("flag", &MutationRich::flag)
            .slot("word", &MutationRich::word)
            .slot("screen", &MutationRich::screen)
            .slot("spot", &MutationRich::spot)
            .slot("tint", &MutationRich::tint)
            .slot("holder", &MutationRich::holder)
            .slot("seats", &MutationRich::seats)
            .slot("anim", &MutationRich::anim)
            .slot("anims", &MutationRich::anims)
            .slot("sound", &MutationRich::sound)
            .slot("sounds", &MutationRich::sounds)
            .slot("onClick", &MutationRich::onClick)
            .method("OnbtnClick", &MutationRich::OnbtnClick)
            .method("Ping", &MutationRich::Ping);
    }
};

// splitmix64: the same sequence on every platform, unlike the standard distributions.
class Random {
public:
    explicit Random(std::uint64_t seed) : s_(seed) {}
    std::uint64_t next() {
        std::uint64_t z = (s_ += 0x9e3779b97f4a7c15ull);
        z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ull;
        z = (z ^ (z >> 27)) * 0x94d049bb133111ebull;
        return z ^ (z >> 31);
    }
    std::size_t below(std::size_t n) { return n == 0 ? 0 : static_cast<std::size_t>(next() % n); }

private:
    std::uint64_t s_;
};

std::string readFixture(const std::string& name) {
    std::ifstream in(std::string(AIRPORT_TEST_DIR) + "/engine/fixtures/" + name, std::ios::binary);
    std::ostringstream ss;
    ss << in.rdbuf();
    return ss.str();
}

// Spans of the text that a JSON reader sees as one token (strings, numbers, words, punctuation).
std::vector<std::pair<std::size_t, std::size_t>> tokens(const std::string& t) {
    std::vector<std::pair<std::size_t, std::size_t>> out;
    for (std::size_t i = 0; i < t.size();) {
        char c = t[i];
        std::size_t j = i + 1;
        if (c == '"') {
            while (j < t.size() && t[j] != '"') j += t[j] == '\\' ? 2 : 1;
            j = std::min(j + 1, t.size());
        } else if (std::isalnum(static_cast<unsigned char>(c)) || c == '-' || c == '.') {
            while (j < t.size() && (std::isalnum(static_cast<unsigned char>(t[j])) || t[j] == '.' || t[j] == '-')) ++j;
        } else if (std::isspace(static_cast<unsigned char>(c))) {
            ++i;
            continue;
        }
        out.emplace_back(i, j - i);
        i = j;
    }
    return out;
}

void collectPointers(const Json& j, const Json::json_pointer& at, std::vector<Json::json_pointer>& out) {
    out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) collectPointers(it.value(), at / it.key(), out);
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) collectPointers(j[i], at / i, out);
}

const char kNoise[] = "{}[]\",:0123456789.-+eEtruefalsnl /*\n\\";

std::string mutateText(std::string t, Random& rnd) {
    if (t.empty()) return t;
    switch (rnd.below(6)) {
    case 0: t.erase(rnd.below(t.size()), 1 + rnd.below(4)); break;
    case 1: t.insert(t.begin() + static_cast<long>(rnd.below(t.size())), kNoise[rnd.below(sizeof kNoise - 1)]); break;
    case 2: t[rnd.below(t.size())] = kNoise[rnd.below(sizeof kNoise - 1)]; break;
    case 3: t.resize(rnd.below(t.size())); break;
    case 4: t[rnd.below(t.size())] = static_cast<char>(rnd.below(256)); break;
    default: {
        auto tk = tokens(t);
        if (tk.size() < 2) break;
        auto a = tk[rnd.below(tk.size())], b = tk[rnd.below(tk.size())];
        if (a.first > b.first) std::swap(a, b);
        if (a.first + a.second > b.first) break;
        std::string sa = t.substr(a.first, a.second), sb = t.substr(b.first, b.second);
        t.replace(b.first, b.second, sa);
        t.replace(a.first, a.second, sb);
    }
    }
    return t;
}

// Values of every kind, to put where another kind belongs.
const char* const kOtherValues[] = {
    "1",
    "-7",
    "1.5",
    "3e9",
    "\"x\"",
    "\"\"",
    "true",
    "null",
    "[]",
    "{}",
    "[1, 2]",
    "[1, 2, 3, 4]",
    R"({"ref": "seat1"})",
    R"({"ref": "nobody"})",
    R"({"ref": "c1", "component": "Button"})",
    R"({"clip": "bell"})",
    R"([{"target": "c1", "component": "Rich", "method": "Nope"}])",
};

void mutateTree(Json& doc, Random& rnd) {
    std::vector<Json::json_pointer> at;
    collectPointers(doc, Json::json_pointer(), at);
    Json::json_pointer p = at[rnd.below(at.size())];
    Json& node = doc[p];
    switch (rnd.below(5)) {
    case 0:  // drop a key or an entry
        if (p.empty()) break;
        if (Json& parent = doc[p.parent_pointer()]; parent.is_object())
            parent.erase(p.back());
        else
            parent.erase(static_cast<std::size_t>(std::stoul(p.back())));
        break;
    case 1: node = Json::parse(kOtherValues[rnd.below(std::size(kOtherValues))]); break;
    case 2:  // a key with a typo
        if (p.empty() || !doc[p.parent_pointer()].is_object()) break;
        {
            Json& parent = doc[p.parent_pointer()];
            Json moved = std::move(node);
            std::string key = p.back();
            parent.erase(key);
            parent[key + "x"] = std::move(moved);
        }
        break;
    case 3:  // repeat an entry of a list (repeated objects repeat their ids)
        if (node.is_array() && !node.empty()) node.push_back(node[rnd.below(node.size())]);
        break;
    default:  // give an object the id of another
        if (node.is_object() && node.contains("name")) node["id"] = rnd.below(2) ? "c1" : "seat1";
        break;
    }
}

TEST(SceneFileMutation, DamagedCopiesNeverCrashAndEachRejectionIsOneLine) {
    const std::string base = readFixture("rich_scene.json");
    ASSERT_FALSE(base.empty());
    Registry registry;
    registry.add<MutationRich>("Rich");
    Engine builder(nullptr, &registry);

    auto built = buildScene(builder, base, "rich.json");
    ASSERT_TRUE(built.ok()) << built.error;
    discardScene(built.roots, registry);
    const Json tree = Json::parse(base, nullptr, true, true);

    Random rnd(20260101);
    int accepted = 0, rejected = 0;
    for (int round = 0; round < 1500; ++round) {
        std::string text;
        if (rnd.below(2)) {
            text = base;
            for (std::size_t n = 1 + rnd.below(3); n > 0; --n) text = mutateText(text, rnd);
        } else {
            Json doc = tree;
            for (std::size_t n = 1 + rnd.below(3); n > 0; --n) mutateTree(doc, rnd);
            text = doc.dump(1);
        }
        built = buildScene(builder, text, "rich.json");
        auto& [roots, error] = built;
        if (!built.ok()) {
            ++rejected;
            EXPECT_TRUE(roots.empty()) << text;
            ASSERT_FALSE(error.empty()) << text;
            EXPECT_EQ(error.find('\n'), std::string::npos) << error;
            EXPECT_EQ(error.rfind("rich.json: ", 0), 0u) << error;
            continue;
        }
        ++accepted;
        EXPECT_EQ(error, "");
        Engine engine(nullptr, &registry);
        engine.adopt(roots);
        engine.tick(1.0 / 60);
        roots.clear();
    }
    // Both outcomes must be common, or the mutations are not exercising the loader.
    EXPECT_GT(accepted, 100);
    EXPECT_GT(rejected, 100);
}

// Numbers that no scene should hold, and a few ordinary ones next to them.
const double kExtremeNumbers[] = {1e20, -1e20, 3.4e38, -3.4e38, 1e39, 2e5, -2e5, 1e5, 0, 1e-30, -1e-6, -1, -2.5, 7};

// The numbers of poses and shapes: transforms and the size, radius and offset slots.
void collectShapeNumbers(const Json& j, const Json::json_pointer& at, bool inShape,
                         std::vector<Json::json_pointer>& out) {
    if (j.is_number() && inShape) out.push_back(at);
    if (j.is_object())
        for (auto it = j.begin(); it != j.end(); ++it) {
            const std::string& k = it.key();
            bool shape = inShape || k == "transform" || k == "size" || k == "radius" || k == "offset";
            collectShapeNumbers(it.value(), at / k, shape, out);
        }
    else if (j.is_array())
        for (std::size_t i = 0; i < j.size(); ++i) collectShapeNumbers(j[i], at / i, inShape, out);
}

// What a child process reports by its exit status.
enum CaseOutcome { kQuiet = 0, kReported = 10, kRejected = 11, kBadLine = 12 };

int runPhysicsCase(const std::string& text) {
    Registry registry;
    Engine engine(nullptr, &registry);
    auto built = buildScene(engine, text, "physics.json");
    if (!built.ok()) return built.error.find('\n') == std::string::npos ? kRejected : kBadLine;
    engine.adopt(built.roots);
    built.roots.clear();
    engine.run(2.0);
    for (const auto& entry : engine.log().entries())
        if (entry.text.find('\n') != std::string::npos || entry.text.find('\'') == std::string::npos) return kBadLine;
    return engine.log().count(LogLevel::Error) ? kReported : kQuiet;
}

TEST(SceneFileMutation, ExtremePosesAndShapesNeverReachBox2D) {
    constexpr unsigned kSecondsPerCase = 20;  // a hang guard, far above what a case takes
    const std::string base = readFixture("physics_scene.json");
    ASSERT_FALSE(base.empty());
    ASSERT_EQ(runPhysicsCase(base), kQuiet);
    const Json tree = Json::parse(base, nullptr, true, true);
    std::vector<Json::json_pointer> numbers;
    collectShapeNumbers(tree, Json::json_pointer(), false, numbers);
    ASSERT_GT(numbers.size(), 20u);

    Random rnd(20260202);
    int reported = 0;
    for (int round = 0; round < 300; ++round) {
        Json doc = tree;
        for (std::size_t n = 1 + rnd.below(2); n > 0; --n)
            doc[numbers[rnd.below(numbers.size())]] = kExtremeNumbers[rnd.below(std::size(kExtremeNumbers))];
        const std::string text = doc.dump();
        std::fflush(nullptr);
        pid_t child = fork();
        ASSERT_GE(child, 0);
        if (child == 0) {
            alarm(kSecondsPerCase);
            _exit(runPhysicsCase(text));
        }
        int status = 0;
        ASSERT_EQ(waitpid(child, &status, 0), child);
        if (WIFSIGNALED(status)) {
            ADD_FAILURE() << (WTERMSIG(status) == SIGALRM ? "took over the time limit" : "crashed") << ": " << text;
            continue;
        }
        int code = WEXITSTATUS(status);
        EXPECT_NE(code, kBadLine) << "an error message that is not one line naming the object: " << text;
        EXPECT_TRUE(code == kQuiet || code == kReported || code == kRejected || code == kBadLine)
            << "exit status " << code << ": " << text;
        if (code == kReported) ++reported;
    }
    // Most cases must reach the physics guards, or the values are not exercising them.
    EXPECT_GT(reported, 100);
}

}  // namespace
