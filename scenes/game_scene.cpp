// The table scene: the pyramid, the deck and discard piles, the score labels, the side
// controls, the animations and the dialogs, all wired to the table's GameManager.
//
// The nodes are built here; where they lie is the table's layout (scenes/table_layout.h),
// placed at the start and again whenever the screen changes size.

#include "art/sprite_names.h"
#include "cards/deal_label.h"
#include "cards/deck.h"
#include "platform/audio.h"
#include "platform/clip_player.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/card_template.h"
#include "scenes/game_scene_parts.h"
#include "scenes/keyboard_focus.h"
#include "scenes/scenes.h"
#include "scenes/screen_fit.h"
#include "scenes/table_announcer.h"
#include "scenes/table_layout.h"
#include "scenes/table_parts.h"
#include "screens/message_box.h"
#include "screens/new_game_dialog.h"
#include "screens/quit_dialog.h"
#include "table/game_manager.h"

#include <algorithm>

using engine::Node;
using engine::Size;
using engine::Vec3;
using table_parts::addControl;
using table_parts::addImage;
using table_parts::addText;
using table_parts::addTextButton;

namespace {

using table_geometry::kFrameScale;

/// One of the four figures along the top: a plate, a caption and the value's label.
engine::Text* addFigure(Node* hud, const std::string& name, const std::string& caption,
                        const std::string& initial, float x) {
    Node* group = hud->addChild(name);
    group->setLocalPosition({x, 0});
    group->addComponent<engine::Image>(sprite::kLabelPlate, Size{240, 120});
    addText(group, "Caption", caption, 30, table_parts::kWhite, {220, 40}, {0, 30});
    auto* value = addText(group, "Value", initial, 46, table_parts::kWhite, {220, 56}, {0, -16});
    value->bold = true;
    return value;
}

void buildHud(Node* canvas, GameManager* gm) {
    Node* hud = canvas->addChild("Hud");
    gm->mScoreLabel = addFigure(hud, "Score", "SCORE", "0", -390);
    gm->mBonusLabel = addFigure(hud, "Bonus", "BONUS", "100", -130);
    gm->mTimer = addFigure(hud, "Clock", "TIME", "00:00", 130);
    gm->mMovesLbl = addFigure(hud, "Moves", "MOVES", "0", 390);
}

/// The deal's number, small and quiet under the figures.
void buildDealLabel(Node* canvas, Deck* deck, GameManager* gm) {
    auto* text = addText(canvas, "DealLabel", "", 30, {1, 1, 1, 0.6f}, {400, 40});
    auto* label = text->node()->addComponent<DealLabel>();
    label->mDeck = deck;
    label->mText = text;
    label->mDaily = &gm->mDaily;
}

void buildPyramid(Node* canvas, GameManager* gm) {
    gm->rowObject = canvas->addChild("Rows");
    gm->mFirstCard = gm->rowObject->addChild("FirstCard");
    gm->mFirstCard->setLocalScale({kFrameScale, kFrameScale, 1});
}

void buildPiles(Node* canvas, GameManager* gm) {
    Node* top = canvas->addChild("TopArea");
    gm->deckObject = top->addChild("Piles");

    gm->mDeckObject = addImage(gm->deckObject, "Deck", sprite::kDeckSlot, card_template::kCardSize);
    // A tap on the empty deck re-deals; while the deck holds cards they cover this node
    // and take the tap. The keyboard's deck key taps here.
    gm->mDeckObject
        ->addComponent<engine::ClickBinding>([gm](Node* n) { gm->onCardClicked(n); },
                                             card_template::kCardSize)
        ->controlName = "deck";
    gm->mDiscardPile =
        addImage(gm->deckObject, "DiscardPile", sprite::kPileSlot, card_template::kCardSize);
    gm->mReloadBtn = addControl(gm->deckObject, "ReloadButton", sprite::kReload, {150, 150}, {},
                                "reload", [gm] { gm->onReDeal(); });
    gm->mReloadBtn->setActive(false);
    // Classic rules: draw shows where match does (never offered in classic) while the
    // deck holds cards, and the re-deals left are written under it.
    gm->mDrawBtn = addControl(top, "DrawButton", sprite::kDraw, {300, 130}, {}, "draw",
                              [gm] { gm->onDraw(); });
    gm->mDrawBtn->setActive(false);
    Node* redeals = addImage(top, "Redeals", sprite::kToast, {TableLayout::kRedealsWidth, 52});
    gm->mRedealsLabel =
        addText(redeals, "Words", "", 28, {1, 1, 1, 1}, {TableLayout::kRedealsWidth - 10, 48});
    redeals->setActive(false);

    // Match and skip show beside the deck and the discard pile they act on, where the
    // reload control of the empty deck shows at other times.
    gm->matchButtonObject = top->addChild("MatchButtonObject");
    gm->mMatchButton = addControl(gm->matchButtonObject, "MatchButton", sprite::kMatch, {300, 130},
                                  {}, "match", [gm] { gm->onMatch(); });
    gm->mMatchButton->setActive(false);
    gm->skipButtonObject = top->addChild("SkipButtonObject");
    gm->mSkipButton = addControl(gm->skipButtonObject, "SkipButton", sprite::kSkip, {300, 130}, {},
                                 "skip", [gm] { gm->onSkip(); });
    gm->mSkipButton->setActive(false);
    // The count of the cards left in the deck, on a small plate by it.
    Node* count = addImage(top, "DeckCount", sprite::kToast, {110, 56});
    gm->mDeckCount = addText(count, "Count", "", 36, {1, 1, 1, 1}, {100, 50});
    gm->mDeckCount->bold = true;
    count->setActive(false);
}

/// The four side controls fly in from below the screen at the end of each deal: each
/// lies on a slot of its own, with the markers it flies between.
void buildSideControls(Node* canvas, GameManager* gm) {
    Node* side = canvas->addChild("SideControls");
    constexpr Size kSize{170, 170};
    struct Control {
        const char* name;
        const char* sprite;
        const char* controlName;
        void (GameManager::*onTap)();
        Node** button;
        Node** orig;
        Node** dest;
    };
    const Control controls[] = {
        {"Hint", sprite::kHint, "hint", &GameManager::onHint, &gm->mHintBtn, &gm->mHintBtnOrig,
         &gm->mHintBtnDest},
        {"Undo", sprite::kUndo, "undo", &GameManager::onUndo, &gm->mUndoBtn, &gm->mUndoBtnOrig,
         &gm->mUndoBtnDest},
        {"NewGame", sprite::kNewGame, "newgame", &GameManager::onNewGame, &gm->mPlayBtn,
         &gm->mPlayBtnOrig, &gm->mPlayBtnDest},
        {"Sound", "", "sound", &GameManager::onSoundSettingChanged, &gm->mSettingBtn,
         &gm->mSettingBtnOrig, &gm->mSettingBtnDest},
    };
    for (const Control& c : controls) {
        Node* slot = side->addChild(std::string(c.name) + "Slot");
        *c.orig = slot->addChild(std::string(c.name) + "Start");
        *c.dest = slot->addChild(std::string(c.name) + "End");
        auto onTap = c.onTap;
        *c.button = addControl(slot, std::string(c.name) + "Button", c.sprite, kSize, {},
                               c.controlName, [gm, onTap] { (gm->*onTap)(); });
        // Hidden below the screen until the first deal ends, as after every later deal.
        (*c.button)->setActive(false);
    }
    // Beside undo, while a move can be redone (it follows undo as that flies in and out).
    gm->mRedoBtn = addControl(gm->mUndoBtnOrig->parent(), "RedoButton", sprite::kRedo, {110, 110},
                              {}, "redo", [gm] { gm->onRedo(); });
    gm->mRedoBtn->setActive(false);
    addImage(gm->mSettingBtn, "sound", sprite::kSoundOn, kSize);
    addImage(gm->mSettingBtn, "mute", sprite::kSoundOff, kSize)->setActive(false);
}

void buildAnimations(Node* canvas, GameManager* gm) {
    gm->mRowClearAnimHolder = canvas->addChild("RowClearHolder");
    gm->mRowClearAnimHolder->setActive(false);
    Node* rowClear = gm->mRowClearAnimHolder->addChild("RowClear");
    rowClear->addComponent<engine::Image>("", engine::Size{900, 260}); // the clip's box
    gm->mRowClearAnimation = rowClear->addComponent<engine::ClipPlayer>(
        std::map<std::string, double>{{clip::kRowClear, 1.0}});
    gm->mWinAnimation = canvas->addChild("WinAnimation");
    gm->mWinAnimation->setActive(false);
    gm->mWinAnimation->addComponent<engine::Image>("", engine::Size{1080, 1920});
    gm->mWinAnimationController = gm->mWinAnimation->addComponent<engine::ClipPlayer>(
        std::map<std::string, double>{{clip::kWin, 1.5}});

    // Room for two lines, kept clear of the pill's round ends: the longest message
    // takes two.
    gm->mToast = addImage(canvas, "Toast", sprite::kToast, {900, 200});
    gm->mToast->getComponent<engine::Image>()->alpha = 0;
    for (auto [text, name] :
         {std::pair{&gm->mHintText, "HintText"}, std::pair{&gm->mFadingHintText, "FadingText"}})
        *text = addText(gm->mToast, name, "", 46, {1, 1, 1, 0}, {780, 170});
}

void placeAt(Node* n, engine::Vec3 at, float scale) {
    n->setLocalPosition(at);
    n->setLocalScale({scale, scale, 1});
}

/// The banner of a lost game, in the band between the pyramid and the side controls:
/// its plate takes the taps on it, and only those.
void buildLostBanner(Node* canvas, GameManager* gm) {
    gm->mLostBanner = addControl(canvas, "LostBanner", sprite::kToast, table_geometry::kLostBanner,
                                 {}, "lost-banner", nullptr);
    gm->mLostText = addText(gm->mLostBanner, "Words", "", 46, {1, 1, 1, 1}, {900, 60}, {0, 50, 0});
    gm->mLostText->bold = true;
    struct Answer {
        const char* name;
        const char* label;
        const char* control;
        void (GameManager::*onTap)();
        Node** button;
    };
    const Answer answers[] = {
        {"Undo", "Undo", "lost-undo", &GameManager::onLostUndo, &gm->mLostUndo},
        {"NewGame", "New game", "lost-newgame", &GameManager::onLostNewGame, &gm->mLostNewGame},
        {"Close", "Keep playing", "lost-close", &GameManager::onLostClose, &gm->mLostClose},
    };
    for (const Answer& a : answers) {
        auto onTap = a.onTap;
        *a.button = addTextButton(gm->mLostBanner, std::string(a.name) + "Button", a.label,
                                  {290, 90}, {}, a.control, [gm, onTap] { (gm->*onTap)(); });
        (*a.button)->find("Label")->getComponent<engine::Text>()->fontSize = 36;
    }
    gm->mLostUndo->setActive(false);
    gm->mLostBanner->setActive(false);
}

/// Puts every node of the table where the layout says. What lies on the piles, in the
/// pyramid and on the controls' slots moves with them, in flight or at rest.
void placeTable(const TableLayout& l, Node* canvas, GameManager* gm) {
    using table_geometry::kPyramidCard;
    placeAt(canvas->find("Hud"), l.figures, 1);
    placeAt(canvas->find("DealLabel"), l.dealLabel, 1);
    placeAt(gm->rowObject, l.apex, l.scale);
    // The pyramid's cards are drawn at kPyramidCard of their frame: the piles (and the
    // table's node, where cards are made) are scaled to draw their cards as large.
    float pile = kFrameScale * kPyramidCard * l.scale;
    placeAt(canvas->find("Table"), {}, pile);
    placeAt(gm->mDeckObject, l.deck, pile);
    placeAt(gm->mDiscardPile, l.discard, pile);
    placeAt(gm->mReloadBtn, l.reload, std::min(l.scale, 1.5f));
    // Below the deck, or beside it in landscape where the discard pile lies below.
    Size card = l.cardSize();
    bool landscape = l.arrangement == TableLayout::Arrangement::Landscape;
    placeAt(gm->mDeckCount->node()->parent(),
            landscape ? Vec3{l.deck.x + card.w / 2 + 75, l.deck.y, 0}
                      : Vec3{l.deck.x, l.deck.y - card.h / 2 - 42, 0},
            1);
    placeAt(gm->matchButtonObject, l.match, l.matchScale);
    placeAt(gm->mDrawBtn, l.draw, l.matchScale);
    placeAt(gm->mRedealsLabel->node()->parent(), l.redeals, 1);
    placeAt(gm->skipButtonObject, l.skip, l.matchScale);
    struct Control {
        Node *button, *orig;
    };
    const Control controls[] = {{gm->mHintBtn, gm->mHintBtnOrig},
                                {gm->mUndoBtn, gm->mUndoBtnOrig},
                                {gm->mPlayBtn, gm->mPlayBtnOrig},
                                {gm->mSettingBtn, gm->mSettingBtnOrig}};
    for (std::size_t i = 0; i < l.controls.size(); ++i) {
        auto [button, orig] = controls[i];
        placeAt(orig->parent(), l.controls[i], l.controlScale);
        orig->setLocalPosition({0, (l.controlsStartY - l.controls[i].y) / l.controlScale, 0});
        // A hidden control waits below the screen for the end of the deal.
        if (!button->activeSelf()) button->setLocalPosition(orig->localPosition());
    }
    gm->mRedoOffset = l.redoOffset;
    placeAt(gm->mToast, l.toast, 1);
    placeAt(gm->mLostBanner, l.lostBanner, l.lostBannerScale);
    // The row-clear clip plays at an offset from its home that grows with the rows.
    engine::Vec3 moved = l.rowClear - gm->mRowHolderPos;
    gm->mRowHolderPos = l.rowClear;
    gm->mRowClearAnimHolder->setLocalPosition(gm->mRowClearAnimHolder->localPosition() + moved);
}

/// In landscape the table shows this many canvas units from top to bottom: its figures
/// and dialogs as large as on a phone held upright.
constexpr float kLandscapeHeight = 1080;

void fitToScreen(Node* canvas, std::vector<Node*> covers, GameManager* gm) {
    auto onFit = [canvas, gm](const ScreenFit::Fit& fit) {
        placeTable(TableLayout::forVisible(fit.visible), canvas, gm);
    };
    canvas->addComponent<ScreenFit>(std::move(covers), onFit, kLandscapeHeight)->fit();
}

} // namespace

