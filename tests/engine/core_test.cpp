#include <gtest/gtest.h>

#include "engine/camera.h"
#include "engine/class_wide.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/registry.h"
#include "engine/scene_file.h"
#include "engine/ui.h"

using namespace engine;

namespace {

// Points at the running fixture's journal and owns nothing. Outside a fixture's lifetime it is
// null, and note then drops its entry.
std::vector<std::string>* gJournal = nullptr;

// Records every step it receives, in order, into the fixture's journal.
class Recorder : public Component, public DragHandler {
public:
    // Tests that leave this empty use it to provoke MissingReference. The fault text names the
    // slot by the string registered in describe.
    Ref<SceneObject> target;
    RefList<SceneObject> items;
    int count = 0;
    // Entries read "object name:step", so a test with several recorders can tell them apart and
    // check their relative order.
    void note(const std::string& s) {
        if (gJournal) gJournal->push_back(object().name() + ":" + s);
    }
    void onCreate() override { note("create"); }
    void onEnable() override { note("enable"); }
    void onDisable() override { note("disable"); }
    void onStart() override { note("start"); }
    // Counts instead of noting, so that frame steps do not bury the life-cycle entries and
    // journal.back() still shows the start after a tick.
    void onUpdate() override { ++count; }
    void onDragBegin() override { note("begin"); }
    void onDrag() override { note("drag"); }
    void onDragEnd() override { note("end"); }
    void Ping() { note("ping"); }
    // The two notes bracket the dereference: with an empty target, "hide-before" is written, the
    // access throws and "hide-after" never appears.
    void HideTarget() {
        note("hide-before");
        target->hide();
        note("hide-after");
    }
    void ReadSecond() { note(items[1]->name()); }
    // Reading the selection inside the handler proves the order: the button's name can only appear
    // here if it was selected before its binding ran.
    void Click() { note("click " + object().engine().selected()->name()); }

    // The part before co_await runs as soon as the routine is started; the rest waits for a frame
    // at least 4.0 seconds later, and is dropped if the object is destroyed first.
    Routine twoSteps() {
        note("step1");
        co_await wait(4.0);
        note("step2");
    }

    // These strings are the keys used by invoke, by button bindings and by findSlot, so renaming
    // one here breaks the tests that call it by name.
    static void describe(ClassInfo<Recorder>& c) {
        c.slot("target", &Recorder::target)
            .slot("items", &Recorder::items)
            .slot("count", &Recorder::count)
            .method("Ping", &Recorder::Ping)
            .method("HideTarget", &Recorder::HideTarget)
            .method("ReadSecond", &Recorder::ReadSecond)
            .method("Click", &Recorder::Click);
    }
};

// Built once on first use and shared by the fixtures. Each engine receives its address, so it has
// to outlive them, which the function-local static ensures.
Registry& testRegistry() {
    static Registry r = [] {
        Registry reg;
        registerEngineClasses(reg);
        reg.add<Recorder>("Recorder");
        return reg;
    }();
    return r;
}

struct EngineFixture : ::testing::Test {
    Engine engine{nullptr, &testRegistry()};
    std::vector<std::string> journal;

    EngineFixture() { gJournal = &journal; }
    // Members die in reverse order, so journal goes before engine. Clearing the pointer first
    // means that a Recorder noting something during the engine's teardown does not write into a
    // destroyed vector.
    ~EngineFixture() override { gJournal = nullptr; }

    Recorder& recorder(SceneObject& o) { return o.addComponent<Recorder>(); }
    // Stands 10 units in front of the z = 0 plane, so a point at depth d along its view has z = d
    // - 10. The drag and camera tests call this before they use the pointer or mainCamera.
    SceneObject& camera() {
        auto& cam = engine.createObject("Main Camera");
        cam.setLocalPosition({0, 0, -10});
        cam.addComponent<Camera>();
        return cam;
    }
    std::size_t errors() const { return engine.log().count(LogLevel::Error); }
};

void expectNear(Vec3 a, Vec3 b) {
    EXPECT_NEAR(a.x, b.x, 1e-4);
    EXPECT_NEAR(a.y, b.y, 1e-4);
    EXPECT_NEAR(a.z, b.z, 1e-4);
}

}  // namespace

