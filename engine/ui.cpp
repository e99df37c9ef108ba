#include "engine/ui.h"

namespace engine {

void Button::describe(ClassInfo<Button>& c) {
    c.slot("onClick", &Button::onClick).slot("onPress", &Button::onPress).slot("onRelease", &Button::onRelease);
}

void Image::describe(ClassInfo<Image>& c) {
    c.slot("color", &Image::color)
        .slot("picture", &Image::picture)
        .slot("fillAmount", &Image::fillAmount)
        .slot("type", &Image::type_)
        .slot("size", &Image::size);
}

void Text::describe(ClassInfo<Text>& c) { c.slot("text", &Text::text); }

}  // namespace engine
