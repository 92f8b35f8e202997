/*
 * Copies the deck's deal number into the text on update, assigning only when the wording changed.
 */
#include "cards/deal_label.h"

std::string DealLabel::textOf(std::optional<std::uint32_t> deal) {
    return deal ? "Deal " + std::to_string(*deal) : "";
}

void DealLabel::update() {
    if (!mDeck || !mText) return;
    std::string text = textOf(mDeck->mDealNumber);
    if (mText->text != text) mText->text = std::move(text);
}
