// The simulated ad networks: answers one frame later, absent networks, the overlay.
#include "ads/sim/sample_ad_overlay.h"
#include "ads_fixture.h"
#include "platform/components.h"

namespace {

/// Runs a call once, from the per-frame callback or from the interface pass.
class FrameHook : public engine::ComponentOf<FrameHook> {
  public:
    // A slot is emptied when it runs, so a test that wants a second call must assign it again, as
    // the back key test does.
    std::function<void()> inUpdate, inInterfacePass;
    void update() override { runOnce(inUpdate); }
    void onGui() override { runOnce(inInterfacePass); }

  private:
    static void runOnce(std::function<void()>& f) {
        // The exchange empties the slot before the call runs. A pass that comes later finds
        // nothing to do, and a call may fill the slot again without its new value being wiped
        // afterwards. A slot that was never set tests false and is skipped.
        if (auto call = std::exchange(f, {})) call();
    }
};

// Turns each callback into one line of text, so a single comparison checks which answers came,
// their contents and their order.
class RecordingListener : public engine::NetworkBListener {
  public:
    void OnOrvelAdsReady(const std::string& p) override { heard.push_back("ready " + p); }
    void OnOrvelAdsDidError(const std::string& m) override { heard.push_back("error " + m); }
    void OnOrvelAdsDidStart(const std::string& p) override { heard.push_back("start " + p); }
    void OnOrvelAdsDidFinish(const std::string& p, engine::ShowResult r) override {
        // Only Failed is told apart; any other result is written as "other".
        heard.push_back("finish " + p + (r == engine::ShowResult::Failed ? " failed" : " other"));
    }
    Log heard;
};

// Finds a control by the controlName of its ClickBinding, not by the node's name. The walk isn't
// stopped at a match, so the last match wins. The result is nullptr when no control has the name,
// and callers use it without a check.
engine::Node* childControl(engine::Node* root, const std::string& name) {
    engine::Node* found = nullptr;
    root->visit([&](engine::Node& n) {
        if (auto* b = n.getComponent<engine::ClickBinding>(); b && b->controlName == name)
            found = &n;
    });
    return found;
}

} // namespace

// The three places run at different points of a frame, yet the answer must come in the following
// frame for each of them. The log is read after each frame: first only the request, then only the
// answer.
TEST_F(AdsTest, ALoadIsAnsweredInTheNextFrameWhereverItWasAsked) {
    const char* places[] = {"update", "interface pass", "delayed call"};
    for (const char* place : places) {
        SCOPED_TRACE(place);
        auto ad = ads->a().createInterstitial("unit");
        // The lambda holds its own copy of the ad handle, because it runs later, inside a frame.
        auto load = [ad] { ad->loadAd(engine::AdRequest::Builder().build()); };
        auto* hook = liveRoot("Hook")->addComponent<FrameHook>();
        // Comparing the pointers is enough here, since place was itself copied out of the array.
        if (place == places[0]) hook->inUpdate = load;
        if (place == places[1]) hook->inInterfacePass = load;
        // A delay of 0 still waits for the scheduler's turn in the next frame, so the load isn't
        // made at this line.
        if (place == places[2]) engine.scheduler().callLater(0, load, {}, "load");
        frame();
        EXPECT_EQ(takeLog(), (Log{"A.interstitial.create unit", "A.interstitial.load"}));
        EXPECT_FALSE(ad->isLoaded());
        frame();
        EXPECT_EQ(takeLog(), Log{"A.interstitial.loaded"});
        EXPECT_TRUE(ad->isLoaded());
        // Each round adds a hook of its own, so the old one is removed before the next place is
        // tried.
        hook->node()->destroy();
    }
}

TEST_F(AdsTest, AnAdDroppedBeforeItsAnswerHearsNothing) {
    auto ad = ads->a().createRewardedAd("unit");
    bool heard = false;
    ad->onAdLoaded += [&] { heard = true; };
    ad->loadAd({});
    // The handle is given up between the request and the answer. Two frames are then run, one more
    // than an answer needs, so a late callback would be seen.
    ad.reset();
    frames(2);
    EXPECT_EQ(takeLog(), (Log{"A.rewarded.create unit", "A.rewarded.load"}));
    EXPECT_FALSE(heard);
}

