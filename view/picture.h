#pragma once
#include <string>
#include <variant>
#include <vector>

#include "engine/math.h"

namespace engine {
class Engine;
}

namespace view {

// The picture of a scene as simple shapes, in picture pixels: 1280 x 768, origin top-left (the
// engine's screen turned upside down). It knows the engine's components only, never a game class.

// A convex polygon, filled, with an optional outline drawn inside its edge.
struct Polygon {
    std::vector<engine::Vec2> points;
    engine::Color fill;
    engine::Color outline{0, 0, 0, 0};  // transparent: no outline
};

// A box in picture pixels, origin top-left.
struct Box {
    float x = 0, y = 0, w = 0, h = 0;
};

// A text centred in its box, wrapped to the box's width and shrunk until it fits; what still does
// not fit is cut at the box's edge.
struct Label {
    std::string text;
    Box box;
    float size = 16;  // the largest font size, in pixels
    engine::Color color;
};

using Shape = std::variant<Polygon, Label>;

// Everything shown, in draw order: the world's objects through the main camera, then the UI
// rectangles on top (the order the pointer tries them in), each in hierarchy order.
//  - an Image: its rectangle in the product of its picture colour and its tint (`color`), with a
//    darker edge; a filled image only from its left edge to its fill amount; in grey on a world
//    object whose button is switched off;
//  - colliders of an object without an image: soft boxes and circles of the collider's size;
//    things the pointer can drag (a drag handler on the object or above it) in a colour of their
//    own and labelled with their names, everything else quiet;
//  - a UI rectangle without an image: a soft panel (a button's stands out, a switched-off one is
//    grey), labelled with the object's name when it is a button without a text;
//  - a Text: in its object's rectangle, or centred on its object in the world;
//  - a live animator's current state and a playing particle emitter: a small label and dots (the
//    states of UI objects over every UI rectangle, so that a button on its prop leaves it seen);
//  - an object with no component and no child: a dot and its name.
// Hidden objects and switched-off images, texts, animators and emitters draw nothing.
std::vector<Shape> drawScene(const engine::Engine& engine);

// The colour the picture starts from.
extern const engine::Color kBackground;

// The colour of a draggable thing without an image, from its name: the same in every scene.
engine::Color thingColor(const std::string& name);

}  // namespace view
