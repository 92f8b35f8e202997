// The card record and the deck: card codes, the shuffle, painted faces and the card's
// own handlers.

#include "cards/deal_label.h"
#include "cards/deck.h"
#include "engine_fixture.h"
#include "platform/components.h"
#include "solver/deal.h"

#include <algorithm>
#include <map>
#include <set>

using engine::Node;

namespace {

// The letter colours are compared with these for exact equality, not within a tolerance.
const engine::Color kRed = engine::Color::rgba8(201, 0, 15);
const engine::Color kBlack = engine::Color::rgba8(0, 0, 0);

/// The card template: a face with its painted parts, a back and a hint glow.
std::shared_ptr<Node> makeCardTemplate() {
    // The node names and their nesting are what the tests look up by path, such as
    // "cardFace/letter_top_left". Renaming a node here breaks those lookups.
    auto card = Node::create("Card");
    Node* face = card->addChild("cardFace");
    // The tint, the figure and the glow start switched off, so a test that finds one of them on
    // knows that the code under test did it.
    face->addChild("colorTint")->setActive(false);
    face->addChild("letter_top_left")->addComponent<engine::Text>();
    face->addChild("letter_bottom_left")->addComponent<engine::Image>();
    face->addChild("char_normal")->addComponent<engine::Image>();
    Node* figure = face->addChild("face_card");
    figure->addComponent<engine::Image>();
    figure->setActive(false);
    card->addChild("cardBack")->addComponent<engine::Image>("back", engine::Size{180, 250});
    card->addChild("hintGlow")->setActive(false);
    return card;
}

// Reads the flag of the node at the path itself. The path must exist in the template, since the
// result of the lookup is used without a check.
bool active(const Node* card, const char* path) {
    return card->find(path)->activeSelf();
}

} // namespace

class CardsTest : public EngineTest {
  protected:
    // The deck keeps a bare pointer to the template, so the template has to outlive it. The
    // members' order sees to that: they are destroyed in reverse, the deck's node before the
    // template.
    CardsTest() : cardTemplate(makeCardTemplate()), deckNode(Node::create("GameManager")) {
        deck = deckNode->addComponent<Deck>();
        deck->mCardPrefabs = {cardTemplate.get()};
    }
    /// The card object painted from one card code.
    Node* cardOf(const std::string& code) {
        // A stacked deck replaces the shuffle, so the next card dealt is exactly this code. Each
        // call sets it anew and builds a new list, so cards from earlier calls do not get in the
        // way.
        deck->mStackedDeck = std::vector<std::string>{code};
        deck->createDeck();
        return deck->getCard();
    }
    // Builds the list as it stands before shuffling: copy by copy, then clubs, spades, hearts and
    // diamonds, each from 2 up to the ace. With three copies it runs from "2,c, 0" to "a,d, 2",
    // 156 codes. The order matters, because a seeded shuffle gives the same result only from the
    // same input.
    std::vector<std::string> unshuffledCodes(int copies) {
        std::vector<std::string> codes;
        for (int copy = 0; copy < copies; ++copy)
            for (const char* suit : {"c", "s", "h", "d"})
                for (const char* face :
                     {"2", "3", "4", "5", "6", "7", "8", "9", "10", "j", "q", "k", "a"})
                    codes.push_back(std::string(face) + "," + suit + ", " + std::to_string(copy));
        return codes;
    }

    std::shared_ptr<Node> cardTemplate;
    std::shared_ptr<Node> deckNode;
    Deck* deck;
};

