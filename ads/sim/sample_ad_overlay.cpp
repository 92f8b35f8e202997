/*
 * Draws the simulated networks' ads as ordinary scene nodes and turns taps on them into closing
 * calls. awake() builds a banner strip and a full-screen ad once, both inactive; onGui() then
 * sizes them to the screen and switches them on or off by what SimAdNetworks reports. No ad state
 * is kept here, so an overlay in a newly loaded scene picks up a running ad where it stands. The
 * child names given in awake() are the keys by which the later steps find the nodes.
 */
#include "ads/sim/sample_ad_overlay.h"

#include "ads/sim/sim_ad_networks.h"
#include "art/sprite_names.h"
#include "platform/components.h"
#include "platform/engine.h"

#include <cmath>

namespace {

// The height is fixed and the width follows the screen's shape: 1080x1920 gives 1080 units,
// 1920x1080 about 3413.
constexpr float kCanvasHeight = 1920;
constexpr float kBannerHeight = 150;
constexpr engine::Color kWhite{1, 1, 1, 1};

engine::Node* addLabel(engine::Node* parent, const char* name, std::string text, float fontSize,
                       engine::Vec3 at) {
    engine::Node* n = parent->addChild(name);
    n->setLocalPosition(at);
    n->addComponent<engine::Text>(std::move(text), fontSize, kWhite, engine::Size{900, 300});
    return n;
}

engine::Node* addControl(engine::Node* parent, const char* name, const char* sprite,
                         engine::Size size, std::string controlName, bool watchedToEnd) {
    engine::Node* n = parent->addChild(name);
    n->addComponent<engine::Image>(sprite, size);
    // The networks are looked up at the tap, not when the control is built, so no pointer can go
    // stale. With networks of another kind, or none, the tap does nothing.
    auto* binding = n->addComponent<engine::ClickBinding>([watchedToEnd](engine::Node*) {
        if (SimAdNetworks* ads = dynamic_cast<SimAdNetworks*>(engine::current().adNetworks()))
            ads->closeAd(watchedToEnd);
    });
    binding->controlName = std::move(controlName);
    return n;
}

} // namespace

engine::Node* addSampleAdOverlay(engine::SceneManager& scenes) {
    engine::Node* root = scenes.addRoot("SampleAdOverlay");
    // Turns canvas units into world units: the height of 1920 becomes 19.2.
    root->setLocalScale({0.01f, 0.01f, 1});
    root->addComponent<SampleAdOverlay>();
    return root;
}

SimAdNetworks* SampleAdOverlay::simulatedNetworks() {
    return dynamic_cast<SimAdNetworks*>(engine::current().adNetworks());
}

void SampleAdOverlay::awake() {
    engine::Node* banner = node()->addChild("Banner");
    banner->addComponent<engine::Image>(sprite::kAdCard, engine::Size{});
    addLabel(banner, "Label", "Sample ad", 48, {});
    banner->setActive(false);

    engine::Node* ad = node()->addChild("FullScreenAd");
    ad->addComponent<engine::Image>(sprite::kAdCard, engine::Size{});
    ad->addComponent<engine::ClickBinding>(); // a tap beside the controls lands on the ad
    addLabel(ad, "Title", "Sample ad \u2014 not a real advertisement", 64, {0, 200, 0});
    addLabel(ad, "Countdown", "", 48, {0, 0, 0});
    addControl(ad, "Close", sprite::kClose, {140, 140}, "ad-close", true);
    engine::Node* skip = addControl(ad, "Skip", sprite::kButton, {360, 140}, "ad-skip", false);
    skip->setLocalPosition({0, -600, 0});
    addLabel(skip, "Label", "Skip", 56, {});
    ad->setActive(false);
    // A scene loaded while an ad is up shows it from its first frame, and the first
    // taps land on it.
    onGui();
}

void SampleAdOverlay::layOut(float canvasWidth) {
    engine::Node* banner = node()->find("Banner");
    // Positions are measured from the centre. The strip's middle lies at (150 - 1920) / 2 = -885,
    // so it covers -960 to -810, the bottom edge.
    banner->setLocalPosition({0, (kBannerHeight - kCanvasHeight) / 2, 0});
    banner->getComponent<engine::Image>()->size = {canvasWidth, kBannerHeight};
    engine::Node* ad = node()->find("FullScreenAd");
    ad->getComponent<engine::Image>()->size = {canvasWidth, kCanvasHeight};
    // Keeps the control 110 units in from the top right corner: at a width of 1080 it sits at
    // (430, 850).
    ad->find("Close")->setLocalPosition({canvasWidth / 2 - 110, kCanvasHeight / 2 - 110, 0});
}

void SampleAdOverlay::onGui() {
    // Null when the engine has no simulated networks; both ads are then switched off.
    SimAdNetworks* ads = simulatedNetworks();
    const engine::Screen& screen = engine::current().screen();
    layOut(kCanvasHeight * static_cast<float>(screen.width) / static_cast<float>(screen.height));
    node()->find("Banner")->setActive(ads && ads->bannerShown());
    followFullScreenAd(ads);
    // Nodes made after the overlay would draw over it.
    if (ads && (ads->bannerShown() || ads->adOnScreen())) node()->setAsLastSibling();
}

void SampleAdOverlay::followFullScreenAd(SimAdNetworks* ads) {
    engine::Node* ad = node()->find("FullScreenAd");
    bool onScreen = ads && ads->adOnScreen();
    ad->setActive(onScreen);
    // Without an ad there is no start time to count from, so the labels are left as they were.
    if (!onScreen) return;
    // Counted from the network's own moment, which a scene loaded meanwhile keeps.
    double left = kAdSeconds - (engine::time() - ads->adShownAt());
    // Rounded up, so 4.2 s left reads as 5 and the text does not show 0 while time remains. An ad
    // shown at 10 s and seen at 12 s has 5 - 2 = 3 left.
    ad->findComponent<engine::Text>("Countdown")->text =
        left > 0 ? "Ad ends in " + std::to_string(static_cast<int>(std::ceil(left))) + " s"
                 : "Ad finished: tap \u2715 to close";
    // Once the ad has played, closing it is all that is left.
    ad->find("Skip")->setActive(left > 0);
}
