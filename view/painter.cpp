/*
 * Draws a list of shapes through an SDL renderer, in list order, so later shapes cover earlier
 * ones. Polygons become triangles, with an outline cut from their own area; labels become textures
 * that are kept from one paint to the next while they are still in use. Canvas supplies a renderer
 * that draws into a surface in memory, whose pixels can then be read or saved as a PNG. A missing
 * font stops the texts but not the polygons, and is reported through fontProblem().
 */
#include "view/painter.h"

#include <SDL.h>
#include <SDL_image.h>
#include <SDL_ttf.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <map>

#include "engine/engine.h"

namespace view {

using engine::Color;
using engine::Vec2;

namespace {

constexpr int kWidth = engine::kScreenWidth;
constexpr int kHeight = engine::kScreenHeight;
constexpr float kOutline = 2;  // outline width in pixels
// The search for a fitting text size ends here, whether the text fits or not.
constexpr int kMinFontSize = 7;
constexpr const char* kFontFile = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";

// Written as !(v > 0) so that NaN also gives 0 instead of reaching lround. 0.5 gives 128.
Uint8 channel(float v) { return !(v > 0) ? 0 : v >= 1 ? 255 : static_cast<Uint8>(std::lround(v * 255)); }

SDL_Color sdlColor(Color c) { return {channel(c.r), channel(c.g), channel(c.b), channel(c.a)}; }

// The shoelace sum, halved. Its sign depends on the direction the points run in: (0,0), (2,0),
// (2,2), (0,2) gives 4, and the reverse order -4.
float signedArea(const std::vector<Vec2>& p) {
    float a = 0;
    for (std::size_t i = 0, n = p.size(); i < n; ++i) a += p[i].x * p[(i + 1) % n].y - p[(i + 1) % n].x * p[i].y;
    return a / 2;
}

// The convex polygon moved inwards by `by` pixels at every edge; empty when it would vanish.
std::vector<Vec2> inset(const std::vector<Vec2>& p, float by) {
    const std::size_t n = p.size();
    const float area = signedArea(p);
    if (n < 3 || area == 0) return {};
    // (-dy, dx) points into a polygon of positive area; for the other direction it has to be
    // flipped.
    const float side = area > 0 ? 1.0f : -1.0f;
    std::vector<Vec2> normals(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 a = p[i], b = p[(i + 1) % n];
        const float dx = b.x - a.x, dy = b.y - a.y, len = std::hypot(dx, dy);
        // Two equal points in a row make an edge without a direction, so there is no normal to
        // move along.
        if (len == 0) return {};
        normals[i] = {-dy / len * side, dx / len * side};
    }
    std::vector<Vec2> out(n);
    for (std::size_t i = 0; i < n; ++i) {
        const Vec2 n1 = normals[(i + n - 1) % n], n2 = normals[i];
        const float mx = n1.x + n2.x, my = n1.y + n2.y, len = std::hypot(mx, my);
        // Opposite normals cancel out where the outline doubles back on itself, which leaves no
        // direction for the corner.
        if (len < 1e-4f) return {};
        const float cosHalf = (mx * n1.x + my * n1.y) / len;
        // A corner moves further than its edges: at a right angle cosHalf is 0.707, so 2 pixels
        // become 2.83 along the diagonal, 2 in x and 2 in y. The floor of 0.25 keeps a sharp
        // corner from shooting off by more than four times `by`.
        const float d = by / std::max(cosHalf, 0.25f);
        out[i] = {p[i].x + mx / len * d, p[i].y + my / len * d};
    }
    const float inner = signedArea(out);
    // A 10 by 3 bar moved in by 2 would be 6 by -1: its area changes sign, so it counts as
    // vanished. So does a remainder under a twentieth of the original area.
    if (inner * area <= 0 || std::abs(inner) < std::abs(area) * 0.05f) return {};
    return out;
}

// The width of the widest word of a text, in pixels.
int widestWord(TTF_Font* font, const std::string& text) {
    int widest = 0;
    std::size_t start = 0;
    while (start < text.size()) {
        // Without another separator the word runs to the end of the text. Two separators in a row
        // give an empty word, which is skipped.
        const std::size_t end = std::min(text.find_first_of(" \n", start), text.size());
        int w = 0, h = 0;
        if (end > start && TTF_SizeUTF8(font, text.substr(start, end - start).c_str(), &w, &h) == 0)
            widest = std::max(widest, w);
        start = end + 1;
    }
    return widest;
}

}  // namespace

struct Painter::Impl {
    struct CachedText {
        SDL_Texture* texture = nullptr;
        int w = 0, h = 0;
        // Cleared at the start of a paint and set when a label asks for the text; what is still
        // clear at the end is dropped.
        bool used = false;
    };

