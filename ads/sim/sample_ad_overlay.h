#pragma once
// What the simulated ad networks put on the screen, plainly labelled as sample ads: a
// strip at the bottom while a banner is up, and a full-screen ad with a close control
// ("ad-close": watched to the end) and a skip control ("ad-skip": closed early) while
// an interstitial or a video is up. The window draws it like any other node.
//
// Add it last to every scene that may show ads:  addSampleAdOverlay(scenes);

#include "platform/node.h"
#include "platform/scene.h"

class SimAdNetworks;

class SampleAdOverlay : public engine::ComponentOf<SampleAdOverlay> {
  public:
    /// How long the sample full-screen ad counts down, in seconds.
    static constexpr double kAdSeconds = 5.0;

    void awake() override;
    void onGui() override;

  private:
    static SimAdNetworks* simulatedNetworks();
    void layOut(float canvasWidth);
    void followFullScreenAd(SimAdNetworks* ads);
};

/// Adds the overlay as the last root of the scene being built, in canvas units (one
/// unit is one pixel of a 1080x1920 screen).
engine::Node* addSampleAdOverlay(engine::SceneManager& scenes);
