#include "view/picture.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

#include "engine/camera.h"
#include "engine/component.h"
#include "engine/engine.h"
#include "engine/media.h"
#include "engine/physics.h"
#include "engine/scene_object.h"
#include "engine/ui.h"

namespace view {

using engine::Color;
using engine::SceneObject;
using engine::Vec2;
using engine::Vec3;

namespace {

constexpr float kHeight = engine::kScreenHeight;

// clang-format off
const Color kQuietFill        {0.55f, 0.60f, 0.68f, 0.20f};  // holders, floors, triggers
const Color kQuietOutline     {0.42f, 0.47f, 0.55f, 0.70f};
const Color kPanelFill        {1.00f, 1.00f, 1.00f, 0.55f};  // UI rectangles
const Color kPanelOutline     {0.55f, 0.60f, 0.68f, 0.90f};
const Color kButtonFill       {1.00f, 0.96f, 0.86f, 0.95f};
const Color kButtonOutline    {0.85f, 0.55f, 0.15f, 1.00f};
const Color kOffButtonFill    {0.85f, 0.85f, 0.85f, 0.70f};
const Color kOffButtonOutline {0.60f, 0.60f, 0.60f, 1.00f};
const Color kInk              {0.10f, 0.11f, 0.16f, 1.00f};  // texts
const Color kNameInk          {0.25f, 0.27f, 0.33f, 1.00f};  // names of things and buttons
const Color kQuietInk         {0.35f, 0.39f, 0.46f, 0.80f};  // names of holders and panels
const Color kStateInk         {0.45f, 0.20f, 0.60f, 1.00f};  // animator states
const Color kParticle         {0.35f, 0.65f, 0.95f, 0.65f};
// clang-format on

constexpr float kCorner = 0.2f;        // soft corners: this part of the shorter side...
constexpr float kMaxPanelCorner = 14;  // ...but at most this many pixels on a UI panel
constexpr int kArcSteps = 5;           // segments of a quarter circle
constexpr int kCircleSteps = 32;
constexpr float kNameSize = 13, kQuietSize = 10, kStateSize = 11;

// A box with rounded corners as a polygon, counter-clockwise (y up) from the right edge.
std::vector<Vec2> softBox(Vec2 centre, Vec2 half, float radius) {
    // A radius above half the shorter side would make the corner arcs cross.
    radius = std::clamp(radius, 0.0f, std::min(half.x, half.y));
    const Vec2 inner{half.x - radius, half.y - radius};
    // Arc centres in the order of the sweep: corner k covers 90k to 90k + 90 degrees. With half
    // (50, 20) and radius 8 the first centre is (42, 12) and the first point (50, 12), both
    // relative to the box's centre. A radius of 0 gives one point per corner, four instead of 24.
    const Vec2 corners[4] = {{inner.x, inner.y}, {-inner.x, inner.y}, {-inner.x, -inner.y}, {inner.x, -inner.y}};
    std::vector<Vec2> out;
    for (int k = 0; k < 4; ++k)
        for (int s = 0; s <= (radius > 0 ? kArcSteps : 0); ++s) {
            const float a =
                (90.0f * static_cast<float>(k) + 90.0f * static_cast<float>(s) / kArcSteps) * engine::kDegToRad;
            out.push_back(
                {centre.x + corners[k].x + radius * std::cos(a), centre.y + corners[k].y + radius * std::sin(a)});
        }
    return out;
}

// The points are 11.25 degrees apart and the first one is not repeated at the end, so the outline
// closes by itself.
std::vector<Vec2> circle(Vec2 centre, float radius) {
    std::vector<Vec2> out;
    for (int s = 0; s < kCircleSteps; ++s) {
        const float a = 360.0f * static_cast<float>(s) / kCircleSteps * engine::kDegToRad;
        out.push_back({centre.x + radius * std::cos(a), centre.y + radius * std::sin(a)});
    }
    return out;
}

// Hue is in degrees, the other two run from 0 to 1. Each channel starts at `value` and loses up to
// value * saturation, depending on how far the hue is from that channel. Hue 0 gives k = 5 for
// red, which loses nothing, and k = 3 and 1 for green and blue, which lose the full amount.
Color hsv(float hue, float saturation, float value) {
    auto channel = [&](float n) {
        const float k = std::fmod(n + hue / 60.0f, 6.0f);
        return value - value * saturation * std::clamp(std::min(k, 4.0f - k), 0.0f, 1.0f);
    };
    return {channel(5), channel(3), channel(1), 1};
}

Color darker(Color c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, 1}; }

// The grey of a colour's lightness.
Color greyed(Color c) {
    const float grey = 0.3f * c.r + 0.59f * c.g + 0.11f * c.b;
    return {grey, grey, grey, c.a};
}

// What an image shows: its picture under its tint, as a sprite is drawn.
Color tinted(const engine::Image& image) {
    const Color p = image.picture, t = image.color;
    return {p.r * t.r, p.g * t.g, p.b * t.b, p.a * t.a};
}

// A picture's edge: darker than the picture and as transparent, so a white one shows on the
// background and an invisible one stays invisible.
Color edgeOf(Color c) { return {c.r * 0.6f, c.g * 0.6f, c.b * 0.6f, c.a}; }

// The cast also matches classes derived from DragHandler, so game classes need not be known here.
bool isDraggable(const SceneObject& o) {
    for (const auto& c : o.components())
        if (dynamic_cast<const engine::DragHandler*>(c.get())) return true;
    return false;
}

// Looks at the object and its direct children only. A switched-off text counts too, so the
// object's name does not appear in its place.
bool hasText(const SceneObject& o) {
    if (o.hasComponent<engine::Text>()) return true;
    for (const auto& child : o.children())
        if (child->hasComponent<engine::Text>()) return true;
    return false;
}

// Builds the shapes of one scene.
class Sketch {
public:
    explicit Sketch(const engine::Engine& engine) : engine_(engine) {}

