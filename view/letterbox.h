#pragma once
#include "engine/math.h"

namespace view {

// Where the scene's 1280 x 768 screen sits in a window of any size: scaled as large as it fits,
// keeping its shape, and centred, with bars on the two sides that are left over.
struct Letterbox {
    float scale = 1;
    float left = 0, top = 0;  // the scene's top-left corner in window pixels

    static Letterbox fit(int windowWidth, int windowHeight);

    // A window pixel (origin top-left) as an engine screen point (origin bottom-left). Points in
    // the bars are clamped to the scene's edge, so a drag that leaves the scene keeps going.
    engine::Vec2 toScreen(float windowX, float windowY) const;
    // Whether a window pixel lies on the scene rather than in a bar.
    bool onScene(float windowX, float windowY) const;
};

}  // namespace view
