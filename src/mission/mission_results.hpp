#pragma once

// The results of a mission left through its exit, over the closing shade before the hub: the
// run's haul against what the map offers, its alarms and turns against the map's best run and
// par and the player's own best turns, with a new best marked. The player's best is kept in the
// data folder's best-turns file (progress/best_turns.hpp), written here as the run ends.

#include <optional>
#include <string>

#include "engine/scene_object.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class NinjaController;

struct RunResults {
    std::string haul;    // "Haul: 1/1 schemes, 0/0 metals, ..."
    std::string alarms;  // "Alarms: 0 (best run 0)"
    std::string turns;   // "Turns: 18 (par 14, your best 18)"
    bool newBest = false;
};

class MissionResults : public engine::Component {
public:
    // How much longer the shade stays closed while the results are read (they show from the
    // answer on, so for 2.7 s in all).
    static constexpr float kSeconds = 1.2f;

    NinjaController* controller = nullptr;
    engine::SceneObject* panel = nullptr;
    engine::SceneObject* haulLine = nullptr;
    engine::SceneObject* alarmsLine = nullptr;
    engine::SceneObject* turnsLine = nullptr;
    engine::SceneObject* newBestMark = nullptr;

    // Records the run's turns as the player's best when they are, and shows the panel.
    void Show(const MissionState& state);
    const std::optional<RunResults>& Shown() const { return shown_; }

private:
    std::optional<RunResults> shown_;
};

MissionResults& BuildMissionResults(engine::SceneObject& canvas, NinjaController& controller);

}  // namespace quon