    std::vector<Shape> draw() {
        auto objects = engine_.allObjects();
        auto camera = engine_.mainCamera();
        camera_ = camera.empty() ? nullptr : &camera.get();
        if (camera_)
            for (const SceneObject* o : objects)
                if (!o->rect && o->activeInHierarchy()) worldObject(*o);
        for (const SceneObject* o : objects)
            if (o->rect && o->activeInHierarchy()) uiObject(*o);
        // The states that UI objects play go over every rectangle: a button laid on its prop (a
        // curtain's, a grid's) would hide the only thing that shows the prop playing.
        shapes_.insert(shapes_.end(), uiStates_.begin(), uiStates_.end());
        return std::move(shapes_);
    }

private:
    // Needs camera_, which draw() ensures by visiting world objects only when there is one. Screen
    // y grows upwards and picture y downwards: on a height of 768, y = 700 becomes 68.
    Vec2 toPicture(Vec3 world) const {
        const Vec2 s = camera_->worldToScreen(world);
        return {s.x, kHeight - s.y};
    }
    Vec2 toPicture(const engine::Affine& m, Vec2 local) const { return toPicture(m.apply({local.x, local.y, 0})); }

    // Adds a polygon given in picture pixels; returns whether it had anything to show.
    bool polygon(std::vector<Vec2> points, Color fill, Color outline) {
        // Points closer than 0.01 pixel to the one before are dropped, such as the meeting ends of
        // two arcs in a fully rounded box. One point that is not finite rejects the whole polygon.
        std::vector<Vec2> kept;
        for (Vec2 p : points) {
            if (!std::isfinite(p.x) || !std::isfinite(p.y)) return false;
            if (kept.empty() || std::abs(p.x - kept.back().x) + std::abs(p.y - kept.back().y) > 0.01f)
                kept.push_back(p);
        }
        // The list is a closed ring, so its last point must not coincide with its first either.
        while (kept.size() > 1 &&
               std::abs(kept.front().x - kept.back().x) + std::abs(kept.front().y - kept.back().y) <= 0.01f)
            kept.pop_back();
        // A shape that collapsed to a point or a line is left out, and the extent stays as it was.
        if (kept.size() < 3) return false;
        for (Vec2 p : kept) {
            top_ = std::min(top_, p.y);
            bottom_ = std::max(bottom_, p.y);
            left_ = std::min(left_, p.x);
            right_ = std::max(right_, p.x);
        }
        shapes_.push_back(Polygon{std::move(kept), fill, outline});
        return true;
    }

    void label(std::string text, Box box, float size, Color color) {
        if (text.empty()) return;
        shapes_.push_back(Label{std::move(text), box, size, color});
    }

    // A rectangle in the object's local units, from its left edge to `fill` of its width.
    std::vector<Vec2> imageQuad(const engine::Affine& m, Vec2 size, float fill) const {
        // The left edge stays put while the right one moves: a width of 4 filled to 0.25 runs from
        // -2 to -1. The corners are transformed afterwards, so a rotated object keeps a rotated
        // fill.
        const float x0 = -size.x / 2, x1 = x0 + size.x * fill, y0 = -size.y / 2, y1 = size.y / 2;
        return {toPicture(m, {x0, y0}), toPicture(m, {x1, y0}), toPicture(m, {x1, y1}), toPicture(m, {x0, y1})};
    }

