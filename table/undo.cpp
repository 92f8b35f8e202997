// Undo: the model takes back its last move at the press, and the scene shows what it took
// back: the cards go back where they came from, with the points of the move, a row clear
// it made and the bonus of a pair. Redo:
// the move undone last is played again through the tap or press that made it.

#include "platform/engine.h"
#include "table/game_manager.h"

using engine::Node;

namespace {
/// A card's flight back to its place, and how long the undo holds taps back after it.
constexpr double kReturnSeconds = 0.3;

Card* cardOf(Node* n) {
    return n->getComponent<Card>();
}

/// Whether two nodes, the first shown, cover a common part of the screen.
bool overlaps(const engine::Engine& e, const engine::Node* shown, const engine::Node* other) {
    if (!shown || !shown->activeInHierarchy()) return false;
    engine::Rect a = e.screenRect(shown), b = e.screenRect(other);
    return a.x < b.x + b.w && b.x < a.x + a.w && a.y < b.y + b.h && b.y < a.y + a.h;
}
} // namespace

void GameManager::onUndo() {
    playSound(BUTTON_TAP);
    // A won game is over: its win dialog is on its way with the final score and moves.
    if (!mHintEnabled || !showsMoveToUndo() || won() || mHandingOver) return;
    // Refused while the table is busy but for undos: a tap, a removal, a reveal or a
    // re-deal still changes the piles. A further undo waits for the ones before it.
    if (mDealing || !mBusy.takesUndo()) return;
    clearSelection();
    int score = mModel.score, bonus = mModel.bonus;
    std::optional<model::Outcome> undone = mModel.undo();
    mModel.countMove();
    if (undone) ++undosWaiting_;
    startRoutine(undo(std::move(undone), mModel.score - score, mModel.bonus - bonus));
    mShown.countMove();
    updateMoves();
}

void GameManager::onRedo() {
    if (mModel.redoable.empty() || won() || mHandingOver) return;
    if (mDealing || !mBusy.takesTaps()) return;
    const model::Move move = mModel.redoable.back();
    if (classic()) return redoClassic(move);
    bool match = move.firstFrom == model::Place::Deck && move.secondFrom == model::Place::Discard;
    if (!match) playSound(BUTTON_TAP); // a match plays its own
    using rules::Answer;
    switch (move.kind) {
    case model::Move::Kind::King:
        redoAnswer_ = {Answer::King, move};
        break;
    case model::Move::Kind::Pair:
        redoAnswer_ = {move.secondFrom == model::Place::Pyramid ? Answer::PyramidPair
                       : move.secondFrom == model::Place::Deck  ? Answer::DeckPair
                                                                : Answer::DiscardPair,
                       move};
        break;
    case model::Move::Kind::Turn:
        redoAnswer_ = {Answer::TurnOver, move};
        break;
    case model::Move::Kind::Redeal:
        break;
    }
    redoing_ = true;
    if (move.kind == model::Move::Kind::Redeal)
        onReDeal();
    else if (match)
        onMatch();
    else
        onCardCliked(cardOfIndex(move.first));
    redoing_ = false;
}

void GameManager::redoClassic(const model::Move& move) {
    playSound(BUTTON_TAP);
    redoing_ = true;
    playClassicMove(move);
    redoing_ = false;
    updateMoves();
}

void GameManager::play(const model::Move& move) {
    if (redoing_ && !mModel.redoable.empty() && mModel.redoable.back() == move)
        mModel.redo();
    else
        mModel.apply(move);
}

void GameManager::showRedo() {
    bool shown = mUndoBtn->activeSelf() && !mModel.redoable.empty();
    if (shown) {
        mRedoBtn->setLocalPosition(mUndoBtn->localPosition() + mRedoOffset);
        mRedoBtn->setLocalScale(mUndoBtn->localScale());
        // On a phone the lost banner lies where redo stands, above undo: a tap there is
        // the banner's. Redo comes back once the banner goes.
        shown = !overlaps(engine::current(), mLostBanner, mRedoBtn);
    }
    if (mRedoBtn->activeSelf() != shown) mRedoBtn->setActive(shown);
}

