// Hints: the order and keys of the search, the display of pairs and Kings with its
// timing and toast texts, the refusals, and a new game in the middle of a display.

#include "table_fixture.h"

#include <functional>

using engine::Node;

namespace {

// Reads the outcome of a hint from two sides: what the search returns, and what the table shows of
// it (toast text and alpha, glow). The tests play on the simulated clock, so each one notes the
// time just before pressing "hint" and measures every offset from it.
class HintTest : public TableTest {
  public:
    /// The hints found now, as "key [first second]".
    std::vector<std::string> hintsFound() {
        // The map's key and the card order are kept apart on purpose: the key names the lower
        // value first, while the cards stand with the one that moves in front. "S1H12 [H12 S1]" is
        // a Queen gliding onto an Ace.
        std::vector<std::string> out;
        for (auto& [key, cards] : gm->findHints()) {
            std::string text = key + " [";
            for (std::size_t i = 0; i < cards.size(); ++i)
                text += (i ? " " : "") + cards[i]->name();
            out.push_back(text + "]");
        }
        return out;
    }
    // Returns once taps are accepted again, which can be before the turned card has landed. A test
    // that compares positions afterwards has to let more time pass.
    void turnDeckCard() {
        tapWhenReady(deckTop());
        untilSelectable();
    }

    // Alpha and text are checked separately because they end at different times: the text empties
    // when the fade starts, the alpha reaches 0 about 0.3 s later.
    float toastAlpha() const { return gm->mToast->getComponent<engine::Image>()->alpha; }
    std::string toastText() const { return gm->mHintText->text; }
    static bool glows(Node* n) { return n->find("hintGlow")->activeSelf(); }
};

/// Two pairs in the bottom row, shown in this order: the Queen onto the Ace, then the
/// 3 onto the 10.
StackedDeal twoPairs() {
    // Both pairs add up to 13 (12 + 1 and 3 + 10). The other places keep the default twos, which
    // find no partner without a Jack, so exactly two hints exist.
    return StackedDeal().at(7, 1, "H12").at(7, 5, "S1").at(7, 3, "D3").at(7, 6, "C10");
}

} // namespace

