/*
 * Turns the running game into text for a caller that drives it by words. A JSON snapshot is built
 * from the components found in the scene shown, words naming a card or control are resolved to
 * nodes, and a few commands are answered directly. The helpers in the unnamed namespace look
 * things up in the engine's scene tree on every call, so no node pointer is held between calls.
 * What does persist is the solver, reused from one question to the next. Taking a snapshot has an
 * effect: it empties the simulated networks' log.
 */
#include "app/headless_state.h"

#include "ads/sim/sim_ad_networks.h"
#include "app/solve_answer.h"
#include "platform/headless/json.h"
#include "platform/idle.h"
#include "scenes/key_controls.h"
#include "scenes/keyboard_focus.h"
#include "screens/deal_choices.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/options_scene_script.h"
#include "screens/quit_dialog.h"
#include "screens/stats_scene_script.h"
#include "screens/title_scene_script.h"
#include "solver/game_position.h"
#include "table/game_manager.h"

#include <charconv>

using engine::Node;
namespace json = engine::json;

namespace {

// Walks the roots in order and returns the first match, or nullptr when the scene holds no such
// component. The result is only as long-lived as its node, so callers use it at once and look it
// up again next time.
template <class T> T* findComponent(engine::Engine& e) {
    T* found = nullptr;
    for (auto& root : e.scenes().roots())
        root->visit([&](Node& n) {
            // The walk does not stop at a match, so the test on `found` is what keeps the first
            // one. Destroyed nodes can still hang in the tree and must not be reported.
            if (!found && !n.isDestroyed())
                if (auto* c = n.getComponent<T>()) found = c;
        });
    return found;
}

/// The table of the scene shown now, if it is the table's.
GameManager* tableOf(engine::Engine& e) {
    // The scene's name is tested before the search, so callers can treat nullptr as "no table
    // here" and need no scene check of their own.
    return e.scenes().activeScene() == "GameScene" ? findComponent<GameManager>(e) : nullptr;
}

// A missing node counts as inactive, which lets the snapshot pass optional members without testing
// them first. The whole parent chain matters: a button that is on inside a switched-off parent
// reports false.
bool active(const Node* n) {
    return n && n->activeInHierarchy();
}

// A missing node and a node without a Text both give an empty string.
std::string labelOf(const Node* n) {
    auto* t = n ? n->getComponent<engine::Text>() : nullptr;
    return t ? t->text : "";
}

// Reads the picture, not the model: the child's own switch decides, whatever its parents do. A
// card without a "cardFace" child counts as face down. `card` must not be null.
bool faceUp(const Node* card) {
    const Node* face = card->find("cardFace");
    return face && face->activeSelf();
}

// Keeps the pile's order. Each index must resolve to a card, as the node is used without a check.
std::string names(const GameManager& gm, const std::vector<int>& pile) {
    json::Array a;
    for (int index : pile)
        a.raw(json::quote(gm.cardOfIndex(index)->name()));
    return a.str();
}

/// The pyramid as the table shows it: a row the deal has not reached yet is null. Whether
/// a card shows its face and is on its way are facts of its picture.
std::string pyramid(const GameManager& gm) {
    // Uses the game as shown, not `mModel`, so that the rows agree with the score, moves and piles
    // that `addTable` also takes from `mShown`.
    const model::Game& shown = gm.mShown;
    json::Array rows;
    for (int key = 1; key <= model::kRows; ++key) {
        // Rows are counted from 1 here. With `mRowsLaid` at 3, keys 1 to 3 are written out and key
        // 4 onwards becomes null, so the array has kRows entries even in the middle of a deal.
        if (key > gm.mRowsLaid) {
            rows.raw("null");
            continue;
        }
        json::Array row;
        for (int index : shown.rows[static_cast<std::size_t>(key - 1)]) {
            const Node* c = gm.cardOfIndex(index);
            // Pyramid cards are numbered after the deck's cards, so the index equal to kDeckCards
            // is slot 0. Row and column are then worked out from the slot.
            int slot = index - model::kDeckCards;
            row.raw(json::Object()
                        .add("name", c->name())
                        .add("row", model::rowOfSlot(slot))
                        .add("col", model::columnOfSlot(slot))
                        .add("faceUp", faceUp(c))
                        .add("blocked", shown.isBlocked(index))
                        .add("inPlay", c->getComponent<Card>()->mInPlay)
                        .str());
        }
        rows.raw(row.str());
    }
    return rows.str();
}

// Empty both when there is no deck yet and when the deck carries no deal number; the snapshot
// writes null for either.
std::optional<std::uint32_t> dealNumber(const GameManager& gm) {
    return gm.mDeck ? gm.mDeck->mDealNumber : std::nullopt;
}

/// The rules the table plays: the game's, or while it is dealt the deal's.
model::Rules rulesOf(const GameManager& gm) {
    // A model without card names has not received its deal yet, so its own rules cannot be relied
    // on and the deck's are taken. Without a deck the model's rules are the fallback.
    if (gm.mModel.names.empty() && gm.mDeck) return gm.mDeck->mRules;
    return gm.mModel.rules;
}

// Declared early because `addTable` names the selected card in the same words as the focus.
std::string focusName(const Node* n);

// Figures and piles come from `mShown`, while rules and redeals come from `mModel`. Optional parts
// of the table are tested for null before use, so a snapshot can be taken before they exist.
void addTable(json::Object& o, GameManager& gm) {
    auto deal = dealNumber(gm);
    auto winnable = gm.winnable();
    bool classic = rulesOf(gm) == model::Rules::Classic;
    // Asked only once the model holds a deal; until then the snapshot has null.
    auto redeals = gm.mModel.names.empty() ? std::nullopt : gm.mModel.redealsLeft();
    Node* selected = gm.selectedCard();
    // `raw` writes the text unquoted, which is how a number, a nested object or null gets in.
    // `winnable` has three states: true, false, and null when the answer is not known.
    o.raw("deal", deal ? std::to_string(*deal) : "null")
        .raw("winnable", winnable ? (*winnable ? "true" : "false") : "null")
        .add("score", gm.mShown.score)
        .add("bonus", gm.mShown.bonus)
        .add("moves", gm.mShown.moves)
        .add("rowsCleared", gm.mShown.rowsCleared)
        .add("timer", gm.mTimer ? gm.mTimer->text : "")
        .add("timerOn", gm.mTimerOn)
        .add("selectable", gm.mBusy.takesTaps())
        .add("dealing", gm.mDealing)
        .add("hintEnabled", gm.mHintEnabled)
        .add("gameOn", gm.mGameOn)
        .add("lost", gm.mLostBanner && gm.mLostBanner->activeSelf())
        .raw("daily", gm.mDaily ? json::quote(solver::isoText(*gm.mDaily)) : "null")
        .raw("pyramid", pyramid(gm))
        .raw("deck", names(gm, gm.mShown.deck))
        .add("deckTopFaceUp", gm.shownDeckTop() && faceUp(gm.shownDeckTop()))
        .raw("discard", names(gm, gm.mShown.discard))
        .raw("controls", json::Object()
                             .add("match", active(gm.mMatchButton))
                             .add("skip", active(gm.mSkipButton))
                             .add("draw", active(gm.mDrawBtn))
                             .add("reload", active(gm.mReloadBtn))
                             .add("hint", active(gm.mHintBtn))
                             .add("undo", active(gm.mUndoBtn))
                             .add("redo", active(gm.mRedoBtn))
                             .add("newgame", active(gm.mPlayBtn))
                             .add("sound", active(gm.mSettingBtn))
                             .str())
        .add("soundOn", gm.mIsSoundEnabled)
        .raw("dialogs", json::Object()
                            .add("background", active(gm.mDialogBG))
                            .add("win", gm.mMessageBox && gm.mMessageBox->isShowing)
                            .add("newGame", gm.mNewGameDialog && gm.mNewGameDialog->isShowing)
                            .add("quit", gm.mQuitDialog && gm.mQuitDialog->isShowing)
                            .add("progress", active(gm.mProgressBar))
                            .str());
    // The key is present whenever the box exists, even while it is hidden; `dialogs.win` tells
    // whether it is showing.
    if (MessageBox* box = gm.mMessageBox)
        o.raw("winDialog", json::Object()
                               .add("score", labelOf(box->mScore))
                               .add("time", labelOf(box->mTime))
                               .add("moves", labelOf(box->mMoves))
                               .add("best", box->mBests ? box->mBests->text : "")
                               .str());
    // The toast's visibility is reported as its image's alpha, and 0 stands for a toast or image
    // that does not exist.
    auto* toastImage = gm.mToast ? gm.mToast->getComponent<engine::Image>() : nullptr;
    o.raw("toast", json::Object()
                       .add("text", gm.mHintText ? gm.mHintText->text : "")
                       .add("alpha", toastImage ? toastImage->alpha : 0.0f)
                       .str())
        .add("rowClearShown", active(gm.mRowClearAnimHolder))
        .add("winAnimationPlays", gm.mWinAnimationPlays)
        .add("rules", model::nameOf(rulesOf(gm)))
        .raw("selected", classic && selected ? json::quote(focusName(selected)) : "null")
        .raw("redealsLeft", classic && redeals ? std::to_string(*redeals) : "null");
}

void addTitle(json::Object& o, TitleSceneScript& title) {
    o.add("soundOn", title.mIsSoundEnabled)
        .add("today", solver::isoText(title.mToday))
        .add("continue", title.mKeptGame.has_value())
        .raw("dialogs", json::Object()
                            .add("quit", title.mQuitDialog && title.mQuitDialog->isShowing)
                            .add("giveUp", title.mGiveUpDialog && title.mGiveUpDialog->isShowing)
                            .add("background", active(title.mDiaogBG))
                            .str());
}

void addStats(json::Object& o, StatsSceneScript& stats) {
    // Builds the figures from the settings rather than from the labels on screen, so kinds that
    // are not shown can be reported too.
    auto figuresOf = [](const std::string& kind) {
        Figures f = Statistics(engine::current().settings(), kind).figures();
        return json::Object()
            .add("gamesPlayed", f.gamesPlayed)
            .add("gamesWon", f.gamesWon)
            .add("winRate", f.winRate())
            .add("currentStreak", f.currentStreak)
            .add("longestStreak", f.longestStreak)
            .add("bestScore", f.bestScore)
            .add("fastestWin", f.fastestWin)
            .add("fewestMoves", f.fewestMoves)
            .add("totalTime", f.totalTime);
    };
    // The shown kind's figures appear twice: at the top level of `stats` beside its name, and
    // again under `byKind` with the others.
    json::Object byKind;
    for (auto& kind : Statistics::kinds())
        byKind.raw(kind, figuresOf(kind).str());
    o.raw("stats", figuresOf(stats.kindShown())
                       .add("kind", stats.kindShown())
                       .raw("byKind", byKind.str())
                       .str())
        .raw("dialogs", json::Object()
                            .add("reset", stats.mResetDialog && stats.mResetDialog->isShowing)
                            .add("background", active(stats.mDialogBG))
                            .str());
}

// `w` still has "pyramid" as its first word. On failure the result is nullptr and `error` says
// why.
Node* pyramidCard(GameManager& gm, const std::vector<std::string>& w, std::string& error) {
    int row = 0, col = 0;
    // The whole word must be a number: "3x" stops at the x and is refused, as are an empty word
    // and a value too large for int. "-1" does parse, and is left to the lookup of the card.
    auto number = [](const std::string& s, int& v) {
        auto [end, err] = std::from_chars(s.data(), s.data() + s.size(), v);
        return err == std::errc() && end == s.data() + s.size();
    };
    // The count of words is tested first, since the later operands read w[1] and w[2].
    if (w.size() != 3 || !number(w[1], row) || !number(w[2], col)) {
        error = "expected: pyramid ROW COLUMN (row 1 to 7, column from 0)";
        return nullptr;
    }
    if (Node* card = gm.pyramidCardAt(row, col)) return card;
    error = "no card at row " + w[1] + " column " + w[2] + " of the pyramid";
    return nullptr;
}

/// What has the keyboard's focus, named as `tap` and `press` name it.
std::string focusName(const Node* n) {
    // Cards are tried first and piles before positions, so a card lying on a pile is named by the
    // pile. The stored row counts from 0 and the spoken one from 1: `mRowIndex` 2 with
    // `mColumnIndex` 1 gives "pyramid 3 1", which `findTarget` accepts back.
    if (const Card* card = n->getComponent<Card>()) {
        if (card->mIsDeckCard) return "deck";
        if (card->mIsDiscardCard) return "discard";
        return "pyramid " + std::to_string(card->mRowIndex + 1) + " " +
               std::to_string(card->mColumnIndex);
    }
    // A node that is not a card must have a ClickBinding; it is used without a check.
    return n->getComponent<engine::ClickBinding>()->controlName;
}

} // namespace

