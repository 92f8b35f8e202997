#include "platform/sdl/window.h"

#include "platform/sdl/fonts.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/mixer_audio.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/textures.h"

#include <SDL.h>
#include <SDL_ttf.h>
#include <cairo.h>
#include <fontconfig/fontconfig.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace engine::sdl {

namespace {

/// The display's refresh period, which paces the frames when vsync does not.
constexpr double kFramePeriod = 1.0 / 60.0;
/// An idle window still draws once a second: the table's clock moves on.
constexpr double kLongestIdle = 1.0;

/// A portrait window of 9:16 that fills most of the display's height.
void fitToDisplay(int& width, int& height) {
    SDL_Rect usable{0, 0, 1080, 1920};
    SDL_GetDisplayUsableBounds(0, &usable);
    height = std::max(320, usable.h * 9 / 10);
    width = height * 9 / 16;
}

double secondsSince(Uint64 start) {
    return static_cast<double>(SDL_GetPerformanceCounter() - start) /
           static_cast<double>(SDL_GetPerformanceFrequency());
}

/// Turns one event into the engine's input; a request to close the window sets `quit`.
void handle(const SDL_Event& event, Engine& engine, const Screen& screen, bool& quit) {
    switch (event.type) {
    case SDL_QUIT:
        quit = true;
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat &&
            (event.key.keysym.sym == SDLK_ESCAPE || event.key.keysym.sym == SDLK_AC_BACK))
            engine.input().pressBack();
        break;
    case SDL_MOUSEBUTTONDOWN: {
        // Touches arrive here too, as SDL's synthetic mouse events: the finger events
        // themselves are ignored so that a tap counts once. The renderer has already
        // mapped the point to the scene's logical size; the bars outside are no scene.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        int x = event.button.x, y = event.button.y;
        if (x >= 0 && y >= 0 && x < screen.width && y < screen.height)
            engine.queueTap(static_cast<float>(x), static_cast<float>(y));
        break;
    }
    default:
        break;
    }
}

} // namespace

struct Window::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    Fonts fonts;
    std::unique_ptr<SceneRenderer> scene;

    ~Parts() {
        scene.reset();
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (SDL_Init(SDL_INIT_VIDEO) != 0) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    if (TTF_Init() != 0) {
        error = std::string("cannot start SDL_ttf: ") + TTF_GetError();
        SDL_Quit();
        return nullptr;
    }
    // From here on the window's destructor undoes the start-up.
    auto parts = std::make_unique<Parts>();
    std::unique_ptr<Window> window(new Window(std::move(parts)));
    Parts& p = *window->parts_;
    if (!p.fonts.load(error)) return nullptr;

    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) fitToDisplay(w, h);
    p.window =
        SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w,
                         h, SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI);
    if (!p.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    Uint32 flags = options.vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    p.renderer = SDL_CreateRenderer(p.window, -1, flags | SDL_RENDERER_ACCELERATED);
    if (!p.renderer) p.renderer = SDL_CreateRenderer(p.window, -1, flags | SDL_RENDERER_SOFTWARE);
    if (!p.renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    // The scene keeps its shape at any window size: letterboxed, scaled to fit.
    SDL_RenderSetLogicalSize(p.renderer, w, h);
    p.scene = std::make_unique<SceneRenderer>(p.renderer, p.fonts);

    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96;
    window->screen_ = Screen::ofSize(w, h, dpi);
    return window;
}

Window::Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Window::~Window() {
    parts_.reset();
    TTF_Quit();
    SDL_Quit();
    // cairo's and fontconfig's caches, so that a leak checker sees a clean exit.
    cairo_debug_reset_static_data();
    FcFini();
}

std::unique_ptr<AudioOutput> Window::makeAudio() {
    std::string problem;
    auto audio = MixerAudio::open(problem);
    if (!problem.empty()) SDL_Log("%s", problem.c_str());
    return audio;
}

float Window::pixelScale() const {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(parts_->renderer, &outW, &outH);
    return std::min(static_cast<float>(outW) / static_cast<float>(screen_.width),
                    static_cast<float>(outH) / static_cast<float>(screen_.height));
}

void Window::draw(Engine& engine) {
    parts_->scene->draw(engine);
}

std::vector<uint32_t> Window::readPixels(int& width, int& height) const {
    return readFrame(parts_->renderer, width, height);
}

bool Window::run(Engine& engine, const RunOptions& options) {
    const Uint64 start = SDL_GetPerformanceCounter();
    FrameStats stats;
    bool quit = false, saved = true;
    while (!quit && !engine.quitRequested()) {
        double frameStart = secondsSince(start);
        if (!engine.animating()) {
            // Nothing moves: sleep until input, the next timer or the next second.
            double wait = engine.secondsToNextTimer();
            if (wait < 0 || wait > kLongestIdle) wait = kLongestIdle;
            if (options.screenshotAfter >= 0)
                wait = std::min(wait, options.screenshotAfter - engine.time());
            SDL_Event event;
            if (wait > 0 && SDL_WaitEventTimeout(&event, static_cast<int>(std::ceil(wait * 1000))))
                handle(event, engine, screen_, quit);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            handle(event, engine, screen_, quit);
        if (quit) break;

        double t0 = secondsSince(start);
        engine.runFrameAt(t0);
        double t1 = secondsSince(start);
        draw(engine);
        double t2 = secondsSince(start);
        if (options.frameStats) stats.add(t1 - t0, t2 - t1);
        if (options.screenshotAfter >= 0 && engine.time() >= options.screenshotAfter) {
            std::string error;
            saved = saveRenderedPng(parts_->renderer, options.screenshotPath, error);
            if (!saved) std::fprintf(stderr, "pyramid: %s\n", error.c_str());
            break;
        }
        SDL_RenderPresent(parts_->renderer);
        // Without a working vsync, keep to the display's rate while things move.
        double spent = secondsSince(start) - frameStart;
        if (engine.animating() && spent < kFramePeriod - 0.001)
            SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
    }
    if (options.frameStats) std::printf("%s\n", stats.summary().c_str());
    return saved;
}

} // namespace engine::sdl
