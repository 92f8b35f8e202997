#pragma once
// Play from the keyboard alone: Tab and Shift+Tab move a visible focus over the
// controls a finger could tap now, the arrows over the cards in play, and Return or
// Space taps what has the focus as a finger would. With nothing focused, Return says
// yes to the dialog on screen and Space taps the deck.

#include "platform/components.h"
#include "platform/node.h"

#include <functional>
#include <string>
#include <vector>

class KeyboardFocus : public engine::ComponentOf<KeyboardFocus> {
  public:
    /// The cards in play that the arrows move over (none outside the table).
    using CardsInPlay = std::function<std::vector<engine::Node*>()>;
    explicit KeyboardFocus(CardsInPlay cards = {}) : cards_(std::move(cards)) {}

    void update() override;
    /// What has the focus, if anything.
    engine::Node* focused() const { return focus_.get(); }

  private:
    void moveOverControls(int step);
    void moveOverCards(float dx, float dy);
    void tapFocus(const std::string& key);
    void focus(engine::Node* n);
    /// Keeps the ring on what has the focus as it moves.
    void followFocus();
    /// Whether a tap at the node's centre would land on it.
    bool reachable(engine::Node* n) const;
    engine::Vec3 centreOf(engine::Node* n) const;

    CardsInPlay cards_;
    engine::NodeRef focus_;
    engine::NodeRef ring_;
    /// Where the last focus was, for the arrows after its card left the table.
    engine::Vec3 last_;
    bool hasLast_ = false;
};
