// The ad manager's full-screen side: interstitials and their pacing, rewarded videos,
// and what network B tells about its placements.
#include "ads/ads_manager.h"

#include "platform/engine.h"

#include <utility>

namespace {

const char* yesNo(bool b) {
    return b ? "true" : "false";
}

/// The wall clock is read in nanoseconds from a platform time in seconds; this slack
/// keeps an interval of exactly 90 s from reading as a hair less.
constexpr double kClockSlack = 1e-6;

} // namespace

// False before the first request, when the pointer is still null, and also while the held ad has
// not loaded. The object exists from RequestInterstitial on, so the pointer alone proves nothing.
bool AdsManager::interstitialLoaded() const {
    return _interstitial && _interstitial->isLoaded();
}

bool AdsManager::rewardedLoaded() const {
    return _rewardBasedVideo && _rewardBasedVideo->isLoaded();
}

bool AdsManager::OrvelInterstitialAdReady() const {
    return networks().b().isReady(ORVELVIDEO);
}

// Network B needs no object held here: readiness is asked per placement name. With no engine
// networks set, networks() supplies the absent ones, so the call needs no null check.
bool AdsManager::OrvelRewardAdReady() const {
    return networks().b().isReady(ORVELREWARDVIDEO);
}

bool AdsManager::interstitialAdReady() const {
    return interstitialLoaded() || OrvelInterstitialAdReady();
}

bool AdsManager::rewardVideoReady() const {
    return rewardedLoaded() || OrvelRewardAdReady();
}

// ---- Interstitials ----------------------------------------------------------------

bool AdsManager::goodTimeToShowInterstitial() {
    // With nothing to show, the answer is no whatever the time, and the clock is not read.
    if (!interstitialLoaded() && !OrvelInterstitialAdReady()) return false;
    // The time runs from the last attempt. awake() sets that moment 60 s into the past, so the
    // first yes can come 30 s after waking (60 + 30 = 90) instead of 90 s.
    double elapsed =
        std::chrono::duration<double>(engine::current().wallClock() - mLastInterShownTime).count();
    // An elapsed time of 89.9999999 s passes, because adding 0.000001 lifts it over 90; 89.9 s
    // does not.
    bool goodTime = elapsed + kClockSlack >= MIN_INTERSTITIAL_INTERVAL;
    engine::log("Time interval: " + std::to_string(elapsed) + ", goodTime?: " + yesNo(goodTime));
    return goodTime;
}

// Does not check the pacing itself: a caller that wants the 90 s gap asks
// goodTimeToShowInterstitial() first.
void AdsManager::ShowInterstitial(bool forceLoadOrvelAd) {
    if (!_adsEnabled) return;
    engine::log(std::string("Interstitial loaded: ") +
                (_interstitial ? yesNo(_interstitial->isLoaded()) : "absent") +
                ", Orvel video ready: " + yesNo(OrvelInterstitialAdReady()));
    // Stamped before anything is shown and whether or not an ad is ready, so an attempt that shows
    // nothing also restarts the 90 s.
    mLastInterShownTime = engine::current().wallClock();
    showPreferredInterstitial(forceLoadOrvelAd || admobPriority == 0);
}

// Neither reads nor stamps mLastInterShownTime, so this ad ignores the pacing and does not delay
// the next interstitial.
void AdsManager::ShowAndroidExitInterstitial() {
    if (!_adsEnabled) return;
    showPreferredInterstitial(admobPriority == 0);
}

// With orvelFirst set but network B not ready, control falls to network A, and then to the last
// branch. That branch may be reached with neither ad ready; ShowOrvelInterstitial() checks
// readiness again and then does nothing.
void AdsManager::showPreferredInterstitial(bool orvelFirst) {
    if (orvelFirst && OrvelInterstitialAdReady())
        ShowOrvelInterstitial();
    else if (interstitialLoaded())
        _interstitial->show();
    else
        ShowOrvelInterstitial();
}

void AdsManager::ShowOrvelInterstitial() {
    if (!OrvelInterstitialAdReady()) return;
    engine::log("Showing Orvel interstital ");
    networks().b().show(ORVELVIDEO);
}

// Replaces the held ad with a new one. Called at start-up and again after each close, since
// OnInterstitialAdClosed() comes back here to have the next ad loading early.
void AdsManager::RequestInterstitial() {
    if (!_adsEnabled) return;
    _interstitial = networks().a().createInterstitial(
        adUnitId(ANDROIDINTERSTITIALIDTEST, mAndroidInterstitialID));
    _interstitial->loadAd(engine::AdRequest::Builder().build());
    // The handlers are added after loadAd, which relies on the answer not arriving inside that
    // call. The simulated networks answer a load in the next frame.
    _interstitial->onAdFailedToLoad +=
        [this](const std::string& e) { OnInterstitialFailedLoad(e); };
    _interstitial->onAdClosed += [this] { OnInterstitialAdClosed(); };
}

