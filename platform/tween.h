#pragma once
// Tweens: a value of a node moved to a target over a duration, and sequences of them.
//
//   engine::localMove(card, {0, 0, 0}, 0.4f)->onComplete([] { ... });
//   auto spin = engine::sequence();
//   spin->append(engine::rotate(card, {0, 0, -45}, 0.08f)->setEase(Ease::Linear)
//                    .setLoops(12, LoopType::Incremental).shared());
//
// A tween starts from the values its node has when it starts, and is advanced in step
// 5 of the frame. A tween whose node is destroyed ends without touching it and without
// calling its completion action.

#include "platform/components.h"
#include "platform/math.h"

#include <array>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class Ease { OutQuad, Linear };
enum class LoopType { Restart, Incremental, Yoyo };
/// Fast: the shortest way to the target angles, a whole turn staying a whole turn.
/// Beyond360: the angles are moved exactly as given, through any number of turns.
enum class RotateMode { Fast, Beyond360 };

float applyEase(Ease e, float t);

class Sequence;

/// What tweens and sequences share: completion, playing and alive states.
class Animation : public std::enable_shared_from_this<Animation> {
  public:
    virtual ~Animation() = default;
    /// Still running: started and neither completed nor killed.
    bool isPlaying() const { return !finished_ && !killed_; }
    /// Not yet completed and disposed, nor killed.
    bool isActive() const { return !finished_ && !killed_; }
    bool isComplete() const { return finished_; }
    void kill() { killed_ = true; }

    /// Called once when the animation (all its loops) has played to its end.
    Animation& onComplete(std::function<void()> f) {
        onComplete_ = std::move(f);
        return *this;
    }
    /// Total length in seconds, loops included (infinite loops: a negative number).
    virtual double totalDuration() const = 0;
    /// The frames a second it needs to look smooth; 0: every frame the display shows.
    float frameRate() const { return frameRate_; }

  protected:
    friend class Animator;
    friend class Sequence;
    /// Takes the start values; `now` is when the animation starts.
    virtual void begin(double now) = 0;
    /// Moves to `now`; returns true once the end has been reached.
    virtual bool advance(double now) = 0;
    /// True when the node it animates is gone.
    virtual bool targetGone() const { return false; }
    void finish();

    bool finished_ = false;
    bool killed_ = false;
    bool inSequence_ = false;
    float frameRate_ = 0;
    std::function<void()> onComplete_;
};

class Tween : public Animation {
  public:
    Tween& setEase(Ease e) {
        ease_ = e;
        return *this;
    }
    /// Plays `count` times (-1: endlessly).
    Tween& setLoops(int count, LoopType type = LoopType::Restart) {
        loops_ = count;
        loopType_ = type;
        return *this;
    }
    Tween& onComplete(std::function<void()> f) {
        Animation::onComplete(std::move(f));
        return *this;
    }
    /// A slow motion needs only `fps` frames a second: while nothing else moves, the
    /// window sleeps between them. The tween still follows the clock in every frame run.
    Tween& setFrameRate(float fps) {
        frameRate_ = fps;
        return *this;
    }
    std::shared_ptr<Tween> shared() { return std::static_pointer_cast<Tween>(shared_from_this()); }
    /// Starts the tween at the current time (the factories do this).
    void beginNow();
    double totalDuration() const override { return loops_ < 0 ? -1 : duration_ * loops_; }
    float duration() const { return duration_; }

  protected:
    friend class Sequence;
    Tween(const Node* target, float duration);
    void begin(double now) override;
    bool advance(double now) override;
    bool targetGone() const override;
    /// Takes the start value from the node.
    virtual void capture() = 0;
    /// Sets the node's value for eased progress `t` within loop number `loop`.
    virtual void apply(float t, int loop) = 0;

    NodeRef target_;
    float duration_;
    Ease ease_ = Ease::OutQuad;
    int loops_ = 1;
    LoopType loopType_ = LoopType::Restart;
    double start_ = 0;
};

using TweenPtr = std::shared_ptr<Tween>;

/// A chain of tweens, pauses and actions played one after another.
class Sequence : public Animation {
  public:
    /// Starts the sequence at the current time (`sequence()` does this).
    void beginNow();
    Sequence& append(const TweenPtr& t);
    Sequence& appendInterval(double seconds);
    Sequence& appendCallback(std::function<void()> f);
    Sequence& onComplete(std::function<void()> f) {
        Animation::onComplete(std::move(f));
        return *this;
    }
    double totalDuration() const override;

  protected:
    void begin(double now) override;
    bool advance(double now) override;
    bool targetGone() const override;

  private:
    struct Step {
        TweenPtr tween;
        double interval = 0;
        std::function<void()> callback;
        double length() const;
    };
    std::vector<Step> steps_;
    std::size_t current_ = 0;
    double stepStart_ = 0;
    bool stepBegun_ = false;
};

using SequencePtr = std::shared_ptr<Sequence>;

/// Keeps the running animations; step 5 of the frame advances them.
class Animator {
  public:
    void add(std::shared_ptr<Animation> a) { added_.push_back(std::move(a)); }
    void advance(double now);
    bool busy() const { return !running_.empty() || !added_.empty(); }
    std::size_t count() const { return running_.size() + added_.size(); }
    /// Some animation wants every frame the display shows.
    bool needsEveryFrame() const;
    /// When the slow animations (those of a frame rate of their own) want their next
    /// frame: the last advance plus the shortest of their frame periods. Negative while
    /// no slow animation runs.
    double nextSlowFrame() const;

  private:
    std::vector<std::shared_ptr<Animation>> running_;
    std::vector<std::shared_ptr<Animation>> added_;
    double lastAdvance_ = 0;
};

// ---- Tween factories (the tween starts at once) --------------------------------------

TweenPtr localMove(const Node* n, Vec3 to, float duration);
TweenPtr move(const Node* n, Vec3 worldTo, float duration);
TweenPtr rotate(const Node* n, Vec3 eulerTo, float duration, RotateMode mode = RotateMode::Fast);
TweenPtr localScale(const Node* n, Vec3 to, float duration);
/// Shakes the local position along `punch` and back, ending where it started.
TweenPtr punchPosition(const Node* n, Vec3 punch, float duration, int vibrato = 10,
                       float elasticity = 1);
/// Follows world-space waypoints from the current position in straight segments, at an
/// even speed.
TweenPtr path(const Node* n, std::vector<Vec3> waypoints, float duration);
TweenPtr fade(Image* image, float alpha, float duration);
TweenPtr textColor(Text* text, Color to, float duration);
SequencePtr sequence();

} // namespace engine