TEST_F(EngineFixture, HidingAParentHidesItsChildrenButNotTheirOwnFlag) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    parent.hide();
    // activeSelf is the object's own switch, while activeInHierarchy also depends on its
    // ancestors; hiding the parent changes only the second.
    EXPECT_TRUE(child.activeSelf());
    EXPECT_FALSE(child.activeInHierarchy());
    parent.show();
    EXPECT_TRUE(child.activeInHierarchy());
}

TEST_F(EngineFixture, ReparentingKeepsTheWorldPose) {
    auto& holder = engine.createObject("holder");
    holder.setLocalPosition({2, 3, 1});
    holder.setLocalRotation(90);
    holder.setLocalScale(0.5f);
    auto& figure = engine.createObject("figure");
    figure.setLocalPosition({4, 1, 5});
    figure.setLocalRotation(10);
    figure.setLocalScale(0.8f);

    // The local values are recomputed against the holder: scale 0.8 / 0.5 = 1.6 and rotation 10 -
    // 90 = -80, while the world pose stays as it was.
    figure.setParent(&holder);
    expectNear(figure.worldPosition(), {4, 1, 5});
    EXPECT_NEAR(figure.worldRotation(), 10, 1e-4);
    EXPECT_NEAR(figure.worldScale().x, 0.8f, 1e-5);
    EXPECT_NEAR(figure.localScale().x, 1.6f, 1e-5);
    EXPECT_NEAR(figure.localRotation(), -80, 1e-4);

    // Local values written afterwards are in the holder's units.
    figure.setLocalPosition({2, 0, 0});
    // The local offset (2, 0) is halved to (1, 0), turned by 90 degrees to (0, 1) and added to the
    // holder's (2, 3), giving (2, 4); z is the holder's 1.
    expectNear(figure.worldPosition(), {2, 4, 1});
    figure.setParent(nullptr);
    expectNear(figure.worldPosition(), {2, 4, 1});
}

TEST_F(EngineFixture, ChildOrderAndMoveToLast) {
    auto& p = engine.createObject("p");
    auto& a = engine.createObject("a", &p);
    engine.createObject("b", &p);
    engine.createObject("c", &p);
    // The order becomes b, c, a. Valid indexes are then 0 to 2, and asking for child 3 throws
    // rather than returning an empty reference.
    a.moveToLastChild();
    EXPECT_EQ(p.child(0)->name(), "b");
    EXPECT_EQ(p.child(2)->name(), "a");
    EXPECT_THROW(p.child(3), MissingReference);
}

TEST_F(EngineFixture, LifeCycleOrderAndDeferredCreationOfHiddenObjects) {
    auto& shown = engine.createObject("shown");
    auto& hidden = engine.createObject("hidden");
    hidden.hide();
    // On a shown object, create and enable run inside addComponent itself, while start waits for
    // the next tick. On the hidden one nothing runs until show.
    recorder(shown);
    auto& late = recorder(hidden);
    EXPECT_EQ(journal, (std::vector<std::string>{"shown:create", "shown:enable"}));
    engine.tick(0.1);
    EXPECT_EQ(journal.back(), "shown:start");
    EXPECT_EQ(late.count, 0);

    journal.clear();
    hidden.show();
    EXPECT_EQ(journal, (std::vector<std::string>{"hidden:create", "hidden:enable"}));
    engine.tick(0.1);
    EXPECT_EQ(journal.back(), "hidden:start");
    // Start and the first frame step fall in the same tick, so one tick after show already counts
    // one update.
    EXPECT_EQ(late.count, 1);
}

TEST_F(EngineFixture, SwitchedOffComponentGetsNoFrameStepButItsTimedCallsRun) {
    auto& o = engine.createObject("o");
    auto& r = recorder(o);
    engine.tick(0.1);
    r.invoke("Ping", 1.0);
    r.invoke("Ping", 1.0);  // two requests make two calls
    r.setEnabled(false);
    o.hide();
    // Taken after the first tick, which has already run one update; the later comparison shows
    // that none was added.
    int frames = r.count;
    // Passes the due time of 1.0 with both the component switched off and its object hidden.
    // Neither cancels a pending timed call.
    engine.run(1.05, 0.05);
    EXPECT_EQ(r.count, frames);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:ping"), 2);
}

