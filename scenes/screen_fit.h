#pragma once
// Keeps a scene's canvas as large as fits the screen, whatever its shape: the canvas is
// laid out for 1080 x 1920 units, shown whole and centred, and its backgrounds cover
// the rest of the screen. A screen narrower than 9:16 shrinks the canvas to fit its
// width; a wider one leaves it at full height. A scene laid out for landscape too may
// show fewer units from top to bottom on a screen wider than tall, so that its text
// stays as large as on a phone. Refits when the screen changes size.

#include "platform/components.h"
#include "platform/node.h"

#include <functional>
#include <vector>

class ScreenFit : public engine::ComponentOf<ScreenFit> {
  public:
    /// The canvas units of the screen's visible area, and the canvas's scale to it.
    struct Fit {
        float scale = 1;
        engine::Size visible; ///< in the canvas's own units
    };
    using OnFit = std::function<void(const Fit&)>;

    /// `covers`: images stretched to cover the screen, never below their built size.
    /// `landscapeHeight`: the canvas units shown from top to bottom on a screen wider
    /// than tall; `landscapeWidth`: the fewest shown across there (on a squarer screen
    /// the canvas shows more units from top to bottom to keep them).
    explicit ScreenFit(std::vector<engine::Node*> covers = {}, OnFit onFit = {},
                       float landscapeHeight = kCanvasHeight, float landscapeWidth = 0)
        : onFit_(std::move(onFit)), covers_(std::move(covers)), landscapeHeight_(landscapeHeight),
          landscapeWidth_(landscapeWidth) {}

    /// Fits the canvas to the screen now (the scene builder calls it once).
    void fit();
    void update() override;

    /// The fit of the 1080 x 1920 canvas to a screen of w x h points.
    static Fit fitFor(int width, int height, float landscapeHeight = kCanvasHeight,
                      float landscapeWidth = 0);

    static constexpr float kCanvasWidth = 1080;
    static constexpr float kCanvasHeight = 1920;

  private:
    OnFit onFit_;
    std::vector<engine::Node*> covers_;
    float landscapeHeight_, landscapeWidth_;
    std::vector<engine::Size> built_;
    int width_ = 0, height_ = 0;
};
