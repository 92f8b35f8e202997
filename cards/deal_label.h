#pragma once
// The deal's number on the table, small and quiet: "Deal 123456", "Daily · 14 March"
// for the deal of the day, nothing for a stacked deal.

#include "cards/deck.h"
#include "platform/components.h"
#include "solver/daily_deal.h"

#include <optional>

class DealLabel : public engine::ComponentOf<DealLabel> {
  public:
    Deck* mDeck = nullptr;
    engine::Text* mText = nullptr;
    /// The day of the deal of the day in play, if it is one.
    const std::optional<solver::CalendarDate>* mDaily = nullptr;

    /// The label's text for a deal number.
    static std::string textOf(std::optional<std::uint32_t> deal,
                              const std::optional<solver::CalendarDate>& daily = {});
    void update() override;
};