// Each case deals a stacked table, optionally opens it up, and compares the whole list, so a
// missing, extra, repeated or reordered hint fails.
TEST_F(HintTest, TheSearchListsEachMoveOnceInItsOrder) {
    struct Case {
        const char* what;
        StackedDeal deal;
        // Runs after the deal, to uncover cards or turn the deck; null when the opening deal is
        // already the position wanted.
        std::function<void(HintTest&)> setUp;
        std::vector<std::string> expected;
    };
    // A card is free once the two below it are gone: (6, 1) needs (7, 1) and (7, 2) taken out.
    // That is why the set-ups remove neighbours before a card of row 6 can appear in a hint.
    const Case cases[] = {
        {"nothing to play and an empty discard pile", StackedDeal(), nullptr, {}},
        {"a pair across rows moves the card nearer the apex",
         StackedDeal().at(6, 1, "H12").at(7, 5, "S1"),
         [](HintTest& t) {
             t.takeOut(7, 1);
             t.takeOut(7, 2);
         },
         {"S1H12 [H12 S1]"}},
        {"a pair in one row moves the earlier card, the key names the lower value first",
         StackedDeal().at(7, 1, "S1").at(7, 5, "H12"),
         nullptr,
         {"S1H12 [S1 H12]"}},
        {"the pyramid pair before the deck pair",
         StackedDeal().deckTop({"H7"}).at(7, 0, "D6").at(7, 3, "S7"),
         nullptr,
         {"D6S7 [D6 S7]", "D6H7 [D6 H7]"}},
        {"the discard pile's top and the deck's top, found at the first free card",
         StackedDeal().deckTop({"S1", "H12"}).at(6, 4, "D12"),
         [](HintTest& t) {
             t.turnDeckCard(); // the Queen is covered: the Ace goes to the discard pile
             t.takeOut(7, 4);
             t.takeOut(7, 5);
         },
         {"S1D12 [D12 S1]", "S1H12 [S1 H12]"}},
        {"a pyramid King at its row's place, the deck's King last",
         StackedDeal().deckTop({"H13"}).at(6, 0, "D13").at(7, 2, "H12").at(7, 6, "S1"),
         [](HintTest& t) {
             t.takeOut(7, 0);
             t.takeOut(7, 1);
         },
         {"D13 [D13]", "S1H12 [H12 S1]", "H13 [H13]"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        startDealt(c.deal);
        if (c.setUp) c.setUp(*this);
        EXPECT_EQ(hintsFound(), c.expected);
    }
}

// Follows two pair hints along one timeline: each takes 0.8 s, 0.4 s to the partner and 0.4 s
// back. The last text then stays 0.5 s more, so hints reopen at 0.8 + 0.8 + 0.5 = 2.1 s and the
// toast is gone at 2.4 s.
TEST_F(HintTest, PairHintsGlideGlowAndCountOnTheToast) {
    startDealt(twoPairs());
    Node* queen = card(7, 1);
    Node* ace = card(7, 5);
    Node* three = card(7, 3);
    Node* ten = card(7, 6);
    engine::Vec3 queenHome = queen->position();
    // Reading the sounds also empties the list, so this call drops what the deal played and the
    // next check sees the button alone.
    sounds();
    double t0 = now();
    press("hint");
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP});
    EXPECT_EQ(toastText(), "Move 1 of 2");
    EXPECT_TRUE(glows(queen) && glows(ace));
    EXPECT_FALSE(glows(three) || glows(ten));
    EXPECT_FALSE(gm->mHintEnabled);
    EXPECT_EQ(gm->mToast->parent()->children().back().get(), gm->mToast) << "drawn on top";

    advanceTo(t0 + 0.3);
    EXPECT_FLOAT_EQ(toastAlpha(), 0.75f);
    EXPECT_EQ(gm->mHintText->color, (engine::Color{1, 1, 1, 1}));
    // Checking one frame before a change and again at the change pins it to a single frame; the
    // same pattern is used for the later steps.
    advanceTo(t0 + 0.4 - kFrame);
    EXPECT_TRUE(glows(queen));
    advanceTo(t0 + 0.4);
    expectNear(queen->position(), ace->position());
    EXPECT_FALSE(glows(queen) || glows(ace));

    advanceTo(t0 + 0.8 - kFrame);
    EXPECT_EQ(toastText(), "Move 1 of 2");
    EXPECT_TRUE(sounds().empty());
    advanceTo(t0 + 0.8);
    expectNear(queen->position(), queenHome);
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::CARD_DRAW_SOUND});
    EXPECT_EQ(toastText(), "Move 2 of 2");
    EXPECT_TRUE(glows(three) && glows(ten));

    advanceTo(t0 + 1.0);
    // The second press must neither restart the display nor queue another: the text stays, and the
    // end still falls at 2.1 s.
    press("hint");
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP}) << "refused while shown";
    EXPECT_EQ(toastText(), "Move 2 of 2");

    advanceTo(t0 + 2.1 - kFrame);
    EXPECT_FALSE(gm->mHintEnabled);
    EXPECT_EQ(toastText(), "Move 2 of 2");
    advanceTo(t0 + 2.1);
    EXPECT_TRUE(gm->mHintEnabled);
    EXPECT_EQ(toastText(), "");
    EXPECT_GT(toastAlpha(), 0.7f);
    advanceTo(t0 + 2.4);
    EXPECT_FLOAT_EQ(toastAlpha(), 0.0f);
    EXPECT_EQ(pyramidCount(), 28) << "hints play nothing";
    EXPECT_EQ(gm->mShown.moves, 0);
}