// The scene's name decides which keys follow. If the expected component is not found, its keys are
// left out rather than filled with defaults.
std::string HeadlessState::stateJson() {
    json::Object o;
    const std::string& scene = engine_.scenes().activeScene();
    o.add("scene", scene).add("time", engine_.time());
    if (scene == "GameScene") {
        if (auto* gm = findComponent<GameManager>(engine_)) addTable(o, *gm);
    } else if (scene == "TitleScene") {
        if (auto* title = findComponent<TitleSceneScript>(engine_)) addTitle(o, *title);
        if (auto* decks = findComponent<DecksControl>(engine_)) o.add("decks", decks->decks());
        if (auto* rules = findComponent<RulesControl>(engine_))
            o.add("rules", model::nameOf(rules->rules()));
        o.add("winnableOnly", winnableOnly(engine_.settings()));
    } else if (scene == "StatsScene") {
        if (auto* stats = findComponent<StatsSceneScript>(engine_)) addStats(o, *stats);
    } else if (scene == "OptionsScene") {
        if (auto* options = findComponent<OptionsSceneScript>(engine_))
            o.add("fast", options->fast()).add("soundOn", options->soundOn());
    }
    // The key is absent, not null, when nothing has the focus.
    if (auto* keys = findComponent<KeyboardFocus>(engine_); keys && keys->focused())
        o.add("focus", focusName(keys->focused()));
    json::Array sounds;
    // Sounds can be listed only if the engine's audio is the recording kind; with another backend
    // the array stays empty.
    if (auto* rec = dynamic_cast<engine::RecordingAudio*>(&engine_.audio()))
        for (auto& p : rec->take())
            sounds.raw(json::quote(p.source + ":" + std::to_string(p.clip.id)));
    json::Object settings;
    for (auto& [k, v] : engine_.settings().values())
        settings.add(k, v);
    json::Array ads;
    std::optional<std::string> onScreen;
    // Without simulated networks `ads` is an empty array and `adOnScreen` is null. `takeLog` hands
    // over the lines since the previous take, so a line shows up in one snapshot only.
    if (ads_) {
        for (auto& line : ads_->takeLog())
            ads.raw(json::quote(line));
        onScreen = ads_->adOnScreen();
    }
    o.raw("sounds", sounds.str())
        .raw("settings", settings.str())
        .raw("ads", ads.str())
        .raw("adOnScreen", onScreen ? json::quote(*onScreen) : "null");
    return o.str();
}

