#pragma once
// The two ad networks the game shows ads from, as plain interfaces that a real SDK (or
// the simulated networks of ads/sim) sits behind.
//
// Network A serves banner views, interstitials and rewarded ads, each loaded with a
// request from an ad-request builder; it answers through events. Network B addresses
// its ads by placement name ("banner", "video", "rewardedVideo") and answers through
// listeners. Every call and every event runs on the game's one thread.

#include "platform/screen.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine {

/// An event of a network A ad: handlers are attached with `+=` and run in order.
template <class... Args> class AdEvent {
  public:
    void operator+=(std::function<void(Args...)> handler) {
        handlers_.push_back(std::move(handler));
    }
    void raise(const Args&... args) const {
        auto handlers = handlers_; // a handler may attach further handlers
        for (auto& h : handlers)
            h(args...);
    }

  private:
    std::vector<std::function<void(Args...)>> handlers_;
};

// ---- Network A ------------------------------------------------------------------

/// What an ad is asked for with. The game only ever uses the builder's defaults.
struct AdRequest {
    class Builder {
      public:
        AdRequest build() const { return {}; }
    };
};

struct AdSize {
    enum class Type { Banner, IabBanner, AnchoredAdaptive };
    Type type = Type::Banner;
    int width = 320; ///< density-independent units
    int height = 50;

    /// The standard banner, 320 x 50.
    static AdSize banner() { return {Type::Banner, 320, 50}; }
    /// The IAB full-size banner, 468 x 60.
    static AdSize iabBanner() { return {Type::IabBanner, 468, 60}; }
};

enum class AdPosition { Bottom };

class BannerView {
  public:
    virtual ~BannerView() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual void show() = 0;
    virtual void hide() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<std::string> onAdFailedToLoad; ///< the error message
};

class InterstitialAd {
  public:
    virtual ~InterstitialAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<std::string> onAdFailedToLoad;
    AdEvent<> onAdClosed;
};

struct Reward {
    std::string type;
    double amount = 0;
};

class RewardedAd {
  public:
    virtual ~RewardedAd() = default;
    virtual void loadAd(const AdRequest& request) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show() = 0;

    AdEvent<> onAdLoaded;
    AdEvent<std::string> onAdFailedToLoad;
    AdEvent<Reward> onUserEarnedReward;
    AdEvent<> onAdClosed;
};

class NetworkA {
  public:
    virtual ~NetworkA() = default;
    /// Starts the SDK; `done` hears its status once it is ready.
    virtual void initialize(std::function<void(const std::string& status)> done) = 0;
    /// Whether the app pauses in the background while a full-screen ad is up (iOS only).
    virtual void setiOSAppPauseOnBackground(bool pause) = 0;
    /// Pixels per density-independent unit of this device.
    virtual float deviceScale() const = 0;
    /// The anchored adaptive banner size for an orientation at a width (in
    /// density-independent units); the network decides the height.
    virtual AdSize anchoredAdaptiveBannerSize(Orientation orientation, int width) const = 0;

    virtual std::shared_ptr<BannerView> createBannerView(const std::string& adUnitId, AdSize size,
                                                         AdPosition position) = 0;
    virtual std::shared_ptr<InterstitialAd> createInterstitial(const std::string& adUnitId) = 0;
    virtual std::shared_ptr<RewardedAd> createRewardedAd(const std::string& adUnitId) = 0;
};

// ---- Network B ------------------------------------------------------------------

enum class ShowResult { Failed, Skipped, Finished };

/// Hears network B's news about its placements.
class NetworkBListener {
  public:
    virtual ~NetworkBListener() = default;
    virtual void OnOrvelAdsReady(const std::string& placementId) = 0;
    virtual void OnOrvelAdsDidError(const std::string& message) = 0;
    virtual void OnOrvelAdsDidStart(const std::string& placementId) = 0;
    virtual void OnOrvelAdsDidFinish(const std::string& placementId, ShowResult result) = 0;
};

enum class BannerPosition { BottomCenter };

struct BannerLoadOptions {
    std::function<void()> loadCallback;
    std::function<void(const std::string& message)> errorCallback;
};

class NetworkBBanner {
  public:
    virtual ~NetworkBBanner() = default;
    virtual void setPosition(BannerPosition position) = 0;
    virtual void load(const std::string& placementId, BannerLoadOptions options) = 0;
    virtual bool isLoaded() const = 0;
    virtual void show(const std::string& placementId) = 0;
    virtual void hide(bool destroy = false) = 0;
};

class NetworkB {
  public:
    virtual ~NetworkB() = default;
    /// The listener must stay alive until it is removed.
    virtual void addListener(NetworkBListener* listener) = 0;
    virtual void removeListener(NetworkBListener* listener) = 0;
    virtual void initialize(const std::string& gameId, bool testMode) = 0;
    virtual bool isInitialized() const = 0;
    virtual bool isReady(const std::string& placementId) const = 0;
    virtual void show(const std::string& placementId) = 0;
    virtual NetworkBBanner& banner() = 0;
};

// ---- Both -----------------------------------------------------------------------

/// Owns the two networks. They must outlive the engine they are set on: the ad manager
/// leaves network B's listeners when the engine tears its scene down.
class AdNetworks {
  public:
    AdNetworks(std::unique_ptr<NetworkA> a, std::unique_ptr<NetworkB> b);
    virtual ~AdNetworks();
    AdNetworks(const AdNetworks&) = delete;
    AdNetworks& operator=(const AdNetworks&) = delete;

    NetworkA& a() { return *a_; }
    NetworkB& b() { return *b_; }

    /// The back key went down. A full-screen ad on screen takes it and closes, as on a
    /// phone, and the game never hears of it: true then. No ad is on screen by default.
    virtual bool takeBackKey() { return false; }

    /// The networks of a build without ad SDKs: every call does nothing, no ad ever
    /// loads, no placement is ever ready and no event is ever sent.
    static AdNetworks& absent();

  private:
    std::unique_ptr<NetworkA> a_;
    std::unique_ptr<NetworkB> b_;
};

std::unique_ptr<NetworkA> makeAbsentNetworkA();
std::unique_ptr<NetworkB> makeAbsentNetworkB();

/// Pixels per density-independent unit of the current engine's screen (dpi / 160).
float screenDensityScale();

} // namespace engine
