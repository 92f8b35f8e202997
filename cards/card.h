#pragma once
// The record that every card object carries: suit, value, where it lies, and the flags
// that keep taps away while it moves.

#include "cards/constants.h"
#include "platform/node.h"
#include "platform/notification.h"

#include <functional>
#include <string>

class Card : public engine::ComponentOf<Card> {
  public:
    CardSymbols mSymbol = CardSymbols::Diamond;
    int mFaceValue = 0; ///< Ace 1 … King 13
    bool mIsFaceVisible = true;
    int mRowIndex = 0;    ///< pyramid row, 0 at the apex
    int mColumnIndex = 0; ///< place in the row, 0 at the left
    bool mIsFaceUpdated = false;
    bool mIsDeckCard = false;
    bool mIsPlayerCard = false; ///< dealt into the pyramid
    bool mIsDiscardCard = false;
    bool state = false;   ///< the raised state of `select`
    bool mInPlay = false; ///< flying to a new place: taps on it are ignored
    int mDealIndex = -1;  ///< the card's index in its game's deal, as the model names it

    /// Whether the table that holds the card takes taps now; unset, it does.
    std::function<bool()> mTableTakesTaps;
    static engine::Notification<engine::Node*> onCardDealAnimComplete;
    static engine::Notification<engine::Node*> onRotationComplete;
    /// Puts the class-wide state back to its start values.
    static void resetClassState();

    /// Shows the face and hides the back.
    void changeFace();
    /// Switches the hint glow.
    void showHalo(bool halo);
    /// The card's name: suit initial and value, "H12" for the Queen of hearts.
    std::string toString() const;

    // Handlers for the card's own animations and controls; the table calls none.
    bool select();
    void setSelected(bool selected, bool isDiscard);
    void onRotate();
    void onRotationCompleted();
    void onRotateComplete() { changeFace(); }
    void setFaceVisible() { changeFace(); }
    void onMoveComplete();
    void onRotateAnimComplete() {}
};
