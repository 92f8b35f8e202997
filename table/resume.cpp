// The game kept across runs: written beside the settings whenever the table takes taps
// again after a move (and when the app goes to the background, quits or goes back to the
// title), set up again at once, without its animations, when the table next opens, and
// forgotten once the game is won or abandoned.

#include "platform/engine.h"
#include "platform/settings.h"
#include "solver/deal.h"
#include "table/game_manager.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <utility>

using engine::Node;

namespace {
constexpr std::size_t kMaxSavedGameBytes = 64 * 1024;
constexpr const char* kSavedGame = "game";

/// One line on standard error: the table switches the game's logger off.
void note(const std::string& line) {
    std::fprintf(stderr, "pyramid: %s\n", line.c_str());
}

/// Where the game in progress is kept: beside the settings, held by this process (in
/// memory only, or while another process plays the kept game: nowhere, said once).
engine::SettingsStorage* keptGames(bool& told) {
    engine::SettingsStorage* kept = engine::current().settings().storage();
    if (!kept || kept->holdDocument(kSavedGame)) return kept;
    if (!std::exchange(told, true))
        note("another pyramid is playing the saved game " + kept->documentName(kSavedGame) +
             "; this game is not saved");
    return nullptr;
}

/// Moves a kept game that cannot be resumed out of the way, keeping it for a look.
void setAside(engine::SettingsStorage& kept, const std::string& why) {
    const std::string bad = std::string(kSavedGame) + ".bad";
    std::string failure;
    bool moved = kept.renameDocument(kSavedGame, bad, failure);
    note("the saved game " + kept.documentName(kSavedGame) + " cannot be resumed (" + why + "); " +
         (moved ? "set aside as " + kept.documentName(bad)
                : "it could not be set aside: " + failure) +
         "; a new game starts");
}

int indexIn(const std::vector<Node*>& cards, const Node* card) {
    return static_cast<int>(std::find(cards.begin(), cards.end(), card) - cards.begin());
}
} // namespace

std::optional<SavedGame> GameManager::gameToSave() const {
    if (mDealing || cardsOfDeal_.size() != SavedGame::kCards || won() || mMoves == 0)
        return std::nullopt;
    SavedGame g;
    if (mDeck->mDealNumber) g.deal = *mDeck->mDealNumber;
    g.kind = kindOfGame();
    for (Node* card : cardsOfDeal_)
        g.cards.push_back(card->name());
    g.score = mScore;
    g.bonus = mBonus;
    g.moves = mMoves;
    g.rowsCleared = mRowsCleared;
    g.timerOn = mTimerOn;
    g.clockSeconds = mTimerOn ? std::max(0.0, engine::time() - mStartTime) : 0;
    for (auto& [row, cards] : mCardObjectMap)
        for (Node* card : cards)
            g.rows[static_cast<std::size_t>(row - 1)].push_back(indexIn(cardsOfDeal_, card));
    for (Node* card : mDeckStack)
        g.deck.push_back(indexIn(cardsOfDeal_, card));
    for (Node* card : mDiscardStack)
        g.discard.push_back(indexIn(cardsOfDeal_, card));
    for (std::size_t i = 0; i < mMoveStack.size(); ++i) {
        SavedGame::Record r;
        r.points = i < mPointsStack.size() ? mPointsStack[i] : 0;
        for (auto& [location, card] : mMoveStack[i])
            r.entries.push_back({location, indexIn(cardsOfDeal_, card)});
        g.history.push_back(std::move(r));
    }
    return g;
}

std::vector<long> GameManager::movesMade() const {
    return {mGameCount,
            mMoves,
            static_cast<long>(mMoveStack.size()),
            mScore,
            mRowsCleared,
            mTimerOn,
            static_cast<long>(mDeckStack.size()),
            static_cast<long>(mDiscardStack.size())};
}

void GameManager::saveGame(bool clockToo) {
    // Only when the table takes taps again: before that a move's cards may still be on
    // their way between the piles. Cards that only spin out or settle are already booked.
    if (!mBusy.takesTaps()) return;
    // The clock and the bonus change on their own: they are kept with each move, and
    // with the clock's reading when asked. Every frame only compares a few counts.
    std::vector<long> moves = movesMade();
    if (moves == savedMoves_ && !clockToo) return;
    engine::SettingsStorage* kept = keptGames(toldUnsaved_);
    auto game = gameToSave();
    if (!kept || !game) return;
    savedMoves_ = std::move(moves);
    std::string why;
    if (kept->writeDocument(kSavedGame, game->text(), why))
        saveFailed_ = false;
    else if (!std::exchange(saveFailed_, true)) // said once, until a save succeeds again
        note("the game cannot be saved: " + why);
}

void GameManager::forgetSavedGame() {
    savedMoves_.clear();
    if (engine::SettingsStorage* kept = keptGames(toldUnsaved_)) kept->removeDocument(kSavedGame);
}

void GameManager::onApplicationPause(bool paused) {
    if (paused) saveGame(true);
}

void GameManager::onApplicationQuit() {
    saveGame(true);
}