TEST_F(EngineFixture, TimedCallsRunByDueTimeThenRequestOrder) {
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    auto& ra = recorder(a);
    auto& rb = recorder(b);
    // b asks first for 2.0 and a asks later for the same time, so the tie goes to b, while a's
    // call for 1.0 runs ahead of both despite being requested second.
    rb.invoke("Ping", 2.0);
    ra.invoke("Ping", 1.0);
    ra.invoke("Ping", 2.0);
    engine.tick(0.01);
    journal.clear();
    // Brings the clock to 0.99, just short of the first due time; the next run takes it past 2.0.
    engine.run(0.98, 0.01);
    EXPECT_TRUE(journal.empty());
    engine.run(1.1, 0.01);
    EXPECT_EQ(journal, (std::vector<std::string>{"a:ping", "b:ping", "a:ping"}));
}

TEST_F(EngineFixture, UnknownTimedMethodIsOneErrorLine) {
    auto& o = engine.createObject("o");
    auto& r = recorder(o);
    r.invoke("NoSuchMethod", 0.5);
    // The error is logged by invoke itself, before any time passes. The run afterwards must not
    // report it again when the call would have been due.
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(engine.log().contains("NoSuchMethod"));
    engine.run(1.0);
    EXPECT_EQ(errors(), 1u);
}

TEST_F(EngineFixture, MissingReferenceEndsOnlyThatHandler) {
    auto& o = engine.createObject("o");
    auto& r = recorder(o);
    // All three are due at once and run in request order in the next tick. The first two end in
    // MissingReference, and the third still has to run.
    r.invoke("HideTarget", 0);  // slot never filled
    r.invoke("ReadSecond", 0);  // list shorter than the index
    r.invoke("Ping", 0);
    engine.tick(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"o:create", "o:enable", "o:start", "o:hide-before", "o:ping"}));
    ASSERT_EQ(errors(), 2u);
    // entries() is read by index, which relies on nothing else having been logged before the two
    // faults.
    EXPECT_NE(engine.log().entries()[0].text.find("slot 'target' is empty"), std::string::npos);
    EXPECT_NE(engine.log().entries()[0].text.find("Recorder on 'o'"), std::string::npos);
    EXPECT_NE(engine.log().entries()[1].text.find("slot 'items'[1]"), std::string::npos);
}

TEST_F(EngineFixture, DestroyedObjectTestsEmptyAndItsTimedCallsNeverRun) {
    auto& o = engine.createObject("o");
    auto& r = recorder(o);
    // Holds the object through a Ref across the destroy, to show that emptiness follows
    // destruction and not merely the release of memory.
    Ref<SceneObject> ref(o.shared_from_this());
    r.invoke("Ping", 1.0);
    engine.destroy(o);
    EXPECT_TRUE(ref.empty());
    EXPECT_THROW(ref->name(), MissingReference);
    // Destroying runs the disable step at once, without waiting for a tick.
    EXPECT_EQ(journal.back(), "o:disable");
    engine.run(2.0);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "o:ping"), 0);
    EXPECT_FALSE(engine.find("o", false));
}

TEST_F(EngineFixture, RoutineRunsItsFirstStepAtOnceAndEndsWithItsObject) {
    auto& a = engine.createObject("a");
    auto& b = engine.createObject("b");
    auto& ra = recorder(a);
    auto& rb = recorder(b);
    ra.startRoutine(ra.twoSteps());
    rb.startRoutine(rb.twoSteps());
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:step1"), 1);
    engine.run(3.9, 0.1);
    // At 3.9 seconds both routines are still waiting. Only b is destroyed, so when the clock
    // passes 4.0 a resumes and b does not.
    engine.destroy(b);
    engine.run(0.2, 0.1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "a:step2"), 1);
    EXPECT_EQ(std::count(journal.begin(), journal.end(), "b:step2"), 0);
}

