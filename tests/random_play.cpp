/*
 * Plays seeded random games on a headless engine and checks, whenever the table comes to rest,
 * that the scene agrees with the model behind it. A seed fixes both the deal and a list of text
 * commands; a table runs the commands one by one, and each returns an empty text or the fault that
 * ends the game. Frames follow a simulated clock, and after each one the table finds its scene
 * again, notes the opening deal and copies the model, in that order. A failing list can then be
 * cut down by replaying shorter ones, which relies on a replay going the same way each time.
 */
#include "random_play.h"

#include "ads/ads_manager.h"
#include "ads/sim/sim_ad_networks.h"
#include "cards/card.h"
#include "cards/deck.h"
#include "input/double_click_handler.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/scenes.h"
#include "screens/message_box.h"
#include "screens/title_scene_script.h"
#include "table/game_manager.h"
#include "winnable_deal.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <memory>
#include <random>
#include <set>
#include <sstream>
#include <stdexcept>

namespace random_play {

namespace {

using engine::Node;

// Simulated seconds, not real ones: a table gets 60 / (1/60), about 3,600 frames, to come to rest.
constexpr double kFrame = 1.0 / 60.0;
constexpr double kRestLimit = 60; ///< seconds a table may take to come to rest
const char* const kSuits = "CDHS";

/// Seeds that play the stacked deal that can be won in sixteen taps, so that wins, and
/// taps around the win, come up often.
bool playsWinnableDeal(std::uint64_t seed) {
    return seed % 3 == 0;
}

// The deal depends on the seed alone, so each replay of a shortened command list starts from the
// same cards.
std::vector<std::string> firstDeal(std::uint64_t seed) {
    std::vector<std::string> names;
    if (playsWinnableDeal(seed)) {
        std::istringstream in(kWinnableDeck);
        for (std::string name; in >> name;)
            names.push_back(name);
    } else {
        for (int suit = 0; suit < 4; ++suit)
            for (int value = 1; value <= 13; ++value)
                names.push_back(std::string(1, kSuits[suit]) + std::to_string(value));
        std::mt19937_64 gen(seed);
        std::shuffle(names.begin(), names.end(), gen);
    }
    // The engine's options take card codes, not names. A name that is no card makes value() throw
    // here rather than start a game with a wrong deck.
    std::vector<std::string> codes;
    for (auto& name : names)
        codes.push_back(cardCodeOfName(name).value());
    return codes;
}

std::vector<std::string> words(const std::string& line) {
    std::istringstream in(line);
    std::vector<std::string> out;
    for (std::string w; in >> w;)
        out.push_back(w);
    return out;
}

/// Where the cards of a game lie, by name.
struct Layout {
    std::map<int, std::vector<std::pair<int, std::string>>> rows; ///< (column, name)
    std::vector<std::string> deck, discard;
    bool operator==(const Layout&) const = default;
};

// The rows are written card by card but the piles as sizes, while the comparison of layouts looks
// at every name in order. Two layouts that differ in a pile's order are therefore unequal yet read
// the same.
std::string describe(const Layout& l) {
    std::ostringstream out;
    for (auto& [row, cards] : l.rows) {
        out << row << ":";
        for (auto& [column, name] : cards)
            out << " " << column << "=" << name;
        out << "; ";
    }
    out << "deck " << l.deck.size() << ", discard " << l.discard.size();
    return out.str();
}

/// A settings folder of its own for each table, so that a game left for the title is
/// kept and comes back; removed at the end.
/// A folder no other game uses, in this process or another: the browser build's process
/// id is the same in every process, so a name made of it would be shared.
std::filesystem::path freshFolder() {
    std::string name =
        (std::filesystem::temp_directory_path() / "pyramid-random-play-XXXXXX").string();
    // mkdtemp creates the folder and writes the name it chose over the X's, so it needs the
    // string's own buffer, and `name` holds the real path afterwards.
    if (!mkdtemp(name.data())) throw std::runtime_error("random play: no temporary folder");
    return name;
}

/// What of a game must come back as it was left: all but the clock and the bonus,
/// which go on running until the table has gone.
std::string differences(const model::Game& back, const model::Game& left) {
    // Each part that differs adds its name, so an empty text means the game came back whole. Lists
    // are compared in order: the same cards in another order count as a difference.
    std::ostringstream out;
    if (back.history != left.history) out << "history; ";
    if (back.redoable != left.redoable) out << "redo list; ";
    if (back.rows != left.rows) out << "pyramid; ";
    if (back.deck != left.deck || back.discard != left.discard) out << "piles; ";
    if (back.score != left.score || back.moves != left.moves) out << "score or moves; ";
    return out.str();
}

/// One game on its own headless engine.
class Table {
  public:
    Table(std::uint64_t seed, model::Rules rules)
        : folder_(freshFolder()), engine_({}, std::make_unique<engine::Settings>(folder_),
                                          std::make_unique<engine::RecordingAudio>()) {
        // These classes keep state outside their objects, which would carry over from the table
        // before in the same process and make a replay depend on what ran earlier.
        Card::resetClassState();
        AdsManager::resetClassState();
        DoubleClickHandler::resetClassState();
        TitleSceneScript::resetClassState();
        engine_.logger().setSink([](const std::string&) {});
        // The seed, the rules, the ad networks and the first deal must all be in place before the
        // scene loads below, because loading it starts the game.
        engine_.random().seed(seed);
        if (rules == model::Rules::Classic) engine_.settings().setInt("rules", 1);
        engine_.setAdNetworks(&ads_);
        GameOptions options;
        options.firstDeal = firstDeal(seed);
        registerScenes(engine_.scenes(), options);
        engine_.scenes().loadNow("GameScene");
        followScene();
    }
    ~Table() {
        // The scenes go first, while the engine, the ad networks and the settings folder still
        // exist. The folder is removed with an error code, since an exception must not leave a
        // destructor.
        engine_.scenes().clear();
        std::error_code ignored;
        std::filesystem::remove_all(folder_, ignored);
    }
    Table(const Table&) = delete;
    Table& operator=(const Table&) = delete;

