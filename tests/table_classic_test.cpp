// Classic rules on the table: the player picks both cards of a pair by taps or by a
// drag, draws from the deck, and re-deals it twice at most; undo, hints and the kept
// game follow the model.

#include "model/game.h"
#include "table_fixture.h"

#include <string>
#include <vector>

using engine::Node;

namespace {

/// The bottom row holds a pair (5 and 8), a 4 that pairs with neither, a King and a 9
/// that pairs with the deck's 4.
StackedDeal classicDeal() {
    // Rows count from 1 and columns from 0, so the bottom row is row 7 and its columns run 0 to 6.
    // The 4 and the 9 in that row also make 13 with each other, which is why the hint test counts
    // four hints and not three.
    return StackedDeal()
        .at(7, 0, "S5")
        .at(7, 1, "H8")
        .at(7, 2, "D4")
        .at(7, 3, "C13")
        .at(7, 4, "D9")
        .deckTop({"S4", "H3"});
}

} // namespace

// Tests name cards by short strings, and the helpers turn them into nodes. The helpers that act
// wait until the table takes a selection, then act. They do not wait for the move to finish, so a
// test calls untilRest before it looks at where cards ended up.
class ClassicTableTest : public TableTest {
  public:
    void startClassic(const StackedDeal& deal = classicDeal()) {
        // The setting has to be in place before the deal, because a game that has begun keeps the
        // rules it was dealt with.
        engine.settings().setInt("rules", 1);
        startDealt(deal);
        // A failed ASSERT here leaves only this helper, and the calling test goes on.
        ASSERT_TRUE(gm->classic());
    }
    /// "R C" a pyramid card, "deck" and "discard" the piles' tops, "felt" the table.
    Node* at(const std::string& where) const {
        if (where == "deck") return deckTop();
        if (where == "discard") return discardTop();
        if (where == "felt") return engine.scenes().find("Canvas/Background");
        // Row and column are single digits with one character between them: "7 4" gives card(7,
        // 4). Any word not caught above would be read as digits too, so callers must deal with
        // their own special words first.
        return card(where[0] - '0', where[2] - '0');
    }
    void tapOn(const std::string& where) {
        // The wait comes before the lookup, so that "deck" or "discard" means the top card once
        // the earlier move has settled, not the one it is about to replace.
        untilSelectable();
        Node* n = at(where);
        ASSERT_NE(n, nullptr) << where;
        tap(n);
    }
    void pressWhenReady(const std::string& name) {
        untilSelectable();
        press(name);
    }
    void untilRest() {
        // The limit of 600 frames keeps a table that never comes to rest from hanging the run; the
        // checks that follow then report it.
        for (int i = 0; i < 600 && !gm->mBusy.atRest(); ++i)
            frame();
        // Runs even if the table was at rest already, so a call advances at least one frame.
        frame();
    }
    // The reverse of `at`: it gives the selected card's name in the same notation, so a test can
    // compare it with the string it tapped.
    std::string selected() const {
        Node* s = gm->selectedCard();
        // The test of `s` matters when nothing is selected: a null selection must not match a pile
        // that has no top card.
        for (const char* where : {"deck", "discard"})
            if (s && s == at(where)) return where;
        for (int row = 1; row <= 7; ++row)
            for (int column = 0; column < row; ++column)
                if (s && s == card(row, column))
                    return std::to_string(row) + " " + std::to_string(column);
        // A selected card found in none of the known places gives "?", which equals no expected
        // value, so the comparison fails visibly.
        return s ? "?" : "";
    }
    static bool outlined(Node* n) { return n->find("selectOutline")->activeSelf(); }
    void drawAll() {
        while (!deckNodes().empty())
            pressWhenReady("draw");
        untilRest();
    }
    /// Down on one screen point, moved to another, up; as a finger does.
    void dragFrom(Node* from, engine::Vec3 to) {
        // The centre is measured before the press, since pressing a card can lift it. `to` is in
        // screen coordinates, as centreOf gives them.
        engine::Rect r = engine.screenRect(from);
        float x = r.x + r.w / 2, y = r.y + r.h / 2;
        engine.pointerDown(x, y);
        // A stop halfway makes the drag more than one jump: from x 100 to x 300 it passes 200.
        engine.pointerMove((x + to.x) / 2, (y + to.y) / 2);
        engine.pointerMove(to.x, to.y);
        engine.pointerUp();
    }
    engine::Vec3 centreOf(Node* n) const {
        engine::Rect r = engine.screenRect(n);
        return {r.x + r.w / 2, r.y + r.h / 2, 0};
    }
};

