/*
 * Provides ad networks that accept calls, do nothing and report no ad as loaded or ready. The two
 * factories build them, `AdNetworks` owns the pair, and `absent` shares one such pair across the
 * program. Callbacks handed to them are dropped uncalled, so game flow must not wait for one. The
 * size and scale queries still give usable numbers.
 */
#include "platform/ad_networks.h"

#include "platform/engine.h"

namespace engine {

namespace {

class AbsentBanner : public BannerView {
  public:
    void loadAd(const AdRequest&) override {}
    void show() override {}
    void hide() override {}
};

class AbsentInterstitial : public InterstitialAd {
  public:
    void loadAd(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

class AbsentRewarded : public RewardedAd {
  public:
    void loadAd(const AdRequest&) override {}
    bool isLoaded() const override { return false; }
    void show() override {}
};

class AbsentNetworkA : public NetworkA {
  public:
    // The callback is discarded, so work placed in it does not run.
    void initialize(std::function<void(const std::string&)>) override {}
    void setiOSAppPauseOnBackground(bool) override {}
    float deviceScale() const override { return screenDensityScale(); }
    // Keeps the requested width and borrows the standard banner's height, whatever the
    // orientation: a width of 411 gives 411 x 50.
    AdSize anchoredAdaptiveBannerSize(Orientation, int width) const override {
        return {AdSize::Type::AnchoredAdaptive, width, AdSize::banner().height};
    }
    std::shared_ptr<BannerView> createBannerView(const std::string&, AdSize, AdPosition) override {
        return std::make_shared<AbsentBanner>();
    }
    std::shared_ptr<InterstitialAd> createInterstitial(const std::string&) override {
        return std::make_shared<AbsentInterstitial>();
    }
    std::shared_ptr<RewardedAd> createRewardedAd(const std::string&) override {
        return std::make_shared<AbsentRewarded>();
    }
};

class AbsentBannerB : public NetworkBBanner {
  public:
    void setPosition(BannerPosition) override {}
    // Neither the load nor the error callback in the options is called.
    void load(const std::string&, BannerLoadOptions) override {}
    bool isLoaded() const override { return false; }
    void show(const std::string&) override {}
    void hide(bool) override {}
};

class AbsentNetworkB : public NetworkB {
  public:
    // The pointer is not stored, so removing a listener has nothing to undo.
    void addListener(NetworkBListener*) override {}
    void removeListener(NetworkBListener*) override {}
    void initialize(const std::string&, bool) override {}
    bool isInitialized() const override { return false; }
    bool isReady(const std::string&) const override { return false; }
    void show(const std::string&) override {}
    // The reference points into this object and is valid only as long as the network lives.
    NetworkBBanner& banner() override { return banner_; }

  private:
    AbsentBannerB banner_;
};

} // namespace

AdNetworks::AdNetworks(std::unique_ptr<NetworkA> a, std::unique_ptr<NetworkB> b)
    : a_(std::move(a)), b_(std::move(b)) {}

AdNetworks::~AdNetworks() = default;

AdNetworks& AdNetworks::absent() {
    // Built on the first call; later calls return the same object.
    static AdNetworks none(makeAbsentNetworkA(), makeAbsentNetworkB());
    return none;
}

std::unique_ptr<NetworkA> makeAbsentNetworkA() {
    return std::make_unique<AbsentNetworkA>();
}

std::unique_ptr<NetworkB> makeAbsentNetworkB() {
    return std::make_unique<AbsentNetworkB>();
}

// Needs a current engine. A dpi of 240 gives 1.5 and 160 gives 1.
float screenDensityScale() {
    return current().screen().dpi / 160.0f;
}

} // namespace engine
