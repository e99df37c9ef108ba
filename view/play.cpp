#include <SDL.h>

#include <algorithm>
#include <memory>
#include <ostream>
#include <string>

#include "app/runner.h"
#include "engine/engine.h"
#include "view/letterbox.h"
#include "view/painter.h"
#include "view/picture.h"
#include "view/view.h"

namespace view {

namespace {

constexpr int kWidth = engine::kScreenWidth;
constexpr int kHeight = engine::kScreenHeight;
// After a stall (the window dragged, the machine busy) the scene does not rush to catch up.
constexpr double kMaxCatchUp = 0.25;
const SDL_Color kBars{40, 43, 51, 255};

std::string title(const std::string& scene) { return scene.empty() ? "Airport" : "Airport - " + scene; }

// The video drivers to try: the one the player chose, else those of the displays that are there.
// Trying a display that is not there can print its library's own complaint.
void chooseVideoDriver() {
    if (SDL_getenv("SDL_VIDEODRIVER")) return;
    if (SDL_getenv("WAYLAND_DISPLAY")) return;  // SDL's own order finds it
    SDL_SetHint(SDL_HINT_VIDEODRIVER, SDL_getenv("DISPLAY") ? "x11" : "KMSDRM");
}

// SDL's video, shut down again when this goes. SDL falls back to drivers that show nothing when
// there is no display; those count as none.
class Video {
public:
    Video() {
        chooseVideoDriver();
        ok_ = SDL_InitSubSystem(SDL_INIT_VIDEO) == 0;
        const std::string driver = ok_ ? SDL_GetCurrentVideoDriver() : "";
        if (driver == "offscreen" || driver == "dummy" || driver == "evdev") {
            SDL_QuitSubSystem(SDL_INIT_VIDEO);
            SDL_SetError("no display found: only the %s video driver started", driver.c_str());
            ok_ = false;
        }
    }
    ~Video() {
        if (ok_) SDL_QuitSubSystem(SDL_INIT_VIDEO);
        SDL_Quit();
    }
    Video(const Video&) = delete;
    Video& operator=(const Video&) = delete;
    bool ok() const { return ok_; }

private:
    bool ok_ = false;
};

// The window: the picture is painted at the scene's own size, then shown letterboxed.
class Window {
public:
    Window() = default;
    ~Window() {
        painter_.reset();
        if (target_) SDL_DestroyTexture(target_);
        if (renderer_) SDL_DestroyRenderer(renderer_);
        if (window_) SDL_DestroyWindow(window_);
    }
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    bool open(std::string& error) {
        window_ = SDL_CreateWindow(title("").c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, kWidth, kHeight,
                                   SDL_WINDOW_RESIZABLE);
        if (window_) {
            renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC);
            if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
        }
        if (renderer_) {
            SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
            target_ = SDL_CreateTexture(renderer_, SDL_PIXELFORMAT_RGB888, SDL_TEXTUREACCESS_TARGET, kWidth, kHeight);
        }
        if (!target_) {
            error = std::string("cannot open a window: ") + SDL_GetError();
            return false;
        }
        painter_ = std::make_unique<Painter>(renderer_);
        return true;
    }

    void show(const std::vector<Shape>& shapes) {
        SDL_SetRenderTarget(renderer_, target_);
        painter_->paint(shapes);
        SDL_SetRenderTarget(renderer_, nullptr);
        SDL_SetRenderDrawColor(renderer_, kBars.r, kBars.g, kBars.b, kBars.a);
        SDL_RenderClear(renderer_);
        int w = 0, h = 0;
        SDL_GetRendererOutputSize(renderer_, &w, &h);
        const Letterbox box = Letterbox::fit(w, h);
        const SDL_FRect where{box.left, box.top, kWidth * box.scale, kHeight * box.scale};
        SDL_RenderCopyF(renderer_, target_, nullptr, &where);
        SDL_RenderPresent(renderer_);
    }

    // The window's size in its own units, those of its events.
    void size(int& w, int& h) const { SDL_GetWindowSize(window_, &w, &h); }
    void setTitle(const std::string& text) { SDL_SetWindowTitle(window_, text.c_str()); }
    const Painter& painter() const { return *painter_; }

private:
    SDL_Window* window_ = nullptr;
    SDL_Renderer* renderer_ = nullptr;
    SDL_Texture* target_ = nullptr;
    std::unique_ptr<Painter> painter_;
};

// The one finger of the game: the mouse's left button or one touch at a time, through the engine's
// pointer calls. A touch also arrives as an emulated mouse, which is ignored.
class Pointer {
public:
    explicit Pointer(engine::Engine& engine) : engine_(engine) {}

