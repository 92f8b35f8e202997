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

Page::Page(Engine& engine, PageParts parts)
    : engine_(engine), parts_(std::move(parts)), renderer_(parts_.art) {}

void Page::start() {
    thePage = this;
    const double start = js_now();
    engine_.setRealClock([this, start] { return js_now() - start - heldFor_; });
    js_start();
}

void Page::draw() {
    // The first frame paints all it shows at once, as do the frames of the protocol's commands.
    FrameBudget frame([] { return js_now(); }, frameStart_, holding_, paintingCost_);
    bool limited = firstDrawn_ && !parts_.simulatedClock;
    if (renderer_.draw(engine_, js_output_width(), js_output_height(), wholeDue_,
                       limited ? &frame : nullptr))
        js_drawn();
    if (!renderer_.complete()) {
        if (!std::exchange(holding_, true)) heldFrom_ = js_now();
        return;
    }
    wholeDue_ = false;
    if (std::exchange(holding_, false)) heldFor_ += js_now() - heldFrom_;
    if (engine_.announcements() != announced_) {
        announced_ = engine_.announcements();
        js_announce(engine_.announcement().c_str());
    }
    if (std::exchange(firstDrawn_, true)) return;
    js_first_frame();
    if (parts_.audio) parts_.audio->prepare(); // while the player looks at the first frame
}

double Page::frame() {
    frameStart_ = js_now();
    bool running = !parts_.simulatedClock && !engine_.clockPaused();
    if (running && !holding_) engine_.runRealFrame();
    draw();
    if (engine_.quitRequested()) {
        leave();
        return -1;
    }
    if (!running) return -1;
    if (holding_ || engine_.animating()) return 0;
    double now = engine_.clockNow(), wake = nextWake(engine_, now);
    return std::isinf(wake) ? -1 : std::max(1.0, std::ceil((wake - now) * 1000));
}

void Page::pointerDown(float x, float y) {
    if (parts_.audio) parts_.audio->unlock();
    const Screen& s = engine_.screen();
    if (x >= 0 && y >= 0 && x < s.width && y < s.height) engine_.queueTap(x, y);
}

void Page::pointerMove(float x, float y) {
    engine_.queuePointerMove(x, y);
}

void Page::pointerUp() {
    engine_.queuePointerUp();
}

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
    // A hold counts only while the page is seen: the hidden time is the paused clock's.
    if (visible) {
        if (engine_.clockPaused()) heldFrom_ = js_now();
        engine_.resumeClock();
        wholeDue_ = true;
    } else {
        if (holding_ && !engine_.clockPaused()) heldFor_ += js_now() - heldFrom_;
        engine_.pauseClock();
    }
}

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
    static std::string answer;
    answer = thePage->command(line);
    return answer.c_str();
}
}