    static float fillOf(const engine::Image& image) {
        if (image.type() != engine::ImageType::Filled) return 1;
        // std::clamp would let NaN through, so an amount that is not finite counts as full.
        return std::isfinite(image.fillAmount) ? std::clamp(image.fillAmount, 0.0f, 1.0f) : 1;
    }

    void worldObject(const SceneObject& o) {
        const engine::Affine m = o.worldMatrix();
        const Vec2 at = toPicture(o.worldPosition());
        // A thing whose button is switched off is greyed, as a switched-off UI button is.
        auto button = o.getComponent<engine::Button>();
        const bool off = !button.empty() && !button->enabled();
        bool hasImage = false, drawn = false;
        startExtent();
        for (const auto& c : o.components())
            if (auto* image = dynamic_cast<const engine::Image*>(c.get())) {
                hasImage = true;
                const float fill = fillOf(*image);
                const Color color = off ? greyed(tinted(*image)) : tinted(*image);
                if (image->live() && fill > 0)
                    drawn = polygon(imageQuad(m, image->size, fill), color, edgeOf(color)) || drawn;
            }
        // A draggable picture is named like any draggable thing; other pictures speak for themselves.
        if (drawn && isDraggable(o)) name(o, true);
        if (!hasImage) colliders(o, m);
        // An object with nothing to show still marks its place, so a prop that a scene shows and
        // hides comes and goes on the screen as well.
        if (o.components().empty() && o.children().empty()) {
            polygon(circle(at, 3), kQuietOutline, {0, 0, 0, 0});
            label(o.name(), {at.x - 70, at.y + 4, 140, 14}, kQuietSize, kQuietInk);
        }
        if (auto text = o.getComponent<engine::Text>(); !text.empty() && text->live())
            label(text->text, {at.x - 150, at.y - 20, 300, 40}, 20, kInk);
        extras(o, at, {at.x - 90, at.y + 4, 180, 14}, shapes_);
    }

    void colliders(const SceneObject& o, const engine::Affine& m) {
        const bool thing = isDraggable(o);
        const Color fill = thing ? thingColor(o.name()) : kQuietFill;
        const Color outline = thing ? darker(fill) : kQuietOutline;
        // The name must follow the collider shapes alone, whatever was added before.
        startExtent();
        bool any = false;
        for (const auto& c : o.components()) {
            if (auto* box = dynamic_cast<const engine::BoxCollider*>(c.get())) {
                // Sizes may be negative, but softBox() needs half sizes of at least 0 for its
                // clamp.
                const Vec2 half{std::abs(box->size.x) / 2, std::abs(box->size.y) / 2};
                std::vector<Vec2> points;
                // The doubled half size is the shorter side: a 4 x 2 box has halves 2 and 1 and
                // gets a radius of 0.4. The corners are made in local units, so the object's
                // transform shapes them too.
                for (Vec2 p : softBox(box->offset, half, kCorner * std::min(half.x, half.y) * 2))
                    points.push_back(toPicture(m, p));
                // polygon() stands before `|| any` so that it runs for every collider; the other
                // way round, the first success would skip the rest.
                any = polygon(std::move(points), fill, outline) || any;
            } else if (auto* round = dynamic_cast<const engine::CircleCollider*>(c.get())) {
                const Vec2 scale = m.scale();
                const Vec3 centre = m.apply({round->offset.x, round->offset.y, 0});
                // The larger scale counts for both directions, so the collider stays a circle on
                // an unevenly scaled object: radius 1 under scale (2, 3) becomes 3. The points are
                // therefore built in world units, without applying the matrix again.
                const float radius = std::abs(round->radius) * std::max(scale.x, scale.y);
                std::vector<Vec2> points;
                for (Vec2 p : circle({centre.x, centre.y}, radius))
                    points.push_back(toPicture(Vec3{p.x, p.y, centre.z}));
                any = polygon(std::move(points), fill, outline) || any;
            }
        }
        if (any) name(o, thing);
    }

    void startExtent() {
        // Starts inside out, so the first accepted point replaces all four limits. Until then the
        // extent is meaningless, which is why name() is called only after a polygon succeeded.
        top_ = left_ = kHeight * 100;
        bottom_ = right_ = -top_;
    }

    // The object's name by the shapes added since startExtent().
    void name(const SceneObject& o, bool thing) {
        // A shape 60 pixels wide gets a label 90 wide; very small and very large ones stop at 40
        // and 180.
        const float width = std::clamp(right_ - left_ + 30, 40.0f, 180.0f), middle = (left_ + right_) / 2;
        if (thing)
            label(o.name(), {middle - width / 2, top_ - 17, width, 16}, kNameSize, kNameInk);
        else  // inside the shape when it is tall enough, else just under it
            label(o.name(),
                  {middle - width / 2, bottom_ - top_ >= 18 ? (top_ + bottom_) / 2 - 7 : bottom_ + 1, width, 14},
                  kQuietSize, kQuietInk);
    }

