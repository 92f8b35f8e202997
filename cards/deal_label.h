#pragma once
// The deal's number on the table, small and quiet: "Deal 123456", nothing for a
// stacked deal.

#include "cards/deck.h"
#include "platform/components.h"

class DealLabel : public engine::ComponentOf<DealLabel> {
  public:
    Deck* mDeck = nullptr;
    engine::Text* mText = nullptr;

    /// The label's text for a deal number.
    static std::string textOf(std::optional<std::uint32_t> deal);
    void update() override;
};