TEST_F(EngineFixture, DragEventsReachOnlyLiveHandlersAndStopWhenSwitchedOff) {
    camera();
    auto& fig = engine.createObject("fig");
    auto& r = recorder(fig);
    fig.addComponent<BoxCollider>();
    engine.pointerDownOn(fig);
    engine.pointerMove({700, 400});
    engine.tick(1.0 / 60);
    engine.pointerMove({710, 400});
    engine.tick(1.0 / 60);
    // Two moves while switched on give one begin and two drags. The third move and the release
    // come after the switch-off and add nothing, not even an end.
    r.setEnabled(false);
    engine.pointerMove({720, 400});
    engine.pointerUp();
    engine.tick(1.0 / 60);
    std::vector<std::string> drags;
    // Keeps only the drag entries, since the journal also holds the life-cycle steps.
    for (auto& j : journal)
        if (j == "fig:begin" || j == "fig:drag" || j == "fig:end") drags.push_back(j);
    EXPECT_EQ(drags, (std::vector<std::string>{"fig:begin", "fig:drag", "fig:drag"}));
}

TEST_F(EngineFixture, PointerDownPicksTheTopmostDraggableUnderThePointer) {
    camera();
    auto& back = engine.createObject("back");
    recorder(back);
    back.addComponent<BoxCollider>().size = {2, 2};
    auto& front = engine.createObject("front");
    recorder(front);
    front.addComponent<BoxCollider>().size = {2, 2};
    // This is the screen point the camera maps to the world origin, where both boxes lie with
    // equal size. Only their order separates them, and the later object wins.
    engine.pointerDown({640, 384});
    engine.pointerMove({650, 384});
    engine.tick(1.0 / 60);
    EXPECT_EQ(engine.dragTarget()->name(), "front");
}

TEST_F(EngineFixture, ButtonSelectsItsObjectBeforeTheClickAndSwitchedOffTakesNoPress) {
    auto& handler = engine.createObject("handler");
    auto& r = recorder(handler);
    auto& btn = engine.createObject("Button");
    btn.rect = Rect{100, 100, 50, 50};
    auto& button = btn.addComponent<Button>();
    // The binding stores a component and a method name; the name is looked up among those
    // registered in describe.
    button.onClick.push_back({Ref<Component>(r.shared_from_this()), "Click"});
    engine.pointerDown({120, 120});
    engine.pointerUp();
    engine.tick(0.1);
    EXPECT_EQ(journal.back(), "handler:click Button");

    journal.clear();
    button.setEnabled(false);
    engine.pointerDown({120, 120});
    engine.pointerUp();
    // A direct click is refused as well as a pointer press, and reports it by returning false.
    EXPECT_FALSE(engine.click(btn));
    engine.tick(0.1);
    EXPECT_TRUE(std::find(journal.begin(), journal.end(), "handler:click Button") == journal.end());
}

TEST_F(EngineFixture, UnknownBindingMethodIsOneErrorLine) {
    auto& handler = engine.createObject("handler");
    auto& r = recorder(handler);
    auto& btn = engine.createObject("b");
    btn.rect = Rect{0, 0, 10, 10};
    btn.addComponent<Button>().onClick.push_back({Ref<Component>(r.shared_from_this()), "Nope"});
    // Unlike invoke, a binding is only resolved when used, so the error appears after a click
    // rather than when the entry is added.
    engine.click(btn);
    engine.tick(0.1);
    EXPECT_EQ(errors(), 1u);
    EXPECT_TRUE(engine.log().contains("'Nope'"));
}

TEST_F(EngineFixture, CameraTurnsScreenPointsIntoWorldPointsAtADepth) {
    camera();
    auto cam = engine.mainCamera();
    expectNear(cam->screenToWorld({640, 384}, 100), {0, 0, 90});
    // The screen centre is (640, 384), and 640 pixels cover 9.6 units, or 0.015 units a pixel; 384
    // * 0.015 = 5.76. Reading the same scale back at z = 0 shows that depth does not change it.
    expectNear(cam->screenToWorld({1280, 768}, 100), {9.6f, 5.76f, 90});
    auto back = cam->worldToScreen({9.6f, -5.76f, 0});
    EXPECT_NEAR(back.x, 1280, 1e-3);
    EXPECT_NEAR(back.y, 0, 1e-3);
}

TEST_F(EngineFixture, LookUpOfAMissingComponentIsAFault) {
    auto& o = engine.createObject("grid");
    // The empty result remembers what was looked up and where, which lets the later access name
    // both the class and the object.
    auto anim = o.getComponent<Animator>();
    EXPECT_TRUE(anim.empty());
    try {
        anim->play("grid1");
        FAIL();
    } catch (const MissingReference& e) { EXPECT_EQ(std::string(e.what()), "no Animator on 'grid'"); }
}

