#include "ads/ads_manager.h"
#include "ads/sim/sample_ad_overlay.h"
#include "scenes/scenes.h"

void addAdvertising(engine::SceneManager& scenes, const GameOptions& options) {
    // Only the first manager of a run stays; one in a later scene removes itself.
    auto* ads = scenes.addRoot("AdsManager")->addComponent<AdsManager>();
    ads->useAds = options.useAds;
    ads->useTestAds = options.useTestAds;
    ads->admobPriority = options.admobPriority;
    ads->admobBannerPriority = options.admobBannerPriority;
    addSampleAdOverlay(scenes);
}
