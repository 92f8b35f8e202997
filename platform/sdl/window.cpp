#include "platform/sdl/window.h"

#include "platform/idle.h"
#include "platform/sdl/frame_stats.h"
#include "platform/sdl/painter.h"
#include "platform/sdl/scene_renderer.h"
#include "platform/sdl/sdl_audio.h"
#include "platform/sdl/textures.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <utility>

namespace engine::sdl {

namespace {

/// The display's refresh period, which paces the frames when vsync does not.
constexpr double kFramePeriod = 1.0 / 60.0;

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

SDL_Renderer* createRenderer(SDL_Window* window, RendererKind kind, bool vsync) {
    Uint32 flags = vsync ? SDL_RENDERER_PRESENTVSYNC : 0;
    if (kind == RendererKind::Accelerated)
        if (SDL_Renderer* r = SDL_CreateRenderer(window, -1, flags | SDL_RENDERER_ACCELERATED))
            return r;
    // Drawn straight into the window's own pixels, without a graphics driver behind.
    SDL_SetHint(SDL_HINT_RENDER_DRIVER, "software");
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
    return SDL_CreateRenderer(window, -1, SDL_RENDERER_SOFTWARE);
}

/// Starts SDL's video. The X input method reads the table of compose sequences of the
/// user's locale, a good part of the start-up; the game reads no typed text, so SDL
/// starts in the plain C locale.
bool startVideo() {
    const char* locale = std::getenv("LC_ALL");
    std::string saved = locale ? locale : "";
    setenv("LC_ALL", "C", 1);
    bool started = SDL_Init(SDL_INIT_VIDEO) == 0;
    if (locale)
        setenv("LC_ALL", saved.c_str(), 1);
    else
        unsetenv("LC_ALL");
    return started;
}

/// Whether the labels' font can be found; a painter is loaded to ask fontconfig only when
/// the font is not at its usual place.
bool findFonts(PainterModule& painter, std::string& error) {
    std::error_code ec;
    std::filesystem::path folder = kUsualFontFolder;
    if (std::filesystem::exists(folder / "DejaVuSans.ttf", ec) &&
        std::filesystem::exists(folder / "DejaVuSans-Bold.ttf", ec))
        return true;
    if (Painter* p = painter.get()) return p->findFonts(error);
    error = "nothing can be painted without the module pyramid-paint.so";
    return false;
}

bool isSoftware(SDL_Renderer* renderer) {
    SDL_RendererInfo info;
    return SDL_GetRendererInfo(renderer, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE);
}

} // namespace

struct Window::Parts {
    SDL_Window* window = nullptr;
    SDL_Renderer* renderer = nullptr;
    PainterModule painter;
    std::unique_ptr<SceneRenderer> scene;
    /// The renderer draws into the window's pixels, which keep the last frame.
    bool keepsFrame = false;
    /// The next frame is drawn whole: the first one, or after the window changed.
    bool wholeFrameDue = true;
    KeyControls keys;
    SoundSet sounds;
    std::unique_ptr<SpriteCache> spriteCache;

