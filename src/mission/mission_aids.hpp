#pragma once

// The player's aids over a running mission, beside the board's own controls: the turn count
// against the map's par, a restart, and a hint. The hint asks the rules' NextMove on a copy of
// the state, on a thread of its own in the window (at once, on the game's thread, headless), and
// shows the first move of a best way out on the board; any move since makes it stale and hides it.
// None of them changes what the rules decide: a restart is the rules' own command, whose failed
// attempt is rebuilt at once.

#include <atomic>
#include <memory>
#include <optional>
#include <string>
#include <thread>

#include "engine/scene_object.hpp"
#include "rules/hint.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class NinjaController;

// What a hint shows: its line, and where on the board or the bar it points.
struct ShownHint {
    std::string text;
    std::optional<std::pair<std::int32_t, std::int32_t>> cell;  // the cell to step to or to aim at
    std::optional<std::int32_t> skill;                          // the bar entry to press, from 0
};

// The first move of `hint` from `state` as the player is told it.
ShownHint DescribeHint(const MissionState& state, const Hint& hint);

class MissionAids : public engine::Component {
public:
    // The longest a hint is searched for in the window, in real seconds, before it gives up.
    static constexpr double kHintSeconds = 8;
    static constexpr const char* kNoWayOut = "No way out from here: rewind";

    NinjaController* controller = nullptr;
    engine::SceneObject* turnsLabel = nullptr;  // "Turn 3 / par 12"
    engine::SceneObject* hintButton = nullptr;
    engine::SceneObject* restartButton = nullptr;
    engine::SceneObject* hintText = nullptr;

    // Rebuilds the board from its start, as a failure's end does (a new attempt), while nothing
    // is shown over the board and no failure runs.
    void Restart();
    // Starts looking for the next move (or shows it at once, headless); asked again while one
    // is searched or shown, nothing new happens.
    void AskHint();
    // The hint shown now, if any.
    const std::optional<ShownHint>& Shown() const { return shown_; }
    bool Searching() const { return job_ != nullptr; }

protected:
    void Update() override;
    void OnDestroy() override;

private:
    struct Job {
        MissionState from;
        Hint answer;
        std::atomic<bool> done{false};
    };
    bool Idle() const;  // the board takes input: no page, dialog or failure over it
    void Show(const Hint& hint);
    void Hide();
    void Cancel();
    void UpdateTurns();

    std::shared_ptr<Job> job_;
    std::jthread search_;
    double askedAt_ = 0;
    std::optional<MissionState> shownFor_;  // the state the shown hint was found for
    std::optional<ShownHint> shown_;
    engine::SceneObject* marker_ = nullptr;
    engine::SceneObject* litButton_ = nullptr;
    engine::Color litTint_{};
};

// The aids' controls on the mission canvas, and the component on the controller's object.
MissionAids& BuildMissionAids(engine::SceneObject& canvas, NinjaController& controller);

}  // namespace quon
