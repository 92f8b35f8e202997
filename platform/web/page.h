#pragma once
// The game in a web page: the engine's frames on the page's canvas, taps and keys from
// the page's events, the back key from Escape and the browser's history, the canvas at
// the device's pixel ratio following the page's size.
//
// The loop sleeps when nothing moves, as the window does: animation frames only while
// the engine animates, otherwise a timer to the next timer of the engine or the clock's
// next second, and nothing at all until input when neither is due.
//
// While a scene is shown whose next is known (the title's is the table), each frame
// paints, after its own drawing, a few milliseconds of the next scene's textures, built
// hidden at the screen's size: the frame that first shows it finds them ready. What is
// not painted yet by then is painted in that frame, at once.
//
// `window.pyramid.command(line)` answers as the text protocol. Its read-only queries
// leave the page on its clock; its first other command puts the page on the simulated
// clock: from then on only `wait` and `frames` advance the game, frame by frame, and
// each answer comes with the frame drawn.

#include "platform/engine.h"
#include "platform/frame_budget.h"
#include "platform/scene_view.h"
#include "platform/web/renderer.h"
#include "platform/web/web_audio.h"

#include <functional>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine::web {

/// A key ("H", "Ctrl+Z", "Return", named as the window names them) and the on-screen
/// controls it taps: the first of them that is active and on screen.
using KeyControls = std::vector<std::pair<std::string, std::vector<std::string>>>;
/// Answers one line of the text protocol.
using CommandAnswerer = std::function<std::string(const std::string& line)>;

/// A scene to paint ahead while another is shown.
struct PaintAhead {
    std::string whileShown;
    /// Builds it, hidden: its roots are not the engine's and nothing in it wakes.
    SceneManager::Builder build;
};

struct PageParts {
    SceneArt art;
    WebAudio* audio = nullptr;
    KeyControls keys;
    /// The keys the game reads itself, which the page keeps from the browser (Tab
    /// would leave the canvas).
    std::vector<std::string> ownKeys;
    CommandAnswerer commands;
    /// Whether the lines only ask (they change nothing and run no frame).
    std::function<bool(const std::string& lines)> readsOnly;
    /// On the simulated clock from the start: nothing moves until a command says so.
    bool simulatedClock = false;
    /// None on the simulated clock: the protocol's frames paint what they show.
    PaintAhead ahead;
};

/// The screen of the page's canvas now: its size in CSS pixels.
Screen pageScreen();

class Page {
  public:
    Page(Engine& engine, PageParts parts);
    /// Draws the first frame and starts the loop; the page's events reach the game.
    void start();

    // From the page's events and loop:
    /// Runs and draws a frame; returns the milliseconds until the next one is due: 0
    /// for the next animation frame, -1 for none until input.
    double frame();
    void pointerDown(float x, float y);
    void pointerMove(float x, float y);
    void pointerUp();
    /// Whether the key is one of the game's.
    bool key(const std::string& name);
    void back();
    void resize();
    void setVisible(bool visible);
    std::string command(const std::string& line);

  private:
    void draw();
    /// Paints ahead as much as the frame begun at `frameStart` leaves time for; true when
    /// there is nothing (more) to paint.
    bool paintAhead(double frameStart);
    /// The player quit: the page goes back to where the browser came from, or starts
    /// afresh when it came from nowhere.
    void leave();

    Engine& engine_;
    PageParts parts_;
    Renderer renderer_;
    bool wholeDue_ = true;
    bool firstDrawn_ = false;
    std::optional<SceneManager> aheadScene_; ///< built for a screen of `aheadFor_`'s size
    Screen aheadFor_;
    FrameBudget::Cost paintingCost_;
    long announced_ = 0; ///< the last announcement put in the page's live region
    bool left_ = false;
};

} // namespace engine::web
