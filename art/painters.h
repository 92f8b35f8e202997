#pragma once
// The painters of the sprites, one function each, grouped by file.

#include "art/paint_kit.h"

namespace art {

// suits.cpp
void paintHeart(Canvas& c, Size s, bool large);
void paintDiamond(Canvas& c, Size s, bool large);
void paintSpade(Canvas& c, Size s, bool large);
void paintClub(Canvas& c, Size s, bool large);

// card_art.cpp
void paintCardFace(Canvas& c, Size s);
void paintCardBack(Canvas& c, Size s);
void paintHintGlow(Canvas& c, Size s);
void paintSelectOutline(Canvas& c, Size s);
void paintSelectTint(Canvas& c, Size s);
void paintPileSlot(Canvas& c, Size s);
/// A bright rounded ring just inside the box.
void paintFocusRing(Canvas& c, Size s);
/// The empty deck: the pile's outline with the reload mark, as a tap there re-deals.
void paintDeckSlot(Canvas& c, Size s);
/// Two arrows chasing each other round, in a box of 100 x 100.
void paintReloadArrows(Canvas& c);

// figures.cpp
enum class Figure { Jack, Queen, King };
void paintFigure(Canvas& c, Size s, Figure figure, bool red);

// controls.cpp
enum class Icon { Hint, Undo, Redo, NewGame, SoundOn, SoundOff, Reload, Match, Skip, Draw, Close };
void paintControl(Canvas& c, Size s, Icon icon);
void paintSwitch(Canvas& c, Size s, bool on);

// panels.cpp
void paintLabelPlate(Canvas& c, Size s);
void paintToast(Canvas& c, Size s);
void paintDialogBackground(Canvas& c, Size s);
void paintAdCard(Canvas& c, Size s);
void paintDialogPanel(Canvas& c, Size s);
void paintPlainButton(Canvas& c, Size s);
void paintProgress(Canvas& c, Size s);

// backgrounds.cpp
void paintTableBackground(Canvas& c, Size s);
void paintTitleBackground(Canvas& c, Size s);
void paintLogo(Canvas& c, Size s);
void paintSunburst(Canvas& c, Size s);

// app_icon.cpp
/// The maskable kind fills the whole square and keeps its cards inside the middle 60 %.
void paintAppIcon(Canvas& c, Size s, bool maskable);

// clips.cpp
void paintRowClear(Canvas& c, Size s, float progress);
void paintWin(Canvas& c, Size s, float progress);

} // namespace art