    void uiObject(const SceneObject& o) {
        const engine::Rect& r = *o.rect;
        const Box box{r.x, kHeight - r.y - r.h, r.w, r.h};
        const Vec2 centre{box.x + box.w / 2, box.y + box.h / 2};
        auto image = o.getComponent<engine::Image>();
        if (!image.empty()) {
            const float fill = fillOf(*image);
            if (image->live() && fill > 0) {
                const float right = box.x + box.w * fill, bottom = box.y + box.h;
                const Color color = tinted(*image);
                polygon({{box.x, bottom}, {right, bottom}, {right, box.y}, {box.x, box.y}}, color, edgeOf(color));
            }
        } else {
            auto button = o.getComponent<engine::Button>();
            const bool isButton = !button.empty(), on = isButton && button->enabled();
            const Color fill = isButton ? (on ? kButtonFill : kOffButtonFill) : kPanelFill;
            const Color outline = isButton ? (on ? kButtonOutline : kOffButtonOutline) : kPanelOutline;
            const float radius = std::min(kCorner * std::min(box.w, box.h), kMaxPanelCorner);
            polygon(softBox(centre, {box.w / 2, box.h / 2}, radius), fill, outline);
            if (isButton && !hasText(o))
                label(o.name(), inset(box, 4), std::min(box.h * 0.3f, kNameSize + 1), kNameInk);
            else if (!hasText(o))
                label(o.name(), {box.x + 4, box.y + 2, std::max(box.w - 8, 0.0f), 14}, kQuietSize, kQuietInk);
        }
        if (auto text = o.getComponent<engine::Text>(); !text.empty() && text->live())
            label(text->text, inset(box, 4), std::clamp(box.h * 0.6f, 8.0f, 36.0f), kInk);
        extras(o, centre, {box.x, box.y + box.h - 16, box.w, 14}, uiStates_);
    }

    static Box inset(Box b, float by) {
        // A box smaller than both margins ends with size 0, not a negative one.
        return {b.x + by, b.y + by, std::max(b.w - 2 * by, 0.0f), std::max(b.h - 2 * by, 0.0f)};
    }

    // The animator's state, added to `states`, and the particles of an emitter that plays.
    void extras(const SceneObject& o, Vec2 at, Box stateBox, std::vector<Shape>& states) {
        auto animator = o.getComponent<engine::Animator>();
        if (!animator.empty() && animator->live() && !animator->lastState().empty())
            states.push_back(Label{"\u25B8 " + animator->lastState(), stateBox, kStateSize, kStateInk});
        auto emitter = o.getComponent<engine::ParticleEmitter>();
        if (!emitter.empty() && emitter->live() && emitter->isPlaying())
            for (int k = 0; k < 6; ++k) {
                const float a = 60.0f * static_cast<float>(k) * engine::kDegToRad;
                polygon(circle({at.x + 18 * std::cos(a), at.y - 18 * std::sin(a)}, 4), kParticle, {0, 0, 0, 0});
            }
    }

    const engine::Engine& engine_;
    const engine::Camera* camera_ = nullptr;
    std::vector<Shape> shapes_;
    std::vector<Shape> uiStates_;                        // drawn after every UI rectangle
    float top_ = 0, bottom_ = 0, left_ = 0, right_ = 0;  // extent of the polygons added since `colliders` began
};

}  // namespace

// The header's extern declaration gives this constant external linkage; without it a const here
// would be private to this source file.
const Color kBackground{0.93f, 0.95f, 0.97f, 1};

Color thingColor(const std::string& name) {
    std::uint32_t h = 2166136261u;  // FNV-1a, then mixed so that "c1" and "c2" land far apart
    // Taken as unsigned char, bytes above 127 hash alike whether or not plain char is signed. The
    // products wrap around at 32 bits, as the hash needs.
    for (unsigned char ch : name) h = (h ^ ch) * 16777619u;
    h ^= h >> 16;
    h *= 0x7feb352du;
    h ^= h >> 15;
    h *= 0x846ca68bu;
    h ^= h >> 16;
    // The three values use different bits of the hash: hue 0 to 359, saturation 0.55 to 0.84,
    // value 0.75 to 0.94. Two names can still get similar colours.
    const float hue = static_cast<float>(h % 360);
    const float saturation = 0.55f + static_cast<float>((h >> 9) % 30) / 100.0f;
    const float value = 0.75f + static_cast<float>((h >> 17) % 20) / 100.0f;
    return hsv(hue, saturation, value);
}

std::vector<Shape> drawScene(const engine::Engine& engine) { return Sketch(engine).draw(); }

}  // namespace view
