/*
 * Runs the game engine inside a browser page. The page's script calls the exported functions at
 * the end, which pass each event to the one Page in thePage, and the EM_JS functions call back
 * into the script's Pyr object. Each frame runs the engine, draws, may paint a coming scene ahead
 * within a time budget, and returns how long the page can wait for the next one. Page::start() has
 * to come before the exports are called, since it sets the pointer they use.
 */
#include "platform/web/page.h"

#include "platform/idle.h"

#include <algorithm>
#include <emscripten.h>

#include <cmath>
#include <utility>

namespace engine::web {

namespace {

Page* thePage = nullptr;

// clang-format off
EM_JS(int, js_screen_width, (), { return Pyr.screenWidth(); });
EM_JS(int, js_screen_height, (), { return Pyr.screenHeight(); });
EM_JS(float, js_points_per_inch, (), { return Pyr.pointsPerInch(); });
EM_JS(int, js_output_width, (), { return Pyr.screen.canvas.width; });
EM_JS(int, js_output_height, (), { return Pyr.screen.canvas.height; });
EM_JS(void, js_start, (), { Pyr.start(); });
EM_JS(void, js_first_frame, (), { Pyr.firstFrame(); });
EM_JS(void, js_drawn, (), { Pyr.framesDrawn++; });
EM_JS(void, js_fullscreen, (), { Pyr.toggleFullscreen(); });
EM_JS(void, js_quit, (), { Pyr.quit(); });
EM_JS(void, js_announce, (const char* text), { Pyr.announce(UTF8ToString(text)); });
EM_JS(double, js_now, (), { return performance.now() / 1000; });
// clang-format on

} // namespace

Screen pageScreen() {
    // Points are CSS pixels.
    return Screen::ofSize(js_screen_width(), js_screen_height(), js_points_per_inch());
}

// The art is taken from parts_ because parts has been moved from, so parts_ must be declared
// before renderer_ in the class.
Page::Page(Engine& engine, PageParts parts)
    : engine_(engine), parts_(std::move(parts)), renderer_(parts_.art) {}

void Page::start() {
    thePage = this;
    // The engine's clock counts seconds from here, not from the loading of the page.
    const double start = js_now();
    engine_.setRealClock([start] { return js_now() - start; });
    js_start();
}

void Page::draw() {
    // Taking wholeDue_ resets it, so one request for a whole drawing serves one draw.
    if (renderer_.draw(engine_, js_output_width(), js_output_height(),
                       std::exchange(wholeDue_, false)))
        js_drawn();
    // Comparing with the last value seen keeps an announcement from being repeated in every frame.
    if (engine_.announcements() != announced_) {
        announced_ = engine_.announcements();
        js_announce(engine_.announcement().c_str());
    }
    if (std::exchange(firstDrawn_, true)) return;
    js_first_frame();
    if (parts_.audio) parts_.audio->prepare(); // while the player looks at the first frame
}

// Returns false while work is left, which makes frame() ask for another frame at once, and true
// when there is nothing more to paint. The scene built ahead is dropped as soon as another scene
// is shown or a load is pending.
bool Page::paintAhead(double frameStart) {
    const PaintAhead& ahead = parts_.ahead;
    if (!ahead.build || engine_.scenes().activeScene() != ahead.whileShown ||
        engine_.scenes().loadPending()) {
        aheadScene_.reset();
        return true;
    }
    const Screen& screen = engine_.screen();
    if (aheadScene_ && (aheadFor_.width != screen.width || aheadFor_.height != screen.height))
        aheadScene_.reset(); // laid out for another shape
    if (!aheadScene_) {      // building it is this frame's share
        aheadScene_.emplace();
        aheadFor_ = screen;
        ahead.build(*aheadScene_);
        return false;
    }
    // The budget counts from the start of the frame, so time already spent on running and drawing
    // it is included.
    FrameBudget budget([] { return js_now(); }, frameStart, paintingCost_);
    return renderer_.paintAhead(engine_, aheadScene_->roots(), js_output_width(),
                                js_output_height(), budget);
}

// Returns the milliseconds until the next frame is wanted: 0 for at once, -1 when no time is set
// for one, as when the clock is paused, commands drive the game or it has quit.
double Page::frame() {
    const double frameStart = js_now();
    const bool first = !firstDrawn_;
    bool running = !parts_.simulatedClock && !engine_.clockPaused();
    if (running) engine_.runRealFrame();
    draw();
    // The first frame is on screen as soon as it can be.
    const bool painted = !running || first || paintAhead(frameStart);
    // Asked after drawing, so the last frame still reaches the screen.
    if (engine_.quitRequested()) {
        leave();
        return -1;
    }
    if (!running) return -1;
    if (!painted || engine_.animating()) return 0;
    double now = engine_.clockNow(), wake = nextWake(engine_, now);
    // A wake 0.0123 s away gives 12.3, rounded up to 13 so the frame does not come too early. The
    // minimum of 1 keeps a wake already past from giving a negative number, which would read as no
    // frame.
    return std::isinf(wake) ? -1 : std::max(1.0, std::ceil((wake - now) * 1000));
}

void Page::pointerDown(float x, float y) {
    // Browsers let sound start only from a user's action, so taps and keys both try this.
    if (parts_.audio) parts_.audio->unlock();
    const Screen& s = engine_.screen();
    // The far edges are outside: at a width of 800, x = 799.5 is a tap and x = 800 is not.
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) engine_.queueTap(x, y);
}

