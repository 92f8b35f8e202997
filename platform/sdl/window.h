#pragma once
// The game's window: an SDL2 window (portrait unless sized otherwise) that draws the
// engine's scenes, turns clicks, taps and keys into the engine's input and plays its
// sounds. Resized, it hands the engine a screen of its new size.
//
// Usage:
//   std::string error;
//   auto window = Window::open({}, error);          // null, with a message, on failure
//   Engine engine(window->screen(), settings, window->makeAudio());
//   window->run(engine, {});                        // until the player quits
// Destroy the engine before the window.
//
// While anything moves the window draws at the display's rate; otherwise it sleeps
// until input, the next timer or the next second of the clock, and draws only what
// changed since the last frame (with the software renderer, which keeps the frame).
// While it is minimized or hidden it runs no frames and the platform clock stands still.

#include "platform/audio.h"
#include "platform/engine.h"
#include "platform/scene_view.h"
#include "platform/screen.h"

#include <SDL.h>

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::sdl {

enum class RendererKind { Accelerated, Software };

/// A key ("H", "Ctrl+Z", "Return", as SDL names keys, with "Ctrl+" when held) and the
/// on-screen controls it taps: the first of them that is active and on screen.
using KeyControls = std::vector<std::pair<std::string, std::vector<std::string>>>;

struct WindowOptions {
    /// The window's size in screen points; 0 fits a portrait window to the display.
    int width = 0;
    int height = 0;
    std::string title = "Pyramid";
    /// Wait for the display's refresh at each frame.
    bool vsync = true;
    bool fullscreen = false;
    /// The graphics driver when it works, else SDL's software renderer.
    RendererKind renderer = RendererKind::Accelerated;
    /// Escape is the back key and F11 switches full screen; these keys tap controls.
    KeyControls keys = {};
    /// Where the window's top left corner goes on the desktop; none: centred.
    std::optional<SDL_Point> position = std::nullopt;
    /// A file that keeps the sprites painted between runs, read only when written for
    /// the same `version` of the art; none: every start paints them.
    struct SpriteCacheFile {
        std::filesystem::path file;
        std::string version;
    };
    std::optional<SpriteCacheFile> spriteCache = std::nullopt;
    /// What the scenes' sprites and clips look like, and the sounds they play.
    SceneArt art = {};
    SoundSet sounds = {};
};

struct RunOptions {
    /// Count the frames and time each frame's update and drawing; print at the end.
    bool frameStats = false;
    /// When set, a file to write one line a frame to: "TIME UPDATE_MS DRAW_MS TAPS", the
    /// drawing -1 for a frame that looked as the last one.
    std::string frameLogPath;
    /// Draw the frame at this many seconds, save it as PNG to `screenshotPath`, quit.
    double screenshotAfter = -1;
    std::string screenshotPath = "screenshot.png";
};

/// Pauses the engine's clock while the window is minimized or hidden, or the app is in
/// the background, and resumes it when the window is seen again.
void followVisibility(const SDL_Event& event, Engine& engine);

class Window {
  public:
    static std::unique_ptr<Window> open(const WindowOptions& options, std::string& error);
    ~Window();
    Window(const Window&) = delete;
    Window& operator=(const Window&) = delete;

    /// The screen the game lays itself out for: the window's size in points. When the
    /// window changes size, the engine's screen follows.
    Screen screen() const { return screen_; }
    /// The sound output of the sounds given; silent when no audio device opens.
    std::unique_ptr<AudioOutput> makeAudio();

    /// The event and frame loop, until the engine or the player quits (or the
    /// screenshot is taken). False when the screenshot or the frame log could not be
    /// written.
    bool run(Engine& engine, const RunOptions& options);

    /// Draws one frame of the engine's scenes without presenting it, as the frame loop
    /// does: only what changed since the last frame. Returns the areas drawn.
    const std::vector<SDL_Rect>& draw(Engine& engine);
    /// Draws the whole frame afresh.
    void drawWhole(Engine& engine);
    /// The pixels of the frame drawn last, over the whole output (0xAARRGGBB).
    std::vector<uint32_t> readPixels(int& width, int& height) const;
    /// Output pixels per screen point (more than 1 on a high-density display).
    float pixelScale() const;
    /// Whether anything had to be painted so far (else the painting module is not loaded).
    bool hasPainted() const;
    /// The window's place and size on the desktop when last not full screen.
    SDL_Rect placement() const { return windowed_; }

  private:
    struct Parts;
    explicit Window(std::unique_ptr<Parts> parts);
    /// Turns one event into the engine's input; false when the window is to close.
    bool handle(const SDL_Event& event, Engine& engine);
    /// Sleeps until the next event, while the window is not seen.
    void waitWhileHidden(Engine& engine, bool& quit);
    /// Sleeps until input, the engine's next timer, the clock's next second or `until`
    /// (`now` and `until` in platform time).
    void waitForInput(Engine& engine, double now, double until, bool& quit);
    void present(const std::vector<SDL_Rect>& areas);
    /// Saves the frame drawn last as a PNG file; false with a message.
    bool saveScreenshot(const std::string& path, std::string& error);
    /// The screen and the renderer's logical size from the window's size now.
    void fitScreen();
    /// Keeps the window's place and size while it is not full screen.
    void notePlacement();
    void pressKey(const SDL_Keysym& key, Engine& engine);
    /// A tap at the centre of the first of these controls that is active and on screen.
    void tapControl(const std::vector<std::string>& names, Engine& engine);

    std::unique_ptr<Parts> parts_;
    Screen screen_;
    SDL_Rect windowed_{};
    int tapsQueued_ = 0; ///< since the last frame
};

} // namespace engine::sdl