    /// Runs one command; a failed check ends the game with its text.
    std::string run(const std::string& line) {
        auto w = words(line);
        if (w.empty()) return "";
        // The command is dropped and one frame runs in its place, in which followScene can tap
        // play on the title or pick up the new table.
        if (!gm_) { // the player quit to the title: any command waits for the table again
            frame();
            return "";
        }
        if (w[0] == "frames") {
            for (int i = std::stoi(w[1]); i > 0; --i)
                frame();
        } else if (w[0] == "rest") {
            return restAndCheck();
        } else if (w[0] == "undo-all") {
            return undoAll();
        } else if (w[0] == "click") {
            clickAt(std::stof(w[1]), std::stof(w[2]));
        } else if (w[0] == "again") {
            // A second tap at the point where the last tapped node is now, as a fast
            // double tap in the window lands on whatever lies there.
            if (Node* n = lastTapped_.get()) {
                // The rectangle is measured now, not at the first tap. If the card has moved on,
                // the click goes to its new centre, and the hit test decides which node gets it.
                engine::Rect r = engine_.screenRect(n);
                clickAt(r.x + r.w / 2, r.y + r.h / 2);
            }
        } else if (w[0] == "back") {
            engine_.input().pressBack();
        } else if (w[0] == "press") {
            // A control that is not shown is found as null, and the press then does nothing.
            // Random lists can so name dialog buttons at any time.
            tapIfReachable(control(w[1]), true);
        } else if (w[0] == "tap" && w[1] == "pyramid") {
            tapIfReachable(gm_->pyramidCardAt(std::stoi(w[2]), std::stoi(w[3])), false);
        } else if (w[0] == "tap" && w[1] == "deck") {
            // With no card left to show, the tap goes to the deck's own object instead, so a tap
            // on an empty deck is tried too.
            Node* top = gm_->shownDeckTop();
            tapIfReachable(top ? top : gm_->mDeckObject, false);
        } else if (w[0] == "tap" && w[1] == "discard") {
            tapIfReachable(gm_->shownDiscardTop(), false);
        }
        return "";
    }

    // Rest comes first, as cards in flight would look misplaced. A difference found when a game
    // came back is kept from the frame it was seen until this point, and is reported before the
    // checks on the table.
    std::string restAndCheck() {
        if (std::string why = rest(); !why.empty()) return why;
        if (!cameBack_.empty()) return "the game that came back differs in its " + cameBack_;
        return gm_ ? check() : "";
    }