engine::Routine GameManager::undo(std::optional<model::Outcome> undone, int scoreChange,
                                  int bonusChange) {
    // Holding the table from the press on keeps any move from slipping in before the
    // undo acts: it takes back the move that was last when it was pressed.
    TableBusy::Hold undoing = mBusy.hold(TableBusy::Why::Undo);
    int game = mGameCount;
    // A removal that still animates finishes first.
    co_await engine::waitUntil([this] { return mBusy.onlyUndos() && !anySequencePlaying(); });
    co_await engine::waitSeconds(paced(0.05));
    if (game != mGameCount) co_return; // a new game while this undo waited
    if (undone) --undosWaiting_;
    if (won()) co_return;
    if (undone) {
        for (auto [place, index] : undone->cards) {
            startRoutine(moveCardToPreviousLocation(place, cardOfIndex(index)));
            hideMatchAndSkipButtons();
        }
        showReloadIfDeckEmpty();
    }
    // What the model's undo took back, shown as the cards go back.
    mShown.score += scoreChange;
    mShown.bonus += bonusChange;
    updateScore();
    co_await engine::waitSeconds(paced(kReturnSeconds));
}

bool GameManager::anySequencePlaying() {
    for (const engine::SequencePtr& s : {sequence, sequence2, sequence3})
        if (s && s->isPlaying()) return true;
    return false;
}

engine::Routine GameManager::moveCardToPreviousLocation(model::Place place, Node* cardObj) {
    co_await engine::guard(cardObj);
    if (place == model::Place::Deck) {
        moveToDeck(cardObj);
    } else if (place == model::Place::Discard) {
        moveToDiscardPile(cardObj);
    } else {
        cardObj->setLocalEulerAngles({0, 0, 0});
        cardObj->setLocalScale({0.85f, 0.85f, 0});
        cardObj->setActive(true);
        cardObj->setAsLastSibling();
        Card* card = cardOf(cardObj);
        if (mShown.rows[static_cast<std::size_t>(card->mRowIndex)].empty()) takeBackRowClear();
        startRoutine(dealCard(card->mRowIndex + 1, card->mColumnIndex, cardObj));
    }
    co_await engine::waitSeconds(paced(kReturnSeconds));
}

void GameManager::takeBackRowClear() {
    int r = mShown.rowsCleared;
    mRowClearAnimHolder->setLocalPosition(
        {mRowHolderPos.x, mRowHolderPos.y - static_cast<float>(r * 50 - 100), mRowHolderPos.z});
    mShown.rowsCleared = r - 1;
}

void GameManager::moveToDeck(Node* co) {
    // The deck's top stays face up until the card coming back covers it: no back shows
    // on the deck meanwhile.
    engine::NodeRef under(shownDeckTop());
    returnToPile(co, mDeckObject, [this, under] {
        if (under && !mShown.deck.empty() && shownDeckTop() != under.get())
            mDeck->turnFaceDown(under.get());
    });
    Card* card = cardOf(co);
    if (card->mIsDiscardCard && !mShown.discard.empty()) mShown.discard.pop_back();
    card->mIsDeckCard = true;
    card->mIsDiscardCard = false;
    mShown.deck.push_back(indexOfCard(co));
    mDeck->turnFaceUp(co);
}

void GameManager::moveToDiscardPile(Node* co) {
    returnToPile(co, mDiscardPile);
    Card* card = cardOf(co);
    if (card->mIsDeckCard && !mShown.deck.empty()) mShown.deck.pop_back();
    card->mIsDeckCard = false;
    card->mIsDiscardCard = true;
    mShown.discard.push_back(indexOfCard(co));
    mDeck->turnFaceUp(co);
}

void GameManager::returnToPile(Node* co, Node* pile, std::function<void()> landed) {
    Card* card = cardOf(co);
    card->mInPlay = true;
    co->setParent(pile);
    co->setLocalEulerAngles({0, 0, 0});
    co->setLocalScale({1, 1, 1});
    co->setActive(true);
    co->setAsLastSibling();
    engine::localMove(co, {0, 0, 0}, paced(static_cast<float>(kReturnSeconds)))
        ->onComplete([card, landed = std::move(landed)] {
            card->mInPlay = false;
            if (landed) landed();
        });
    playSound(CARD_DRAW_SOUND);
}