    // Not destroyed here. The cached textures belong to it, so it must outlive this object.
    SDL_Renderer* renderer;
    bool ttf = false;
    // Empty while fonts work. Once set it stays set, and font() gives null from then on.
    std::string fontProblem;
    std::map<int, TTF_Font*> fonts;
    // A map keeps its entries in place when others are added, so the pointer render() returns
    // stays good while label() draws.
    std::map<std::string, CachedText> texts;
    // Refilled for each polygon; clearing them keeps their memory for the next one.
    std::vector<SDL_Vertex> vertices;
    std::vector<int> indices;

    explicit Impl(SDL_Renderer* r) : renderer(r) {
        ttf = TTF_Init() == 0;
        if (!ttf) fontProblem = std::string("cannot start the font library: ") + TTF_GetError();
    }

    ~Impl() {
        // Textures and fonts go first, since a font must be closed before its library is shut
        // down.
        for (auto& [key, t] : texts) SDL_DestroyTexture(t.texture);
        for (auto& [size, f] : fonts) TTF_CloseFont(f);
        if (ttf) TTF_Quit();
    }

    TTF_Font* font(int size) {
        if (!fontProblem.empty()) return nullptr;
        if (auto it = fonts.find(size); it != fonts.end()) return it->second;
        TTF_Font* f = TTF_OpenFont(kFontFile, size);
        if (!f) {
            fontProblem =
                std::string("cannot open the font ") + kFontFile + " (" + TTF_GetError() + "); texts are not drawn";
            return nullptr;
        }
        // Alignment is a property of the font, so setting it once on opening covers all texts of
        // this size.
        TTF_SetFontWrappedAlign(f, TTF_WRAPPED_ALIGN_CENTER);
        fonts[size] = f;
        return f;
    }

    void vertex(Vec2 p, SDL_Color c) { vertices.push_back({{p.x, p.y}, c, {0, 0}}); }

    // Needs a convex polygon. Five points give the triangles 0-1-2, 0-2-3 and 0-3-4, counted from
    // `first` because a ring may already be in the same buffers.
    void fan(const std::vector<Vec2>& p, SDL_Color c) {
        const int first = static_cast<int>(vertices.size());
        for (Vec2 q : p) vertex(q, c);
        for (int i = 1; i + 1 < static_cast<int>(p.size()); ++i)
            indices.insert(indices.end(), {first, first + i, first + i + 1});
    }

    // Joins point i of one polygon to point i of the other, so both need the same number of points
    // in the same order, as inset() gives them. Each edge becomes a four-sided strip of two
    // triangles.
    void ring(const std::vector<Vec2>& outer, const std::vector<Vec2>& inner, SDL_Color c) {
        const int first = static_cast<int>(vertices.size()), n = static_cast<int>(outer.size());
        for (Vec2 q : outer) vertex(q, c);
        for (Vec2 q : inner) vertex(q, c);
        for (int i = 0; i < n; ++i) {
            const int a = first + i, b = first + (i + 1) % n, qa = a + n, qb = b + n;
            indices.insert(indices.end(), {a, b, qb, a, qb, qa});
        }
    }