TEST_F(AdsTest, AbsentNetworksRecordNothingAndNeverServe) {
    useNetworks({SimNetworkAMode::Off, SimNetworkBMode::Off});
    AdsManager* m = loadManagerScene();
    // Five seconds go well past the manager's start at one second, so the empty log below covers
    // the start-up as well as the two show calls.
    advance(5);
    m->ShowInterstitial(false);
    m->ShowRewardVideo(recordReward());
    EXPECT_EQ(takeLog(), Log{});
    EXPECT_FALSE(m->interstitialAdReady());
    // With no ad up there is nothing to close, and closeAd reports that with false.
    EXPECT_FALSE(ads->closeAd(true));
    EXPECT_FALSE(ads->bannerShown());
}

TEST_F(AdsTest, NetworkBFailsToShowAPlacementThatIsNotReady) {
    RecordingListener listener;
    ads->b().addListener(&listener);
    // The failure is reported inside the call itself: no frame runs before the log and the
    // listener are checked.
    ads->b().show("video"); // not initialised yet
    EXPECT_EQ(ads->adOnScreen(), std::nullopt);
    EXPECT_EQ(takeLog(), (Log{"B.addListener", "B.show video", "B.finish video failed"}));
    EXPECT_EQ(listener.heard, Log{"finish video failed"});
    // The network was given the address of a local object, so it must be taken off the list before
    // the function ends. The log has been read by then, so the removal doesn't appear in it.
    ads->b().removeListener(&listener);
}

TEST_F(AdsTest, NetworkAShowsOnlyALoadedAdAndEachAdOnce) {
    auto ad = ads->a().createInterstitial("unit");
    // Nothing has been loaded, so this call must put no ad on screen.
    ad->show();
    EXPECT_EQ(ads->adOnScreen(), std::nullopt);
    ad->loadAd({});
    // The load is answered in this frame; without it the next show would be refused like the
    // first.
    frame();
    ad->show();
    EXPECT_EQ(ads->adOnScreen(), "A.interstitial");
    ads->closeAd(false);
    // The ad was used up by its one showing. Showing it again would need another load.
    ad->show();
    EXPECT_EQ(ads->adOnScreen(), std::nullopt);
}

TEST_F(AdsTest, TheOverlayFollowsTheSimulatedAds) {
    // The overlay is built in the same scene as the manager, so both begin with the same frame.
    engine.scenes().registerScene("Shown", [](engine::SceneManager& s) {
        s.addRoot("Ads")->addComponent<AdsManager>();
        addSampleAdOverlay(s);
    });
    engine.scenes().loadNow("Shown");
    engine::Node* overlay = engine.scenes().find("SampleAdOverlay");
    engine::Node* banner = overlay->find("Banner");
    engine::Node* fullScreen = overlay->find("FullScreenAd");
    // One frame is far short of the manager's one-second start, so no banner has been asked for
    // yet.
    frame();
    EXPECT_FALSE(banner->activeSelf());
    // The manager starts at 1.0 s and the banner's load is answered one frame later; the extra 0.1
    // s leaves room for that answer and for the overlay to follow it.
    advance(1.1);
    EXPECT_TRUE(banner->activeSelf());
    EXPECT_FALSE(fullScreen->activeSelf());

    AdsManager::instance->ShowRewardVideo(recordReward());
    // The overlay is checked only after a frame has passed since the show call. About 1/60 s of
    // the ad's five seconds is gone by then, and the label still reads 5.
    frame();
    ASSERT_TRUE(fullScreen->activeSelf());
    EXPECT_EQ(fullScreen->findComponent<engine::Text>("Countdown")->text, "Ad ends in 5 s");
    // The click goes straight to the binding, so the control's place on the screen doesn't matter
    // here.
    childControl(overlay, "ad-skip")->getComponent<engine::ClickBinding>()->click();
    frame();
    EXPECT_FALSE(fullScreen->activeSelf());
    // Skipping ends the ad without a reward: the callback gets false and an amount of 0.
    EXPECT_EQ(rewards, Log{"false,0"});

    AdsManager::instance->ShowInterstitial(false);
    // Six seconds outlast the five-second countdown. The ad doesn't leave by itself: the label
    // changes and the ad waits for its close control.
    advance(6);
    EXPECT_EQ(fullScreen->findComponent<engine::Text>("Countdown")->text,
              "Ad finished: tap \u2715 to close");
    childControl(overlay, "ad-close")->getComponent<engine::ClickBinding>()->click();
    EXPECT_EQ(ads->adOnScreen(), std::nullopt);
}

