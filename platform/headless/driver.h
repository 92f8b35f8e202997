#pragma once
// Headless mode: the game driven by text commands on a simulated clock. Each command
// line gets exactly one line of JSON in answer.

#include "platform/engine.h"

#include <iosfwd>
#include <optional>
#include <string>
#include <vector>

namespace engine {

/// What the protocol needs to know of the game itself.
class HeadlessGame {
  public:
    virtual ~HeadlessGame() = default;
    /// The state object of the current scene, as one line of JSON.
    virtual std::string stateJson() = 0;
    /// The node that a tap target names ("pyramid R C", "deck", "discard", a control
    /// name), or nullptr with `error` set.
    virtual Node* findTarget(const std::vector<std::string>& words, std::string& error) = 0;
    /// Where a finger aims to tap the target `words` name, when that is not simply on the
    /// node found (a card on its way between two places); none otherwise.
    virtual std::optional<std::pair<float, float>> aimOf(const std::vector<std::string>&) {
        return std::nullopt;
    }
    /// How many taps the game has kept to play later (a tap the scene holds back); a
    /// `tap` that raises it answers `"queued":true`.
    virtual long tapsKept() { return 0; }
    /// After each command: what a frame would keep of a move the command made is kept now,
    /// so that a kill before the next frame loses nothing.
    virtual void keepWhatChanged() {}
    /// The answer to a command of the game's own, or none for a command it does not know.
    virtual std::optional<std::string> answer(const std::vector<std::string>&) {
        return std::nullopt;
    }
};

class HeadlessDriver {
  public:
    /// The most frames one `wait` or `frames` command runs (4 h 37 min at 60 frames a
    /// second, some seconds of real time), so that every command soon ends.
    static constexpr long kMaxFramesPerCommand = 1'000'000;
    /// The longest command line read; the rest of a longer line is skipped.
    static constexpr std::size_t kMaxLineLength = 4096;

    HeadlessDriver(Engine& engine, HeadlessGame& game, int fps);
    /// Reads commands until `quit`, the end of the input or the game quitting.
    void run(std::istream& in, std::ostream& out);
    /// Answers one command line, then has the game keep what it changed; sets `quit`
    /// when the program should end.
    std::string handle(const std::string& line, bool& quit);
    /// The answers `run` would give to `lines` and a newline on its input: one answer a
    /// line, joined by newlines, up to a `quit`.
    std::string answerLines(const std::string& lines, bool& quit);

  private:
    std::string dispatch(const std::string& line, bool& quit);
    std::string advanceFrames(long frames);
    std::string advanceSeconds(double seconds);
    std::string tap(const std::vector<std::string>& words, bool isPress);
    /// `click X Y`, and `drag X Y X2 Y2`: down at one point, moved to the other, up.
    std::string click(const std::vector<std::string>& words);
    /// `drag FROM TO`, each target named as `tap` names it: from the centre of one to
    /// the centre of the other.
    std::string dragBetween(const std::vector<std::string>& words);
    /// Down at one point, moved to the other (unless the same), up; answers as `click`.
    std::string pointerPath(float x, float y, std::optional<std::pair<float, float>> to);
    std::string locate(const std::vector<std::string>& words);
    /// Why a tap on `n` would not reach it, or empty when it would.
    std::string refusal(const Node* n) const;
    /// The part of the node's screen rectangle that lies on the screen, if any.
    std::optional<Rect> partOnScreen(const Node* n) const;
    /// Whether a touch somewhere in `part` lands on `n` itself.
    bool touchable(const Node* n, const Rect& part) const;
    std::string timeAnswer() const;
    /// Frames land on multiples of 1/fps from where the driver took over the clock.
    double nextFrameTime() const;

    Engine& engine_;
    HeadlessGame& game_;
    int fps_;
    long startFrame_;
    double startTime_;
    double requested_ = 0; ///< the time asked for by all waits so far
};

/// `{"ok":false,"error":...}`
std::string errorAnswer(const std::string& message);

} // namespace engine
