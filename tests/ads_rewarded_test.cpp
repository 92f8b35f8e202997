// Rewarded videos: the reward callback hears the outcome at most once.
#include "ads_fixture.h"

namespace {

const std::string kSampleRewarded(kSampleAdUnitIds.rewarded);

// The reward is written as recordReward formats it: the completed flag, a comma, then the amount.
struct WatchCase {
    const char* name;
    SimAdOptions networks;
    bool watchedToEnd;
    const char* onScreen;
    const char* reward;
};

// A is asked first by default, so its failure is what brings B's video up.
const SimAdOptions kOnlyB{SimNetworkAMode::Fail, SimNetworkBMode::Ready};
const WatchCase kWatchCases[] = {
    {"A watched", {}, true, "A.rewarded", "true,500"},
    {"A closed early", {}, false, "A.rewarded", "false,0"},
    {"B watched", kOnlyB, true, "B.rewardedVideo", "true,500"},
    {"B skipped", kOnlyB, false, "B.rewardedVideo", "false,0"},
};

} // namespace

TEST_F(AdsTest, RewardCallbackHearsTheOutcomeOnce) {
    for (const WatchCase& c : kWatchCases) {
        SCOPED_TRACE(c.name);
        restart(c.networks);
        AdsManager* m = startedManager();
        m->ShowRewardVideo(recordReward());
        EXPECT_EQ(ads->adOnScreen(), c.onScreen);
        EXPECT_TRUE(ads->closeAd(c.watchedToEnd));
        // The extra second gives a late second callback time to arrive, which the one-entry
        // comparison below would catch.
        advance(1);
        EXPECT_EQ(ads->adOnScreen(), std::nullopt);
        EXPECT_EQ(rewards, Log{c.reward});
        // The callback is static and is emptied once used, so a later video cannot call it again.
        EXPECT_FALSE(AdsManager::_rewardAdCallback);
    }
}

TEST_F(AdsTest, AWatchedNetworkAVideoAsksForTheNextOneTwice) {
    AdsManager* m = startedManager();
    m->ShowRewardVideo(recordReward());
    ads->closeAd(true);
    // A single frame is enough for the load to be answered.
    frame();
    // The second request replaces the first, whose answer nobody waits for any more.
    EXPECT_EQ(takeLog(),
              (Log{"A.rewarded.show", "A.rewarded.earned", "A.rewarded.create " + kSampleRewarded,
                   "A.rewarded.load", "A.rewarded.closed", "A.rewarded.create " + kSampleRewarded,
                   "A.rewarded.load", "A.rewarded.loaded"}));
    EXPECT_TRUE(m->rewardVideoReady());
}

TEST_F(AdsTest, NetworkBFirstShowsItsRewardedVideo) {
    // Rewarded videos follow the same priority field as interstitials, with 0 putting B first, and
    // not the banners' own.
    AdsManager* m = startedManager([](AdsManager& m) { m.admobPriority = 0; });
    m->ShowRewardVideo(recordReward());
    EXPECT_EQ(ads->adOnScreen(), "B.rewardedVideo");
}

TEST_F(AdsTest, WithNoVideoTheAvailabilityHearsFalseAndTheCallbackWaits) {
    useNetworks({SimNetworkAMode::Fail, SimNetworkBMode::Empty});
    Log heard;
    // Set before the manager starts, or the failed load at start-up would go unheard.
    AdsManager::onRewardAdLoadedEvent = [&](bool succes) {
        heard.push_back(succes ? "true" : "false");
    };
    AdsManager* m = startedManager();
    EXPECT_EQ(heard, Log{"false"}); // the failed load at start-up
    m->ShowRewardVideo(recordReward());
    advance(5);
    EXPECT_EQ(heard, (Log{"false", "false"}));
    EXPECT_EQ(rewards, Log{});
    // Showing nothing neither calls nor clears the callback; it stays set for a later video to
    // answer.
    EXPECT_TRUE(AdsManager::_rewardAdCallback);
    EXPECT_EQ(ads->adOnScreen(), std::nullopt);
}

// The callback is set by hand and no rewarded video is shown, yet the end of an ordinary B
// interstitial pays it 500. A callback left waiting, as in the test above, can therefore be
// answered by a later interstitial.
TEST_F(AdsTest, AFinishedNetworkBInterstitialCompletesAPendingReward) {
    useNetworks({SimNetworkAMode::Fail, SimNetworkBMode::Ready});
    AdsManager* m = startedManager();
    AdsManager::_rewardAdCallback = recordReward();
    m->ShowInterstitial(false);
    ads->closeAd(true);
    EXPECT_EQ(rewards, Log{"true,500"});
}
