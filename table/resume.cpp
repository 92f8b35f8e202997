// The game kept across runs: the model's text, written beside the settings in the frame
// of every move (and when the app goes to the background, quits or goes back to the
// title), set up again at once, without its animations, when the table next opens, and
// forgotten once the game is won or abandoned.

#include "platform/engine.h"
#include "platform/settings.h"
#include "table/game_manager.h"

#include <cmath>
#include <cstdio>
#include <utility>

using engine::Node;

namespace {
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

} // namespace

std::optional<model::Game> GameManager::gameToSave() const {
    if (mModel.names.empty() || mModel.won() || mModel.moves == 0) return std::nullopt;
    model::Game g = mModel;
    g.clockOn = mTimerOn;
    g.clockSeconds = clockReading();
    return g;
}

std::vector<long> GameManager::movesMade() const {
    return {mGameCount, mModel.moves, static_cast<long>(mModel.history.size()),
            static_cast<long>(mModel.redoable.size()), mTimerOn};
}

void GameManager::saveGame(bool clockToo) {
    // The model changes at the tap: the move is kept at once, whatever still animates.
    // The clock and the bonus change on their own: they are kept with each move, and
    // with the clock's reading when asked. Every frame only compares a few counts.
    std::vector<long> moves = movesMade();
    if (moves == savedMoves_ && !clockToo) return;
    auto game = gameToSave();
    if (!game || !keptGameWriter()) return;
    savedMoves_ = std::move(moves);
    keptGameWriter()->write(game->text());
}

KeptGameWriter* GameManager::keptGameWriter() {
    engine::SettingsStorage* kept = keptGames(toldUnsaved_);
    if (!kept) return nullptr;
    if (!keptGameWriter_)
        keptGameWriter_ = std::make_shared<KeptGameWriter>(*kept, kSavedGame, mSearchOffThread);
    return keptGameWriter_.get();
}

void GameManager::forgetSavedGame() {
    savedMoves_.clear();
    if (KeptGameWriter* writer = keptGameWriter()) writer->remove();
}

void GameManager::onApplicationPause(bool paused) {
    if (paused) saveGame(true);
}

void GameManager::onApplicationQuit() {
    saveGame(true);
}

void GameManager::onDestroy() {
    if (keptGameWriter_) keptGameWriter_->flush();
}