  private:
    void frame() {
        // The time is computed from the frame count instead of being summed, so no rounding builds
        // up: with 59 frames done, the next runs at 60/60 = 1 second.
        engine_.runFrameAt(static_cast<double>(engine_.frameCount() + 1) * kFrame);
        // This must come before left_ is overwritten below: a table that has just come back is
        // compared with the copy taken in the last frame of the old one.
        followScene();
        if (gm_) noteOpening();
        if (gm_) left_ = gm_->mModel;
    }

    /// The table of the scene shown now; from the title, the player goes back to it.
    void followScene() {
        engine::SceneManager& scenes = engine_.scenes();
        // table_ is a reference to the node that holds the manager. Once that node has gone the
        // raw pointer is dropped, before anything in this frame can follow it.
        if (!table_) gm_ = nullptr;
        if (scenes.loadPending()) return;
        if (scenes.activeScene() == "TitleScene") {
            if (Node* play = control("play")) engine::Engine::tap(play);
        } else if (!gm_ && scenes.activeScene() == "GameScene") {
            // Taken just when there is no table yet, so the comparison with the game left behind
            // runs once for each new table, not in every frame.
            gm_ = scenes.find("Canvas/Table")->getComponent<GameManager>();
            table_ = gm_->node();
            // No opening is known for this table, so check and undoAll pass without a verdict
            // until noteOpening has taken one.
            openingGame_ = -1;
            // A game left with moves and not won comes back as it was, move for move.
            if (left_ && left_->moves > 0 && !left_->won() && cameBack_.empty())
                cameBack_ = differences(gm_->mModel, *left_);
        }
    }

    /// The opening deal of each game, taken in the frame its deal ends.
    void noteOpening() {
        // One opening is taken for each game number. While cards are being dealt the layout is
        // incomplete, so the number stays unnoted and a later frame tries again.
        if (gm_->mDealing || gm_->mGameCount == openingGame_) return;
        // A full pyramid has 1 + 2 + ... + 7 = 28 cards. A game that came back with moves made is
        // not at its opening, and what it shows must not be taken for one.
        if (gm_->showsMoveToUndo() || pyramidCount() != 28) return;
        opening_ = layout();
        openingGame_ = gm_->mGameCount;
    }

    bool atRest() {
        if (!gm_) return false;
        Node* table = gm_->node();
        // A still picture is not enough: a scheduled call for a new game or for the title would
        // change the table a few frames later, in the middle of a check, so those count as unrest
        // too.
        return gm_->mBusy.atRest() && !gm_->mDealing && !engine_.animator().busy() &&
               !engine_.scheduler().hasPendingCall(table, "createNewGame") &&
               !engine_.scheduler().hasPendingCall(table, "loadTitleScene");
    }

    std::string rest() {
        // Having no table counts as not at rest, so this also waits through the title until a game
        // is back. The limit turns a table that is stuck into a fault instead of an endless loop.
        for (double waited = 0; !atRest(); waited += kFrame) {
            if (waited > kRestLimit) return "the table never came to rest";
            frame();
        }
        return "";
    }

    void clickAt(float x, float y) {
        if (Node* hit = engine_.hitTest(x, y)) tap(hit);
    }
    void tap(Node* n) {
        // Noted before the tap is carried out, since the tap may remove the node or its whole
        // scene.
        lastTapped_ = n;
        engine::Engine::tap(n);
    }

    /// A tap where a player could make it: on a shown node that no dialog background or
    /// full-screen ad covers; a control must also be on the screen.
    void tapIfReachable(Node* n, bool control) {
        // A missing or hidden node is passed over in silence: random lists often name a card that
        // is already gone, and that is no fault.
        if (!n || !n->activeInHierarchy()) return;
        engine::Rect r = engine_.screenRect(n);
        float x = r.x + r.w / 2, y = r.y + r.h / 2;
        const engine::Screen& screen = engine_.screen();
        bool onScreen = x >= 0 && y >= 0 && x < static_cast<float>(screen.width) &&
                        y < static_cast<float>(screen.height);
        if (control && !onScreen) return;
        if (onScreen) {
            // A control needs to be the topmost node at its own centre. A card is stopped just by
            // a node whose click binding has no handler, as a background that swallows clicks has;
            // under another node, or off the screen, it is still tapped.
            Node* top = engine_.hitTest(x, y);
            auto* b = top ? top->getComponent<engine::ClickBinding>() : nullptr;
            if (top && top != n && (control || (b && !b->handler))) return;
        }
        tap(n);
    }

