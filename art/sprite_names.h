#pragma once
// The names of every sprite and sound the scenes use. The scenes refer to art only by
// these names; the window paints and synthesizes them at start-up.

namespace sprite {
// Cards
inline constexpr const char* kCardFace = "card_face";
inline constexpr const char* kCardBack = "card_back";
inline constexpr const char* kHintGlow = "hint_glow";
inline constexpr const char* kSelectTint = "select_tint";
/// The ring around the card the player picked as the first of a pair
inline constexpr const char* kSelectOutline = "select_outline";
inline constexpr const char* kPileSlot = "pile_slot"; ///< the empty place of a pile
inline constexpr const char* kDeckSlot = "deck_slot"; ///< the empty deck, to reload
// Suits and figures: the Deck's own sprite names ("heart", "heartSmall", "kingB", ...).

// Table controls
inline constexpr const char* kHint = "btn_hint";
inline constexpr const char* kUndo = "btn_undo";
inline constexpr const char* kRedo = "btn_redo";
inline constexpr const char* kNewGame = "btn_newgame";
inline constexpr const char* kSoundOn = "btn_sound_on";
inline constexpr const char* kSoundOff = "btn_sound_off";
inline constexpr const char* kReload = "btn_reload";
inline constexpr const char* kMatch = "btn_match";
inline constexpr const char* kSkip = "btn_skip";
inline constexpr const char* kDraw = "btn_draw"; ///< classic rules: the deck's top onto the pile
// Labels, toast, dialogs
inline constexpr const char* kLabelPlate = "label_plate";
inline constexpr const char* kToast = "toast";
inline constexpr const char* kDialogBackground = "dialog_bg";
inline constexpr const char* kDialogPanel = "dialog_panel";
inline constexpr const char* kButton = "btn_plain"; ///< a text button (OK, Yes, No, Play...)
inline constexpr const char* kProgress = "progress";
inline constexpr const char* kTableBackground = "table_bg";
/// The opaque card of a sample ad, full screen or the banner strip.
inline constexpr const char* kAdCard = "ad_card";
// Title and help screens
inline constexpr const char* kTitleBackground = "title_bg";
inline constexpr const char* kLogo = "logo";
inline constexpr const char* kSunburst = "sunburst";
inline constexpr const char* kClose = "btn_close";
/// The keyboard's focus, around what Return would tap
inline constexpr const char* kFocusRing = "focus_ring";
// The options screen: a setting's switch
inline constexpr const char* kSwitchOn = "switch_on";
inline constexpr const char* kSwitchOff = "switch_off";
// The icon of the installed page: with its own rounded rim, or maskable (full bleed)
inline constexpr const char* kAppIcon = "app_icon";
inline constexpr const char* kAppIconMaskable = "app_icon_maskable";
} // namespace sprite

/// Clips of the clip player, by sequence name.
namespace clip {
inline constexpr const char* kRowClear = "rowclear";
inline constexpr const char* kWin = "win";
} // namespace clip

/// The nine table sounds, by sound id, and the title's button sound.
namespace sound {
inline constexpr const char* kNames[9] = {"deal", "draw",      "drop",    "rowclear", "win",
                                          "tap",  "rowclear2", "victory", "shove"};
inline constexpr const char* kButtonTap = "tap";
/// The table's answer to a tap on a card that cannot be played: a soft, quiet tick.
inline constexpr const char* kRefused = "refused";
} // namespace sound
