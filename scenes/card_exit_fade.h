#pragma once
// A card that leaves the table (a pair or a King) spins as it flies off and is hidden
// when its flight ends. It fades out on the way, so that it is gone before then rather
// than vanishing in mid-air, and takes no taps meanwhile: it flies over the side
// controls, whose taps are theirs. A card that comes back (undo) shows whole again.

#include "platform/components.h"
#include "platform/node.h"

#include <utility>
#include <vector>

class CardExitFade : public engine::ComponentOf<CardExitFade> {
  public:
    /// Seconds of spinning before the fade begins, and the fade's length.
    static constexpr double kFadeAfter = 0.25;
    static constexpr double kFadeSeconds = 0.4;
    /// Frames without a turn after which a spin counts as over.
    static constexpr int kStillFrames = 3;

    void onEnable() override;
    void update() override;

  private:
    /// The card's turn in the table's plane, in radians.
    float turn() const;
    void fadeTo(float opacity);
    void restore();

    float lastTurn_ = 0;
    bool turnedLastFrame_ = false;
    double spinStart_ = -1; ///< platform time the spin was seen, or -1
    int stillFrames_ = 0;
    std::vector<std::pair<engine::Image*, float>> images_;
    std::vector<std::pair<engine::Text*, float>> texts_;
    engine::Size tapArea_; ///< the card's own, while it takes no taps
};
