#pragma once
// The ad-unit identifiers and the network B game identifier: the one place they live.

#include <string_view>

struct AdUnitIds {
    std::string_view banner;
    std::string_view interstitial;
    std::string_view rewarded;
};

/// Network A's publicly published test ad units: they always serve test ads.
inline constexpr AdUnitIds kTestAdUnitIds{"ca-app-pub-3940256099942544/6300978111",
                                          "ca-app-pub-3940256099942544/1033173712",
                                          "ca-app-pub-3940256099942544/5224354917"};

/// Sample values for the game's own ad units until a real account is set up.
inline constexpr AdUnitIds kSampleAdUnitIds{"ca-app-pub-1000000000000001/1000000001",
                                            "ca-app-pub-1000000000000001/1000000002",
                                            "ca-app-pub-1000000000000001/1000000003"};

/// A sample network B game identifier.
inline constexpr std::string_view kSampleOrvelGameId = "1000001";

/// Network A's ad-unit format: "ca-app-pub-", 16 digits, a slash, 10 digits.
constexpr bool isWellFormedAdUnitId(std::string_view id) {
    constexpr std::string_view prefix = "ca-app-pub-";
    if (id.size() != prefix.size() + 16 + 1 + 10 || !id.starts_with(prefix)) return false;
    for (std::size_t i = prefix.size(); i < id.size(); ++i) {
        bool slashPlace = i == prefix.size() + 16;
        if (slashPlace ? id[i] != '/' : (id[i] < '0' || id[i] > '9')) return false;
    }
    return true;
}

constexpr bool isWellFormed(const AdUnitIds& ids) {
    return isWellFormedAdUnitId(ids.banner) && isWellFormedAdUnitId(ids.interstitial) &&
           isWellFormedAdUnitId(ids.rewarded);
}
static_assert(isWellFormed(kTestAdUnitIds) && isWellFormed(kSampleAdUnitIds));
static_assert(kTestAdUnitIds.banner.size() == 38);
