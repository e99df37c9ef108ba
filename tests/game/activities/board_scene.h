#pragma once
// A shipped scene of the boards and the plane: pieces carried along paths, as a finger moves them,
// with their rules firing on the way.
#include <initializer_list>
#include <string>

#include "engine/camera.h"
#include "engine/engine.h"
#include "engine/ui.h"
#include "tests/game/shipped_scene.h"

namespace activities_test {

class BoardScene : public gametest::ShippedScene {
protected:
    static float alpha(engine::SceneObject& o) { return o.getComponent<engine::Image>()->color.a * 255; }
    static bool imageOn(engine::SceneObject& o) { return o.getComponent<engine::Image>()->enabled(); }
    float alpha(const std::string& name) { return alpha(find(name)); }
    bool imageOn(const std::string& name) { return imageOn(find(name)); }

    // Carries the object along straight lines through world points, a few drag events each, and
    // lets go at the last.
    void carry(engine::SceneObject& o, std::initializer_list<engine::Vec2> points) {
        eng->pointerDownOn(o);
        eng->tick(1.0 / 60);
        engine::Vec3 from = o.worldPosition();
        for (engine::Vec2 to : points) {
            for (int i = 1; i <= 12; ++i) {
                float k = i / 12.0f;
                engine::Vec3 p{from.x + (to.x - from.x) * k, from.y + (to.y - from.y) * k, 0};
                eng->pointerMove(eng->mainCamera()->worldToScreen(p));
                eng->tick(1.0 / 60);
            }
            from = {to.x, to.y, 0};
        }
        eng->pointerUp();
        eng->tick(1.0 / 60);
    }
    // Let go just above the target, as the touch scripts do.
    void carryOnto(engine::SceneObject& o, engine::SceneObject& target) {
        engine::Vec3 p = target.worldPosition();
        carry(o, {{p.x, p.y + kDropHeight}});
    }
    void carryOnto(const std::string& piece, const std::string& target) { carryOnto(find(piece), find(target)); }

    // The object of that name under the group: a board's pieces are named like their targets.
    engine::SceneObject& in(const std::string& group, const std::string& name) {
        for (auto* o : eng->allObjects())
            if (o->name() == name && hasAncestor(*o, group)) return *o;
        ADD_FAILURE() << name << " in " << group;
        return find(name);
    }
    static bool hasAncestor(const engine::SceneObject& o, const std::string& name) {
        for (const engine::SceneObject* p = o.parent(); p; p = p->parent())
            if (p->name() == name) return true;
        return false;
    }
};

}  // namespace activities_test
