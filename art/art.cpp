#include "art/art.h"

#include "art/painters.h"
#include "art/sprite_names.h"

#include <functional>
#include <map>

namespace art {

namespace {

using Painter = std::function<void(Canvas&, Size)>;

const std::map<std::string, Painter, std::less<>>& painters() {
    static const std::map<std::string, Painter, std::less<>> table = [] {
        std::map<std::string, Painter, std::less<>> t;
        t[sprite::kCardFace] = paintCardFace;
        t[sprite::kCardBack] = paintCardBack;
        t[sprite::kHintGlow] = paintHintGlow;
        t[sprite::kSelectTint] = paintSelectTint;
        t[sprite::kSelectOutline] = paintSelectOutline;
        t[sprite::kPileSlot] = paintPileSlot;
        t[sprite::kDeckSlot] = paintDeckSlot;

        using Suit = void (*)(Canvas&, Size, bool);
        for (auto [name, suit] : {std::pair<const char*, Suit>{"heart", paintHeart},
                                  {"diamond", paintDiamond},
                                  {"spade", paintSpade},
                                  {"club", paintClub}}) {
            t[name] = [suit = suit](Canvas& c, Size s) { suit(c, s, true); };
            t[std::string(name) + "Small"] = [suit = suit](Canvas& c, Size s) {
                suit(c, s, false);
            };
        }
        for (auto [name, figure] :
             {std::pair{"jack", Figure::Jack}, {"queen", Figure::Queen}, {"king", Figure::King}}) {
            t[std::string(name) + "R"] = [figure = figure](Canvas& c, Size s) {
                paintFigure(c, s, figure, true);
            };
            t[std::string(name) + "B"] = [figure = figure](Canvas& c, Size s) {
                paintFigure(c, s, figure, false);
            };
        }

        for (auto [name, icon] : {std::pair{sprite::kHint, Icon::Hint},
                                  {sprite::kUndo, Icon::Undo},
                                  {sprite::kRedo, Icon::Redo},
                                  {sprite::kNewGame, Icon::NewGame},
                                  {sprite::kSoundOn, Icon::SoundOn},
                                  {sprite::kSoundOff, Icon::SoundOff},
                                  {sprite::kReload, Icon::Reload},
                                  {sprite::kMatch, Icon::Match},
                                  {sprite::kSkip, Icon::Skip},
                                  {sprite::kDraw, Icon::Draw},
                                  {sprite::kClose, Icon::Close}})
            t[name] = [icon = icon](Canvas& c, Size s) { paintControl(c, s, icon); };

        t[sprite::kSwitchOn] = [](Canvas& c, Size s) { paintSwitch(c, s, true); };
        t[sprite::kSwitchOff] = [](Canvas& c, Size s) { paintSwitch(c, s, false); };
        t[sprite::kLabelPlate] = paintLabelPlate;
        t[sprite::kToast] = paintToast;
        t[sprite::kDialogBackground] = paintDialogBackground;
        t[sprite::kAdCard] = paintAdCard;
        t[sprite::kDialogPanel] = paintDialogPanel;
        t[sprite::kButton] = paintPlainButton;
        t[sprite::kProgress] = paintProgress;
        t[sprite::kFocusRing] = paintFocusRing;
        t[sprite::kTableBackground] = paintTableBackground;
        t[sprite::kTitleBackground] = paintTitleBackground;
        t[sprite::kLogo] = paintLogo;
        t[sprite::kSunburst] = paintSunburst;
        t[sprite::kAppIcon] = [](Canvas& c, Size s) { paintAppIcon(c, s, false); };
        t[sprite::kAppIconMaskable] = [](Canvas& c, Size s) { paintAppIcon(c, s, true); };
        return t;
    }();
    return table;
}

} // namespace

// The names come out in the map's sorted order, not in the order of entry above. The list is made
// once, so the reference stays valid for the whole run.
const std::vector<std::string>& spriteNames() {
    static const std::vector<std::string> names = [] {
        std::vector<std::string> n;
        for (auto& [name, painter] : painters())
            n.push_back(name);
        return n;
    }();
    return names;
}

// An unknown name or an empty size gives false and leaves the canvas untouched. Otherwise the
// painter runs between save and restore, so a transform it sets does not carry over to the next
// sprite.
bool paintSprite(Canvas& canvas, std::string_view name, Size size) {
    auto it = painters().find(name);
    if (it == painters().end() || size.w <= 0 || size.h <= 0) return false;
    canvas.save();
    it->second(canvas, size);
    canvas.restore();
    return true;
}

bool isRound(std::string_view name) {
    return name == sprite::kSunburst;
}

bool isClip(std::string_view name) {
    return name == clip::kRowClear || name == clip::kWin;
}

// The length of a clip in seconds, or 0 for a name that is no clip.
double clipSeconds(std::string_view name) {
    if (name == clip::kRowClear) return 1.2;
    if (name == clip::kWin) return 2.0;
    return 0;
}

// Progress runs from 0 to 1 and is clamped, so 1.3 paints the same frame as 1. A name that is no
// clip paints nothing.
void paintClipFrame(Canvas& canvas, std::string_view name, Size size, float progress) {
    if (size.w <= 0 || size.h <= 0) return;
    progress = std::clamp(progress, 0.0f, 1.0f);
    canvas.save();
    if (name == clip::kRowClear) paintRowClear(canvas, size, progress);
    if (name == clip::kWin) paintWin(canvas, size, progress);
    canvas.restore();
}

} // namespace art
