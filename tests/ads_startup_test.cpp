// The ad manager's start-up, its single instance and its end.
#include "ads_fixture.h"

namespace {

// The ids are made into strings so that they can be joined to the log text with +.
const std::string kSampleBanner(kSampleAdUnitIds.banner);
const std::string kSampleInterstitial(kSampleAdUnitIds.interstitial);
const std::string kSampleRewarded(kSampleAdUnitIds.rewarded);

} // namespace

TEST_F(AdsTest, StartsBothNetworksOneSecondAfterWaking) {
    loadManagerScene();
    // A frame is 1/60 s, so 59 frames end just short of the one-second mark and the 60th reaches
    // it.
    frames(59);
    EXPECT_EQ(takeLog(), Log{});

    frame(); // 1.0 s
    // The order counts as much as the content. The listener is added before network B is
    // initialised, so it is in place when the ready answers arrive. The banner is asked to show
    // before its load has been answered.
    EXPECT_EQ(takeLog(), (Log{"A.initialize", "B.addListener", "B.initialize 1000001 test=0",
                              "A.banner.create " + kSampleBanner + " banner bottom",
                              "A.banner.load", "A.banner.show",
                              "A.interstitial.create " + kSampleInterstitial, "A.interstitial.load",
                              "A.rewarded.create " + kSampleRewarded, "A.rewarded.load"}));
    // Both networks answer one frame after they were asked, and none of these lines may appear in
    // the frame of the start itself.
    frame();
    EXPECT_EQ(takeLog(), (Log{"B.ready banner", "B.ready video", "B.ready rewardedVideo",
                              "A.banner.loaded", "A.interstitial.loaded", "A.rewarded.loaded"}));
    advance(0.5); // the network B banner is asked for at the next poll
    EXPECT_EQ(takeLog(), (Log{"B.banner.setPosition bottom-center", "B.banner.load banner"}));
    // Once everything is loaded the polls go on but ask for nothing more, so ten further seconds
    // add no line.
    advance(10);
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_TRUE(ads->bannerShown());
}

TEST_F(AdsTest, TestAdsUseTheTestUnitsTestModeAndTheLogger) {
    // The logger is switched off first, so finding it on afterwards shows that the manager did it.
    engine.logger().setEnabled(false);
    loadManagerScene([](AdsManager& m) { m.useTestAds = true; });
    EXPECT_TRUE(engine.logger().enabled());
    advance(1.0);
    Log log = takeLog();
    // The positions follow the start-up order: 0 and 1 are the network A start and the listener, 2
    // is the network B start, then come three banner lines from 3, two interstitial lines from 6
    // and the rewarded ad from 8.
    EXPECT_EQ(log[2], "B.initialize 1000001 test=1");
    EXPECT_EQ(log[3],
              "A.banner.create " + std::string(AdsManager::ANDROIDBANNERIDTEST) + " banner bottom");
    EXPECT_EQ(log[6],
              "A.interstitial.create " + std::string(AdsManager::ANDROIDINTERSTITIALIDTEST));
    EXPECT_EQ(log[8], "A.rewarded.create " + std::string(AdsManager::ANDROIDREWARDIDTEST));
}

TEST_F(AdsTest, WithoutTestAdsTheLoggerIsSwitchedOff) {
    loadManagerScene();
    EXPECT_FALSE(engine.logger().enabled());
}

TEST_F(AdsTest, AdsOffStillStartsBothNetworksAndLoadsTheNetworkBBanner) {
    AdsManager* m = loadManagerScene([](AdsManager& m) { m.useAds = false; });
    advance(2);
    // With ads off, no network A unit is created after its start. The network B banner is still
    // placed and loaded, because that step doesn't depend on the switch.
    EXPECT_EQ(takeLog(), (Log{"A.initialize", "B.addListener", "B.initialize 1000001 test=0",
                              "B.ready banner", "B.ready video", "B.ready rewardedVideo",
                              "B.banner.setPosition bottom-center", "B.banner.load banner"}));
    // Each of these calls must return without reaching a network, which the empty log confirms.
    m->ShowBanner();
    m->HideBanner();
    m->ShowInterstitial(false);
    m->ShowAndroidExitInterstitial();
    m->ShowRewardVideo(recordReward());
    advance(1);
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_FALSE(m->showingBannerAd());
    EXPECT_EQ(rewards, Log{});
    // The refused call doesn't keep the reward callback either, so a later ad can't answer a
    // request that was turned down.
    EXPECT_FALSE(AdsManager::_rewardAdCallback);
}

