// Removing a pair or a King from the table: the cards glide together, fly out spinning
// and are hidden (kept for undo); the rows they leave, the row clears and the win that
// the model's move made.

#include "platform/engine.h"
#include "table/game_manager.h"

using engine::Node;
using engine::Vec3;

namespace {
// Twelve steps of 0.08 s make a spin of 0.96 s before pacing: just short of a pair's 1.0 s flight,
// but longer than a King's 0.7 s one.
constexpr int kSpinLoops = 12;
constexpr float kSpinStep = 0.08f;

/// A spin about the z axis by `degrees` per step of `step` seconds, twelve steps.
engine::SequencePtr spin(Node* card, float degrees, float step) {
    Vec3 from = card->eulerAngles();
    auto turn = engine::rotate(card, {from.x, from.y, from.z + degrees}, step,
                               engine::RotateMode::Beyond360);
    // Each loop starts from the angle the last one reached, so 45 degrees a step adds up to 540,
    // one and a half turns. Linear ease keeps the joins between steps from showing.
    turn->setEase(engine::Ease::Linear).setLoops(kSpinLoops, engine::LoopType::Incremental);
    auto s = engine::sequence();
    s->append(turn);
    return s;
}

/// A flight along straight segments, at an even speed.
engine::SequencePtr flight(Node* card, std::vector<Vec3> points, float seconds) {
    auto along = engine::path(card, std::move(points), seconds);
    along->setEase(engine::Ease::Linear);
    auto s = engine::sequence();
    s->append(along);
    return s;
}
} // namespace

engine::Routine GameManager::discardPair(Node* cardObj, Node* pairCard, TableBusy::Hold removal) {
    co_await engine::guard(cardObj, pairCard);
    hideMatchAndSkipButtons();
    co_await engine::waitSeconds(paced(0.01));

    // The tapped card takes its partner's parent first, because the glide's target is the
    // partner's local position and means the same place only under the same parent.
    cardObj->setParent(pairCard->parent());
    pairCard->setAsLastSibling();
    cardObj->setAsLastSibling();
    Vec3 target = pairCard->localPosition();
    playSound(CARD_DRAW_SOUND);
    mDeck->turnFaceUp(cardObj);
    mDeck->turnFaceUp(pairCard);

    // Only a pair from two different places needs a change of size: the tapped card grows or
    // shrinks to its partner's scale on the way.
    bool tappedInPyramid = cardObj->getComponent<Card>()->mIsPlayerCard;
    bool partnerInPyramid = pairCard->getComponent<Card>()->mIsPlayerCard;
    if (partnerInPyramid && !tappedInPyramid)
        engine::localScale(cardObj, {0.85f, 0.85f, 0}, paced(0.4f));
    else if (tappedInPyramid && !partnerInPyramid)
        engine::localScale(cardObj, {1, 1, 0}, paced(0.4f));
    // The callback carries the removal hold on, so it lasts through the glide and into the flight.
    engine::localMove(cardObj, target, paced(0.4f))->onComplete([this, cardObj, pairCard, removal] {
        startRoutine(animateCards(cardObj, pairCard, removal));
    });
}

