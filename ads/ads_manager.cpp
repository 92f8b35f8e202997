// The ad manager's life, its start-up and the banners.
#include "ads/ads_manager.h"

#include "platform/engine.h"

#include <cmath>

AdsManager* AdsManager::instance = nullptr;
// These belong to the class, not to a manager: onDestroy() leaves both callbacks set, so whatever
// they capture must outlive them or be cleared by resetClassState().
AdsManager::RewardAdLoaded AdsManager::onRewardAdLoadedEvent;
AdsManager::RewardAdCallback AdsManager::_rewardAdCallback;

namespace {

bool isPortrait(engine::Orientation o) {
    return o == engine::Orientation::Portrait || o == engine::Orientation::PortraitUpsideDown;
}

} // namespace

// Clears only the static members. A manager that is still alive is not destroyed, it just stops
// being the instance.
void AdsManager::resetClassState() {
    instance = nullptr;
    onRewardAdLoadedEvent = nullptr;
    _rewardAdCallback = nullptr;
}

engine::AdNetworks& AdsManager::networks() {
    engine::AdNetworks* networks = engine::current().adNetworks();
    return networks ? *networks : engine::AdNetworks::absent();
}

// Follows _useTestAds, which StartAdManager() copies from useTestAds; until then it is false and
// the game's own id is returned.
std::string AdsManager::adUnitId(std::string_view testId, const std::string& ownId) const {
    return _useTestAds ? std::string(testId) : ownId;
}

void AdsManager::awake() {
    // invoke and startRoutine below refer to these two by name, so the names must match exactly
    // and be registered before use.
    registerMethod("StartAdManager", [this] { StartAdManager(); });
    registerRoutine("RequestOrvelBannerAd", [this] { return RequestOrvelBannerAd(); });
    if (!instance) {
        instance = this;
        if (node()->parent()) node()->setParent(nullptr); // only a root survives scene loads
        node()->keepAcrossScenes();
        invoke("StartAdManager", 1.0);
        // Pretends an attempt 60 s ago, which leaves 30 s of the 90 s interval to wait.
        mLastInterShownTime = engine::current().wallClock() - std::chrono::seconds(60);
        engine::current().logger().setEnabled(useTestAds);
    } else if (instance != this) {
        // A second manager, such as one from a scene loaded again, removes its own node and leaves
        // the first in charge.
        node()->destroy();
    }
}

void AdsManager::onDestroy() {
    // Only a manager that started up has joined network B's listeners.
    if (_didInitializeAdsManager) networks().b().removeListener(this);
    // A duplicate being destroyed must not clear the pointer to the manager that stays.
    if (instance == this) instance = nullptr;
}

// The flags are copied before the early return, so a later call picks up changed settings without
// starting the networks twice. Init() runs ahead of the requests because they use the networks it
// initialises.
void AdsManager::StartAdManager() {
    _adsEnabled = useAds;
    _useTestAds = useTestAds;
    if (_didInitializeAdsManager) return;
    _didInitializeAdsManager = true;
    Init();
    RequestBanner();
    startRoutine("RequestOrvelBannerAd");
    RequestInterstitial();
    RequestRewardBasedVideo();
}

void AdsManager::Init() {
    engine::AdNetworks& ads = networks();
    ads.a().initialize(
        [](const std::string& status) { engine::log("Ad network A initialised: " + status); });
    ads.a().setiOSAppPauseOnBackground(true);
    // Joined before initialize, so no event that the initialisation causes can be missed.
    ads.b().addListener(this);
    ads.b().initialize(mOrvelAppID, useTestAds);
}

