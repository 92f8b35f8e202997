#pragma once
// The controller of the table: all state of the game in progress and its rules.
//
// The rules are split by concern over the files of this folder: start-up and new games
// (game_manager.cpp), the deal (dealing.cpp), taps and pairing (selection.cpp), pair
// and King removal (removal.cpp), the deck and discard pile (deck_pile.cpp), score,
// clock and the win (score.cpp), undo (undo.cpp), hints (hints.cpp), dialogs and the
// hand-over to the next game (dialogs.cpp), sound (sound.cpp), whether the game can
// still be won (winnability.cpp, the search itself in winnability_search.cpp).

#include "cards/card.h"
#include "cards/deck.h"
#include "model/game.h"
#include "platform/audio.h"
#include "platform/clip_player.h"
#include "platform/components.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "platform/tween.h"
#include "solver/daily_deal.h"
#include "table/busy.h"
#include "table/kept_game_writer.h"
#include "table/statistics.h"
#include "table/winnability.h"

#include <cstdint>
#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

class MessageBox;
class NewGameDialog;
class QuitDialog;

class GameManager : public engine::ComponentOf<GameManager> {
  public:
    /// The playable moves, in the order found: hint key → [King] or [first, second] of a
    /// pair, whose first card is the one that moves when the hint is shown.
    using Hints = std::vector<std::pair<std::string, std::vector<engine::Node*>>>;

    // Sound ids: indexes into mAudioClips.
    static constexpr int CARD_DEAL = 0;
    static constexpr int CARD_DRAW_SOUND = 1;
    static constexpr int CARD_DROP_SOUND = 2;
    static constexpr int ROW_CLEAR = 3;
    static constexpr int WIN_SOUND = 4;
    static constexpr int BUTTON_TAP = 5;
    static constexpr int ROW_CLEAR2 = 6;
    static constexpr int VICTORY = 7;
    static constexpr int CARD_SHOVE = 8;
    static constexpr int REFUSED = 9; ///< quiet: a tap on a card that cannot be played