TEST_F(EngineFixture, DestroyedTreeIsFreedDespiteSlotsPointingBackUpIt) {
    std::weak_ptr<SceneObject> layerAlive, figureAlive;
    {
        auto& layer = engine.createObject("layer");
        auto& figure = engine.createObject("figure", &layer);
        auto& r = recorder(figure);
        // Fills the slot by name, so that the child's component refers to its own ancestor. If
        // that reference kept the layer alive after the destroy, the weak pointers below would not
        // expire.
        testRegistry().find("Recorder")->findSlot("target")->set(r, layer.shared_from_this());
        layerAlive = layer.weak_from_this();
        figureAlive = figure.weak_from_this();
        engine.destroy(layer);
    }
    EXPECT_TRUE(layerAlive.expired());
    EXPECT_TRUE(figureAlive.expired());
}

TEST_F(EngineFixture, ClassWideReferenceToADestroyedComponentKeepsItsOwnData) {
    auto& o = engine.createObject("keeper");
    auto& r = recorder(o);
    r.count = 41;
    // shared_from_this yields the base class pointer, hence the cast. The reference keeps the
    // component's memory but not its tie to the object.
    Ref<Recorder> held(std::static_pointer_cast<Recorder>(r.shared_from_this()));
    engine.destroy(o);
    EXPECT_TRUE(held.empty());         // the emptiness test says destroyed
    EXPECT_EQ(held.raw()->count, 41);  // its own fields stay readable
    EXPECT_THROW(held.raw()->object(), MissingReference);
}

TEST(EngineClassWide, AValueLastsItsRunAndReadsAsItsInitialValueOnceThatHasEnded) {
    ClassWideValue<int> value{7};
    EXPECT_EQ(value.get(), 7);
    {
        Engine first;
        value.set(3, first);
        first.run(1);
        EXPECT_EQ(value.get(), 3);
    }
    EXPECT_EQ(value.get(), 7);
    Engine second;
    EXPECT_EQ(value.get(), 7) << "a new run starts from the initial value";
    value.set(4, second);
    EXPECT_EQ(value.get(), 4);
    value.reset();
    EXPECT_EQ(value.get(), 7);
}

namespace {
// Destroys another object from its frame step, the way a duplicate singleton goes.
class Destroyer : public Component {
public:
    Ref<SceneObject> victim;
    int frames = 0;
    void onUpdate() override {
        ++frames;
        // Once the victim is gone the reference tests empty, so the second frame does not destroy
        // it again.
        if (!victim.empty()) object().engine().destroy(*victim.raw());
    }
    static void describe(ClassInfo<Destroyer>& c) { c.slot("victim", &Destroyer::victim); }
};
}  // namespace

TEST(EngineFrames, AFrameStepMayDestroyOtherComponentsMidWalk) {
    Registry reg;
    registerEngineClasses(reg);
    reg.add<Destroyer>("Destroyer");
    Engine engine(nullptr, &reg);
    std::vector<Destroyer*> all;
    // These are plain pointers. After the first tick entries 1 and 5 refer to destroyed components
    // and must not be read.
    for (int i = 0; i < 6; ++i) all.push_back(&engine.createObject("o" + std::to_string(i)).addComponent<Destroyer>());
    all[0]->victim = Ref<SceneObject>(all[1]->object().shared_from_this());
    all[2]->victim = Ref<SceneObject>(all[5]->object().shared_from_this());
    engine.tick(0.1);
    engine.tick(0.1);
    // Two ticks give two steps each, so removing o1 and o5 in mid-walk neither skipped nor
    // repeated these survivors. The roots left are o0, o2, o3 and o4.
    EXPECT_EQ(all[0]->frames, 2);
    EXPECT_EQ(all[4]->frames, 2);
    EXPECT_EQ(engine.roots().size(), 4u);
}

namespace {
// A frame step that its class keeps to itself, and one inherited from a class that declares it.
class PrivateStep : public Component {
public:
    int frames = 0;
    static void describe(ClassInfo<PrivateStep>&) {}

private:
    // A virtual call through Component reaches this although it is private; a check that names it
    // from outside the class would not find it.
    void onUpdate() override { ++frames; }
};
// Declares no step of its own, so whatever decides which components get frame steps has to notice
// the base class's override.
class InheritedStep : public PrivateStep {
public:
    static void describe(ClassInfo<InheritedStep>&) {}
};
}  // namespace

