#pragma once
// The two simulated ad networks the headless mode, the tests and the window use in
// place of real SDKs. Set them on the engine, which must not outlive them:
//
//   SimAdNetworks ads({SimNetworkAMode::Fill, SimNetworkBMode::Ready});
//   engine.setAdNetworks(&ads);
//
// A load or an initialisation is answered one frame after the call; a shown ad is on
// screen at once, until it is closed. A network that is off is absent: it records
// nothing, never loads, never becomes ready and sends no event.

#include "ads/sim/sim_device.h"
#include "platform/ad_networks.h"

#include <optional>
#include <string>
#include <string_view>
#include <vector>

enum class SimNetworkAMode { Fill, Fail, Off };
enum class SimNetworkBMode { Ready, Empty, Off };

struct SimAdOptions {
    SimNetworkAMode a = SimNetworkAMode::Fill;
    SimNetworkBMode b = SimNetworkBMode::Ready;
};

/// "fill", "fail", "off"; nothing for any other word.
std::optional<SimNetworkAMode> parseSimNetworkAMode(std::string_view word);
/// "ready", "empty", "off"; nothing for any other word.
std::optional<SimNetworkBMode> parseSimNetworkBMode(std::string_view word);

class SimNetworkA;
class SimNetworkB;

class SimAdNetworks : public engine::AdNetworks {
  public:
    explicit SimAdNetworks(SimAdOptions options = {});

    /// The calls and events since the previous take ("A.initialize", "B.ready video", ...).
    std::vector<std::string> takeLog() { return device_->log.take(); }
    /// The full-screen ad on screen: "A.interstitial", "A.rewarded", "B.video",
    /// "B.rewardedVideo"; nothing when none is.
    std::optional<std::string> adOnScreen() const { return device_->screen.name(); }
    /// The platform time the full-screen ad on screen appeared.
    double adShownAt() const { return device_->screen.shownAt(); }
    /// Closes the full-screen ad: watched to the end, or closed early (skipped).
    /// False when no ad is on screen.
    bool closeAd(bool watchedToEnd) { return device_->screen.close(watchedToEnd); }
    /// The back key closes the full-screen ad early, as its skip control does.
    bool takeBackKey() override { return closeAd(false); }
    /// A banner of either network is on screen.
    bool bannerShown() const;

  private:
    SimAdNetworks(std::shared_ptr<SimDevice> device, SimAdOptions options);

    std::shared_ptr<SimDevice> device_;
    SimNetworkA* simA_; ///< nullptr when network A is off
    SimNetworkB* simB_; ///< nullptr when network B is off
};
