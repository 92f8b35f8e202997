#pragma once
// The engine: every service the game reaches, and the frame loop that drives them.
//
// One frame, in this order:
//   1. advance the clock by the frame's time;
//   2. deliver input: pointer events (taps to the click bindings, drags), the back key
//      to this frame's checks (unless a full-screen ad takes it);
//   3. start new components, then the per-frame callbacks of the scene;
//   4. resume the routines whose wait is over, then run the delayed calls that are due;
//   5. advance every tween and sequence and run their completion actions;
//   6. the interface pass;
//   7. destroy what was marked for destruction, then make a pending scene load;
//   8. draw (the window backend does this after `runFrame` returns).

#include "platform/active_components.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "platform/input.h"
#include "platform/log.h"
#include "platform/random.h"
#include "platform/routine.h"
#include "platform/scene.h"
#include "platform/screen.h"
#include "platform/settings.h"
#include "platform/tween.h"

#include <algorithm>
#include <chrono>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

namespace engine {

class AdNetworks;

class Engine {
  public:
    /// Becomes the current engine until it is destroyed.
    explicit Engine(Screen screen = {}, std::unique_ptr<Settings> settings = nullptr,
                    std::unique_ptr<AudioOutput> audio = nullptr);
    ~Engine();
    Engine(const Engine&) = delete;
    Engine& operator=(const Engine&) = delete;

    /// Runs one frame that advances the clock by `dt` seconds.
    void runFrame(double dt) { runFrameAt(time_ + dt); }
    /// Runs one frame whose clock reads `t` (a simulated clock computes it exactly).
    void runFrameAt(double t);
    /// Platform time in seconds since start.
    double time() const { return time_; }

    /// The backend's steady clock, in seconds from any start (the window's performance
    /// counter, a browser's animation time); by default a steady clock that starts with
    /// the engine. `runRealFrame` reads platform time off it.
    void setRealClock(std::function<double()> secondsNow) { realClock_ = std::move(secondsNow); }
    /// Runs one frame at the real clock's time, less the time the clock stood paused.
    void runRealFrame() { runFrameAt(std::max(time_, clockNow())); }
    /// The platform time the real clock reads now: what the next real frame gets.
    double clockNow() const;
    /// Stops platform time, for as long as the app is not seen (its window minimized or
    /// hidden, its page in the background): the clock, every wait and every animation
    /// stand still. `resumeClock` goes on from where it stood. Both may be repeated.
    void pauseClock();
    void resumeClock();
    bool clockPaused() const { return pausedAt_.has_value(); }
    long frameCount() const { return frames_; }

    /// A pointer goes down at a screen point: a tap on the node hit there (if any),
    /// which the pointer enters. Returns that node.
    Node* pointerDown(float x, float y);
    /// The pressed pointer moves: it exits the node it leaves and enters the one it moves
    /// onto; `kDragStart` pixels from where it went down the drag of the node it went
    /// down on begins, and every move from then on drags it.
    void pointerMove(float x, float y);
    /// The pressed pointer goes up: its drag ends and it exits the node it is on.
    void pointerUp();
    static constexpr float kDragStart = 10;
    /// The pressed pointer: where it went down and where it is now (screen points).
    struct PointerAt {
        float downX, downY, x, y;
    };
    /// None while no pointer is down (a drag's end still sees it).
    std::optional<PointerAt> pointer() const;
    /// The same, delivered in order at step 2 of the next frame (a window's events).
    void queueTap(float x, float y) { pointerQueue_.push_back({Pointer::Down, x, y}); }
    void queuePointerMove(float x, float y) { pointerQueue_.push_back({Pointer::Move, x, y}); }
    void queuePointerUp() { pointerQueue_.push_back({Pointer::Up, 0, 0}); }
    /// A tap on a node: its click binding, then the pointer-click callbacks of its
    /// components.
    static void tap(Node* n);
    /// The same, by a finger at a screen point (which `tapPoint` gives while it lasts).
    void tapAt(Node* n, float x, float y);
    /// The screen point of the press whose tap is being handed out now; none for a tap
    /// that came otherwise (a key, a headless `press`).
    std::optional<std::pair<float, float>> tapPoint() const { return tapPoint_; }
    /// The topmost active node with a click binding under a screen point, or nullptr
    /// (always for a point off the screen, or not a number).
    Node* hitTest(float x, float y) const;
    /// The screen rectangle that a node covers, from its click area or image.
    Rect screenRect(const Node* n) const;
    /// The camera that maps the scene to the screen (the first one found).
    Camera* mainCamera() const;