    ~Parts() {
        scene.reset();
        std::string error;
        if (spriteCache && !spriteCache->save(error))
            std::fprintf(stderr, "pyramid: %s\n", error.c_str());
        if (renderer) SDL_DestroyRenderer(renderer);
        if (window) SDL_DestroyWindow(window);
    }
};

std::unique_ptr<Window> Window::open(const WindowOptions& options, std::string& error) {
    if (!startVideo()) {
        error = std::string("cannot start SDL: ") + SDL_GetError();
        return nullptr;
    }
    // From here on the window's destructor undoes the start-up.
    auto parts = std::make_unique<Parts>();
    std::unique_ptr<Window> window(new Window(std::move(parts)));
    Parts& p = *window->parts_;
    if (!findFonts(p.painter, error)) return nullptr;

    int w = options.width, h = options.height;
    if (w <= 0 || h <= 0) fitToDisplay(w, h);
    Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
    if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
    SDL_Point at = options.position.value_or(SDL_Point{static_cast<int>(SDL_WINDOWPOS_CENTERED),
                                                       static_cast<int>(SDL_WINDOWPOS_CENTERED)});
    p.window = SDL_CreateWindow(options.title.c_str(), at.x, at.y, w, h, flags);
    if (!p.window) {
        error = std::string("cannot open a window: ") + SDL_GetError();
        return nullptr;
    }
    p.renderer = createRenderer(p.window, options.renderer, options.vsync);
    if (!p.renderer) {
        error = std::string("cannot draw into the window: ") + SDL_GetError();
        return nullptr;
    }
    p.keys = options.keys;
    p.keepsFrame = isSoftware(p.renderer);
    if (options.spriteCache)
        p.spriteCache =
            std::make_unique<SpriteCache>(options.spriteCache->file, options.spriteCache->version);
    p.scene = std::make_unique<SceneRenderer>(p.renderer, p.painter, p.keepsFrame, options.art,
                                              p.spriteCache.get());
    p.sounds = options.sounds;

    float dpi = 0;
    if (SDL_GetDisplayDPI(0, &dpi, nullptr, nullptr) != 0 || dpi <= 0) dpi = 96;
    window->screen_.dpi = dpi;
    window->fitScreen();
    window->notePlacement();
    return window;
}

void Window::notePlacement() {
    if (SDL_GetWindowFlags(parts_->window) & SDL_WINDOW_FULLSCREEN) return;
    SDL_GetWindowPosition(parts_->window, &windowed_.x, &windowed_.y);
    SDL_GetWindowSize(parts_->window, &windowed_.w, &windowed_.h);
}

void Window::fitScreen() {
    // The screen is the window in points: a full-screen window may not have the size
    // asked for. The renderer maps points to the output's pixels (more than one a point
    // on a high-density display), and the game lays itself out afresh for the new shape.
    int w = 0, h = 0;
    SDL_GetWindowSize(parts_->window, &w, &h);
    if (w <= 0 || h <= 0) return;
    screen_ = Screen::ofSize(w, h, screen_.dpi);
    SDL_RenderSetLogicalSize(parts_->renderer, w, h);
    parts_->wholeFrameDue = true;
}

Window::Window(std::unique_ptr<Parts> parts) : parts_(std::move(parts)) {}

Window::~Window() {
    parts_.reset();
    SDL_Quit();
}

std::unique_ptr<AudioOutput> Window::makeAudio() {
    return std::make_unique<SdlAudio>(parts_->sounds);
}

bool Window::hasPainted() const {
    return parts_->painter.asked();
}

float Window::pixelScale() const {
    int outW = 0, outH = 0;
    SDL_GetRendererOutputSize(parts_->renderer, &outW, &outH);
    return std::min(static_cast<float>(outW) / static_cast<float>(screen_.width),
                    static_cast<float>(outH) / static_cast<float>(screen_.height));
}

const std::vector<SDL_Rect>& Window::draw(Engine& engine) {
    Parts& p = *parts_;
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(p.renderer, &scaleX, &scaleY);
    // Areas drawn at a scale would not meet their surroundings pixel for pixel.
    Redraw redraw = p.wholeFrameDue                              ? Redraw::Whole
                    : p.keepsFrame && scaleX == 1 && scaleY == 1 ? Redraw::ChangedAreas
                                                                 : Redraw::WholeIfChanged;
    p.wholeFrameDue = false;
    return p.scene->draw(engine, redraw);
}

void Window::drawWhole(Engine& engine) {
    parts_->wholeFrameDue = true;
    draw(engine);
}

std::vector<uint32_t> Window::readPixels(int& width, int& height) const {
    return readFrame(parts_->renderer, width, height);
}

bool Window::saveScreenshot(const std::string& path, std::string& error) {
    int w = 0, h = 0;
    std::vector<uint32_t> pixels = readFrame(parts_->renderer, w, h);
    if (pixels.empty()) {
        error = std::string("cannot read the frame: ") + SDL_GetError();
        return false;
    }
    Painter* painter = parts_->painter.get();
    if (!painter) {
        error = "cannot write " + path + " without the module pyramid-paint.so";
        return false;
    }
    return painter->writePng(pixels.data(), w, h, path, error);
}

void Window::present(const std::vector<SDL_Rect>& areas) {
    Parts& p = *parts_;
    if (areas.empty()) return;
    SDL_Rect viewport;
    SDL_RenderGetViewport(p.renderer, &viewport);
    float scaleX = 0, scaleY = 0;
    SDL_RenderGetScale(p.renderer, &scaleX, &scaleY);
    if (!p.keepsFrame || scaleX != 1 || scaleY != 1) {
        SDL_RenderPresent(p.renderer);
        return;
    }
    // Only the areas drawn go to the display.
    SDL_RenderFlush(p.renderer);
    std::vector<SDL_Rect> shown;
    for (SDL_Rect area : areas) {
        area.x += viewport.x;
        area.y += viewport.y;
        shown.push_back(area);
    }
    SDL_UpdateWindowSurfaceRects(p.window, shown.data(), static_cast<int>(shown.size()));
}

bool Window::handle(const SDL_Event& event, Engine& engine) {
    switch (event.type) {
    case SDL_QUIT:
        return false;
    case SDL_WINDOWEVENT:
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED) {
            fitScreen();
            engine.screen() = screen_;
        }
        if (event.window.event == SDL_WINDOWEVENT_SIZE_CHANGED ||
            event.window.event == SDL_WINDOWEVENT_MOVED)
            notePlacement();
        if (event.window.event == SDL_WINDOWEVENT_EXPOSED) parts_->wholeFrameDue = true;
        followVisibility(event, engine);
        break;
    case SDL_APP_WILLENTERBACKGROUND:
    case SDL_APP_DIDENTERFOREGROUND:
        followVisibility(event, engine);
        break;
    case SDL_KEYDOWN:
        if (!event.key.repeat) pressKey(event.key.keysym, engine);
        break;
    case SDL_MOUSEBUTTONDOWN: {
        // Touches arrive here too, as SDL's synthetic mouse events: the finger events
        // themselves are ignored so that a tap counts once. The renderer has already
        // mapped the point to the scene's logical size; a point outside it is no tap.
        if (event.button.button != SDL_BUTTON_LEFT) break;
        int x = event.button.x, y = event.button.y;
        if (x >= 0 && y >= 0 && x < screen_.width && y < screen_.height)
            engine.queueTap(static_cast<float>(x), static_cast<float>(y)), ++tapsQueued_;
        break;
    }
    case SDL_MOUSEMOTION:
        // Only a pressed pointer moves for the game (a drag); hovering is nothing to it.
        if (event.motion.state & SDL_BUTTON_LMASK)
            engine.queuePointerMove(static_cast<float>(event.motion.x),
                                    static_cast<float>(event.motion.y));
        break;
    case SDL_MOUSEBUTTONUP:
        if (event.button.button == SDL_BUTTON_LEFT) engine.queuePointerUp();
        break;
    default:
        break;
    }
    return true;
}