    // Searches all the scenes' nodes for an active one with this control name. If several match,
    // the last one visited is returned; if none does, null.
    Node* control(const std::string& name) const {
        Node* found = nullptr;
        for (auto& root : engine_.scenes().roots())
            root->visit([&](Node& n) {
                auto* b = n.getComponent<engine::ClickBinding>();
                if (b && b->controlName == name && n.activeInHierarchy()) found = &n;
            });
        return found;
    }

    std::vector<Node*> rowNodes(int row) const {
        // Rows are numbered from 1 at the apex, as in the commands, while the shown game's list
        // starts at 0. Row 7 is rows[6].
        return gm_->nodesOf(gm_->mShown.rows[std::size_t(row - 1)]);
    }

    int pyramidCount() const {
        int count = 0;
        for (const std::vector<int>& cards : gm_->mShown.rows)
            count += static_cast<int>(cards.size());
        return count;
    }

    // Built from what the scene shows, not from the model, so that undoAll tests the cards on the
    // table. Each row is sorted by column because an undo may put a card back elsewhere in its
    // row's list; the piles keep their order, which matters for play.
    Layout layout() const {
        Layout l;
        for (int row = 1; row <= gm_->mRowsLaid; ++row)
            for (Node* n : rowNodes(row))
                l.rows[row].push_back({n->getComponent<Card>()->mColumnIndex, n->name()});
        for (auto& [row, cards] : l.rows)
            std::sort(cards.begin(), cards.end());
        for (Node* n : gm_->nodesOf(gm_->mShown.deck))
            l.deck.push_back(n->name());
        for (Node* n : gm_->nodesOf(gm_->mShown.discard))
            l.discard.push_back(n->name());
        return l;
    }

    /// The cards of the game: every card object of the scene still alive.
    std::set<Node*> cardsOfGame() const {
        // A card taken from the table stays in the scene as a hidden node, so hidden ones belong
        // in this set. check relies on that when it expects 52 cards at any point of a game.
        std::set<Node*> cards;
        for (auto& root : engine_.scenes().roots())
            root->visit([&](Node& n) {
                if (n.getComponent<Card>() && !n.isDestroyed()) cards.insert(&n);
            });
        return cards;
    }

    static bool near(engine::Vec3 a, engine::Vec3 b) {
        // Half a unit of slack absorbs the rounding left by animations. Depth is not compared.
        return std::abs(a.x - b.x) < 0.5f && std::abs(a.y - b.y) < 0.5f;
    }
    static bool faceUp(Node* n) { return n->find("cardFace")->activeSelf(); }

    /// Where a card at rest lies, from its place: the classic rules' selected card stands up.
    engine::Vec3 atRest(Node* n, engine::Vec3 place) const {
        // The lift is added to the expected place, so a selected card that lies flat is a fault
        // just as an unselected one that stands up is.
        return n == gm_->selectedCard() ? place + engine::Vec3{0, GameManager::kLift, 0} : place;
    }

