#include <gtest/gtest.h>

#include <cctype>
#include <filesystem>
#include <fstream>
#include <string>
#include <sys/stat.h>
#include <unistd.h>

#include "engine/engine.h"
#include "engine/media.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"

namespace {

using namespace engine;

// Has no slots or methods. It sits ahead of a Bell so that a lookup by type has something to skip,
// and it serves as the wrong type in a failing reference.
class SceneFileMark : public Component {
public:
    static void describe(ClassInfo<SceneFileMark>&) {}
};

// A binding target whose effect can be seen: the count can be set from a file and then raised by a
// bound click.
class SceneFileBell : public Component {
public:
    int rings = 0;
    void Ring() { ++rings; }
    static void describe(ClassInfo<SceneFileBell>& c) {
        c.slot("rings", &SceneFileBell::rings).method("Ring", &SceneFileBell::Ring);
    }
};

// A component with one slot of every kind, counting its live instances so that tests can tell
// whether a failed load left anything behind.
class SceneFileProbe : public Component {
public:
    // Shared by the whole test process and not reset between tests, so one leaked probe makes
    // later checks for zero fail as well.
    static inline int alive = 0;
    SceneFileProbe() { ++alive; }
    ~SceneFileProbe() override { --alive; }

    int count = 0;
    float speed = 0;
    bool flag = false;
    std::string word;
    Vec2 screen;
    Vec3 spot;
    Color tint;
    Ref<SceneObject> holder;
    RefList<SceneObject> seats;
    Ref<SceneFileBell> bell;
    RefList<SceneFileBell> bells;
    Ref<AudioClip> sound;
    RefList<AudioClip> sounds;
    std::vector<Binding> onClick;

    void OnbtnClick() {}
    // The strings are the keys a scene file uses under "slots" and in bindings. Renaming one
    // breaks the JSON in the tests, not the compilation.
    static void describe(ClassInfo<SceneFileProbe>& c) {
        c.slot("count", &SceneFileProbe::count)
            .slot("speed", &SceneFileProbe::speed)
            .slot("flag", &SceneFileProbe::flag)
            .slot("word", &SceneFileProbe::word)
            .slot("screen", &SceneFileProbe::screen)
            .slot("spot", &SceneFileProbe::spot)
            .slot("tint", &SceneFileProbe::tint)
            .slot("holder", &SceneFileProbe::holder)
            .slot("seats", &SceneFileProbe::seats)
            .slot("bell", &SceneFileProbe::bell)
            .slot("bells", &SceneFileProbe::bells)
            .slot("sound", &SceneFileProbe::sound)
            .slot("sounds", &SceneFileProbe::sounds)
            .slot("onClick", &SceneFileProbe::onClick)
            .method("OnbtnClick", &SceneFileProbe::OnbtnClick);
    }
};

// Scene files name components by these strings, not by the C++ class names, so errors speak of
// "Prober". It returns a value so that a fixture can call it from a member initializer.
bool addTestClasses(Registry& r) {
    r.add<SceneFileProbe>("Prober");
    r.add<SceneFileBell>("Bell");
    r.add<SceneFileMark>("Mark");
    return true;
}

// Looks at direct children only and returns the first match. A missing name throws, which fails
// the test with that name in the message instead of handing back a null to dereference.
SceneObject& childNamed(const SceneObject& o, const std::string& name) {
    for (const auto& c : o.children())
        if (c->name() == name) return *c;
    throw std::runtime_error("no child " + name);
}

class SceneFileTest : public ::testing::Test {
protected:
    // These three initialize in the order declared: the classes are added before the engine
    // receives the registry. Destruction runs in reverse, so the roots go before the engine, and
    // the engine before the registry it points to.
    Registry registry;
    bool registered = addTestClasses(registry);
    Engine engine{nullptr, &registry};
    std::vector<std::shared_ptr<SceneObject>> roots;
    std::string error;
    bool ok = false;