void Window::pressKey(const SDL_Keysym& key, Engine& engine) {
    if (key.sym == SDLK_ESCAPE || key.sym == SDLK_AC_BACK) {
        engine.input().pressBack();
        return;
    }
    if (key.sym == SDLK_F11) {
        bool full = SDL_GetWindowFlags(parts_->window) & SDL_WINDOW_FULLSCREEN;
        SDL_SetWindowFullscreen(parts_->window, full ? 0 : SDL_WINDOW_FULLSCREEN_DESKTOP);
        return;
    }
    std::string name =
        std::string(key.mod & KMOD_CTRL ? "Ctrl+" : "") +
        ((key.sym == SDLK_TAB || key.mod & KMOD_CTRL) && key.mod & KMOD_SHIFT ? "Shift+" : "") +
        SDL_GetKeyName(key.sym);
    bool mapped = false;
    for (const auto& [keyName, controls] : parts_->keys)
        if (keyName == name) {
            tapControl(controls, engine);
            mapped = true;
        }
    // The others are the game's own to read (the keyboard focus).
    if (!mapped) engine.input().pressKey(name);
}

void Window::tapControl(const std::vector<std::string>& names, Engine& engine) {
    if (auto at = controlTapPoint(engine, names)) {
        engine.queueTap(at->x, at->y);
        ++tapsQueued_;
    }
}

void followVisibility(const SDL_Event& event, Engine& engine) {
    bool window = event.type == SDL_WINDOWEVENT;
    Uint8 change = window ? event.window.event : 0;
    if ((window && (change == SDL_WINDOWEVENT_MINIMIZED || change == SDL_WINDOWEVENT_HIDDEN)) ||
        event.type == SDL_APP_WILLENTERBACKGROUND)
        engine.pauseClock();
    if ((window && (change == SDL_WINDOWEVENT_RESTORED || change == SDL_WINDOWEVENT_SHOWN ||
                    change == SDL_WINDOWEVENT_MAXIMIZED)) ||
        event.type == SDL_APP_DIDENTERFOREGROUND)
        engine.resumeClock();
}

