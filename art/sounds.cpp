#include "art/sounds.h"

#include "art/paint_kit.h"

#include <cmath>
#include <functional>

namespace art {

namespace {

constexpr float kRate = static_cast<float>(kSampleRate);

/// A stereo buffer that voices are mixed into.
struct Mix {
    explicit Mix(float seconds) : left(static_cast<size_t>(seconds * kRate)), right(left.size()) {}
    std::vector<float> left, right;

    /// Adds a mono voice starting at `at` seconds, panned from -1 (left) to 1 (right).
    void add(float at, float seconds, float pan, const std::function<float(float)>& voice) {
        size_t start = static_cast<size_t>(at * kRate);
        size_t count = static_cast<size_t>(seconds * kRate);
        float gl = std::sqrt(0.5f * (1 - pan)), gr = std::sqrt(0.5f * (1 + pan));
        for (size_t i = 0; i < count && start + i < left.size(); ++i) {
            float v = voice(static_cast<float>(i) / kRate);
            left[start + i] += v * gl;
            right[start + i] += v * gr;
        }
    }
};

float envelope(float t, float attack, float decay) {
    return std::min(1.0f, t / attack) * std::exp(-t / decay);
}

/// A bell-like tone: a few partials that fade faster the higher they are.
std::function<float(float)> bell(float freq, float decay) {
    return [freq, decay](float t) {
        const float partials[][2] = {{1, 1}, {2, 0.35f}, {3, 0.12f}, {4.2f, 0.06f}};
        float v = 0;
        for (auto [mult, amp] : partials)
            v += amp * std::sin(2 * kPi * freq * mult * t) * std::exp(-t * mult / decay);
        return v * std::min(1.0f, t / 0.004f);
    };
}

/// Filtered noise: a band from `low` to `high` Hz (both may glide over the sound),
/// shaped by an attack and a decay.
std::function<float(float)> noise(float low0, float low1, float high0, float high1, float length,
                                  float attack, float decay, uint32_t seed) {
    struct State {
        Dice dice;
        float lp = 0, hp = 0, lastLp = 0;
    };
    auto st = std::make_shared<State>(State{Dice(seed)});
    return [=](float t) {
        float k = std::clamp(t / length, 0.0f, 1.0f);
        float high = high0 + (high1 - high0) * k, low = low0 + (low1 - low0) * k;
        float white = st->dice.range(-1, 1);
        float aLp = 1 - std::exp(-2 * kPi * high / kRate);
        st->lp += aLp * (white - st->lp);
        float aHp = std::exp(-2 * kPi * low / kRate);
        st->hp = aHp * (st->hp + st->lp - st->lastLp);
        st->lastLp = st->lp;
        return st->hp * envelope(t, attack, decay) * 2.5f;
    };
}

std::function<float(float)> thump(float freq, float decay) {
    return [=](float t) {
        float f = freq * (1 + 0.6f * std::exp(-t / 0.02f));
        return std::sin(2 * kPi * f * t) * envelope(t, 0.002f, decay);
    };
}

/// Brass-like tone for the fanfare: odd harmonics with a soft swell.
std::function<float(float)> horn(float freq, float length) {
    return [=](float t) {
        float v = std::sin(2 * kPi * freq * t) + 0.3f * std::sin(2 * kPi * freq * 2 * t) +
                  0.15f * std::sin(2 * kPi * freq * 3 * t);
        float swell = std::min(1.0f, t / 0.03f);
        float tail = std::clamp((length - t) / 0.15f, 0.0f, 1.0f);
        return v * swell * tail * (0.75f + 0.25f * std::exp(-t / 0.1f));
    };
}

Mix compose(std::string_view name) {
    if (name == "deal") {
        Mix m(0.12f);
        m.add(0, 0.12f, 0, noise(900, 900, 6000, 3000, 0.12f, 0.002f, 0.022f, 1));
        return m;
    }
    if (name == "draw") {
        Mix m(0.24f);
        m.add(0, 0.24f, -0.2f, noise(500, 400, 3200, 900, 0.24f, 0.02f, 0.06f, 2));
        return m;
    }
    if (name == "drop") {
        Mix m(0.2f);
        m.add(0, 0.2f, 0, noise(300, 300, 1800, 1200, 0.2f, 0.002f, 0.03f, 3));
        m.add(0, 0.2f, 0, [f = thump(150, 0.04f)](float t) { return 0.6f * f(t); });
        return m;
    }
    if (name == "tap") {
        Mix m(0.09f);
        m.add(0, 0.09f, 0, [](float t) {
            return (std::sin(2 * kPi * 1250 * t) + 0.3f * std::sin(2 * kPi * 2500 * t)) *
                   envelope(t, 0.001f, 0.014f);
        });
        return m;
    }
    if (name == "refused") {
        Mix m(0.08f);
        m.add(0, 0.08f, 0,
              [](float t) { return std::sin(2 * kPi * 420 * t) * envelope(t, 0.002f, 0.018f); });
        return m;
    }
    if (name == "shove") {
        // The two cards of a pair swish apart with a two-note chime, which a King's
        // single swish does not have.
        Mix m(0.5f);
        m.add(0, 0.32f, 0.2f, noise(500, 1400, 1500, 4500, 0.32f, 0.06f, 0.09f, 4));
        m.add(0.02f, 0.48f, -0.25f, [b = bell(784.0f, 0.16f)](float t) { return 0.45f * b(t); });
        m.add(0.1f, 0.4f, 0.25f, [b = bell(1174.7f, 0.16f)](float t) { return 0.45f * b(t); });
        return m;
    }
    if (name == "rowclear") {
        Mix m(0.95f);
        const float notes[] = {659.3f, 830.6f, 987.8f};
        for (int i = 0; i < 3; ++i)
            m.add(0.09f * i, 0.95f - 0.09f * i, (i - 1) * 0.35f, bell(notes[i], 0.35f));
        return m;
    }
    if (name == "rowclear2") {
        Mix m(0.85f);
        m.add(0, 0.85f, -0.3f, bell(1046.5f, 0.3f));
        m.add(0.12f, 0.73f, 0.3f, bell(1318.5f, 0.32f));
        return m;
    }
    if (name == "win") {
        Mix m(1.3f);
        const float notes[] = {523.3f, 659.3f, 784.0f, 1046.5f, 1318.5f};
        for (int i = 0; i < 5; ++i)
            m.add(0.08f * i, 1.3f - 0.08f * i, (i - 2) * 0.2f, bell(notes[i], 0.45f));
        return m;
    }
    if (name == "victory") {
        Mix m(1.5f);
        const float lead[] = {392.0f, 523.3f, 659.3f};
        for (int i = 0; i < 3; ++i)
            m.add(0.12f * i, 0.11f, 0, horn(lead[i], 0.11f));
        for (float f : {523.3f, 659.3f, 784.0f, 1046.5f})
            m.add(0.4f, 1.1f, f > 700 ? 0.3f : -0.3f,
                  [h = horn(f, 1.1f)](float t) { return h(t) * std::exp(-t / 0.6f); });
        return m;
    }
    return Mix(0);
}

} // namespace

std::vector<int16_t> synthesizeSound(std::string_view name) {
    Mix m = compose(name);
    float peak = 0;
    for (size_t i = 0; i < m.left.size(); ++i)
        peak = std::max({peak, std::fabs(m.left[i]), std::fabs(m.right[i])});
    if (peak <= 0) return {};
    // Every sound peaks at the same comfortable level, well below full scale; the
    // chords of the win, whose notes share the peak, a little higher so that they
    // sound as loud as a row clear's or louder.
    // The refused tap's tick is meant to be heard only just.
    float level = name == "win" || name == "victory" ? 0.9f : name == "refused" ? 0.12f : 0.55f;
    float gain = level * 32767 / peak;
    std::vector<int16_t> out(m.left.size() * 2);
    size_t fade = std::min<size_t>(m.left.size(), static_cast<size_t>(0.01f * kRate));
    for (size_t i = 0; i < m.left.size(); ++i) {
        float edge = std::min(1.0f, static_cast<float>(m.left.size() - i) / fade);
        out[2 * i] = static_cast<int16_t>(std::lround(m.left[i] * gain * edge));
        out[2 * i + 1] = static_cast<int16_t>(std::lround(m.right[i] * gain * edge));
    }
    return out;
}

} // namespace art
