#pragma once
// Simulated ad network B: once initialised, every placement is ready (or none is);
// a shown video stays on screen until it is closed.

#include "ads/sim/sim_device.h"
#include "platform/ad_networks.h"

class SimNetworkB : public engine::NetworkB {
  public:
    SimNetworkB(SimDevice& device, bool ready) : device_(device), ready_(ready), banner_(*this) {}

    void addListener(engine::NetworkBListener* listener) override;
    void removeListener(engine::NetworkBListener* listener) override;
    void initialize(const std::string& gameId, bool testMode) override;
    bool isInitialized() const override { return initialized_; }
    bool isReady(const std::string&) const override { return initialized_ && ready_; }
    void show(const std::string& placementId) override;
    engine::NetworkBBanner& banner() override { return banner_; }

    /// The banner was shown, has loaded and is not hidden.
    bool bannerShown() const { return banner_.visible(); }

  private:
    class Banner : public engine::NetworkBBanner {
      public:
        explicit Banner(SimNetworkB& network) : network_(network) {}
        void setPosition(engine::BannerPosition position) override;
        void load(const std::string& placementId, engine::BannerLoadOptions options) override;
        bool isLoaded() const override { return loaded_; }
        void show(const std::string& placementId) override;
        void hide(bool destroy) override;
        bool visible() const { return shown_ && loaded_; }

      private:
        SimNetworkB& network_;
        bool loaded_ = false;
        bool shown_ = false;
    };

    void finish(const std::string& placementId, engine::ShowResult result);
    /// Calls `f` for each listener, skipping those removed meanwhile.
    void tellListeners(const std::function<void(engine::NetworkBListener&)>& f);

    SimDevice& device_;
    bool ready_;
    bool initialized_ = false;
    std::vector<engine::NetworkBListener*> listeners_;
    std::shared_ptr<int> alive_ = std::make_shared<int>();
    Banner banner_;
};
