/*
 * Animates nodes, images and texts over time. A factory makes a tween, begins it at the engine's
 * current time and hands it to the animator, whose advance() then moves it on. Tween turns the
 * elapsed time into a loop number and an eased fraction; its subclasses record the start in
 * capture() and write the value in apply(). A sequence plays its steps in turn, beginning each
 * where the one before was due to end. A tween appended to a sequence is marked, so that the
 * animator drops it and the sequence alone drives it.
 */
#include "platform/tween.h"

#include "platform/engine.h"

#include <algorithm>
#include <cmath>

namespace engine {

namespace {
// Seconds of tolerance at an end time, so that rounding does not cost one more frame: 0.4999999 of
// 0.5 counts as finished.
constexpr double kTimeSlack = 1e-6;

using Value = std::array<float, 4>;

/// A tween of up to four floats read and written through two functions.
class ValueTween : public Tween {
  public:
    ValueTween(const Node* n, float d, Value to, std::function<Value()> get,
               std::function<void(const Value&)> set, int size)
        : Tween(n, d), to_(to), get_(std::move(get)), set_(std::move(set)), size_(size) {}

    // Read by capture(), so it must be set before the tween begins.
    bool shortestAngles = false;

  protected:
    void capture() override {
        from_ = get_();
        end_ = to_;
        if (!shortestAngles) return;
        // Turns each angle the short way round: from 350 to 10 the difference is -340, which
        // becomes 20, so the end is 370. A difference of exactly 360 is left alone and stays a
        // full turn.
        for (int i = 0; i < size_; ++i) {
            float delta = to_[i] - from_[i];
            while (delta > 360.0f)
                delta -= 360.0f;
            while (delta < -360.0f)
                delta += 360.0f;
            if (std::fabs(delta) > 180.0f && std::fabs(delta) < 360.0f)
                delta += delta > 0 ? -360.0f : 360.0f;
            end_[i] = from_[i] + delta;
        }
    }
    void apply(float t, int loop) override {
        float k = t;
        // Each incremental loop goes on from where the last one ended: from 0 to 10, halfway
        // through loop 2, k is 2.5 and the value 25.
        if (loopType_ == LoopType::Incremental) k += static_cast<float>(loop);
        // Odd loops run backwards, so a yoyo of two loops ends at the start value.
        if (loopType_ == LoopType::Yoyo && loop % 2 == 1) k = 1 - t;
        // The end of a play lands on the target exactly as given (10, not 370, after a
        // short turn from 350).
        if (k == 1.0f && loopType_ != LoopType::Incremental) {
            set_(to_);
            return;
        }
        Value v = from_;
        for (int i = 0; i < size_; ++i)
            v[i] = from_[i] + (end_[i] - from_[i]) * k;
        set_(v);
    }

  private:
    Value to_, from_{}, end_{};
    std::function<Value()> get_;
    std::function<void(const Value&)> set_;
    int size_;
};

Value ofVec(Vec3 v) {
    return {v.x, v.y, v.z, 0};
}
Vec3 toVec(const Value& v) {
    return {v[0], v[1], v[2]};
}

// Moves a node along straight segments, sharing the time out by length, so that the speed does not
// depend on how the waypoints are spaced.
class PathTween : public Tween {
  public:
    PathTween(const Node* n, float d, std::vector<Vec3> points)
        : Tween(n, d), waypoints_(std::move(points)) {}

