// The table scene: the pyramid, the deck and discard piles, the score labels, the side
// controls, the animations and the dialogs, all wired to the table's GameManager.
//
// Portrait layout in canvas units (one unit is one pixel of a 1080x1920 screen, y up):
// labels along the top, the piles below them, the pyramid in the upper middle, the side
// controls along the bottom edge. On 4:3 screens GameManager moves the layout nodes.

#include "art/sprite_names.h"
#include "cards/deal_label.h"
#include "cards/deck.h"
#include "platform/audio.h"
#include "platform/clip_player.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/card_template.h"
#include "scenes/game_scene_parts.h"
#include "scenes/scenes.h"
#include "scenes/screen_fit.h"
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

namespace {

/// Cards are drawn this much larger than their own frame, on the piles and in the
/// pyramid alike.
constexpr float kCardScale = 2.2f;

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
    hud->setLocalPosition({0, 870});
    gm->mScoreLabel = addFigure(hud, "Score", "SCORE", "0", -390);
    gm->mBonusLabel = addFigure(hud, "Bonus", "BONUS", "100", -130);
    gm->mTimer = addFigure(hud, "Clock", "TIME", "00:00", 130);
    gm->mMovesLbl = addFigure(hud, "Moves", "MOVES", "0", 390);
}

/// The deal's number, small and quiet under the figures.
void buildDealLabel(Node* canvas, Deck* deck) {
    auto* text = addText(canvas, "DealLabel", "", 30, {1, 1, 1, 0.6f}, {400, 40}, {0, 785});
    auto* label = text->node()->addComponent<DealLabel>();
    label->mDeck = deck;
    label->mText = text;
}

void buildPyramid(Node* canvas, GameManager* gm) {
    Node* board = canvas->addChild("Board");
    board->setLocalPosition({0, 260});
    gm->rowObject = board->addChild("Rows");
    gm->mFirstCard = gm->rowObject->addChild("FirstCard");
    gm->mFirstCard->setLocalScale({kCardScale, kCardScale, 1});
}

void buildPiles(Node* canvas, GameManager* gm) {
    Node* top = canvas->addChild("TopArea");
    top->setLocalPosition({0, 560});
    gm->deckObject = top->addChild("Piles");

    gm->mDeckObject =
        addImage(gm->deckObject, "Deck", sprite::kPileSlot, card_template::kCardSize, {-130, 0});
    gm->mDeckObject->setLocalScale({kCardScale, kCardScale, 1});
    // A tap on the empty deck re-deals; while the deck holds cards they cover this node
    // and take the tap. The keyboard's deck key taps here.
    gm->mDeckObject
        ->addComponent<engine::ClickBinding>([gm](Node* n) { gm->onCardClicked(n); },
                                             card_template::kCardSize)
        ->controlName = "deck";
    gm->mDiscardPile = addImage(gm->deckObject, "DiscardPile", sprite::kPileSlot,
                                card_template::kCardSize, {130, 0});
    gm->mDiscardPile->setLocalScale({kCardScale, kCardScale, 1});
    gm->mReloadBtn = addControl(gm->deckObject, "ReloadButton", sprite::kReload, {150, 150},
                                {-370, 0}, "reload", [gm] { gm->onReDeal(); });
    gm->mReloadBtn->setActive(false);

    // Match and skip show beside the deck and the discard pile they act on, where the
    // reload control of the empty deck shows at other times.
    gm->matchButtonObject = top->addChild("MatchButtonObject");
    gm->matchButtonObject->setLocalPosition({-395, 0});
    gm->matchButtonObject->setLocalScale({0.8f, 0.8f, 1});
    gm->mMatchButton = addControl(gm->matchButtonObject, "MatchButton", sprite::kMatch, {300, 130},
                                  {}, "match", [gm] { gm->onMatch(); });
    gm->mMatchButton->setActive(false);
    gm->skipButtonObject = top->addChild("SkipButtonObject");
    gm->skipButtonObject->setLocalPosition({395, 0});
    gm->skipButtonObject->setLocalScale({0.8f, 0.8f, 1});
    gm->mSkipButton = addControl(gm->skipButtonObject, "SkipButton", sprite::kSkip, {300, 130}, {},
                                 "skip", [gm] { gm->onSkip(); });
    gm->mSkipButton->setActive(false);
}