    engine::Node* mFirstCard = nullptr;  ///< the pyramid's anchor; its position is the apex slot
    engine::Node* mDeckObject = nullptr; ///< the deck pile: deck cards hang under it
    Deck* mDeck = nullptr;
    engine::Node* mDiscardPile = nullptr; ///< discard cards hang under it
    engine::Node* mDragLayer = nullptr;   ///< a dragged card hangs under it
    MessageBox* mMessageBox = nullptr;
    engine::Node* mDialogBG = nullptr;
    QuitDialog* mQuitDialog = nullptr;
    bool mGameOn = false; ///< a game has been dealt since the table started
    bool mFromNewGame = false;
    engine::Text* mScoreLabel = nullptr;
    engine::Text* mBonusLabel = nullptr;
    engine::Text* mTimer = nullptr;
    engine::Text* mMovesLbl = nullptr;
    bool mTimerOn = false;
    double mStartTime = 0; ///< platform time at which the clock started
    int mSecs = 0;         ///< the clock second at which the bonus was last lowered
    engine::Node* mToast = nullptr;
    engine::Node* mSkipButton = nullptr;
    engine::Node* mMatchButton = nullptr;
    engine::Node* mReloadBtn = nullptr;
    /// Classic rules: the control that turns the deck's top onto the discard pile, and
    /// the label of the re-deals left, by the deck.
    engine::Node* mDrawBtn = nullptr;
    engine::Text* mRedealsLabel = nullptr;
    /// The count of the cards in the deck, shown by it while it holds any.
    engine::Text* mDeckCount = nullptr;
    void showDeckCount();
    engine::Node* mRowClearAnimHolder = nullptr;
    engine::Node* mWinAnimation = nullptr;
    engine::Vec3 mRowHolderPos;
    engine::Text* mHintText = nullptr;
    /// The toast's last words, fading out with its pill once the toast is cleared.
    engine::Text* mFadingHintText = nullptr;
    engine::AudioSource* mAudioSource = nullptr;
    std::vector<engine::AudioClip> mAudioClips; ///< by sound id; 10 slots
    engine::AudioSource* mBGAudio = nullptr;    ///< background audio of the scene; no code uses it
    NewGameDialog* mNewGameDialog = nullptr;
    engine::Node *mHintBtn = nullptr, *mPlayBtn = nullptr, *mUndoBtn = nullptr,
                 *mSettingBtn = nullptr;
    engine::Node* mRedoBtn = nullptr;    ///< shown beside undo while a move can be redone
    engine::Vec3 mRedoOffset{0, 165, 0}; ///< redo's place from undo's, as the layout says
    engine::Node *mHintBtnOrig = nullptr, *mPlayBtnOrig = nullptr, *mUndoBtnOrig = nullptr,
                 *mSettingBtnOrig = nullptr;
    engine::Node *mHintBtnDest = nullptr, *mPlayBtnDest = nullptr, *mUndoBtnDest = nullptr,
                 *mSettingBtnDest = nullptr;
    engine::Camera* mainCamera = nullptr;
    engine::Node* rowObject = nullptr;
    engine::Node* deckObject = nullptr;
    engine::Node* matchButtonObject = nullptr;
    engine::Node* skipButtonObject = nullptr;
    engine::Node* mProgressBar = nullptr;
    engine::ClipPlayer* mRowClearAnimation = nullptr;
    engine::ClipPlayer* mWinAnimationController = nullptr;
    engine::Vec3 cardScale{0.85f, 0.85f, 0.85f};
    int mAnimCount = 0;
    engine::SequencePtr sequence, sequence2;
    bool mIsSoundEnabled = false;
    bool mDealing = false; ///< a deal or a re-deal runs
    engine::SequencePtr sequence3;
    engine::SequencePtr sequence4;
    bool mHintEnabled = true;
    int mGameCount = 0;
    /// Whatever is under way on the table.
    TableBusy mBusy;
    /// The game on the table as a value: it changes at the tap, and the scene follows
    /// it with its animations. No game while the first deal of a game runs.
    model::Game mModel;
    /// The game as the table shows it now: where its cards lie and its figures, as far
    /// as the animations have got. A card on its way lies in no row or pile until it
    /// gets there. Its history is the model's, not kept here.
    model::Game mShown;
    /// The rows of the pyramid the deal has reached (row keys 1 to this); below them
    /// nothing is laid yet.
    int mRowsLaid = 0;
    /// The shown tops of the piles, none for an empty one.
    engine::Node* shownDeckTop() const;
    engine::Node* shownDiscardTop() const;
    /// The card nodes of card indexes.
    std::vector<engine::Node*> nodesOf(const std::vector<int>& indexes) const;
    /// The cards shown where a tap could reach them: the piles' tops, then the pyramid's
    /// cards row by row.
    std::vector<engine::Node*> cardsInReach() const;
    /// The game is handed over (to the next game or the title): it takes no further move,
    /// hint or undo.
    bool mHandingOver = false;
    /// Plays of the win animation started since the game was won (0 after a new game).
    int mWinAnimationPlays = 0;

    /// The ad manager's side of the hand-over to the next game: whether its pacing rule
    /// allows an interstitial now, and the request to show one. Unset: no ad manager.
    std::function<bool()> mInterstitialDue;
    std::function<void()> mShowInterstitial;

    /// Whether the table takes a tap now: no deal or re-deal runs, nothing under way
    /// holds the table, and the game has not been handed over.
    bool takesTaps() const { return !mDealing && mBusy.takesTaps() && !mHandingOver; }

    // Frame callbacks.
    void awake() override;
    void start() override;
    void update() override; ///< the back key
    void onGui() override;  ///< the clock and the bonus decay
    void onEnable() override;
    void onDisable() override;

    // Start-up and new games (game_manager.cpp).
    void enableLogs();
    void createNewGame();
    void moveAllButtonsBack();
    engine::Routine bringAllButtonsToLife();

    // The deal (dealing.cpp).
    engine::Routine createDeck();
    engine::Routine dealCards(float delay);
    /// Puts a card into its pyramid slot; with no card, deals a new one.
    engine::Routine dealCard(int row, int column, engine::Node* cardObject);
    engine::Node* createCard();
    /// The local position of a pyramid slot: row key 1 (apex) to 7, column from 0.
    engine::Vec3 slotOf(int row, int column) const;
    engine::Vec3 GetWorldPosOfTransform(engine::Camera* cam, engine::Node* target);
    /// With fast animations, a tap during the first deal of a game lays out the rest of
    /// it at once; true when it did.
    bool layOutDealAtOnce();

