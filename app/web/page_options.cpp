#include "app/web/page_options.h"

#include <map>

namespace {

/// The options the page takes; `true` marks those without a value.
const std::map<std::string, bool> kPageOptions = {
    {"simulated", true},    {"reduced-motion", true},
    {"seed", false},        {"deal", false},
    {"decks", false},       {"deck", false},
    {"scene", false},       {"fps", false},
    {"fresh", true},        {"no-ads", true},
    {"use-ads", false},     {"test-ads", false},
    {"ad-a", false},        {"ad-b", false},
    {"ad-priority", false}, {"banner-priority", false},
    {"today", false},       {"rules", false},
};

} // namespace

std::optional<PageOptions>
pageOptions(const std::vector<std::pair<std::string, std::string>>& params, std::string& error) {
    std::vector<std::string> args = {"pyramid"};
    bool simulated = false, reducedMotion = false;
    std::optional<std::string> deck;
    for (const auto& [name, value] : params) {
        auto option = kPageOptions.find(name);
        if (option == kPageOptions.end()) {
            error = "unknown option: ?" + name;
            return std::nullopt;
        }
        bool flag = option->second;
        if (flag && value != "" && value != "1" && value != "0") {
            error = "bad value for --" + name + ": '" + value + "'";
            return std::nullopt;
        }
        if (name == "deck") deck = value;
        if (name == "simulated")
            simulated = value != "0";
        else if (name == "reduced-motion")
            reducedMotion = value != "0";
        else if (!flag)
            args.push_back("--" + name + "=" + (name == "deck" ? "?deck" : value));
        else if (value != "0")
            args.push_back("--" + name);
    }
    std::vector<char*> argv;
    for (auto& a : args)
        argv.push_back(a.data());
    auto options = parseOptions(static_cast<int>(argv.size()), argv.data(), error);
    if (!options) return std::nullopt;
    if (deck) {
        // The names are the parameter's value itself, with spaces (or '+') between.
        options->game.firstDeal = readDeck(*deck, "?deck", error);
        if (!options->game.firstDeal) return std::nullopt;
    }
    return PageOptions{std::move(*options), simulated, reducedMotion};
}