void Window::waitWhileHidden(Engine& engine, bool& quit) {
    if (auto* audio = dynamic_cast<SdlAudio*>(&engine.audio())) audio->rest();
    SDL_Event event;
    if (SDL_WaitEvent(&event)) quit = !handle(event, engine) || quit;
}

void Window::waitForInput(Engine& engine, double now, double until, bool& quit) {
    double deadline = std::min(until, nextWake(engine, now));
    if (auto* audio = dynamic_cast<SdlAudio*>(&engine.audio());
        audio && audio->secondsUntilRest() >= 0)
        deadline = std::min(deadline, now + audio->secondsUntilRest() + 0.01);
    // A wait of more than an hour is a wait for input alone; SDL takes its time in ms.
    double ms = std::ceil((deadline - now) * 1000);
    SDL_Event event;
    bool got = ms > 3.6e6 ? SDL_WaitEvent(&event) == 1
               : ms > 0   ? SDL_WaitEventTimeout(&event, static_cast<int>(ms)) == 1
                          : false;
    if (got) quit = !handle(event, engine) || quit;
}

bool Window::run(Engine& engine, const RunOptions& options) {
    const Uint64 start = SDL_GetPerformanceCounter();
    const bool shoots = options.screenshotAfter >= 0;
    FrameStats stats;
    std::unique_ptr<std::FILE, int (*)(std::FILE*)> log(nullptr, &std::fclose);
    if (!options.frameLogPath.empty()) {
        log.reset(std::fopen(options.frameLogPath.c_str(), "w"));
        if (!log) {
            std::fprintf(stderr, "pyramid: cannot write %s\n", options.frameLogPath.c_str());
            return false;
        }
    }
    engine.setRealClock([start] { return secondsSince(start); });
    bool quit = false, saved = true;
    while (!quit && !engine.quitRequested()) {
        double frameStart = secondsSince(start);
        if (engine.clockPaused()) {
            // No frames while the window is not seen: its clock stands still.
            waitWhileHidden(engine, quit);
            continue;
        }
        if (!engine.animating()) {
            if (auto* audio = dynamic_cast<SdlAudio*>(&engine.audio())) audio->rest();
            waitForInput(engine, engine.clockNow(), shoots ? options.screenshotAfter : 1e18, quit);
        }
        SDL_Event event;
        while (SDL_PollEvent(&event))
            quit = !handle(event, engine) || quit;
        if (quit) break;

        double t0 = secondsSince(start);
        engine.runRealFrame();
        double t1 = secondsSince(start);
        bool shot = shoots && engine.time() >= options.screenshotAfter;
        if (shot) parts_->wholeFrameDue = true;
        const std::vector<SDL_Rect>& areas = draw(engine);
        if (!shot) present(areas);
        double t2 = secondsSince(start);
        stats.add(t1 - t0, areas.empty() ? -1 : t2 - t1);
        if (log)
            std::fprintf(log.get(), "%.4f %.3f %.3f %d\n", t0, (t1 - t0) * 1e3,
                         areas.empty() ? -1 : (t2 - t1) * 1e3, std::exchange(tapsQueued_, 0));
        if (stats.frames() == 1) {
            stats.markFirstFrame();
            // Sound waits until the first frame is on the screen.
            if (auto* audio = dynamic_cast<SdlAudio*>(&engine.audio())) audio->start();
        }
        if (shot) {
            std::string error;
            saved = saveScreenshot(options.screenshotPath, error);
            if (!saved) std::fprintf(stderr, "pyramid: %s\n", error.c_str());
            break;
        }
        // Without a working vsync, keep to the display's rate while things move.
        double spent = secondsSince(start) - frameStart;
        if (engine.animating() && spent < kFramePeriod - 0.001)
            SDL_Delay(static_cast<Uint32>((kFramePeriod - spent) * 1000));
    }
    if (options.frameStats) std::printf("%s\n", stats.summary().c_str());
    return saved;
}

} // namespace engine::sdl
