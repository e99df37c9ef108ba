#pragma once
#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <queue>
#include <set>
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/log.h"
#include "engine/math.h"
#include "engine/ref.h"
#include "engine/routine.h"
#include "engine/scene_object.h"

namespace platform {
struct Platform;
}

namespace engine {

class Camera;
struct MediaCall;
class Physics;
class Registry;
class ScenePack;

constexpr int kScreenWidth = 1280;
constexpr int kScreenHeight = 768;

// The engine: the scene's objects, the frame loop, timers and routines, input, scenes.
//
// One frame (tick), in this fixed order:
//   0. callbacks and events of the platform's ad network that fell due, asked for in an earlier frame;
//   1. first-frame steps of components that became ready;
//   2. input events queued since the last frame (pointer down, moves, up: drags, buttons);
//   3. fixed physics steps, each followed by its batch of contact begins (every begin of the step,
//      also when an earlier handler of the batch switched one of its colliders off);
//   4. timed calls and routine steps that fell due (due time, then request order);
//   5. per-frame steps;
//   6. a pending scene load.
// Once a handler has requested a scene load, no further handler of the scene that is going runs:
// the frame's remaining stages are skipped and the load takes effect at its end.
class Engine {
public:
    explicit Engine(platform::Platform* platform = nullptr, Registry* registry = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    // --- frame loop and time
    void tick(double dt);
    void run(double seconds, double dt = 1.0 / 60.0);  // ticks until `seconds` of scene time passed
    double time() const { return time_; }
    double frameTime() const { return frameTime_; }

    // --- objects
    SceneObject& createObject(const std::string& name, SceneObject* parent = nullptr);
    // Destroys at once: the object leaves the hierarchy and tests as empty; its components get
    // their disable step and no further callback.
    void destroy(SceneObject& object);
    const std::vector<std::shared_ptr<SceneObject>>& roots() const { return roots_; }
    // First object in hierarchy order with this exact name (active ones first when asked).
    Ref<SceneObject> find(const std::string& name, bool activeOnly = true) const;
    // Every object in hierarchy (draw) order.
    std::vector<SceneObject*> allObjects() const;
    // The first component of a type in the loaded scenes.
    template <class T>
    Ref<T> findComponent() const {
        for (auto* o : allObjects())
            if (auto r = o->getComponent<T>(); !r.empty()) return r;
        return Ref<T>().labelled("component of the type looked for");
    }

    // Takes over objects built off-line (the scene loader): registers their components, then runs
    // creation steps and enable steps in file order.
    void adopt(const std::vector<std::shared_ptr<SceneObject>>& roots);

    // --- scenes
    void setPack(std::shared_ptr<ScenePack> pack);
    const ScenePack* pack() const { return pack_.get(); }
    // Loads after the requesting handler has returned, at the end of this frame, and no other
    // handler of the current scene runs before that; the first request wins, later ones are dropped.
    void loadScene(const std::string& name);
    bool loadPending() const { return pendingLoad_.has_value(); }
    // Loads now (start-up and tests). Returns false and logs one error line when it fails.
    bool loadSceneNow(const std::string& name);
    const std::string& sceneName() const { return sceneName_; }
    // Called with a scene's name as it starts loading: the old scene is taken apart, the new one's
    // objects are not adopted yet, so it comes before anything they do at creation.
    std::function<void(const std::string&)> onSceneLoading;

    // --- timers and routines
    void invoke(Component& c, const std::string& method, double seconds);
    void startRoutine(Component& c, Routine routine);
    std::size_t pendingTimedCalls() const { return timers_.size(); }

    // --- input
    void pointerDown(Vec2 screen);
    void pointerMove(Vec2 screen);
    void pointerUp();
    // Starts a drag of this object as if pressed at its position, whatever lies over it (tests).
    void pointerDownOn(SceneObject& object);
    Vec2 pointerPosition() const { return pointer_; }
    bool pointerPressed() const { return pressed_; }
    Ref<SceneObject> dragTarget() const;

    // What a tap at a screen point reaches, as pointer down sees it. The topmost shown UI element
    // with a live picture or any button there (`cover`) takes the tap over everything beneath it;
    // the tap presses the nearest object at or above the cover with a live button (`button`, empty
    // when there is none: a switched-off button takes the tap and does nothing). Where no UI element
    // takes it, `drag` is the world object a pointer down there starts to drag, if any.
    struct Tap {
        SceneObject* cover = nullptr;
        SceneObject* button = nullptr;
        SceneObject* drag = nullptr;
    };
    Tap tapAt(Vec2 screen) const;

    // --- UI event system
    Ref<SceneObject> selected() const;
    void setSelected(SceneObject* o);
    // Presses and releases a button directly, whatever covers it (tests; a finger goes through tapAt).
    bool click(SceneObject& buttonObject);

    // Expires when this engine ends. Class-wide fields and handlers held by the ad network test it
    // (engine/class_wide.h), so what one run left in them reads as empty in the next.
    std::weak_ptr<const void> lifetime() const { return lifetime_; }

    // --- services
    Ref<Camera> mainCamera() const;
    Log& log() { return log_; }
    const Log& log() const { return log_; }
    // Hears every sound and particle call of the scene's audio sources and emitters (engine/media.h).
    std::function<void(const MediaCall&)> onMedia;
    Physics& physics() { return *physics_; }
    platform::Platform& platform() { return *platform_; }
    Registry& registry() { return *registry_; }

    // Runs one callback into game code: a missing-reference fault (or any other exception) is
    // logged as one error line naming the component, its object and the step; the handler ends.
    template <class F>
    void guarded(Component* c, const char* step, F&& fn) {
        try {
            fn();
        } catch (const std::exception& e) { reportFault(c, step, e); }
    }
    void reportFault(Component* c, const char* step, const std::exception& e);
    // Runs a bound method by name on a component; unknown names give one error line.
    void callMethod(Component& c, const std::string& method, const char* step);

private:
    // Hooks for SceneObject and Component only.
    friend class SceneObject;
    friend class Component;
    void componentAttached(Component& c);
    void activeChanged(SceneObject& o, bool wasActive);
    void enabledChanged(Component& c, bool wasLive);

    struct Timer {
        double due;
        std::uint64_t seq;
        std::weak_ptr<Component> target;
        std::string method;  // empty for a routine resume
        std::uint64_t routineId = 0;
        bool operator>(const Timer& o) const { return due != o.due ? due > o.due : seq > o.seq; }
    };
    struct RoutineSlot {
        std::weak_ptr<Component> owner;
        Routine::Handle handle;
    };

    void runAdNetwork();
    void runFirstFrames();
    void processInput();
    void stepPhysics(double dt);
    void runTimers();
    void runUpdates();
    void applyPendingLoad();
    void resumeRoutine(std::uint64_t id);
    void dropRoutinesOf(Component& c);
    void sendLiveChange(Component& c, bool nowLive);
    void runCreation(Component& c);
    void collect(SceneObject& o, std::vector<SceneObject*>& out) const;
    enum class DragStep { Begin, Move, End };
    void deliverDrag(DragStep step);
    void unloadScene();
    // Marks a subtree destroyed and breaks its ownership loops.
    void release(SceneObject& root);
    void dropFrameStep(Component& c);
    void compactFrameSteps();

    std::shared_ptr<const int> lifetime_ = std::make_shared<const int>(0);
    platform::Platform* platform_;
    std::unique_ptr<platform::Platform> ownPlatform_;
    Registry* registry_;
    Log log_;
    std::unique_ptr<Physics> physics_;
    std::vector<std::shared_ptr<SceneObject>> roots_;
    // The components whose class has a frame step, in the order they joined; a destroyed one
    // leaves an empty place until the list is compacted.
    std::vector<std::shared_ptr<Component>> frameSteps_;
    std::size_t emptyFrameSteps_ = 0;
    std::vector<std::weak_ptr<Component>> pendingStart_;
    std::priority_queue<Timer, std::vector<Timer>, std::greater<>> timers_;
    std::map<std::uint64_t, RoutineSlot> routines_;
    std::uint64_t runningRoutine_ = 0;
    std::set<std::uint64_t> routineDropped_;  // dropped while running: freed when it yields
    std::uint64_t nextSeq_ = 0, nextRoutine_ = 1, nextObjectId_ = 1;
    double time_ = 0, frameTime_ = 0, physicsAccumulator_ = 0;
    bool adopting_ = false;
    bool loadingScene_ = false;  // taking the old scene apart
    bool updating_ = false;
    bool unloading_ = false;  // destroyed roots leave roots_ all at once, at the end of the unload

    std::shared_ptr<ScenePack> pack_;
    std::optional<std::string> pendingLoad_;
    std::string sceneName_;

    // DownOn and Click name their object: a script or test pressing it directly.
    enum class PointerKind { Down, Move, Up, DownOn, Click };
    struct PointerEvent {
        PointerKind kind;
        Vec2 pos;
        std::weak_ptr<SceneObject> forced;
    };
    std::vector<PointerEvent> input_;
    Vec2 pointer_;
    bool pressed_ = false;
    std::weak_ptr<SceneObject> drag_;
    bool dragging_ = false;
    std::weak_ptr<SceneObject> pressedButton_;
    std::weak_ptr<SceneObject> selected_;

    std::uint64_t nextObjectId() { return nextObjectId_++; }
};

}  // namespace engine
