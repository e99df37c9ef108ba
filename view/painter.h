#pragma once
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "view/picture.h"

struct SDL_Renderer;
struct SDL_Surface;

namespace view {

// Paints pictures with an SDL renderer onto its current target, which is 1280 x 768 pixels.
// Texts are rendered once and kept while they stay in the picture.
class Painter {
public:
    explicit Painter(SDL_Renderer* renderer);
    ~Painter();
    Painter(const Painter&) = delete;
    Painter& operator=(const Painter&) = delete;

    void paint(const std::vector<Shape>& shapes);
    // Why texts are not drawn (no font); empty when they are.
    const std::string& fontProblem() const;

private:
    struct Impl;
    std::unique_ptr<Impl> impl_;
};

struct Pixel {
    std::uint8_t r = 0, g = 0, b = 0;
    friend bool operator==(const Pixel&, const Pixel&) = default;
};

// A picture in memory, painted by SDL's software renderer: it needs no display.
class Canvas {
public:
    Canvas();
    ~Canvas();
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    // Empty when the canvas could be made; else what went wrong.
    const std::string& problem() const { return problem_; }
    const std::string& fontProblem() const;
    void paint(const std::vector<Shape>& shapes);
    bool savePng(const std::string& path, std::string& error) const;
    // The colour at a picture pixel (origin top-left).
    Pixel at(int x, int y) const;

private:
    std::string problem_;
    SDL_Surface* surface_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

}  // namespace view