TEST_F(CardsTest, CreateDeckShufflesTheCodesOfEveryCopyInOrder) {
    for (int copies : {1, 3}) {
        deck->NUM_OF_DECK = copies;
        // The same seed is set before both shuffles, so they draw the same numbers. The comparison
        // also fails if createDeck draws from the random source before it shuffles.
        engine.random().seed(2024);
        deck->createDeck();
        std::vector<std::string> expected = unshuffledCodes(copies);
        // Checks the exact spelling of a code, including the blank before the copy index, before
        // the lists are compared.
        ASSERT_EQ(expected.front(), "2,c, 0");
        engine.random().seed(2024);
        // ShuffleList takes the codes out of its argument, so the expected list is empty after
        // this line and cannot be used again.
        EXPECT_EQ(deck->mDeck, deck->ShuffleList(expected)) << copies << " copies";

        std::set<std::string> distinct(deck->mDeck.begin(), deck->mDeck.end());
        EXPECT_EQ(deck->mDeck.size(), 52u * copies);
        // The copy index keeps equal cards of different copies apart, so even three decks give 156
        // distinct codes.
        EXPECT_EQ(distinct.size(), 52u * copies);
        std::map<std::string, int> perCard; // face and suit, without the copy index
        // Cutting at the last comma drops the copy index: "10,d, 0" and "10,d, 2" both count under
        // "10,d".
        for (auto& code : deck->mDeck)
            ++perCard[code.substr(0, code.rfind(','))];
        EXPECT_EQ(perCard.size(), 52u);
        for (auto& [card, count] : perCard)
            EXPECT_EQ(count, copies) << card;
    }
}

TEST_F(CardsTest, ShuffleListEmptiesItsInputAndGivesEveryOrderAlike) {
    std::vector<std::string> input = unshuffledCodes(1);
    std::vector<std::string> output = deck->ShuffleList(input);
    EXPECT_TRUE(input.empty());
    // The input is empty by now, so the original order is built afresh for this comparison and for
    // the sorted one below.
    EXPECT_NE(output, unshuffledCodes(1));
    std::vector<std::string> sorted = output;
    std::vector<std::string> original = unshuffledCodes(1);
    std::sort(sorted.begin(), sorted.end());
    std::sort(original.begin(), original.end());
    EXPECT_EQ(sorted, original);

    // A fixed seed makes the counts the same on every run, so the limits below cannot fail by
    // chance from one run to the next.
    engine.random().seed(11);
    std::map<std::vector<std::string>, int> orders;
    for (int i = 0; i < 6000; ++i) {
        // A new list is needed each time round, since ShuffleList leaves its input empty.
        std::vector<std::string> three{"a", "b", "c"};
        ++orders[deck->ShuffleList(three)];
    }
    // Three items have six orders, and 6000 shuffles should give each about 1000 times. The spread
    // for a fair shuffle is about 29, so the 150 allowed either way is some five times that, while
    // a biased shuffle that favours some orders clearly falls outside.
    EXPECT_EQ(orders.size(), 6u);
    for (auto& [order, count] : orders) {
        EXPECT_GT(count, 850);
        EXPECT_LT(count, 1150);
    }
}

struct FaceCase {
    const char* code;
    CardSymbols suit;
    // Aces count 1, jacks 11, queens 12 and kings 13.
    int value;
    const char* letter;
    engine::Color colour;
    const char* smallSprite;
    // In the cases below this is the opposite of having a figure: a card shows either the large
    // suit symbol or a king, queen or jack.
    bool largeSymbol;
    const char* figure; ///< sprite of "face_card", or nullptr when it stays hidden
    const char* name;
};

/// Test names and failure messages show the case by its name.
void PrintTo(const FaceCase& c, std::ostream* os) {
    *os << c.name;
}

// Joins the deck fixture with the parameter, so each case gets its own template and deck.
class CardFaceTest : public CardsTest, public ::testing::WithParamInterface<FaceCase> {};

TEST_P(CardFaceTest, PaintsTheFaceAndNamesTheCard) {
    const FaceCase& c = GetParam();
    Node* card = cardOf(c.code);
    // A missing card ends the case here, because every later check reads through the pointer.
    ASSERT_NE(card, nullptr);
    Card* record = card->getComponent<Card>();
    ASSERT_NE(record, nullptr);
    EXPECT_EQ(record->mSymbol, c.suit);
    EXPECT_EQ(record->mFaceValue, c.value);
    EXPECT_FALSE(record->mIsDeckCard);
    EXPECT_EQ(card->name(), c.name);
    // A dealt card hangs under no node yet; placing it on the table is left to the caller.
    EXPECT_EQ(card->parent(), nullptr);

    auto* letter = card->findComponent<engine::Text>("cardFace/letter_top_left");
    EXPECT_EQ(letter->text, c.letter);
    EXPECT_EQ(letter->color, c.colour);
    EXPECT_EQ(card->findComponent<engine::Image>("cardFace/letter_bottom_left")->sprite,
              c.smallSprite);
    EXPECT_EQ(active(card, "cardFace/char_normal"), c.largeSymbol);
    EXPECT_EQ(active(card, "cardFace/face_card"), c.figure != nullptr);
    if (c.figure) {
        EXPECT_EQ(card->findComponent<engine::Image>("cardFace/face_card")->sprite, c.figure);
    }
    // A card comes from getCard face up, so code that wants it hidden must turn it down itself.
    EXPECT_TRUE(active(card, "cardFace"));
    EXPECT_FALSE(active(card, "cardBack"));
    // Painting must happen on a copy: if the template itself were painted, the next card would
    // start out with this one's letter and figure.
    EXPECT_EQ(cardTemplate->findComponent<engine::Text>("cardFace/letter_top_left")->text, "")
        << "the template stays unpainted";
}

