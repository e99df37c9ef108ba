/*
 * Fits the scene into a window and turns window pixels into scene points by undoing that scale and
 * offset.
 */
#include "view/letterbox.h"

#include <algorithm>

#include "engine/engine.h"

namespace view {

namespace {

constexpr float kWidth = engine::kScreenWidth;
constexpr float kHeight = engine::kScreenHeight;

}  // namespace

Letterbox Letterbox::fit(int windowWidth, int windowHeight) {
    // A size of 0 or less counts as 1, which keeps the scale above zero for the divisions below.
    const float w = static_cast<float>(std::max(windowWidth, 1)), h = static_cast<float>(std::max(windowHeight, 1));
    Letterbox box;
    // The tighter side decides: 1680 x 768 gives min(1.3125, 1) = 1, leaving bars of 200 left and
    // right.
    box.scale = std::min(w / kWidth, h / kHeight);
    box.left = (w - kWidth * box.scale) / 2;
    box.top = (h - kHeight * box.scale) / 2;
    return box;
}

engine::Vec2 Letterbox::toScreen(float windowX, float windowY) const {
    const float x = std::clamp((windowX - left) / scale, 0.0f, kWidth);
    const float y = std::clamp((windowY - top) / scale, 0.0f, kHeight);
    return {x, kHeight - y};
}

bool Letterbox::onScene(float windowX, float windowY) const {
    // Not clamped, unlike toScreen, or a point in a bar would count as on the scene.
    const float x = (windowX - left) / scale, y = (windowY - top) / scale;
    return x >= 0 && x <= kWidth && y >= 0 && y <= kHeight;
}

}  // namespace view
