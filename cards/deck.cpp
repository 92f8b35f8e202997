/*
 * Fixes the order of a game's cards as a list of text codes, then builds one card object per code
 * as getCard is called. getCard only moves an index, so the list stays whole and the same deal can
 * be played again. Winnable deals are searched for one game ahead: a new deal takes the result of
 * the search begun at an earlier one, then begins the next. If that search is still running,
 * createDeck waits for it.
 */
#include "cards/deck.h"

#include "platform/components.h"
#include "platform/engine.h"
#include "platform/threads.h"
#include "solver/slice.h"
#include "solver/winnable_deals.h"

#include <charconv>
#include <cstdint>
#include <utility>

using engine::Node;

namespace {
constexpr engine::Color kRed = engine::Color::rgba8(201, 0, 15);
constexpr engine::Color kBlack = engine::Color::rgba8(0, 0, 0);

// A template without this child or without an image on it is left as it is.
void setSprite(Node* card, const char* child, const std::string& sprite) {
    if (auto* img = card->findComponent<engine::Image>(std::string("cardFace/") + child))
        img->sprite = sprite;
}

void setActive(Node* card, const char* child, bool on) {
    if (auto* n = card->find(std::string("cardFace/") + child)) n->setActive(on);
}
} // namespace

void Deck::createDeck() {
    mDeck.clear();
    mDeckTopPtr = 0;
    mDealNumber.reset();
    if (mStackedDeck) {
        // A stacked deal is used once and leaves mDealNumber empty. It also leaves a waiting
        // mNextDealNumber or winnable search for a later deal.
        mDeck = std::move(*mStackedDeck);
        mStackedDeck.reset();
        return;
    }
    if (!mNumberedDeals) {
        mDeck = orderedCodes();
        mDeck = ShuffleList(mDeck);
        return;
    }
    // A number set beforehand wins even when only winnable deals are wanted, so a replay gets its
    // own deal back.
    std::uint32_t number = mNextDealNumber ? *mNextDealNumber
                           : mWinnableOnly ? nextWinnableDeal()
                                           : solver::drawDealNumber(engine::current().random());
    mNextDealNumber.reset();
    // Has to follow the choice of number: nextWinnableDeal takes the finished search out of the
    // members that this call fills again.
    if (mWinnableOnly) searchWinnableDeal();
    mDealNumber = number;
    mDeck = orderedCodes();
    // A generator of its own makes the deal depend on the number and the ordered codes alone, not
    // on what the run has drawn before.
    engine::Random seeded(number);
    mDeck = seeded.draw(mDeck);
}

// Numbered deals rest on this order: another order of suits or faces would give every number a
// different deal. Three copies make 156 codes, from "2,c, 0" to "a,d, 2".
std::vector<std::string> Deck::orderedCodes() const {
    std::vector<std::string> codes;
    for (int copy = 0; copy < NUM_OF_DECK; ++copy)
        for (auto& suit : mCardSymbols)
            for (auto& face : mCardFaceValues)
                codes.push_back(face + "," + suit + ", " + std::to_string(copy));
    return codes;
}

namespace {
/// A search for the first deal proven winnable by `rules` from `seed`.
std::shared_ptr<solver::WinnableDealSearch> winnableDealSearch(std::uint64_t seed, int copies,
                                                               rules::Set rules) {
    return std::make_shared<solver::WinnableDealSearch>(
        seed, copies, solver::Solver(solver::winnableSearchLimit(rules), rules));
}
} // namespace

std::uint32_t Deck::nextWinnableDeal() {
    // The member is emptied first, so a search serves one deal; finish then does whatever the
    // slices have left over.
    if (mSlicedSearch) return std::exchange(mSlicedSearch, nullptr)->finish();
    // get blocks until the thread is done and leaves the future invalid, so the same result cannot
    // be taken twice. With no search under way, as at the first deal, the lines below run one on
    // the spot.
    if (mWinnableSearch && mWinnableSearch->valid()) return mWinnableSearch->get();
    std::uint64_t seed = solver::drawDealNumber(engine::current().random());
    return winnableDealSearch(seed, NUM_OF_DECK, mRules)->finish();
}