    std::string check() const {
        // Without a noted opening for the current game number the table may still be between two
        // games, and the counts below would not hold.
        if (openingGame_ != gm_->mGameCount) return ""; // no deal has ended yet
        std::ostringstream fault;
        std::set<Node*> all = cardsOfGame();
        std::set<Node*> placed;
        // Every card found in a row or a pile passes through here. A second insertion of the same
        // node shows that it lies in two places, and what was never inserted is later taken as
        // removed.
        auto place = [&](Node* n, const char* where) {
            if (!placed.insert(n).second) fault << n->name() << " lies twice (" << where << "); ";
            if (!all.contains(n)) fault << "a dead card in " << where << "; ";
        };
        for (int row = 1; row <= gm_->mRowsLaid; ++row) {
            std::set<int> columns;
            for (Node* n : rowNodes(row)) {
                place(n, "pyramid");
                Card* c = n->getComponent<Card>();
                if (!columns.insert(c->mColumnIndex).second) fault << "two cards in a slot; ";
                // The card's own row index starts at 0 and `row` at 1, so a card in the bottom row
                // must carry 6.
                if (c->mRowIndex != row - 1 || !c->mIsPlayerCard)
                    fault << n->name() << " misfiled; ";
                if (!n->activeInHierarchy() || !faceUp(n) || c->mInPlay)
                    fault << n->name() << " in the pyramid is hidden, face down or moving; ";
                if (n->parent() != gm_->mFirstCard ||
                    !near(n->localPosition(), atRest(n, gm_->slotOf(row, c->mColumnIndex))))
                    fault << n->name() << " is off its slot (" << n->localPosition().x << ","
                          << n->localPosition().y << " vs " << gm_->slotOf(row, c->mColumnIndex).x
                          << "," << gm_->slotOf(row, c->mColumnIndex).y << "); ";
            }
        }
        // Each card must hang on its pile's node, but just the top one has to be visible, face up
        // and in place, since it covers the rest. An empty pile has nothing more to check.
        auto checkPile = [&](const std::vector<Node*>& stack, Node* pile, const char* where) {
            for (Node* n : stack) {
                place(n, where);
                if (n->parent() != pile) fault << n->name() << " is not on the " << where << "; ";
            }
            if (stack.empty()) return;
            Node* top = stack.back();
            if (!top->activeInHierarchy() || !faceUp(top) ||
                !near(top->localPosition(), atRest(top, {0, 0, 0})))
                fault << "the " << where << "'s top " << top->name()
                      << " is hidden, face down or off the pile; ";
        };
        checkPile(gm_->nodesOf(gm_->mShown.deck), gm_->mDeckObject, "deck");
        checkPile(gm_->nodesOf(gm_->mShown.discard), gm_->mDiscardPile, "discard");
        std::set<Node*> removed;
        for (Node* n : all) {
            // What is left after the rows and both piles counts as removed, and such a card must
            // not be seen.
            if (placed.contains(n)) continue;
            removed.insert(n);
            if (n->activeInHierarchy()) fault << n->name() << " was removed but shows; ";
        }
        if (all.size() != 52) fault << all.size() << " cards in the game; ";
        // In classic rules reload goes once no re-deal is left.
        bool reloadDue =
            gm_->mShown.deck.empty() && (!gm_->classic() || gm_->mModel.redealMove().has_value());
        // The button must show exactly when a re-deal can be made, so both a missing and a surplus
        // button are faults. A won table is exempt.
        if (reloadDue != gm_->mReloadBtn->activeSelf() && !won())
            fault << "reload shown " << gm_->mReloadBtn->activeSelf() << " with "
                  << gm_->mShown.deck.size() << " deck cards; ";
        const model::Game& m = gm_->mModel;
        // The model's view of the removed cards, worked out apart from the scene's. The sets
        // themselves are compared, because equal sizes could hide one card wrongly gone and
        // another wrongly kept.
        std::set<Node*> takenByHistory;
        for (int index = 0; index < model::kCards && !m.names.empty(); ++index)
            if (m.placeOf(index) == model::Place::Removed)
                takenByHistory.insert(gm_->cardOfIndex(index));
        if (removed != takenByHistory)
            fault << removed.size() << " cards removed, but the history took "
                  << takenByHistory.size() << "; ";
        // The score is added up afresh from the history. A King and a pair earn the same, and
        // turns, skips and re-deals earn nothing.
        int points = 0;
        for (const model::Move& move : m.history)
            if (move.kind == model::Move::Kind::King || move.kind == model::Move::Kind::Pair)
                points += model::kPoints;
        // The n-th row cleared brings 500 times n, which sums to 250 * rows * (rows + 1): 500 for
        // one row, 1,500 for two, 3,000 for three.
        int rows = gm_->mShown.rowsCleared;
        if (!won() && gm_->mShown.score != points + 250 * rows * (rows + 1))
            fault << "score " << gm_->mShown.score << " is not what its history adds up to; ";
        if (!gm_->mBusy.takesTaps()) fault << "taps are locked at rest; ";
        fault << differencesFromModel();
        return fault.str();
    }

