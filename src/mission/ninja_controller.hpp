#pragma once

#include <cstdint>
#include <deque>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "content/devices/ninja_skill_launcher.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "entities/board_context.hpp"
#include "entities/entity_table.hpp"
#include "content/droid_prefab.hpp"
#include "content/map_description.hpp"
#include "entities/board_array.hpp"
#include "mission/board_input.hpp"
#include "mission/camera_rig.hpp"
#include "mission/event_table.hpp"
#include "mission/hero_status.hpp"
#include "mission/mission_dialogs.hpp"
#include "mission/mission_exit.hpp"
#include "mission/mission_hud.hpp"
#include "mission/mission_templates.hpp"
#include "mission/skill_bar_view.hpp"
#include "rules/move_dir.hpp"
#include "rules/ninja_action.hpp"
#include "mission/ninja_clicker.hpp"
#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"
#include "rules/ninja_values.hpp"
#include "rules/turn_events.hpp"

namespace quon {

class Droid;
class DroidBlocked;
class DroidExit;
class DroidMine;
class DialogPickScheme;
class DroidMove;
class NinjaHero;
class NinjaPrefabs;
class QuonLevelMapper;

// The one component of the mission scene ("NinjaTest"): it shows a mission. The mission
// itself is a MissionState run by the rules (rules/mission_rules.hpp); this view turns the
// player's accepted input into commands, applies them and plays the events they return as
// animations, sounds and effects, and draws everything else from the state.
//
// When LoadMap1 returns the state is complete and the board, hero, exit and every entity are
// on screen. The first action is accepted after 0.47 s.
class NinjaController : public engine::Component, public BoardContext {
public:
    static constexpr float kOneRowCameraRow = -0.8f;
    static constexpr std::int32_t kTouchAreaExtraRows = 6;

    NinjaController();

    // --- The mission ---
    MissionState& State() override { return state_; }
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

    TileArray tiles;

    // --- Set-up ---
    std::optional<MapDescription> mapDescription;
    QuonLevelMapper* levelMapper = nullptr;
    std::vector<NinjaDevice> devices;
    std::int32_t xLen = 7;
    std::int32_t yLen = 13;
    std::int32_t ExitX = 0;
    std::int32_t ExitY = 0;
    EntityTable ninjaEnemies;
    std::vector<engine::SceneObject*> terminals;
    std::vector<engine::SceneObject*> noSecrets;
    engine::SceneObject* exitTile = nullptr;
    engine::SceneObject* hero = nullptr;
    bool isCurrentMapTutorial = false;
    float xScale = 1.3205f;
    float yScale = 1.39f;
    float initialDelay = 0.6f;
    float initialDelayTimer = 0;
    engine::Vec2 touchAreaSize{};  // the pointer-sensitive box around the board
    DroidPrefab droidPrefabs;
    NinjaPrefabs* ninjaPrefabs = nullptr;
    std::string portalPrefab{kPortalTemplate};
    std::string outerTile = "outer_tile";

    // --- Other construction defaults ---
    float XtoY = 0.95405406f;
    float mgf = 1.5f;
    bool inputBlocked = false;

    // --- The counters and turn buttons around the board ---
    MissionHud hud{*this};
    // --- The skill bar ---
    SkillBarView skillBar{*this};
    // --- The pages over the board: notes, help pages, the droid help, the pick-up notice ---
    MissionDialogs dialogs{*this};
    // --- The way out: the leave dialog, banking, the next scene ---
    MissionExit missionExit{*this};

    // --- The hero's status displays (made with the hero) ---
    HeroStatus heroStatus{*this, *this};

    // --- Mission set-up ---
    // Builds the mission from `map`; without one, rebuilds the current map from scratch.
    void LoadMap1(std::optional<MapDescription> map = std::nullopt);
    void InitMainObjects();
    void InitTiles();
    void GenerateExternalTilesLine(std::int32_t k, float shiftX, float shiftY);
    void InitCameraBounds();
    void OpenPortal();
    void InitHero();
    // The view of one entity of the state, on its cell.
    void NewEnemy(const EntitySpec& spec);

    // --- Connection lines (key_links.cpp) ---
    // Each key link in list order takes the next key colour and lock shape; traps get their gun.
    void DrawKeyLinks();
    engine::Sequence DrawKeyTileConnection(std::int32_t key, std::int32_t tile);
    engine::Sequence DrawDroidTileConnection(std::int32_t key, std::int32_t tile);
    engine::Sequence DrawTrapGunConnections();
    void AttachDroidStream(Droid& droid, const Droid& door);
    void RestoreDroidStreams();
    // The line from an exit sensor to the exit; none on the first tutorial map.
    void DrawSensorExitConnect(const Droid& sensor) override;
    engine::SceneObject& DrawLinkLine(engine::SceneObject& parent, const std::vector<engine::Vec3>& points,
                                      bool trapLine);
    // Along the lower edge of the start's row, then up or down the far end's column.
    std::vector<engine::Vec3> ThreePointLine(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                                             std::int32_t toY, bool keyLine) const;