    // The file name is only a label that starts each error line; the text comes from the argument.
    void load(const std::string& text) { take(buildScene(engine, text, "scene.json")); }
    // Replaces whatever the last build left without discarding it first, so a test that calls this
    // repeatedly should expect the earlier builds to have failed with no roots.
    void take(SceneBuild built) {
        roots = std::move(built.roots);
        error = std::move(built.error);
        // Reads the fixture's own string, because built.error has just been moved from.
        ok = error.empty();
    }
    // Runs even when an ASSERT ended the test early. The count is checked only after the roots are
    // cleared, since their shared pointers would otherwise keep the objects alive.
    void TearDown() override {
        discardScene(roots, registry);
        roots.clear();
        EXPECT_EQ(SceneFileProbe::alive, 0) << "a built component outlived its scene";
    }
};

TEST_F(SceneFileTest, FillsSlotsOfEveryKind) {
    // The two seats share a name, so they are told apart by id, while the bell has no id and is
    // found by name. The comment line inside the JSON is part of the test: the parser has to
    // accept it.
    load(R"({
      "scene": "Test",
      // lengths of the clips this scene names
      "clips": {"bell": 2.5},
      "objects": [
        {"id": "p", "name": "player", "components": [{"type": "Prober", "slots": {
          "count": 7, "speed": 1.5, "flag": true, "word": "hello",
          "screen": [640, 384], "spot": [1, 2, 3], "tint": [1, 0.5, 0.25, 0.39215687],
          "holder": {"ref": "seat2"},
          "seats": [{"ref": "seat1"}, {"ref": null}, {"ref": "seat2"}],
          "bell": {"ref": "bell", "component": "Bell"},
          "bells": [{"ref": "bell"}],
          "sound": {"clip": "bell"}, "sounds": [{"clip": "bell"}, {"clip": "horn"}, null],
          "onClick": [{"target": "bell", "component": "Bell", "method": "Ring"}]
        }}]},
        {"id": "seat1", "name": "seat"},
        {"id": "seat2", "name": "seat"},
        {"name": "bell", "components": [{"type": "Mark"}, {"type": "Bell"}, {"type": "Bell"}]}
      ]})");
    // Stops the test here on failure, because the lines below index into roots.
    ASSERT_TRUE(ok) << error;
    EXPECT_EQ(error, "");
    ASSERT_EQ(roots.size(), 4u);
    // The cast is to a reference, so a component of another type throws and fails the test rather
    // than giving a null pointer.
    auto& p = dynamic_cast<SceneFileProbe&>(*roots[0]->components().at(0));
    EXPECT_EQ(p.count, 7);
    EXPECT_EQ(p.speed, 1.5f);
    EXPECT_TRUE(p.flag);
    EXPECT_EQ(p.word, "hello");
    EXPECT_EQ(p.screen, (Vec2{640, 384}));
    EXPECT_EQ(p.spot, (Vec3{1, 2, 3}));
    // 0.39215687 is 100/255 written to eight places; both round to the same float, so they compare
    // equal.
    EXPECT_EQ(p.tint, (Color{1, 0.5f, 0.25f, 100.0f / 255.0f}));
    EXPECT_EQ(p.holder.raw(), roots[2].get());
    ASSERT_EQ(p.seats.size(), 3u);
    EXPECT_EQ(p.seats[0].raw(), roots[1].get());
    // A null entry keeps its place in the list, so positions match the file: three entries in,
    // three out, with the middle one empty.
    EXPECT_TRUE(p.seats[1].empty());
    EXPECT_EQ(p.seats[2].raw(), roots[2].get());

    // The first component of the named type; a list without "component" takes the slot's type.
    const auto& bellComponents = roots[3]->components();
    // Index 1, because the Mark at index 0 is skipped and the second Bell at index 2 is not
    // reached.
    EXPECT_EQ(p.bell.raw(), bellComponents[1].get());
    ASSERT_EQ(p.bells.size(), 1u);
    EXPECT_EQ(p.bells[0].raw(), bellComponents[1].get());

    // Clips are shared by name; the table gives lengths.
    ASSERT_EQ(p.sounds.size(), 3u);
    EXPECT_EQ(p.sound.raw(), p.sounds[0].raw());
    EXPECT_EQ(p.sound->name(), "bell");
    EXPECT_EQ(p.sound->length(), 2.5f);
    // The clip table has no "horn", yet the clip exists: an entry is needed only to give a length.
    EXPECT_EQ(p.sounds[1]->name(), "horn");
    EXPECT_TRUE(p.sounds[2].empty());

    ASSERT_EQ(p.onClick.size(), 1u);
    // The binding holds the component itself, not the object that carries it.
    EXPECT_EQ(p.onClick[0].target.raw(), bellComponents[1].get());
    EXPECT_EQ(p.onClick[0].method, "Ring");
}

