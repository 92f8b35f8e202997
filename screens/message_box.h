#pragma once
// The win dialog: the result of the game (score, time, moves) or a message, and an OK
// control.

#include "platform/node.h"
#include "platform/tween.h"

#include <string>

class MessageBox : public engine::ComponentOf<MessageBox> {
  public:
    engine::Node* mDialog = nullptr;  ///< the panel that slides in and out
    engine::Node* mMessage = nullptr; ///< the result block, or a one-line message
    engine::Node* mInfoMsg = nullptr;
    engine::Node* mScore = nullptr;
    engine::Node* mTime = nullptr;
    engine::Node* mMoves = nullptr;
    bool isShowing = false;
    engine::Node* mOkButton = nullptr;
    /// A quiet line under the figures when the win is a new best; empty otherwise.
    engine::Text* mBests = nullptr;

    void show(const std::string& score, const std::string& time, const std::string& moves);
    void show(const std::string& message);
    /// An information line; the title is not shown and there is no OK control.
    void show(const std::string& title, const std::string& message);
    void show();
    void hide();
    void close() { hide(); }
    void onOk() { hide(); }

  private:
    engine::TweenPtr slide_;
};