void Page::pointerMove(float x, float y) {
    engine_.queuePointerMove(x, y);
}

void Page::pointerUp() {
    engine_.queuePointerUp();
}

// The result tells the page whether the game claims the key. A key listed in parts_.keys is
// claimed even when none of its controls can be tapped now.
bool Page::key(const std::string& name) {
    if (parts_.audio) parts_.audio->unlock();
    if (name == "Escape") {
        back();
        return true;
    }
    if (name == "F11") {
        js_fullscreen();
        return true;
    }
    bool known = false;
    // There is no early exit, so a name listed twice can queue two taps.
    for (const auto& [keyName, controls] : parts_.keys)
        if (keyName == name) {
            known = true;
            if (auto at = controlTapPoint(engine_, controls)) engine_.queueTap(at->x, at->y);
        }
    if (known) return true;
    // The others are the game's own to read (the keyboard focus).
    engine_.input().pressKey(name);
    return std::find(parts_.ownKeys.begin(), parts_.ownKeys.end(), name) != parts_.ownKeys.end();
}

void Page::back() {
    engine_.input().pressBack();
}

void Page::resize() {
    // The game lays itself out afresh for the new shape.
    engine_.screen() = pageScreen();
    wholeDue_ = true;
}

void Page::setVisible(bool visible) {
    if (visible) {
        engine_.resumeClock();
        wholeDue_ = true;
    } else {
        engine_.pauseClock();
    }
}

// The first command that does more than read switches to the simulated clock for good. From then
// on frame() no longer runs the engine, and each command draws its own result.
std::string Page::command(const std::string& line) {
    if (parts_.audio) parts_.audio->record();
    if (!parts_.simulatedClock && parts_.readsOnly && parts_.readsOnly(line))
        return parts_.commands(line); // the page's own frames go on
    parts_.simulatedClock = true;
    std::string answer = parts_.commands(line);
    draw();
    if (engine_.quitRequested()) leave();
    return answer;
}

void Page::leave() {
    // Both frame() and command() can get here, repeatedly; left_ lets the page be told once.
    if (std::exchange(left_, true)) return;
    engine_.pauseClock(); // the game in progress is kept, as when the page is hidden
    js_quit();
}

} // namespace engine::web

// What the page's events call.
using engine::web::thePage;

extern "C" {
EMSCRIPTEN_KEEPALIVE double pyramid_frame() {
    return thePage->frame();
}
EMSCRIPTEN_KEEPALIVE void pyramid_pointer_down(float x, float y) {
    thePage->pointerDown(x, y);
}
EMSCRIPTEN_KEEPALIVE void pyramid_pointer_move(float x, float y) {
    thePage->pointerMove(x, y);
}
EMSCRIPTEN_KEEPALIVE void pyramid_pointer_up() {
    thePage->pointerUp();
}
EMSCRIPTEN_KEEPALIVE int pyramid_key(const char* name) {
    return thePage->key(name);
}
EMSCRIPTEN_KEEPALIVE void pyramid_back() {
    thePage->back();
}
EMSCRIPTEN_KEEPALIVE void pyramid_resize() {
    thePage->resize();
}
EMSCRIPTEN_KEEPALIVE void pyramid_visible(int visible) {
    thePage->setVisible(visible != 0);
}
EMSCRIPTEN_KEEPALIVE const char* pyramid_command(const char* line) {
    // Static so that the text outlives the return; the pointer holds until the next command
    // replaces the answer.
    static std::string answer;
    answer = thePage->command(line);
    return answer.c_str();
}
}