TEST_F(ClassicTableTest, TapsSelectPairMoveAndClearTheSelection) {
    struct Case {
        const char* what;
        std::vector<std::string> taps;
        std::string selected; ///< empty: none
        // What is left after the taps. A full deal has 28 pyramid cards and 24 in the deck; a pair
        // or a lone King scores 50.
        int pyramid, deck, score;
    };
    const Case cases[] = {
        {"a tap selects", {"7 0"}, "7 0", 28, 24, 0},
        {"a tap on the selected card clears it", {"7 0", "7 0"}, "", 28, 24, 0},
        {"a card that does not make 13 takes the selection", {"7 0", "7 2"}, "7 2", 28, 24, 0},
        {"two pyramid cards of 13 pair", {"7 0", "7 1"}, "", 26, 24, 50},
        {"the second card pairs whichever was first", {"7 1", "7 0"}, "", 26, 24, 50},
        {"a tap on the felt clears it", {"7 0", "felt"}, "", 28, 24, 0},
        {"the deck's top is selected, not turned", {"deck"}, "deck", 28, 24, 0},
        {"a pyramid card pairs with the deck's top", {"7 4", "deck"}, "", 27, 23, 50},
        {"the deck's top pairs with a pyramid card", {"deck", "7 4"}, "", 27, 23, 50},
        {"a King goes at one tap", {"7 3"}, "", 27, 24, 50},
        {"a King clears the selection", {"7 0", "7 3"}, "", 27, 24, 50},
        {"a blocked card is refused", {"6 0"}, "", 28, 24, 0},
        {"a blocked card leaves the selection", {"7 0", "6 0"}, "7 0", 28, 24, 0},
    };
    for (const Case& c : cases) {
        // Each case gets a new deal, so no selection or score carries over from the case before.
        startClassic();
        for (const std::string& t : c.taps)
            tapOn(t);
        untilRest();
        advance(0.5); // a refusal's shake too
        EXPECT_EQ(selected(), c.selected) << c.what;
        EXPECT_EQ(pyramidCount(), c.pyramid) << c.what;
        EXPECT_EQ(static_cast<int>(deckNodes().size()), c.deck) << c.what;
        // The shown score and the model's are checked apart, as the table keeps its own copy.
        EXPECT_EQ(gm->mShown.score, c.score) << c.what;
        EXPECT_EQ(gm->mModel.score, c.score) << c.what;
        EXPECT_TRUE(discardNodes().empty()) << c.what;
        // Every card in the pyramid lies in its slot, but the selected one stands up.
        for (int row = 1; row <= 7; ++row)
            for (Node* n : rowNodes(row)) {
                bool chosen = n == gm->selectedCard();
                engine::Vec3 slot = gm->slotOf(row, rec(n)->mColumnIndex);
                // With the deck's top selected, no pyramid card equals selectedCard, so the whole
                // pyramid must lie flat.
                expectNear(n->localPosition(),
                           slot + engine::Vec3{0, chosen ? GameManager::kLift : 0, 0});
                EXPECT_EQ(outlined(n), chosen) << c.what;
            }
    }
}

// Uses startTable and a plain tap, because startDealt and tapOn would wait past the moment under
// test.
TEST_F(ClassicTableTest, TheDecksTopSelectedAsItTurnsUpStandsUpOnceAtRest) {
    engine.settings().setInt("rules", 1);
    startTable(classicDeal());
    advance(4.5); // the deal is over, the deck's top still turning up
    ASSERT_NE(deckTop(), nullptr);
    tap(deckTop());
    untilRest();
    EXPECT_EQ(selected(), "deck");
    expectNear(deckTop()->localPosition(), engine::Vec3{0, GameManager::kLift, 0});
}

