/*
 * Keeps the call log and the full-screen slot, and delays answers by a frame. Ads are held through
 * weak pointers, so an ad its owner has dropped frees the slot and gets no late answer.
 */
#include "ads/sim/sim_device.h"

#include "platform/engine.h"

#include <utility>

std::vector<std::string> AdCallLog::take() {
    return std::exchange(lines_, {});
}

bool FullScreenSlot::busy() const {
    return !ad_.expired();
}

void FullScreenSlot::put(std::string name, std::weak_ptr<void> ad, Close close) {
    name_ = std::move(name);
    shownAt_ = engine::time();
    ad_ = std::move(ad);
    close_ = std::move(close);
}

std::optional<std::string> FullScreenSlot::name() const {
    if (!busy()) return std::nullopt;
    return name_;
}

bool FullScreenSlot::close(bool watchedToEnd) {
    auto keep = ad_.lock();
    if (!keep) return false;
    // The slot is emptied before the callback runs, so the callback can put up another ad; keep
    // holds the old one alive meanwhile.
    Close close = std::exchange(close_, {});
    ad_.reset();
    close(watchedToEnd);
    return true;
}

engine::Routine answerNextFrame(std::weak_ptr<void> lifetime, std::function<void()> answer) {
    long asked = engine::current().frameCount();
    co_await engine::waitUntil([asked] { return engine::current().frameCount() > asked; });
    if (auto keep = lifetime.lock()) answer();
}