void AdsManager::RequestBanner() {
    // The view is made once per run; a second call would otherwise stack another banner on the
    // first.
    if (!_adsEnabled || _bannerView) return;
    engine::NetworkA& networkA = networks().a();
    std::string unitId = adUnitId(ANDROIDBANNERIDTEST, mAndroidBannerID);
    // A screen over 6.5 inches gets the larger tablet format. For example, 600x800 pixels at 100
    // dpi is 6 by 8 inches, a diagonal of 10; 1080x1920 at 400 dpi gives about 5.5 and the
    // standard banner.
    engine::AdSize size = DeviceDiagonalSizeInInches() > 6.5f ? engine::AdSize::iabBanner()
                                                              : engine::AdSize::banner();
    const engine::Screen& screen = engine::current().screen();
    if (useAdaptiveBanner && isPortrait(screen.orientation)) {
        // The adaptive size needs a width in density-independent units: 1080 pixels at a scale of
        // 2.625 make 411, the fraction being cut off. A safe area without width falls back to the
        // full screen width.
        float width = screen.safeArea.w > 0 ? screen.safeArea.w : static_cast<float>(screen.width);
        int dpWidth = static_cast<int>(width / networkA.deviceScale());
        size = networkA.anchoredAdaptiveBannerSize(screen.orientation, dpWidth);
    }
    engine::log("requesting width: " + std::to_string(size.width) +
                " Height: " + std::to_string(size.height));
    engine::log(_useTestAds ? "Building test ads" : "Building real ads");

    engine::AdRequest request = engine::AdRequest::Builder().build();
    _bannerView = networkA.createBannerView(unitId, size, engine::AdPosition::Bottom);
    _bannerView->loadAd(request);
    _bannerView->show();
    _bannerView->onAdFailedToLoad +=
        [this](const std::string& e) { OnBannerAdFailedToLoadEvent(e); };
    _bannerView->onAdLoaded += [this] { OnBannerAdLoadedEvent(); };
}

float AdsManager::DeviceDiagonalSizeInInches() {
    const engine::Screen& screen = engine::current().screen();
    float width = static_cast<float>(screen.width) / screen.dpi;
    float height = static_cast<float>(screen.height) / screen.dpi;
    float inches = std::sqrt(height * height + width * width);
    engine::log("Getting device inches: " + std::to_string(inches));
    return inches;
}

void AdsManager::OnBannerAdLoadedEvent() {
    // ShowBanner() chooses by this flag. Changing it here does not switch a banner already on
    // screen; that waits for the next ShowBanner().
    admobBannerLoaded = true;
    engine::log("OnBannerAdLoadedEvent");
}

void AdsManager::OnBannerAdFailedToLoadEvent(const std::string& error) {
    admobBannerLoaded = false;
    engine::log("OnBannerAdFailedToLoadEvent " + error);
}

engine::Routine AdsManager::RequestOrvelBannerAd() {
    // Polls every 0.5 s with no limit on the tries. The networks are looked up afresh each round
    // and again after the loop, so no reference is held across a wait.
    while (!networks().b().isReady(ORVELBANNER))
        co_await _orvelBannerWait;
    engine::NetworkB& networkB = networks().b();
    engine::log(std::string("Orvel initialised: ") + (networkB.isInitialized() ? "true" : "false"));
    engine::BannerLoadOptions options{[] {}, [](const std::string&) {}};
    networkB.banner().setPosition(engine::BannerPosition::BottomCenter);
    // Only loads: showing is left to ShowBanner(), which goes through ShowOrvelBannerAd().
    networkB.banner().load(ORVELBANNER, options);
    co_await engine::waitFrame();
}

// Shows one network's banner and hides the other's, so that two strips do not overlap at the
// bottom. With priority 1, A failed and B loaded, A is hidden and B shown; with priority 0 and
// both loaded, B is shown.
void AdsManager::ShowBanner() {
    if (!_adsEnabled) return;
    _showingBannerAd = true;
    engine::NetworkBBanner& bannerB = networks().b().banner();
    auto showA = [this] {
        if (_bannerView) _bannerView->show();
    };
    auto hideA = [this] {
        if (_bannerView) _bannerView->hide();
    };
    if (admobBannerPriority == 1) {
        if (admobBannerLoaded) {
            showA();
            bannerB.hide();
        } else {
            hideA();
            ShowOrvelBannerAd();
        }
    } else if (bannerB.isLoaded()) {
        ShowOrvelBannerAd();
        hideA();
    } else if (admobBannerLoaded) {
        showA();
        bannerB.hide();
    } else {
        bannerB.hide();
    }
}

void AdsManager::ShowOrvelBannerAd() {
    engine::NetworkBBanner& bannerB = networks().b().banner();
    bannerB.setPosition(engine::BannerPosition::BottomCenter);
    // May be reached without a loaded banner, from the priority 1 branch of ShowBanner(); then it
    // only logs.
    if (bannerB.isLoaded())
        bannerB.show(ORVELBANNER);
    else
        engine::log("Orvel Banner ad failed to load");
}

void AdsManager::HideBanner() {
    if (!_adsEnabled) return;
    // The view is hidden but kept, so ShowBanner() can bring it back without a new request.
    if (_bannerView) _bannerView->hide();
    networks().b().banner().hide(false);
    _showingBannerAd = false;
}
