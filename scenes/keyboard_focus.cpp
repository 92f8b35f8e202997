/*
 * Lets the keyboard play the scene: Tab steps through named controls in reading order, the arrows
 * jump between cards by direction, and a ring marks the focus. Pressing a node queues a tap at its
 * centre on the screen, so the key takes the same path as a finger. Positions are compared in
 * screen coordinates, where y grows downward. Both ways of moving accept a node only if
 * reachable() does, and update() tests the focus again after the keys, before the ring is drawn
 * around it.
 */
#include "scenes/keyboard_focus.h"

#include "art/sprite_names.h"
#include "platform/engine.h"
#include "platform/idle.h"

#include <algorithm>
#include <cmath>
#include <limits>

using engine::Node;
using engine::Vec3;

namespace {

/// The ring stands this far out around what it marks, in the node's own units.
constexpr float kRingMargin = 14;

// A binding without a handler counts as none: a dialog's backdrop has one merely to swallow taps.
engine::ClickBinding* bindingOf(Node* n) {
    auto* b = n->getComponent<engine::ClickBinding>();
    return b && b->handler ? b : nullptr;
}

} // namespace

Vec3 KeyboardFocus::centreOf(Node* n) const {
    engine::Rect r = engine::current().screenRect(n);
    return {r.x + r.w / 2, r.y + r.h / 2, 0};
}

bool KeyboardFocus::reachable(Node* n) const {
    // The order matters: null and destroyed nodes are ruled out before anything else is asked of
    // them.
    if (!n || n->isDestroyed() || !n->activeInHierarchy() || !bindingOf(n)) return false;
    Vec3 c = centreOf(n);
    // The node itself must be hit at its centre, the point tapFocus taps. A card with a covered
    // corner still passes; one with its centre covered does not.
    return engine::current().hitTest(c.x, c.y) == n;
}

void KeyboardFocus::update() {
    for (const std::string& key : engine::current().input().keysDown()) {
        if (key == "Tab" || key == "Shift+Tab") moveOverControls(key == "Tab" ? 1 : -1);
        if (key == "Left") moveOverCards(-1, 0);
        if (key == "Right") moveOverCards(1, 0);
        if (key == "Up") moveOverCards(0, -1);
        if (key == "Down") moveOverCards(0, 1);
        if (key == "Return" || key == "Keypad Enter" || key == "Space") tapFocus(key);
    }
    // What left the screen, or went under a dialog, loses the focus.
    if (focus_ && !reachable(focus_.get())) focus(nullptr);
    // Runs even when no key was pressed, since the focused node may have moved.
    followFocus();
}

void KeyboardFocus::focus(Node* n) {
    if (Node* old = focus_.get()) {
        // Keeps the place of the node that loses the focus, so that the arrows can go on from
        // there after a card has been removed.
        last_ = centreOf(old);
        hasLast_ = true;
    }
    focus_ = n;
    // The ring is made at the first focus, so a scene played by touch has none. Its size stays
    // empty until followFocus sets it.
    if (!ring_) {
        Node* ring = node()->addChild("FocusRing");
        ring->addComponent<engine::Image>(sprite::kFocusRing, engine::Size{});
        ring_ = ring;
    }
    followFocus();
}

void KeyboardFocus::followFocus() {
    Node* ring = ring_.get();
    if (!ring) return;
    Node* n = focus_.get();
    ring->setActive(n != nullptr);
    if (!n) return;
    // Drawn over the whole scene, so that no neighbour hides a part of it.
    ring->setPosition(n->position());
    // The ring hangs under this component's node, not under the marked one, so it copies the full
    // scale. That fits as long as this component's node is itself unscaled.
    ring->setLocalScale(n->lossyScale());
    // The binding is there because a node has passed reachable() before it gets here as the focus.
    engine::Size area = bindingOf(n)->area();
    ring->getComponent<engine::Image>()->size = {area.w + 2 * kRingMargin,
                                                 area.h + 2 * kRingMargin};
}

void KeyboardFocus::moveOverControls(int step) {
    std::vector<Node*> controls;
    for (auto& root : engine::current().scenes().roots())
        root->visit([&](Node& n) {
            auto* b = bindingOf(&n);
            // The name tells controls from other things that take taps, such as the felt, which
            // has a handler but no name.
            if (b && !b->controlName.empty() && reachable(&n)) controls.push_back(&n);
        });
    if (controls.empty()) return;
    // In reading order: top to bottom, then left to right.
    std::stable_sort(controls.begin(), controls.end(), [this](Node* a, Node* b) {
        Vec3 ca = centreOf(a), cb = centreOf(b);
        // Centres within a pixel of the same height count as one row, so rounding does not upset
        // the order from left to right.
        if (std::abs(ca.y - cb.y) > 1) return ca.y < cb.y;
        return ca.x < cb.x;
    });
    auto at = std::find(controls.begin(), controls.end(), focus_.get());
    long count = static_cast<long>(controls.size());
    // Without a focused control, Tab starts at the first and Shift+Tab at the last. Adding count
    // keeps the remainder from going negative: from the first of four, a step back gives (0 - 1 +
    // 4) % 4 = 3.
    long next = at == controls.end() ? (step > 0 ? 0 : count - 1)
                                     : ((at - controls.begin()) + step + count) % count;
    focus(controls[static_cast<std::size_t>(next)]);
}

void KeyboardFocus::moveOverCards(float dx, float dy) {
    if (!cards_) return;
    std::vector<Node*> cards;
    for (Node* card : cards_())
        if (reachable(card)) cards.push_back(card);
    if (cards.empty()) return;
    const engine::Screen& screen = engine::current().screen();
    // From the focused card (or where the last one was); at first from the bottom left.
    Vec3 from = focus_     ? centreOf(focus_.get())
                : hasLast_ ? last_
                           : Vec3{0, static_cast<float>(screen.height), 0};
    bool fromCard = focus_ && std::find(cards.begin(), cards.end(), focus_.get()) != cards.end();
    Node* best = nullptr;
    float bestScore = std::numeric_limits<float>::max();
    for (Node* card : cards) {
        Vec3 c = centreOf(card);
        // Distance in the arrow's direction, negative for what lies behind; across is the distance
        // to the side of that line.
        float along = (c.x - from.x) * dx + (c.y - from.y) * dy;
        float across = std::abs((c.x - from.x) * dy - (c.y - from.y) * dx);
        // Only cards that lie that way, once a card has the focus; the nearest first,
        // and those straight ahead before those aside.
        if (fromCard && along <= 1) continue;
        // Sideways distance counts double. For Right, a card 30 ahead and 10 aside scores 50 and
        // loses to one 45 straight ahead. The absolute value matters when no card has the focus,
        // as cards behind are then candidates too.
        float score = std::abs(along) + 2 * across;
        if (score < bestScore) {
            bestScore = score;
            best = card;
        }
    }
    // With nothing in that direction the focus stays where it is.
    if (best) focus(best);
}

void KeyboardFocus::tapFocus(const std::string& key) {
    Node* target = focus_.get();
    if (!target) {
        const std::vector<std::string> confirm = {"win-ok", "newgame-yes", "quit-yes"};
        // With no focus, Space goes to the deck and both Enter keys to a dialog's confirming
        // button. If no such control can be tapped, the key does nothing.
        auto at = engine::controlTapPoint(
            engine::current(), key == "Space" ? std::vector<std::string>{"deck"} : confirm);
        if (at) engine::current().queueTap(at->x, at->y);
        return;
    }
    Vec3 c = centreOf(target);
    engine::current().queueTap(c.x, c.y);
}