// Only logs. The ad object stays in place, and interstitialLoaded() goes on asking it for its
// state.
void AdsManager::OnInterstitialFailedLoad(const std::string& error) {
    engine::log("OnInterstitialFailedLoad " + error);
}

void AdsManager::OnInterstitialAdClosed() {
    RequestInterstitial();
}

// ---- Rewarded videos --------------------------------------------------------------

void AdsManager::RequestRewardBasedVideo() {
    if (!_adsEnabled) return;
    _rewardBasedVideo =
        networks().a().createRewardedAd(adUnitId(ANDROIDREWARDIDTEST, mAndroidRewardID));
    _rewardBasedVideo->loadAd(engine::AdRequest::Builder().build());
    _rewardBasedVideo->onAdLoaded += [this] { HandleRewardBasedVideoLoaded(); };
    _rewardBasedVideo->onAdFailedToLoad +=
        [this](const std::string& e) { HandleRewardBasedVideoFailedToLoad(e); };
    _rewardBasedVideo->onUserEarnedReward +=
        [this](const engine::Reward& r) { HandleRewardBasedVideoRewarded(r); };
    _rewardBasedVideo->onAdClosed += [this] { HandleRewardBasedAdClosed(); };
}

// With ads disabled the callback is dropped uncalled. Otherwise it replaces any callback still
// pending, which is then never called.
void AdsManager::ShowRewardVideo(RewardAdCallback callback) {
    if (!_adsEnabled) return;
    _rewardAdCallback = std::move(callback);
    // Read once, so the log line and the choice below work from the same answer.
    bool orvelReady = OrvelRewardAdReady();
    engine::log(std::string("Rewarded ad loaded: ") + yesNo(rewardedLoaded()) +
                ", Orvel rewarded video ready: " + yesNo(orvelReady));
    // Priority 0 takes network B when it is ready; in other cases network A goes first and B is
    // the fallback. With priority 1, A not loaded and B ready, B's video is shown.
    if (admobPriority == 0 && orvelReady)
        ShowOrvelReward();
    else if (rewardedLoaded())
        _rewardBasedVideo->show();
    else if (orvelReady)
        ShowOrvelReward();
    else if (onRewardAdLoadedEvent)
        onRewardAdLoadedEvent(false); // the callback stays pending
}

void AdsManager::ShowOrvelReward() {
    if (!OrvelRewardAdReady()) return;
    engine::log("Showing Orvel Reward ");
    networks().b().show(ORVELREWARDVIDEO);
}

// Both networks report the end of a rewarded video through here. The first report takes the
// callback out; a second one finds it empty and does nothing.
void AdsManager::completeReward(bool completed, std::int32_t amount) {
    // Cleared before the call: a callback that asks for the next video stores a new one.
    if (auto callback = std::exchange(_rewardAdCallback, nullptr)) callback(completed, amount);
}

void AdsManager::HandleRewardBasedVideoLoaded() {
    engine::log("HandleRewardBasedVideoLoaded");
    // Reports the state of the network A ad held now; network B's readiness plays no part.
    if (onRewardAdLoadedEvent) onRewardAdLoadedEvent(rewardedLoaded());
}

void AdsManager::HandleRewardBasedVideoFailedToLoad(const std::string& error) {
    engine::log("HandleRewardBasedVideoFailedToLoad " + error);
    if (onRewardAdLoadedEvent) onRewardAdLoadedEvent(rewardedLoaded());
}

void AdsManager::HandleRewardBasedVideoRewarded(const engine::Reward& reward) {
    engine::log("HandleRewardBasedVideoRewarded " + reward.type); // its amount is not used
    // Pays the manager's own rewardAdCoins, 500 unless changed. This comes before the new request,
    // so the player's reward does not wait on it.
    completeReward(true, rewardAdCoins);
    RequestRewardBasedVideo();
}

void AdsManager::HandleRewardBasedAdClosed() {
    engine::log("HandleRewardBasedAdClosed");
    // Closing before the reward reports false and 0. If the reward came first, its callback was
    // already taken out and is not called a second time.
    completeReward(false, 0);
    RequestRewardBasedVideo();
}

// ---- Network B listener -----------------------------------------------------------

void AdsManager::OnOrvelAdsReady(const std::string& placementId) {
    engine::log("OnOrvelAdsReady " + placementId);
}

void AdsManager::OnOrvelAdsDidError(const std::string& message) {
    engine::log("OnOrvelAdsDidError " + message);
}

void AdsManager::OnOrvelAdsDidStart(const std::string& placementId) {
    engine::log("OnOrvelAdsDidStart " + placementId);
}

void AdsManager::OnOrvelAdsDidFinish(const std::string& placementId,
                                     engine::ShowResult showResult) {
    // Only Finished pays; any other result reports not completed, with amount 0.
    if (showResult == engine::ShowResult::Finished)
        completeReward(true, rewardAdCoins);
    else
        completeReward(false, 0);
    if (placementId == ORVELVIDEO) engine::log("OnOrvelAdsDidFinish " + placementId);
}