// Complements `findTarget`: while a turned card flies, both pile words resolve to that same card,
// so the node alone cannot say which pile was meant. This gives the centre of the named pile as
// the point to touch. At other times the result is empty.
std::optional<std::pair<float, float>> HeadlessState::aimOf(const std::vector<std::string>& words) {
    GameManager* gm = tableOf(engine_);
    if (!gm || words.size() != 1 || !gm->cardTurnedFromDeck()) return std::nullopt;
    if (words[0] == "deck") return gm->placeCentre(gm->mDeckObject);
    if (words[0] == "discard") return gm->placeCentre(gm->mDiscardPile);
    return std::nullopt;
}

// Words are tried in a fixed order: cards and piles, then the table's figures, then controls by
// name. `words` must hold at least one entry. A nullptr comes with a reason in `error`.
Node* HeadlessState::findTarget(const std::vector<std::string>& words, std::string& error) {
    const std::string& what = words[0];
    GameManager* gm = tableOf(engine_);
    if (what == "pyramid" || what == "deck" || what == "discard") {
        if (!gm) {
            error = "there is no table in this scene";
            return nullptr;
        }
        if (what == "pyramid") return pyramidCard(*gm, words, error);
        if (words.size() != 1) {
            error = what + ": takes no further arguments";
            return nullptr;
        }
        // While a card turned from the deck flies between the two piles, a finger on
        // either touches that card (and the table takes the tap as the pile's the finger
        // is on); while the deck's next card is still to turn up, it touches the pile.
        if (Node* flying = gm->cardTurnedFromDeck()) return flying;
        if (what == "deck") {
            Node* top = gm->shownDeckTop();
            return top && top->activeSelf() ? top : gm->mDeckObject;
        }
        Node* top = gm->shownDiscardTop();
        if (!top) error = "the discard pile is empty";
        return top;
    }
    if (words.size() != 1) {
        error = "unknown target: " + what;
        return nullptr;
    }
    if (gm) {
        // The figures' plates, which a layout places though no tap reaches them.
        const std::pair<const char*, engine::Text*> figures[] = {{"score", gm->mScoreLabel},
                                                                 {"bonus", gm->mBonusLabel},
                                                                 {"time", gm->mTimer},
                                                                 {"moves", gm->mMovesLbl}};
        // The label's parent is the plate. These names are matched before the controls, so on the
        // table a control of the same name would not be reached.
        for (auto [name, label] : figures)
            if (what == name) return label->node()->parent();
        if (what == "deck-count") return gm->mDeckCount->node()->parent();
        if (what == "redeals") return gm->mRedealsLabel->node()->parent();
    }
    // A control by its name; an active one wins over an inactive one of the same name.
    Node* found = nullptr;
    // With an inactive control first and an active one later, the later one replaces it; after
    // that no further match does. If only inactive ones exist, the first is returned, so a result
    // does not mean the control can be tapped.
    for (auto& root : engine_.scenes().roots())
        root->visit([&](Node& n) {
            auto* b = n.getComponent<engine::ClickBinding>();
            if (!b || b->controlName != what || n.isDestroyed()) return;
            if (!found || (!found->activeInHierarchy() && n.activeInHierarchy())) found = &n;
        });
    if (!found) error = "no control named '" + what + "' in " + engine_.scenes().activeScene();
    return found;
}

