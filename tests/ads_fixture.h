#pragma once
// A headless engine with the simulated ad networks and a scene that holds an ad manager.

#include "ads/ads_manager.h"
#include "ads/sim/sim_ad_networks.h"
#include "engine_fixture.h"

#include <functional>
#include <memory>
#include <string>
#include <vector>

class AdsTest : public EngineTest {
  protected:
    using Configure = std::function<void(AdsManager&)>;

    AdsTest() { useNetworks({}); }
    ~AdsTest() override {
        // The manager leaves network B's listeners while the networks still exist.
        engine.scenes().clear();
        engine.setAdNetworks(nullptr);
    }

    /// A fresh run for the next case of a table: no scene, no manager, new networks.
    void restart(SimAdOptions options) {
        engine.scenes().clear();
        AdsManager::resetClassState();
        rewards.clear();
        useNetworks(options);
    }

    void useNetworks(SimAdOptions options) {
        ads = std::make_unique<SimAdNetworks>(options);
        engine.setAdNetworks(ads.get());
    }

    /// Loads a scene whose root "Ads" carries an ad manager set up by `configure`.
    AdsManager* loadManagerScene(const Configure& configure = {},
                                 const std::string& scene = "AdsScene") {
        engine.scenes().registerScene(scene, [this, configure](engine::SceneManager& s) {
            lastMade = s.addRoot("Ads")->addComponent<AdsManager>();
            if (configure) configure(*lastMade);
        });
        engine.scenes().loadNow(scene);
        return lastMade;
    }

    /// A manager that has started up (1 s after waking) and whose first requests the
    /// networks have answered; the record of its calls is then taken.
    AdsManager* startedManager(const Configure& configure = {}) {
        AdsManager* m = loadManagerScene(configure);
        advance(1.0);
        frames(31); // the network B banner's poll at 1.5 s and its load's answer
        takeLog();
        return m;
    }

    std::vector<std::string> takeLog() { return ads->takeLog(); }

    /// Records what a reward callback hears.
    AdsManager::RewardAdCallback recordReward() {
        return [this](bool completed, std::int32_t amount) {
            rewards.push_back((completed ? "true," : "false,") + std::to_string(amount));
        };
    }

    std::unique_ptr<SimAdNetworks> ads;
    AdsManager* lastMade = nullptr;
    std::vector<std::string> rewards;
};

using Log = std::vector<std::string>;
