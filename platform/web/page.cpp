#include "platform/web/page.h"

#include "platform/idle.h"

#include <emscripten.h>

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace engine::web {

namespace {

Page* thePage = nullptr;

// clang-format off
EM_JS(int, js_screen_width, (), { return Pyr.screenWidth(); });
EM_JS(int, js_screen_height, (), { return Pyr.screenHeight(); });
EM_JS(float, js_pixel_ratio, (), { return Pyr.dpr; });
EM_JS(int, js_output_width, (), { return Pyr.screen.canvas.width; });
EM_JS(int, js_output_height, (), { return Pyr.screen.canvas.height; });
EM_JS(void, js_start, (), { Pyr.start(); });
EM_JS(void, js_first_frame, (), { Pyr.firstFrame(); });
EM_JS(void, js_fullscreen, (), { Pyr.toggleFullscreen(); });
EM_JS(double, js_now, (), { return performance.now() / 1000; });
// clang-format on

} // namespace

Screen pageScreen() {
    // Points are CSS pixels; a CSS inch is 96 of them.
    return Screen::ofSize(js_screen_width(), js_screen_height(), 96 * js_pixel_ratio());
}

Page::Page(Engine& engine, PageParts parts)
    : engine_(engine), parts_(std::move(parts)), renderer_(parts_.art) {}

void Page::start() {
    thePage = this;
    const double start = js_now();
    engine_.setRealClock([start] { return js_now() - start; });
    js_start();
}

void Page::draw() {
    bool whole = std::exchange(wholeDue_, false);
    renderer_.draw(engine_, js_output_width(), js_output_height(), whole);
    if (!std::exchange(firstDrawn_, true)) js_first_frame();
}

double Page::frame() {
    bool running = !parts_.simulatedClock && !engine_.clockPaused();
    if (running) engine_.runRealFrame();
    draw();
    if (!running) return -1;
    if (engine_.animating()) return 0;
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

void Page::key(const std::string& name) {
    if (parts_.audio) parts_.audio->unlock();
    if (name == "Escape") {
        back();
        return;
    }
    if (name == "F11") {
        js_fullscreen();
        return;
    }
    for (const auto& [keyName, controls] : parts_.keys)
        if (keyName == name)
            if (auto at = controlTapPoint(engine_, controls)) engine_.queueTap(at->x, at->y);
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

std::string Page::command(const std::string& line) {
    parts_.simulatedClock = true;
    std::string answer = parts_.commands(line);
    draw();
    return answer;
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
EMSCRIPTEN_KEEPALIVE void pyramid_key(const char* name) {
    thePage->key(name);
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
