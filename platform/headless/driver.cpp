#include "platform/headless/driver.h"

#include "platform/headless/json.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <iostream>
#include <sstream>

namespace engine {

namespace {
constexpr double kSlack = 1e-9;

std::vector<std::string> splitWords(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> words;
    for (std::string w; in >> w;)
        words.push_back(w);
    return words;
}

bool parseDouble(const std::string& s, double& v) {
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    return err == std::errc() && end == s.data() + s.size() && std::isfinite(v);
}

bool parseLong(const std::string& s, long& v) {
    auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
    return err == std::errc() && end == s.data() + s.size();
}

std::string ok() {
    return "{\"ok\":true}";
}
} // namespace

std::string errorAnswer(const std::string& message) {
    return json::Object().add("ok", false).add("error", message).str();
}

HeadlessDriver::HeadlessDriver(Engine& engine, HeadlessGame& game, int fps)
    : engine_(engine), game_(game), fps_(fps), requested_(engine.time()) {}

void HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    while (!engine_.quitRequested() && std::getline(in, line)) {
        bool quit = false;
        std::string answer = handle(line, quit);
        if (quit) return;
        out << answer << '\n' << std::flush;
    }
}

std::string HeadlessDriver::timeAnswer() const {
    return json::Object().add("ok", true).add("time", engine_.time()).str();
}

std::string HeadlessDriver::advanceFrames(long frames) {
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i)
        engine_.runFrameAt(static_cast<double>(engine_.frameCount() + 1) / fps_);
    requested_ = engine_.time();
    return timeAnswer();
}

std::string HeadlessDriver::advanceSeconds(double seconds) {
    // Frames land on multiples of 1/fps; waits that fall between them add up, so ten
    // waits of 0.01 s advance as far as one of 0.1 s.
    requested_ += seconds;
    while (!engine_.quitRequested()) {
        double next = static_cast<double>(engine_.frameCount() + 1) / fps_;
        if (next > requested_ + kSlack) break;
        engine_.runFrameAt(next);
    }
    return timeAnswer();
}

std::string HeadlessDriver::refusal(const Node* n) const {
    if (!n->activeInHierarchy()) return "'" + n->name() + "' is not active";
    // A node under a shown blocker (the dimming background of a dialog) cannot be
    // reached by a real touch.
    // The test point is the node's centre or, when the centre lies beyond an edge of
    // the screen (a control flying in), the nearest point of the node's part on it.
    Rect r = engine_.screenRect(n);
    auto towardScreen = [](float low, float size, float screenSize) {
        float centre = low + size / 2;
        float first = std::max(low, 0.0f), last = std::min(low + size, screenSize - 1);
        return first <= last ? std::clamp(centre, first, last) : centre;
    };
    float x = towardScreen(r.x, r.w, static_cast<float>(engine_.screen().width));
    float y = towardScreen(r.y, r.h, static_cast<float>(engine_.screen().height));
    Node* top = engine_.hitTest(x, y);
    if (top && top != n) {
        auto* b = top->getComponent<ClickBinding>();
        if (b && !b->handler) return "'" + n->name() + "' lies under '" + top->name() + "'";
    }
    return "";
}

std::string HeadlessDriver::tap(const std::vector<std::string>& words, bool isPress) {
    if (words.size() < 2) return errorAnswer(words[0] + ": missing target");
    std::vector<std::string> target(words.begin() + 1, words.end());
    if (isPress && target.size() != 1) return errorAnswer("press: expected one control name");
    std::string error;
    Node* n = game_.findTarget(target, error);
    if (!n) return errorAnswer(error);
    if (std::string why = refusal(n); !why.empty()) return errorAnswer(why);
    auto* b = n->getComponent<ClickBinding>();
    if (!b || !b->handler) return errorAnswer("'" + n->name() + "' cannot be tapped");
    Engine::tap(n);
    return ok();
}

std::string HeadlessDriver::click(const std::vector<std::string>& words) {
    double x = 0, y = 0;
    if (words.size() != 3 || !parseDouble(words[1], x) || !parseDouble(words[2], y))
        return errorAnswer("click: expected two numbers, X and Y");
    Node* hit = engine_.hitTest(static_cast<float>(x), static_cast<float>(y));
    if (hit) Engine::tap(hit);
    return json::Object().add("ok", true).raw("hit", hit ? json::quote(hit->name()) : "null").str();
}

std::string HeadlessDriver::locate(const std::vector<std::string>& words) {
    if (words.size() < 2) return errorAnswer("locate: missing target");
    std::string error;
    Node* n = game_.findTarget({words.begin() + 1, words.end()}, error);
    if (!n) return errorAnswer(error);
    if (!n->activeInHierarchy()) return errorAnswer("'" + n->name() + "' is not active");
    Rect r = engine_.screenRect(n);
    auto round1 = [](float v) { return std::round(v * 10.0) / 10.0; };
    return json::Object()
        .add("ok", true)
        .add("x", round1(r.x + r.w / 2))
        .add("y", round1(r.y + r.h / 2))
        .add("w", round1(r.w))
        .add("h", round1(r.h))
        .str();
}

std::string HeadlessDriver::handle(const std::string& line, bool& quit) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return errorAnswer("empty command");
    const std::string& cmd = words[0];
    if (cmd == "state") {
        if (words.size() != 1) return errorAnswer("state: takes no arguments");
        return game_.stateJson();
    }
    if (cmd == "wait") {
        double s = 0;
        if (words.size() != 2 || !parseDouble(words[1], s) || s < 0)
            return errorAnswer("wait: expected a number of seconds >= 0");
        return advanceSeconds(s);
    }
    if (cmd == "frames") {
        long n = 0;
        if (words.size() != 2 || !parseLong(words[1], n) || n < 0)
            return errorAnswer("frames: expected a whole number >= 0");
        return advanceFrames(n);
    }
    if (cmd == "tap" || cmd == "press") return tap(words, cmd == "press");
    if (cmd == "click") return click(words);
    if (cmd == "locate") return locate(words);
    if (cmd == "back") {
        if (words.size() != 1) return errorAnswer("back: takes no arguments");
        engine_.input().pressBack();
        return ok();
    }
    if (cmd == "quit") {
        quit = true;
        return "";
    }
    return errorAnswer("unknown command: " + cmd);
}

} // namespace engine
