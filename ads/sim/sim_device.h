#pragma once
// What the two simulated ad networks share: the record of calls and events, the one
// screen a full-screen ad can take, and the one-frame delay of every answer.

#include "platform/routine.h"

#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <vector>

/// Every call the game made on a simulated network and every event a network sent
/// back, in order, as the headless protocol lists them.
class AdCallLog {
  public:
    void add(std::string line) { lines_.push_back(std::move(line)); }
    /// The lines since the previous take.
    std::vector<std::string> take();

  private:
    std::vector<std::string> lines_;
};

/// The full-screen ad that is up, if any: one at a time.
class FullScreenSlot {
  public:
    using Close = std::function<void(bool watchedToEnd)>;

    bool busy() const;
    /// `ad` keeps the ad object alive while it closes; once it is gone the slot is free.
    void put(std::string name, std::weak_ptr<void> ad, Close close);
    std::optional<std::string> name() const;
    /// The platform time the ad on screen was put there.
    double shownAt() const { return shownAt_; }
    /// Closes the ad on screen; false when there is none.
    bool close(bool watchedToEnd);

  private:
    std::string name_;
    double shownAt_ = 0;
    std::weak_ptr<void> ad_;
    Close close_;
};

struct SimDevice {
    AdCallLog log;
    FullScreenSlot screen;
};

/// Runs `answer` during the frame after the current one, unless `lifetime` has ended
/// by then. A network's answers all come this way, so a load asked during frame N is
/// answered during frame N + 1 wherever in the frame it was asked.
engine::Routine answerNextFrame(std::weak_ptr<void> lifetime, std::function<void()> answer);