void Deck::searchWinnableDeal() {
    // The seed comes from the run's random source now, so the deal found is the same
    // however long the search takes.
    std::uint64_t seed = solver::drawDealNumber(engine::current().random());
    // The copies and rules are fixed here; a later change to NUM_OF_DECK or mRules does not reach
    // a search already begun.
    auto search = winnableDealSearch(seed, NUM_OF_DECK, mRules);
    if (engine::kHaveThreads) {
        // The async policy starts the work now; the default one could put it off until get. The
        // lambda holds a share of the search, which keeps it alive after this function returns.
        mWinnableSearch = std::make_shared<std::future<std::uint32_t>>(
            std::async(std::launch::async, [search] { return search->finish(); }));
        return;
    }
    // Without threads: a slice each frame while the game is played.
    mSlicedSearch = search;
    startRoutine(searchInSlices(search));
}

engine::Routine Deck::searchInSlices(std::shared_ptr<solver::WinnableDealSearch> search) {
    // The routine holds its own share, so the search stays valid after nextWinnableDeal lets go of
    // the member. The wait ends once resume has a deal to return.
    co_await engine::waitUntil([search] {
        return solver::searchSlice(
            [&](std::size_t states) { return search->resume(states).has_value(); });
    });
}

// A number is enough to rebuild a numbered deal, as long as mNumberedDeals stays on; other deals
// need their whole list copied.
void Deck::replayNextDeal() {
    if (mDealNumber)
        mNextDealNumber = mDealNumber;
    else
        mStackedDeck = mDeck;
}

std::vector<std::string> Deck::ShuffleList(std::vector<std::string>& inputList) {
    return engine::current().random().draw(inputList);
}

Node* Deck::getCard() {
    if (mDeckTopPtr >= static_cast<int>(mDeck.size())) return nullptr;
    // A theme out of range also gives null, but uses up no card, as the index moves only after a
    // card is built.
    if (CARD_THEME < 0 || CARD_THEME >= static_cast<int>(mCardPrefabs.size())) return nullptr;
    const std::string& code = mDeck[static_cast<std::size_t>(mDeckTopPtr)];
    Node* cardObj = mCardPrefabs[static_cast<std::size_t>(CARD_THEME)]->instantiate();
    setCardValues(cardObj, code);
    ++mDeckTopPtr;
    return cardObj;
}

void Deck::turnFaceUp(Node* card) {
    if (auto* back = card->find("cardBack")) back->setActive(false);
    if (auto* face = card->find("cardFace")) face->setActive(true);
}

void Deck::turnFaceDown(Node* card) {
    if (auto* back = card->find("cardBack")) back->setActive(true);
    if (auto* face = card->find("cardFace")) face->setActive(false);
}

void Deck::setCardValues(Node* cardObj, const std::string& cardType) {
    // Added before setCardNumberValue runs, which fetches this component and writes to it
    // unchecked.
    Card* card = cardObj->addComponent<Card>();
    card->mIsDeckCard = false;
    struct SuitArt {
        const char* letter;
        CardSymbols suit;
        const std::string* small;
        const std::string* large;
        engine::Color colour;
    };
    const SuitArt suits[] = {
        {"s", CardSymbols::Spade, &mSpadeSmall, &mSpade, kBlack},
        {"d", CardSymbols::Diamond, &mDiamondSmall, &mDiamond, kRed},
        {"h", CardSymbols::Heart, &mHeartSmall, &mHeart, kRed},
        {"c", CardSymbols::Club, &mClubSmall, &mClub, kBlack},
    };
    CardSymbols symbol = CardSymbols::None;
    for (auto& s : suits) {
        // Searching the whole code works because no face text contains s, d, h or c: "q,h, 0"
        // matches hearts alone. A new face code must keep clear of these letters.
        if (cardType.find(s.letter) == std::string::npos) continue;
        setSprite(cardObj, "letter_bottom_left", *s.small);
        setSprite(cardObj, "char_normal", *s.large);
        if (auto* t = cardObj->findComponent<engine::Text>("cardFace/letter_top_left"))
            t->color = s.colour;
        symbol = s.suit;
    }
    setCardNumberValue(cardObj, cardType, symbol);
}