void buildGameScene(engine::SceneManager& scenes, const GameOptions& options) {
    Node* cameraNode = scenes.addRoot("Main Camera");
    auto* camera = cameraNode->addComponent<engine::Camera>(9.6f);

    Node* canvas = scenes.addRoot("Canvas");
    canvas->setLocalScale({0.01f, 0.01f, 1});
    Node* background = addImage(canvas, "Background", sprite::kTableBackground, {1600, 1920});

    // The table's node: dealt cards are made here, at the piles' scale.
    Node* table = canvas->addChild("Table");
    auto* deck = table->addComponent<Deck>();
    auto* gm = table->addComponent<GameManager>();
    table->addComponent<MessageBox>();
    table->addComponent<QuitDialog>();
    table->addComponent<NewGameDialog>();
    table->addComponent<TableAnnouncer>(gm);
    gm->mainCamera = camera;
    // A tap on the felt clears the classic rules' selection (it is no control to press).
    background->addComponent<engine::ClickBinding>([gm](Node*) { gm->onFeltTapped(); },
                                                   Size{1600, 1920});
    gm->mAudioSource = table->addComponent<engine::AudioSource>("table");
    gm->mBGAudio = table->addComponent<engine::AudioSource>("background");
    for (int id = 0; id < 9; ++id)
        gm->mAudioClips.push_back(engine::AudioClip{sound::kNames[id], id});
    gm->mAudioClips.push_back(engine::AudioClip{sound::kRefused, GameManager::REFUSED});
    deck->mCardPrefabs = {card_template::build(table, [gm](Node* n) { gm->onCardClicked(n); })};
    if (options.firstDeal) deck->mStackedDeck = *options.firstDeal;
    deck->mNumberedDeals = true;
    deck->mNextDealNumber = options.firstDealNumber;
    deck->NUM_OF_DECK = decksToDeal(*options.decks, engine::current().settings());
    deck->mWinnableOnly = winnableOnly(engine::current().settings());
    deck->mRules = rulesToDeal(*options.rules, engine::current().settings());
    gm->mResumeSavedGame = !options.freshStart;
    gm->mSearchOffThread = options.searchOffThread;
    gm->mAskedDeck = options.firstDeal;
    gm->mAskedDealNumber = options.firstDealNumber;
    if (*options.dailyAsked) {
        gm->mDeck = deck;
        gm->dealDaily(**options.dailyAsked);
        options.dailyAsked->reset();
        gm->mResumeSavedGame = false;
    }

    // Cards in flight pass over the side controls: those come first.
    buildSideControls(canvas, gm);
    buildHud(canvas, gm);
    buildDealLabel(canvas, deck, gm);
    buildPyramid(canvas, gm);
    buildPiles(canvas, gm);
    gm->mDragLayer = canvas->addChild("DragLayer");
    buildAnimations(canvas, gm);
    buildLostBanner(canvas, gm);
    game_scene_parts::buildDialogs(canvas, gm);
    // The confetti of the win falls over the dimmed table, behind the dialogs; the
    // progress indicator tops all.
    gm->mWinAnimation->setAsLastSibling();
    for (const char* dialog : {"WinDialog", "NewGameDialog", "QuitDialog"})
        canvas->find(dialog)->setAsLastSibling();
    gm->mProgressBar->setAsLastSibling();
    fitToScreen(canvas, {background, canvas->find("DialogBackground")}, gm);
    // The arrows move over every card of the table that a tap could reach now.
    scenes.addRoot("KeyboardFocus")->addComponent<KeyboardFocus>([gm] {
        return gm->cardsInReach();
    });
    addAdvertising(scenes, options);
}