    /// The pace of the table's animations: 1, or kFastPace with fast animations (read
    /// as a game starts). Every time of the deal, a removal and a deck turn is paced.
    static constexpr double kFastPace = 0.4;
    double mPace = 1;
    double paced(double seconds) const { return seconds * mPace; }
    float paced(float seconds) const { return seconds * static_cast<float>(mPace); }
    void readPace();

    // Taps and pairing (selection.cpp).
    /// A tap on a card or the deck pile: played now, or kept while taps are held back.
    void onCardClicked(engine::Node* card);
    void onCardCliked(engine::Node* cardObj);
    void onPyramidCardClicked(engine::Node* cardObj);
    void onDeckCardClicked(engine::Node* cardObj);
    void onDiscardCardClicked(engine::Node* cardObj);
    bool isCardBlocked(engine::Node* cardObj);
    /// A tap on a covered card: refused as one without a partner is, never played.
    void refuseBlockedCard(engine::Node* cardObj);
    /// The card still in the pyramid at row key `row` and column `column`, or none.
    engine::Node* pyramidCardAt(int row, int column) const;
    engine::Node* fetchPairCard(engine::Node* cardObj);
    /// 1: a King or a pair was removed; 0: a deck–discard pair is offered; −1: nothing.
    int playCard(engine::Node* cardObj);
    /// Books a pair and starts its removal; the hold keeps taps away until it ends.
    TableBusy::Hold matchCards(engine::Node* cardObj, engine::Node* go);
    void highlightPairedCards();
    void hideMatchAndSkipButtons();
    void onMatch();
    void onSkip();

    // Classic rules: the player picks both cards of a pair (classic_taps.cpp).
    bool classic() const { return mModel.rules == model::Rules::Classic; }
    /// The card the player picked as the first of a pair: lifted and outlined.
    engine::Node* selectedCard() const { return selected_.get(); }
    /// How far a selected card stands up from its place, in its parent's units.
    static constexpr float kLift = 12;
    void onClassicTap(engine::Node* target);
    void onFeltTapped();
    /// The pair of these two cards in play, when they make thirteen.
    std::optional<model::Move> pairOf(engine::Node* moving, engine::Node* target) const;
    /// The draw control: the deck's top goes onto the discard pile.
    void onDraw();
    /// Plays a classic move on the scene (its cards animated as the easy rules' are).
    void playClassicMove(const model::Move& move);
    /// Drops the selection: its card goes back down into its place.
    void clearSelection();
    /// Whether `target` (a card, or the deck pile's own node) takes part in play now in
    /// classic: a free pyramid card, a pile's top, or the empty deck with a re-deal left.
    bool inPlayNow(engine::Node* target) const;
    /// The draw control and the re-deals label, as the game on the table has them.
    void showClassicControls();
    /// The words of the re-deals label.
    static std::string redealsText(int left, bool deckEmpty);

    // Dragging a card in classic rules (card_drag.cpp).
    void onCardDragBegin(engine::Node* card);
    void onCardDrag(engine::Node* card);
    void onCardDragEnd(engine::Node* card);
    /// The card being dragged, if any.
    engine::Node* draggedCard() const { return dragged_.get(); }

    // The tap kept while taps are held back (kept_tap.cpp).
    /// How many taps were kept since the table started: the headless `tap` says so.
    long tapsKept() const { return tapsKept_; }
    /// Plays the kept tap once the table takes taps, if it still means a move.
    void playKeptTap();
    /// The card the last move turned from the deck, until it lies on the discard pile;
    /// none otherwise.
    engine::Node* cardTurnedFromDeck() const;
    /// The screen point at the middle of a pile's place (the deck's, the discard pile's).
    std::pair<float, float> placeCentre(const engine::Node* pile) const;

    // Removal (removal.cpp).
    engine::Routine discardPair(engine::Node* cardObj, engine::Node* pairCard,
                                TableBusy::Hold removal);
    engine::Routine animateCards(engine::Node* cardObj, engine::Node* pairCard,
                                 TableBusy::Hold removal);
    void discardKing(engine::Node* cardObj);
    /// Takes a King off the table as a tap on it does: its flight, figures and record.
    void removeKing(engine::Node* cardObj);
    /// Takes away a pair the player chose: `moving` glides onto `target`.
    void removeChosenPair(engine::Node* moving, engine::Node* target);
    void removeCardFromRow(engine::Node* pairCard);
    /// The move just played won the game: the clock stops and the win dialog comes.
    void celebrateIfWon();
    /// Score, bonus and rows cleared as the model has them now, on their labels.
    void showFigures();