bool GameManager::resumeSavedGame() {
    engine::SettingsStorage* kept = keptGames(toldUnsaved_);
    if (!kept) return false;
    keptGameWriter()->flush();
    engine::SmallFile read = kept->readDocument(kSavedGame, model::Game::kMaxTextBytes);
    if (read.status == engine::SmallFile::Status::Missing) return false;
    std::string why = read.why;
    std::optional<model::Game> game;
    if (read.status == engine::SmallFile::Status::Read)
        game = model::Game::parse(read.content, why);
    // A daily game is the deal of the day this table last dealt as the daily one.
    if (game && game->kind == "daily" &&
        !Statistics::dailyOfDeal(engine::current().settings(), game->dealNumber.value_or(0),
                                 game->rules)) {
        game.reset();
        why = "a daily game that is not the day's deal";
    }
    if (!game) {
        setAside(*kept, why);
        return false;
    }
    std::vector<std::string> codes;
    for (auto& name : game->names)
        codes.push_back(cardCodeOfName(name).value());
    // A run asked for another deal: that deal is played, and the kept game stays until
    // the new one replaces it.
    if (mAskedDeck && *mAskedDeck != codes) return false;
    if (mAskedDealNumber && game->dealNumber != *mAskedDealNumber) return false;

    mDeck->mStackedDeck = codes;
    mDeck->createDeck();
    mDeck->mDealNumber = game->dealNumber;
    for (int i = 0; i < model::kCards; ++i)
        createCard();
    // Every card of the pyramid keeps its slot, wherever it lies now.
    for (int slot = 0; slot < model::kSlots; ++slot) {
        Card* card = cardOfIndex(model::kDeckCards + slot)->getComponent<Card>();
        card->mRowIndex = model::rowOfSlot(slot) - 1;
        card->mColumnIndex = model::columnOfSlot(slot);
    }
    // The history played again gives each move's cards and the places they left: removed
    // cards stay hidden, marked as where they were taken from, for undo.
    model::Game replay = model::Game::dealt(game->names, game->dealNumber, game->kind);
    for (const model::Move& move : game->history) {
        for (auto [place, index] : replay.apply(move).cards) {
            Node* n = cardOfIndex(index);
            Card* card = n->getComponent<Card>();
            card->mIsDeckCard = place == model::Place::Deck;
            card->mIsDiscardCard = place == model::Place::Discard;
            card->mIsPlayerCard = place == model::Place::Pyramid;
            n->setActive(false);
        }
    }
    for (int row = 1; row <= model::kRows; ++row) {
        for (int index : game->rows[static_cast<std::size_t>(row - 1)]) {
            Node* n = cardOfIndex(index);
            Card* card = n->getComponent<Card>();
            card->mIsPlayerCard = true;
            card->mIsDeckCard = card->mIsDiscardCard = false;
            n->setActive(true);
            n->setParent(mFirstCard);
            n->setLocalPosition(slotOf(row, card->mColumnIndex));
            n->setLocalScale(cardScale);
            mDeck->turnFaceUp(n);
        }
    }
    auto pile = [&](const std::vector<int>& indexes, Node* holder, bool onDeck) {
        for (int index : indexes) {
            Node* n = cardOfIndex(index);
            Card* card = n->getComponent<Card>();
            card->mIsDeckCard = onDeck;
            card->mIsDiscardCard = !onDeck;
            card->mIsPlayerCard = false;
            n->setActive(true);
            n->setParent(holder);
            n->setLocalPosition({0, 0, 0});
            n->setAsLastSibling();
            if (onDeck)
                mDeck->turnFaceDown(n);
            else
                mDeck->turnFaceUp(n);
        }
        if (!indexes.empty()) mDeck->turnFaceUp(cardOfIndex(indexes.back()));
    };
    pile(game->deck, mDeckObject, true);
    pile(game->discard, mDiscardPile, false);

    // Shown as it is, nothing under way.
    mShown = *game;
    mShown.history.clear();
    mShown.redoable.clear();
    mRowsLaid = model::kRows;
    if (mShown.rowsCleared > 0) // where the row-clear ribbon stands after the last clear
        mRowClearAnimHolder->setLocalPosition(
            {mRowHolderPos.x, mRowHolderPos.y + 25.0f * static_cast<float>(mShown.rowsCleared) - 25,
             mRowHolderPos.z});
    updateScore();
    updateMoves();
    mTimerOn = game->clockOn;
    mStartTime = engine::time() - game->clockSeconds;
    // The bonus fell last at the clock's last multiple of three seconds.
    mSecs = static_cast<int>(game->clockSeconds) / 3 * 3;
    if (mTimerOn) showClock(game->clockSeconds);
    showReloadIfDeckEmpty();
    mGameOn = true;
    counted_ = true; // when it was first played
    kindOfGame_ = game->kind;
    if (game->kind == "daily" && game->dealNumber) {
        mDaily =
            Statistics::dailyOfDeal(engine::current().settings(), *game->dealNumber, game->rules);
        runDecks_ = mDeck->NUM_OF_DECK;
        runWinnableOnly_ = mDeck->mWinnableOnly;
    }
    mModel = std::move(*game);
    savedMoves_ = movesMade(); // the file holds this game already
    startRoutine(bringAllButtonsToLife());
    // A lost game comes back with its banner; after moves, not as a deal lost from the
    // start.
    judgedGame_ = mGameCount;
    lastDecided_.reset();
    everWinnable_ = !mModel.history.empty();
    lostClosed_ = false;
    followWinnability();
    return true;
}

int GameManager::indexOfCard(const Node* cardObj) const {
    const Card* card = cardObj ? cardObj->getComponent<Card>() : nullptr;
    if (!card || card->mDealIndex < 0) return -1;
    auto index = static_cast<std::size_t>(card->mDealIndex);
    return index < cardsOfDeal_.size() && cardsOfDeal_[index] == cardObj ? card->mDealIndex : -1;
}

Node* GameManager::cardOfIndex(int index) const {
    return cardsOfDeal_[static_cast<std::size_t>(index)];
}

void GameManager::dealtToModel() {
    std::vector<std::string> names;
    for (Node* card : cardsOfDeal_)
        names.push_back(card->name());
    mModel = model::Game::dealt(std::move(names), mDeck->mDealNumber, kindOfGame(), mDeck->mRules);
    // The deal's cards lie where the deal put them already: the shown game learns which
    // they are.
    mShown.names = mModel.names;
    mShown.values = mModel.values;
    mShown.rules = mModel.rules;
    mShown.dealNumber = mModel.dealNumber;
    mShown.kind = mModel.kind;
}