  protected:
    void capture() override {
        points_.clear();
        // The path starts where the node is when the tween begins; in a sequence that is when its
        // step is reached.
        points_.push_back(target_->position());
        points_.insert(points_.end(), waypoints_.begin(), waypoints_.end());
        total_ = 0;
        for (std::size_t i = 1; i < points_.size(); ++i)
            total_ += (points_[i] - points_[i - 1]).length();
    }
    void apply(float t, int) override {
        // With no length to travel, the node goes straight to the last point, which is its own
        // position when there are no waypoints.
        if (points_.size() == 1 || total_ <= 0) {
            target_->setPosition(points_.back());
            return;
        }
        // Walks the segments, taking off each length passed: with segments of 3 and 1 and t at
        // 0.875, along is 3.5, so 0.5 is left and the node is halfway along the second.
        float along = t * total_;
        for (std::size_t i = 1; i < points_.size(); ++i) {
            float seg = (points_[i] - points_[i - 1]).length();
            // The last segment takes whatever is left, since rounding may leave a little more than
            // its length; f is capped at 1 for the same reason.
            if (along <= seg || i + 1 == points_.size()) {
                float f = seg > 0 ? std::min(along / seg, 1.0f) : 1.0f;
                target_->setPosition(lerp(points_[i - 1], points_[i], f));
                return;
            }
            along -= seg;
        }
    }

  private:
    std::vector<Vec3> waypoints_;
    std::vector<Vec3> points_;
    float total_ = 0;
};

/// Swings along the punch vector, to the other side (scaled by the elasticity) and back,
/// with shrinking swings, and ends exactly where it started.
class PunchTween : public Tween {
  public:
    PunchTween(const Node* n, float d, Vec3 punch, int vibrato, float elasticity)
        : Tween(n, d), punch_(punch), vibrato_(vibrato), elasticity_(elasticity) {}

  protected:
    void capture() override { origin_ = target_->localPosition(); }
    void apply(float t, int) override {
        // A vibrato of 10 over 0.5 seconds makes 5 swings. swingAt() must use the same count, or
        // the last point would not be the rest position.
        int swings = std::max(2, static_cast<int>(vibrato_ * duration_));
        float pos = t * swings;
        // At t = 1 this keeps k on the last swing with f at 1, which lands on the final zero.
        int k = std::min(static_cast<int>(pos), swings - 1);
        float f = pos - k;
        target_->setLocalPosition(origin_ +
                                  punch_ * (swingAt(k) + (swingAt(k + 1) - swingAt(k)) * f));
    }

