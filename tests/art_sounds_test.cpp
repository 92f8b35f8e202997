// The synthesized sounds: all nine exist, are short, distinct and never clip.

#include "art/sounds.h"
#include "art/sprite_names.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <set>

// The set keeps one copy of equal recordings, so its final size matches the number of names only
// if no two sounds are identical sample for sample.
TEST(Sounds, EachSoundIsShortAudibleAndDoesNotClip) {
    std::set<std::vector<int16_t>> distinct;
    for (const char* name : sound::kNames) {
        std::vector<int16_t> samples = art::synthesizeSound(name);
        ASSERT_FALSE(samples.empty()) << name;
        EXPECT_EQ(samples.size() % 2, 0u) << name << ": stereo frames come in pairs";
        // Halving the sample count gives frames, since each frame holds two samples; without it a
        // 1 s sound would measure 2 s.
        double seconds = static_cast<double>(samples.size() / 2) / art::kSampleRate;
        EXPECT_LE(seconds, 1.5) << name;
        int peak = 0;
        for (int16_t s : samples)
            peak = std::max(peak, std::abs(static_cast<int>(s)));
        // The 16-bit limit is 32767, so the upper bound leaves at least 768 steps of headroom.
        EXPECT_LT(peak, 32000) << name;
        EXPECT_GT(peak, 8000) << name;
        // It fades out rather than stopping with a click.
        EXPECT_LT(std::abs(static_cast<int>(samples.back())), 500) << name;
        distinct.insert(samples);
    }
    EXPECT_EQ(distinct.size(), std::size(sound::kNames));
}

TEST(Sounds, TheRefusedTapsTickIsShortQuietAndUnlikeTheOthers) {
    std::vector<int16_t> samples = art::synthesizeSound(sound::kRefused);
    ASSERT_FALSE(samples.empty());
    EXPECT_LE(static_cast<double>(samples.size() / 2) / art::kSampleRate, 0.2);
    int peak = 0;
    for (int16_t s : samples)
        peak = std::max(peak, std::abs(static_cast<int>(s)));
    EXPECT_GT(peak, 1000) << "still audible";
    // This is the bound that the other sounds' peaks must exceed, so the two tests together leave
    // no overlap.
    EXPECT_LT(peak, 8000) << "well below every other sound";
    for (const char* name : sound::kNames)
        EXPECT_NE(samples, art::synthesizeSound(name)) << name;
}

TEST(Sounds, AnUnknownNameHasNoSound) {
    EXPECT_TRUE(art::synthesizeSound("bell").empty());
}

/// The loudness of a sound's loudest quarter second (root mean square).
double loudest(const char* name) {
    std::vector<int16_t> samples = art::synthesizeSound(name);
    // A quarter second of frames times two channels. Dividing first keeps the window even: a rate
    // of 44100 would give 11025 frames, or 22050 samples.
    const size_t window = art::kSampleRate / 4 * 2;
    double best = 0;
    // A step of 1000 samples is 500 whole frames. A sound shorter than the window never enters the
    // loop and yields 0.
    for (size_t start = 0; start + window <= samples.size(); start += 1000) {
        double sum = 0;
        for (size_t i = start; i < start + window; ++i)
            sum += static_cast<double>(samples[i]) * samples[i];
        best = std::max(best, std::sqrt(sum / static_cast<double>(window)));
    }
    return best;
}

TEST(Sounds, TheWinSoundsLouderThanARowClear) {
    for (const char* win : {"win", "victory"})
        for (const char* row : {"rowclear", "rowclear2"})
            EXPECT_GT(loudest(win), loudest(row)) << win << " against " << row;
}
