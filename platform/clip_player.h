#pragma once
// Plays short named animation clips on a node; the window draws the current frame.

#include "platform/node.h"
#include "platform/notification.h"

#include <map>
#include <string>

namespace engine {

class ClipPlayer : public ComponentOf<ClipPlayer> {
  public:
    ClipPlayer() = default;
    /// Clips by sequence name, with their length in seconds.
    explicit ClipPlayer(std::map<std::string, double> clips) : clips(std::move(clips)) {}

    std::map<std::string, double> clips;

    void setSequence(const std::string& name) { sequence_ = name; }
    const std::string& sequence() const { return sequence_; }
    void setLoopOnce() { loopOnce_ = true; }
    void setLooping() { loopOnce_ = false; }
    /// Plays the selected sequence from its first frame.
    void play();
    /// The same as play: starts over from the first frame.
    void restart() { play(); }
    void stop() { playing_ = false; }
    bool isPlaying() const { return playing_; }
    /// How far the current play is, 0 to 1 (1 once it has ended).
    float progress() const;
    /// Raised with the player's node each time a play ends.
    Notification<Node*> onPlayStopped;
    /// Plays started since the player was made.
    int playsStarted() const { return plays_; }

    void update() override;

  private:
    double length() const;
    std::string sequence_;
    bool loopOnce_ = true;
    bool playing_ = false;
    bool ended_ = false;
    double startTime_ = 0;
    int plays_ = 0;
};

} // namespace engine