    void polygon(const Polygon& p) {
        vertices.clear();
        indices.clear();
        std::vector<Vec2> inner;
        if (p.outline.a > 0) inner = inset(p.points, kOutline);
        if (inner.empty()) {
            // Reached without an outline, or when the shape is too thin for one. A thin shape with
            // no fill takes the outline colour, or it would disappear.
            fan(p.points, sdlColor(p.outline.a > 0 && p.fill.a == 0 ? p.outline : p.fill));
        } else {
            ring(p.points, inner, sdlColor(p.outline));
            // The fill covers only the inner polygon, so a translucent one does not blend with the
            // outline.
            fan(inner, sdlColor(p.fill));
        }
        SDL_RenderGeometry(renderer, nullptr, vertices.data(), static_cast<int>(vertices.size()), indices.data(),
                           static_cast<int>(indices.size()));
    }

    // The text rendered at the largest size that fits its box, down to the smallest readable one.
    CachedText* render(const Label& l) {
        const int boxW = std::max(1, static_cast<int>(l.box.w)), boxH = std::max(1, static_cast<int>(l.box.h));
        const SDL_Color c = sdlColor(l.color);
        // Holds whatever changes the rendered pixels, but not the box's position, so a label that
        // moves keeps its texture.
        std::string key = l.text + '\x1f' + std::to_string(boxW) + 'x' + std::to_string(boxH) + '@' +
                          std::to_string(static_cast<int>(l.size)) + '#' + std::to_string(c.r) + ',' +
                          std::to_string(c.g) + ',' + std::to_string(c.b) + ',' + std::to_string(c.a);
        if (auto it = texts.find(key); it != texts.end()) {
            it->second.used = true;
            return &it->second;
        }
        SDL_Surface* surface = nullptr;
        // Steps of a tenth for large sizes, then of one: 40, 36, 32, 28, 25, 22, 19, 17, 15, 13,
        // 12 and so on down to 7. The `continue` below takes this step too.
        for (int size = std::max(kMinFontSize, static_cast<int>(l.size));;
             size = size > 14 ? size * 9 / 10 : size - 1) {
            TTF_Font* f = font(size);
            if (!f) return nullptr;
            // A size at which a word would have to be broken is too large while a smaller one is left.
            if (size > kMinFontSize && widestWord(f, l.text) > boxW) continue;
            surface = TTF_RenderUTF8_Blended_Wrapped(f, l.text.c_str(), c, static_cast<Uint32>(boxW));
            if (!surface) return nullptr;  // text the font library cannot take (not UTF-8)
            // At the smallest size the text is taken even if too large; label() cuts off what
            // sticks out.
            if ((surface->w <= boxW && surface->h <= boxH) || size <= kMinFontSize) break;
            SDL_FreeSurface(surface);
        }
        SDL_Texture* texture = SDL_CreateTextureFromSurface(renderer, surface);
        CachedText t{texture, surface->w, surface->h, true};
        SDL_FreeSurface(surface);
        // Nothing is cached on failure, so the next paint tries again.
        if (!texture) return nullptr;
        SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
        return &(texts[key] = t);
    }

    void label(const Label& l) {
        if (l.box.w < 1 || l.box.h < 1) return;
        CachedText* t = render(l);
        if (!t) return;
        // Centred in the box: a text 60 wide in a box 100 wide starts 20 in. One that is too large
        // sticks out equally on both sides.
        const SDL_FRect dst{l.box.x + (l.box.w - static_cast<float>(t->w)) / 2,
                            l.box.y + (l.box.h - static_cast<float>(t->h)) / 2, static_cast<float>(t->w),
                            static_cast<float>(t->h)};
        const SDL_Rect clip{static_cast<int>(std::floor(l.box.x)), static_cast<int>(std::floor(l.box.y)),
                            static_cast<int>(std::ceil(l.box.w)), static_cast<int>(std::ceil(l.box.h))};
        SDL_RenderSetClipRect(renderer, &clip);
        SDL_RenderCopyF(renderer, t->texture, nullptr, &dst);
        // Without this reset the shapes after the label would be cut to its box.
        SDL_RenderSetClipRect(renderer, nullptr);
    }