TEST(EngineFrames, AFrameStepRunsWhetherItIsPrivateInheritedOrTheClassComesFromAScene) {
    Registry reg;
    registerEngineClasses(reg);
    reg.add<PrivateStep>("PrivateStep");
    reg.add<InheritedStep>("InheritedStep");
    Engine engine(nullptr, &reg);
    auto& added = engine.createObject("added").addComponent<PrivateStep>();
    auto& inherited = engine.createObject("inherited").addComponent<InheritedStep>();
    auto built = buildScene(engine, R"({"objects": [{"name": "loaded", "components": [{"type": "PrivateStep"}]}]})",
                            "steps.json");
    ASSERT_TRUE(built.ok()) << built.error;
    // buildScene creates the objects from the text, and adopt hands them to the engine; only then
    // can find and tick reach them.
    engine.adopt(built.roots);
    auto& loaded = *engine.find("loaded")->getComponent<PrivateStep>().raw();
    engine.tick(0.1);
    engine.tick(0.1);
    for (PrivateStep* c : {&added, static_cast<PrivateStep*>(&inherited), &loaded}) {
        SCOPED_TRACE(c->object().name());
        EXPECT_EQ(c->frames, 2);
    }
}

TEST_F(EngineFixture, PressAndReleaseBindingsRunAndAReleaseOffTheButtonIsNoClick) {
    auto& handler = engine.createObject("handler");
    auto& r = recorder(handler);
    auto& prop = engine.createObject("tap");
    prop.rect = Rect{200, 200, 40, 40};
    auto& button = prop.addComponent<Button>();
    Ref<Component> target(r.shared_from_this());
    button.onPress.push_back({target, "Ping"});
    button.onRelease.push_back({target, "Ping"});
    button.onClick.push_back({target, "Click"});
    // Lets the start step happen before the journal is cleared, so that only binding calls remain
    // in it.
    engine.tick(0.1);
    journal.clear();
    engine.pointerDown({210, 210});
    engine.pointerMove({600, 600});  // slides off before letting go
    engine.pointerUp();
    engine.tick(0.1);
    EXPECT_EQ(journal, (std::vector<std::string>{"handler:ping", "handler:ping"}));
    // Selection happens on the press, so it stands even though no click followed.
    EXPECT_EQ(engine.selected()->name(), "tap");
}

