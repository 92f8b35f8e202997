#pragma once
// Spins its node endlessly (the sunburst behind the title's logo).

#include "platform/node.h"

class Rotate : public engine::ComponentOf<Rotate> {
  public:
    engine::Node* thisTransform = nullptr; ///< the node's own transform

    /// One turn every 3 s, at an even speed, for as long as the node lives.
    void start() override;
    /// A turn this slow looks smooth at this many frames a second.
    static constexpr float kFrameRate = 15;
};
