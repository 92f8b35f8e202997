// End-to-end: on every screen shape, from 3:4 to 9:21 and in landscape, each card and
// control that `locate` finds lies wholly on the screen, on the table, in its dialogs,
// on the title, the help, the statistics and the options screen; each shape gets its
// arrangement and card size, and a resized table is laid out exactly as a fresh one of
// the new size.

#include "headless_process.h"
#include "winnable_deal.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <vector>

namespace {

// A screen size in pixels; arg() writes it as the --screen option and the resize command take it,
// such as 540x960.
struct Shape {
    int width, height;
    std::string arg() const { return std::to_string(width) + "x" + std::to_string(height); }
};

// Phones from 9:16 (540x960) to 9:21 (450x1050), 3:4 tablets, and landscape at 16:9 and 4:3.
// 1080x1920 repeats the first ratio at twice the size, which shows up anything laid out in fixed
// pixels.
const Shape kShapes[] = {{540, 960},   {540, 1200}, {500, 1100}, {450, 1050},
                         {768, 1024},  {600, 800},  {900, 1200}, {1280, 720},
                         {1920, 1080}, {1024, 768}, {1080, 1920}};

/// Every target is found and lies wholly within the screen.
void expectOnScreen(HeadlessProcess& game, const Shape& shape,
                    const std::vector<std::string>& targets) {
    for (const std::string& target : targets) {
        Json r = game.ask("locate " + target);
        // In a helper ASSERT_* returns from the helper alone: the targets after a missing one go
        // unchecked, while the calling test carries on.
        ASSERT_TRUE(r["ok"].asBool()) << shape.arg() << " " << target;
        double x = r["x"].asNumber(), y = r["y"].asNumber();
        double w = r["w"].asNumber(), h = r["h"].asNumber();
        // x and y are the target's centre, so half its size is taken off or added to reach an
        // edge. Half a pixel is allowed for rounding: on a 540 wide screen a box at x 500 with
        // width 80 ends at 540 and passes, with width 82 it ends at 541 and fails.
        EXPECT_GE(x - w / 2, -0.5) << shape.arg() << " " << target;
        EXPECT_GE(y - h / 2, -0.5) << shape.arg() << " " << target;
        EXPECT_LE(x + w / 2, shape.width + 0.5) << shape.arg() << " " << target;
        EXPECT_LE(y + h / 2, shape.height + 0.5) << shape.arg() << " " << target;
    }
}

// Rows count from 1 and columns from 0, so row 7 runs from 0 to 6. That makes 28 cards and 5
// controls, which can be located together only while the pyramid is whole. The discard pile is
// left out because it is empty until the deck is turned.
std::vector<std::string> tableTargets() {
    std::vector<std::string> targets = {"deck", "hint", "undo", "newgame", "sound"};
    for (int row = 1; row <= 7; ++row)
        for (int col = 0; col < row; ++col)
            targets.push_back("pyramid " + std::to_string(row) + " " + std::to_string(col));
    return targets;
}

/// The winnable deal with a Queen and an Ace on top of the deck, which no open card of
/// the pyramid pairs: a tap on the deck turns the Queen onto the discard pile, the next
/// offers the Ace to match with it.
std::string dealWithAQueenAndAnAceOnTheDeck() {
    std::string deck = kWinnableDeck;
    // The cut keeps the line break itself, so the new pile can be joined to the pyramid without
    // adding one. A deck text with no line break would make substr throw.
    std::string pyramid = deck.substr(deck.find('\n'));
    std::string pile;
    for (int i = 0; i < 22; ++i)
        pile += "S5 ";
    // The last name of the pile is the deck's top, so S12 is turned first and D1 comes next; 12 +
    // 1 makes the 13 of a pair. With the 22 fives the pile has its 24 cards.
    return pile + "D1 S12" + pyramid;
}

TEST(EndToEndLayout, TheTableAndItsDialogsFitEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        TempDir dir;
        // The steps below run in one process and each needs the one before it: the pyramid is
        // located while it is whole, the discard pile after the first card is turned, and match
        // and skip once the Ace meets the Queen.
        HeadlessProcess game({"--scene", "GameScene", "--deck",
                              dir.file("deck", dealWithAQueenAndAnAceOnTheDeck()), "--screen",
                              shape.arg(), "--config-dir", dir.path.string(), "--use-ads", "0"});
        game.ask("wait 5");
        expectOnScreen(game, shape, tableTargets());
        game.ask("tap deck");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"discard"});
        game.ask("tap deck");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"match", "skip"});
        game.ask("press skip");
        game.ask("wait 1");
        game.ask("press newgame");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"newgame-yes", "newgame-no", "newgame-replay"});
        // No leaves the table as it was, so that `back` then opens the quit dialog over it.
        game.ask("press newgame-no");
        game.ask("wait 1");
        game.ask("back");
        game.ask("wait 1");
        expectOnScreen(game, shape, {"quit-yes", "quit-no"});
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndLayout, TheDialogsChoicesStandApartAndEachTakesAFingerOnAPhone) {
    // A phone of 360 x 640 CSS pixels: a finger needs 44 of them each way.
    TempDir dir;
    HeadlessProcess game({"--scene", "GameScene", "--screen", "360x640", "--config-dir",
                          dir.path.string(), "--use-ads", "0"});
    game.ask("wait 5");
    // `opens` and `closes` are whole commands, because the quit dialog is opened by `back` and not
    // by pressing a control.
    struct Dialog {
        const char* opens;
        std::vector<std::string> choices;
        const char* closes;
    };
    for (const Dialog& d :
         {Dialog{
              "press newgame", {"newgame-yes", "newgame-no", "newgame-replay"}, "press newgame-no"},
          Dialog{"back", {"quit-yes", "quit-no"}, "press quit-no"}}) {
        SCOPED_TRACE(d.opens);
        game.ask(d.opens);
        game.ask("wait 1");
        std::vector<Json> boxes;
        for (const std::string& choice : d.choices) {
            Json r = game.ask("locate " + choice);
            ASSERT_TRUE(r["ok"].asBool()) << choice;
            EXPECT_GE(r["w"].asNumber(), 44) << choice;
            EXPECT_GE(r["h"].asNumber(), 44) << choice;
            boxes.push_back(r);
        }
        // Each two choices are compared once: for three choices that is 0 with 1, 0 with 2 and 1
        // with 2.
        for (std::size_t i = 0; i < boxes.size(); ++i)
            for (std::size_t j = i + 1; j < boxes.size(); ++j) {
                const Json &a = boxes[i], &b = boxes[j];
                // Two boxes are clear of each other along an axis when their centres are at least
                // half the sum of their sizes apart: widths 90 and 110 need 100. Boxes that just
                // touch pass.
                bool apartX = std::abs(a["x"].asNumber() - b["x"].asNumber()) >=
                              (a["w"].asNumber() + b["w"].asNumber()) / 2;
                bool apartY = std::abs(a["y"].asNumber() - b["y"].asNumber()) >=
                              (a["h"].asNumber() + b["h"].asNumber()) / 2;
                // One axis is enough: choices side by side share their height on the screen,
                // stacked ones share their columns.
                EXPECT_TRUE(apartX || apartY) << d.choices[i] << " and " << d.choices[j];
            }
        // The dialog is closed again so that the next one opens over a bare table.
        game.ask(d.closes);
        game.ask("wait 1");
    }
    EXPECT_EQ(game.finish(), 0);
}

