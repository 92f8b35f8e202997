#include "screens/rotate.h"

#include "platform/tween.h"

void Rotate::start() {
    thisTransform = node();
    // In the fast mode a target of -720 degrees is the nearest whole turn: the node
    // makes one clockwise turn per loop.
    engine::rotate(thisTransform, {0, 0, -720}, 3, engine::RotateMode::Fast)
        ->setEase(engine::Ease::Linear)
        .setLoops(-1, engine::LoopType::Restart)
        .setFrameRate(kFrameRate);
}
