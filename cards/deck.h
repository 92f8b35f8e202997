#pragma once
// The deck: builds and shuffles the card codes of a game and turns them into card
// objects with painted faces.
//
// A card code is face, suit and copy: "10,h, 0", "q,s, 2" (note the blank after the
// second comma). The copy index only tells the copies of the 52-card set apart.

#include "cards/card.h"
#include "model/rules.h"
#include "platform/node.h"
#include "platform/routine.h"
#include "solver/winnable_deals.h"

#include <cstdint>
#include <future>
#include <memory>
#include <optional>
#include <string>
#include <vector>

class Deck : public engine::ComponentOf<Deck> {
  public:
    std::vector<engine::Node*> mCardPrefabs; ///< the card templates (themes)
    int CARD_THEME = 0;
    int NUM_OF_DECK = 3;
    std::vector<std::string> mCardFaceValues{"2", "3",  "4", "5", "6", "7", "8",
                                             "9", "10", "j", "q", "k", "a"};
    std::vector<std::string> mCardSymbols{"c", "s", "h", "d"};
    std::vector<std::string> mDeck;
    int mDeckTopPtr = 0;

    // Sprites, by name.
    std::string mHeart = "heart", mDiamond = "diamond", mSpade = "spade", mClub = "club";
    std::string mKingB = "kingB", mQueenB = "queenB", mJackB = "jackB";
    std::string mKingR = "kingR", mQueenR = "queenR", mJackR = "jackR";
    std::string mHeartSmall = "heartSmall", mDiamondSmall = "diamondSmall",
                mSpadeSmall = "spadeSmall", mClubSmall = "clubSmall";

    /// The code list that the next `createDeck` uses instead of a shuffle (a stacked
    /// deal for tests and replays).
    std::optional<std::vector<std::string>> mStackedDeck;
    /// Every shuffled deal is a numbered one: deal N is the shuffle of the ordered codes
    /// by the generator seeded with N, the number of each new deal drawn from the run's
    /// random source. Off: a shuffle by the run's random source itself.
    bool mNumberedDeals = false;
    /// The number that the next numbered deal takes instead of a drawn one.
    std::optional<std::uint32_t> mNextDealNumber;
    /// The number of the deal in play; none for a stacked or a plain shuffled deal.
    std::optional<std::uint32_t> mDealNumber;
    /// Numbered deals are only deals that the solver proves winnable by the deals' rules;
    /// the next one is searched for on a thread of its own while the deal before is played.
    bool mWinnableOnly = false;
    /// The rules the deals are played by.
    rules::Set mRules = rules::Set::Easy;

    void start() override { createDeck(); }

    void createDeck();
    /// The next card object, without a parent; none once the list is used up.
    engine::Node* getCard();
    void turnFaceUp(engine::Node* card);
    void turnFaceDown(engine::Node* card);
    void setCardCharacterSprite(engine::Node* cardObj, CardSymbols symbol, FaceCards faceCard);
    void setCardValues(engine::Node* cardObj, const std::string& cardType);
    void setCardNumberValue(engine::Node* cardObj, const std::string& cardType, CardSymbols symbol);
    /// A random order of the list, every order equally likely; empties the input.
    std::vector<std::string> ShuffleList(std::vector<std::string>& inputList);
    /// The codes of every copy in their fixed order: copy, then suit, then face.
    std::vector<std::string> orderedCodes() const;
    /// The next deal is the one in play again: by its number, or its cards stacked.
    void replayNextDeal();

  private:
    /// The search started at the deal before, or a search now.
    std::uint32_t nextWinnableDeal();
    void searchWinnableDeal();
    /// The winnable deal for the next game, being searched for on a thread (shared:
    /// components copy).
    std::shared_ptr<std::future<std::uint32_t>> mWinnableSearch;
    /// Where there are no threads, the same search in slices between frames.
    std::shared_ptr<solver::WinnableDealSearch> mSlicedSearch;
    engine::Routine searchInSlices(std::shared_ptr<solver::WinnableDealSearch> search);
};

/// Orders two cards by value, lower first: negative, zero or positive.
struct ValueSorter {
    int Compare(const Card* a, const Card* b) const;
};

/// The card code of a card name ("H12" → "q,h, 0"), or none for a name that is not a
/// card.
std::optional<std::string> cardCodeOfName(const std::string& name);
