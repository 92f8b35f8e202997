// The page's address as the command line: the same parser, the same messages.

#include "app/web/page_options.h"

#include <gtest/gtest.h>

namespace {

using Params = std::vector<std::pair<std::string, std::string>>;

// The two line breaks inside the text fall between names, and each piece before a break ends in a
// space, since joined literals would otherwise run C10 and C11 together into one bad name.
const char* kDeck = "D1 D2 D3 D4 D5 D6 D7 D8 D9 D10 D11 D12 D13 C1 C2 C3 C4 C5 C6 C7 C8 C9 C10 "
                    "C11 C12 C13 H1 H2 H3 H4 H5 H6 H7 H8 H9 H10 H11 H12 H13 S1 S2 S3 S4 S5 S6 "
                    "S7 S8 S9 S10 S11 S12 S13";

} // namespace

TEST(PageOptionsTest, TheAddressSetsWhatTheCommandLineSets) {
    std::string error;
    auto page = pageOptions({{"seed", "7"},
                             {"deal", "12"},
                             {"decks", "3"},
                             {"scene", "GameScene"},
                             {"fresh", "1"},
                             {"no-ads", ""},
                             {"fps", "30"},
                             {"ad-a", "fail"},
                             {"today", "2027-03-14"},
                             {"rules", "classic"}},
                            error);
    ASSERT_TRUE(page) << error;
    // Points into `page`, so it is good for as long as that result lives.
    const Options* o = &page->options;
    EXPECT_FALSE(page->simulatedClock);
    EXPECT_FALSE(page->reducedMotion);
    EXPECT_EQ(o->seed, 7u);
    EXPECT_EQ(o->game.firstDealNumber, 12u);
    EXPECT_EQ(o->game.decks->chosen, 3);
    EXPECT_EQ(o->scene, "GameScene");
    EXPECT_TRUE(o->game.freshStart);
    EXPECT_FALSE(o->game.useAds);
    EXPECT_EQ(o->fps, 30);
    EXPECT_EQ(o->adA, SimNetworkAMode::Fail);
    EXPECT_EQ(o->game.today, std::optional(solver::CalendarDate{2027, 3, 14}));
    EXPECT_EQ(o->game.rules->chosen, rules::Set::Classic);

    // A flag is on with an empty value or "1" and off with "0". `no-ads` works in reverse on the
    // option behind it: "" above gives useAds false, "0" here leaves it true.
    auto off = pageOptions(
        {{"fresh", "0"}, {"no-ads", "0"}, {"simulated", "1"}, {"reduced-motion", ""}}, error);
    ASSERT_TRUE(off) << error;
    EXPECT_FALSE(off->options.game.freshStart);
    EXPECT_TRUE(off->options.game.useAds);
    EXPECT_TRUE(off->simulatedClock);
    EXPECT_TRUE(off->reducedMotion);

    // The whole deck travels as one value with spaces in it, and comes out as 52 cards.
    auto stacked = pageOptions({{"deck", kDeck}}, error);
    ASSERT_TRUE(stacked) << error;
    ASSERT_TRUE(stacked->options.game.firstDeal);
    EXPECT_EQ(stacked->options.game.firstDeal->size(), 52u);
}

TEST(PageOptionsTest, ABadAddressGetsTheCommandLinesMessage) {
    struct Case {
        Params params;
        const char* error;
    };
    // The date has the right form but names a day February lacks. A parameter's name is looked up
    // whole, so `seed=1&deal` is one unknown name and is not split into two options. `deal` and
    // `deck` are each good alone and clash together.
    const std::vector<Case> cases = {
        {{{"seed", "x"}}, "bad value for --seed: 'x'"},
        {{{"deal", "0"}}, "bad value for --deal: '0'"},
        {{{"fresh", "yes"}}, "bad value for --fresh: 'yes'"},
        {{{"reduced-motion", "2"}}, "bad value for --reduced-motion: '2'"},
        {{{"today", "2027-02-30"}}, "bad value for --today: '2027-02-30'"},
        {{{"rules", "hard"}}, "bad value for --rules: 'hard'"},
        {{{"window", "1"}}, "unknown option: ?window"},
        {{{"config-dir", "/tmp"}}, "unknown option: ?config-dir"},
        {{{"seed=1&deal", "2"}}, "unknown option: ?seed=1&deal"},
        {{{"deal", "2"}, {"deck", kDeck}}, "--deal and --deck both choose the first deal"},
        {{{"deck", "H1 H2"}}, "?deck: holds 2 card names, expected 52"},
        {{{"deck", ""}}, "?deck: holds 0 card names, expected 52"},
    };
    for (const Case& c : cases) {
        // A new text for each case, so that a message from the case before cannot satisfy the
        // search below, which accepts the expected words anywhere in the message.
        std::string error;
        EXPECT_FALSE(pageOptions(c.params, error)) << c.error;
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
}