TEST_F(ClassicTableTest, ARefusedTapShakesTheCardWithTheQuietSound) {
    startClassic();
    // Called only to take out the sounds made so far, so that the next call returns just those of
    // the refused tap.
    sounds();
    tapOn("6 0");
    EXPECT_EQ(sounds(), std::vector<int>{GameManager::REFUSED});
    EXPECT_EQ(gm->mModel.moves, 0);
}

TEST_F(ClassicTableTest, DrawTurnsTheDeckAndTheDiscardPilesTopPlays) {
    startClassic();
    EXPECT_TRUE(gm->mDrawBtn->activeSelf());
    tapOn("7 0");
    pressWhenReady("draw"); // S4 onto the pile, and the selection goes
    EXPECT_EQ(selected(), "");
    untilRest();
    ASSERT_EQ(discardTop()->name(), "S4");
    EXPECT_EQ(deckTop()->name(), "H3");
    EXPECT_TRUE(faceUp(deckTop()));
    tapOn("discard");
    EXPECT_EQ(selected(), "discard");
    tapOn("7 4");
    untilRest();
    EXPECT_TRUE(discardNodes().empty());
    EXPECT_EQ(pyramidCount(), 27);
    // The draw and the pair make two moves; selecting a card is not one.
    EXPECT_EQ(gm->mShown.moves, 2);
    EXPECT_EQ(gm->mModel.history.size(), 2u);
}

TEST_F(ClassicTableTest, TheDeckGoesRoundThreeTimesAndTheLabelCountsTheReDeals) {
    startClassic(StackedDeal());
    const std::string labels[] = {"2 re-deals left", "1 re-deal left", "Last pass"};
    for (int pass = 0; pass < 3; ++pass) {
        EXPECT_EQ(gm->mRedealsLabel->text, labels[pass]) << pass;
        EXPECT_FALSE(gm->mReloadBtn->activeSelf()) << pass;
        drawAll();
        EXPECT_FALSE(gm->mDrawBtn->activeSelf()) << "no draw from an empty deck";
        EXPECT_EQ(discardNodes().size(), 24u);
        // The last pass stops here, with its deck drawn out and no re-deal to follow.
        if (pass == 2) break;
        EXPECT_TRUE(gm->mReloadBtn->activeSelf()) << pass;
        untilSelectable();
        if (pass == 0)
            press("reload");
        else
            tap(gm->mDeckObject); // the empty deck re-deals too
        untilRest();
        EXPECT_EQ(deckNodes().size(), 24u) << pass;
        // The same card is on top after either re-deal, whether it came from the button or from a
        // tap on the empty deck.
        EXPECT_EQ(deckTop()->name(), "C2");
    }
    // The label tells two states apart though no re-deal is left in either: "Last pass" while the
    // deck still has cards, this text once it is empty.
    EXPECT_EQ(gm->mRedealsLabel->text, "No re-deals left");
    EXPECT_FALSE(gm->mReloadBtn->activeSelf());
    tap(gm->mDeckObject);
    untilRest();
    EXPECT_EQ(discardNodes().size(), 24u) << "no re-deal left: the tap does nothing";
    EXPECT_EQ(gm->mModel.redealsLeft(), 0);
    EXPECT_TRUE(gm->mModel.lost());
}