TEST_F(SceneFileTest, BuildsObjectsWithTheirHierarchyInFileOrder) {
    load(R"({"objects": [
      {"name": "root", "tag": "stand", "keepOnLoad": true, "rect": [10, 20, 100, 50],
       "transform": {"pos": [1, 2], "rotZ": 90, "scale": 0.5},
       "children": [
         {"name": "b"},
         {"name": "a", "active": false, "transform": {"pos": [3, 4, 5], "scale": [2, 3, 4]},
          "children": [{"name": "deep"}]},
         {"name": "c"}]},
      {"name": "second", "components": [{"type": "Mark", "enabled": false}, {"type": "Bell"}]}
    ]})");
    ASSERT_TRUE(ok) << error;
    ASSERT_EQ(roots.size(), 2u);
    SceneObject& root = *roots[0];
    EXPECT_EQ(root.name(), "root");
    EXPECT_EQ(root.tag(), "stand");
    EXPECT_TRUE(root.keepOnLoad());
    EXPECT_EQ(root.rect, (Rect{10, 20, 100, 50}));
    // Two numbers for a position leave z at 0, and a single number for scale is used on all three
    // axes.
    EXPECT_EQ(root.localPosition(), (Vec3{1, 2, 0}));
    EXPECT_EQ(root.localRotation(), 90.0f);
    EXPECT_EQ(root.localScale(), (Vec3{0.5f, 0.5f, 0.5f}));
    EXPECT_EQ(root.parent(), nullptr);

    ASSERT_EQ(root.childCount(), 3u);
    EXPECT_EQ(root.child(0)->name(), "b");
    EXPECT_EQ(root.child(1)->name(), "a");
    EXPECT_EQ(root.child(2)->name(), "c");
    SceneObject& a = childNamed(root, "a");
    EXPECT_EQ(a.parent(), &root);
    // Local values stand as written: building a hierarchy is not a re-parenting.
    EXPECT_EQ(a.localPosition(), (Vec3{3, 4, 5}));
    // A re-parenting that kept the world scale would have turned the 2 into 4 under the root's
    // 0.5.
    EXPECT_EQ(a.localScale(), (Vec3{2, 3, 4}));
    EXPECT_FALSE(a.activeSelf());
    // The inner object is active in its own right but sits under an inactive parent, so the two
    // queries must differ.
    EXPECT_TRUE(childNamed(a, "deep").activeSelf());
    EXPECT_FALSE(childNamed(a, "deep").activeInHierarchy());

    SceneObject& second = *roots[1];
    // From here on, the values an object gets when its keys are left out.
    EXPECT_EQ(second.tag(), "Untagged");
    EXPECT_FALSE(second.keepOnLoad());
    EXPECT_FALSE(second.rect.has_value());
    ASSERT_EQ(second.components().size(), 2u);
    EXPECT_NE(dynamic_cast<SceneFileMark*>(second.components()[0].get()), nullptr);
    EXPECT_FALSE(second.components()[0]->enabled());
    EXPECT_TRUE(second.components()[1]->enabled());
}

// The rider refers to its parent, to itself and to an object further down the file, so references
// can be resolved only once the objects exist. The two seats with one name do no harm here because
// nothing refers to them; a reference to such a name is an error, as the "ambiguous name" case
// shows.
TEST_F(SceneFileTest, ResolvesReferencesForwardBackwardAndUpTheTree) {
    load(R"({"objects": [
      {"name": "cabin", "children": [
        {"name": "rider", "components": [{"type": "Prober", "slots": {
          "holder": {"ref": "cabin"}, "seats": [{"ref": "rider"}, {"ref": "later"}]}}]}]},
      {"name": "later"},
      {"name": "seat"}, {"name": "seat"}
    ]})");
    ASSERT_TRUE(ok) << error;
    SceneObject& rider = *roots[0]->children()[0];
    auto& p = dynamic_cast<SceneFileProbe&>(*rider.components()[0]);
    EXPECT_EQ(p.holder.raw(), roots[0].get());
    EXPECT_EQ(p.seats[0].raw(), &rider);
    EXPECT_EQ(p.seats[1].raw(), roots[1].get());
}

// A whole number may be written as 3.0, a missing z becomes 0, a missing alpha becomes 1, and null
// leaves a reference empty, whether it stands for the whole value or for the clip name.
TEST_F(SceneFileTest, AcceptsEquivalentSpellingsOfValues) {
    load(R"({"objects": [{"name": "p", "components": [{"type": "Prober", "slots": {
      "count": 3.0, "speed": 2, "spot": [1, 2], "tint": [0, 0, 0], "holder": null,
      "sound": {"clip": null}}}]}]})");
    ASSERT_TRUE(ok) << error;
    auto& p = dynamic_cast<SceneFileProbe&>(*roots[0]->components()[0]);
    EXPECT_EQ(p.count, 3);
    EXPECT_EQ(p.speed, 2.0f);
    EXPECT_EQ(p.spot, (Vec3{1, 2, 0}));
    EXPECT_EQ(p.tint, (Color{0, 0, 0, 1}));
    EXPECT_TRUE(p.holder.empty());
    EXPECT_TRUE(p.sound.empty());
}

struct BadCase {
    const char* what;
    std::string text;
    // Syntax faults are placed by line and column, other faults by a JSON Pointer path. In a path
    // "/" is written ~1 and "~" is written ~0, so the key a/b~c appears as a~1b~0c. Empty when the
    // fault concerns the whole document.
    std::string place;    // what follows "scene.json: "
    std::string message;  // a fragment of the rest
};

