#pragma once
// The table scene on a headless engine, with a stacked first deal and a settings
// folder of its own, stepped frame by frame.

#include "cards/deck.h"
#include "engine_fixture.h"
#include "platform/audio.h"
#include "platform/components.h"
#include "scenes/scenes.h"
#include "table/game_manager.h"

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <unistd.h>
#include <utility>
#include <vector>

/// The order of a first deal, by card names. Every place not given holds a two of
/// clubs: twos pair only with Jacks, so a deal without Jacks has no pair but those a
/// test places.
struct StackedDeal {
    std::vector<std::string> deck = std::vector<std::string>(24, "C2"); ///< bottom first
    std::map<std::pair<int, int>, std::string> pyramid; ///< (row key, column) → name

    StackedDeal& at(int row, int column, const std::string& name) {
        pyramid[{row, column}] = name;
        return *this;
    }
    /// The deck's top cards, the top one first.
    StackedDeal& deckTop(const std::vector<std::string>& topDown) {
        for (std::size_t i = 0; i < topDown.size(); ++i)
            deck[deck.size() - 1 - i] = topDown[i];
        return *this;
    }
    std::vector<std::string> codes() const {
        std::vector<std::string> out;
        for (auto& name : deck)
            out.push_back(cardCodeOfName(name).value());
        for (int row = 1; row <= 7; ++row)
            for (int column = 0; column < row; ++column) {
                auto it = pyramid.find({row, column});
                out.push_back(cardCodeOfName(it == pyramid.end() ? "C2" : it->second).value());
            }
        return out;
    }
};

inline std::filesystem::path tableSettingsFolder() {
    auto* info = ::testing::UnitTest::GetInstance()->current_test_info();
    return std::filesystem::temp_directory_path() /
           ("pyramid-table-" + std::to_string(getpid()) + "-" + info->test_suite_name() + "-" +
            info->name());
}

class TableTest : public EngineTest {
  public:
    using EngineTest::advance;
    using EngineTest::frames;

    /// When the first deal is over: the reveal of the deck's top card has ended too.
    static constexpr double kDealt = 4.8;

    TableTest() : EngineTest(std::make_unique<engine::Settings>(tableSettingsFolder())) {}
    ~TableTest() override {
        // The table goes first: at its end it would keep its game in the folder again.
        engine.scenes().clear();
        std::filesystem::remove_all(tableSettingsFolder());
    }

    /// Loads the table scene on `screen` with `deal` as its first deal.
    void startTable(const StackedDeal& deal = {}, engine::Screen screen = {}) {
        engine.screen() = screen;
        // A new table, not the game a table loaded before left behind.
        std::filesystem::remove(tableSettingsFolder() / "game");
        GameOptions options;
        options.firstDeal = deal.codes();
        registerScenes(engine.scenes(), options);
        engine.scenes().loadNow("GameScene");
        gm = engine.scenes().find("Canvas/Table")->getComponent<GameManager>();
    }
    /// Loads the table and runs the first deal to its end.
    void startDealt(const StackedDeal& deal = {}, engine::Screen screen = {}) {
        double started = now();
        startTable(deal, screen);
        advanceTo(started + kDealt);
    }

    /// Runs frames until the clock reads `t` (to the frame).
    void advanceTo(double t) {
        while (now() + 1e-9 < t)
            frame();
    }
    /// Runs frames until the table takes taps again.
    void untilSelectable() {
        for (int i = 0; i < 600 && (!gm->mBusy.takesTaps() || gm->mDealing); ++i)
            frame();
    }

    engine::Node* card(int row, int column) const { return gm->pyramidCardAt(row, column); }
    engine::Node* deckTop() const { return gm->shownDeckTop(); }
    engine::Node* discardTop() const { return gm->shownDiscardTop(); }
    /// The cards the table shows on the deck and the discard pile (bottom first), and in
    /// row key `row` of the pyramid.
    std::vector<engine::Node*> deckNodes() const { return gm->nodesOf(gm->mShown.deck); }
    std::vector<engine::Node*> discardNodes() const { return gm->nodesOf(gm->mShown.discard); }
    std::vector<engine::Node*> rowNodes(int row) const {
        return gm->nodesOf(gm->mShown.rows[std::size_t(row - 1)]);
    }
    /// Cards with the places they go back to.
    using Moved = std::vector<std::pair<model::Place, engine::Node*>>;
    /// What an undo now would take back: the cards of the last move, as it plays them.
    Moved lastMove() const {
        model::Game g = gm->mModel;
        Moved cards;
        if (auto undone = g.undo())
            for (auto [place, index] : undone->cards)
                cards.push_back({place, gm->cardOfIndex(index)});
        return cards;
    }
    static Card* rec(engine::Node* n) { return n->getComponent<Card>(); }
    static bool faceUp(engine::Node* n) { return n->find("cardFace")->activeSelf(); }

    /// A tap on a card object (or the deck's own node), as its click binding gets it.
    void tap(engine::Node* n) { n->getComponent<engine::ClickBinding>()->click(); }
    /// The same, by a finger at a screen point.
    void tapAt(engine::Node* n, float x, float y) { engine.tapAt(n, x, y); }
    /// Waits until taps are taken, then taps.
    void tapWhenReady(engine::Node* n) {
        untilSelectable();
        tap(n);
    }
    /// A tap on an on-screen control, which must be shown.
    void press(const std::string& name) {
        engine::ClickBinding* b = control(name);
        ASSERT_NE(b, nullptr) << name;
        ASSERT_TRUE(b->node()->activeInHierarchy()) << name << " is hidden";
        b->click();
    }
    void pressBack() {
        engine.input().pressBack();
        frame();
    }
    /// Takes a card out of its row as a removal would, without playing it: out of the
    /// game and off the scene.
    void takeOut(int row, int column) {
        engine::Node* n = card(row, column);
        for (model::Game* g : {&gm->mModel, &gm->mShown})
            std::erase(g->rows[std::size_t(row - 1)], gm->indexOfCard(n));
        n->setActive(false);
    }

    /// The sound ids that the table played since the last call.
    std::vector<int> sounds() {
        std::vector<int> ids;
        for (auto& p : static_cast<engine::RecordingAudio&>(engine.audio()).take())
            if (p.source == "table") ids.push_back(p.clip.id);
        return ids;
    }
    /// Card objects that are part of the scene and not destroyed.
    int liveCards() const {
        int count = 0;
        for (auto& root : engine.scenes().roots())
            root->visit([&](engine::Node& n) {
                if (n.getComponent<Card>() && !n.isDestroyed()) ++count;
            });
        return count;
    }
    int pyramidCount() const {
        int count = 0;
        for (const std::vector<int>& cards : gm->mShown.rows)
            count += static_cast<int>(cards.size());
        return count;
    }

    GameManager* gm = nullptr;
};