// A King has no partner to glide to, so it glows and shakes in place from 0.1 to 0.5 s. It still
// counts as a move: the pair after it reads "Move 2 of 2" although no "Move 1 of 2" was shown. The
// end is 0.55 + 0.8 + 0.5 = 1.85 s.
TEST_F(HintTest, AKingHintShakesTheKingAndLeavesTheToastAlone) {
    startDealt(StackedDeal().at(6, 0, "D13").at(7, 2, "H12").at(7, 6, "S1"));
    takeOut(7, 0);
    takeOut(7, 1);
    Node* king = card(6, 0);
    engine::Vec3 kingAt = king->localPosition();
    sounds();
    double t0 = now();
    press("hint");
    // Drops the button's sound, so that the check at 0.1 s finds only the King's own.
    sounds();
    advanceTo(t0 + 0.1 - kFrame);
    EXPECT_FALSE(glows(king));
    advanceTo(t0 + 0.1);
    EXPECT_TRUE(glows(king));
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::CARD_DRAW_SOUND});
    advanceTo(t0 + 0.2);
    EXPECT_NE(king->localPosition(), kingAt) << "the King shakes";
    EXPECT_EQ(toastText(), "");
    EXPECT_FLOAT_EQ(toastAlpha(), 0.0f);
    advanceTo(t0 + 0.5);
    EXPECT_FALSE(glows(king));
    expectNear(king->localPosition(), kingAt);

    advanceTo(t0 + 0.55 - kFrame);
    EXPECT_EQ(toastText(), "");
    advanceTo(t0 + 0.55);
    EXPECT_EQ(toastText(), "Move 2 of 2");
    advanceTo(t0 + 1.85 - kFrame);
    EXPECT_FALSE(gm->mHintEnabled);
    advanceTo(t0 + 1.85);
    EXPECT_TRUE(gm->mHintEnabled);
    EXPECT_EQ(toastText(), "");
}

/// Twos in the pyramid (no Jack to take them) over a deck of Aces and Queens, each
/// Queen on its Ace: the deck can be emptied, pair by pair, and then nothing is left.
StackedDeal pairsInTheDeckOnly() {
    StackedDeal d;
    // Over 24 cards this gives 12 Queens and 12 Aces in turn. An Ace comes up first and waits on
    // the discard pile for the Queen after it.
    for (std::size_t i = 0; i < d.deck.size(); ++i)
        d.deck[i] = i % 2 ? "S1" : "H12";
    return d;
}

// With no hint found, the display points at the next thing to do: the deck while it has cards, the
// reload button once they all lie on the discard pile, and neither when both piles are empty.
TEST_F(HintTest, WithNoPairTheHintShowsTheDeckToTurnOrToReDealOrThatNothingIsLeft) {
    struct Case {
        const char* name;
        int deckTurns; ///< cards turned before the hint
        bool pairThem; ///< each Queen turned matched with its Ace
        const char* toast;
        bool deckShakes, reloadShakes;
    };
    for (Case c : {Case{"turn", 0, false, "No pairs: turn the deck", true, false},
                   Case{"re-deal", 24, false, "No pairs: re-deal the deck", false, true},
                   Case{"nothing", 24, true, "No valid moves", false, false}}) {
        SCOPED_TRACE(c.name);
        startDealt(StackedDeal(c.pairThem ? pairsInTheDeckOnly() : StackedDeal{}));
        for (int i = 0; i < c.deckTurns; ++i) {
            // Even turns put an Ace on the discard pile; odd turns offer the Queen and match the
            // two. 24 turns thus remove 12 pairs and leave both piles empty.
            if (c.pairThem && i % 2) {
                tapWhenReady(deckTop()); // the Queen is offered to the Ace
                press("match");
            } else {
                turnDeckCard();
            }
        }
        untilSelectable();
        advance(1.0); // the last card turned comes to rest on the discard pile
        ASSERT_TRUE(hintsFound().empty());
        // The deck is empty in two of the three cases, so its node may be null; the position
        // checks below are guarded for that.
        Node* deck = deckNodes().empty() ? nullptr : deckTop();
        engine::Vec3 deckAt = deck ? deck->localPosition() : engine::Vec3{};
        engine::Vec3 reloadAt = gm->mReloadBtn->localPosition();
        double t0 = now();
        press("hint");
        EXPECT_EQ(toastText(), c.toast);
        advanceTo(t0 + 0.2);
        // An empty deck makes the left side false, which is what those cases expect of deckShakes.
        EXPECT_EQ(deck && deck->localPosition() != deckAt, c.deckShakes);
        EXPECT_EQ(gm->mReloadBtn->localPosition() != reloadAt, c.reloadShakes);
        advanceTo(t0 + 0.7);
        EXPECT_EQ(toastText(), "");
        if (deck) expectNear(deck->localPosition(), deckAt);
        expectNear(gm->mReloadBtn->localPosition(), reloadAt);
    }
}

