#include "engine/engine.h"

#include <algorithm>

#include "engine/camera.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"
#include "platform/platform.h"

namespace engine {

namespace {
constexpr double kTimeEpsilon = 1e-9;  // frame times are summed in double; due times compare with slack
constexpr int kMaxPhysicsStepsPerFrame = 8;

template <class F>
void forSubtree(SceneObject& o, F&& f) {
    f(o);
    auto kids = o.children();  // handlers may re-parent while we walk
    for (auto& k : kids) forSubtree(*k, f);
}
// Runs f on each of the object's components, each kept alive while its step runs. Components that a
// step adds wait; when a step destroys the object, its components are gone and the walk ends.
template <class F>
void forEachComponent(const SceneObject& o, F&& f) {
    const auto& comps = o.components();
    for (std::size_t i = 0, n = comps.size(); i < n && i < comps.size(); ++i) {
        std::shared_ptr<Component> c = comps[i];
        f(*c);
    }
}

template <class F>
void forShownSubtree(SceneObject& o, F&& f) {
    f(o);
    auto kids = o.children();
    for (auto& k : kids)
        if (k->activeSelf()) forShownSubtree(*k, f);
}
}  // namespace

Engine::Engine(platform::Platform* platform, Registry* registry)
    : platform_(platform), registry_(registry ? registry : &Registry::global()) {
    if (!platform_) {
        ownPlatform_ = std::make_unique<platform::Platform>();
        platform_ = ownPlatform_.get();
    }
    registerEngineClasses(*registry_);
    log_.clock = [this] { return time_; };
    physics_ = std::make_unique<Physics>(*this);
}

Engine::~Engine() {
    lifetime_.reset();
    // Routines first: their frames may hold references into the scene.
    for (auto& [id, slot] : routines_)
        if (slot.handle) slot.handle.destroy();
    routines_.clear();
    // No callbacks at shutdown: the scene is only taken apart so that nothing keeps itself alive.
    for (auto& r : roots_) release(*r);
    roots_.clear();
    physics_.reset();
}

// ---------------------------------------------------------------- frame loop

void Engine::tick(double dt) {
    frameTime_ = dt;
    time_ += dt;
    applyPendingLoad();  // one requested between frames
    // Each stage stops at the first load requested and the later ones do not run: the old scene
    // is over, and the load takes effect before any of it runs again.
    runAdNetwork();
    if (!loadPending()) runFirstFrames();
    if (!loadPending()) processInput();
    if (!loadPending()) stepPhysics(dt);
    if (!loadPending()) runTimers();
    if (!loadPending()) runUpdates();
    applyPendingLoad();
}

void Engine::run(double seconds, double dt) {
    double end = time_ + seconds - kTimeEpsilon;
    while (time_ < end) tick(dt);
}

void Engine::runAdNetwork() {
    auto& ads = platform_->ads;
    ads.beginFrame(time_);
    while (!loadPending()) {
        auto next = ads.takeDue();
        if (!next) break;
        guarded(nullptr, "ad network callback", next);
    }
}

void Engine::runFirstFrames() {
    std::size_t i = 0;
    for (; i < pendingStart_.size() && !loadPending(); ++i) {
        auto c = pendingStart_[i].lock();
        if (!c || c->started_ || !c->live()) continue;
        c->started_ = true;
        guarded(c.get(), "first frame", [&] { c->onStart(); });
    }
    // Components not yet ready (switched off, hidden) are queued again when they become live;
    // those not reached before a load stay queued (a kept object's component still starts).
    pendingStart_.erase(pendingStart_.begin(), pendingStart_.begin() + static_cast<std::ptrdiff_t>(i));
}

void Engine::stepPhysics(double dt) {
    physicsAccumulator_ += dt;
    int steps = 0;
    while (physicsAccumulator_ + kTimeEpsilon >= physics_->fixedStep() && steps < kMaxPhysicsStepsPerFrame &&
           !loadPending()) {
        physicsAccumulator_ -= physics_->fixedStep();
        ++steps;
        // Every begin of the step is delivered, also when an earlier handler of the batch switched
        // one of its colliders off: two things reaching one empty holder in one step both land in
        // it, and the game's rules are written for that. Only a requested load ends the batch.
        auto begins = physics_->step();
        for (auto& b : begins) {
            auto deliver = [&](Collider& own, Collider& other) {
                if (loadPending() || !own.inWorld() || !other.inWorld()) return;
                SceneObject& otherParty = physics_->partyOf(other);
                if (otherParty.destroyed()) return;
                SceneObject* receivers[2] = {&own.object(), &physics_->partyOf(own)};
                for (int r = 0; r < 2; ++r) {
                    SceneObject* recv = receivers[r];
                    if (r == 1 && recv == receivers[0]) break;
                    if (recv->destroyed() || !recv->activeInHierarchy()) continue;
                    Contact contact{Ref<SceneObject>(otherParty.shared_from_this()), &own, &other};
                    forEachComponent(*recv, [&](Component& c) {
                        if (c.destroyed() || loadPending()) return;
                        guarded(&c, "contact begin", [&] { c.onContactBegin(contact); });
                    });
                }
            };
            deliver(*b.a, *b.b);
            deliver(*b.b, *b.a);
        }
    }
    // Never spiral after a long frame; a new scene starts its own physics time.
    if (steps == kMaxPhysicsStepsPerFrame || loadPending()) physicsAccumulator_ = 0;
}

void Engine::runTimers() {
    while (!timers_.empty() && timers_.top().due <= time_ + kTimeEpsilon && !loadPending()) {
        Timer t = timers_.top();
        timers_.pop();
        if (t.routineId) {
            resumeRoutine(t.routineId);
            continue;
        }
        auto c = t.target.lock();
        if (!c || c->destroyed()) continue;  // its scene was unloaded
        callMethod(*c, t.method, "timed call");
    }
}

void Engine::runUpdates() {
    // Components added by a frame step wait for the next frame; destroyed ones leave the list after.
    std::size_t n = frameSteps_.size();
    updating_ = true;  // keeps the list's order and its components while we walk it by index
    for (std::size_t i = 0; i < n && !loadPending(); ++i) {
        Component* c = frameSteps_[i].get();
        if (c && c->live()) guarded(c, "frame", [c] { c->onUpdate(); });
    }
    updating_ = false;
    if (emptyFrameSteps_) compactFrameSteps();
}

void Engine::dropFrameStep(Component& c) {
    if (c.frameSlot_ == Component::kNoSlot) return;
    // While the list is walked, a destroyed component stays in it (its step may be running) and
    // leaves with the compaction after the walk.
    if (!updating_) frameSteps_[c.frameSlot_].reset();
    c.frameSlot_ = Component::kNoSlot;
    ++emptyFrameSteps_;
}

void Engine::compactFrameSteps() {
    std::erase_if(frameSteps_, [](const std::shared_ptr<Component>& c) { return !c || c->destroyed(); });
    for (std::size_t i = 0; i < frameSteps_.size(); ++i) frameSteps_[i]->frameSlot_ = i;
    emptyFrameSteps_ = 0;
}

// ---------------------------------------------------------------- objects

SceneObject& Engine::createObject(const std::string& name, SceneObject* parent) {
    auto o = std::make_shared<SceneObject>(*this, name);
    o->inWorld_ = true;
    if (parent) {
        o->parent_ = parent;
        o->activeInHierarchy_ = parent->activeInHierarchy_;
        parent->children_.push_back(o);
    } else {
        roots_.push_back(o);
    }
    return *o;
}

void Engine::destroy(SceneObject& object) {
    if (object.destroyed_) return;
    auto keep = object.shared_from_this();
    if (object.inWorld_ && object.activeInHierarchy()) {
        forShownSubtree(object,
                        [&](SceneObject& o) { forEachComponent(o, [&](Component& c) { sendLiveChange(c, false); }); });
        physics_->objectDeactivated(object);
    }
    release(object);
    if (object.parent_) {
        auto& list = object.parent_->children_;
        list.erase(std::remove(list.begin(), list.end(), keep), list.end());
        if (object.physicsBelow_) object.parent_->countPhysicsRecords(-static_cast<int>(object.physicsBelow_));
    } else if (!unloading_) {  // an unload takes its roots out all at once
        roots_.erase(std::remove(roots_.begin(), roots_.end(), keep), roots_.end());
    }
    object.parent_ = nullptr;
    object.refreshActiveInHierarchy();
}

void Engine::release(SceneObject& root) {
    // No callback runs here, so the subtree is walked as it stands.
    std::vector<SceneObject*> subtree;
    collect(root, subtree);
    for (SceneObject* o : subtree) {
        o->destroyed_ = true;
        for (auto& c : o->components_) {
            c->destroyed_ = true;
            if (o->physicsBelow_) physics_->removeComponent(*c);
            if (!c->routines_.empty()) dropRoutinesOf(*c);
            dropFrameStep(*c);
        }
    }
    // Slots form loops (a figure names its layer, the layer owns the figure), so empty them;
    // then each component keeps its object alive instead of the object owning its components,
    // which lets a class-wide reference to a destroyed component still read its object's name.
    discardScene({root.shared_from_this()}, *registry_);
    for (SceneObject* o : subtree) {
        for (auto& c : o->components_) c->keepObject_ = o->shared_from_this();
        o->components_.clear();
    }
    if (!updating_ && emptyFrameSteps_ > frameSteps_.size() / 2) compactFrameSteps();
}

void Engine::collect(SceneObject& o, std::vector<SceneObject*>& out) const {
    if (o.destroyed_) return;  // a root that an unload under way has taken apart
    out.push_back(&o);
    for (auto& k : o.children_) collect(*k, out);
}

std::vector<SceneObject*> Engine::allObjects() const {
    std::vector<SceneObject*> out;
    for (auto& r : roots_) collect(*r, out);
    return out;
}

Ref<SceneObject> Engine::find(const std::string& name, bool activeOnly) const {
    for (auto* o : allObjects())
        if (o->name() == name && (!activeOnly || o->activeInHierarchy()))
            return Ref<SceneObject>(o->shared_from_this());
    return Ref<SceneObject>().labelled("no object named '" + name + "'");
}

void Engine::adopt(const std::vector<std::shared_ptr<SceneObject>>& roots) {
    std::vector<SceneObject*> found;
    for (auto& r : roots) {
        r->parent_ = nullptr;
        r->refreshActiveInHierarchy();
        roots_.push_back(r);
        collect(*r, found);
    }
    // A creation or enable step may destroy an object of the scene (a duplicate singleton takes
    // its own away), which frees it once nothing holds it: hold every one until the passes end.
    std::vector<std::shared_ptr<SceneObject>> objects;
    objects.reserve(found.size());
    for (auto* o : found) objects.push_back(o->shared_from_this());
    adopting_ = true;  // creation and enable steps run below, each pass over the whole scene
    for (auto& o : objects) {
        o->inWorld_ = true;
        for (auto& c : o->components_) componentAttached(*c);
    }
    for (auto& o : objects)
        if (!o->destroyed_ && o->activeInHierarchy()) forEachComponent(*o, [&](Component& c) { runCreation(c); });
    for (auto& o : objects)
        if (!o->destroyed_)
            forEachComponent(*o, [&](Component& c) {
                if (c.live()) sendLiveChange(c, true);
            });
    adopting_ = false;
}

void Engine::componentAttached(Component& c) {
    if (!c.class_) c.class_ = registry_->find(std::type_index(typeid(c)));
    if (c.class_) {
        for (const auto& s : c.class_->slots)
            if (s.label) s.label(c);
        c.hasFrameStep_ = c.class_->frameStep;
    }
    if (c.hasFrameStep_) {
        c.frameSlot_ = frameSteps_.size();
        frameSteps_.push_back(c.shared_from_this());
    }
    physics_->addComponent(c);
    if (adopting_) return;
    if (c.object_->activeInHierarchy()) {
        runCreation(c);
        if (c.live()) sendLiveChange(c, true);
    }
}

void Engine::runCreation(Component& c) {
    if (c.created_ || c.destroyed_) return;
    c.created_ = true;
    guarded(&c, "creation", [&] { c.onCreate(); });
}

void Engine::sendLiveChange(Component& c, bool nowLive) {
    if (nowLive) {
        if (c.enableSent_) return;
        c.enableSent_ = true;
        guarded(&c, "enable", [&] { c.onEnable(); });
        if (!c.started_) pendingStart_.push_back(c.weak_from_this());
    } else {
        if (!c.enableSent_) return;
        c.enableSent_ = false;
        guarded(&c, "disable", [&] { c.onDisable(); });
    }
}

void Engine::activeChanged(SceneObject& root, bool wasActive) {
    bool now = !wasActive;
    if (!now) physics_->objectDeactivated(root);
    // Children hidden by their own flag, and everything under them, are not affected.
    forShownSubtree(root, [&](SceneObject& o) {
        if (o.destroyed_) return;
        auto comps = o.components_;
        if (now)
            for (auto& c : comps) runCreation(*c);
        for (auto& c : comps) {
            // Re-checked per component: an earlier handler may have hidden the object again.
            if (now && c->live()) sendLiveChange(*c, true);
            if (!now) sendLiveChange(*c, false);
        }
    });
    if (now) physics_->objectActivated(root);
}

void Engine::enabledChanged(Component& c, bool wasLive) {
    if (adopting_) return;
    if (!c.created_ && c.object_->activeInHierarchy()) runCreation(c);
    bool now = c.live();
    if (now != wasLive) sendLiveChange(c, now);
}

// ---------------------------------------------------------------- scenes

void Engine::setPack(std::shared_ptr<ScenePack> pack) { pack_ = std::move(pack); }

void Engine::loadScene(const std::string& name) {
    if (loadPending() || loadingScene_) return;  // the first request wins; the scene that asked is over
    if (!pack_ || !pack_->has(name)) {
        log_.error("Scene " + shortQuote(name, "\"") + " is not in the scene pack; nothing loaded");
        return;
    }
    pendingLoad_ = name;
}

bool Engine::loadSceneNow(const std::string& name) {
    if (!pack_ || !pack_->has(name)) {
        log_.error("Scene " + shortQuote(name, "\"") + " is not in the scene pack; nothing loaded");
        return false;
    }
    auto built = buildSceneFile(*this, pack_->pathOf(name));
    if (!built.ok()) {
        log_.error(built.error);
        return false;
    }
    loadingScene_ = true;  // the old scene's disable steps may not ask for another load
    unloadScene();
    loadingScene_ = false;
    if (onSceneLoading) onSceneLoading(name);
    adopt(built.roots);
    sceneName_ = name;
    return true;
}

void Engine::unloadScene() {
    auto roots = roots_;
    unloading_ = true;
    for (auto& r : roots)
        if (!r->keepOnLoad_) destroy(*r);
    unloading_ = false;
    std::erase_if(roots_, [](const std::shared_ptr<SceneObject>& r) { return r->destroyed_; });
    if (emptyFrameSteps_) compactFrameSteps();
    input_.clear();
    drag_.reset();
    dragging_ = false;
    pressedButton_.reset();
    selected_.reset();
}

void Engine::applyPendingLoad() {
    if (!pendingLoad_) return;
    std::string name = std::move(*pendingLoad_);
    pendingLoad_.reset();
    loadSceneNow(name);
}

// ---------------------------------------------------------------- timers and routines

void Engine::invoke(Component& c, const std::string& method, double seconds) {
    if (!c.class_ || !c.class_->findMethod(method)) {
        log_.error("Timed call of unknown method " + shortQuote(method) + " on " + c.typeName() + " of " +
                   shortQuote(c.object_ ? c.object_->name() : std::string("?")));
        return;
    }
    timers_.push(Timer{time_ + std::max(0.0, seconds), nextSeq_++, c.weak_from_this(), method, 0});
}

void Engine::startRoutine(Component& c, Routine routine) {
    auto h = routine.release();
    if (!h) return;
    std::uint64_t id = nextRoutine_++;
    routines_[id] = RoutineSlot{c.weak_from_this(), h};
    c.routines_.push_back(id);
    resumeRoutine(id);
}

void Engine::resumeRoutine(std::uint64_t id) {
    auto it = routines_.find(id);
    if (it == routines_.end()) return;
    auto owner = it->second.owner.lock();
    auto h = it->second.handle;
    auto end = [&] {
        h.destroy();
        routines_.erase(id);
        if (owner) std::erase(owner->routines_, id);
    };
    if (!owner || owner->destroyed()) {
        end();
        return;
    }
    runningRoutine_ = id;
    h.resume();
    runningRoutine_ = 0;
    if (auto err = h.promise().error) {
        h.promise().error = nullptr;
        try {
            std::rethrow_exception(err);
        } catch (const std::exception& e) { reportFault(owner.get(), "routine", e); }
        end();
        return;
    }
    if (h.done() || routineDropped_.erase(id)) {
        end();
        return;
    }
    timers_.push(Timer{time_ + std::max(0.0, h.promise().waitSeconds), nextSeq_++, owner, "", id});
}

void Engine::dropRoutinesOf(Component& c) {
    auto ids = std::move(c.routines_);
    c.routines_.clear();
    for (std::uint64_t id : ids) {
        if (id == runningRoutine_) {  // cannot free a frame that is running: free it when it yields
            routineDropped_.insert(id);
            continue;
        }
        if (auto it = routines_.find(id); it != routines_.end()) {
            it->second.handle.destroy();
            routines_.erase(it);
        }
    }
}

// ---------------------------------------------------------------- faults and bound methods

void Engine::reportFault(Component* c, const char* step, const std::exception& e) {
    std::string where = c ? c->typeName() : std::string("engine");
    if (c && c->object_) where += " on " + shortQuote(c->object_->name());
    bool missing = dynamic_cast<const MissingReference*>(&e) != nullptr;
    log_.error(std::string(missing ? "Missing reference" : "Error") + " in " + where + " (" + step + "): " + e.what());
}

void Engine::callMethod(Component& c, const std::string& method, const char* step) {
    const auto* fn = c.class_ ? c.class_->findMethod(method) : nullptr;
    if (!fn) {
        log_.error("Unknown method " + shortQuote(method) + " on " + c.typeName() + " of " +
                   shortQuote(c.object_ ? c.object_->name() : std::string("?")) + " (" + step + ")");
        return;
    }
    guarded(&c, step, [&] { (*fn)(c); });
}

// ---------------------------------------------------------------- input and UI

void Engine::pointerDown(Vec2 screen) { input_.push_back({PointerKind::Down, screen, {}}); }
void Engine::pointerMove(Vec2 screen) { input_.push_back({PointerKind::Move, screen, {}}); }
void Engine::pointerUp() { input_.push_back({PointerKind::Up, pointer_, {}}); }

void Engine::pointerDownOn(SceneObject& object) {
    Vec2 screen = pointer_;
    auto cam = mainCamera();
    if (!cam.empty()) screen = cam->worldToScreen(object.worldPosition());
    input_.push_back({PointerKind::DownOn, screen, object.weak_from_this()});
}

bool Engine::click(SceneObject& buttonObject) {
    auto b = buttonObject.getComponent<Button>();
    if (b.empty() || !b->live()) return false;
    input_.push_back({PointerKind::Click, buttonObject.rect ? buttonObject.rect->center() : pointer_,
                      buttonObject.weak_from_this()});
    return true;
}

Ref<SceneObject> Engine::dragTarget() const {
    auto d = drag_.lock();
    if (!d || d->destroyed()) return Ref<SceneObject>().labelled("drag target");
    return Ref<SceneObject>(d);
}

Ref<SceneObject> Engine::selected() const {
    auto s = selected_.lock();
    if (!s) return Ref<SceneObject>().labelled("no UI object is selected");
    return Ref<SceneObject>(s);
}

void Engine::setSelected(SceneObject* o) {
    if (o)
        selected_ = o->weak_from_this();
    else
        selected_.reset();
}

Ref<Camera> Engine::mainCamera() const {
    for (auto* o : allObjects()) {
        if (!o->activeInHierarchy()) continue;
        for (auto& c : o->components())
            if (auto cam = std::dynamic_pointer_cast<Camera>(c); cam && cam->main && cam->enabled())
                return Ref<Camera>(cam);
    }
    return Ref<Camera>().labelled("no main camera in the scene");
}

namespace {
void runBindings(Engine& e, const std::vector<Binding>& bindings, const char* step) {
    auto copy = bindings;  // a handler may change the scene under us
    for (auto& b : copy) {
        if (e.loadPending()) return;  // the scene is going: no further handler of it runs
        if (b.target.empty()) {
            e.log().error("Button binding to " + shortQuote(b.method) + " names no live component (" + step + ")");
            continue;
        }
        e.callMethod(*b.target.raw(), b.method, step);
    }
}
}  // namespace

namespace {
// What covers the point in the UI: a live picture, or a button in any state.
bool takesTap(const SceneObject& o) {
    if (o.hasComponent<Button>()) return true;
    auto image = o.getComponent<Image>();
    return !image.empty() && image->live();
}
}  // namespace

Engine::Tap Engine::tapAt(Vec2 screen) const {
    Tap tap;
    auto objects = allObjects();
    // The UI is drawn over the world in hierarchy order, so the last one drawn there is on top.
    for (auto it = objects.rbegin(); it != objects.rend() && !tap.cover; ++it) {
        SceneObject* o = *it;
        if (o->rect && o->activeInHierarchy() && o->rect->contains(screen) && takesTap(*o)) tap.cover = o;
    }
    if (tap.cover) {
        for (SceneObject* t = tap.cover; t && !tap.button; t = t->parent())
            if (auto b = t->getComponent<Button>(); !b.empty() && b->live()) tap.button = t;
        return tap;
    }
    auto cam = mainCamera();
    if (cam.empty()) return tap;
    Vec3 w = cam->screenToWorld(screen, 0);
    for (auto it = objects.rbegin(); it != objects.rend(); ++it) {
        SceneObject* o = *it;
        if (!o->activeInHierarchy()) continue;
        bool hit = false;
        for (auto& c : o->components())
            if (auto col = dynamic_cast<Collider*>(c.get()); col && col->containsWorldPoint({w.x, w.y})) hit = true;
        if (!hit) continue;
        for (SceneObject* t = o; t; t = t->parent())
            if (hasLiveDragHandler(*t)) {
                tap.drag = t;
                return tap;
            }
    }
    return tap;
}

void Engine::deliverDrag(DragStep step) {
    auto target = drag_.lock();
    if (!target || target->destroyed()) return;
    const char* stepName = step == DragStep::Begin ? "drag begin" : step == DragStep::Move ? "drag" : "drag end";
    auto comps = target->components();
    for (auto& c : comps) {
        if (loadPending()) return;
        auto* h = dynamic_cast<DragHandler*>(c.get());
        // Switched-off components and hidden objects get no drag events, not even the end.
        if (!h || !c->live()) continue;
        guarded(c.get(), stepName, [&] {
            switch (step) {
            case DragStep::Begin: h->onDragBegin(); break;
            case DragStep::Move: h->onDrag(); break;
            case DragStep::End: h->onDragEnd(); break;
            }
        });
    }
}

void Engine::processInput() {
    auto events = std::move(input_);
    input_.clear();
    for (auto& ev : events) {
        if (loadPending()) {
            // The scene is going: the pointer still moves and lifts, but nothing of the scene hears it.
            if (ev.kind != PointerKind::Up && ev.kind != PointerKind::Click) pointer_ = ev.pos;
            if (ev.kind == PointerKind::Down || ev.kind == PointerKind::DownOn) pressed_ = true;
            if (ev.kind == PointerKind::Up) pressed_ = false;
            continue;
        }
        switch (ev.kind) {
        case PointerKind::Down:
        case PointerKind::DownOn: {
            pointer_ = ev.pos;
            pressed_ = true;
            dragging_ = false;
            drag_.reset();
            pressedButton_.reset();
            if (ev.kind == PointerKind::DownOn) {
                auto forced = ev.forced.lock();
                if (forced && !forced->destroyed()) drag_ = forced;
                break;
            }
            Tap tap = tapAt(ev.pos);
            if (tap.button) {
                pressedButton_ = tap.button->weak_from_this();
                selected_ = tap.button->weak_from_this();
                runBindings(*this, tap.button->getComponent<Button>()->onPress, "press");
            } else if (tap.drag) {
                drag_ = tap.drag->weak_from_this();
            }
            break;
        }
        case PointerKind::Move: {
            pointer_ = ev.pos;
            if (!pressed_ || drag_.expired()) break;
            if (!dragging_) {
                dragging_ = true;
                deliverDrag(DragStep::Begin);
            }
            deliverDrag(DragStep::Move);
            break;
        }
        case PointerKind::Up: {
            pressed_ = false;
            if (auto b = pressedButton_.lock(); b && !b->destroyed()) {
                auto button = b->getComponent<Button>();
                if (!button.empty()) {
                    runBindings(*this, button->onRelease, "release");
                    if (button->live() && b->activeInHierarchy() && b->rect && b->rect->contains(pointer_))
                        runBindings(*this, button->onClick, "click");
                }
            }
            pressedButton_.reset();
            if (dragging_) deliverDrag(DragStep::End);
            dragging_ = false;
            drag_.reset();
            break;
        }
        case PointerKind::Click: {
            auto b = ev.forced.lock();
            if (!b || b->destroyed()) break;
            auto button = b->getComponent<Button>();
            if (button.empty() || !button->live() || !b->activeInHierarchy()) break;
            selected_ = b->weak_from_this();
            runBindings(*this, button->onPress, "press");
            runBindings(*this, button->onRelease, "release");
            if (!button.empty() && button->live()) runBindings(*this, button->onClick, "click");
            break;
        }
        }
    }
}

}  // namespace engine
