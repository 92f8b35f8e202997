#pragma once
// The game's diagnostic log, with the on/off switch the screens use.

#include <functional>
#include <string>

namespace engine {

class Logger {
  public:
    void setEnabled(bool on) { enabled_ = on; }
    bool enabled() const { return enabled_; }
    void write(const std::string& line) const;
    /// Where lines go (standard error unless replaced, e.g. by a test).
    void setSink(std::function<void(const std::string&)> sink) { sink_ = std::move(sink); }

  private:
    bool enabled_ = true;
    std::function<void(const std::string&)> sink_;
};

} // namespace engine