    // --- Board ---
    // The hero's cell.
    void FindHero(std::int32_t& x, std::int32_t& y) const;
    // Puts the hero object in front of tile (x, y).
    void DrawHero(std::int32_t x, std::int32_t y);
    // Local position of tile (x, y) under the controller.
    engine::Vec3 TileLocalPosition(std::int32_t x, std::int32_t y) const;
    NinjaHero* ninjaHero() const;
    DroidExit* exitDoor() const;

    // The keeper's copies of the running mission's counters, parts, key cards and read help
    // pages follow the state after every command; the rules never read them back.
    void SyncKeeper();

    // --- Camera (camera_rig.hpp) ---
    CameraRig cameraRig;  // its camera is set by the scene
    float CameraHalfHeight() const { return cameraRig.CameraHalfHeight(); }
    void ScrollOnMove(std::int32_t y) { cameraRig.ScrollOnMove(y); }
    void InstantScroll(float y) { cameraRig.InstantScroll(y); }
    bool CanDragCamera() const { return cameraRig.CanDragCamera(); }

    // --- Input: the board's pointer and keys, and the step and target markers ---
    BoardInput boardInput{*this};

    // Closes every open blocking dialog and unblocks input; the leave dialog's "no".
    void ContinuePlay();
    // The leave dialog's "yes" (also Return while it is open).
    void LeaveMap();

    // --- Dialogs ---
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

    // --- Showing a turn ---
    static constexpr float kHeroStepSpeed = 8;
    static constexpr float kGameOverSeconds = 2;  // failure message before the rebuild

    DroidMove* heroMove = nullptr;  // the hero's step tween, made with the hero

    engine::Sequence HeroKillEffects(engine::Vec3 pos, float pause, engine::SceneObject* bind);
    // The view of the entity with this index, or null.
    Droid* EntityView(std::int32_t index) const override;

    void ShowShieldReflex(bool rightOfScreen) override { heroStatus.ShowShieldReflex(rightOfScreen); }
    EntityEffects* Prefabs() const override;
    float EffectsVolume() const override;

    // --- Mission end ---

    // The failure sequence: input blocked, message, rebuild of the board after 2 s.
    engine::Sequence GameOver();
    engine::Sequence InactivateKillMessage();

    // Displays and entity looks brought in line with a restored state.
    void UpdateDroidsOnRewind();

    // --- What the presenters share ---
    // Flashes one of the presentation holder's effects, when it is there.
    void Flash(std::string NinjaPrefabs::*effect, engine::SceneObject& target, float scale,
               float seconds, bool inherits);
    void PlaySound(const char* clip, float pitch);
    // Every load starts a new generation; set-up sequences of an earlier load end unheard.
    std::uint64_t LoadGeneration() const { return loadGeneration_; }
    // Flashes an effect on tile (x, y), when there is one.
    void FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y, float scale,
                   float seconds);
    // A marker of this template over tile (x, y), or null when there is no such template.
    engine::SceneObject* AddMarker(const std::string& kind, std::int32_t x, std::int32_t y,
                                   std::string name);
    engine::SceneObject* TileAt(std::int32_t x, std::int32_t y) const;

protected:
    void Start() override;
    void Update() override;

private:
    // Their pages and answers sound and flash as the board does.
    friend class MissionDialogs;
    friend class MissionExit;
    void DestroyBoard();
    engine::SceneObject& AddBoardPiece(engine::SceneObject& parent, std::string name,
                                       const std::string& sprite, int order);
    const std::string* RandomSprite(const std::vector<std::string>& set);

    // Gives the table its handler for every kind of event.
    void ListenToTurns();
    // The button skills' looks.
    void ShowBandFrozen(const TurnEvent& band);
    engine::Sequence PhaseDoorVFXDelay(engine::Vec3 from, engine::Vec3 to);
    void OpenNotSecretTile(std::int32_t x, std::int32_t y);
    void ShowFailure(const TurnEvent& failed);
    // The hero and the board at once where a rewind puts them.
    void ShowRewind();
    engine::Vec3 TileWorldPosition(std::int32_t x, std::int32_t y) const;

    // The map entry of the entity with this index, or null.
    const DroidDescription* EntryOf(std::int32_t index) const;
    // The note an event asks for: its entity's own, its device's help, or a story note.
    NoteRef NoteFor(const TurnEvent& wanted) const;
    void ShowSwitchedOff(const TurnEvent& switched, Droid* droid);
    void ShowRecharge(const TurnEvent& recharged, Droid* droid);
    engine::SequenceId gameOver_ = 0;  // the failure sequence, while it runs
    MissionState state_;
    TurnEvents events_;  // the last command's, kept to reuse its room
    EventTable shown_;   // how each kind of event is shown
    // Every load starts a new generation; set-up sequences of an earlier load end unheard.
    std::uint64_t loadGeneration_ = 0;
};

}  // namespace quon