// GoogleTest finds this by argument lookup and prints the label; without it a failing case would
// show as raw bytes.
void PrintTo(const BadCase& c, std::ostream* os) { *os << c.what; }

// Puts the slot text into a Prober at index 0, with "seat1" at 1 and "bell" at 2. Extra objects go
// in at index 3, so that text must start with a comma; the duplicate id case therefore expects
// /objects/3/id.
std::string probeWith(const std::string& slots, const std::string& more = "") {
    return R"({"objects": [{"id": "p", "name": "player", "components": [{"type": "Prober", "slots": {)" + slots +
           R"(}}]}, {"name": "seat1"}, {"name": "bell", "components": [{"type": "Mark"}, {"type": "Bell"}]})" + more +
           "]}";
}

// Path of the Prober's slots in the text that probeWith builds.
const std::string kSlots = "/objects/0/components/0/slots/";

// A table of `keys` clip lengths, "c0" to "c<keys - 1>", and then `more` members.
std::string clipTable(int keys, const std::string& more) {
    std::string t = R"({"objects": [], "clips": {)";
    for (int i = 0; i < keys; ++i) t += (i ? ", \"c" : "\"c") + std::to_string(i) + "\": 1";
    return t + more + "}}";
}

class SceneFileBadInput : public SceneFileTest, public ::testing::WithParamInterface<BadCase> {};