    void handle(const SDL_Event& e, const Letterbox& box, int windowW, int windowH) {
        switch (e.type) {
        case SDL_MOUSEBUTTONDOWN:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT) break;
            down(box, static_cast<float>(e.button.x), static_cast<float>(e.button.y), mouse_);
            break;
        case SDL_MOUSEMOTION:
            if (e.motion.which == SDL_TOUCH_MOUSEID || touching_) break;
            engine_.pointerMove(box.toScreen(static_cast<float>(e.motion.x), static_cast<float>(e.motion.y)));
            break;
        case SDL_MOUSEBUTTONUP:
            if (e.button.which == SDL_TOUCH_MOUSEID || e.button.button != SDL_BUTTON_LEFT || !mouse_) break;
            up(box.toScreen(static_cast<float>(e.button.x), static_cast<float>(e.button.y)));
            mouse_ = false;
            break;
        case SDL_FINGERDOWN: {
            bool pressed = false;
            down(box, e.tfinger.x * windowW, e.tfinger.y * windowH, pressed);
            if (pressed) {
                touching_ = true;
                finger_ = e.tfinger.fingerId;
            }
            break;
        }
        case SDL_FINGERMOTION:
            if (touching_ && finger_ == e.tfinger.fingerId)
                engine_.pointerMove(box.toScreen(e.tfinger.x * windowW, e.tfinger.y * windowH));
            break;
        case SDL_FINGERUP:
            if (!touching_ || finger_ != e.tfinger.fingerId) break;
            up(box.toScreen(e.tfinger.x * windowW, e.tfinger.y * windowH));
            touching_ = false;
            break;
        default: break;
        }
    }

private:
    void down(const Letterbox& box, float x, float y, bool& pressed) {
        // One finger at a time, and a press in the bars beside the scene is no press.
        if (mouse_ || touching_ || !box.onScene(x, y)) return;
        engine_.pointerDown(box.toScreen(x, y));
        pressed = true;
    }
    void up(engine::Vec2 at) {
        engine_.pointerMove(at);  // the release counts where it happens (a button let go outside it)
        engine_.pointerUp();
    }

    engine::Engine& engine_;
    bool mouse_ = false;
    bool touching_ = false;
    SDL_FingerID finger_ = 0;
};

}  // namespace

int runPlay(const app::RunOptions& options, std::ostream& out, std::ostream& err) {
    Video video;
    if (!video.ok()) {
        complain(err, options,
                 std::string("no display to open a window on (") + SDL_GetError() +
                     "); `airport run` plays a pack headless and `airport shot` draws a scene into a PNG file");
        return app::kExitBadInput;
    }
    out << std::unitbuf;  // a player (or a test) watching the lines sees them as they happen
    app::Runner runner(out, err);
    if (int code = runner.start(options); code != app::kExitOk) return code;
    Window window;
    std::string error;
    if (!window.open(error)) {
        complain(err, options, error);
        return app::kExitBadInput;
    }
    if (!window.painter().fontProblem().empty()) complain(err, options, window.painter().fontProblem());

    engine::Engine& engine = runner.engine();
    Pointer pointer(engine);
    std::string scene;
    const double frequency = static_cast<double>(SDL_GetPerformanceFrequency());
    Uint64 last = SDL_GetPerformanceCounter();
    double owed = 0;
    for (bool running = true; running;) {
        SDL_Event e;
        while (SDL_PollEvent(&e)) {
            if (e.type == SDL_QUIT || (e.type == SDL_KEYDOWN && e.key.keysym.sym == SDLK_ESCAPE)) running = false;
            int w = 0, h = 0;
            window.size(w, h);
            pointer.handle(e, Letterbox::fit(w, h), w, h);
        }
        // The engine steps in the same fixed frames as a script, as many as real time asks for.
        const Uint64 now = SDL_GetPerformanceCounter();
        owed = std::min(owed + static_cast<double>(now - last) / frequency, kMaxCatchUp);
        last = now;
        for (; owed >= app::Runner::kFrame; owed -= app::Runner::kFrame) engine.tick(app::Runner::kFrame);
        if (engine.sceneName() != scene) window.setTitle(title(scene = engine.sceneName()));
        window.show(drawScene(engine));
        const double spent = static_cast<double>(SDL_GetPerformanceCounter() - now) / frequency;
        if (const double wait = app::Runner::kFrame - owed - spent; wait > 0.001)
            SDL_Delay(static_cast<Uint32>(wait * 1000));
    }
    return app::kExitOk;
}

}  // namespace view
