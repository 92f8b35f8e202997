/*
 * Tweens a panel between its two places; with no panel, `running` ends up null.
 */
#include "screens/dialog_slide.h"

namespace dialog_slide {

void slide(engine::Node* panel, bool shown, engine::TweenPtr& running) {
    if (running) running->kill();
    running = panel ? engine::localMove(panel, shown ? kShown : kHidden, kSeconds) : nullptr;
}

} // namespace dialog_slide