TEST(EndToEndLayout, TheWinDialogFitsEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        TempDir dir;
        HeadlessProcess game({"--scene", "GameScene", "--deck", dir.file("deck", kWinnableDeck),
                              "--screen", shape.arg(), "--config-dir", dir.path.string(),
                              "--use-ads", "0"});
        game.ask("wait 4.8");
        // The taps are played in their listed order, with a second after each for the pair to
        // leave before the next card is tapped.
        for (auto [row, col] : kWinningTaps) {
            game.ask("tap pyramid " + std::to_string(row) + " " + std::to_string(col));
            game.ask("wait 1");
        }
        // The win dialog is given time of its own after the last pair; win-ok is looked for only
        // then.
        game.ask("wait 2");
        expectOnScreen(game, shape, {"win-ok"});
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndLayout, TheTitleHelpStatisticsAndOptionsScreensFitEveryScreenShape) {
    for (const Shape& shape : kShapes) {
        TempDir dir;
        HeadlessProcess title(
            {"--screen", shape.arg(), "--config-dir", dir.path.string(), "--use-ads", "0"});
        title.ask("wait 1");
        expectOnScreen(title, shape,
                       {"rules", "decks", "winnable", "play", "help", "options", "quit"});
        EXPECT_EQ(title.finish(), 0);
        // The four programs share one directory but run one after another, each finished before
        // the next starts.
        HeadlessProcess help({"--scene", "HelpScene", "--screen", shape.arg(), "--config-dir",
                              dir.path.string(), "--use-ads", "0"});
        help.ask("wait 1");
        expectOnScreen(help, shape, {"close"});
        EXPECT_EQ(help.finish(), 0);
        HeadlessProcess stats({"--scene", "StatsScene", "--screen", shape.arg(), "--config-dir",
                               dir.path.string(), "--use-ads", "0"});
        stats.ask("wait 1");
        expectOnScreen(stats, shape, {"close", "stats-reset"});
        EXPECT_EQ(stats.finish(), 0);
        HeadlessProcess options({"--scene", "OptionsScene", "--screen", shape.arg(), "--config-dir",
                                 dir.path.string(), "--use-ads", "0"});
        options.ask("wait 1");
        expectOnScreen(options, shape, {"close", "sound", "fast"});
        EXPECT_EQ(options.finish(), 0);
    }
}