// The topmost shown UI element with a picture or a button takes a tap over what lies beneath it,
// and the tap presses the nearest live button at or above that element.
TEST_F(EngineFixture, TheTopmostPictureOrButtonTakesTheTapAndPressesTheNearestLiveButton) {
    camera();
    auto& handler = engine.createObject("handler");
    Ref<Component> target(recorder(handler).shared_from_this());
    auto ui = [&](const std::string& name, Rect rect, SceneObject* parent = nullptr) -> SceneObject& {
        auto& o = engine.createObject(name, parent);
        o.rect = rect;
        return o;
    };
    auto button = [&](SceneObject& o) -> Button& {
        auto& b = o.addComponent<Button>();
        b.onClick.push_back({target, "Click"});
        return b;
    };
    button(ui("under", {0, 0, 100, 100}));
    ui("panel", {0, 0, 50, 100}).addComponent<Image>();  // a panel over the left half of "under"
    auto& hiddenPanel = ui("hidden panel", {50, 0, 50, 100});
    hiddenPanel.addComponent<Image>();
    hiddenPanel.hide();
    auto& withIcon = ui("button", {200, 0, 100, 100});
    button(withIcon);
    ui("icon", {220, 20, 40, 40}, &withIcon).addComponent<Image>();
    button(ui("beneath", {400, 0, 100, 100}));
    button(ui("off", {400, 0, 100, 100})).setEnabled(false);
    ui("dim", {600, 0, 100, 100}).addComponent<Image>();
    auto& bright = ui("bright", {600, 0, 100, 100});
    bright.addComponent<Image>().setEnabled(false);  // draws nothing, but its button still covers
    button(bright);
    button(ui("lamp", {800, 0, 100, 100}));
    ui("glass", {800, 0, 100, 100}).addComponent<Image>().setEnabled(false);  // draws nothing, covers nothing
    // A world thing that a pointer can drag, under a UI picture.
    auto& toy = engine.createObject("toy");
    recorder(toy);
    toy.addComponent<BoxCollider>().size = {2, 2};
    auto& sheet = ui("sheet", {600, 344, 80, 80});
    sheet.addComponent<Image>();
    engine.tick(0.1);  // first-frame steps

    struct Case {
        Vec2 at;
        const char* cover;
        const char* pressed;  // what the click reaches, or "" for nothing
    };
    const Case cases[] = {
        {{25, 50}, "panel", ""},        // the panel covers the button beneath it
        {{75, 50}, "under", "under"},   // a hidden panel takes no tap
        {{240, 40}, "icon", "button"},  // a picture inside a button presses the button
        {{210, 10}, "button", "button"},
        {{450, 50}, "off", ""},           // a switched-off button covers the one beneath and does nothing
        {{650, 50}, "bright", "bright"},  // a button with a switched-off picture takes the tap and works
        {{850, 50}, "lamp", "lamp"},      // a switched-off picture alone covers nothing: the button beneath works
        {{640, 384}, "sheet", ""},        // UI over the world: no drag starts
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.cover);
        journal.clear();
        EXPECT_EQ(engine.tapAt(c.at).cover->name(), c.cover);
        engine.pointerDown(c.at);
        engine.pointerMove({c.at.x + 1, c.at.y});
        engine.pointerUp();
        engine.tick(0.1);
        std::vector<std::string> expected;
        if (*c.pressed) expected.push_back(std::string("handler:click ") + c.pressed);
        EXPECT_EQ(journal, expected);
    }
    // Without the sheet the toy is what the pointer takes.
    sheet.hide();
    EXPECT_EQ(engine.tapAt({640, 384}).drag, &toy);
}

// What would reach the device reaches the media hook: a source that does not sound (hidden, switched
// off) sends no play; a stop always goes through.
TEST_F(EngineFixture, SoundAndParticleCallsThatReachTheDeviceGoToTheMediaHook) {
    using Kind = MediaCall::Kind;
    std::vector<MediaCall> calls;
    engine.onMedia = [&](const MediaCall& m) { calls.push_back(m); };
    auto& radio = engine.createObject("radio");
    auto& source = radio.addComponent<AudioSource>();
    source.clip = std::make_shared<AudioClip>("tune");
    auto& bare = engine.createObject("bare").addComponent<AudioSource>();
    auto& tap = engine.createObject("tap").addComponent<ParticleEmitter>();
    auto& music = engine.createObject("music").addComponent<AudioSource>();
    music.clip = std::make_shared<AudioClip>("theme");
    music.playOnStart = true;
    engine.tick(0.1);
    const Ref<AudioClip> bell(std::make_shared<AudioClip>("bell"));

    source.play();
    source.playOneShot(bell);
    source.stop();
    bare.play();
    tap.play();
    tap.stop();
    radio.hide();
    source.play();
    source.playOneShot(bell);
    source.stop();
    tap.setEnabled(false);
    tap.play();

    EXPECT_EQ(calls, (std::vector<MediaCall>{{Kind::SoundPlay, "music", "theme"},
                                             {Kind::SoundPlay, "radio", "tune"},
                                             {Kind::SoundOnce, "radio", "bell"},
                                             {Kind::SoundStop, "radio", ""},
                                             {Kind::SoundPlay, "bare", ""},
                                             {Kind::ParticlesPlay, "tap", ""},
                                             {Kind::ParticlesStop, "tap", ""},
                                             {Kind::SoundStop, "radio", ""}}));
}

TEST_F(EngineFixture, ShowingAParentLeavesTheSubtreeOfAHiddenChildUncreated) {
    auto& parent = engine.createObject("parent");
    auto& child = engine.createObject("child", &parent);
    auto& grandchild = engine.createObject("grandchild", &child);
    parent.hide();
    child.hide();
    recorder(grandchild);
    // The child's own flag still hides the branch, so the grandchild's recorder is not created
    // until child.show().
    parent.show();
    EXPECT_TRUE(journal.empty());
    child.show();
    EXPECT_EQ(journal, (std::vector<std::string>{"grandchild:create", "grandchild:enable"}));
}
