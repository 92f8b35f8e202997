// Hints: the search for every playable move of the table, and their display one after
// another: a pair glides together and back while both glow, a King shakes and glows,
// and a toast counts the moves.

#include "platform/engine.h"
#include "table/game_manager.h"

#include <algorithm>
#include <map>
#include <string>

using engine::Node;

namespace {
constexpr int kKing = 13;
constexpr int kPairSum = 13;
constexpr float kToastAlpha = 0.75f;
constexpr float kFadeSeconds = 0.3f;

Card* cardOf(Node* n) {
    return n->getComponent<Card>();
}
bool pairs(Node* a, Node* b) {
    return cardOf(a)->mFaceValue + cardOf(b)->mFaceValue == kPairSum;
}

/// Adds a hint unless its key is listed already.
void addHint(GameManager::Hints& hints, std::string key, std::vector<Node*> cards) {
    auto listed = [&key](const auto& hint) { return hint.first == key; };
    if (std::none_of(hints.begin(), hints.end(), listed))
        hints.emplace_back(std::move(key), std::move(cards));
}
void addKing(GameManager::Hints& hints, Node* king) {
    addHint(hints, king->name(), {king});
}
/// A pair's key names the lower card first, whichever of the two moves.
void addPair(GameManager::Hints& hints, Node* first, Node* second) {
    bool firstIsLower = ValueSorter().Compare(cardOf(first), cardOf(second)) <= 0;
    std::string key =
        firstIsLower ? first->name() + second->name() : second->name() + first->name();
    addHint(hints, std::move(key), {first, second});
}

bool allAlive(const std::vector<engine::NodeRef>& cards) {
    return std::all_of(cards.begin(), cards.end(),
                       [](const engine::NodeRef& c) { return bool(c); });
}
void showHalos(const std::vector<engine::NodeRef>& cards, bool halo) {
    for (const engine::NodeRef& c : cards)
        if (c) cardOf(c.get())->showHalo(halo);
}
} // namespace

void GameManager::onHint() {
    playSound(BUTTON_TAP);
    if (sequence && sequence2 && sequence3 &&
        (sequence->isActive() || sequence2->isActive() || sequence3->isActive()))
        return;
    // A hint moves cards from where they lie: while a card is still on its way it would
    // be sent back to a point of its way.
    if (!mBusy.takesTaps() || mBusy.holds(TableBusy::Why::Sliding)) return;
    if (!mHintEnabled || mHandingOver) return;
    // The hint moves the cards it shows from where they rest: the chosen card is put down
    // first, or it would come back lifted with no selection left to show.
    clearSelection();
    Hints hints = findHints();
    mHintEnabled = false;
    startRoutine(showAllHints(std::move(hints)));
}

GameManager::Hints GameManager::findHints() {
    Hints hints;
    if (classic()) {
        // Every King and pair of the cards in play; a pyramid card is the one shown moving.
        for (const model::Move& m : mModel.legalMoves()) {
            if (m.kind == model::Move::Kind::King) addKing(hints, cardOfIndex(m.first));
            if (m.kind == model::Move::Kind::Pair)
                addPair(hints, cardOfIndex(m.first), cardOfIndex(m.second));
        }
        return hints;
    }
    Node* deckTop = shownDeckTop();
    Node* discardTop = shownDiscardTop();
    for (const std::vector<int>& cards : mShown.rows) {
        for (Node* x : nodesOf(cards)) {
            if (isCardBlocked(x)) continue;
            if (cardOf(x)->mFaceValue == kKing)
                addKing(hints, x);
            else if (Node* partner = fetchPairCard(x))
                addPair(hints, x, partner);
            if (deckTop && pairs(x, deckTop)) addPair(hints, x, deckTop);
            if (!discardTop) continue;
            if (pairs(x, discardTop)) addPair(hints, x, discardTop);
            if (deckTop && pairs(discardTop, deckTop)) addPair(hints, discardTop, deckTop);
        }
    }
    if (deckTop && cardOf(deckTop)->mFaceValue == kKing) addKing(hints, deckTop);
    return hints;
}