TEST_F(AdsTest, AFullScreenAdCoversTheNextSceneFromItsFirstFrame) {
    int tapsUnder = 0;
    // Both scenes are built by this one function and share the counter by reference, so a tap on
    // the table of either scene would be counted.
    auto scene = [&tapsUnder](engine::SceneManager& s) {
        s.addRoot("Main Camera")->addComponent<engine::Camera>(9.6f);
        s.addRoot("Ads")->addComponent<AdsManager>();
        // The click area is 20 by 20 units, so that a tap which got past the ad could land on the
        // table and show up in the count.
        s.addRoot("Table")->addComponent<engine::ClickBinding>(
            [&tapsUnder](engine::Node*) { ++tapsUnder; }, engine::Size{20, 20});
        addSampleAdOverlay(s);
    };
    engine.scenes().registerScene("First", scene);
    engine.scenes().registerScene("Next", scene);
    engine.scenes().loadNow("First");
    advance(1.1);
    AdsManager::instance->ShowRewardVideo(recordReward());
    // The ad is two seconds into its five when the scene changes.
    advance(2);
    ASSERT_TRUE(ads->adOnScreen());

    engine.scenes().load("Next");
    frame(); // the load comes at the end of this frame, before it is drawn
    ASSERT_EQ(engine.scenes().activeScene(), "Next");
    // Each scene builds its own overlay, so the nodes are looked up only after the new scene is in
    // place. This overlay has to pick up an ad that began before it existed.
    engine::Node* overlay = engine.scenes().find("SampleAdOverlay");
    engine::Node* fullScreen = overlay->find("FullScreenAd");
    EXPECT_TRUE(fullScreen->activeSelf());
    EXPECT_TRUE(overlay->find("Banner")->activeSelf());
    // Two seconds and one frame have gone from five, which leaves about 2.98 s and reads as 3. A
    // countdown begun afresh by the new overlay would read 5.
    EXPECT_EQ(fullScreen->findComponent<engine::Text>("Countdown")->text, "Ad ends in 3 s")
        << "the countdown goes on";
    // The tap is only queued here and is handled in the frame that follows.
    engine.queueTap(540, 960);
    frame();
    EXPECT_EQ(tapsUnder, 0) << "the tap lands on the ad";
    // A tap on the ad itself, away from its controls, doesn't close it.
    EXPECT_TRUE(ads->adOnScreen());
}

TEST_F(AdsTest, TheBackKeyClosesAFullScreenAdAndNothingElse) {
    engine.scenes().registerScene("Shown", [](engine::SceneManager& s) {
        s.addRoot("Game")->addComponent<FrameHook>();
        s.addRoot("Ads")->addComponent<AdsManager>();
        addSampleAdOverlay(s);
    });
    engine.scenes().loadNow("Shown");
    auto* hook = engine.scenes().find("Game")->getComponent<FrameHook>();
    bool heard = false;
    advance(1.1);
    AdsManager::instance->ShowRewardVideo(recordReward());
    frame();
    ASSERT_TRUE(ads->adOnScreen());

    // The key press and the hook are both set before the frame, so closing the ad and the game's
    // question about the key fall in the same frame.
    engine.input().pressBack();
    hook->inUpdate = [&heard] { heard = engine::current().input().backKeyDown(); };
    frame();
    EXPECT_FALSE(ads->adOnScreen());
    EXPECT_EQ(rewards, Log{"false,0"}) << "closed early, as by its skip control";
    EXPECT_FALSE(heard) << "the game never sees that back key";

    engine.input().pressBack();
    // The first use emptied the slot, so the hook is set again. This half also proves that the
    // hook can hear the key, which gives the earlier false its meaning.
    hook->inUpdate = [&heard] { heard = engine::current().input().backKeyDown(); };
    frame();
    EXPECT_TRUE(heard) << "with no ad up the game has it";
}