    /// The scene at rest shows the model: the same cards in the same places and order,
    /// and the same figures.
    std::string differencesFromModel() const {
        // There are two links to test for each list: the shown game's indexes must equal the
        // model's, and the nodes found for those indexes must lead back to the same indexes. Order
        // counts in both.
        const model::Game& m = gm_->mModel;
        std::ostringstream fault;
        auto indexes = [this](const std::vector<Node*>& cards) {
            std::vector<int> out;
            for (Node* n : cards)
                out.push_back(gm_->indexOfCard(n));
            return out;
        };
        // The shown game's lists against the model's, and the cards of the lists' nodes.
        const model::Game& shown = gm_->mShown;
        for (int row = 1; row <= 7; ++row) {
            const std::vector<int>& inRow = shown.rows[std::size_t(row - 1)];
            if (inRow != m.rows[std::size_t(row - 1)] || indexes(rowNodes(row)) != inRow)
                fault << "row " << row << " is not the model's; ";
        }
        if (shown.deck != m.deck || indexes(gm_->nodesOf(shown.deck)) != shown.deck)
            fault << "the deck is not the model's; ";
        if (shown.discard != m.discard || indexes(gm_->nodesOf(shown.discard)) != shown.discard)
            fault << "the discard pile is not the model's; ";
        if (gm_->mShown.score != m.score || gm_->mShown.bonus != m.bonus ||
            gm_->mShown.moves != m.moves || gm_->mShown.rowsCleared != m.rowsCleared)
            fault << "figures " << gm_->mShown.score << "/" << gm_->mShown.bonus << "/"
                  << gm_->mShown.moves << "/" << gm_->mShown.rowsCleared << " but the model's "
                  << m.score << "/" << m.bonus << "/" << m.moves << "/" << m.rowsCleared << "; ";
        return fault.str();
    }

    bool won() const { return gm_->mShown.rowsCleared == 7; }

    // Presses the real undo control until the history is empty, with a full check after each
    // press, and then compares the table with the opening. Any open dialog, a hidden undo control,
    // a won game or an opening not yet noted ends it without a fault.
    std::string undoAll() {
        if (std::string why = restAndCheck(); !why.empty()) return why;
        if (openingGame_ != gm_->mGameCount || won()) return "";
        for (int guard = 0; !gm_->mModel.history.empty(); ++guard) {
            // Each round must shorten the history, so this bound is reached just by a history of
            // more than 2,000 moves.
            if (guard > 2000) return "undo never emptied the history";
            std::size_t before = gm_->mModel.history.size();
            Node* undo = control("undo");
            if (!undo || gm_->mDialogBG->activeSelf()) return "";
            tapIfReachable(undo, true);
            if (std::string why = restAndCheck(); !why.empty()) return why;
            // At rest nothing may swallow the press, and one press takes back exactly one move:
            // from 12 moves to 11, not to 10.
            if (gm_->mModel.history.size() != before - 1)
                return "an undo at rest took back nothing";
        }
        if (layout() != opening_)
            return "undoing every move gave " + describe(layout()) + " instead of the opening " +
                   describe(opening_);
        return "";
    }