TEST_P(SceneFileBadInput, GivesOneErrorLineNamingThePlaceAndBuildsNothing) {
    const BadCase& c = GetParam();
    load(c.text);
    EXPECT_FALSE(ok);
    EXPECT_TRUE(roots.empty());
    // With the place "/objects/0/tag" this gives "scene.json: /objects/0/tag: "; with no place,
    // just "scene.json: ".
    std::string prefix = "scene.json: " + (c.place.empty() ? "" : c.place + ": ");
    // Searching backwards from position 0 can match only at the start, so this is a "starts with"
    // check.
    EXPECT_EQ(error.rfind(prefix, 0), 0u) << error;
    EXPECT_NE(error.find(c.message), std::string::npos) << error;
    EXPECT_EQ(error.find('\n'), std::string::npos) << error;
    // Checked before teardown, so the failed build must have released its own components.
    EXPECT_EQ(SceneFileProbe::alive, 0);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, SceneFileBadInput,
    ::testing::Values(
        BadCase{"malformed", "{\n  \"objects\": [\n    {\"name\": \"a\",}\n  ]\n}", "line 3, column 18",
                "syntax error while parsing object key"},
        BadCase{"truncated", R"({"objects": [{"name": "a")", "line 1, column 26", "unexpected end of input"},
        BadCase{"number too large", "{\"objects\": [\n {\"name\": \"a\", \"rotZ\": 1e400}]}", "line 2, column 24",
                "number out of range: 1e400"},
        BadCase{"not a scene", "[]", "", "expected a scene (an object), found array"},
        BadCase{"no objects", R"({"scene": "x"})", "", "missing key 'objects'"},
        BadCase{"unknown top key", R"({"objects": [], "objcts": []})", "/objcts", "unknown key 'objcts'"},
        BadCase{"unknown object key", R"({"objects": [{"name": "a", "tga": "x"}]})", "/objects/0/tga",
                "unknown key 'tga'"},
        BadCase{"repeated key", R"({"objects": [{"name": "a", "tag": "x", "tag": "y"}]})", "/objects/0/tag",
                "key 'tag' given twice"},
        BadCase{"repeated key deeper",
                R"({"objects": [{"name": "a", "transform": {"pos": [1, 2]}}, {"name": "b", "components": [)"
                R"({"type": "Mark"}, {"type": "Mark", "slots": {}, "slots": {}}]}]})",
                "/objects/1/components/1/slots", "given twice"},
        BadCase{"repeated key far apart in a wide object", clipTable(5000, R"(, "c17": 2)"), "/clips/c17",
                "key 'c17' given twice"},
        BadCase{"no name", R"({"objects": [{"tag": "x"}]})", "/objects/0", "missing key 'name'"},
        BadCase{"unknown component type", R"({"objects": [{"name": "a", "components": [{"type": "Nope"}]}]})",
                "/objects/0/components/0/type", "unknown component type 'Nope'"},
        BadCase{"unknown slot", probeWith(R"("holdr": {"ref": "seat1"})"), kSlots + "holdr",
                "unknown slot 'holdr' on Prober"},
        BadCase{"string for int", probeWith(R"("count": "seven")"), kSlots + "count",
                "expected a whole number, found string"},
        BadCase{"fraction for int", probeWith(R"("count": 1.5)"), kSlots + "count", "fraction"},
        BadCase{"int out of range", probeWith(R"("count": 3000000000)"), kSlots + "count", "out of range"},
        BadCase{"float out of range", probeWith(R"("speed": 1e300)"), kSlots + "speed", "out of range"},
        BadCase{"number for bool", probeWith(R"("flag": 1)"), kSlots + "flag", "expected true or false"},
        BadCase{"short vector", probeWith(R"("screen": [1])"), kSlots + "screen", "expected [x, y]"},
        BadCase{"string in vector", probeWith(R"("spot": [1, "2", 3])"), kSlots + "spot/1", "expected a number"},
        BadCase{"number for reference", probeWith(R"("holder": 5)"), kSlots + "holder", "expected a reference"},
        BadCase{"reference for list", probeWith(R"("seats": {"ref": "seat1"})"), kSlots + "seats", "expected a list"},
        BadCase{"string for clip", probeWith(R"("sound": "bell")"), kSlots + "sound", "expected a clip"},
        BadCase{"reference to nothing", probeWith(R"("holder": {"ref": "ghost"})"), kSlots + "holder/ref",
                "no object has id 'ghost'"},
        BadCase{"reference in a list to nothing", probeWith(R"("seats": [{"ref": "seat1"}, {"ref": "ghost"}])"),
                kSlots + "seats/1/ref", "no object has id 'ghost'"},
        BadCase{"duplicate id", probeWith("", R"(, {"id": "p", "name": "other"})"), "/objects/3/id",
                "duplicate id 'p'"},
        BadCase{"name equal to an id", R"({"objects": [{"id": "door", "name": "a"}, {"name": "door"}]})", "/objects/1",
                "the name 'door' is another object's id"},
        BadCase{"ambiguous name", probeWith(R"("holder": {"ref": "seat1"})", R"(, {"name": "seat1"})"),
                kSlots + "holder/ref", "ambiguous"},
        BadCase{"wrong component type", probeWith(R"("bell": {"ref": "bell", "component": "Mark"})"), kSlots + "bell",
                "takes another component type"},
        BadCase{"object lacks the component", probeWith(R"("bell": {"ref": "seat1", "component": "Bell"})"),
                kSlots + "bell", "object 'seat1' has no Bell component"},
        BadCase{"unknown binding method",
                probeWith(R"("onClick": [{"target": "bell", "component": "Bell", "method": "ring"}])"),
                kSlots + "onClick/0/method", "unknown method 'ring' on Bell"},
        BadCase{"binding without component", probeWith(R"("onClick": [{"target": "bell", "method": "Ring"}])"),
                kSlots + "onClick/0", "missing key 'component'"},
        // Slots fill in key order: "holder" (pointing at its own object) is set before "word" fails.
        BadCase{"error after a slot pointing back", probeWith(R"("holder": {"ref": "p"}, "word": 5)"), kSlots + "word",
                "expected a string"},
        BadCase{"kept child", R"({"objects": [{"name": "a", "children": [{"name": "b", "keepOnLoad": true}]}]})",
                "/objects/0/children/0/keepOnLoad", "top-level"},
        BadCase{"negative clip length", R"({"clips": {"bell": -1}, "objects": []})", "/clips/bell", "negative"},
        BadCase{"key with a slash", probeWith(R"("a/b~c": 1)"), kSlots + "a~1b~0c", "unknown slot 'a/b~c'"},
        BadCase{"control characters in a name", probeWith(R"("x\ny": 1)"), kSlots + "x\\x0ay", "unknown slot"},
        BadCase{"invalid UTF-8", "{\"objects\": [{\"name\": \"\xff\"}]}", "line 1, column 24", "ill-formed UTF-8"}),
    [](const ::testing::TestParamInfo<BadCase>& info) {
        std::string n;
        for (char ch : std::string(info.param.what)) n += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
        return n;
    });

