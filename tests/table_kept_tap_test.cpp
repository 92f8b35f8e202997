// A tap made while the table holds taps back (a removal, a deck turn, an undo, a hint)
// is kept, the latest one only, and played the moment taps reopen if it still means a
// move then; a dialog drops it.

#include "table_fixture.h"

#include <functional>

using engine::Node;

namespace {

struct KeptTapCase {
    const char* what;
    /// Played at rest before the hold starts.
    std::function<void(TableTest&)> before;
    /// Starts what holds taps back.
    std::function<void(TableTest&)> hold;
    /// The quick taps made while taps are held back, in order.
    std::function<void(TableTest&)> quickTaps;
    /// The moves of the game once all is over, each by its cards' names.
    std::vector<std::vector<std::string>> history;
    /// Whether the last quick tap is played in the frame after taps reopen.
    bool playedAtOnce;
};

void PrintTo(const KeptTapCase& c, std::ostream* os) {
    *os << c.what;
}

class KeptTapTest : public TableTest, public ::testing::WithParamInterface<KeptTapCase> {
  public:
    static StackedDeal deal() {
        return StackedDeal()
            .at(7, 0, "S6")
            .at(7, 1, "H7")
            .at(7, 2, "C7")
            .at(7, 3, "D13")
            .deckTop({"S3", "H5"});
    }
    std::vector<std::vector<std::string>> history() const {
        std::vector<std::vector<std::string>> out;
        for (const model::Move& m : gm->mModel.history) {
            std::vector<std::string> names;
            for (int c : {m.first, m.second})
                if (c >= 0) names.push_back(gm->mModel.names[std::size_t(c)]);
            out.push_back(names);
        }
        return out;
    }
    bool atRest() const { return gm->mBusy.atRest() && !gm->mDealing; }
    void settle() {
        for (int i = 0; i < 600 && !atRest(); ++i)
            frame();
    }
};

void tapCard(TableTest& t, int row, int column) {
    t.tap(t.card(row, column));
}

/// A finger at the middle of a pile's place, on the card turned from the deck in its
/// flight, after `frames` of it.
void fingerOnTurnedCard(TableTest& t, Node* pile, int frames) {
    t.frames(frames);
    auto [x, y] = t.gm->placeCentre(pile);
    t.tapAt(t.gm->cardOfIndex(t.gm->mModel.history.back().first), x, y);
}

const KeptTapCase kKeptTapCases[] = {
    {"removal: the King tapped last is played, the deck tapped before is not",
     nullptr,
     [](TableTest& t) { tapCard(t, 7, 0); },
     [](TableTest& t) {
         t.tap(t.deckTop());
         t.frames(5);
         tapCard(t, 7, 3);
     },
     {{"S6", "H7"}, {"D13"}},
     true},
    {"turn: the deck tapped last turns its next card, the King tapped before stays",
     nullptr,
     [](TableTest& t) { t.tap(t.deckTop()); },
     [](TableTest& t) {
         tapCard(t, 7, 3);
         t.frames(2);
         t.tap(t.gm->mDeckObject); // the next card is not up yet: the finger meets the pile
     },
     {{"S3"}, {"H5"}},
     true},
    {"turn: a finger on the deck meets the card leaving it, and turns the next one",
     nullptr,
     [](TableTest& t) { t.tap(t.deckTop()); },
     [](TableTest& t) {
         t.frames(3);
         // The card turned, on its way over the deck.
         t.tap(t.gm->cardOfIndex(t.gm->mModel.history.back().first));
     },
     {{"S3"}, {"H5"}},
     true},
    {"turn: a finger on the deck's place meets the card leaving it, and turns the next one",
     nullptr,
     [](TableTest& t) { t.tap(t.deckTop()); },
     [](TableTest& t) { fingerOnTurnedCard(t, t.gm->mDeckObject, 3); },
     {{"S3"}, {"H5"}},
     true},
    {"turn: a finger on the discard pile's place meets the card arriving there, its top",
     nullptr,
     [](TableTest& t) { t.tap(t.deckTop()); },
     // The three pairs with nothing: the tap on it is no move, and the deck stays.
     [](TableTest& t) { fingerOnTurnedCard(t, t.gm->mDiscardPile, 3); },
     {{"S3"}},
     false},
    {"turn: a finger on the discard pile's place as the card leaves the deck, its top too",
     nullptr,
     [](TableTest& t) { t.tap(t.deckTop()); },
     [](TableTest& t) { fingerOnTurnedCard(t, t.gm->mDiscardPile, 0); },
     {{"S3"}},
     false},
    {"undo: the pair tapped last is played once the King is back",
     [](TableTest& t) { tapCard(t, 7, 3); },
     [](TableTest& t) { t.press("undo"); },
     [](TableTest& t) {
         t.tap(t.deckTop());
         t.frames(3);
         tapCard(t, 7, 0);
     },
     {{"S6", "H7"}},
     true},
    {"hint: the pair tapped last is played once the hints are over",
     nullptr,
     [](TableTest& t) { t.press("hint"); },
     [](TableTest& t) {
         t.tap(t.deckTop());
         t.frames(30);
         tapCard(t, 7, 0);
     },
     {{"S6", "H7"}},
     true},
    {"removal: a card whose partner left with it is no move any more",
     nullptr,
     [](TableTest& t) { tapCard(t, 7, 0); },
     [](TableTest& t) {
         t.tap(t.deckTop());
         tapCard(t, 7, 2);
     },
     {{"S6", "H7"}},
     false},
    {"removal: a tap on the partner on its way out is no move",
     nullptr,
     [](TableTest& t) {
         Node* partner = t.card(7, 1);
         tapCard(t, 7, 0);
         t.frames(40); // the pair flies out
         t.tap(partner);
     },
     [](TableTest&) {},
     {{"S6", "H7"}},
     false},
    {"a dialog opened while the tap waits drops it",
     nullptr,
     [](TableTest& t) { tapCard(t, 7, 0); },
     [](TableTest& t) {
         tapCard(t, 7, 3);
         t.press("newgame");
     },
     {{"S6", "H7"}},
     false},
};

TEST_P(KeptTapTest, PlaysTheLatestTapOnceTapsReopenIfItStillMeansAMove) {
    const KeptTapCase& c = GetParam();
    startDealt(deal());
    if (c.before) {
        c.before(*this);
        settle();
    }
    c.hold(*this);
    frame();
    ASSERT_FALSE(gm->takesTaps() && !gm->mBusy.holds(TableBusy::Why::KeptTap)) << c.what;
    std::size_t movesBefore = gm->mModel.history.size();
    c.quickTaps(*this);
    double reopened = -1, played = -1;
    for (int i = 0; i < 600 && !(atRest() && reopened >= 0); ++i) {
        frame();
        if (reopened < 0 && gm->takesTaps()) reopened = now();
        if (played < 0 && gm->mModel.history.size() > movesBefore) played = now();
    }
    settle();
    EXPECT_EQ(history(), c.history) << c.what;
    EXPECT_EQ(gm->mShown.moves, static_cast<int>(c.history.size()) + (c.before ? 2 : 0)) << c.what;
    if (c.playedAtOnce) {
        EXPECT_NEAR(played - reopened, kFrame, 1e-9) << c.what;
    }
}

INSTANTIATE_TEST_SUITE_P(Table, KeptTapTest, ::testing::ValuesIn(kKeptTapCases));

} // namespace
