#include "scenes/landscape_screens.h"

#include "platform/components.h"
#include "scenes/built_places.h"
#include "scenes/screen_fit.h"
#include "screens/title_scene_script.h"

#include <algorithm>
#include <memory>

using engine::Node;
using engine::Vec3;

namespace landscape_screens {
namespace {

/// Canvas units from top to bottom in landscape: a phone's width.
constexpr float kHeight = 1080;
/// The fewest units across for two columns of 900-unit plates or text.
constexpr float kTwoWideColumns = 1900;
/// The same for the title's columns: the logo's, and the choices' 800-unit tracks.
constexpr float kTitleColumns = 1500;
constexpr float kMargin = 40;
/// Kept clear at the bottom for a banner ad: its share of a phone's 1920 units.
constexpr float kBannerShare = 150.0f / 1920;

/// The canvas units the screen shows, in landscape.
struct Area {
    float w, top, bottom;
};

/// The close control of a screen, in its top right corner.
void placeClose(Node* canvas, const Area& a) {
    if (Node* close = canvas->find("CloseButton"))
        close->setLocalPosition({a.w / 2 - 100, a.top - 100, 0});
}

/// Adds the fit. Upright, `kept` go back where they were built; in landscape `layOut`
/// places them in the area shown. `settle` follows either way.
template <class LayOut, class Settle>
void addFit(Node* canvas, std::vector<Node*> covers, std::vector<Node*> kept, float landscapeWidth,
            LayOut layOut, Settle settle) {
    kept.push_back(canvas->find("CloseButton"));
    kept.push_back(canvas->find("Title"));
    auto built = std::make_shared<BuiltPlaces>(kept);
    auto onFit = [canvas, built, layOut, settle](const ScreenFit::Fit& fit) {
        built->restore();
        bool wide = fit.visible.w > fit.visible.h;
        if (wide) {
            Area a{fit.visible.w, fit.visible.h / 2,
                   -fit.visible.h / 2 + kBannerShare * fit.visible.h};
            placeClose(canvas, a);
            if (Node* title = canvas->find("Title")) title->setLocalPosition({0, a.top - 90, 0});
            layOut(a);
        }
        settle(wide);
    };
    canvas->addComponent<ScreenFit>(std::move(covers), onFit, kHeight, landscapeWidth)->fit();
}

template <class LayOut>
void addFit(Node* canvas, std::vector<Node*> covers, std::vector<Node*> kept, float landscapeWidth,
            LayOut layOut) {
    addFit(canvas, std::move(covers), std::move(kept), landscapeWidth, layOut, [](bool) {});
}

std::vector<Node*> children(Node* canvas, std::initializer_list<const char*> names) {
    std::vector<Node*> found;
    for (const char* name : names)
        if (Node* n = canvas->find(name)) found.push_back(n);
    return found;
}

float heightOf(Node* n) {
    return n->getComponent<engine::Text>()->size.h;
}

} // namespace

void fitTitle(Node* canvas, TitleSceneScript* script, std::vector<Node*> covers) {
    std::vector<Node*> art = children(canvas, {"Sunburst", "Logo"});
    std::vector<Node*> grid =
        children(canvas, {"HelpButton", "StatsButton", "OptionsButton", "QuitButton"});
    std::vector<Node*> choices = children(canvas, {"RulesChoice", "DecksChoice", "WinnableChoice"});
    std::vector<Node*> kept = art;
    kept.insert(kept.end(), grid.begin(), grid.end());
    kept.insert(kept.end(), choices.begin(), choices.end());
    kept.push_back(script->mKeptLine);
    kept.push_back(script->mDailyButton);
    Vec3 uprightPlayRow = script->mPlayRowAt;
    auto layOut = [=](const Area& a) {
        // The columns' centres, each column clear of the screen's edge.
        float left = std::max(-a.w / 4, -a.w / 2 + kMargin + 280);
        float right = std::min(a.w / 4, a.w / 2 - kMargin - 400);
        for (Node* n : art) {
            n->setLocalPosition({left, a.top - 250, 0});
            n->setLocalScale({0.75f, 0.75f, 1});
        }
        for (std::size_t i = 0; i < grid.size(); ++i)
            grid[i]->setLocalPosition({left + (i % 2 ? 135.0f : -135.0f),
                                       a.top - 590 - 180 * static_cast<float>(i / 2), 0});
        // The choices, what the kept game is, Play and the deal of the day, one under
        // the other, the block in the middle of the height.
        constexpr float kChoiceStep = 160, kButton = 150, kGap = 40, kKeptLine = 50;
        float block = static_cast<float>(choices.size()) * kChoiceStep - 20 + kGap + kKeptLine +
                      20 + 2 * kButton + kGap;
        float y = (a.top + a.bottom) / 2 + block / 2;
        for (Node* choice : choices) {
            choice->setLocalPosition({right, y - 70, 0});
            y -= kChoiceStep;
        }
        y += 20 - kGap;
        script->mKeptLine->setLocalPosition({right, y - kKeptLine / 2, 0});
        y -= kKeptLine + 20;
        script->mPlayRowAt = {right, y - kButton / 2, 0};
        y -= kButton + kGap;
        script->mDailyButton->setLocalPosition({right, y - kButton / 2, 0});
    };
    // Play (and New game beside it while a game is kept) follows its row.
    auto settle = [script, uprightPlayRow](bool wide) {
        if (!wide) script->mPlayRowAt = uprightPlayRow;
        script->showPlayControls();
    };
    addFit(canvas, std::move(covers), kept, kTitleColumns, layOut, settle);
}

void fitHelp(Node* canvas, std::vector<std::vector<Node*>> sections, std::vector<Node*> covers) {
    std::vector<Node*> kept;
    std::vector<float> heights;
    for (const auto& section : sections) {
        float h = 0;
        for (Node* n : section) {
            kept.push_back(n);
            h += heightOf(n);
        }
        heights.push_back(h);
    }
    // The split that leaves the taller column shortest.
    std::size_t split = 0;
    float best = 1e9f;
    for (std::size_t k = 0; k <= heights.size(); ++k) {
        float first = 0, second = 0;
        for (std::size_t i = 0; i < heights.size(); ++i)
            (i < k ? first : second) += heights[i];
        if (std::max(first, second) < best) {
            best = std::max(first, second);
            split = k;
        }
    }
    auto layOut = [=](const Area& a) {
        constexpr float kGap = 14, kTextWidth = 980;
        // Each column's text starts at its box's left edge: the box is centred there.
        float lefts[] = {-a.w / 2 + kMargin, kMargin / 2};
        float tops[] = {a.top - 170, a.top - 170};
        for (std::size_t i = 0; i < sections.size(); ++i) {
            std::size_t column = i < split ? 0 : 1;
            for (Node* n : sections[i]) {
                float h = heightOf(n);
                n->setLocalPosition({lefts[column] + kTextWidth / 2, tops[column] - h / 2, 0});
                tops[column] -= h;
            }
            tops[column] -= kGap;
        }
    };
    addFit(canvas, std::move(covers), kept, kTwoWideColumns, layOut);
}

void fitStats(Node* canvas, std::vector<Node*> rows, std::vector<Node*> covers) {
    std::vector<Node*> kept = rows;
    for (Node* n : children(canvas, {"Kind", "ResetButton"}))
        kept.push_back(n);
    auto layOut = [=](const Area& a) {
        constexpr float kRowStep = 108, kPlateWidth = 900;
        std::size_t perColumn = (rows.size() + 1) / 2;
        float x = kPlateWidth / 2 + kMargin / 2;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->setLocalPosition({i < perColumn ? -x : x,
                                       a.top - 270 - kRowStep * static_cast<float>(i % perColumn),
                                       0});
        if (Node* kind = canvas->find("Kind")) kind->setLocalPosition({0, a.top - 175, 0});
        if (Node* reset = canvas->find("ResetButton"))
            reset->setLocalPosition(
                {0, a.top - 270 - kRowStep * static_cast<float>(perColumn) - 40, 0});
    };
    addFit(canvas, std::move(covers), kept, kTwoWideColumns, layOut);
}

void fitOptions(Node* canvas, std::vector<Node*> rows, std::vector<Node*> covers) {
    auto layOut = [=](const Area& a) {
        constexpr float kRowStep = 220;
        for (std::size_t i = 0; i < rows.size(); ++i)
            rows[i]->setLocalPosition({0, a.top - 300 - kRowStep * static_cast<float>(i), 0});
    };
    addFit(canvas, std::move(covers), rows, 0, layOut);
}

} // namespace landscape_screens
