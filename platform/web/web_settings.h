#pragma once
// The settings in the page's localStorage: each setting under "pyramid.KEY" with its
// value as the file would write it ("pyramid.sound" = "1"). A value that is not an
// integer reads as the default, with a warning in the console. The documents kept
// beside them (the game in progress) are under "pyramid/NAME".

#include "platform/settings.h"

namespace engine::web {

class LocalStorage : public SettingsStorage {
  public:
    Status read(std::vector<Entry>& entries, std::string& why) override;
    bool write(const std::map<std::string, int>& values, std::string& why) override;
    std::string name() const override { return "the page's localStorage"; }

    SmallFile readDocument(const std::string& document, std::size_t maxBytes) override;
    bool writeDocument(const std::string& document, const std::string& data,
                       std::string& why) override;
    void removeDocument(const std::string& document) override;
    bool renameDocument(const std::string& from, const std::string& to, std::string& why) override;
    std::string documentName(const std::string& document) const override;
};

} // namespace engine::web