  private:
    // The offset at turning point k as a share of the punch. Five swings with elasticity 1 give 0,
    // 1, -0.8, 0.6, -0.4, 0, and apply() moves linearly between them.
    float swingAt(int k) const {
        int swings = std::max(2, static_cast<int>(vibrato_ * duration_));
        if (k <= 0 || k >= swings) return 0.0f; // rest at the start and at the end
        float decay = 1.0f - static_cast<float>(k - 1) / static_cast<float>(swings);
        return (k % 2 == 1) ? decay : -decay * elasticity_;
    }
    Vec3 punch_;
    int vibrato_;
    float elasticity_;
    Vec3 origin_;
};

template <class T, class... A> std::shared_ptr<T> started(A&&... args) {
    auto t = std::make_shared<T>(std::forward<A>(args)...);
    // Beginning records the start values but writes none; the first change comes with a later
    // advance().
    t->beginNow();
    current().animator().add(t);
    return t;
}
} // namespace

float applyEase(Ease e, float t) {
    // The clamp also covers a sequence step begun within the time tolerance, whose elapsed time
    // can be slightly negative.
    t = std::clamp(t, 0.0f, 1.0f);
    // Any ease but Linear starts fast and slows to a stop: 0.5 gives 0.75.
    return e == Ease::Linear ? t : t * (2.0f - t);
}

void Animation::finish() {
    finished_ = true;
    if (onComplete_) {
        auto f = std::move(onComplete_); // an action may start a new animation
        f();
    }
}

// ---- Tween -------------------------------------------------------------------------

Tween::Tween(const Node* target, float duration) : target_(target), duration_(duration) {}

bool Tween::targetGone() const {
    return !target_;
}

void Tween::begin(double now) {
    start_ = now;
    // A null image or text comes with a null node, and its getter would read through the null
    // pointer, so capture() is skipped.
    if (target_) capture();
}

bool Tween::advance(double now) {
    double elapsed = now - start_;
    double total = totalDuration();
    // A negative total stands for a tween without an end, which never finishes here.
    if (total >= 0 && elapsed + kTimeSlack >= total) {
        // However late the frame, the last value applied is that of the end of the last loop;
        // three loops end on loop 2.
        apply(applyEase(ease_, 1.0f), std::max(loops_, 1) - 1);
        return true;
    }
    // An endless tween of no length has no loops to count, and the division below needs a positive
    // duration.
    if (duration_ <= 0) return false;
    // At 1.25 seconds with a duration of 0.5, this is loop 2 and t is 0.5.
    int loop = static_cast<int>(elapsed / duration_);
    float t = static_cast<float>((elapsed - loop * static_cast<double>(duration_)) / duration_);
    apply(applyEase(ease_, t), loop);
    return false;
}

// ---- Sequence ----------------------------------------------------------------------

double Sequence::Step::length() const {
    return tween ? tween->totalDuration() : interval;
}

Sequence& Sequence::append(const TweenPtr& t) {
    // The factory has already begun this tween; the sequence begins it again at its step, taking
    // fresh start values.
    t->inSequence_ = true;
    steps_.push_back({t, 0, {}});
    return *this;
}

Sequence& Sequence::appendInterval(double seconds) {
    steps_.push_back({nullptr, seconds, {}});
    return *this;
}

Sequence& Sequence::appendCallback(std::function<void()> f) {
    steps_.push_back({nullptr, 0, std::move(f)});
    return *this;
}

double Sequence::totalDuration() const {
    double sum = 0;
    for (auto& s : steps_) {
        // One endless step makes the whole sequence endless.
        if (s.length() < 0) return -1;
        sum += s.length();
    }
    return sum;
}

void Sequence::begin(double now) {
    current_ = 0;
    stepStart_ = now;
    stepBegun_ = false;
}

bool Sequence::targetGone() const {
    // Looks at the current step alone; advance() checks the later ones as it reaches them.
    return current_ < steps_.size() && steps_[current_].tween &&
           steps_[current_].tween->targetGone();
}

bool Sequence::advance(double now) {
    // One call may pass several steps, so callbacks and short steps that are due run in the same
    // frame.
    while (current_ < steps_.size()) {
        // A copy: an action may append to this sequence or kill it.
        const Step s = steps_[current_];
        if (s.tween && s.tween->targetGone()) {
            killed_ = true; // a later step's node went while an earlier step played
            return false;
        }
        if (!stepBegun_) {
            stepBegun_ = true;
            // Begins at the planned time rather than `now`: if the last step was due to end at
            // 0.50 and the frame comes at 0.51, this tween is already 0.01 in, and delays do not
            // add up.
            if (s.tween) s.tween->begin(stepStart_);
            if (s.callback) s.callback();
            if (killed_) return false;
        }
        bool done;
        if (s.tween) {
            if (s.tween->killed_) return true;
            done = s.tween->advance(now);
            // The animator skips tweens in a sequence, so their completion action has to run from
            // here; it may kill the sequence, hence the check after it.
            if (done) s.tween->finish();
            if (killed_) return false;
        } else {
            done = now + kTimeSlack >= stepStart_ + s.interval;
        }
        if (!done) return false;
        // The maximum keeps a negative interval from moving the next step's start back in time.
        stepStart_ += std::max(0.0, s.length());
        ++current_;
        stepBegun_ = false;
    }
    return true;
}

// ---- Animator ----------------------------------------------------------------------

void Animator::advance(double now) {
    lastAdvance_ = now;
    running_.insert(running_.end(), added_.begin(), added_.end());
    added_.clear();
    for (std::size_t i = 0; i < running_.size(); ++i) {
        // A copy of the pointer, which keeps the animation alive while its own actions run.
        auto a = running_[i];
        if (a->killed_ || a->finished_ || a->inSequence_) continue;
        if (a->targetGone()) {
            a->killed_ = true;
            continue;
        }
        if (a->advance(now)) a->finish();
    }
    // Removal waits until the loop is over, so that its indices stay valid. Tweens that belong to
    // a sequence go too; its steps still hold them.
    std::erase_if(running_,
                  [](const auto& a) { return a->killed_ || a->finished_ || a->inSequence_; });
}

bool Animator::needsEveryFrame() const {
    // A frame rate of zero or less means no limit of its own, so the animation wants each frame.
    auto everyFrame = [](const auto& a) { return a->isPlaying() && a->frameRate() <= 0; };
    return std::any_of(running_.begin(), running_.end(), everyFrame) ||
           std::any_of(added_.begin(), added_.end(), everyFrame);
}

double Animator::nextSlowFrame() const {
    float fastest = 0;
    for (const auto* list : {&running_, &added_})
        for (const auto& a : *list)
            if (a->isPlaying()) fastest = std::max(fastest, a->frameRate());
    // The fastest rate decides: after an advance at 2.0, rates of 4 and 10 give 2.1. With no such
    // animation the result is -1.
    return fastest > 0 ? lastAdvance_ + 1.0 / fastest : -1;
}

// ---- Factories ---------------------------------------------------------------------

TweenPtr localMove(const Node* n, Vec3 to, float d) {
    NodeRef ref(n);
    return started<ValueTween>(
        n, d, ofVec(to), [ref] { return ofVec(ref->localPosition()); },
        [ref](const Value& v) { ref->setLocalPosition(toVec(v)); }, 3);
}

TweenPtr move(const Node* n, Vec3 to, float d) {
    NodeRef ref(n);
    return started<ValueTween>(
        n, d, ofVec(to), [ref] { return ofVec(ref->position()); },
        [ref](const Value& v) { ref->setPosition(toVec(v)); }, 3);
}

TweenPtr rotate(const Node* n, Vec3 to, float d, RotateMode mode) {
    NodeRef ref(n);
    auto t = std::make_shared<ValueTween>(
        n, d, ofVec(to), [ref] { return ofVec(ref->eulerAngles()); },
        [ref](const Value& v) { ref->setEulerAngles(toVec(v)); }, 3);
    // Set between making and beginning the tween, which is why started() is not used here.
    t->shortestAngles = mode == RotateMode::Fast;
    t->beginNow();
    current().animator().add(t);
    return t;
}

TweenPtr localScale(const Node* n, Vec3 to, float d) {
    NodeRef ref(n);
    return started<ValueTween>(
        n, d, ofVec(to), [ref] { return ofVec(ref->localScale()); },
        [ref](const Value& v) { ref->setLocalScale(toVec(v)); }, 3);
}

TweenPtr punchPosition(const Node* n, Vec3 punch, float d, int vibrato, float elasticity) {
    return started<PunchTween>(n, d, punch, vibrato, elasticity);
}

TweenPtr path(const Node* n, std::vector<Vec3> waypoints, float d) {
    return started<PathTween>(n, d, std::move(waypoints));
}

TweenPtr fade(Image* image, float alpha, float d) {
    return started<ValueTween>(
        image ? image->node() : nullptr, d, Value{alpha, 0, 0, 0},
        [image] {
            return Value{image->alpha, 0, 0, 0};
        },
        [image](const Value& v) { image->alpha = v[0]; }, 1);
}

TweenPtr textColor(Text* text, Color to, float d) {
    return started<ValueTween>(
        text ? text->node() : nullptr, d, Value{to.r, to.g, to.b, to.a},
        [text] {
            return Value{text->color.r, text->color.g, text->color.b, text->color.a};
        },
        [text](const Value& v) {
            text->color = {v[0], v[1], v[2], v[3]};
        },
        4);
}

// Append the steps before the animator next advances, since an empty sequence finishes at once.
SequencePtr sequence() {
    auto s = std::make_shared<Sequence>();
    s->beginNow();
    current().animator().add(s);
    return s;
}

} // namespace engine
namespace engine {
void Tween::beginNow() {
    begin(current().time());
}
void Sequence::beginNow() {
    begin(current().time());
}
} // namespace engine
