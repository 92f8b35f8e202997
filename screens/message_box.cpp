/*
 * Fills the win dialog's labels and slides its panel in or out. The `show` overloads that take
 * text set labels and visible nodes before the slide starts. All of them share `slide_`, so a call
 * made during a slide replaces it.
 */
#include "screens/message_box.h"

#include "platform/components.h"
#include "screens/dialog_slide.h"

namespace {
void setLabel(engine::Node* n, const std::string& text) {
    // A null node, or one without a Text component, is left alone.
    if (auto* label = n ? n->getComponent<engine::Text>() : nullptr) label->text = text;
}
void setActive(engine::Node* n, bool on) {
    if (n) n->setActive(on);
}
} // namespace

void MessageBox::show(const std::string& score, const std::string& time, const std::string& moves) {
    isShowing = true;
    setLabel(mInfoMsg, "");
    setLabel(mScore, "Score: " + score);
    setLabel(mTime, "Time: " + time);
    setLabel(mMoves, "Moves: " + moves);
    setActive(mMessage, true);
    setActive(mOkButton, true);
    dialog_slide::slide(mDialog, true, slide_);
}

void MessageBox::show(const std::string& message) {
    isShowing = true;
    setLabel(mInfoMsg, "");
    setLabel(mMessage, message);
    setActive(mMessage, true);
    setActive(mOkButton, true);
    dialog_slide::slide(mDialog, true, slide_);
}

void MessageBox::show(const std::string& /*title*/, const std::string& message) {
    isShowing = true;
    setActive(mMessage, false);
    setActive(mInfoMsg, true);
    setLabel(mMessage, "");
    setLabel(mInfoMsg, message);
    setActive(mOkButton, false);
    dialog_slide::slide(mDialog, true, slide_);
}

// Brings the panel back with whatever texts and controls it last had.
void MessageBox::show() {
    isShowing = true;
    dialog_slide::slide(mDialog, true, slide_);
}

void MessageBox::hide() {
    // The flag drops at once, while the panel is still sliding out.
    isShowing = false;
    dialog_slide::slide(mDialog, false, slide_);
}
