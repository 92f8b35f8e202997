// Interstitials: which network shows one, and the pacing rule between two attempts.
#include "ads_fixture.h"

#include <algorithm>

using namespace std::chrono_literals;

namespace {

const std::string kSampleInterstitial(kSampleAdUnitIds.interstitial);

// The prefix "B." matches every call recorded for network B; an empty log gives false.
bool mentions(const Log& log, const std::string& prefix) {
    return std::any_of(log.begin(), log.end(), [&](auto& l) { return l.starts_with(prefix); });
}

} // namespace

TEST_F(AdsTest, NoInterstitialWithinThirtySecondsOfWaking) {
    AdsManager* m = loadManagerScene();
    // The limit is inclusive: 29.9 s is too early and 30.0 s is enough.
    advance(29.9);
    EXPECT_FALSE(m->goodTimeToShowInterstitial());
    advance(0.1);
    EXPECT_TRUE(m->goodTimeToShowInterstitial());
}

TEST_F(AdsTest, NinetySecondsAfterAnAttemptIsExactlyEnough) {
    AdsManager* m = startedManager();
    m->ShowInterstitial(false);
    // The offset moves the wall clock without running a frame, so the limit can be tested to the
    // millisecond.
    engine.setWallClockOffset(89999ms);
    EXPECT_FALSE(m->goodTimeToShowInterstitial());
    engine.setWallClockOffset(90000ms);
    EXPECT_TRUE(m->goodTimeToShowInterstitial());
}

TEST_F(AdsTest, TwoAttemptsLessThanNinetySecondsApart) {
    AdsManager* m = startedManager();
    advance(30);
    ASSERT_TRUE(m->goodTimeToShowInterstitial());
    m->ShowInterstitial(false);
    EXPECT_EQ(ads->adOnScreen(), "A.interstitial");
    EXPECT_TRUE(ads->closeAd(true));
    // One frame lets the simulated network answer the load that closing the ad set off; without it
    // the log would lack its last entry.
    frame();
    EXPECT_EQ(takeLog(), (Log{"A.interstitial.show", "A.interstitial.closed",
                              "A.interstitial.create " + kSampleInterstitial, "A.interstitial.load",
                              "A.interstitial.loaded"}));
    advance(89.9);
    EXPECT_FALSE(m->goodTimeToShowInterstitial());
    advance(0.1);
    EXPECT_TRUE(m->goodTimeToShowInterstitial());
}

TEST_F(AdsTest, AClockSetBackHoldsInterstitialsBack) {
    AdsManager* m = startedManager();
    m->ShowInterstitial(false);
    ads->closeAd(true);
    engine.setWallClockOffset(-1h);
    // The clock now reads about 3500 s before the attempt (100 - 3600), so the time since then is
    // negative and falls short of ninety seconds.
    advance(100);
    EXPECT_FALSE(m->goodTimeToShowInterstitial());
    engine.setWallClockOffset(0ms); // the clock now reads 100 s past the attempt
    EXPECT_TRUE(m->goodTimeToShowInterstitial());
}

TEST_F(AdsTest, AnAttemptWithNothingToShowStillMovesThePacingClock) {
    useNetworks({SimNetworkAMode::Fail, SimNetworkBMode::Empty});
    AdsManager* m = startedManager();
    m->ShowInterstitial(false);
    // No time passes between the call and this check, so the two can be compared exactly. The
    // attempt is stamped although neither network had an ad.
    EXPECT_EQ(m->mLastInterShownTime, engine.wallClock());
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_FALSE(m->goodTimeToShowInterstitial()); // nothing to show
}

namespace {

struct PriorityCase {
    const char* name;
    SimAdOptions networks;
    int admobPriority;
    bool forceOrvel;
    const char* onScreen;
};

const SimAdOptions kBoth{};
// Only 0 puts B first here, whereas for banners only 1 puts A first: the value 2 means A for
// interstitials and B for banners. The force flag overrides the priority, and a preferred network
// without an ad gives way to the other.
const PriorityCase kPriorityCases[] = {
    {"B first", kBoth, 0, false, "B.video"},
    {"A first", kBoth, 1, false, "A.interstitial"},
    {"any other value is A first", kBoth, 2, false, "A.interstitial"},
    {"B forced", kBoth, 1, true, "B.video"},
    {"B first, B empty",
     {SimNetworkAMode::Fill, SimNetworkBMode::Empty},
     0,
     false,
     "A.interstitial"},
    {"A first, A failed", {SimNetworkAMode::Fail, SimNetworkBMode::Ready}, 1, false, "B.video"},
    {"A first, A absent", {SimNetworkAMode::Off, SimNetworkBMode::Ready}, 1, false, "B.video"},
};

} // namespace

TEST_F(AdsTest, InterstitialComesFromThePreferredNetwork) {
    for (const PriorityCase& c : kPriorityCases) {
        SCOPED_TRACE(c.name);
        restart(c.networks);
        AdsManager* m = startedManager([&](AdsManager& m) { m.admobPriority = c.admobPriority; });
        // This runs only moments after waking and an ad still appears: ShowInterstitial does not
        // apply the pacing rule itself, so callers must ask goodTimeToShowInterstitial first.
        m->ShowInterstitial(c.forceOrvel);
        EXPECT_EQ(ads->adOnScreen(), c.onScreen);
        // Network B records a show and a start for each video, network A a single show.
        Log expected = std::string(c.onScreen) == "B.video" ? Log{"B.show video", "B.start video"}
                                                            : Log{"A.interstitial.show"};
        EXPECT_EQ(takeLog(), expected);
    }
}

TEST_F(AdsTest, AfterNetworkAFailsOnlyNetworkBServes) {
    useNetworks({SimNetworkAMode::Fail, SimNetworkBMode::Ready});
    AdsManager* m = startedManager();
    for (int game = 0; game < 2; ++game) {
        // Ninety seconds satisfy the wait after waking in the first round and the gap since the
        // previous attempt in the second.
        advance(90);
        ASSERT_TRUE(m->goodTimeToShowInterstitial());
        m->ShowInterstitial(false);
        EXPECT_EQ(ads->adOnScreen(), "B.video");
        ads->closeAd(true);
        advance(1);
        // The exact match also proves that network A is not asked to load again after its failure.
        EXPECT_EQ(takeLog(), (Log{"B.show video", "B.start video", "B.finish video finished"}));
    }
}

TEST_F(AdsTest, AdsOffWithNetworkBReadyShowNothingAndKeepThePacingClock) {
    AdsManager* m = startedManager([](AdsManager& m) { m.useAds = false; });
    advance(30);
    for (int handOver = 0; handOver < 2; ++handOver) {
        // Still true in the second round, so with ads off the call returns without stamping the
        // time, unlike an attempt that finds both networks empty.
        EXPECT_TRUE(m->goodTimeToShowInterstitial());
        m->ShowInterstitial(false);
        EXPECT_EQ(ads->adOnScreen(), std::nullopt);
    }
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(AdsTest, TheExitInterstitialLeavesThePacingClockAlone) {
    AdsManager* m = startedManager();
    advance(30);
    m->ShowAndroidExitInterstitial();
    EXPECT_EQ(ads->adOnScreen(), "A.interstitial");
    // True straight after an ad was shown, so the exit path does not stamp the time of the
    // attempt.
    EXPECT_TRUE(m->goodTimeToShowInterstitial());
    // Network B has a video ready as well, yet the exit path makes no call to it.
    EXPECT_FALSE(mentions(takeLog(), "B."));
}
