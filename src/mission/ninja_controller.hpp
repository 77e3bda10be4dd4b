#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/map_description.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "mission/board_input.hpp"
#include "mission/board_view.hpp"
#include "mission/camera_rig.hpp"
#include "mission/event_table.hpp"
#include "mission/hero_status.hpp"
#include "mission/mission_dialogs.hpp"
#include "mission/mission_exit.hpp"
#include "mission/mission_hud.hpp"
#include "mission/skill_bar_view.hpp"
#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"
#include "rules/turn_events.hpp"

namespace quon {

class NinjaPrefabs;
class QuonLevelMapper;

// The one component of the mission scene ("NinjaTest"): it shows a mission. The mission
// itself is a MissionState run by the rules (rules/mission_rules.hpp); this view turns the
// player's accepted input into commands, applies them and has its presenters show the events
// they return. Each presenter builds and owns its scene objects.
//
// When LoadMap1 returns the state is complete and the board, hero, exit and every entity are
// on screen. The first action is accepted after 0.47 s.
class NinjaController : public engine::Component, public BoardHolder {
public:
    static constexpr float kOneRowCameraRow = -0.8f;
    static constexpr std::int32_t kTouchAreaExtraRows = 6;
    static constexpr float kGameOverSeconds = 2;  // failure message before the rebuild

    NinjaController();
    BoardContext& Board() override { return boardView; }

    // --- The mission ---
    MissionState& State() { return state_; }
    const MissionState& State() const { return state_; }
    // Told of every command the view applies and of every rebuild after a failure, in order:
    // all a recording needs to play the session again without a scene.
    std::function<void(const MissionCommand&)> commandAccepted;
    std::function<void()> boardRebuilt;
    // Applies one accepted command and shows what it did.
    void ApplyCommand(const MissionCommand& command);
    // Shows events the rules returned, in order (ApplyCommand does; tests and tools that run
    // a rule operation on the state directly do too).
    void PlayEvents(const TurnEvents& events);
    // How each kind of event is shown.
    const EventTable& ShownEvents() const { return shown_; }
    // Builds the mission from `map`; without one, rebuilds the current map from scratch.
    void LoadMap1(std::optional<MapDescription> map = std::nullopt);

    // --- Set-up ---
    std::optional<MapDescription> mapDescription;
    QuonLevelMapper* levelMapper = nullptr;
    std::vector<NinjaDevice> devices;
    NinjaPrefabs* ninjaPrefabs = nullptr;
    std::int32_t xLen = 7;
    std::int32_t yLen = 13;
    std::int32_t ExitX = 0;
    std::int32_t ExitY = 0;
    bool isCurrentMapTutorial = false;
    float xScale = 1.3205f;
    float yScale = 1.39f;
    float initialDelay = 0.6f;
    float initialDelayTimer = 0;
    engine::Vec2 touchAreaSize{};  // the pointer-sensitive box around the board
    float XtoY = 0.95405406f;      // construction defaults no rule reads
    float mgf = 1.5f;
    bool inputBlocked = false;

    // --- The presenters ---
    CameraRig cameraRig;  // its camera is set by the scene
    BoardView boardView{*this};
    BoardInput boardInput{*this};
    HeroStatus heroStatus{*this, boardView};
    MissionHud hud{*this};
    SkillBarView skillBar{*this};
    MissionDialogs dialogs{*this};
    MissionExit missionExit{*this};

    // --- What the mission is asked ---
    float CameraHalfHeight() const { return cameraRig.CameraHalfHeight(); }
    void ScrollOnMove(std::int32_t y) { cameraRig.ScrollOnMove(y); }
    // Closes every open blocking dialog and unblocks input; the leave dialog's "no".
    void ContinuePlay();
    // The leave dialog's "yes" (also Return while it is open).
    void LeaveMap();
    // Blocks input and shows a device or droid help page, or queues it behind the one shown.
    void DeviceHelpDialog(const NoteRef& note) { dialogs.DeviceHelpDialog(note); }
    bool DeviceHelpOpen() const { return dialogs.DeviceHelpOpen(); }
    // A page over the board (a note, the droid help, a help page) that takes the next Escape,
    // Return or OK.
    bool PageShown() const { return dialogs.NoteOpen() || dialogs.DroidHelpOpen() || dialogs.DeviceHelpOpen(); }
    // The dialog open now, as the headless dump names it ("leave", "deviceHelp"), or null.
    const char* DialogShown() const;
    // The failure sequence runs.
    bool Failing() const;
    // The failure sequence: input blocked, message, rebuild of the board after 2 s.
    engine::Sequence GameOver();
    engine::Sequence InactivateKillMessage();
    // The keeper's copies of the running mission's counters, parts, key cards and read help
    // pages follow the state after every command; the rules never read them back.
    void SyncKeeper();

    // --- What the presenters share ---
    // Flashes one of the presentation holder's effects, when it is there.
    void Flash(std::string NinjaPrefabs::*effect, engine::SceneObject& target, float scale, float seconds,
               bool inherits);
    void PlaySound(const char* clip, float pitch);
    // Every load starts a new generation; set-up sequences of an earlier load end unheard.
    std::uint64_t LoadGeneration() const { return loadGeneration_; }

protected:
    void Start() override;
    void Update() override;

private:
    // Gives the table its handler for every kind of event.
    void ListenToTurns();
    void ShowFailure(const TurnEvent& failed);

    engine::SequenceId gameOver_ = 0;  // the failure sequence, while it runs
    MissionState state_;
    TurnEvents events_;  // the last command's, kept to reuse its room
    EventTable shown_;   // how each kind of event is shown
    std::uint64_t loadGeneration_ = 0;
};

}  // namespace quon
