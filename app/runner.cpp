#include "app/runner.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <optional>
#include <ostream>
#include <system_error>

#include "engine/camera.h"
#include "engine/log.h"
#include "engine/media.h"
#include "engine/probe.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "game/register.h"
#include "platform/platform.h"

#ifndef AIRPORT_DEFAULT_PACK
// A build may define its own folder for runs without --pack; this fallback is a relative path.
#define AIRPORT_DEFAULT_PACK "scenes"
#endif

namespace app {

namespace fs = std::filesystem;

namespace {

// The seconds fill seven characters, so 1.2 prints as [  1.200] and the lines stay aligned below
// 1000 seconds.
std::string stamp(double t) {
    char buf[32];
    std::snprintf(buf, sizeof buf, "[%7.3f] ", t);
    return buf;
}

// Seven significant digits hide the noise of widening a float: 0.1f prints as 0.1, not as
// 0.10000000149.
std::string num(float v) {
    if (v == 0) v = 0;  // no "-0"
    char buf[32];
    std::snprintf(buf, sizeof buf, "%.7g", static_cast<double>(v));
    return buf;
}

std::string vec(engine::Vec3 v) { return "(" + num(v.x) + ", " + num(v.y) + ", " + num(v.z) + ")"; }

std::string inQuotes(const std::string& s) { return "\"" + s + "\""; }
// A name or a line in a failure message: cut where it is long, unlike in the event lines, which
// `expect log` reads whole.
std::string inShortQuotes(const std::string& s) { return engine::shortQuote(s, "\""); }

// Messages carry names and lines from files and arguments: nothing in them may reach the terminal
// as a control sequence or split the line.
void say(std::ostream& err, const std::string& message) { err << engine::printableLine(message) << '\n'; }

// Where the store lives without --data-dir: the user's data folder, so that unlocks last from one
// run to the next. Relative paths in the variables are ignored, as the folder convention asks.
bool userDataFolder(std::string& path, std::string& error) {
    const char* xdg = std::getenv("XDG_DATA_HOME");
    // XDG_DATA_HOME set to /data gives /data/airport. Unset, empty or relative, it falls through
    // to HOME.
    if (xdg && xdg[0] == '/') {
        path = (fs::path(xdg) / "airport").string();
        return true;
    }
    const char* home = std::getenv("HOME");
    if (home && home[0] == '/') {
        path = (fs::path(home) / ".local" / "share" / "airport").string();
        return true;
    }
    error = "cannot tell the user's data folder (neither XDG_DATA_HOME nor HOME is an absolute path); give --data-dir";
    return false;
}

std::string point(engine::Vec2 p) { return "(" + num(p.x) + ", " + num(p.y) + ")"; }

bool onScreen(engine::Vec2 p) {
    return p.x >= 0 && p.y >= 0 && p.x <= engine::kScreenWidth && p.y <= engine::kScreenHeight;
}

// Where a finger may touch an object: the preferred point first, then points of a grid over
// `area` (its rect, or a square around it) nearest to it first, all on the screen.
std::vector<engine::Vec2> fingerPoints(engine::Vec2 first, engine::Rect area) {
    constexpr int kSteps = 16;
    std::vector<engine::Vec2> out;
    for (int i = 0; i <= kSteps; ++i)
        for (int j = 0; j <= kSteps; ++j) {
            engine::Vec2 p{area.x + area.w * static_cast<float>(i) / kSteps,
                           area.y + area.h * static_cast<float>(j) / kSteps};
            if (onScreen(p)) out.push_back(p);
        }
    auto away = [first](engine::Vec2 p) {
        return (p.x - first.x) * (p.x - first.x) + (p.y - first.y) * (p.y - first.y);
    };
    std::stable_sort(out.begin(), out.end(), [&](engine::Vec2 a, engine::Vec2 b) { return away(a) < away(b); });
    if (onScreen(first)) out.insert(out.begin(), first);
    return out;
}

// What a tap at a point reaches, in words, for a script that expected something else.
std::string reached(const engine::Engine::Tap& tap) {
    if (tap.button) return "the button " + inShortQuotes(tap.button->name());
    if (tap.cover) return inShortQuotes(tap.cover->name()) + ", which presses nothing";
    if (tap.drag) return inShortQuotes(tap.drag->name());
    return "nothing";
}

// "sound play "music" on "music"", "particles stop on "basin water"".
std::string mediaLine(const engine::MediaCall& m) {
    using Kind = engine::MediaCall::Kind;
    const std::string clip = m.clip.empty() ? "(no clip)" : inQuotes(m.clip);
    const std::string on = " on " + inQuotes(m.object);
    switch (m.kind) {
    case Kind::SoundPlay: return "sound play " + clip + on;
    case Kind::SoundStop: return "sound stop" + on;
    case Kind::SoundOnce: return "sound once " + clip + on;
    case Kind::ParticlesPlay: return "particles play" + on;
    case Kind::ParticlesStop: return "particles stop" + on;
    }
    return "sound" + on;
}

platform::Reachability reachability(bool online) {
    return online ? platform::Reachability::ViaLocalAreaNetwork : platform::Reachability::NotReachable;
}

}  // namespace

void registerAllClasses() {
    // The initialiser of a local static runs once, even with several threads, so each Runner can
    // call this function without registering the classes twice.
    static const bool done = [] {
        auto& r = engine::Registry::global();
        engine::registerEngineClasses(r);
        game::registerGameClasses(r);
        engine::registerProbe(r);
        return true;
    }();
    (void)done;
}

Runner::Runner(std::ostream& out, std::ostream& err) : out_(out), err_(err) {
    registerAllClasses();
    platform_ = std::make_unique<platform::Platform>();
    engine_ = std::make_unique<engine::Engine>(platform_.get(), &engine::Registry::global());
    engine_->log().sink = [this](const engine::LogEntry& e) {
        event(std::string(e.level == engine::LogLevel::Error ? "error " : "info ") + e.text);
    };
    engine_->onSceneLoading = [this](const std::string& name) { event("scene " + inQuotes(name)); };
    engine_->onMedia = [this](const engine::MediaCall& m) { event(mediaLine(m)); };
    auto& device = platform_->device;
    device.onScreenMode = [this](const platform::ScreenMode& m) {
        event("screen " + std::to_string(m.width) + "x" + std::to_string(m.height) +
              (m.fullScreen ? " fullscreen" : " windowed"));
    };
    device.onUrl = [this](const std::string& url) { event("url " + url); };
    device.onError = [this](const std::string& line) { engine_->log().error(line); };
    platform_->ads.setCallSink([this](const std::string& line) { event(line); });
}

Runner::~Runner() {
    // The engine goes first: its components may still talk to the platform while they are torn down.
    engine_.reset();
}

// Needs engine_ for the time stamp. The line is kept as it came and cleaned only for printing, so
// expect log searches the original text.
void Runner::event(const std::string& line) {
    events_.push_back(line);
    out_ << stamp(engine_->time()) << engine::printableLine(line) << '\n';
}

void Runner::touch(const Command& c, const std::string& note) {
    out_ << stamp(engine_->time()) << "touch " << engine::printableLine(c.source)
         << (note.empty() ? "" : " (" + note + ")") << '\n';
}

int Runner::start(const RunOptions& options) {
    std::string packDir = options.pack.empty() ? std::string(AIRPORT_DEFAULT_PACK) : options.pack;
    std::string error;
    auto pack = engine::ScenePack::open(packDir, error);
    if (!pack) {
        say(err_, error);
        return kExitBadInput;
    }
    // Every scene is checked now so that a broken file stops the run before anything plays.
    // A scratch engine builds them, so nothing of the check reaches the real scene.
    {
        engine::Engine scratch(nullptr, &engine::Registry::global());
        for (const auto& name : pack->sceneNames()) {
            auto built = engine::buildSceneFile(scratch, pack->pathOf(name));
            engine::discardScene(built.roots, scratch.registry());
            if (!built.ok()) {
                say(err_, built.error);
                return kExitBadInput;
            }
        }
    }
    std::string first = options.scene.empty() ? pack->firstScene() : options.scene;
    if (!pack->has(first)) {
        say(err_, packDir + ": the pack has no scene named " + inShortQuotes(first));
        return kExitBadInput;
    }

    dataDir_ = options.dataDir;
    if (dataDir_.empty() && !userDataFolder(dataDir_, error)) {
        say(err_, error);
        return kExitBadInput;
    }
    std::error_code ec;
    fs::create_directories(dataDir_, ec);
    if (ec) {
        say(err_, dataDir_ + ": cannot make the data folder: " + ec.message());
        return kExitBadInput;
    }
    auto& ads = platform_->ads;
    for (auto mode : options.ads) ads.setMode(mode);
    if (options.consent) ads.setConsentMode(*options.consent);
    if (options.online) platform_->device.setReachability(reachability(*options.online));
    // Without a script nobody closes a shown ad or form: the stand-in does, after a few seconds.
    ads.setAutoClose(options.script.empty());
    platform_->store = platform::IntStore(dataDir_, [this](const std::string& line) { engine_->log().error(line); });

    engine_->setPack(pack);
    if (!engine_->loadSceneNow(first)) {
        say(err_, packDir + ": cannot load the start scene " + inShortQuotes(first));
        return kExitBadInput;
    }
    return kExitOk;
}

void Runner::frame() { engine_->tick(kFrame); }

// Rounds to the nearest whole frame: 0.5 seconds makes 30 frames, while 0.005 seconds is 0.3 of a
// frame and runs none.
void Runner::frames(double seconds) {
    for (long long n = std::llround(seconds / kFrame); n > 0; --n) frame();
}

void Runner::runSeconds(double seconds) { frames(seconds); }

engine::SceneObject* Runner::findShown(const std::string& name) const {
    for (auto* o : engine_->allObjects())
        if (o->name() == name && o->activeInHierarchy()) return o;
    return nullptr;
}

// Takes two passes so that a shown object wins over a hidden one of the same name that comes
// earlier in the list.
engine::SceneObject* Runner::findAny(const std::string& name) const {
    if (auto* o = findShown(name)) return o;
    for (auto* o : engine_->allObjects())
        if (o->name() == name) return o;
    return nullptr;
}

engine::SceneObject* Runner::findButton(const std::string& name) const {
    engine::SceneObject* hidden = nullptr;
    for (auto* o : engine_->allObjects())
        if (o->name() == name && o->hasComponent<engine::Button>()) {
            if (o->activeInHierarchy()) return o;
            if (!hidden) hidden = o;
        }
    return hidden;
}

engine::SceneObject& Runner::need(const std::string& name, bool shownOnly) const {
    if (auto* o = shownOnly ? findShown(name) : findAny(name)) return *o;
    const bool hidden = shownOnly && findAny(name);
    throw Failure{kExitBadInput, hidden ? "the object " + inShortQuotes(name) + " is hidden"
                                        : "no object named " + inShortQuotes(name) + " in the scene"};
}

// Builds the line for inspect. Scripts can match it with expect log, so a change of wording or
// order here can break their expectations.
std::string Runner::describe(const engine::SceneObject& o) const {
    std::string s = "object " + inQuotes(o.name()) + " tag " + inQuotes(o.tag()) +
                    (o.activeInHierarchy() ? " shown" : " hidden") + " parent " +
                    (o.parent() ? inQuotes(o.parent()->name()) : std::string("(none)")) + " world " +
                    vec(o.worldPosition()) + " local " + vec(o.localPosition()) + " rotation " +
                    num(o.localRotation()) + " scale " + vec(o.localScale()) + " components";
    if (o.components().empty()) return s + " (none)";
    // The first component follows a blank and later ones a comma, as in: components Image on,
    // Button off.
    const char* sep = " ";
    for (const auto& c : o.components()) {
        s += sep + c->typeName() + (c->enabled() ? " on" : " off");
        sep = ", ";
    }
    return s;
}

// A press is a finger's tap on the button: at its centre, or where that is covered, at another
// point of it that a tap reaches. A button no tap reaches fails the script; a switched-off one
// (the tap does nothing) and a hidden one (there is nothing to tap) are the scene's answer.
// Where several objects share the name (the hub's sound player brings its "music" into every
// place), it is the first shown one with a button, else the first hidden one with a button.
void Runner::press(const Command& c) {
    auto* found = findButton(c.name);
    engine::SceneObject& object = found ? *found : need(c.name, false);
    auto button = object.getComponent<engine::Button>();
    if (button.empty()) throw Failure{kExitBadInput, "the object " + inShortQuotes(c.name) + " has no button"};
    if (!object.activeInHierarchy()) {
        touch(c, "hidden: no tap");
        frame();
        return;
    }
    if (!object.rect) throw Failure{kExitBadInput, "the button " + inShortQuotes(c.name) + " has no screen rectangle"};
    const bool live = button->live();
    auto inside = [&](const engine::SceneObject* o) {
        for (; o; o = o->parent())
            if (o == &object) return true;
        return false;
    };
    const engine::Vec2 centre = object.rect->center();
    std::optional<engine::Vec2> at;
    for (engine::Vec2 p : fingerPoints(centre, *object.rect)) {
        auto tap = engine_->tapAt(p);
        if (live ? tap.button == &object : inside(tap.cover) && !tap.button) {
            at = p;
            break;
        }
    }
    if (!at)
        throw Failure{kExitExpectFailed, onScreen(centre)
                                             ? "a tap at " + point(centre) + " on " + inShortQuotes(c.name) +
                                                   " reaches " + reached(engine_->tapAt(centre))
                                             : "no point of " + inShortQuotes(c.name) + " lies on the screen"};
    touch(c, live ? std::string() : "switched off: the tap does nothing");
    engine_->pointerDown(*at);
    frame();
    engine_->pointerUp();
    frame();
}

// A drag is a finger that presses on the object, moves to the target and lets go. Where several
// shown objects share a name (a piece and the target it goes onto), it takes the first that
// something can drag and lets it go onto the first that is not itself. The finger presses where
// a tap reaches the object (its position, else another point of it); where something else takes
// the tap there, the script fails.
void Runner::drag(const Command& c) {
    engine::SceneObject* found = nullptr;
    for (auto* o : engine_->allObjects())
        if (!found && o->name() == c.name && o->activeInHierarchy() && engine::hasLiveDragHandler(*o)) found = o;
    engine::SceneObject& object = found ? *found : need(c.name, true);
    engine::Vec2 to{c.x, c.y};
    if (c.kind == CommandKind::DragOnto) {
        engine::SceneObject* onto = nullptr;
        for (auto* o : engine_->allObjects())
            if (!onto && o != &object && o->name() == c.other && o->activeInHierarchy()) onto = o;
        engine::Vec3 p = (onto ? *onto : need(c.other, true)).worldPosition();
        to = {p.x, p.y + kDropHeight};
    }
    auto camera = engine_->mainCamera();
    if (camera.empty()) throw Failure{kExitBadInput, "a drag needs a main camera in the scene"};

    const engine::Vec3 from = object.worldPosition();
    const engine::Vec2 centre = camera->worldToScreen(from);
    constexpr float kReach = 120;  // screen pixels around the object's position where a finger may find it
    std::optional<engine::Vec2> at;
    std::string note;
    if (found) {
        for (engine::Vec2 p : fingerPoints(centre, {centre.x - kReach, centre.y - kReach, 2 * kReach, 2 * kReach}))
            if (engine_->tapAt(p).drag == &object) {
                at = p;
                break;
            }
    } else if (auto tap = engine_->tapAt(centre); !tap.cover && !tap.drag && onScreen(centre)) {
        at = centre;
        note = "nothing there can be dragged";
    }
    if (!at)
        throw Failure{kExitExpectFailed, onScreen(centre)
                                             ? "a finger at " + point(centre) + " on " + inShortQuotes(c.name) +
                                                   " reaches " + reached(engine_->tapAt(centre))
                                             : inShortQuotes(c.name) + " lies off the screen"};
    const engine::Vec3 start = camera->screenToWorld(*at, 0);
    touch(c, note);
    engine_->pointerDown(*at);
    frame();
    const long long steps = std::max(1LL, std::llround(c.seconds / kFrame));
    for (long long i = 1; i <= steps; ++i) {
        // The scene may change under the drag (a load in a drag handler); then there is nothing to move.
        auto cam = engine_->mainCamera();
        if (cam.empty()) break;
        const float k = static_cast<float>(i) / static_cast<float>(steps);
        engine::Vec3 p{start.x + (to.x - start.x) * k, start.y + (to.y - start.y) * k, from.z};
        engine_->pointerMove(cam->worldToScreen(p));
        frame();
    }
    engine_->pointerUp();
    frame();
}

void Runner::expect(const Command& c) {
    auto fail = [&](const std::string& expected, const std::string& found) {
        throw Failure{kExitExpectFailed, "expected " + expected + ", found " + found};
    };
    switch (c.kind) {
    case CommandKind::ExpectScene:
        if (engine_->sceneName() != c.name)
            fail("scene " + inShortQuotes(c.name),
                 engine_->sceneName().empty() ? "no scene" : "scene " + inShortQuotes(engine_->sceneName()));
        break;
    case CommandKind::ExpectLog: {
        for (const auto& line : events_)
            if (line.find(c.name) != std::string::npos) return;
        fail("a log line containing " + inShortQuotes(c.name),
             "none among " + std::to_string(events_.size()) + " lines" +
                 (events_.empty() ? "" : " (the last: " + inShortQuotes(events_.back()) + ")"));
        break;
    }
    case CommandKind::ExpectNoLog:
        for (const auto& line : events_)
            if (line.find(c.name) != std::string::npos)
                fail("no log line containing " + inShortQuotes(c.name), inShortQuotes(line));
        break;
    case CommandKind::ExpectShown:
        if (!findShown(c.name))
            fail(inShortQuotes(c.name) + " shown", findAny(c.name) ? "it hidden" : "no object of that name");
        break;
    case CommandKind::ExpectHidden:
        if (!findAny(c.name)) fail(inShortQuotes(c.name) + " hidden", "no object of that name");
        if (findShown(c.name)) fail(inShortQuotes(c.name) + " hidden", "it shown");
        break;
    case CommandKind::ExpectStored: {
        const auto& store = platform_->store;
        const int found = store.get(c.name, 0);
        if (found != c.number)
            fail("stored " + inShortQuotes(c.name) + " " + std::to_string(c.number),
                 std::to_string(found) + (store.has(c.name) ? "" : " (nothing stored)"));
        break;
    }
    case CommandKind::ExpectParent: {
        engine::SceneObject* o = findAny(c.name);
        if (!o)
            fail(inShortQuotes(c.name) + " under " + inShortQuotes(c.other),
                 "no object named " + inShortQuotes(c.name));
        const engine::SceneObject* p = o->parent();
        if (!p || p->name() != c.other)
            fail(inShortQuotes(c.name) + " under " + inShortQuotes(c.other),
                 p ? "it under " + inShortQuotes(p->name()) : "it at the root");
        break;
    }
    case CommandKind::ExpectText: {
        engine::SceneObject* o = findAny(c.name);
        if (!o) fail("the text of " + inShortQuotes(c.name), "no object of that name");
        auto text = o->getComponent<engine::Text>();
        if (text.empty()) fail("the text of " + inShortQuotes(c.name), "it has no text");
        if (text->text != c.other)
            fail("the text of " + inShortQuotes(c.name) + " to be " + inShortQuotes(c.other),
                 inShortQuotes(text->text));
        break;
    }
    case CommandKind::ExpectOn:
    case CommandKind::ExpectOff: {
        const bool on = c.kind == CommandKind::ExpectOn;
        const std::string what = inShortQuotes(c.name) + "'s " + c.other + (on ? " on" : " off");
        engine::SceneObject* o = findAny(c.name);
        if (!o) fail(what, "no object of that name");
        for (const auto& comp : o->components())
            if (comp->typeName() == c.other) {
                if (comp->enabled() != on) fail(what, on ? "it off" : "it on");
                return;
            }
        fail(what, "no " + c.other + " on it");
        break;
    }
    case CommandKind::ExpectAlpha: {
        const std::string what = inShortQuotes(c.name) + " at alpha " + num(c.x) + "/255";
        engine::SceneObject* o = findAny(c.name);
        if (!o) fail(what, "no object of that name");
        auto image = o->getComponent<engine::Image>();
        if (image.empty()) fail(what, "no Image on it");
        // Within half a 255th: scene files and the game write alphas as 255ths.
        const float found = image->color.a * 255.0f;
        if (std::fabs(found - c.x) > 0.5f) fail(what, "alpha " + num(found) + "/255");
        break;
    }
    default: break;
    }
}

// What the player does to an ad or the consent form; the network answers on the next frame.
void Runner::player(const Command& c) {
    auto& ads = platform_->ads;
    std::string missing;
    // The ad calls answer with an empty string on success and otherwise with the reason, which
    // becomes the failure message. The last branch dereferences both lookups without a test
    // because parseAd let only names through that the same functions know.
    if (c.kind == CommandKind::AdClose)
        missing = ads.closeAd();
    else if (c.kind == CommandKind::AdReward)
        missing = ads.grantReward();
    else if (c.kind == CommandKind::ConsentDismiss)
        missing = ads.dismissConsentForm();
    else
        missing = ads.fireEvent(*platform::adTargetNamed(c.name), *platform::adEventNamed(c.other),
                                platform::AdValue{c.number, c.currency});
    if (!missing.empty()) throw Failure{kExitBadInput, missing};
    frame();
}

void Runner::run(const Command& c) {
    switch (c.kind) {
    case CommandKind::PointerDown:
    case CommandKind::PointerMove:
    case CommandKind::PointerUp:
    case CommandKind::AdClose:
    case CommandKind::ConsentDismiss: touch(c); break;
    case CommandKind::AdReward: {
        auto ad = platform_->ads.rewardPending();
        touch(c, ad && ad->destroyed() ? "the game destroyed the ad: no reward" : "");
        break;
    }
    default: break;
    }
    switch (c.kind) {
    case CommandKind::DragTo:
    case CommandKind::DragOnto: drag(c); break;
    case CommandKind::Press: press(c); break;
    case CommandKind::PointerDown:
        engine_->pointerDown({c.x, c.y});
        frame();
        break;
    case CommandKind::PointerMove:
        engine_->pointerMove({c.x, c.y});
        frame();
        break;
    case CommandKind::PointerUp:
        engine_->pointerUp();
        frame();
        break;
    case CommandKind::Wait: frames(c.seconds); break;
    case CommandKind::AdsMode: platform_->ads.setMode(*platform::adsModeNamed(c.name)); break;
    case CommandKind::ConsentMode: platform_->ads.setConsentMode(*platform::consentModeNamed(c.name)); break;
    case CommandKind::Network: platform_->device.setReachability(reachability(c.name == "online")); break;
    case CommandKind::Store: platform_->store.set(c.name, static_cast<int>(c.number)); break;
    case CommandKind::AdClose:
    case CommandKind::AdReward:
    case CommandKind::AdEvent:
    case CommandKind::ConsentDismiss: player(c); break;
    case CommandKind::Inspect: event(describe(need(c.name, false))); break;
    default: expect(c); break;
    }
}

int Runner::play(const Script& script) {
    for (const auto& c : script.commands) {
        try {
            run(c);
        } catch (const Failure& f) {
            say(err_, script.file + ":" + std::to_string(c.line) + ": " + engine::shortQuote(c.source, "") + ": " +
                          f.message);
            return f.code;
        }
    }
    return kExitOk;
}

int runHeadless(Runner& runner, const RunOptions& options) {
    Script script;
    std::string error;
    // The script is read before start(), so a mistake in its syntax ends the run before the pack
    // is opened or the data folder made.
    if (!options.script.empty() && !loadScript(options.script, script, error)) {
        say(runner.err(), error);
        return kExitBadInput;
    }
    if (int code = runner.start(options); code != kExitOk) return code;
    if (!options.script.empty()) {
        if (int code = runner.play(script); code != kExitOk) return code;
        // After a script, extra time runs only if --seconds was given; the default applies to runs
        // without a script. A failed script has already returned above.
        if (options.seconds) runner.runSeconds(*options.seconds);
    } else {
        runner.runSeconds(options.seconds.value_or(kDefaultSeconds));
    }
    return kExitOk;
}

int runAirport(const std::vector<std::string>& args, std::ostream& out, std::ostream& err, const ViewCommand& view) {
    // Help is recognised as the first word only; after a command, --help is refused as an unknown
    // option.
    if (!args.empty() && (args[0] == "--help" || args[0] == "-h" || args[0] == "help")) {
        out << usageText();
        return kExitOk;
    }
    RunOptions options;
    std::string error;
    if (!parseRunOptions(args, options, error)) {
        say(err, "airport: " + error + " (airport --help shows the usage)");
        return kExitBadInput;
    }
    if (options.command != "run") {
        // An empty std::function tests false, and calling it would throw. The view gets the parsed
        // options, and what it returns becomes the exit code.
        if (view) return view(options, out, err);
        say(err, "airport: " + options.command + " needs the display layer, which this program is built without");
        return kExitBadInput;
    }
    Runner runner(out, err);
    return runHeadless(runner, options);
}

}  // namespace app
