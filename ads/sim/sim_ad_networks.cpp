/*
 * Builds the pair of simulated networks from the chosen modes and answers for both at once. Each
 * network is either simulated or the engine's absent one, and the simulated ones share a
 * SimDevice, which holds the call log and the single full-screen slot.
 */
#include "ads/sim/sim_ad_networks.h"

#include "ads/sim/sim_network_a.h"
#include "ads/sim/sim_network_b.h"

namespace {

std::unique_ptr<engine::NetworkA> makeNetworkA(SimDevice& device, SimNetworkAMode mode) {
    if (mode == SimNetworkAMode::Off) return engine::makeAbsentNetworkA();
    // Off was handled above, so a false flag here can only mean Fail.
    return std::make_unique<SimNetworkA>(device, mode == SimNetworkAMode::Fill);
}

std::unique_ptr<engine::NetworkB> makeNetworkB(SimDevice& device, SimNetworkBMode mode) {
    if (mode == SimNetworkBMode::Off) return engine::makeAbsentNetworkB();
    return std::make_unique<SimNetworkB>(device, mode == SimNetworkBMode::Ready);
}

} // namespace

// The match is exact and case-sensitive: "Fill" gives nothing.
std::optional<SimNetworkAMode> parseSimNetworkAMode(std::string_view word) {
    if (word == "fill") return SimNetworkAMode::Fill;
    if (word == "fail") return SimNetworkAMode::Fail;
    if (word == "off") return SimNetworkAMode::Off;
    return std::nullopt;
}

std::optional<SimNetworkBMode> parseSimNetworkBMode(std::string_view word) {
    if (word == "ready") return SimNetworkBMode::Ready;
    if (word == "empty") return SimNetworkBMode::Empty;
    if (word == "off") return SimNetworkBMode::Off;
    return std::nullopt;
}

SimAdNetworks::SimAdNetworks(SimAdOptions options)
    : SimAdNetworks(std::make_shared<SimDevice>(), options) {}

// The base class is constructed before the members, yet its networks need the device. So the
// public constructor makes the device first and passes it in; it moves to device_ only after both
// networks have used it. The casts give null for an absent network.
SimAdNetworks::SimAdNetworks(std::shared_ptr<SimDevice> device, SimAdOptions options)
    : AdNetworks(makeNetworkA(*device, options.a), makeNetworkB(*device, options.b)),
      device_(std::move(device)), simA_(dynamic_cast<SimNetworkA*>(&a())),
      simB_(dynamic_cast<SimNetworkB*>(&b())) {}

bool SimAdNetworks::bannerShown() const {
    return (simA_ && simA_->bannerShown()) || (simB_ && simB_->bannerShown());
}