    // The order of these members matters. The folder is made first because the engine's settings
    // are built on it, and members are destroyed in reverse, so the engine goes before the ad
    // networks it points to.
    std::filesystem::path folder_;
    SimAdNetworks ads_; // outlives the engine's scenes
    engine::Engine engine_;
    std::optional<model::Game> left_; ///< the game of the last frame with a table
    std::string cameBack_;            ///< how the game that came back differs, if it does
    // Null while no table is shown. It does not own the manager, and followScene clears it once
    // table_ is empty.
    GameManager* gm_ = nullptr;
    Layout opening_;
    int openingGame_ = -1;
    engine::NodeRef lastTapped_;
    engine::NodeRef table_;
};

std::string pick(std::mt19937_64& gen, const std::vector<std::string>& from) {
    // The list must not be empty: its size less one would wrap round to a huge upper bound.
    return from[std::uniform_int_distribution<std::size_t>(0, from.size() - 1)(gen)];
}

} // namespace

Commands randomGame(std::uint64_t seed, int steps) {
    // A generator apart from the one that shuffles the deal, so the commands do not repeat the
    // deal's random numbers.
    std::mt19937_64 gen(seed * 7919 + 1);
    auto chance = [&gen](double p) { return std::uniform_real_distribution<>(0, 1)(gen) < p; };
    auto upTo = [&gen](int n) { return std::uniform_int_distribution<int>(0, n)(gen); };
    std::size_t nextWinningTap = 0;
    Commands out;
    for (int i = 0; i < steps; ++i) {
        // One roll picks the kind of command by bands: 40% pyramid taps, 10% second taps, 5%
        // clicks anywhere, 15% deck, 5% discard pile, 20% controls and 5% back.
        double roll = std::uniform_real_distribution<>(0, 1)(gen);
        if (roll < 0.40) {
            if (playsWinnableDeal(seed) && chance(0.5)) {
                // The winning taps are given out in their order and start over after the last.
                // Other commands fall between them, so a win is likely to be approached but is not
                // certain.
                auto [row, column] = kWinningTaps[nextWinningTap++ % kWinningTaps.size()];
                out.push_back("tap pyramid " + std::to_string(row) + " " + std::to_string(column));
            } else {
                // The smaller of two throws from 0 to 6 leans towards 0: row 7 comes up in 13 of
                // 49 cases and row 1 in one of 49. The column then runs from 0 to row - 1, so the
                // slot exists, though its card may be gone.
                int row = 7 - std::min(upTo(6), upTo(6)); // the free rows more often
                out.push_back("tap pyramid " + std::to_string(row) + " " +
                              std::to_string(upTo(row - 1)));
            }
        } else if (roll < 0.50) {
            out.push_back("again");
        } else if (roll < 0.55) {
            out.push_back("click " + std::to_string(upTo(1080)) + " " + std::to_string(upTo(1920)));
        } else if (roll < 0.70) {
            out.push_back("tap deck");
        } else if (roll < 0.75) {
            out.push_back("tap discard");
        } else if (roll < 0.95) {
            // Undo stands in the list twice and so gets 2 of the 16 chances. Many of the names are
            // buttons of dialogs or ads that are mostly not open, and pressing those does nothing.
            out.push_back("press " +
                          pick(gen, {"undo", "undo", "redo", "hint", "match", "skip", "reload",
                                     "newgame", "win-ok", "ad-skip", "ad-close", "sound",
                                     "newgame-yes", "newgame-no", "quit-no", "quit-yes"}));
        } else {
            out.push_back("back");
        }
        // Most taps come fast; now and then the player waits for the table.
        double pause = std::uniform_real_distribution<>(0, 1)(gen);
        // In 35% of cases the next command follows with no frame between, which tries taps made
        // while the last one has barely begun to act.
        if (pause < 0.35) continue;
        if (pause < 0.65)
            out.push_back("frames " + std::to_string(1 + upTo(5)));
        else if (pause < 0.88)
            out.push_back("frames " + std::to_string(6 + upTo(40)));
        else if (pause < 0.98)
            out.push_back("rest");
        else
            out.push_back("undo-all");
    }
    // Each game ends by undoing everything, so even a list without a single rest gets a full
    // check.
    out.push_back("undo-all");
    return out;
}

std::string play(std::uint64_t seed, const Commands& commands, model::Rules rules) {
    // A new engine, folder and deal for each call, so nothing passes from one replay to the next.
    Table table(seed, rules);
    for (std::size_t i = 0; i < commands.size(); ++i)
        if (std::string why = table.run(commands[i]); !why.empty())
            return "after command " + std::to_string(i + 1) + " (" + commands[i] + "): " + why;
    // The last command may have left cards moving, so the table is brought to rest and checked
    // once more.
    return table.restAndCheck();
}

// Cuts out runs of commands and keeps a cut if the rest still fails. Any fault counts, so the
// short list may end with another message than the long one. Runs start at half the list and are
// halved down to single commands: for 100 commands 50, 25, 12, 6, 3, 1.
Commands shrink(std::uint64_t seed, Commands commands, model::Rules rules) {
    int budget = 400; // replays
    for (std::size_t chunk = commands.size() / 2; chunk >= 1 && budget > 0; chunk /= 2) {
        for (std::size_t at = 0; at + chunk <= commands.size() && budget > 0;) {
            Commands shorter = commands;
            shorter.erase(shorter.begin() + static_cast<long>(at),
                          shorter.begin() + static_cast<long>(at + chunk));
            // Each replay costs one, whether or not it fails. When the budget is spent, the
            // shortest failing list so far is returned, which may still hold commands that could
            // go.
            --budget;
            // After a successful cut `at` stays, because the commands behind the gap have moved up
            // to it; otherwise the run is needed and is stepped over.
            if (!play(seed, shorter, rules).empty())
                commands = std::move(shorter);
            else
                at += chunk;
        }
    }
    return commands;
}

} // namespace random_play