    // The deck and the discard pile (deck_pile.cpp).
    /// With a removal's hold, the reveal of the card after a paired deck card opens the
    /// table for that removal when it ends.
    engine::Routine dealTopCard(bool popBefore, bool match, TableBusy::Hold removal = {});
    /// The deck card that shows once `leaving` (the top) has gone; the top itself when
    /// none is leaving.
    engine::Node* cardUnderDeckTop(engine::Node* leaving) const;
    /// The back's half turn of the deck's next card, edge-on `revealIn` seconds from now.
    engine::SequencePtr startTurningOver(engine::Node* card, double revealIn);
    /// The back's half turn ended where it is, `turned` set straight again.
    void stopTurningOver(const engine::SequencePtr& turn, engine::Node* turned);
    /// At the reveal: the face's half turn of `top` (which is `turned`, unless the deck
    /// changed meanwhile).
    void endTurningOver(const engine::SequencePtr& turn, engine::Node* turned, engine::Node* top);
    engine::Routine dealToOpenPile(engine::Node* cardObj);
    void onReDeal();
    engine::Routine moveAllFromDiscardStackToDeck();
    void onDeckClicked(engine::Node* cardObj);

    // Undo and redo (undo.cpp).
    void onUndo();
    /// Plays the move undone last again, as its tap or press would.
    void onRedo();
    /// The table shows a move to take back: the model holds one, or an undo pressed
    /// before is still to take its cards back.
    bool showsMoveToUndo() const { return !mModel.history.empty() || undosWaiting_ > 0; }
    /// Shows the undo the model has made: its cards go back, and score and bonus change.
    engine::Routine undo(std::optional<model::Outcome> undone, int scoreChange, int bonusChange);
    bool anySequencePlaying();
    /// Puts one card an undo took back where it came from.
    engine::Routine moveCardToPreviousLocation(model::Place place, engine::Node* cardObj);
    void moveToDeck(engine::Node* co);
    void moveToDiscardPile(engine::Node* co);

    // Hints (hints.cpp).
    void onHint();
    /// Every playable move of the table as it is now, in the order the player sees them.
    Hints findHints();
    engine::Routine showAllHints(Hints hints);
    /// The toasts of a hint when the deck is the only move: to turn, or to re-deal.
    static const char* const kTurnTheDeck;
    static const char* const kRedealTheDeck;
    /// The toast for hint i of count (count 0: no moves).
    void showHint(int i, int count);
    void showToast(const std::string& text);
    void hideToast();

    // Whether the game can still be won (winnability.cpp).
    /// The lost banner's words: a move lost a winnable game, or the deal was lost from
    /// the start.
    static const char* const kNoWayToWin;
    static const char* const kDealCannotBeWon;
    /// The banner shown while the solver proves the game lost, its words and answers.
    engine::Node* mLostBanner = nullptr;
    engine::Text* mLostText = nullptr;
    engine::Node *mLostUndo = nullptr, *mLostNewGame = nullptr, *mLostClose = nullptr;
    void onLostUndo();
    void onLostNewGame();
    void onLostClose();
    /// The solver's answer for the position on the table: none while it is not known
    /// (the deal or a move under way, the search still running, or undecided). Asks the
    /// solver about a position it has not seen, which changes nothing on the table.
    std::optional<bool> winnable();
    /// The search runs on a thread of its own (the window) instead of within the frame,
    /// and so does the writing of the kept game.
    bool mSearchOffThread = false;

    // Score, clock and the win (score.cpp).
    void updateScore();
    void updateMoves();
    engine::Routine showRowClearAnimation();
    engine::Routine showWinDialog();
    engine::Routine showWinAnimation();
    void MWinAnimationController_OnPlayStoppedEvent(engine::Node* obj);
    void onWinDialogOK();