void Deck::setCardNumberValue(Node* cardObj, const std::string& cardType, CardSymbols symbol) {
    Card* card = cardObj->getComponent<Card>();
    card->mSymbol = symbol;
    std::string face = cardType.substr(0, cardType.find(','));
    auto* letter = cardObj->findComponent<engine::Text>("cardFace/letter_top_left");
    // Court cards switch the large suit sign off, as their figure takes its place.
    auto show = [&](int value, const std::string& text, bool large) {
        card->mFaceValue = value;
        if (letter) letter->text = text;
        setActive(cardObj, "char_normal", large);
    };
    if (face == "j") {
        show(11, "J", false);
        setCardCharacterSprite(cardObj, symbol, FaceCards::Jack);
    } else if (face == "q") {
        show(12, "Q", false);
        setCardCharacterSprite(cardObj, symbol, FaceCards::Queen);
    } else if (face == "k") {
        show(13, "K", false);
        setCardCharacterSprite(cardObj, symbol, FaceCards::King);
    } else if (face == "a") {
        // The Ace counts 1 here, although FaceCards::Ace is 14.
        show(1, "A", true);
    } else {
        int value = 0;
        auto [end, err] = std::from_chars(face.data(), face.data() + face.size(), value);
        // The whole text must be a number. A bad code is logged but still gives a card, with value
        // 0 if it does not start with a number.
        if (err != std::errc() || end != face.data() + face.size())
            engine::log("not a card code: " + cardType);
        show(value, face, true);
    }
    if (auto* back = cardObj->find("cardBack")) back->setActive(false);
    // Comes last because the name is made from the suit and value set above: "q,h, 0" becomes
    // "H12".
    cardObj->setName(card->toString());
}

void Deck::setCardCharacterSprite(Node* cardObj, CardSymbols symbol, FaceCards faceCard) {
    setActive(cardObj, "face_card", true);
    // Without a suit the figure is shown with the sprite its template came with.
    if (symbol == CardSymbols::None) return;
    bool black = symbol == CardSymbols::Club || symbol == CardSymbols::Spade;
    const std::string* sprite = nullptr;
    if (faceCard == FaceCards::Jack) sprite = black ? &mJackB : &mJackR;
    if (faceCard == FaceCards::Queen) sprite = black ? &mQueenB : &mQueenR;
    if (faceCard == FaceCards::King) sprite = black ? &mKingB : &mKingR;
    if (sprite) setSprite(cardObj, "face_card", *sprite);
}

int ValueSorter::Compare(const Card* a, const Card* b) const {
    // The two comparisons count as 0 or 1: King against Ace gives 1 - 0 = 1, equal values give 0.
    return (a->mFaceValue > b->mFaceValue) - (a->mFaceValue < b->mFaceValue);
}

// Reverses the naming of cards, except that the copy is not in the name and comes back as 0.
std::optional<std::string> cardCodeOfName(const std::string& name) {
    // At most two digits can follow the suit, so stoi below gets a short, non-empty text and
    // cannot overflow.
    if (name.size() < 2 || name.size() > 3) return std::nullopt;
    std::string suit;
    switch (name[0]) {
    case 'D':
        suit = "d";
        break;
    case 'C':
        suit = "c";
        break;
    case 'H':
        suit = "h";
        break;
    case 'S':
        suit = "s";
        break;
    default:
        return std::nullopt;
    }
    std::string digits = name.substr(1);
    for (char c : digits)
        if (c < '0' || c > '9') return std::nullopt;
    // Keeps one spelling per card: "H1" is the Ace, "H01" is refused.
    if (digits[0] == '0') return std::nullopt;
    int value = std::stoi(digits);
    // The empty first entry lets the value serve as the index: 12 gives "q". The range check below
    // must stay ahead of the lookup, as "H99" gets this far.
    static const char* faces[] = {"",  "a", "2", "3",  "4", "5", "6",
                                  "7", "8", "9", "10", "j", "q", "k"};
    if (value < 1 || value > 13) return std::nullopt;
    return std::string(faces[value]) + "," + suit + ", 0";
}
