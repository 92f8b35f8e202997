/*
 * Plays ad network A on a simulated device: requests are written to the device's log, and the
 * answers to initialize and to a load go through answerNextFrame instead of coming inside the
 * call. The ads handed out share the device and one fixed fill setting, which decides whether a
 * load sets the loaded state and which event it raises. A full-screen ad has to be loaded before
 * show puts it on the device's screen; its close callback then raises the final events, and the
 * next show needs a new load.
 */
#include "ads/sim/sim_network_a.h"

#include <algorithm>

namespace {

std::string sizeName(engine::AdSize size) {
    switch (size.type) {
    case engine::AdSize::Type::Banner:
        return "banner";
    case engine::AdSize::Type::IabBanner:
        return "iab";
    case engine::AdSize::Type::AnchoredAdaptive:
        // The width is part of the name, so an adaptive banner 360 wide is logged as
        // "adaptive:360".
        return "adaptive:" + std::to_string(size.width);
    }
    return "?";
}

const char* positionName(engine::AdPosition position) {
    switch (position) {
    case engine::AdPosition::Bottom:
        return "bottom";
    }
    return "?";
}

/// Loads once, one frame after being asked; `kind` names the ad in the record.
template <class Ad>
class SimLoadable : public Ad, public std::enable_shared_from_this<SimLoadable<Ad>> {
  public:
    SimLoadable(SimDevice& device, bool fill, std::string kind)
        : device_(device), fill_(fill), kind_(std::move(kind)) {}

    void loadAd(const engine::AdRequest&) override {
        device_.log.add(kind_ + ".load");
        // The lambda holds a bare this, so the weak pointer goes along to tell whether the ad
        // still exists. That works only for an ad owned by a shared_ptr, as make_shared provides
        // below.
        answerNextFrame(this->weak_from_this(), [this] { answerLoad(); });
    }

  protected:
    void record(const std::string& what) { device_.log.add(kind_ + "." + what); }
    SimDevice& device_;
    bool loaded_ = false;

  private:
    void answerLoad() {
        // Set before the event is raised, so that a handler asking isLoaded or calling show at
        // once sees the new state. A failed load also clears an earlier success.
        loaded_ = fill_;
        if (fill_) {
            record("loaded");
            this->onAdLoaded.raise();
        } else {
            record("failed");
            this->onAdFailedToLoad.raise("No fill");
        }
    }
    bool fill_;
    std::string kind_;
};

/// A full-screen ad: `show` puts a loaded ad on the screen until `close`.
template <class Ad> class SimFullScreen : public SimLoadable<Ad> {
  public:
    using SimLoadable<Ad>::SimLoadable;
    // The base depends on Ad, so its members must be named through this->; a bare loaded_ would
    // not be found.
    bool isLoaded() const override { return this->loaded_; }
    void show() override {
        this->record("show");
        // The attempt is logged either way, but without a loaded ad or with the screen taken no
        // event follows. In the second case the ad stays loaded for a later try.
        if (!this->loaded_ || this->device_.screen.busy()) return;
        this->loaded_ = false; // an ad is shown once
        this->device_.screen.put(screenName(), this->weak_from_this(),
                                 [this](bool watchedToEnd) { close(watchedToEnd); });
    }

  private:
    std::string screenName() const;
    void close(bool watchedToEnd);
};

using SimInterstitial = SimFullScreen<engine::InterstitialAd>;
using SimRewarded = SimFullScreen<engine::RewardedAd>;

// These specialisations must stand before the first use that would instantiate the members, here
// the make_shared calls in the create functions.
template <> std::string SimInterstitial::screenName() const {
    return "A.interstitial";
}
template <> void SimInterstitial::close(bool) {
    record("closed");
    onAdClosed.raise();
}

template <> std::string SimRewarded::screenName() const {
    return "A.rewarded";
}
// The reward is raised before the closing, so a handler of onAdClosed can already count on it. An
// ad left early raises onAdClosed alone.
template <> void SimRewarded::close(bool watchedToEnd) {
    if (watchedToEnd) {
        record("earned");
        onUserEarnedReward.raise({"coins", 1});
    }
    record("closed");
    onAdClosed.raise();
}

} // namespace

// Stands outside the unnamed namespace because the header declares this class for its list of weak
// pointers.
class SimBannerView : public SimLoadable<engine::BannerView> {
  public:
    using SimLoadable::SimLoadable;
    void show() override {
        record("show");
        shown_ = true;
    }
    void hide() override {
        record("hide");
        shown_ = false;
    }
    // show and the load's answer may come in either order; the banner is visible once both have
    // happened. hide keeps loaded_, so showing it again needs no new load.
    bool visible() const { return shown_ && loaded_; }

  private:
    bool shown_ = false;
};

void SimNetworkA::initialize(std::function<void(const std::string&)> done) {
    device_.log.add("A.initialize");
    answerNextFrame(alive_, [done] {
        if (done) done("initialized");
    });
}

engine::AdSize SimNetworkA::anchoredAdaptiveBannerSize(engine::Orientation orientation,
                                                       int width) const {
    // About 15 % of the width in portrait and 10 % in landscape, within 50 to 90.
    bool portrait = orientation == engine::Orientation::Portrait ||
                    orientation == engine::Orientation::PortraitUpsideDown;
    // Integer arithmetic, then the limits: a width of 400 gives 60 in portrait, but 40 in
    // landscape, which is raised to 50. A width of 1080 in portrait gives 162, cut to 90.
    int height = std::clamp(width * (portrait ? 15 : 10) / 100, 50, 90);
    return {engine::AdSize::Type::AnchoredAdaptive, width, height};
}

std::shared_ptr<engine::BannerView> SimNetworkA::createBannerView(const std::string& adUnitId,
                                                                  engine::AdSize size,
                                                                  engine::AdPosition position) {
    device_.log.add("A.banner.create " + adUnitId + " " + sizeName(size) + " " +
                    positionName(position));
    auto banner = std::make_shared<SimBannerView>(device_, fill_, "A.banner");
    // The list does not keep banners alive; clearing out expired entries here stops it from
    // growing with each banner created.
    std::erase_if(banners_, [](auto& b) { return b.expired(); });
    banners_.push_back(banner);
    return banner;
}

std::shared_ptr<engine::InterstitialAd>
SimNetworkA::createInterstitial(const std::string& adUnitId) {
    device_.log.add("A.interstitial.create " + adUnitId);
    return std::make_shared<SimInterstitial>(device_, fill_, "A.interstitial");
}

std::shared_ptr<engine::RewardedAd> SimNetworkA::createRewardedAd(const std::string& adUnitId) {
    device_.log.add("A.rewarded.create " + adUnitId);
    return std::make_shared<SimRewarded>(device_, fill_, "A.rewarded");
}

bool SimNetworkA::bannerShown() const {
    return std::any_of(banners_.begin(), banners_.end(), [](auto& weak) {
        auto b = weak.lock();
        return b && b->visible();
    });
}