// Text of five million characters where a name, a key or a token goes: the error line shows its
// start and its length, and stays short, with the file and the place.
TEST_F(SceneFileTest, LongTextIsCutInErrorLinesWithItsLength) {
    const std::string big(5'000'000, 'a');
    const std::string shown = std::string(kShownCharacters, 'a') + "\u2026";
    const std::string cut = "'" + shown + "' (5000000 characters)";
    struct Case {
        const char* what;
        std::string text;
        std::string place, message;  // the line is "scene.json: PLACE: MESSAGE"
    };
    const Case cases[] = {
        {"reference to a long id", probeWith(R"("holder": {"ref": ")" + big + R"("})"), kSlots + "holder/ref",
         "reference to nothing: no object has id " + cut},
        {"duplicate long id",
         R"({"objects": [{"id": ")" + big + R"(", "name": "a"}, {"id": ")" + big + R"(", "name": "b"}]})",
         "/objects/1/id", "duplicate id " + cut},
        {"long unknown key", R"({"objects": [], ")" + big + R"(": 1})", "/" + shown, "unknown key " + cut},
        {"long key given twice", R"({"objects": [], "clips": {")" + big + R"(": 1, ")" + big + R"(": 2}})",
         "/clips/" + shown, "key " + cut + " given twice"},
        {"long unknown slot", probeWith("\"" + big + "\": 1"), kSlots + shown, "unknown slot " + cut + " on Prober"},
        {"long method",
         probeWith(R"("onClick": [{"target": "bell", "component": "Bell", "method": ")" + big + R"("}])"),
         kSlots + "onClick/0/method", "unknown method " + cut + " on Bell"},
        {"long component type", R"({"objects": [{"name": "a", "components": [{"type": ")" + big + R"("}]}]})",
         "/objects/0/components/0/type", "unknown component type " + cut},
        {"long unterminated string", R"({"objects": [{"name": ")" + big, "line 1, column 5000024",
         "syntax error while parsing value - invalid string: missing closing quote; last read: '\"" +
             std::string(kShownCharacters - 1, 'a') + "\u2026' (5000001 characters)"},
        {"long number out of range", R"({"objects": [{"name": "a", "rotZ": 1)" + std::string(5'000'000, '0') + "}]}",
         "line 1, column 36",
         "number out of range: 1" + std::string(kShownCharacters - 1, '0') + "\u2026 (5000001 characters)"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        load(c.text);
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, "scene.json: " + c.place + ": " + c.message);
        EXPECT_LT(error.size(), 300u);
    }
}

// The brackets balance and each object has a name, so depth is the only thing left to refuse.
TEST_F(SceneFileTest, RefusesChildrenNestedTooDeep) {
    std::string text = R"({"objects": [)";
    for (int i = 0; i < 100; ++i) text += R"({"name": "n", "children": [)";
    for (int i = 0; i < 100; ++i) text += "]}";
    text += "]}";
    load(text);
    EXPECT_FALSE(ok);
    EXPECT_NE(error.find("nested more than"), std::string::npos) << error;
}

TEST_F(SceneFileTest, ErrorLinesStayValidUtf8) {
    // The valid two-byte letter comes before a stray byte, which must appear in the message as the
    // four characters \xff. The "g" right after \xa4 ends that escape; a letter from a to f there
    // would be read as part of it.
    load("{\"objects\": [{\"name\": \"a\", \"t\xc3\xa4g\": 1, \"x\": \"\xff\"}]}");
    EXPECT_NE(error.find("\\xff"), std::string::npos) << error;
    // A valid letter outside ASCII must come through unescaped.
    load(R"({"objects": [{"name": "a", "tägg": 1}]})");
    EXPECT_NE(error.find("unknown key 'tägg'"), std::string::npos) << error;
}

TEST_F(SceneFileTest, UnreadableFilesAreOneLineNamingThemAndNothingBlocks) {
    namespace fs = std::filesystem;
    // The process id keeps test runs going on at the same time out of each other's files.
    const fs::path dir = fs::temp_directory_path() / ("airport-unreadable-" + std::to_string(getpid()));
    fs::create_directories(dir);
    const std::string fifo = (dir / "fifo.json").string(), big = (dir / "big.json").string();
    ASSERT_EQ(mkfifo(fifo.c_str(), 0600), 0);  // no writer: opening it to read would wait for ever
    std::ofstream(big).close();
    // 64 << 20 is 67108864 bytes, so this file is one byte over the limit.
    fs::resize_file(big, (std::uintmax_t{64} << 20) + 1);  // sparse: costs no disk
    struct Case {
        std::string path, why;
    };
    // /dev/zero never reaches an end, so the kind of file has to be checked before reading until
    // the end. The test folder macro stands for a path that exists but is a folder.
    const Case cases[] = {
        {"/nonexistent/dir/ground.json", "No such file or directory"},
        {AIRPORT_TEST_DIR, "it is a folder"},
        {fifo, "it is not a regular file"},
        {"/dev/zero", "it is not a regular file"},
        {big, "it is larger than 64 MB"},
    };
    for (const Case& c : cases) {
        take(buildSceneFile(engine, c.path));
        EXPECT_FALSE(ok);
        EXPECT_EQ(error, c.path + ": cannot read the file: " + c.why);
    }
    fs::remove_all(dir);
}

// ---------------------------------------------------------------- scene packs