    // The game kept across runs (resume.cpp).
    /// Keeps the game in progress on disk once it takes taps; cheap when no move was made
    /// since the last time, unless the clock's reading is to be kept too.
    void saveGame(bool clockToo = false);
    /// Deletes the kept game: it is won or abandoned.
    void forgetSavedGame();
    /// Sets up the kept game, when there is a sound one for this table; false otherwise.
    bool resumeSavedGame();
    void onApplicationPause(bool paused) override;
    void onApplicationQuit() override;
    /// What is still on its way to the kept game is written first.
    void onDestroy() override;
    /// False for the first table of a run asked to start afresh.
    bool mResumeSavedGame = true;
    /// The first deal the run asks for, by its cards or its number: a kept game of
    /// another deal is not resumed.
    std::optional<std::vector<std::string>> mAskedDeck;
    std::optional<std::uint32_t> mAskedDealNumber;
    /// The day of the deal of the day in play; none for any other deal.
    std::optional<solver::CalendarDate> mDaily;
    /// The first deal is the deal of the day of `day`: one deck, its number, whatever
    /// the run's choices; remembered for a resume. Before the table starts.
    void dealDaily(const solver::CalendarDate& day);

    // Dialogs and the hand-over (dialogs.cpp).
    void onBack();
    void onNewGame();
    void onQuitDialogYes();
    void onNewGameDialogClose();
    /// "Replay this deal" of the new-game dialog: the new game deals the same cards.
    void onReplayDeal();
    void onQuitDlgYes();
    void onQuitDialogNo();
    void showFullscreenAd(bool exit);
    engine::Routine showInterstitalAd();
    void showProgress(const std::string& text);
    void hideProgress();
    void loadTitleScene();

    // Sound (sound.cpp).
    void playSound(int whichSound);
    void getSoundSettings();
    void onSoundSettingChanged();
    void saveSoundPreferences();
    void setSoundToggle();

    /// A card's index in the deal, as the model names it, and the card of an index.
    int indexOfCard(const engine::Node* cardObj) const;
    engine::Node* cardOfIndex(int index) const;

  private:
    void destroyCardsOfGame();
    /// The game as it would be kept now; none while it cannot be (mid-deal, won, unplayed).
    std::optional<model::Game> gameToSave() const;
    /// The run's choices deal the next game again.
    void endDaily();
    int runDecks_ = 1; ///< the run's deck count, while the deal of the day is played
    bool runWinnableOnly_ = false;
    /// The first deal of a game is over: the model holds its cards.
    void dealtToModel();
    /// Shows a clock reading on the clock label.
    void showClock(double seconds);
    /// The running clock's reading, stopped at its maximum; 0 while it is off.
    double clockReading() const;

    // The player's record (record.cpp).
    /// The rules of the game on the table (for a resumed game, the ones it was played by).
    rules::Set rulesOfGame() const;
    Statistics statistics() const;
    /// The kind of deal of the game on the table (for a resumed game, the one it was
    /// dealt as).
    std::string kindOfGame() const;
    std::string kindOfGame_; ///< set for a resumed game
    void countGameOnItsFirstMove();
    /// Keeps the game's result, once: a win, or a game given up.
    void keepResult();
    bool counted_ = false;    ///< the game's first move was counted
    bool resultKept_ = false; ///< its result is in the record
    bool celebrated_ = false; ///< its win dialog is on its way
    double winSeconds_ = 0;   ///< the clock's reading at the win
    Statistics::Bests bests_; ///< what the win bettered
    /// Plays a move of the table's rules on the model: the one a redo asked for is redone.
    void play(const model::Move& move);
    /// Shows redo above undo while a move can be redone.
    void showRedo();
    void redoClassic(const model::Move& move);
    /// The clock starts with the first tap or press of a game.
    void startClock();
    /// Undos pressed that took a move back and whose cards have not started back yet.
    int undosWaiting_ = 0;
    /// A redo is being played: taps and presses take its move instead of asking.
    bool redoing_ = false;
    model::TapAnswer redoAnswer_;
    /// Undo of a move that emptied a row: the row-clear node goes back.
    void takeBackRowClear();
    /// The steps that moveToDeck and moveToDiscardPile share; `landed` runs as the card
    /// lies on the pile.
    void returnToPile(engine::Node* co, engine::Node* pile, std::function<void()> landed = {});
    /// The refusal shake of a card without a partner.
    void shake(engine::Node* cardObj, float dy);
    bool won() const { return mShown.won(); }
    /// Reload is offered exactly while the deck is empty.
    void showReloadIfDeckEmpty();
    /// Nothing under way on the table: its position is the one the next tap plays.
    bool settled() const;
    void askAboutPosition();
    /// The position put to the solver in place of one it cannot read, while nothing of
    /// this game is judged yet: where the last undo came from, or where the last move
    /// started (a game resumed in such a position is judged as the table left had it).
    std::optional<TablePosition> standInPosition() const;
    /// Off the main thread: the frames until the answer for position `id` is there.
    engine::Routine awaitAnswer(std::uint64_t id);
    /// Puts each new position to the solver and shows the lost banner while it is lost.
    void followWinnability();
    void showLostBanner(bool shown);
    std::shared_ptr<WinnabilitySearch> winnabilitySearch_; ///< made at the first ask
    std::optional<TablePosition> askedPosition_; ///< none: a position the solver cannot play
    int askedGame_ = -1;
    std::uint64_t positionId_ = 0; ///< counts the positions asked about
    int judgedGame_ = 0;
    std::uint64_t judgedPosition_ = 0;
    std::optional<bool> lastDecided_; ///< the answer, true or false, of the last position
    bool everWinnable_ = false;       ///< this game was winnable in a position judged
    bool lostClosed_ = false;         ///< the player plays on, lost: no banner until a fall
    /// Shakes running now, by card: a card shakes again only once it is back at rest.
    std::map<const engine::Node*, engine::TweenPtr> shakes_;

