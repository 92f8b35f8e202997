#pragma once
// What the headless protocol reads of the running game: the state object of each scene
// and the nodes that tap targets and control names stand for.

#include "platform/engine.h"
#include "platform/headless/driver.h"
#include "solver/solver.h"

#include <memory>

class SimAdNetworks;

class HeadlessState : public engine::HeadlessGame {
  public:
    HeadlessState(engine::Engine& engine, SimAdNetworks* ads) : engine_(engine), ads_(ads) {}
    std::string stateJson() override;
    engine::Node* findTarget(const std::vector<std::string>& words, std::string& error) override;
    std::optional<std::pair<float, float>> aimOf(const std::vector<std::string>& words) override;
    long tapsKept() override;
    void keepWhatChanged() override;
    /// `solve`: the solver's answer for the table's position, as `pyramid --solve` gives.
    std::optional<std::string> answer(const std::vector<std::string>& words) override;
    /// `key NAME`: a key pressed as in the window.
    std::string pressKey(const std::vector<std::string>& words);

  private:
    engine::Engine& engine_;
    SimAdNetworks* ads_;
    std::unique_ptr<solver::Solver> solver_; ///< made at the first `solve`, by its rules
};
