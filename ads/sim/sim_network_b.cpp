/*
 * Plays ad network B on the device's log and screen, reporting to a list of listeners instead of
 * raising events on each ad. The answer to initialize marks the network initialised and, if it is
 * set to be ready, announces the placements. From then on show puts a video on the screen, and
 * closing it sends the finish report; a show that cannot start reports failure at once. The banner
 * keeps its own flags and answers a load through the callbacks passed with it.
 */
#include "ads/sim/sim_network_b.h"

#include <algorithm>

namespace {

/// The placements this game's network B account has, announced once they are ready.
const std::vector<std::string> kPlacements{"banner", "video", "rewardedVideo"};

const char* resultName(engine::ShowResult result) {
    switch (result) {
    case engine::ShowResult::Failed:
        return "failed";
    case engine::ShowResult::Skipped:
        return "skipped";
    case engine::ShowResult::Finished:
        return "finished";
    }
    return "?";
}

} // namespace

void SimNetworkB::addListener(engine::NetworkBListener* listener) {
    device_.log.add("B.addListener");
    listeners_.push_back(listener);
}

void SimNetworkB::removeListener(engine::NetworkBListener* listener) {
    device_.log.add("B.removeListener");
    // Removes every equal entry, so a listener added twice is gone after one call.
    std::erase(listeners_, listener);
}

void SimNetworkB::initialize(const std::string& gameId, bool testMode) {
    device_.log.add("B.initialize " + gameId + " test=" + (testMode ? "1" : "0"));
    answerNextFrame(alive_, [this] {
        initialized_ = true;
        // A network with nothing ready still counts as initialised; its listeners hear nothing and
        // isReady stays false.
        if (!ready_) return;
        for (const std::string& placement : kPlacements) {
            device_.log.add("B.ready " + placement);
            tellListeners([&](engine::NetworkBListener& l) { l.OnOrvelAdsReady(placement); });
        }
    });
}

void SimNetworkB::show(const std::string& placementId) {
    device_.log.add("B.show " + placementId);
    if (!isReady(placementId) || device_.screen.busy()) {
        // The failure is reported inside this call, with no start report before it, so a listener
        // must not expect the two in pairs.
        finish(placementId, engine::ShowResult::Failed);
        return;
    }
    device_.log.add("B.start " + placementId);
    tellListeners([&](engine::NetworkBListener& l) { l.OnOrvelAdsDidStart(placementId); });
    // placementId is captured by value because the callback runs after show has returned, when the
    // caller's string may be gone.
    device_.screen.put("B." + placementId, alive_, [this, placementId](bool watchedToEnd) {
        finish(placementId,
               watchedToEnd ? engine::ShowResult::Finished : engine::ShowResult::Skipped);
    });
}

void SimNetworkB::finish(const std::string& placementId, engine::ShowResult result) {
    device_.log.add("B.finish " + placementId + " " + resultName(result));
    tellListeners([&](engine::NetworkBListener& l) { l.OnOrvelAdsDidFinish(placementId, result); });
}

void SimNetworkB::tellListeners(const std::function<void(engine::NetworkBListener&)>& f) {
    // Goes through a copy, since a listener may add or remove listeners while being told. The
    // lookup in the live list skips one that an earlier call removed; one added meanwhile waits
    // for the next report.
    for (engine::NetworkBListener* l : std::vector(listeners_))
        if (std::find(listeners_.begin(), listeners_.end(), l) != listeners_.end()) f(*l);
}

void SimNetworkB::Banner::setPosition(engine::BannerPosition position) {
    switch (position) {
    case engine::BannerPosition::BottomCenter:
        network_.device_.log.add("B.banner.setPosition bottom-center");
        break;
    }
}

void SimNetworkB::Banner::load(const std::string& placementId, engine::BannerLoadOptions options) {
    network_.device_.log.add("B.banner.load " + placementId);
    answerNextFrame(network_.alive_, [this, options] {
        // Set before either callback runs, so that isLoaded already gives the new answer inside
        // it. Both callbacks may be empty.
        loaded_ = network_.ready_;
        if (loaded_ && options.loadCallback) options.loadCallback();
        if (!loaded_ && options.errorCallback) options.errorCallback("No fill");
    });
}

void SimNetworkB::Banner::show(const std::string& placementId) {
    network_.device_.log.add("B.banner.show " + placementId);
    shown_ = true;
}

void SimNetworkB::Banner::hide(bool destroy) {
    network_.device_.log.add("B.banner.hide");
    shown_ = false;
    // A plain hide keeps the banner loaded for the next show; after destroy it takes a new load to
    // become visible.
    if (destroy) loaded_ = false;
}