engine::Routine GameManager::animateCards(Node* cardObj, Node* pairCard, TableBusy::Hold removal) {
    co_await engine::guard(cardObj, pairCard);
    co_await engine::waitSeconds(paced(0.01));
    Card* tapped = cardObj->getComponent<Card>();
    Card* partner = pairCard->getComponent<Card>();
    // The removal hold ends while both cards are still in sight; this mark is what keeps a tap on
    // them from being played after that.
    tapped->mInPlay = true;
    partner->mInPlay = true;

    Vec3 p = pairCard->position();
    int row = partner->mRowIndex;
    int column = partner->mColumnIndex;
    // The higher the row, the longer the fall: 12 for the apex (row 0), 6 for the bottom row (row
    // 6).
    float fall = static_cast<float>(7 - row) + 5;
    // These shift the later points of both paths sideways: to the right for columns 0 to 2, to the
    // left for column 6, not at all for 3 to 5. In column 0 the tapped card swings out to p.x -
    // 0.7 instead of p.x - 1.1.
    float a = 0, b = 0;
    if (column <= 2) {
        a = 0.4f;
        b = 0.3f;
    } else if (column == 6) {
        a = -0.7f;
        b = -0.6f;
    }
    sequence4 = flight(cardObj,
                       {{p.x - 0.4f, p.y + 0.4f, p.z},
                        {p.x - 1.1f + a, p.y, p.z},
                        {p.x - 0.8f + a, p.y - fall, p.z}},
                       paced(1.0f));
    sequence3 = flight(pairCard,
                       {{p.x + 0.4f, p.y + 0.4f, p.z},
                        {p.x + 1.1f + b, p.y + 0.4f, p.z},
                        {p.x + 0.8f + b, p.y - fall, p.z}},
                       paced(1.0f));
    sequence = spin(pairCard, -45, paced(kSpinStep));
    sequence2 = spin(cardObj, 45, paced(kSpinStep));
    // The next removal overwrites the member, so the routine holds on to this pair's own spin
    // across the wait.
    engine::SequencePtr partnerSpin = sequence;

    playSound(CARD_SHOVE);
    co_await engine::waitSeconds(paced(0.4));
    engine::NodeRef first(cardObj), second(pairCard);
    // The Spinning hold is taken before the removal hold ends below, leaving no gap between them.
    // The nodes are checked again because they may be gone when the spin ends.
    partnerSpin->onComplete([first, second, spinning = mBusy.hold(TableBusy::Why::Spinning)] {
        if (first) first->setActive(false);
        if (second) second->setActive(false);
        spinning->end();
    });
    // About 0.82 s after the start, before pacing: two waits of 0.01, the glide's 0.4 and the 0.4
    // above.
    removal->end();
}

// Unlike a pair, a King takes its own holds here and flies from where it lies, with no glide
// first.
void GameManager::discardKing(Node* cardObj) {
    hideMatchAndSkipButtons();
    cardObj->setAsLastSibling();
    mDeck->turnFaceUp(cardObj);

    Card* king = cardObj->getComponent<Card>();
    Vec3 p = cardObj->position();
    // Columns 0 to 3 fly off to the right, the others to the left.
    float d = king->mColumnIndex < 4 ? 1.0f : -1.0f;
    float drop = king->mIsPlayerCard ? static_cast<float>(7 - king->mRowIndex) + 5 : 3.5f;
    sequence3 = flight(cardObj,
                       {{p.x + 0.3f * d, p.y + 0.4f, p.z},
                        {p.x + 1.0f * d, p.y, p.z},
                        {p.x + 0.8f * d, p.y + 0.4f - drop, p.z}},
                       paced(0.7f));
    engine::NodeRef ref(cardObj);
    // The flight ends before the spin, so it is the flight that hides the King; the spin's
    // callback only ends its own hold.
    sequence3->onComplete([ref, removal = mBusy.hold(TableBusy::Why::Removal)] {
        removal->end();
        if (ref) ref->setActive(false);
    });
    sequence = spin(cardObj, 45, paced(kSpinStep));
    sequence->onComplete([spinning = mBusy.hold(TableBusy::Why::Spinning)] { spinning->end(); });
    playSound(CARD_DRAW_SOUND);
}

// Changes the shown rows only; the model made its move before the cards were touched. When a pair
// empties a row it shared, just the second call finds it empty, so the animation starts once.
void GameManager::removeCardFromRow(Node* pairCard) {
    Card* card = pairCard->getComponent<Card>();
    if (!card->mIsPlayerCard) return;
    std::vector<int>& cards = mShown.rows[static_cast<std::size_t>(card->mRowIndex)];
    std::erase(cards, indexOfCard(pairCard));
    if (cards.empty()) startRoutine(showRowClearAnimation()); // its award is in the figures
}

// Asks the model, which has won as soon as the move is played, while the last cards still fly. The
// flag keeps later calls from celebrating again.
void GameManager::celebrateIfWon() {
    if (!mModel.won() || celebrated_) return;
    celebrated_ = true;
    forgetSavedGame(); // a won game is over
    // Read before the timer stops, since clockReading() gives 0 once mTimerOn is false;
    // keepResult() records this time when the dialog opens.
    winSeconds_ = clockReading();
    mTimerOn = false;
    startRoutine(showWinDialog());
}

// Moves are left out: the shown game counts its own through countMove().
void GameManager::showFigures() {
    mShown.score = mModel.score;
    mShown.bonus = mModel.bonus;
    mShown.rowsCleared = mModel.rowsCleared;
    updateScore();
}