TEST_F(ClassicTableTest, UndoTakesBackADrawAndAReDealGivesItBack) {
    startClassic(StackedDeal().deckTop({"S4", "H3"}));
    drawAll();
    pressWhenReady("reload");
    untilRest();
    ASSERT_EQ(gm->mModel.redealsLeft(), 1);
    // Selecting adds nothing to the history, so the undo below must reach the re-deal and not stop
    // at the selection.
    tapOn("deck");
    ASSERT_EQ(selected(), "deck");

    pressWhenReady("undo"); // the re-deal, and the selection with it
    untilRest();
    EXPECT_EQ(selected(), "");
    EXPECT_TRUE(deckNodes().empty());
    EXPECT_EQ(discardNodes().size(), 24u);
    EXPECT_EQ(gm->mModel.redealsLeft(), 2);
    EXPECT_EQ(gm->mRedealsLabel->text, "2 re-deals left");
    EXPECT_TRUE(gm->mReloadBtn->activeSelf());

    pressWhenReady("undo"); // the last draw
    untilRest();
    ASSERT_EQ(deckNodes().size(), 1u);
    EXPECT_EQ(deckTop()->name(), "C2");
    EXPECT_EQ(discardNodes().size(), 23u);
    EXPECT_TRUE(gm->mDrawBtn->activeSelf());
    EXPECT_FALSE(gm->mReloadBtn->activeSelf());

    press("lost-close"); // the deal is lost: on a phone the banner lies over redo
    frames(1);
    // Redo goes forward in the order of play: first the last draw, which empties the deck again,
    // then the re-deal, which needs it empty.
    pressWhenReady("redo");
    pressWhenReady("redo");
    untilRest();
    EXPECT_EQ(deckNodes().size(), 24u) << "the re-deal played again";
    EXPECT_EQ(gm->mModel.redealsLeft(), 1);
}

TEST_F(ClassicTableTest, ADraggedCardPairsOnItsPartnerAndSpringsBackElsewhere) {
    struct Case {
        const char* what;
        std::string from, to; ///< as `at` names them; "away" is a spot of bare felt
        bool paired;
        std::string selected;
    };
    const Case cases[] = {
        {"a pyramid card onto the deck's top", "7 4", "deck", true, ""},
        {"the deck's top onto a pyramid card", "deck", "7 4", true, ""},
        {"onto a card that does not make 13", "7 0", "7 2", false, ""},
        {"onto bare felt", "7 0", "away", false, ""},
        {"ending on the card itself is a tap", "7 0", "self", false, "7 0"},
    };
    for (const Case& c : cases) {
        startClassic();
        Node* from = at(c.from);
        // "away" and "self" are resolved here because `at` does not know them. "self" ends 12
        // units right of the card's centre, far enough to move but still on the card.
        engine::Vec3 to = c.to == "away"   ? engine::Vec3{20, 20, 0}
                          : c.to == "self" ? centreOf(from) + engine::Vec3{12, 0, 0}
                                           : centreOf(at(c.to));
        // Taken before the drag, since the press already lifts the card.
        engine::Vec3 home = from->localPosition();
        dragFrom(from, to);
        untilRest();
        EXPECT_EQ(gm->mModel.placeOf(gm->indexOfCard(from)) == model::Place::Removed, c.paired)
            << c.what;
        EXPECT_EQ(selected(), c.selected) << c.what;
        // A paired card has left the table, so the checks of its return home do not apply.
        if (c.paired) continue;
        EXPECT_EQ(from->parent(), gm->mFirstCard) << c.what;
        expectNear(from->localPosition(),
                   home + engine::Vec3{0, c.selected.empty() ? 0 : GameManager::kLift, 0});
        expectNear(from->localScale(), gm->cardScale);
    }
}

TEST_F(ClassicTableTest, ACardFollowsThePointerWhileItIsDragged) {
    startClassic();
    Node* five = card(7, 0);
    engine::Vec3 start = centreOf(five);
    engine.pointerDown(start.x, start.y);
    engine::Vec3 lifted = centreOf(five); // the press selected it
    // Screen y grows downwards, so a card that stands up has a smaller y.
    EXPECT_LT(lifted.y, start.y);
    engine.pointerMove(start.x + 100, start.y - 300);
    engine::Vec3 moved = centreOf(five);
    // The drag is measured from the lifted position: the card keeps its offset to the pointer and
    // does not jump to centre on it.
    EXPECT_NEAR(moved.x, lifted.x + 100, 1);
    EXPECT_NEAR(moved.y, lifted.y - 300, 1);
    EXPECT_EQ(gm->draggedCard(), five);
    engine.pointerUp();
    EXPECT_EQ(gm->draggedCard(), nullptr);
}