class ScenePackTest : public ::testing::Test {
protected:
    std::filesystem::path dir;
    void SetUp() override {
        dir =
            std::filesystem::temp_directory_path() / ("airport-pack-" + std::to_string(getpid()) + "-" +
                                                      ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what an interrupted run with the same process id may have left.
        std::filesystem::remove_all(dir);
        std::filesystem::create_directories(dir);
    }
    void TearDown() override { std::filesystem::remove_all(dir); }
    // Overwrites an existing file, so loops can rewrite pack.json for each case. The temporary
    // stream closes at the end of the statement, so the text is written before the next open.
    // Subfolders must exist beforehand.
    void write(const std::string& name, const std::string& text) { std::ofstream(dir / name) << text; }
};

// Neither scene file is written here: a pack opens even if the files it names do not exist yet.
TEST_F(ScenePackTest, OpensAManifest) {
    write("pack.json", R"({"first": "Ground Floor", "scenes": {"Ground Floor": "ground.json", "Roof": "roof.json"}})");
    std::string error;
    auto pack = ScenePack::open(dir.string(), error);
    ASSERT_NE(pack, nullptr) << error;
    EXPECT_EQ(error, "");
    EXPECT_EQ(pack->firstScene(), "Ground Floor");
    EXPECT_TRUE(pack->has("Roof"));
    // Scene names are case-sensitive.
    EXPECT_FALSE(pack->has("roof"));
    EXPECT_EQ(pack->pathOf("Roof"), dir.string() + "/roof.json");
    // An unknown scene gives an empty path rather than an error.
    EXPECT_EQ(pack->pathOf("Cellar"), "");
    EXPECT_EQ(pack->sceneNames(), (std::vector<std::string>{"Ground Floor", "Roof"}));
}

TEST_F(ScenePackTest, BadManifestsGiveOneShortErrorLine) {
    const std::string big(5'000'000, 'a');
    const std::string shown = std::string(kShownCharacters, 'a') + "\u2026";
    struct Case {
        std::string text, fragment;
    };
    const Case cases[] = {
        {R"({"first": "A", "scenes": {"A": "a.json",}})", "pack.json: line 1, column 41: syntax error"},
        {R"({"scenes": {"A": "a.json"}})", "pack.json: missing key 'first'"},
        {R"({"first": "B", "scenes": {"A": "a.json"}})",
         "pack.json: /first: the first scene 'B' is not among the scenes"},
        {R"({"first": "A", "scenes": ["a.json"]})", "pack.json: /scenes: expected a table"},
        {R"({"first": "A", "scenes": {"A": 3}})", "pack.json: /scenes/A: expected a string"},
        {R"({"first": "A", "scenes": {"A": "a.json"}, "last": "A"})", "pack.json: /last: unknown key 'last'"},
        // Long names are cut; a file name too long to look up would make every line naming it long.
        {R"({"first": "A", "scenes": {"A": ")" + big + R"(.json"}})",
         "pack.json: /scenes/A: the file '" + shown + "' (5000005 characters) cannot be looked up: File name too long"},
        {R"({"first": ")" + big + R"(", "scenes": {"A": "a.json"}})",
         "pack.json: /first: the first scene '" + shown + "' (5000000 characters) is not among the scenes"},
    };
    for (const auto& c : cases) {
        write("pack.json", c.text);
        std::string error;
        EXPECT_EQ(ScenePack::open(dir.string(), error), nullptr) << c.fragment;
        EXPECT_NE(error.find(c.fragment), std::string::npos) << error.substr(0, 500);
        EXPECT_EQ(error.find('\n'), std::string::npos) << error.substr(0, 500);
        EXPECT_LT(error.size(), dir.string().size() + 200) << error.substr(0, 500);
    }
    std::filesystem::remove(dir / "pack.json");
    std::string error;
    EXPECT_EQ(ScenePack::open(dir.string(), error), nullptr);
    EXPECT_NE(error.find("pack.json: cannot read the file"), std::string::npos) << error;
}

TEST_F(ScenePackTest, SceneFilesMustBeRegularFilesInsideThePack) {
    namespace fs = std::filesystem;
    fs::create_directories(dir / "rooms" / "attic");
    write("rooms/hall.json", "{}");
    ASSERT_EQ(mkfifo((dir / "fifo.json").c_str(), 0600), 0);
    // This path begins with the same characters as the pack folder's own path, so a check that
    // only compared text prefixes would accept it. Teardown removes just the pack folder, so the
    // test deletes this file itself.
    const fs::path outside = dir.string() + "-outside.json";  // beside the pack, not in it
    std::ofstream(outside) << "{}";
    // The link's own path lies inside the pack, so only following it shows that its target does
    // not.
    fs::create_symlink(outside, dir / "link.json");
    std::ofstream(dir / "big.json").close();
    fs::resize_file(dir / "big.json", (std::uintmax_t{64} << 20) + 1);
    struct Case {
        const char* file;
        const char* fault;  // null: the pack opens
    };
    // What counts is where a path ends up, not whether it contains "..": rooms/attic/../hall.json
    // stays inside, while rooms/../../x.json goes down one folder and up two. A path that leaves
    // the pack is reported as outside whatever it points to, device files included.
    const Case cases[] = {
        {"rooms/hall.json", nullptr},
        {"rooms/attic/../hall.json", nullptr},
        {"rooms/not-yet.json", nullptr},  // a missing file shows up when its scene loads
        {"../../../dev/zero", "lies outside the pack folder"},
        {"../../etc/hostname", "lies outside the pack folder"},
        {"rooms/../../x.json", "lies outside the pack folder"},
        {"/etc/hostname", "lies outside the pack folder"},
        {"link.json", "lies outside the pack folder"},
        {"fifo.json", "is not a regular file"},
        {"rooms/attic", "is a folder"},
        {"big.json", "is larger than 64 MB"},
    };
    for (const Case& c : cases) {
        // Scene A is valid in each pass, so a refusal can come only from B, as the expected
        // /scenes/B says.
        write("pack.json",
              std::string(R"({"first": "A", "scenes": {"A": "rooms/hall.json", "B": ")") + c.file + R"("}})");
        std::string error;
        auto pack = ScenePack::open(dir.string(), error);
        if (!c.fault) {
            EXPECT_NE(pack, nullptr) << c.file << ": " << error;
            continue;
        }
        EXPECT_EQ(pack, nullptr) << c.file;
        EXPECT_EQ(error, (dir / "pack.json").string() + ": /scenes/B: the file '" + c.file + "' " + c.fault);
    }
    fs::remove(outside);
}

// Opens only the manifest and checks its first scene; the scenes themselves are not loaded. The
// source folder macro must be a string literal, because it is joined to "/scenes" at compile time.
TEST_F(ScenePackTest, ShippedPackOpens) {
    std::string error;
    auto pack = ScenePack::open(AIRPORT_SOURCE_DIR "/scenes", error);
    ASSERT_NE(pack, nullptr) << error;
    EXPECT_TRUE(pack->has(pack->firstScene()));
}

TEST_F(ScenePackTest, EngineLoadsByNameAndABrokenFileLosesNothing) {
    write("pack.json",
          R"({"first": "Hall", "scenes": {"Hall": "hall.json", "Broken": "broken.json", "Gone": "gone.json"}})");
    write("hall.json", R"({"scene": "Hall", "objects": [
      {"name": "bell", "components": [{"type": "Bell", "slots": {"rings": 2}}]},
      {"name": "button", "rect": [0, 0, 100, 100],
       "components": [{"type": "Button", "slots": {"onClick": [{"target": "bell", "component": "Bell", "method": "Ring"}]}}]}
    ]})");
    write("broken.json", R"({"objects": [{"name": "x", "components": [{"type": "Bell", "slots": {"ring": 1}}]}]})");
    Registry registry;
    addTestClasses(registry);
    Engine engine(nullptr, &registry);
    std::string error;
    auto pack = ScenePack::open(dir.string(), error);
    ASSERT_NE(pack, nullptr) << error;
    // The pack must be set before scenes are loaded by name.
    engine.setPack(pack);

