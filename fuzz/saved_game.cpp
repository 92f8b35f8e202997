// The kept game: read and checked; a game that passes is written again and read back the
// same text, then resumed on a table in-process, undone and played on.

#include "fuzz_input.h"
#include "model/game.h"
#include "session.h"
#include "table/game_manager.h"

#include <map>

namespace {
/// The documents beside the settings, in memory: the kept game is the input itself.
class MemoryStorage : public engine::SettingsStorage {
  public:
    explicit MemoryStorage(std::string game) { documents_["game"] = std::move(game); }
    Status read(std::vector<Entry>&, std::string&) override { return Status::Missing; }
    bool write(const std::map<std::string, int>&, std::string&) override { return true; }
    std::string name() const override { return "settings"; }
    engine::SmallFile readDocument(const std::string& document, std::size_t maxBytes) override {
        auto it = documents_.find(document);
        if (it == documents_.end()) return {};
        if (it->second.size() > maxBytes) return {engine::SmallFile::Status::Refused, "", "large"};
        return {engine::SmallFile::Status::Read, it->second, ""};
    }
    bool writeDocument(const std::string& document, const std::string& data,
                       std::string&) override {
        documents_[document] = data;
        return true;
    }
    void removeDocument(const std::string& document) override { documents_.erase(document); }
    bool renameDocument(const std::string& from, const std::string& to, std::string&) override {
        documents_[to] = documents_[from];
        documents_.erase(from);
        return true;
    }
    std::string documentName(const std::string& document) const override { return document; }

  private:
    std::map<std::string, std::string> documents_;
};

/// Undoes a few moves, then taps every card that may be free and the deck.
const std::vector<std::string> kPlayOn = {
    "frames 2",        "press undo", "wait 1",          "press undo",      "wait 1",
    "tap deck",        "wait 1",     "tap pyramid 7 0", "tap pyramid 7 1", "wait 1",
    "tap pyramid 6 0", "wait 1",     "tap discard",     "press hint",      "wait 1",
    "press match",     "wait 1",     "press skip",      "wait 1",          "press reload",
    "wait 3",          "solve",      "state",
};
} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    std::string text = textOf(data, size);
    std::string why;
    auto game = model::Game::parse(text, why);
    require(game.has_value() == why.empty(), "a game with a reason, or none without");
    if (!game) return 0;
    std::string again;
    auto reread = model::Game::parse(game->text(), again);
    require(reread && reread->text() == game->text(),
            "a game written is not read back the same: " + again);

    auto settings =
        std::make_unique<engine::Settings>(std::make_unique<MemoryStorage>(game->text()));
    Session session(std::move(settings), "GameScene");
    auto* table = session.engine.scenes().find("Canvas/Table")->getComponent<GameManager>();
    // A daily game comes back only as the deal this table last dealt as the day's, and
    // these settings name none: it is set aside and a new game dealt.
    if (game->kind != "daily")
        require(table->mModel.moves == game->moves, "the kept game was not resumed");
    for (const std::string& line : kPlayOn)
        session.send(line);
    return 0;
}