TEST_F(ClassicTableTest, InEasyRulesADragMovesNothing) {
    // Skips startClassic, so the rules setting is left as the fixture has it; the next line makes
    // sure that means Easy.
    startDealt(classicDeal());
    ASSERT_FALSE(gm->classic());
    Node* nine = card(7, 4);
    engine.pointerDown(20, 20); // a press on the felt, then a drag of the 9 from it
    engine.pointerUp();
    engine::Rect r = engine.screenRect(nine);
    engine::Vec3 deck = centreOf(deckTop());
    engine.pointerDown(r.x + r.w / 2, r.y + r.h / 2); // the tap pairs it with the deck's 4
    engine.pointerMove(deck.x, deck.y);
    engine.pointerUp();
    untilRest();
    EXPECT_EQ(gm->mModel.history.size(), 1u) << "the tap's move only";
    EXPECT_EQ(gm->selectedCard(), nullptr);
    EXPECT_FALSE(gm->mDrawBtn->activeSelf());
    EXPECT_FALSE(gm->mRedealsLabel->node()->parent()->activeSelf());
}

TEST_F(ClassicTableTest, TapsMadeWhileTheTableIsBusyAreKeptInOrder) {
    startClassic();
    tapOn("7 3"); // the King flies off: taps are held back
    // Without this check the test could pass on a table that was never busy. The taps below use
    // tap, not tapOn, which would wait until nothing had to be kept.
    ASSERT_FALSE(gm->takesTaps());
    tap(card(7, 0));
    tap(card(7, 1));
    untilRest();
    // 28 less the King, the 5 and the 8. The score of 100 is 50 for the King and 50 for the pair;
    // played in the wrong order or with one tap lost, the pair would not go.
    EXPECT_EQ(pyramidCount(), 25) << "the kept select and pair were both played";
    EXPECT_EQ(gm->mModel.score, 100);
}

TEST_F(ClassicTableTest, HintsShowEachPairThenTheDrawThenTheReDeal) {
    startClassic();
    EXPECT_EQ(gm->findHints().size(), 4u) << "the King, 5 + 8, 4 + 9 and 9 + the deck's 4";
    // A hint puts the chosen card down, and a tap on the felt while it shows changes
    // nothing of where the cards rest.
    tapOn("7 0");
    pressWhenReady("hint");
    // Ten frames bring the hint on screen; the plain tap then lands while it still shows.
    frames(10);
    tap(at("felt"));
    untilRest();
    EXPECT_EQ(selected(), "");
    expectNear(card(7, 0)->localPosition(), gm->slotOf(7, 0));
    // This deal has no pair at the start, so the hint falls back to the deck: turn it while it has
    // cards, re-deal it once it is empty.
    startClassic(StackedDeal());
    EXPECT_TRUE(gm->findHints().empty());
    pressWhenReady("hint");
    EXPECT_EQ(gm->mHintText->text, GameManager::kTurnTheDeck);
    untilRest();
    drawAll();
    pressWhenReady("hint");
    EXPECT_EQ(gm->mHintText->text, GameManager::kRedealTheDeck);
    untilRest();
}

TEST_F(ClassicTableTest, AClassicGameIsKeptAndComesBackWithItsControls) {
    startClassic();
    tapOn("7 0");
    tapOn("7 1");
    pressWhenReady("draw");
    untilRest();
    // Set to Easy before the scene loads, so that classic() below can only be true if the rules
    // came back with the kept game.
    engine.settings().setInt("rules", 0); // the next deal's rules do not change this game's
    engine.scenes().loadNow("GameScene");
    // Loading replaces the scene, so the old pointer must not be used again; every helper here
    // goes through gm.
    gm = engine.scenes().find("Canvas/Table")->getComponent<GameManager>();
    frame();
    EXPECT_FALSE(gm->mDealing) << "resumed, not dealt";
    EXPECT_TRUE(gm->classic());
    EXPECT_EQ(pyramidCount(), 26);
    EXPECT_EQ(discardTop()->name(), "S4");
    EXPECT_TRUE(gm->mDrawBtn->activeSelf());
    EXPECT_EQ(gm->mRedealsLabel->text, "2 re-deals left");
    // Plays on from the restored table: the drawn 4 pairs with the 9, which shows the pile and the
    // pyramid are playable and not just drawn in place.
    tapOn("discard");
    tapOn("7 4");
    untilRest();
    EXPECT_EQ(pyramidCount(), 25);
}