    void paint(const std::vector<Shape>& shapes) {
        for (auto& [key, t] : texts) t.used = false;
        const SDL_Color bg = sdlColor(kBackground);
        SDL_SetRenderDrawBlendMode(renderer, SDL_BLENDMODE_BLEND);
        SDL_SetRenderDrawColor(renderer, bg.r, bg.g, bg.b, 255);
        SDL_RenderClear(renderer);
        for (const Shape& s : shapes) {
            if (auto* p = std::get_if<Polygon>(&s))
                polygon(*p);
            else
                label(std::get<Label>(s));
        }
        // Texts that left the picture are let go, so a long game does not pile them up.
        for (auto it = texts.begin(); it != texts.end();) {
            if (it->second.used) {
                ++it;
                continue;
            }
            SDL_DestroyTexture(it->second.texture);
            // erase() gives the next entry; stepping on from the erased one would be invalid.
            it = texts.erase(it);
        }
    }
};

Painter::Painter(SDL_Renderer* renderer) : impl_(std::make_unique<Impl>(renderer)) {}
// Defined here because destroying the unique_ptr needs the complete Impl.
Painter::~Painter() = default;
void Painter::paint(const std::vector<Shape>& shapes) { impl_->paint(shapes); }
const std::string& Painter::fontProblem() const { return impl_->fontProblem; }

Canvas::Canvas() {
    // 32 bits a pixel, which at() relies on when it steps four bytes along a row.
    surface_ = SDL_CreateRGBSurfaceWithFormat(0, kWidth, kHeight, 32, SDL_PIXELFORMAT_RGB888);
    if (surface_) renderer_ = SDL_CreateSoftwareRenderer(surface_);
    // This one check catches both failures, as without a surface no renderer is created.
    if (!renderer_) {
        problem_ = std::string("cannot make a picture in memory: ") + SDL_GetError();
        return;
    }
    painter_ = std::make_unique<Painter>(renderer_);
}

Canvas::~Canvas() {
    // Reverse order of creation: the painter's textures need the renderer, and the renderer draws
    // into the surface.
    painter_.reset();
    if (renderer_) SDL_DestroyRenderer(renderer_);
    if (surface_) SDL_FreeSurface(surface_);
}

const std::string& Canvas::fontProblem() const {
    // Static, because a reference is returned and must stay valid after the call. Without a
    // painter the reason is in problem_ instead.
    static const std::string none;
    return painter_ ? painter_->fontProblem() : none;
}

void Canvas::paint(const std::vector<Shape>& shapes) {
    if (!painter_) return;
    painter_->paint(shapes);
    // SDL may hold drawing back in a queue; presenting carries it out, so that at() and savePng()
    // find the finished picture in the surface.
    SDL_RenderPresent(renderer_);
}

bool Canvas::savePng(const std::string& path, std::string& error) const {
    if (!surface_) {
        error = problem_;
        return false;
    }
    if (IMG_SavePNG(surface_, path.c_str()) != 0) {
        error = path + ": cannot write the picture: " + IMG_GetError();
        return false;
    }
    return true;
}

Pixel Canvas::at(int x, int y) const {
    // A point outside the picture gives a default Pixel, so callers may ask for any coordinates.
    if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return {};
    const auto* row = static_cast<const Uint8*>(surface_->pixels) + y * surface_->pitch;
    Uint32 v = 0;
    // Copied byte by byte rather than read through a cast pointer, which keeps clear of alignment
    // and aliasing rules.
    std::memcpy(&v, row + x * 4, 4);
    Pixel p;
    SDL_GetRGB(v, surface_->format, &p.r, &p.g, &p.b);
    return p;
}

}  // namespace view