/// Where `locate` says a target lies, in screen pixels (y down).
struct Box {
    // x and y are the centre. As y grows downwards, top() is the smaller number and "above" is
    // written as less than.
    double x = 0, y = 0, w = 0, h = 0;
    double left() const { return x - w / 2; }
    double right() const { return x + w / 2; }
    double top() const { return y - h / 2; }
    double bottom() const { return y + h / 2; }
};

using Boxes = std::map<std::string, Box>;

/// Every card of the pyramid, the piles' top cards, the side controls and the figures.
Boxes locateAll(HeadlessProcess& game) {
    std::vector<std::string> targets = tableTargets();
    for (const char* more : {"score", "bonus", "time", "moves"})
        targets.push_back(more);
    // An empty discard pile cannot be located, which is no failure: it is asked for first and
    // joins the list only when a card lies there.
    if (game.ask("locate discard")["ok"].asBool()) targets.push_back("discard");
    Boxes boxes;
    for (const std::string& target : targets) {
        Json r = game.ask("locate " + target);
        // ASSERT_* cannot be used in a function that returns a value, so the failure is added by
        // hand. The target stays out of the map, and looking it up later with [] would give a box
        // of zeros.
        if (!r["ok"].asBool()) {
            ADD_FAILURE() << "locate " << target << ": " << r["error"].asString();
            continue;
        }
        boxes[target] = {r["x"].asNumber(), r["y"].asNumber(), r["w"].asNumber(),
                         r["h"].asNumber()};
    }
    return boxes;
}

HeadlessProcess startTable(const TempDir& dir, const Shape& shape) {
    return HeadlessProcess({"--scene", "GameScene", "--deck",
                            dir.file("deck", dealWithAQueenAndAnAceOnTheDeck()), "--screen",
                            shape.arg(), "--config-dir", dir.path.string(), "--use-ads", "0"});
}

// The test below parts Landscape from the rest; the three upright kinds are held to the same
// rules.
enum class Kind { Phone, TallPhone, Tablet, Landscape };

struct LayoutCase {
    Shape shape;
    Kind kind;
};

// The first upright entry must be a 9:16 phone: its card share becomes the measure for the upright
// shapes after it.
const LayoutCase kLayoutCases[] = {
    {{540, 960}, Kind::Phone},      {{1080, 1920}, Kind::Phone},    {{540, 1200}, Kind::TallPhone},
    {{450, 1050}, Kind::TallPhone}, {{768, 1024}, Kind::Tablet},    {{600, 800}, Kind::Tablet},
    {{900, 1200}, Kind::Tablet},    {{1280, 720}, Kind::Landscape}, {{1920, 1080}, Kind::Landscape},
    {{1024, 768}, Kind::Landscape}, {{640, 360}, Kind::Landscape}};

constexpr const char* kSideControls[] = {"hint", "undo", "newgame", "sound"};
constexpr const char* kFigures[] = {"score", "bonus", "time", "moves"};

