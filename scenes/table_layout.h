#pragma once
// Where everything of the table lies on a screen of a given shape: one value computed
// from the canvas units the screen shows, applied whenever the screen changes size, so
// that a resized table is laid out exactly as a fresh one of that size.
//
// Three arrangements, all in canvas units (origin at the centre, y up):
// - phones (9:16 and taller): the figures along the top, the deck and discard pile
//   under them, the pyramid, the toast's band and the side controls along the bottom;
//   on a taller screen the spare height is shared out between the rows;
// - tablets (wider than a phone, up to square): the pyramid as wide, relative to the
//   screen, as on a phone, with the deck and discard pile in the top corners beside
//   its apex;
// - landscape: the pyramid centred and as tall as fits, the deck and discard pile in a
//   column on the left, the side controls in a column on the right.

#include "platform/components.h"
#include "platform/math.h"

#include <array>

struct TableLayout {
    enum class Arrangement { Phone, Tablet, Landscape };

    /// The layout for a screen that shows `visible` canvas units.
    static TableLayout forVisible(engine::Size visible);

    /// A card's size on the canvas, the same in the pyramid and on the piles.
    engine::Size cardSize() const;

    Arrangement arrangement = Arrangement::Phone;
    engine::Size visible;
    /// The pyramid's scale: 1 on a 9:16 phone.
    float scale = 1;
    /// The centre of the apex card; the other slots follow from the table's spacing.
    engine::Vec3 apex;
    engine::Vec3 deck, discard;
    /// The reload control of the empty deck, and the match and skip controls.
    engine::Vec3 reload, match, skip;
    float matchScale = 1;
    /// Classic rules: the draw control (where match or skip lie, never offered then) and
    /// the label of the re-deals left, under it or under the deck's count.
    engine::Vec3 draw, redeals;
    static constexpr float kRedealsWidth = 260;
    engine::Vec3 figures, dealLabel;
    /// The side controls' places (hint, undo, new game, sound), their scale, and the
    /// height below the screen they fly in from.
    std::array<engine::Vec3, 4> controls;
    float controlScale = 1;
    float controlsStartY = 0;
    /// Where redo shows beside undo, in the units of undo's place.
    engine::Vec3 redoOffset{0, 165, 0};
    engine::Vec3 toast, rowClear;
    /// The lost banner's middle: clear of the side controls and, in landscape, of the
    /// free cards at the pyramid's foot (it lies over the apex's rows there instead).
    engine::Vec3 lostBanner;
    float lostBannerScale = 1;
};

namespace table_geometry {

/// The card's frame and the scales that draw it: the piles' nodes and the pyramid's
/// first card are scaled by kFrameScale, a pyramid card by kPyramidCard within it.
inline constexpr engine::Size kCardFrame{80, 112};
inline constexpr float kFrameScale = 2.2f;
inline constexpr float kPyramidCard = 0.85f;
/// Half the distance between two cards of a row, and between two rows, in the frame's
/// units.
inline constexpr float kHalfStep = 32, kRowStep = 40;
/// The lost banner's plate.
inline constexpr engine::Size kLostBanner{1000, 220};

} // namespace table_geometry