// A scene without a table reports 0.
long HeadlessState::tapsKept() {
    GameManager* gm = tableOf(engine_);
    return gm ? gm->tapsKept() : 0;
}

// Does nothing outside the table's scene.
void HeadlessState::keepWhatChanged() {
    if (GameManager* gm = tableOf(engine_)) gm->saveGame();
}

// An empty result means the command is not one of those handled here, which differs from an error
// answer. `words` must hold at least one entry.
std::optional<std::string> HeadlessState::answer(const std::vector<std::string>& words) {
    if (words[0] == "key") return pressKey(words);
    if (words[0] == "said") {
        if (words.size() != 1) return engine::errorAnswer("said: takes no arguments");
        return json::Object()
            .add("said", engine_.announcement())
            .add("count", static_cast<double>(engine_.announcements()))
            .str();
    }
    if (words[0] != "solve") return std::nullopt;
    if (words.size() != 1) return engine::errorAnswer("solve: takes no arguments");
    GameManager* gm = tableOf(engine_);
    if (!gm) return engine::errorAnswer("solve: there is no table in this scene");
    // Refused during a deal or while taps are not taken, so that the search starts from a table at
    // rest.
    if (gm->mDealing || !gm->mBusy.takesTaps())
        return engine::errorAnswer("solve: the table is busy; wait until it takes taps");
    // The search starts from `mModel`, the game's state, not from what the pictures show.
    auto position = positionOf(gm->mModel);
    if (!position) {
        // The search would not play this table as it plays: the answer is unknown.
        return jsonOf(SolveAnswer{dealNumber(*gm), {}, 0});
    }
    // The solver is kept between calls and rebuilt only when the rules differ, because both its
    // state limit and its play depend on them.
    if (!solver_ || solver_->rules() != position->rules)
        solver_ = std::make_unique<solver::Solver>(
            solver::Solver::defaultStateLimit(position->rules), position->rules);
    return jsonOf(
        solveTimed(*solver_, solver::Layout(position->deal), position->at, dealNumber(*gm)));
}

// Keys bound to controls are looked up first, so a name in both lists acts as a tap. The others
// must be among `focusKeys`, or the answer is an error.
std::string HeadlessState::pressKey(const std::vector<std::string>& words) {
    if (words.size() != 2) return engine::errorAnswer("key: expected one key name");
    const std::string& name = words[1];
    // As the window does: a key of a control taps it, the others are the game's own.
    for (const auto& [key, controls] : keyControls())
        if (key == name) {
            // The tap is queued at the point found for the key's controls. When there is no such
            // point nothing is tapped, and the key still counts as accepted.
            if (auto at = engine::controlTapPoint(engine_, controls))
                engine_.queueTap(at->x, at->y);
            return R"({"ok":true})";
        }
    auto own = focusKeys();
    if (std::find(own.begin(), own.end(), name) == own.end())
        return engine::errorAnswer("key: unknown key '" + name + "'");
    engine_.input().pressKey(name);
    return R"({"ok":true})";
}
