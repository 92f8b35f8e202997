// The network A banner's size and the choice between the two networks' banners.
#include "ads_fixture.h"

namespace {

struct SizeCase {
    const char* name;
    engine::Screen screen;
    bool adaptive;
    const char* size; ///< as the banner's creation records it
};

// The safe area's width is set apart from the screen's; 0 stands for a device that reports none.
engine::Screen screen(int w, int h, float dpi, float safeWidth,
                      engine::Orientation o = engine::Orientation::Portrait) {
    engine::Screen s = engine::Screen::ofSize(w, h, dpi);
    s.safeArea.w = safeWidth;
    s.orientation = o;
    return s;
}

// The safe width of 1000 px at 2.625 px a unit is 380.95 units, so the expected 380 shows that the
// fraction is dropped. Both portrait orientations get the adaptive size, while the landscape rows
// expect a fixed size by diagonal even with the adaptive flag set.
const SizeCase kSizeCases[] = {
    // 1200 x 1920 at 320 dpi: 7.07 inches; 1080 x 1920 at 367 dpi: 6.0 inches.
    {"seven inches", screen(1200, 1920, 320, 1200), false, "iab"},
    {"six inches", screen(1080, 1920, 367, 1080), false, "banner"},
    // 1080 px at 420 dpi (2.625 px a unit) is 411.4 units wide.
    {"adaptive, no safe area", screen(1080, 1920, 420, 0), true, "adaptive:411"},
    {"adaptive, safe area", screen(1080, 1920, 420, 1000), true, "adaptive:380"},
    {"adaptive, upside down", screen(1080, 1920, 420, 0, engine::Orientation::PortraitUpsideDown),
     true, "adaptive:411"},
    {"adaptive, landscape, seven inches",
     screen(1920, 1200, 320, 1920, engine::Orientation::LandscapeLeft), true, "iab"},
    {"adaptive, landscape, six inches",
     screen(1920, 1080, 367, 1920, engine::Orientation::LandscapeRight), true, "banner"},
};

} // namespace

TEST_F(AdsTest, BannerSizeFollowsTheScreen) {
    for (const SizeCase& c : kSizeCases) {
        SCOPED_TRACE(c.name);
        engine.screen() = c.screen;
        AdsManager m;
        m.useAdaptiveBanner = c.adaptive;
        m.RequestBanner();
        // Only the first recorded call is compared. Taking the log also empties it, so the next
        // case's creation is again at index 0.
        EXPECT_EQ(takeLog().at(0),
                  "A.banner.create " + m.mAndroidBannerID + " " + c.size + " bottom");
    }
}

TEST_F(AdsTest, DiagonalComesFromThePixelsAndTheDpi) {
    // The diagonal of 300 by 400 px is 500 px, which at 100 dpi makes 5 inches.
    engine.screen() = engine::Screen::ofSize(300, 400, 100);
    EXPECT_FLOAT_EQ(AdsManager::DeviceDiagonalSizeInInches(), 5.0f);
}

// Start-up has already requested the banner and the fixture has taken that log, so a second
// request must record nothing.
TEST_F(AdsTest, OneNetworkABannerPerRun) {
    AdsManager* m = startedManager();
    m->RequestBanner();
    EXPECT_EQ(takeLog(), Log{});
}

namespace {

struct ShowCase {
    const char* name;
    SimAdOptions networks;
    int bannerPriority;
    Log calls;
};

// When the preferred banner is loaded it is shown first, and then the other network's is hidden.
const Log kShowA{"A.banner.show", "B.banner.hide"};
const Log kShowB{"B.banner.setPosition bottom-center", "B.banner.show banner", "A.banner.hide"};

// Priority 1 puts A first; 0 and 2 put B first. If A is preferred but not loaded, it is hidden
// before B is positioned, and B's show call follows only if B has a banner.
const ShowCase kShowCases[] = {
    {"A first, both loaded", {}, 1, kShowA},
    {"A first, A failed",
     {SimNetworkAMode::Fail, SimNetworkBMode::Ready},
     1,
     {"A.banner.hide", "B.banner.setPosition bottom-center", "B.banner.show banner"}},
    {"A first, neither loaded",
     {SimNetworkAMode::Fail, SimNetworkBMode::Empty},
     1,
     {"A.banner.hide", "B.banner.setPosition bottom-center"}},
    {"B first, both loaded", {}, 0, kShowB},
    {"B first, B empty", {SimNetworkAMode::Fill, SimNetworkBMode::Empty}, 2, kShowA},
    {"B first, neither loaded",
     {SimNetworkAMode::Fail, SimNetworkBMode::Empty},
     2,
     {"B.banner.hide"}},
};

} // namespace

TEST_F(AdsTest, ShowBannerPrefersTheConfiguredNetwork) {
    for (const ShowCase& c : kShowCases) {
        SCOPED_TRACE(c.name);
        restart(c.networks);
        // The priority is set while the scene is built, before the manager's start-up second has
        // run.
        AdsManager* m =
            startedManager([&](AdsManager& m) { m.admobBannerPriority = c.bannerPriority; });
        m->ShowBanner();
        EXPECT_EQ(takeLog(), c.calls);
        // This holds in the rows where neither network has a banner too: the flag says that a
        // banner is wanted, not that one is visible.
        EXPECT_TRUE(m->showingBannerAd());
        m->HideBanner();
        // Hiding goes to both networks, whichever of them was showing.
        EXPECT_EQ(takeLog(), (Log{"A.banner.hide", "B.banner.hide"}));
        EXPECT_FALSE(m->showingBannerAd());
    }
}

TEST_F(AdsTest, AFailedNetworkABannerIsNotAskedForAgain) {
    useNetworks({SimNetworkAMode::Fail, SimNetworkBMode::Empty});
    // The scene is loaded directly because startedManager would take the start-up log, and the
    // failure entry with it.
    AdsManager* m = loadManagerScene();
    advance(1.0);
    frame();
    Log log = takeLog();
    EXPECT_NE(std::find(log.begin(), log.end(), "A.banner.failed"), log.end());
    EXPECT_FALSE(m->admobBannerLoaded);
    EXPECT_FALSE(ads->bannerShown());
    advance(30); // network B never has its banner: the poll goes on, asking nothing
    EXPECT_EQ(takeLog(), Log{});
}
