#include "platform/idle.h"

#include <cmath>
#include <limits>

namespace engine {

double nextWake(const Engine& engine, double now) {
    // The table's clock shows whole seconds: one frame a second keeps it going while it
    // runs; a stopped clock (or none) needs no frame until something happens.
    double wake = std::numeric_limits<double>::infinity();
    if (engine.clockTicking()) wake = std::floor(now) + 1;
    double timer = engine.secondsToNextTimer();
    if (timer >= 0) wake = std::min(wake, engine.time() + timer);
    return wake;
}

std::optional<ScreenPoint> controlTapPoint(const Engine& engine,
                                           const std::vector<std::string>& names) {
    const Screen& screen = engine.screen();
    for (const std::string& name : names) {
        std::optional<ScreenPoint> at;
        for (auto& root : engine.scenes().roots())
            root->visit([&](Node& n) {
                auto* binding = n.getComponent<ClickBinding>();
                if (at || !binding || binding->controlName != name || !n.activeInHierarchy())
                    return;
                Rect r = engine.screenRect(&n);
                ScreenPoint c{r.x + r.w / 2, r.y + r.h / 2};
                if (c.x >= 0 && c.y >= 0 && c.x < screen.width && c.y < screen.height) at = c;
            });
        if (at) return at;
    }
    return std::nullopt;
}

} // namespace engine