    /// Local wall-clock time, which advances with the platform time and goes on while
    /// the clock is paused; tests may move it.
    std::chrono::system_clock::time_point wallClock() const;
    void setWallClockOffset(std::chrono::milliseconds offset) { wallOffset_ = offset; }

    /// A line for a screen reader saying what changed (the page puts it in its live
    /// region); each has its number, counted from 1.
    void announce(std::string text) {
        announcement_ = std::move(text);
        ++announcements_;
    }
    const std::string& announcement() const { return announcement_; }
    long announcements() const { return announcements_; }

    /// The application asked to quit.
    void quit() { quitRequested_ = true; }
    bool quitRequested() const { return quitRequested_; }

    /// True while anything moves or waits on the next frame (the window then keeps
    /// drawing at the display's rate); a slow animation alone does not count.
    bool animating() const;
    /// Seconds until the next timed wake-up (a routine wait, a delayed call or the next
    /// frame of a slow animation), or a negative number when nothing waits on time.
    double secondsToNextTimer() const;
    /// Asked by a component in a frame whose screen shows a running clock of whole
    /// seconds: the window then wakes once a second for it, and otherwise not at all.
    void showClockTicking() { clockTicking_ = true; }
    /// True when the last frame showed a running clock.
    bool clockTicking() const { return clockTicking_; }

    Scheduler& scheduler() { return scheduler_; }
    Animator& animator() { return animator_; }
    SceneManager& scenes() { return scenes_; }
    const SceneManager& scenes() const { return scenes_; }
    Input& input() { return input_; }
    Logger& logger() { return logger_; }
    Random& random() { return random_; }
    Settings& settings() { return *settings_; }
    AudioOutput& audio() { return *audio_; }
    Screen& screen() { return screen_; }
    const Screen& screen() const { return screen_; }

    /// The ad networks, when the backend provides them (nullptr otherwise).
    AdNetworks* adNetworks() const { return adNetworks_; }
    void setAdNetworks(AdNetworks* networks) { adNetworks_ = networks; }

  private:
    enum class Pointer { Down, Move, Up };
    struct PointerEvent {
        Pointer what;
        float x, y;
    };
    /// What the pressed pointer went down on, and whether its drag has begun.
    struct Press {
        NodeRef pressed, over;
        float x = 0, y = 0;
        bool dragging = false;
        float atX = 0, atY = 0; ///< where it is now
    };
    /// Calls one pointer callback on every component of a node.
    static void callEach(Node& n, void (Component::*callback)());
    /// The same, for a node that is still there.
    static void notify(const NodeRef& n, void (Component::*callback)());
    /// Calls `f` on each component of one of the active lists (`&ActiveList::updating`,
    /// say), in tree order; returns the list walked.
    template <class F>
    std::shared_ptr<ActiveList> forEachActive(std::vector<Component*> ActiveList::*which, F f);
    std::shared_ptr<ActiveList> activeList() const { return active_.of(scenes_.roots()); }

    Engine* previous_;
    Screen screen_;
    std::unique_ptr<Settings> settings_;
    std::unique_ptr<AudioOutput> audio_;
    Scheduler scheduler_;
    Animator animator_;
    SceneManager scenes_;
    mutable ActiveComponents active_;
    Input input_;
    Logger logger_;
    Random random_;
    AdNetworks* adNetworks_ = nullptr;
    std::vector<PointerEvent> pointerQueue_;
    std::optional<Press> press_;
    std::optional<std::pair<float, float>> tapPoint_;
    double time_ = 0;
    long frames_ = 0;
    std::function<double()> realClock_;
    bool clockTicking_ = false;
    std::optional<double> pausedAt_; ///< the real clock's reading at the pause
    double pausedFor_ = 0;           ///< real seconds the clock stood paused, in all
    bool quitRequested_ = false;
    std::string announcement_;
    long announcements_ = 0;
    std::chrono::system_clock::time_point wallStart_;
    std::chrono::milliseconds wallOffset_{0};
};

/// The engine the game runs on.
Engine& current();
/// Shorthands for the services of the current engine.
inline double time() {
    return current().time();
}
inline void log(const std::string& line) {
    current().logger().write(line);
}

} // namespace engine