engine::Routine GameManager::showAllHints(Hints hints) {
    TableBusy::Hold showing = mBusy.hold(TableBusy::Why::Hint);
    int count = static_cast<int>(hints.size());
    if (count == 0) {
        // No pair and no King: the deck still to turn, or a re-deal, is the move left.
        Node* shown = nullptr;
        if (mModel.skipMove()) {
            showToast(kTurnTheDeck);
            shown = classic() ? mDrawBtn : shownDeckTop();
        } else if (mModel.redealMove()) {
            showToast(kRedealTheDeck);
            shown = mReloadBtn;
        } else {
            showHint(0, 0);
        }
        if (shown) {
            engine::Vec3 at = shown->position();
            engine::punchPosition(shown, {at.x, at.y + 30, at.z}, 0.4f, 10, 1);
        }
        co_await engine::waitSeconds(0.7);
        hideToast();
        co_return;
    }
    // A new game destroys the cards that the hints point at: the display then ends. The
    // cards are reached only through references that know when they are gone.
    int game = mGameCount;
    std::vector<std::vector<engine::NodeRef>> shown;
    // Where each moving card rests now: a card shown in two hints in a row is still on
    // its way back from the first when the second begins.
    std::map<const Node*, engine::Vec3> homes;
    for (auto& hint : hints) {
        shown.emplace_back(hint.second.begin(), hint.second.end());
        homes.emplace(hint.second[0], hint.second[0]->position());
    }
    hints.clear();
    auto gone = [this, game](const std::vector<engine::NodeRef>& refs) {
        return game != mGameCount || !allAlive(refs);
    };
    bool cardsGone = false;
    for (int i = 0; i < count && !cardsGone; ++i) {
        const std::vector<engine::NodeRef>& refs = shown[static_cast<std::size_t>(i)];
        if (refs.size() == 1) co_await engine::waitSeconds(0.1);
        cardsGone = gone(refs);
        if (cardsGone) break;
        Node* first = refs[0].get();
        first->setAsLastSibling();
        showHalos(refs, true);
        engine::Vec3 home = homes.at(first);
        if (refs.size() == 2) {
            showHint(i, count);
            engine::move(first, refs[1]->position(), 0.4f)->onComplete([refs, home] {
                if (refs[0]) engine::move(refs[0].get(), home, 0.4f);
                showHalos(refs, false);
            });
            co_await engine::waitSeconds(0.8);
        } else {
            // The King shakes along a vector that its own world position gives.
            engine::punchPosition(first, {home.x, home.y + 30, home.z}, 0.4f, 10, 1)
                ->onComplete([refs] { showHalos(refs, false); });
            playSound(CARD_DRAW_SOUND);
            co_await engine::waitSeconds(0.45);
        }
        cardsGone = gone(refs);
        if (!cardsGone && refs.size() == 2) playSound(CARD_DRAW_SOUND);
    }
    if (!cardsGone) co_await engine::waitSeconds(0.5);
    mHintEnabled = true;
    hideToast();
}

const char* const GameManager::kTurnTheDeck = "No pairs: turn the deck";
const char* const GameManager::kRedealTheDeck = "No pairs: re-deal the deck";

void GameManager::showHint(int i, int count) {
    showToast(count <= 0 ? "No valid moves"
                         : "Move " + std::to_string(i + 1) + " of " + std::to_string(count));
}

void GameManager::showToast(const std::string& text) {
    mToast->setAsLastSibling();
    if (mFadingHintText) mFadingHintText->text.clear();
    mHintText->text = text;
    engine::fade(mToast->getComponent<engine::Image>(), kToastAlpha, kFadeSeconds);
    engine::textColor(mHintText, {1, 1, 1, 1}, kFadeSeconds);
}

void GameManager::hideToast() {
    if (mFadingHintText) {
        mFadingHintText->text = mHintText->text;
        mFadingHintText->color = mHintText->color;
        engine::textColor(mFadingHintText, {1, 1, 1, 0}, kFadeSeconds);
    }
    mHintText->text.clear();
    engine::fade(mToast->getComponent<engine::Image>(), 0, kFadeSeconds);
    mHintEnabled = true;
}
