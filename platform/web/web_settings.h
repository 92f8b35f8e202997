#pragma once
// The settings in the page's localStorage: each setting under "pyramid.KEY" with its
// value as the file would write it ("pyramid.sound" = "1"). A value that is not an
// integer reads as the default, with a warning in the console.

#include "platform/settings.h"

namespace engine::web {

class LocalStorage : public SettingsStorage {
  public:
    Status read(std::vector<Entry>& entries, std::string& why) override;
    bool write(const std::map<std::string, int>& values, std::string& why) override;
    std::string name() const override { return "the page's localStorage"; }
};

} // namespace engine::web