// The cases take in all four suits, the ace, each of the three figures and the one face written
// with two characters. The copy index varies but leaves no trace in the card's name. The last
// argument turns that name into the test's name, so names must be unique and hold only letters and
// digits.
INSTANTIATE_TEST_SUITE_P(
    Faces, CardFaceTest,
    ::testing::Values(
        FaceCase{"a,h, 0", CardSymbols::Heart, 1, "A", kRed, "heartSmall", true, nullptr, "H1"},
        FaceCase{"k,c, 2", CardSymbols::Club, 13, "K", kBlack, "clubSmall", false, "kingB", "C13"},
        FaceCase{"10,d, 0", CardSymbols::Diamond, 10, "10", kRed, "diamondSmall", true, nullptr,
                 "D10"},
        FaceCase{"q,s, 1", CardSymbols::Spade, 12, "Q", kBlack, "spadeSmall", false, "queenB",
                 "S12"},
        FaceCase{"j,h, 0", CardSymbols::Heart, 11, "J", kRed, "heartSmall", false, "jackR", "H11"},
        FaceCase{"2,c, 0", CardSymbols::Club, 2, "2", kBlack, "clubSmall", true, nullptr, "C2"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(CardsTest, LargeSymbolMatchesTheSuit) {
    EXPECT_EQ(cardOf("a,h, 0")->findComponent<engine::Image>("cardFace/char_normal")->sprite,
              "heart");
    EXPECT_EQ(cardOf("7,s, 0")->findComponent<engine::Image>("cardFace/char_normal")->sprite,
              "spade");
}

TEST_F(CardsTest, GetCardHandsOutTheListInOrderUntilItIsUsedUp) {
    deck->NUM_OF_DECK = 1;
    deck->createDeck();
    std::vector<std::string> names;
    for (int i = 0; i < 52; ++i) {
        Node* card = deck->getCard();
        ASSERT_NE(card, nullptr);
        names.push_back(card->name());
    }
    // The list is used up after 52 cards; the next request gives null and does not start over or
    // reshuffle.
    EXPECT_EQ(deck->getCard(), nullptr);
    EXPECT_EQ(std::set<std::string>(names.begin(), names.end()).size(), 52u);
    // A card's name carries no copy index, so the index is cut from both codes before they are
    // compared: "H1" and "a,h, 0" meet as "a,h".
    auto withoutCopy = [](const std::string& code) { return code.substr(0, code.rfind(',')); };
    for (std::size_t i = 0; i < names.size(); ++i)
        EXPECT_EQ(withoutCopy(cardCodeOfName(names[i]).value()), withoutCopy(deck->mDeck[i]));

    // A new list starts over at its first code.
    deck->createDeck();
    // Building a new list must also set the position back to 0. Otherwise the used-up position of
    // the first list would make the new one look empty.
    EXPECT_EQ(deck->mDeckTopPtr, 0);
    std::string first = deck->mDeck[0];
    Node* card = deck->getCard();
    EXPECT_EQ(deck->mDeckTopPtr, 1);
    EXPECT_EQ(withoutCopy(cardCodeOfName(card->name()).value()), withoutCopy(first));
}

TEST_F(CardsTest, ABadStackedCodeIsLoggedNotACrash) {
    Node* card = cardOf("x,h, 0");
    ASSERT_NE(card, nullptr);
    // An unknown face still yields a card, with the value 0 that no real card has, and the log
    // names the code so the bad entry can be found.
    EXPECT_EQ(card->getComponent<Card>()->mFaceValue, 0);
    EXPECT_TRUE(logged("x,h, 0"));
}

TEST_F(CardsTest, GetCardWithoutATemplateGivesNone) {
    // The code list can still be built without a template; it is getCard that has nothing to copy
    // and answers with null.
    deck->mCardPrefabs.clear();
    deck->createDeck();
    EXPECT_EQ(deck->getCard(), nullptr);
}

TEST_F(CardsTest, ToStringIsTheSuitInitialAndTheValue) {
    EXPECT_EQ(cardOf("q,s, 0")->getComponent<Card>()->toString(), "S12");
    EXPECT_EQ(cardOf("a,h, 2")->getComponent<Card>()->toString(), "H1");
}

TEST_F(CardsTest, CardCodeOfNameReadsEveryCardNameAndRefusesOthers) {
    for (const char* suit : {"D", "C", "H", "S"})
        for (int value = 1; value <= 13; ++value) {
            // Each of the 52 names goes to a code, is dealt as a card and must come back as the
            // same name, which ties the reader to the names the deck gives.
            std::string name = suit + std::to_string(value);
            std::optional<std::string> code = cardCodeOfName(name);
            ASSERT_TRUE(code) << name;
            EXPECT_EQ(cardOf(*code)->name(), name);
        }
    // The reader takes a capital suit letter and a plain number from 1 to 13. Values out of range,
    // a leading zero, a sign, trailing text, a lower-case suit and an empty name are all refused.
    for (const char* bad : {"H0", "H14", "X5", "H", "H1a", "h5", "", "H01", "S-1", "D100"})
        EXPECT_FALSE(cardCodeOfName(bad)) << bad;
}

TEST_F(CardsTest, TurnFaceUpAndDownSwitchTheSides) {
    Node* card = cardOf("5,d, 0");
    deck->turnFaceDown(card);
    EXPECT_FALSE(active(card, "cardFace"));
    EXPECT_TRUE(active(card, "cardBack"));
    deck->turnFaceUp(card);
    EXPECT_TRUE(active(card, "cardFace"));
    EXPECT_FALSE(active(card, "cardBack"));
}

TEST_F(CardsTest, OnRotateShowsTheFaceOnceTheWorldAngleReaches85Degrees) {
    Node* table = liveRoot("Table");
    // The parent turns about the same axis as the card, so the angles add up: 40 + 44.9 = 84.9
    // stays below the limit and 40 + 45 = 85 reaches it. Reading the card's local angle alone
    // would never show the face here.
    table->setLocalEulerAngles({0, 40, 0});
    Node* card = cardOf("5,d, 0");
    card->setParent(table, false);
    Card* record = card->getComponent<Card>();
    deck->turnFaceDown(card);

    card->setLocalEulerAngles({0, 44.9f, 0}); // 84.9 in the world
    record->onRotate();
    EXPECT_FALSE(active(card, "cardFace"));
    EXPECT_FALSE(record->mIsFaceUpdated);
    card->setLocalEulerAngles({0, 45, 0});
    record->onRotate();
    EXPECT_TRUE(active(card, "cardFace"));
    EXPECT_FALSE(active(card, "cardBack"));
    EXPECT_TRUE(record->mIsFaceUpdated);

    deck->turnFaceDown(card);
    // The angle is still 85 and the card is face down again, so only mIsFaceUpdated keeps the face
    // from coming back.
    record->onRotate();
    EXPECT_FALSE(active(card, "cardFace")) << "the face is shown only once";
}

TEST_F(CardsTest, OnRotateAt85DegreesExactlyAndNotWithoutFaceVisible) {
    Node* shown = cardOf("5,d, 0");
    Node* hidden = cardOf("6,d, 0");
    for (Node* card : {shown, hidden}) {
        deck->turnFaceDown(card);
        // These cards have no parent, so the local angle is also the world angle, and 85 itself
        // counts as reached.
        card->setLocalEulerAngles({0, 85, 0});
    }
    // Both cards stand at the same angle, so this flag accounts for the different outcome.
    hidden->getComponent<Card>()->mIsFaceVisible = false;
    shown->getComponent<Card>()->onRotate();
    hidden->getComponent<Card>()->onRotate();
    EXPECT_TRUE(active(shown, "cardFace"));
    EXPECT_FALSE(active(hidden, "cardFace"));
}

TEST_F(CardsTest, SelectRaisesAndLowersOnlyAPyramidCardWhileTapsAreAccepted) {
    Node* card = cardOf("9,c, 0");
    Card* record = card->getComponent<Card>();
    card->setLocalPosition({10, 100, 0});

    EXPECT_FALSE(record->select()); // not a pyramid card
    EXPECT_EQ(card->localPosition(), engine::Vec3(10, 100, 0));
    // From here the card itself qualifies and the table's answer alone decides, so each of the two
    // conditions is seen to refuse by itself.
    record->mIsPlayerCard = true;
    record->mTableTakesTaps = [] { return false; };
    EXPECT_FALSE(record->select());
    EXPECT_EQ(card->localPosition(), engine::Vec3(10, 100, 0));
    // A refused tap must not flip the state. If it did, the next accepted tap would lower the card
    // instead of raising it.
    EXPECT_FALSE(record->state);

    record->mTableTakesTaps = [] { return true; };
    // select returns the new state: true as the card rises by 20, from 100 to 120, and false as it
    // goes back. The second call must land exactly on the starting height, or repeated taps would
    // make the card drift.
    EXPECT_TRUE(record->select());
    EXPECT_EQ(card->localPosition(), engine::Vec3(10, 120, 0));
    EXPECT_FALSE(record->select());
    EXPECT_EQ(card->localPosition(), engine::Vec3(10, 100, 0));
}

TEST_F(CardsTest, RecordSwitchesTintGlowAndFace) {
    Node* card = cardOf("9,c, 0");
    Card* record = card->getComponent<Card>();
    record->setSelected(true, false);
    EXPECT_TRUE(active(card, "cardFace/colorTint"));
    // The two calls swap both arguments, and the tint follows the first one.
    record->setSelected(false, true);
    EXPECT_FALSE(active(card, "cardFace/colorTint"));
    record->showHalo(true);
    EXPECT_TRUE(active(card, "hintGlow"));
    record->showHalo(false);
    EXPECT_FALSE(active(card, "hintGlow"));
    // The card is turned down first, since it arrives face up and changeFace would otherwise have
    // nothing to show.
    deck->turnFaceDown(card);
    record->changeFace();
    EXPECT_TRUE(active(card, "cardFace"));
    EXPECT_FALSE(active(card, "cardBack"));
}

TEST_F(CardsTest, NotificationsCarryTheCardObject) {
    Node* card = cardOf("9,c, 0");
    Card* record = card->getComponent<Card>();
    // Counted before the test adds its own handler, as the count would then be 2.
    EXPECT_EQ(Card::onCardDealAnimComplete.size(), 1u); // the empty handler
    std::vector<Node*> dealt, rotated;
    Card::onCardDealAnimComplete.add([&](Node* n) { dealt.push_back(n); });
    Card::onRotationComplete.add([&](Node* n) { rotated.push_back(n); });
    record->onMoveComplete();
    // With the face hidden here, finding it shown at the end proves that onRotationCompleted
    // turned the card as well as sending its notification.
    deck->turnFaceDown(card);
    record->onRotationCompleted();
    // One entry in each list means that each notification went out once and that neither call set
    // off the other's.
    EXPECT_EQ(dealt, std::vector<Node*>{card});
    EXPECT_EQ(rotated, std::vector<Node*>{card});
    EXPECT_TRUE(active(card, "cardFace"));
}

TEST(ValueSorterTest, OrdersByFaceValue) {
    // These cards are bare objects without a node; only their face values are set. The sorter
    // promises a sign, not a size, so the checks compare with 0.
    Card low, high, same;
    low.mFaceValue = 1;
    high.mFaceValue = 12;
    same.mFaceValue = 1;
    ValueSorter sorter;
    EXPECT_LT(sorter.Compare(&low, &high), 0);
    EXPECT_GT(sorter.Compare(&high, &low), 0);
    EXPECT_EQ(sorter.Compare(&low, &same), 0);
}

TEST_F(CardsTest, ANumberedDealIsTheSolversDealOfThatNumber) {
    deck->mNumberedDeals = true;
    for (int copies : {1, 3}) {
        deck->NUM_OF_DECK = copies;
        for (std::uint32_t number : {1u, 77u, solver::kLastDeal}) {
            // The number must be set before createDeck, which takes it up for that one deal.
            deck->mNextDealNumber = number;
            deck->createDeck();
            EXPECT_EQ(deck->mDealNumber, std::optional<std::uint32_t>(number));
            ASSERT_EQ(deck->mDeck.size(), 52u * copies);
            // The solver's deal is a list of face values in dealing order. Only values are
            // compared, so the test says nothing about which suit each position gets.
            solver::Deal expected = solver::dealOfNumber(number, copies);
            for (std::size_t i = 0; i < expected.size(); ++i) {
                Node* card = deck->getCard();
                EXPECT_EQ(card->getComponent<Card>()->mFaceValue, expected[i])
                    << "card " << i << " of deal " << number;
            }
        }
    }
}

TEST_F(CardsTest, LaterNumberedDealsDrawTheirNumbersFromTheRunsRandomSource) {
    deck->mNumberedDeals = true;
    // The given number is used up by the first createDeck, so both runs below start with drawn
    // numbers.
    deck->mNextDealNumber = 5;
    deck->createDeck();
    std::vector<std::uint32_t> numbers[2];
    for (auto& run : numbers) {
        // Seeding before each run puts the random source in the same state, which is what makes
        // the two lists of 20 numbers comparable.
        engine.random().seed(31);
        for (int game = 0; game < 20; ++game) {
            deck->createDeck();
            ASSERT_TRUE(deck->mDealNumber);
            EXPECT_GE(*deck->mDealNumber, solver::kFirstDeal);
            EXPECT_LE(*deck->mDealNumber, solver::kLastDeal);
            run.push_back(*deck->mDealNumber);
        }
    }
    EXPECT_EQ(numbers[0], numbers[1]) << "the same seed gives the same deals";
    EXPECT_NE(numbers[0][0], 5u) << "the given number is for the first deal only";
    // More than 15 different numbers out of 20 allows for a rare repeat but fails if the draw is
    // stuck or has a very small range.
    EXPECT_GT(std::set<std::uint32_t>(numbers[0].begin(), numbers[0].end()).size(), 15u);

    // A stacked deal has no number.
    deck->mStackedDeck = std::vector<std::string>(52, "7,d, 0");
    deck->createDeck();
    EXPECT_FALSE(deck->mDealNumber);
}

TEST_F(CardsTest, TheDealLabelShowsTheNumberOfTheDealInPlay) {
    auto labelNode = Node::create("DealLabel");
    auto* label = labelNode->addComponent<DealLabel>();
    label->mDeck = deck;
    label->mText = labelNode->addComponent<engine::Text>();
    deck->mNumberedDeals = true;
    deck->mNextDealNumber = 123456;
    deck->createDeck();
    // The label is brought up to date by update, so it must run after each new deal for the text
    // to follow.
    label->update();
    EXPECT_EQ(label->mText->text, "Deal 123456");
    // A stacked list takes precedence although numbered deals are still switched on.
    deck->mStackedDeck = std::vector<std::string>(52, "7,d, 0");
    deck->createDeck();
    label->update();
    EXPECT_EQ(label->mText->text, "") << "a stacked deal has no number";
}

TEST_F(CardsTest, AReplayDealsTheSameCardsAgain) {
    deck->mNumberedDeals = true;
    deck->NUM_OF_DECK = 1;
    for (bool stacked : {false, true}) {
        // Numbered deals stay on in the second round too, so this covers a stacked list laid over
        // them. Its number is empty, and the replay must keep it empty.
        if (stacked) deck->mStackedDeck = std::vector<std::string>(52, "7,d, 0");
        deck->createDeck();
        std::vector<std::string> first = deck->mDeck;
        auto number = deck->mDealNumber;
        // The request is made after a deal and before the next createDeck, which then repeats the
        // cards and the number.
        deck->replayNextDeal();
        deck->createDeck();
        EXPECT_EQ(deck->mDeck, first) << (stacked ? "stacked" : "numbered");
        EXPECT_EQ(deck->mDealNumber, number);
        // With the replay spent, a new deal is drawn. In the stacked round that also shows the
        // stacked list is not used again: a numbered deal cannot consist of 52 sevens.
        deck->createDeck();
        EXPECT_NE(deck->mDeck, first) << "the replay is for the next deal only";
    }
}
