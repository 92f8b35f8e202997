/*
 * Plays the game from lines of text: run takes them from a stream and answerLines from a string,
 * and both pass them through handle to dispatch, which picks the command and returns its answer.
 * The driver moves simulated time only for `wait` and `frames`, running each frame at a time
 * worked out from the frame count; its other commands act between frames. A tap, or the start of a
 * drag between named targets, is refused where a finger could not reach the node, while points
 * given as numbers go straight to the engine as pointer events.
 */
#include "platform/headless/driver.h"

#include "platform/headless/json.h"
#include "platform/parse_number.h"
#include "platform/screen.h"
#include "platform/text_split.h"

#include <algorithm>
#include <cmath>
#include <istream>
#include <ostream>

namespace engine {

namespace {
// Sums of waits round: from time 0, ten waits of 0.1 s add up to just under 1, and without this
// slack the frame due at 1 s would be left to the next command.
constexpr double kSlack = 1e-9;

/// Reads one line of at most `kMaxLineLength` bytes; a longer one is read to its end
/// and dropped, with `tooLong` set. False at the end of the input.
bool readLine(std::istream& in, std::string& line, bool& tooLong) {
    line.clear();
    tooLong = false;
    bool any = false;
    for (int c; (c = in.get()) != std::char_traits<char>::eof();) {
        any = true;
        if (c == '\n') return true;
        if (line.size() < HeadlessDriver::kMaxLineLength)
            line += static_cast<char>(c);
        else
            tooLong = true;
    }
    // A last line without a newline still counts; only an end with no byte before it ends the
    // reading.
    return any;
}

std::string ok() {
    return "{\"ok\":true}";
}

std::string tooLongAnswer() {
    return errorAnswer("line longer than " + std::to_string(HeadlessDriver::kMaxLineLength) +
                       " bytes");
}
} // namespace

std::string errorAnswer(const std::string& message) {
    return json::Object().add("ok", false).add("error", message).str();
}

// The clock is taken over where it stands: an engine already at 2 s has its next frame due at 2 +
// 1/fps, whatever pace its earlier frames had. `fps` must be above zero, since frame times are
// divided by it.
HeadlessDriver::HeadlessDriver(Engine& engine, HeadlessGame& game, int fps)
    : engine_(engine), game_(game), fps_(fps), startFrame_(engine.frameCount()),
      startTime_(engine.time()), requested_(engine.time()) {}

double HeadlessDriver::nextFrameTime() const {
    // Worked out from the count rather than by adding 1/fps again and again, so rounding errors do
    // not pile up: 30 frames after the start at 60 fps, the next is due at startTime_ + 31/60.
    return startTime_ + static_cast<double>(engine_.frameCount() - startFrame_ + 1) / fps_;
}

void HeadlessDriver::run(std::istream& in, std::ostream& out) {
    std::string line;
    bool tooLong = false;
    while (!engine_.quitRequested() && readLine(in, line, tooLong)) {
        bool quit = false;
        std::string answer = tooLong ? tooLongAnswer() : handle(line, quit);
        if (quit) return;
        // Flushed at once, since a program at the other end of a pipe may wait for this answer
        // before it sends its next command.
        out << answer << '\n' << std::flush;
    }
}

std::string HeadlessDriver::answerLines(const std::string& lines, bool& quit) {
    std::string answers;
    for (std::size_t start = 0; !engine_.quitRequested();) {
        // On the last line find gives npos, which min turns into the end of the text. Text that
        // ends in a newline thus has one more line, an empty one, and that is answered too.
        std::size_t end = std::min(lines.find('\n', start), lines.size());
        std::string line = lines.substr(start, end - start);
        std::string answer = line.size() > kMaxLineLength ? tooLongAnswer() : handle(line, quit);
        if (quit) break;
        if (start > 0) answers += '\n';
        answers += answer;
        if (end == lines.size()) break;
        start = end + 1;
    }
    return answers;
}

std::string HeadlessDriver::timeAnswer() const {
    return json::Object().add("ok", true).add("time", engine_.time()).str();
}

std::string HeadlessDriver::advanceFrames(long frames) {
    for (long i = 0; i < frames && !engine_.quitRequested(); ++i)
        engine_.runFrameAt(nextFrameTime());
    // Later waits count from here. Otherwise, after 60 frames at 60 fps from time 0, a wait of 0.1
    // s would ask for 0.1 s, long past, and run nothing. A fraction left over from earlier waits
    // is dropped.
    requested_ = engine_.time();
    return timeAnswer();
}

std::string HeadlessDriver::advanceSeconds(double seconds) {
    // Frames land on multiples of 1/fps; waits that fall between them add up, so ten
    // waits of 0.01 s advance as far as one of 0.1 s.
    requested_ += seconds;
    while (!engine_.quitRequested()) {
        double next = nextFrameTime();
        // At 60 fps from time 0, a wait of 0.01 s runs nothing, as the first frame is due at
        // 0.0167 s; a second such wait asks for 0.02 s and runs it.
        if (next > requested_ + kSlack) break;
        engine_.runFrameAt(next);
    }
    return timeAnswer();
}

std::optional<Rect> HeadlessDriver::partOnScreen(const Node* n) const {
    Rect r = engine_.screenRect(n);
    float left = std::max(r.x, 0.0f), top = std::max(r.y, 0.0f);
    float right = std::min(r.x + r.w, static_cast<float>(engine_.screen().width));
    float bottom = std::min(r.y + r.h, static_cast<float>(engine_.screen().height));
    // Touching an edge is not enough: x = 640 on a screen 640 wide gives left = right. Written as
    // a negation, the test also turns away a rectangle with a NaN in it.
    if (!(left < right && top < bottom)) return std::nullopt;
    return Rect{left, top, right - left, bottom - top};
}

bool HeadlessDriver::touchable(const Node* n, const Rect& part) const {
    // The centres of a grid of cells over the part (the part's own centre among them).
    constexpr int kSteps = 9;
    for (int i = 0; i < kSteps; ++i)
        for (int j = 0; j < kSteps; ++j) {
            // On a part 90 wide the points lie 5, 15, ... 85 from its left edge, and i = 4 gives
            // the centre. Only these 81 points are tried.
            float x = part.x + part.w * (static_cast<float>(i) + 0.5f) / kSteps;
            float y = part.y + part.h * (static_cast<float>(j) + 0.5f) / kSteps;
            // Compared by identity: a hit on any other node, a child of `n` included, does not
            // count.
            if (engine_.hitTest(x, y) == n) return true;
        }
    return false;
}

std::string HeadlessDriver::refusal(const Node* n) const {
    const std::string name = "'" + n->name() + "'";
    if (!n->activeInHierarchy()) return name + " is not active";
    auto* b = n->getComponent<ClickBinding>();
    if (!b || !b->handler) return name + " cannot be tapped";
    // Reached only where a finger could touch it: on the screen, and not wholly under a
    // dialog's background, a full-screen ad or other controls.
    std::optional<Rect> part = partOnScreen(n);
    if (!part) return name + " is off screen";
    if (touchable(n, *part)) return "";
    // The message names what is hit at the centre of the visible part, though other nodes may
    // cover the rest of it.
    Node* top = engine_.hitTest(part->x + part->w / 2, part->y + part->h / 2);
    return name + " lies under '" + (top ? top->name() : "nothing tappable") + "'";
}

std::string HeadlessDriver::tap(const std::vector<std::string>& words, bool isPress) {
    if (words.size() < 2) return errorAnswer(words[0] + ": missing target");
    std::vector<std::string> target(words.begin() + 1, words.end());
    if (isPress && target.size() != 1) return errorAnswer("press: expected one control name");
    std::string error;
    Node* n = game_.findTarget(target, error);
    if (!n) return errorAnswer(error);
    if (std::string why = refusal(n); !why.empty()) return errorAnswer(why);
    // Read before the tap, so that taps kept earlier are not taken for this one: only a count that
    // changes during the tap makes the answer say "queued".
    long kept = game_.tapsKept();
    if (auto aim = game_.aimOf(target))
        engine_.tapAt(n, aim->first, aim->second);
    else
        Engine::tap(n);
    if (game_.tapsKept() != kept) return json::Object().add("ok", true).add("queued", true).str();
    return ok();
}

std::string HeadlessDriver::click(const std::vector<std::string>& words) {
    // Any finite numbers are points; those off the screen hit nothing.
    std::vector<double> at(words.size() - 1);
    bool numbers = true;
    for (std::size_t i = 0; i < at.size(); ++i)
        numbers = numbers && parseNumber(words[i + 1], at[i]);
    bool isDrag = words[0] == "drag";
    double first = 0;
    // The first argument alone picks the form: `drag deck discard` goes by names, while `drag 10
    // 20 deck` is taken as points and fails for want of four numbers. A bare `drag` ends in that
    // same error.
    if (isDrag && words.size() > 1 && !parseNumber(words[1], first)) return dragBetween(words);
    if (!numbers || at.size() != (isDrag ? 4u : 2u))
        return errorAnswer(isDrag ? "drag: expected four numbers, X Y where the pointer goes "
                                    "down and X Y where it goes up"
                                  : "click: expected two numbers, X and Y");
    auto point = [&](std::size_t i) { return static_cast<float>(at[i]); };
    std::optional<std::pair<float, float>> to;
    if (isDrag) to = std::pair{point(2), point(3)};
    return pointerPath(point(0), point(1), to);
}

std::string HeadlessDriver::pointerPath(float x, float y,
                                        std::optional<std::pair<float, float>> to) {
    // The answer names the node hit where the pointer goes down, or null; where a drag ends is not
    // reported. No frame is run between down, move and up.
    Node* hit = engine_.pointerDown(x, y);
    if (to) engine_.pointerMove(to->first, to->second);
    engine_.pointerUp();
    return json::Object().add("ok", true).raw("hit", hit ? json::quote(hit->name()) : "null").str();
}

std::string HeadlessDriver::dragBetween(const std::vector<std::string>& words) {
    // "pyramid R C" takes three words, every other target one.
    std::size_t fromWords = words[1] == "pyramid" ? 3 : 1;
    // One word at least must be left for the second target, which also keeps the iterators below
    // within `words`: `drag pyramid 7 0 discard` has 5 words against 4 and passes, `drag pyramid 7
    // 0` has only 4.
    if (words.size() <= 1 + fromWords)
        return errorAnswer("drag: expected X Y X2 Y2, or two targets as tap names them "
                           "(drag pyramid 7 0 discard)");
    std::vector<std::string> from(words.begin() + 1, words.begin() + 1 + long(fromWords));
    std::vector<std::string> to(words.begin() + 1 + long(fromWords), words.end());
    std::string error;
    Node* a = game_.findTarget(from, error);
    if (!a) return errorAnswer(error);
    if (std::string why = refusal(a); !why.empty()) return errorAnswer(why);
    Node* b = game_.findTarget(to, error);
    if (!b) return errorAnswer(error);
    // Less is asked of the end than of the start: it must be active and partly on screen, but
    // needs no click handler and may lie under another node.
    if (!b->activeInHierarchy()) return errorAnswer("'" + b->name() + "' is not active");
    // `start` needs no test of its own, as refusal(a) comes back empty only after finding a part
    // of `a` on the screen.
    std::optional<Rect> start = partOnScreen(a), end = partOnScreen(b);
    if (!end) return errorAnswer("'" + b->name() + "' is off screen");
    return pointerPath(start->x + start->w / 2, start->y + start->h / 2,
                       std::pair{end->x + end->w / 2, end->y + end->h / 2});
}

std::string HeadlessDriver::locate(const std::vector<std::string>& words) {
    if (words.size() < 2) return errorAnswer("locate: missing target");
    std::string error;
    Node* n = game_.findTarget({words.begin() + 1, words.end()}, error);
    if (!n) return errorAnswer(error);
    if (!n->activeInHierarchy()) return errorAnswer("'" + n->name() + "' is not active");
    // The whole rectangle, not its visible part: a node 100 wide at x = -80 is given with its
    // centre at x = -30, though only 20 of its width show.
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
    std::string answer = dispatch(line, quit);
    // This follows refused commands and `quit` as well, since dispatch merely returns their
    // answers; a line that is too long never gets here.
    game_.keepWhatChanged();
    return answer;
}

std::string HeadlessDriver::dispatch(const std::string& line, bool& quit) {
    std::vector<std::string> words = splitWords(line);
    if (words.empty()) return errorAnswer("empty command");
    const std::string& cmd = words[0];
    if (cmd == "state") {
        if (words.size() != 1) return errorAnswer("state: takes no arguments");
        return game_.stateJson();
    }
    if (cmd == "wait") {
        double s = 0;
        if (words.size() != 2 || !parseNumber(words[1], s) || s < 0)
            return errorAnswer("wait: expected a number of seconds >= 0");
        // Compared as a count of frames before any is run: at 60 fps a wait of 16667 s would be
        // 1000020 frames and is refused whole, not cut short.
        if (s * fps_ > static_cast<double>(kMaxFramesPerCommand))
            return errorAnswer(
                "wait: at most " + json::number(static_cast<double>(kMaxFramesPerCommand) / fps_) +
                " seconds at a time (" + std::to_string(kMaxFramesPerCommand) + " frames)");
        return advanceSeconds(s);
    }
    if (cmd == "frames") {
        long n = 0;
        if (words.size() != 2 || !parseNumber(words[1], n) || n < 0)
            return errorAnswer("frames: expected a whole number >= 0");
        if (n > kMaxFramesPerCommand)
            return errorAnswer("frames: at most " + std::to_string(kMaxFramesPerCommand) +
                               " at a time");
        return advanceFrames(n);
    }
    if (cmd == "tap" || cmd == "press") return tap(words, cmd == "press");
    if (cmd == "click" || cmd == "drag") return click(words);
    if (cmd == "locate") return locate(words);
    if (cmd == "resize") {
        int w = 0, h = 0;
        if (words.size() != 2 || !parseScreenSize(words[1], w, h))
            return errorAnswer("resize: expected WxH, each from 1 to 16384");
        // As a window's resize: the next frame sees the new screen.
        engine_.screen() = Screen::ofSize(w, h, engine_.screen().dpi);
        return ok();
    }
    if (cmd == "back") {
        if (words.size() != 1) return errorAnswer("back: takes no arguments");
        engine_.input().pressBack();
        return ok();
    }
    if (cmd == "quit") {
        if (words.size() != 1) return errorAnswer("quit: takes no arguments");
        quit = true;
        // This empty answer is never written out: run and answerLines both test `quit` before they
        // use what handle returned.
        return "";
    }
    // Asked last, so a command of the game's own cannot replace one of the names above.
    if (auto own = game_.answer(words)) return *own;
    return errorAnswer("unknown command: " + cmd);
}

} // namespace engine
