#pragma once
#include <string>

#include "engine/component.h"
#include "engine/ref.h"

namespace engine {

template <class T>
class ClassInfo;
class Registry;

// A debugging component for scene packs that test the engine itself: it writes what happens to it
// into the log ("ping box", "contact box floor"), so that a headless run can be checked by its log.
class Probe : public Component, public DragHandler {
public:
    std::string label;        // the name in its log lines; the object's name when empty
    Ref<SceneObject> target;  // read by ReadTarget
    std::string timedMethod;  // requested as a timed call at the first frame, after `delay`
    float delay = 0;
    std::string scene;          // loaded by Load
    std::string loadOnContact;  // a scene to load at the first contact begin
    bool follow = false;        // follows the pointer while dragged

    void Ping();
    void ReadTarget();
    void Load();
    void Hide();

    static void describe(ClassInfo<Probe>& c);

    void onStart() override;
    void onContactBegin(const Contact& contact) override;
    void onDragBegin() override;
    void onDrag() override;
    void onDragEnd() override;

private:
    std::string name() const;
    void say(const std::string& text) const;
};

void registerProbe(Registry& r);

}  // namespace engine
