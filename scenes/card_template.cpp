/*
 * Builds the node tree of a card: a root with the tap binding and behaviours, a face holding the
 * tint and the glyphs, and the back, glow and outline beside the face.
 */
#include "scenes/card_template.h"

#include "art/sprite_names.h"
#include "input/double_click_handler.h"
#include "input/draggable.h"
#include "scenes/card_exit_fade.h"
#include "scenes/table_parts.h"

namespace card_template {

using engine::Node;
using table_parts::addImage;

Node* build(Node* owner, std::function<void(Node*)> onTap) {
    Node* card = owner->addChild("CardTemplate");
    // The template itself stays inactive; it is there to be copied.
    card->setActive(false);
    card->addComponent<engine::ClickBinding>(std::move(onTap), kCardSize);
    // The pointer adapters of a card: neither changes the game, the binding alone does.
    card->addComponent<DoubleClickHandler>();
    card->addComponent<Draggable>();
    // Needs the ClickBinding on this same node, whose size it empties while the card spins away
    // and puts back afterwards.
    card->addComponent<CardExitFade>();

    Node* face = addImage(card, "cardFace", sprite::kCardFace, kCardSize);
    // A child of the face, so it goes with the face when that is hidden, unlike the glow and
    // outline, which hang from the card.
    addImage(face, "colorTint", sprite::kSelectTint, kCardSize)->setActive(false);
    auto* letter = table_parts::addText(face, "letter_top_left", "", 26, table_parts::kDark,
                                        {44, 28}, {-19, 43});
    letter->bold = true;
    addImage(face, "letter_bottom_left", "", {18, 18}, {-25, 19});
    addImage(face, "char_normal", "", {46, 46}, {4, -14});
    addImage(face, "face_card", "", {52, 78}, {11, -15})->setActive(false);

    addImage(card, "cardBack", sprite::kCardBack, kCardSize);
    // Larger than the card so that a rim shows around it: 96 by 128 here, and 90 by 122 for the
    // outline below.
    addImage(card, "hintGlow", sprite::kHintGlow, {kCardSize.w + 16, kCardSize.h + 16})
        ->setActive(false);
    addImage(card, "selectOutline", sprite::kSelectOutline, {kCardSize.w + 10, kCardSize.h + 10})
        ->setActive(false);
    return card;
}

} // namespace card_template