TEST_F(AdsTest, StartingAgainOnlyCopiesTheSwitches) {
    AdsManager* m = startedManager();
    m->useAds = false;
    // A second start would show up as new network lines within a second. The log stays empty,
    // while the changed useAds takes effect, as the ShowBanner call below shows.
    m->StartAdManager();
    advance(1);
    EXPECT_EQ(takeLog(), Log{});
    m->ShowBanner(); // ads are now off
    EXPECT_EQ(takeLog(), Log{});
}

TEST_F(AdsTest, TheFirstManagerStaysInChargeAcrossSceneLoads) {
    AdsManager* first = startedManager();
    // The time is noted before the scene change; a newcomer that started over would change it.
    auto lastAttempt = first->mLastInterShownTime;
    engine::Node* firstNode = first->node();

    AdsManager* second = loadManagerScene({}, "NextScene");
    EXPECT_NE(second, first);
    EXPECT_EQ(AdsManager::instance, first);
    // The newcomer's node is removed by the time this frame is over, so the lookup by name is made
    // only afterwards.
    frame();
    EXPECT_EQ(engine.scenes().find("Ads"), firstNode); // the newcomer's node is gone
    // Two seconds are twice the start delay, so a newcomer that had begun its own start would have
    // written to the log.
    advance(2);
    EXPECT_EQ(takeLog(), Log{}); // the newcomer never started, nor left network B
    EXPECT_TRUE(first->admobBannerLoaded);
    EXPECT_EQ(first->mLastInterShownTime, lastAttempt);
    EXPECT_TRUE(ads->bannerShown());
}

TEST_F(AdsTest, AManagerBelowAnotherNodeStillSurvivesSceneLoads) {
    engine.scenes().registerScene("Nested", [](engine::SceneManager& s) {
        // Here the manager's node is a child, and its parent goes away with the scene. The manager
        // has to outlive that parent.
        s.addRoot("Canvas")->addChild("Ads")->addComponent<AdsManager>();
    });
    engine.scenes().loadNow("Nested");
    AdsManager* m = AdsManager::instance;
    engine.scenes().registerScene("Empty", [](engine::SceneManager&) {});
    engine.scenes().loadNow("Empty");
    EXPECT_EQ(AdsManager::instance, m);
    // Neither scene has run a frame yet, so the whole one-second wait takes place after the scene
    // change and must not be lost with the old scene.
    advance(1.1);
    EXPECT_FALSE(takeLog().empty()); // it started up in the new scene
}

TEST_F(AdsTest, ItsEndLeavesNetworkBAndTheInstance) {
    AdsManager* m = startedManager();
    m->node()->destroy();
    // The destruction is carried out by the end of this frame, so the log and the instance are
    // checked only after it.
    frame();
    EXPECT_EQ(takeLog(), Log{"B.removeListener"});
    EXPECT_EQ(AdsManager::instance, nullptr);
}

TEST_F(AdsTest, WithoutAnyNetworksNothingIsEverAvailable) {
    engine.setAdNetworks(nullptr);
    AdsManager* m = loadManagerScene();
    advance(100);
    EXPECT_FALSE(m->goodTimeToShowInterstitial());
    EXPECT_FALSE(m->interstitialAdReady());
    EXPECT_FALSE(m->rewardVideoReady());
    // It starts as true, so the false below proves that the event was raised and didn't merely
    // stay silent.
    bool heard = true;
    AdsManager::onRewardAdLoadedEvent = [&](bool succes) { heard = succes; };
    m->ShowRewardVideo(recordReward());
    EXPECT_FALSE(heard);
    // The failure is told through the event alone; the reward callback isn't called.
    EXPECT_EQ(rewards, Log{});
}
