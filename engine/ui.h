#pragma once
#include <string>
#include <vector>

#include "engine/component.h"
#include "engine/registry.h"

namespace engine {

// A button: pressing it selects its object; releasing it over the button runs its click bindings.
// A switched-off button still takes a tap over what lies beneath it, and does nothing with it.
class Button : public Component {
public:
    std::vector<Binding> onClick;
    std::vector<Binding> onPress;    // pointer down on the button
    std::vector<Binding> onRelease;  // pointer up after a press on the button
    static void describe(ClassInfo<Button>& c);
};

enum class ImageType { Simple = 0, Sliced = 1, Tiled = 2, Filled = 3 };

// An image: switching it off hides only its picture; the object stays active. It is drawn in the
// product of its two colours, as a sprite under its tint: `picture` stands in for the pixels and
// belongs to the scene data, `color` is the tint that game code writes (white with an alpha fades
// the picture and keeps its colour).
class Image : public Component {
public:
    Color color;
    Color picture;
    float fillAmount = 1;
    ImageType type() const { return static_cast<ImageType>(type_); }
    void setType(ImageType t) { type_ = static_cast<int>(t); }
    Vec2 size{1, 1};  // for images on world objects: the picture's size in local units
    static void describe(ClassInfo<Image>& c);

private:
    int type_ = 0;
};

class Text : public Component {
public:
    std::string text;
    static void describe(ClassInfo<Text>& c);
};

}  // namespace engine