// The short display: the toast is up by 0.3 s, hints reopen at 0.7 s and the fade ends at 1.0 s. A
// press in between only makes the button's sound and does not lengthen it.
TEST_F(HintTest, NoValidMovesShowsForAMomentAndFades) {
    startDealt(pairsInTheDeckOnly());
    // Each round turns an Ace and matches the Queen after it, so 12 rounds use up the 24 cards.
    for (int i = 0; i < 12; ++i) {
        turnDeckCard();
        tapWhenReady(deckTop());
        press("match");
    }
    untilSelectable();
    advance(1.0);
    ASSERT_TRUE(deckNodes().empty() && discardNodes().empty());
    double t0 = now();
    press("hint");
    EXPECT_EQ(toastText(), "No valid moves");
    advanceTo(t0 + 0.3);
    EXPECT_FLOAT_EQ(toastAlpha(), 0.75f);
    sounds();
    press("hint");
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP});
    EXPECT_EQ(toastText(), "No valid moves");
    advanceTo(t0 + 0.7 - kFrame);
    EXPECT_FALSE(gm->mHintEnabled);
    advanceTo(t0 + 0.7);
    EXPECT_TRUE(gm->mHintEnabled);
    EXPECT_EQ(toastText(), "");
    // Its words fade with the pill instead of vanishing before it.
    EXPECT_EQ(gm->mFadingHintText->text, "No valid moves");
    // The live text is already empty at this point, so the fading words are held by a second text
    // whose own alpha falls to 0 along with the toast.
    EXPECT_GT(gm->mFadingHintText->color.a, 0.8f);
    advanceTo(t0 + 1.0);
    EXPECT_FLOAT_EQ(toastAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(gm->mFadingHintText->color.a, 0.0f);
}

// A hint is refused only while all the removal slots are animating. The King leaves one free and
// the hint starts; the pair takes them all and the press does nothing but sound.
TEST_F(HintTest, HintsWaitWhileAllThreeRemovalSlotsAnimate) {
    // The first removal of a game is a King: the slot of a second spin is still empty,
    // so hints may start while the King spins.
    startDealt(twoPairs().at(7, 0, "S13"));
    tap(card(7, 0));
    untilSelectable();
    ASSERT_TRUE(gm->sequence->isPlaying());
    ASSERT_EQ(gm->sequence2, nullptr);
    press("hint");
    EXPECT_FALSE(gm->mHintEnabled);
    // Longer than the 2.1 s that two pair hints take, so the display is over before the next
    // removal.
    advance(2.5);
    ASSERT_TRUE(gm->mHintEnabled);

    tap(card(7, 1)); // a pair fills all three slots
    untilSelectable();
    ASSERT_TRUE(gm->sequence->isPlaying());
    sounds();
    press("hint");
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::BUTTON_TAP});
    // Still enabled means that no display began: a started one would have switched it off.
    EXPECT_TRUE(gm->mHintEnabled);
    EXPECT_EQ(toastText(), "");
    advance(1.0);
    press("hint");
    // The Queen and Ace have left, so only the 3 and the 10 remain to be counted.
    EXPECT_EQ(toastText(), "Move 1 of 1");
}

// The new game starts at 0.5 s, while the Queen is on her way back and the second hint is still
// due.
TEST_F(HintTest, ANewGameEndsTheDisplayAndHidesTheToast) {
    startDealt(twoPairs());
    press("hint");
    advance(0.5);
    gm->createNewGame();
    advance(0.5);
    EXPECT_EQ(toastText(), "");
    EXPECT_TRUE(gm->mHintEnabled);
    // Empties the list, so that the loop below judges only what plays from here on, which may be
    // dealing sounds alone.
    sounds();
    advance(kDealt);
    for (int id : sounds())
        EXPECT_EQ(id, GameManager::CARD_DEAL) << "nothing of the old display plays on";
    EXPECT_FLOAT_EQ(toastAlpha(), 0.0f);
    // A full deck and no more: no card of the old game outlives it.
    EXPECT_EQ(liveCards(), 52);
}
