#pragma once
// A yes/no question that slides in over the screen. The new-game and the quit
// confirmation are both made of it.

#include "platform/components.h"
#include "platform/node.h"
#include "screens/dialog_slide.h"

#include <string>

template <class Derived> class ConfirmDialog : public engine::ComponentOf<Derived> {
  public:
    engine::Node* mQuitDialog = nullptr; ///< the panel that slides in and out
    engine::Node* mMessage = nullptr;    ///< holds the question's text label
    bool isShowing = false;

    void show() {
        isShowing = true;
        dialog_slide::slide(mQuitDialog, true, slide_);
    }
    void show(const std::string& msg) {
        if (auto* text = mMessage ? mMessage->getComponent<engine::Text>() : nullptr)
            text->text = msg;
        show();
    }
    void hide() {
        isShowing = false;
        dialog_slide::slide(mQuitDialog, false, slide_);
    }
    void onYes() { hide(); }
    void onNo() { hide(); }

  private:
    engine::TweenPtr slide_;
};