TEST(EndToEndLayout, EachShapeGetsItsArrangementAndOneCardSize) {
    // A card of a 9:16 phone's pyramid, as a share of the screen's width.
    double phoneShare = 0;
    for (const LayoutCase& c : kLayoutCases) {
        SCOPED_TRACE(c.shape.arg());
        TempDir dir;
        HeadlessProcess game = startTable(dir, c.shape);
        game.ask("wait 5");
        Boxes b = locateAll(game);
        // The map is not const because [] may insert; references into a std::map stay valid when
        // it does.
        const Box& card = b["pyramid 7 0"];
        for (const auto& [target, box] : b) {
            // rfind with position 0 tests for a prefix. Cards of the pyramid and the deck must
            // share one size; controls and figures have their own.
            if (target.rfind("pyramid", 0) != 0 && target != "deck") continue;
            EXPECT_NEAR(box.w, card.w, 0.15) << target;
            EXPECT_NEAR(box.h, card.h, 0.15) << target;
        }
        const Box &apex = b["pyramid 1 0"], &left = b["pyramid 7 0"], &right = b["pyramid 7 6"];
        double width = c.shape.width, height = c.shape.height;
        if (c.kind == Kind::Landscape) {
            // At least 15 % of the height: 108 pixels on a 720 high screen, 54 on a 360 high one.
            EXPECT_GE(card.h, 0.15 * height);
            // The middle of the bottom row, from the left edge of its first card to the right edge
            // of its last, is the middle of the screen: 640 on a 1280 wide one.
            EXPECT_NEAR((left.left() + right.right()) / 2, width / 2, 1);
            // Sideways, the deck stands left of the pyramid and the side controls right of it,
            // clear of the widest row.
            EXPECT_LT(b["deck"].right(), left.left());
            for (const char* control : kSideControls)
                EXPECT_GT(b[control].left(), right.right()) << control;
        } else {
            double share = card.w / width;
            // Zero means no share has been taken yet. The first upright shape sets it and so
            // passes against itself; later ones may differ by 1 % of it, so a share of 0.130 would
            // allow 0.1287 to 0.1313.
            if (phoneShare == 0) phoneShare = share;
            // Wider screens than a phone's use the width as a phone does.
            EXPECT_NEAR(share, phoneShare, 0.01 * phoneShare);
            for (const char* control : kSideControls) {
                EXPECT_GT(b[control].top(), left.bottom()) << control;
                // The bottom edge must reach the lowest 15 % of the screen: 816 or more on a 960
                // high phone.
                EXPECT_GE(b[control].bottom(), 0.85 * height) << control << " at the bottom";
            }
        }
        for (const char* figure : kFigures) {
            EXPECT_LE(b[figure].top(), 0.05 * height) << figure << " at the top";
            // The smaller top is the higher of the two, so a figure must end above both the apex
            // and the deck, whichever stands higher in this arrangement.
            EXPECT_LT(b[figure].bottom(), std::min(apex.top(), b["deck"].top())) << figure;
        }
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndLayout, APhoneTurnedSidewaysKeepsTheTablesTextAsLarge) {
    for (Shape upright : {Shape{360, 640}, Shape{540, 960}}) {
        Shape sideways{upright.height, upright.width};
        SCOPED_TRACE(upright.arg());
        // The figures' plates and the new-game dialog's answer, in both orientations.
        std::vector<double> heights[2];
        // 0 is upright and 1 sideways, and the number is also the index into `heights`.
        for (int turned = 0; turned < 2; ++turned) {
            TempDir dir;
            HeadlessProcess game = startTable(dir, turned ? sideways : upright);
            game.ask("wait 5");
            game.ask("press newgame");
            game.ask("wait 1");
            for (const char* target : {"score", "moves", "newgame-yes"})
                heights[turned].push_back(
                    game.ask(std::string("locate ") + target)["h"].asNumber());
            EXPECT_EQ(game.finish(), 0);
        }
        // Both lists were filled in the same order, so equal indexes are the same target. The
        // check is one-sided: sideways may be larger, and 0.1 of a pixel is let through for
        // rounding.
        for (std::size_t i = 0; i < heights[0].size(); ++i)
            EXPECT_GE(heights[1][i], heights[0][i] - 0.1) << i;
    }
}

/// What the player must be able to hit with a finger: 44 points (7 mm) on a 360x640
/// phone, with room between neighbours.
void expectFingerSized(HeadlessProcess& game, const std::vector<std::string>& targets) {
    // The sizes are screen pixels as `locate` gives them, so 44 means a finger's width on a screen
    // of 360x640 or 640x360. On a larger screen the same number asks for less.
    for (const std::string& target : targets) {
        Json r = game.ask("locate " + target);
        ASSERT_TRUE(r["ok"].asBool()) << target;
        EXPECT_GE(r["w"].asNumber(), 44) << target;
        EXPECT_GE(r["h"].asNumber(), 44) << target;
    }
}

/// The game on a screen of `shape`, its settings in `dir`, with no ads.
HeadlessProcess runOn(const Shape& shape, const TempDir& dir, std::vector<std::string> args) {
    for (const std::string& more :
         {std::string("--screen"), shape.arg(), std::string("--config-dir"), dir.path.string(),
          std::string("--use-ads"), std::string("0")})
        args.push_back(more);
    return HeadlessProcess(args);
}

/// The table's side controls, match and skip, the new-game dialog and the reload control.
void expectTheTablesControlsFingerSized(const Shape& phone) {
    TempDir dir;
    {
        // The block ends this process before the next one starts on the same directory; --fresh
        // there keeps it from taking up the game left by this one.
        HeadlessProcess table = runOn(phone, dir,
                                      {"--scene", "GameScene", "--fresh", "--deck",
                                       dir.file("deck", dealWithAQueenAndAnAceOnTheDeck())});
        table.ask("wait 5");
        expectFingerSized(table, {"hint", "undo", "newgame", "sound"});
        table.ask("tap deck");
        table.ask("wait 1");
        // The first tap turned the Queen; this one brings the Ace, and match and skip are offered.
        table.ask("tap deck");
        table.ask("wait 1");
        expectFingerSized(table, {"match", "skip"});
        table.ask("press newgame");
        table.ask("wait 1");
        expectFingerSized(table, {"newgame-replay", "newgame-yes", "newgame-no"});
        Json replay = table.ask("locate newgame-replay"), yes = table.ask("locate newgame-yes");
        // From the lower edge of replay to the upper edge of yes. With replay at y 300 and yes at
        // 360, both 50 high, that is 335 - 325 = 10. Were yes not below replay, the result would
        // be negative and fail.
        double between = (yes["y"].asNumber() - yes["h"].asNumber() / 2) -
                         (replay["y"].asNumber() + replay["h"].asNumber() / 2);
        EXPECT_GE(between, 8) << "room between Replay this deal and Yes";
    }
    {
        // A deck that pairs with nothing: turned through, it leaves the reload control.
        std::string deck;
        // The 24 fives are the deck and the 28 twos after them the pyramid. 5 + 5, 5 + 2 and 2 + 2
        // all miss 13, so no tap on the deck is ever answered with match and skip.
        for (int i = 0; i < 24; ++i)
            deck += "S5 ";
        for (int i = 0; i < 28; ++i)
            deck += "D2 ";
        HeadlessProcess table = runOn(
            phone, dir, {"--scene", "GameScene", "--fresh", "--deck", dir.file("nopairs", deck)});
        table.ask("wait 5");
        // One tap for each of the 24 cards: the reload control takes the deck's place once the
        // last is turned.
        for (int i = 0; i < 24; ++i) {
            table.ask("tap deck");
            table.ask("wait 0.5");
        }
        expectFingerSized(table, {"reload"});
    }
}

TEST(EndToEndLayout, EveryControlIsFingerSizedOnAPhone) {
    const Shape phone{360, 640};
    // The title, help and statistics programs share this directory; the table's check makes its
    // own.
    TempDir dir;
    {
        HeadlessProcess title = runOn(phone, dir, {});
        title.ask("wait 1");
        expectFingerSized(
            title, {"rules", "decks", "winnable", "play", "help", "stats", "options", "quit"});
        title.ask("press quit");
        title.ask("wait 1");
        expectFingerSized(title, {"quit-yes", "quit-no"});
    }
    for (const char* scene : {"HelpScene", "StatsScene"}) {
        HeadlessProcess screen = runOn(phone, dir, {"--scene", scene});
        screen.ask("wait 1");
        expectFingerSized(screen, {"close"});
    }
    expectTheTablesControlsFingerSized(phone);
}

TEST(EndToEndLayout, TheTablesControlsAreFingerSizedOnAPhoneHeldSideways) {
    // 640 x 360 CSS pixels: the sideways table's match and skip were 35 tall.
    expectTheTablesControlsFingerSized({640, 360});
}

TEST(EndToEndLayout, InLandscapeNoCardOrControlLiesUnderTheBanner) {
    // The sample banner is a strip along the bottom, 150 of the canvas's 1920 units: the
    // same share of the screen's height whichever way it is held.
    for (const Shape& shape :
         {Shape{1280, 720}, Shape{1920, 1080}, Shape{1024, 768}, Shape{640, 360}}) {
        SCOPED_TRACE(shape.arg());
        TempDir dir;
        HeadlessProcess game({"--scene", "GameScene", "--deck",
                              dir.file("deck", dealWithAQueenAndAnAceOnTheDeck()), "--screen",
                              shape.arg(), "--config-dir", dir.path.string(), "--use-ads", "1"});
        game.ask("wait 5");
        Json shown = game.ask("state")["ads"];
        bool bannerUp = false;
        for (std::size_t i = 0; i < shown.size(); ++i)
            bannerUp = bannerUp || shown[i].asString() == "A.banner.show";
        // Without a banner on the screen the checks below would pass for nothing, so the test
        // stops here if none was shown.
        ASSERT_TRUE(bannerUp);
        // 1 - 150 / 1920 is 0.921875: the banner begins at 663.75 on a 720 high screen and at
        // 331.875 on a 360 high one.
        double bannerTop = shape.height * (1 - 150.0 / 1920);
        auto expectAboveTheBanner = [&](const Boxes& boxes) {
            for (const auto& [target, box] : boxes)
                EXPECT_LE(box.bottom(), bannerTop) << target;
        };
        Boxes table = locateAll(game);
        // Room for the banner may not be won by shrinking the cards below the 15 % that a table
        // without ads keeps.
        EXPECT_GE(table["pyramid 7 0"].h, 0.15 * shape.height);
        expectAboveTheBanner(table);
        game.ask("tap deck");
        game.ask("wait 1");
        game.ask("tap deck");
        game.ask("wait 1");
        // Only what the two taps brought up is measured here; the rest was checked before them.
        Boxes offered;
        for (const char* target : {"discard", "match", "skip"}) {
            Json r = game.ask(std::string("locate ") + target);
            ASSERT_TRUE(r["ok"].asBool()) << target;
            offered[target] = {r["x"].asNumber(), r["y"].asNumber(), r["w"].asNumber(),
                               r["h"].asNumber()};
        }
        expectAboveTheBanner(offered);
        EXPECT_EQ(game.finish(), 0);
    }
}

TEST(EndToEndLayout, TheScreensBesideTheTableKeepAPhonesSizesWhenTurnedSideways) {
    struct Screen {
        const char* scene;
        std::vector<std::string> controls;
    };
    const Screen screens[] = {
        {"TitleScene", {"decks", "winnable", "play", "daily", "help", "stats", "options", "quit"}},
        {"HelpScene", {"close"}},
        {"StatsScene", {"close", "stats-reset"}},
        {"OptionsScene", {"close", "sound", "fast"}},
    };
    // The answers come back in the order of the targets, so the lists from different runs can be
    // compared index by index.
    auto locateEach = [](HeadlessProcess& game, const std::vector<std::string>& targets) {
        std::vector<Json> boxes;
        for (const std::string& target : targets)
            boxes.push_back(game.ask("locate " + target));
        return boxes;
    };
    for (Shape upright : {Shape{360, 640}, Shape{720, 1280}}) {
        Shape sideways{upright.height, upright.width};
        for (const Screen& screen : screens) {
            SCOPED_TRACE(std::string(screen.scene) + " at " + sideways.arg());
            TempDir dir;
            // The upright run gives the measure for both later checks and is finished before the
            // sideways one starts on the same directory.
            HeadlessProcess tall = runOn(upright, dir, {"--scene", screen.scene});
            tall.ask("wait 1");
            std::vector<Json> built = locateEach(tall, screen.controls);
            EXPECT_EQ(tall.finish(), 0);

            HeadlessProcess wide = runOn(sideways, dir, {"--scene", screen.scene});
            wide.ask("wait 1");
            expectOnScreen(wide, sideways, screen.controls);
            // On 1280x720 this asks for less than on 640x360; there the comparison with the
            // upright heights below is the stricter check.
            expectFingerSized(wide, screen.controls);
            // Each control carries its label: as tall as upright, its text is as large.
            std::vector<Json> turned = locateEach(wide, screen.controls);
            for (std::size_t i = 0; i < turned.size(); ++i)
                EXPECT_GE(turned[i]["h"].asNumber(), built[i]["h"].asNumber() - 0.1)
                    << screen.controls[i];
            // Turned upright again, every control is back where an upright start has it.
            wide.ask("resize " + upright.arg());
            // The frames let the new size take effect before anything is located.
            wide.ask("frames 2");
            std::vector<Json> back = locateEach(wide, screen.controls);
            // Position and size are compared both ways here, not one-sided as above: the trip
            // through the sideways layout must leave nothing behind.
            for (std::size_t i = 0; i < back.size(); ++i)
                for (const char* field : {"x", "y", "w", "h"})
                    EXPECT_NEAR(back[i][field].asNumber(), built[i][field].asNumber(), 0.15)
                        << screen.controls[i] << " " << field;
            EXPECT_EQ(wide.finish(), 0);
        }
    }
}

TEST(EndToEndLayout, AResizedTableIsLaidOutAsAFreshOneOfTheNewSize) {
    struct Pair {
        Shape from, to;
    };
    // The pairs cross from upright to sideways and back, and also change shape without turning,
    // such as 1920x1080 to 1024x768.
    const Pair pairs[] = {{{768, 1024}, {540, 960}},  {{540, 960}, {1280, 720}},
                          {{1280, 720}, {540, 1200}}, {{1920, 1080}, {1024, 768}},
                          {{540, 1200}, {768, 1024}}, {{1024, 768}, {600, 800}}};
    for (const Pair& p : pairs) {
        SCOPED_TRACE(p.from.arg() + " to " + p.to.arg());
        // Each process has its own directory, so the resized table cannot take up the game the
        // fresh one kept.
        TempDir freshDir, resizedDir;
        HeadlessProcess fresh = startTable(freshDir, p.to);
        fresh.ask("wait 5");
        // The same single card is turned in both games, so that both have a discard pile to
        // compare.
        fresh.ask("tap deck");
        fresh.ask("wait 1");
        Boxes expected = locateAll(fresh);
        EXPECT_EQ(fresh.finish(), 0);

        // Resized while the deal slides cards into the pyramid, while the side controls
        // fly in, and while a card turns from the deck onto the discard pile.
        HeadlessProcess resized = startTable(resizedDir, p.from);
        // Goes back to the old size and again to the new one. The two frames between let the first
        // change be laid out before the second replaces it.
        auto turnAround = [&] {
            resized.ask("resize " + p.from.arg());
            resized.ask("frames 2");
            resized.ask("resize " + p.to.arg());
        };
        resized.ask("wait 1");
        resized.ask("resize " + p.to.arg());
        // With the second before the resize this makes 4.8 s since the start, the moment when the
        // side controls are flying in.
        resized.ask("wait 3.8");
        turnAround();
        resized.ask("wait 0.3");
        resized.ask("tap deck");
        // Six frames after the tap the card is still on its way, so its flight has to be aimed
        // anew at a pile that has moved.
        resized.ask("frames 6");
        turnAround();
        resized.ask("wait 1");
        Boxes got = locateAll(resized);
        for (const auto& [target, box] : expected) {
            // Checked before the look-up, since [] on a missing target would insert a box of zeros
            // and hide the real cause.
            ASSERT_TRUE(got.count(target)) << target;
            const Box& g = got[target];
            // The four differences are one check, so a target that is off is reported once, with
            // both of its boxes in full.
            EXPECT_TRUE(std::abs(g.x - box.x) < 0.15 && std::abs(g.y - box.y) < 0.15 &&
                        std::abs(g.w - box.w) < 0.15 && std::abs(g.h - box.h) < 0.15)
                << target << ": (" << g.x << ", " << g.y << ", " << g.w << "x" << g.h
                << ") after the resize, (" << box.x << ", " << box.y << ", " << box.w << "x"
                << box.h << ") fresh";
        }
        EXPECT_EQ(resized.finish(), 0);
    }
}

} // namespace