    engine::Routine deckRoutine_; ///< the routine createDeck of the game being dealt
    engine::Routine dealRoutine_; ///< the routine dealCards of the game being dealt
    TableBusy::Hold dealHold_;    ///< held while the first deal of a game runs
    /// The slides of the cards into their slots during the first deal.
    std::vector<engine::TweenPtr> dealSlides_;
    /// The first deal of a game is over: the deck turns up its top card, the controls come.
    void endDeal();
    engine::Routine reDealRoutine_;
    std::vector<engine::Node*> cardsOfDeal_; ///< the cards of the game in the order dealt
    /// Counts that change with every move (and at a new game): a cheap test for a save.
    std::vector<long> movesMade() const;
    std::vector<long> savedMoves_; ///< the counts of the game when it was last kept
    bool toldUnsaved_ = false;     ///< said that another process plays the kept game
    std::shared_ptr<KeptGameWriter> keptGameWriter_; ///< made at the first write
    /// None where games are not kept (settings in memory only, or held by another game).
    KeptGameWriter* keptGameWriter();
    int stopHandlerId_ = 0;

    /// Taps are held back by a move, an undo or a hint, not refused (the deal, a dialog,
    /// the hand-over or the win refuse them).
    bool holdsTapsBack() const;
    void keepTap(engine::Node* target);
    /// Whether the finger of the tap being handed out is nearer the deck's place than the
    /// discard pile's (a tap with no point, as a key's, counts as the deck's).
    bool tapNearerDeck() const;
    void dropKeptTap();
    /// What the kept tap plays now: its card, or the deck's top for the deck pile.
    engine::Node* keptTarget(const engine::NodeRef& kept) const;
    /// Whether a tap on `target` now would change the table.
    bool meansMove(engine::Node* target) const;
    engine::NodeRef keptTap_;
    /// Classic rules keep the tap before the latest too: a pair is two taps.
    engine::NodeRef keptEarlierTap_;
    TableBusy::Hold keptHold_;
    long tapsKept_ = 0;

    engine::NodeRef selected_;
    /// Lifts or lowers a card as its selection changes.
    void showSelected(engine::Node* card, bool selected);
    /// A card selected while it still moved (the deck's top turning up) stands up once it
    /// has come to rest.
    void liftSelectedAtRest();
    /// Where a card at rest lies: its slot in the pyramid or its pile's place.
    engine::Vec3 homeOf(engine::Node* card) const;
    engine::Node* homeParentOf(engine::Node* card) const;
    /// The in-play card under a screen point, other than `except`.
    engine::Node* cardInPlayAt(float x, float y, engine::Node* except) const;
    engine::NodeRef dragged_;
    engine::Rect dragStart_;       ///< where on the screen the dragged card lay
    TableBusy::Hold dragHold_;     ///< no tap while a card is dragged
    engine::Vec3 dragGrab_;        ///< from the pointer to the card's centre, in the world
    bool selectedByPress_ = false; ///< the tap of the press left the dragged card selected
};
