#pragma once
// Simulated ad network A: banner views, interstitials and rewarded ads that either
// always fill or always fail, one frame after they were asked to load.

#include "ads/sim/sim_device.h"
#include "platform/ad_networks.h"

class SimBannerView;

class SimNetworkA : public engine::NetworkA {
  public:
    SimNetworkA(SimDevice& device, bool fill) : device_(device), fill_(fill) {}

    void initialize(std::function<void(const std::string&)> done) override;
    void setiOSAppPauseOnBackground(bool) override {}
    float deviceScale() const override { return engine::screenDensityScale(); }
    engine::AdSize anchoredAdaptiveBannerSize(engine::Orientation orientation,
                                              int width) const override;

    std::shared_ptr<engine::BannerView> createBannerView(const std::string& adUnitId,
                                                         engine::AdSize size,
                                                         engine::AdPosition position) override;
    std::shared_ptr<engine::InterstitialAd>
    createInterstitial(const std::string& adUnitId) override;
    std::shared_ptr<engine::RewardedAd> createRewardedAd(const std::string& adUnitId) override;

    /// A banner view was shown and has filled, and is not hidden.
    bool bannerShown() const;

  private:
    SimDevice& device_;
    bool fill_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    std::vector<std::weak_ptr<SimBannerView>> banners_;
};