/// The four side controls fly in from below the screen at the end of each deal.
void buildSideControls(Node* canvas, GameManager* gm) {
    Node* side = canvas->addChild("SideControls");
    constexpr Size kSize{170, 170};
    struct Slot {
        const char* name;
        float x;
        Node** button;
        Node** orig;
        Node** dest;
    };
    const Slot slots[] = {
        {"Hint", -390, &gm->mHintBtn, &gm->mHintBtnOrig, &gm->mHintBtnDest},
        {"Undo", -130, &gm->mUndoBtn, &gm->mUndoBtnOrig, &gm->mUndoBtnDest},
        {"NewGame", 130, &gm->mPlayBtn, &gm->mPlayBtnOrig, &gm->mPlayBtnDest},
        {"Sound", 390, &gm->mSettingBtn, &gm->mSettingBtnOrig, &gm->mSettingBtnDest},
    };
    for (const Slot& s : slots) {
        *s.orig = side->addChild(std::string(s.name) + "Start");
        (*s.orig)->setLocalPosition({s.x, -1150});
        *s.dest = side->addChild(std::string(s.name) + "End");
        (*s.dest)->setLocalPosition({s.x, -690}); // above the banner strip
    }
    gm->mHintBtn =
        addControl(side, "HintButton", sprite::kHint, kSize, {}, "hint", [gm] { gm->onHint(); });
    gm->mUndoBtn =
        addControl(side, "UndoButton", sprite::kUndo, kSize, {}, "undo", [gm] { gm->onUndo(); });
    gm->mPlayBtn = addControl(side, "NewGameButton", sprite::kNewGame, kSize, {}, "newgame",
                              [gm] { gm->onNewGame(); });
    gm->mSettingBtn = addControl(side, "SoundButton", "", kSize, {}, "sound",
                                 [gm] { gm->onSoundSettingChanged(); });
    addImage(gm->mSettingBtn, "sound", sprite::kSoundOn, kSize);
    addImage(gm->mSettingBtn, "mute", sprite::kSoundOff, kSize)->setActive(false);
    // Hidden below the screen until the first deal ends, as after every later deal.
    for (const Slot& s : slots) {
        (*s.button)->setLocalPosition((*s.orig)->localPosition());
        (*s.button)->setActive(false);
    }
}

void buildAnimations(Node* canvas, GameManager* gm) {
    gm->mRowClearAnimHolder = canvas->addChild("RowClearHolder");
    gm->mRowClearAnimHolder->setLocalPosition({0, -470});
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
    gm->mToast = addImage(canvas, "Toast", sprite::kToast, {900, 200}, {0, -520});
    gm->mToast->getComponent<engine::Image>()->alpha = 0;
    for (auto [text, name] :
         {std::pair{&gm->mHintText, "HintText"}, std::pair{&gm->mFadingHintText, "FadingText"}})
        *text = addText(gm->mToast, name, "", 46, {1, 1, 1, 0}, {780, 170});
}

/// The canvas fits the screen; on a screen taller than 9:16 the side controls wait
/// further down, below its bottom edge.
void fitToScreen(Node* canvas, std::vector<Node*> covers, GameManager* gm) {
    auto onFit = [gm](const ScreenFit::Fit& fit) {
        float below = -fit.visible.h / 2 - 100;
        for (Node* marker :
             {gm->mHintBtnOrig, gm->mUndoBtnOrig, gm->mPlayBtnOrig, gm->mSettingBtnOrig}) {
            Vec3 at = marker->localPosition();
            marker->setLocalPosition({at.x, std::min(at.y, below), at.z});
        }
    };
    canvas->addComponent<ScreenFit>(std::move(covers), onFit)->fit();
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
    table->setLocalScale({kCardScale, kCardScale, 1});
    auto* deck = table->addComponent<Deck>();
    auto* gm = table->addComponent<GameManager>();
    table->addComponent<MessageBox>();
    table->addComponent<QuitDialog>();
    table->addComponent<NewGameDialog>();
    gm->mainCamera = camera;
    gm->mAudioSource = table->addComponent<engine::AudioSource>("table");
    gm->mBGAudio = table->addComponent<engine::AudioSource>("background");
    for (int id = 0; id < 9; ++id)
        gm->mAudioClips.push_back(engine::AudioClip{sound::kNames[id], id});
    deck->mCardPrefabs = {card_template::build(table, [gm](Node* n) { gm->onCardClicked(n); })};
    if (options.firstDeal) deck->mStackedDeck = *options.firstDeal;
    deck->mNumberedDeals = true;
    deck->mNextDealNumber = options.firstDealNumber;
    deck->NUM_OF_DECK = decksToDeal(*options.decks, engine::current().settings());
    deck->mWinnableOnly = winnableOnly(engine::current().settings());
    gm->mResumeSavedGame = !options.freshStart;
    gm->mSearchOffThread = options.searchOffThread;
    gm->mAskedDeck = options.firstDeal;
    gm->mAskedDealNumber = options.firstDealNumber;

    // Cards in flight pass over the side controls: those come first.
    buildSideControls(canvas, gm);
    buildHud(canvas, gm);
    buildDealLabel(canvas, deck);
    buildPyramid(canvas, gm);
    buildPiles(canvas, gm);
    buildAnimations(canvas, gm);
    game_scene_parts::buildDialogs(canvas, gm);
    // The confetti of the win falls over the dimmed table, behind the dialogs; the
    // progress indicator tops all.
    gm->mWinAnimation->setAsLastSibling();
    for (const char* dialog : {"WinDialog", "NewGameDialog", "QuitDialog"})
        canvas->find(dialog)->setAsLastSibling();
    gm->mProgressBar->setAsLastSibling();
    fitToScreen(canvas, {background, canvas->find("DialogBackground")}, gm);
    addAdvertising(scenes, options);
}
