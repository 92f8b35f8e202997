// The help screen: the rules of the game, and a control back to the title.

#include "art/sprite_names.h"
#include "platform/components.h"
#include "platform/engine.h"
#include "scenes/keyboard_focus.h"
#include "scenes/landscape_screens.h"
#include "scenes/scenes.h"
#include "screens/help_scene_script.h"

#include <algorithm>
#include <string>

namespace {

// Both pointers refer to string literals, so the table owns nothing. The layout takes its heights
// from the line breaks in these strings.
struct HelpSection {
    const char* heading;
    const char* body;
};

// Each line is broken by hand, well inside the width of the text, so that every
// paragraph takes exactly as many lines as it has.
constexpr HelpSection kRules[] = {
    {"Pairs of 13", "Remove two cards whose values add up to 13: Ace\n"
                    "counts 1, Jack 11, Queen 12, the others their number. A\n"
                    "King counts 13 and is removed alone. Tap a card and the\n"
                    "table finds its partner."},
    {"Free cards", "A pyramid card can be played once no card of the row\n"
                   "below covers it."},
    {"Deck and discard pile", "Tap the deck's top card: it pairs with a free card, or turns\n"
                              "onto the discard pile when it has no partner. The top\n"
                              "card of the discard pile can always be played."},
    {"Match or skip", "When the only pair on offer is the deck's top card with the\n"
                      "discard pile's top card, tap Match to remove both or Skip\n"
                      "to turn the deck card."},
    {"Re-deal", "When the deck is empty, the reload control puts the\n"
                "discard pile back into the deck, as often as you like."},
    {"Score", "Each pair or King scores 50. A cleared row scores 500 for\n"
              "the first row you clear, 1000 for the second, and so on up\n"
              "to 3500 for the seventh."},
    {"Bonus", "The bonus starts at 100. A pair adds 1, a King doubles it\n"
              "and a cleared row adds 50. It falls by 1 every 3 seconds,\n"
              "and a re-deal takes 50 from it while it is above 100.\n"
              "Clear all seven rows to win: the bonus is paid into the\n"
              "score ten times over."},
    {"Undo and hints", "Undo takes back your moves one at a time; redo, above\n"
                       "it, plays them again. Hint shows every move you can\n"
                       "play, one after another."},
    {"Keyboard", "Ctrl+Z or U: undo. Ctrl+Y: redo. H: hint. D or Space:\n"
                 "the deck. N: a new game. Enter: yes in the dialog shown.\n"
                 "Escape: back. F11: full screen."},
};

// Centred on a background 1080 wide, this leaves a margin of 50 on both sides. A line too long for
// it would wrap, and linesHeight would not count the extra line.
constexpr float kTextWidth = 980;
constexpr float kHeadingSize = 38;
constexpr float kBodySize = 30;
/// Line height in font sizes: a little more than the face's own.
constexpr float kLineSpacing = 1.22f;
// Follows a section's body; a heading and its body have no gap between them.
constexpr float kParagraphGap = 14;
const engine::Color kHeadingColor = engine::Color::rgba8(255, 214, 90);
const engine::Color kBodyColor{1, 1, 1, 1};

/// The height of a text box of lines broken by hand.
float linesHeight(const char* text, float fontSize) {
    // One more line than there are breaks, so an empty string still takes one line and a break at
    // the very end adds a blank one. The four-line body of "Pairs of 13" gets 4 * 30 * 1.22 =
    // 146.4 units.
    int lines =
        1 + static_cast<int>(std::count(text, text + std::char_traits<char>::length(text), '\n'));
    return static_cast<float>(lines) * fontSize * kLineSpacing;
}

/// Adds a left-aligned text whose top edge is at `top` to `section`; returns the top of
/// the next one.
float addParagraph(engine::Node* canvas, const std::string& name, const char* text, float fontSize,
                   engine::Color color, bool bold, float top, std::vector<engine::Node*>& section) {
    float height = linesHeight(text, fontSize);
    engine::Node* n = canvas->addChild(name);
    // A node is placed by its centre, hence half the height below the top edge. The first heading
    // is 38 * 1.22 = 46.36 tall, so with its top at 750 the centre lies at 726.82 and the next
    // text starts at 703.64.
    n->setLocalPosition({0, top - height / 2});
    auto* label =
        n->addComponent<engine::Text>(text, fontSize, color, engine::Size{kTextWidth, height});
    // The boxes share one width and one centre, so left alignment lines up headings and bodies at
    // x = -490.
    label->align = engine::TextAlign::Left;
    label->bold = bold;
    // Heading and body end up in the same list, which lets the landscape layout treat a section as
    // a unit.
    section.push_back(n);
    // This is the bare lower edge; the caller takes off the gap where it wants one.
    return top - height;
}

} // namespace

void buildHelpScene(engine::SceneManager& scenes, const GameOptions& options) {
    engine::Node* camera = scenes.addRoot("Main Camera");
    camera->addComponent<engine::Camera>(9.6f);

    engine::Node* controller = scenes.addRoot("HelpSceneScript");
    auto* script = controller->addComponent<HelpSceneScript>();

    engine::Node* canvas = scenes.addRoot("Canvas");
    // One canvas unit is a hundredth of a world unit: the background's 1920 become 19.2, twice the
    // camera's 9.6.
    canvas->setLocalScale({0.01f, 0.01f, 1});
    engine::Node* background = canvas->addChild("Background");
    background->addComponent<engine::Image>(sprite::kTitleBackground, engine::Size{1080, 1920});

    engine::Node* title = canvas->addChild("Title");
    title->setLocalPosition({0, 830});
    title->addComponent<engine::Text>("How to play", 72, kBodyColor, engine::Size{760, 110})->bold =
        true;

    // The running top edge of the next text, starting level with the close button's lower edge
    // (820 - 70). The nine headings, 28 body lines and the gaps bring it down to about -818,
    // against the background's edge at -960; a further body line costs 36.6.
    float top = 750;
    int index = 0;
    std::vector<std::vector<engine::Node*>> sections;
    for (const HelpSection& section : kRules) {
        std::string name = "Rule" + std::to_string(++index);
        // The reference holds until the next emplace_back, which may move the lists, so it must
        // not be kept beyond this pass.
        std::vector<engine::Node*>& nodes = sections.emplace_back();
        top = addParagraph(canvas, name + "Heading", section.heading, kHeadingSize, kHeadingColor,
                           true, top, nodes);
        // The first section shows the steps: 703.64 less 146.4 for the body is 557.24, and less
        // the gap 543.24, where the second heading starts.
        top = addParagraph(canvas, name, section.body, kBodySize, kBodyColor, false, top, nodes) -
              kParagraphGap;
    }

    engine::Node* close = canvas->addChild("CloseButton");
    close->setLocalPosition({440, 820});
    close->addComponent<engine::Image>(sprite::kClose, engine::Size{140, 140});
    // The handler keeps a raw pointer to the script, which lives on a node of this same scene.
    // Having both a handler and a control name is what lets Tab stop here.
    close->addComponent<engine::ClickBinding>([script](engine::Node*) { script->onClose(); })
        ->controlName = "close";
    // Comes after the loop because it needs the finished lists; they are moved out, so sections
    // must not be read below.
    landscape_screens::fitHelp(canvas, std::move(sections), {background});
    // No list of cards is given, so the arrow keys do nothing on this screen; Tab and Return still
    // work.
    scenes.addRoot("KeyboardFocus")->addComponent<KeyboardFocus>();
    addAdvertising(scenes, options);
}