    ASSERT_TRUE(engine.loadSceneNow("Hall"));
    Ref<SceneObject> bell = engine.find("bell");
    ASSERT_FALSE(bell.empty());
    EXPECT_EQ(bell->getComponent<SceneFileBell>()->rings, 2);
    engine.click(engine.find("button").get());
    // One frame runs before the count is read, so the test does not depend on the click being
    // handled inside click(). The file set 2, and one ring makes 3.
    engine.tick(1.0 / 60);
    EXPECT_EQ(bell->getComponent<SceneFileBell>()->rings, 3);

    // Three ways to fail: a file with an unknown slot ("ring" for "rings"), a listed file that
    // does not exist, and a name the manifest does not have.
    for (const char* scene : {"Broken", "Gone", "Cellar"}) {
        // Cleared on each pass, so the counts below belong to one scene.
        engine.log().clear();
        EXPECT_FALSE(engine.loadSceneNow(scene));
        EXPECT_EQ(engine.log().count(LogLevel::Error), 1u) << scene;
        // Together with the error count this shows that the error is the only entry, with no
        // warnings beside it.
        EXPECT_EQ(engine.log().entries().size(), 1u) << scene;
        EXPECT_EQ(engine.sceneName(), "Hall");
        EXPECT_FALSE(engine.find("bell").empty()) << "a failed load must leave the scene as it was";
    }
    // The log still holds the entry of the last pass, so only Cellar can be looked for here.
    EXPECT_TRUE(engine.log().contains("Cellar"));
}

}  // namespace
