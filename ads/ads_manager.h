#pragma once
// The ad manager: the only part of the game that talks to the two ad networks. One
// manager lives for the whole run and survives scene loads. A second after it wakes it
// starts both networks, shows a network A banner, loads a network B banner and loads
// the first interstitial and rewarded ad; afterwards it answers the game's requests
// (an interstitial between two games, at most one every 90 s).

#include "ads/ad_config.h"
#include "platform/ad_networks.h"
#include "platform/node.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <string_view>

class AdsManager : public engine::ComponentOf<AdsManager>, public engine::NetworkBListener {
  public:
    using RewardAdLoaded = std::function<void(bool succes)>;
    using RewardAdCallback = std::function<void(bool completed, std::int32_t amount)>;

    /// The single live ad manager; empty until the first one wakes.
    static AdsManager* instance;
    /// Told whether a rewarded ad is available.
    static RewardAdLoaded onRewardAdLoadedEvent;
    /// The reward callback of the rewarded video in progress; called at most once.
    static RewardAdCallback _rewardAdCallback;

  private:
    std::shared_ptr<engine::InterstitialAd> _interstitial;
    std::shared_ptr<engine::BannerView> _bannerView; ///< created once per run
    std::shared_ptr<engine::RewardedAd> _rewardBasedVideo;
    bool _didInitializeAdsManager = false;
    engine::WaitSeconds _orvelBannerWait{0.5}; ///< the network B banner poll, made once

  public:
    /// The network A banner has loaded and has not failed since.
    bool admobBannerLoaded = false;

  private:
    bool _showingBannerAd = false;
    bool _adsEnabled = true;
    bool _useTestAds = false;

  public:
    std::int32_t rewardAdCoins = 500;

    // Set with the scene.
    bool useAds = true;
    bool useTestAds = false;
    bool useAdaptiveBanner = false;
    /// 1: the network A banner is preferred; any other value: the network B banner.
    std::int32_t admobBannerPriority = 1;
    /// Full-screen ads: 0 prefers network B, any other value network A.
    std::int32_t admobPriority = 1;
    std::string mOrvelAppID{kSampleOrvelGameId};
    std::string mAndroidBannerID{kSampleAdUnitIds.banner};
    std::string mAndroidInterstitialID{kSampleAdUnitIds.interstitial};
    std::string mAndroidRewardID{kSampleAdUnitIds.rewarded};

    static constexpr std::string_view ANDROIDBANNERIDTEST = kTestAdUnitIds.banner;
    static constexpr std::string_view ANDROIDINTERSTITIALIDTEST = kTestAdUnitIds.interstitial;
    static constexpr std::string_view ANDROIDREWARDIDTEST = kTestAdUnitIds.rewarded;
    static inline const std::string ORVELBANNER = "banner";
    static inline const std::string ORVELVIDEO = "video";
    static inline const std::string ORVELREWARDVIDEO = "rewardedVideo";

    /// The least time between two interstitial attempts, in seconds.
    static constexpr double MIN_INTERSTITIAL_INTERVAL = 90.0;

    /// The last interstitial attempt, on the local wall clock.
    std::chrono::system_clock::time_point mLastInterShownTime;

    /// Resets the class-wide state (tests start from it).
    static void resetClassState();

    void awake() override;
    void onDestroy() override;

    // Set-up and banners.
    void StartAdManager();
    void Init();
    void RequestBanner();
    static float DeviceDiagonalSizeInInches();
    void OnBannerAdLoadedEvent();
    void OnBannerAdFailedToLoadEvent(const std::string& error);
    engine::Routine RequestOrvelBannerAd();
    void ShowBanner();
    void HideBanner();
    void ShowOrvelBannerAd();
    bool showingBannerAd() const { return _showingBannerAd; }

    // Interstitials and pacing.
    bool goodTimeToShowInterstitial();
    void ShowInterstitial(bool forceLoadOrvelAd);
    bool interstitialAdReady() const;
    bool OrvelInterstitialAdReady() const;
    void RequestInterstitial();
    void OnInterstitialFailedLoad(const std::string& error);
    void OnInterstitialAdClosed();
    void ShowOrvelInterstitial();
    void ShowAndroidExitInterstitial();

    // Rewarded videos.
    bool rewardVideoReady() const;
    bool OrvelRewardAdReady() const;
    void RequestRewardBasedVideo();
    void ShowRewardVideo(RewardAdCallback callback);
    void ShowOrvelReward();
    void HandleRewardBasedVideoLoaded();
    void HandleRewardBasedVideoFailedToLoad(const std::string& error);
    void HandleRewardBasedVideoRewarded(const engine::Reward& reward);
    void HandleRewardBasedAdClosed();

    // Network B listener.
    void OnOrvelAdsReady(const std::string& placementId) override;
    void OnOrvelAdsDidError(const std::string& message) override;
    void OnOrvelAdsDidStart(const std::string& placementId) override;
    void OnOrvelAdsDidFinish(const std::string& placementId,
                             engine::ShowResult showResult) override;

  private:
    /// The engine's networks, or absent ones when it has none.
    static engine::AdNetworks& networks();
    std::string adUnitId(std::string_view testId, const std::string& ownId) const;
    bool interstitialLoaded() const;
    /// Shows the network B "video" first when `orvelFirst`, else network A's interstitial
    /// first; the other one when the first has nothing.
    void showPreferredInterstitial(bool orvelFirst);
    bool rewardedLoaded() const;
    /// Calls and clears the pending reward callback, if any.
    static void completeReward(bool completed, std::int32_t amount);
};
