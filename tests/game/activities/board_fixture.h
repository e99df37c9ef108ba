#pragma once
// Board and cleaning pieces built in code at the scene root, in world units, with slots filled
// directly and the pointer placed at world points.
#include <memory>
#include <string>

#include "engine/ui.h"
#include "tests/game/activities/activity_fixture.h"

namespace activities_test {

using engine::Color;
using engine::Image;
using engine::Ref;

inline Ref<SceneObject> refOf(SceneObject& o) { return Ref<SceneObject>(o.shared_from_this()); }
template <class T>
Ref<T> refOf(T& c) {
    return Ref<T>(std::static_pointer_cast<T>(c.shared_from_this()));
}

class BoardFixture : public ActivityFixture {
protected:
    void SetUp() override { fresh(); }

    // An object at the scene root (or under `parent`), in world units.
    SceneObject& root(const std::string& name, SceneObject* parent = nullptr) {
        return eng->createObject(name, parent);
    }
    // ... with a picture switched on or off.
    SceneObject& picture(const std::string& name, bool on = true, SceneObject* parent = nullptr) {
        SceneObject& o = root(name, parent);
        o.addComponent<Image>().setEnabled(on);
        return o;
    }
    static Image& image(SceneObject& o) { return *o.getComponent<Image>(); }

    // A contact begin of the component's object, as the engine delivers it.
    using ActivityFixture::touch;
    void touch(engine::Component& c, SceneObject& other) { touch(c.object(), other); }
    SceneObject& touch(engine::Component& c, const std::string& name, const std::string& tag = "Untagged") {
        return touch(c.object(), name, tag);
    }

    // A drag begin and a drag event with the pointer at a world point; further moves; the end.
    void dragTo(SceneObject& o, float x, float y) { dragEvent(o, screenOf(x, y)); }
    void moveTo(float x, float y) { moveEvent(screenOf(x, y)); }
    void release() { releaseEvent(); }
};

}  // namespace activities_test