bool GameManager::resumeSavedGame() {
    engine::SettingsStorage* kept = keptGames(toldUnsaved_);
    if (!kept) return false;
    engine::SmallFile read = kept->readDocument(kSavedGame, kMaxSavedGameBytes);
    if (read.status == engine::SmallFile::Status::Missing) return false;
    std::string why = read.why;
    std::optional<SavedGame> game;
    if (read.status == engine::SmallFile::Status::Read) game = SavedGame::parse(read.content, why);
    if (!game) {
        setAside(*kept, why);
        return false;
    }
    std::vector<std::string> codes;
    for (auto& name : game->cards)
        codes.push_back(cardCodeOfName(name).value());
    // A run asked for another deal: that deal is played, and the kept game stays until
    // the new one replaces it.
    if (mAskedDeck && *mAskedDeck != codes) return false;
    if (mAskedDealNumber && game->deal != static_cast<long>(*mAskedDealNumber)) return false;

    mDeck->mStackedDeck = codes;
    mDeck->createDeck();
    if (game->deal && *game->deal <= long{solver::kLastDeal})
        mDeck->mDealNumber = static_cast<std::uint32_t>(*game->deal);
    for (int i = 0; i < SavedGame::kCards; ++i)
        createCard();
    auto cardAt = [this](int index) { return cardsOfDeal_[static_cast<std::size_t>(index)]; };
    // Every card of the pyramid keeps its slot, wherever it lies now.
    for (int row = 1; row <= 7; ++row)
        for (int column = 0; column < row; ++column) {
            Card* card = cardAt(SavedGame::kDeckCards + SavedGame::slotOf(row, column))
                             ->getComponent<Card>();
            card->mRowIndex = row - 1;
            card->mColumnIndex = column;
        }
    // Removed cards stay hidden, marked as where they were taken from, for undo.
    for (auto& record : game->history)
        for (auto& [location, index] : record.entries) {
            Card* card = cardAt(index)->getComponent<Card>();
            card->mIsDeckCard = location == DECK;
            card->mIsDiscardCard = location == DISCARD;
            card->mIsPlayerCard = location == PYRAMID;
            cardAt(index)->setActive(false);
        }
    // In the order of the row lists, which is the order the table looks for partners.
    for (int row = 1; row <= SavedGame::kRows; ++row) {
        std::vector<Node*> cards;
        for (int index : game->rows[static_cast<std::size_t>(row - 1)]) {
            Node* n = cardAt(index);
            Card* card = n->getComponent<Card>();
            card->mIsPlayerCard = true;
            card->mIsDeckCard = card->mIsDiscardCard = false;
            n->setActive(true);
            n->setParent(mFirstCard);
            n->setLocalPosition(slotOf(row, card->mColumnIndex));
            n->setLocalScale(cardScale);
            mDeck->turnFaceUp(n);
            cards.push_back(n);
        }
        mCardObjectMap[row] = std::move(cards);
    }
    auto pile = [&](const std::vector<int>& indexes, Node* holder, std::vector<Node*>& stack,
                    bool onDeck) {
        for (int index : indexes) {
            Node* n = cardAt(index);
            Card* card = n->getComponent<Card>();
            card->mIsDeckCard = onDeck;
            card->mIsDiscardCard = !onDeck;
            card->mIsPlayerCard = false;
            n->setActive(true);
            n->setParent(holder);
            n->setLocalPosition({0, 0, 0});
            n->setAsLastSibling();
            stack.push_back(n);
            if (onDeck)
                mDeck->turnFaceDown(n);
            else
                mDeck->turnFaceUp(n);
        }
        if (!stack.empty()) mDeck->turnFaceUp(stack.back());
    };
    pile(game->deck, mDeckObject, mDeckStack, true);
    pile(game->discard, mDiscardPile, mDiscardStack, false);
    for (auto& record : game->history) {
        MoveRecord moves;
        for (auto& [location, index] : record.entries)
            moves.push_back({location, cardAt(index)});
        mMoveStack.push_back(std::move(moves));
        mPointsStack.push_back(record.points);
    }

    mScore = game->score;
    mBonus = game->bonus;
    mMoves = game->moves;
    mRowsCleared = game->rowsCleared;
    if (mRowsCleared > 0) // where the row-clear ribbon stands after the last clear
        mRowClearAnimHolder->setLocalPosition(
            {mRowHolderPos.x, mRowHolderPos.y + 25.0f * static_cast<float>(mRowsCleared) - 25,
             mRowHolderPos.z});
    updateScore();
    updateMoves();
    mTimerOn = game->timerOn;
    mStartTime = engine::time() - game->clockSeconds;
    // The bonus fell last at the clock's last multiple of three seconds.
    mSecs = static_cast<int>(game->clockSeconds) / 3 * 3;
    if (mTimerOn) showClock(game->clockSeconds);
    showReloadIfDeckEmpty();
    mGameOn = true;
    counted_ = true; // when it was first played
    kindOfGame_ = game->kind;
    savedMoves_ = movesMade(); // the file holds this game already
    startRoutine(bringAllButtonsToLife());
    return true;
}
