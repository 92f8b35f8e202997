/*
 * Keeps the label's text in step with the deck, a daily date taking precedence over the number,
 * and writes only when the text differs.
 */
#include "cards/deal_label.h"

std::string DealLabel::textOf(std::optional<std::uint32_t> deal,
                              const std::optional<solver::CalendarDate>& daily) {
    if (daily) return solver::dailyLabel(*daily);
    return deal ? "Deal " + std::to_string(*deal) : "";
}

void DealLabel::update() {
    if (!mDeck || !mText) return;
    std::string text = textOf(mDeck->mDealNumber, mDaily ? *mDaily : std::nullopt);
    if (mText->text != text) mText->text = std::move(text);
}
