/*
 * Starts the mission scene, runs its frame update and builds or rebuilds the board. Start takes
 * the devices and the map from the keeper and hands the map to LoadMap1, which settles the
 * MissionState first, then tears down the old board and lets the presenters draw from the new
 * state. A later call without a map, as GameOver makes, rebuilds from the description kept here.
 * SyncKeeper carries the state back to the keeper, and Update stands idle until a map has been
 * loaded.
 */
#include "mission/ninja_controller.hpp"

#include <utility>

#include "engine/engine.hpp"
#include "mission/keeper_mirror.hpp"
#include "mission/mission_start.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

// ---------------------------------------------------------------- scene start

void NinjaController::Start() {
    cameraRig.Attach(engine());
    QuonLevelMapper* keeper = QuonLevelMapper::Find(engine());
    if (keeper == nullptr) {
        return;  // nothing to play: the scene stays empty
    }
    levelMapper = keeper;
    devices = keeper->devicesToLoad;
    LoadMap1(keeper->mapL);
    inputBlocked = false;
    if (engine::SceneObject* shade = missionExit.blackShadow; shade != nullptr && shade->animation) {
        shade->animation->Play("BlackShadowOpens");
    }
    engine::SetText(hud.killMessage, "");
}

NinjaController::NinjaController() { ListenToTurns(); }

void NinjaController::Update() {
    if (!mapDescription) {
        return;  // no board to play on
    }
    boardInput.ReadPointer();
    const float dt = time().deltaTime();
    initialDelayTimer += dt;
    boardInput.CountDown(dt);
    missionExit.FollowExitTile();
    boardInput.ReadKeys();
    boardInput.DragCamera();
}

// ---------------------------------------------------------------- LoadMap1

void NinjaController::LoadMap1(std::optional<MapDescription> map) {
    const bool rebuild = !map;
    if (map) {
        mapDescription = std::move(map);
    }
    if (!mapDescription) {
        return;  // no map was ever given: nothing to rebuild
    }
    if (ninjaPrefabs == nullptr) {
        ninjaPrefabs = engine().FindComponent<NinjaPrefabs>();
    }
    // Sequences started for the previous board hold the old number and stop when they see it has
    // changed, so this must rise on every load that goes ahead.
    ++loadGeneration_;

    boardInput.freezeTimer = 0;
    if (ninjaPrefabs != nullptr) {
        ninjaPrefabs->ResetPrefabs();
    }
    // A call without a map still starts a new mission when the state has no setup yet, since
    // Rebuild needs one to work from.
    if (rebuild && state_.setup != nullptr) {
        Rebuild(state_);
    } else if (levelMapper != nullptr) {
        state_ = NewMissionFromKeeper(*mapDescription, devices, *levelMapper, engine().seed());
    } else {
        state_ = NewMission(MakeMissionSetup(*mapDescription, devices, {.seed = engine().seed()}));
    }
    hud.UpdateRewindButton();
    initialDelayTimer = 0;

    // The old views go only after the state has been replaced; everything drawn below reads the
    // new state and the new map size.
    boardView.DestroyBoard();

    const MapDescription& md = *mapDescription;
    xLen = md.XSize;
    yLen = md.YSize;
    isCurrentMapTutorial = md.isTutorial;

    // The extra rows make the box taller than the board: 7 by 13 cells give 7 * 1.3205 = 9.24 wide
    // and (13 + 6) * 1.39 = 26.41 high.
    touchAreaSize = {xScale * static_cast<float>(xLen), yScale * static_cast<float>(yLen + kTouchAreaExtraRows)};
    cameraRig.InitMainObjects(object().position(), xScale, yScale, xLen, yLen);
    boardView.InitTiles();
    cameraRig.InitCameraBounds();

    hud.ShowPanelsFor(md);

    if (levelMapper != nullptr) {
        levelMapper->ResetResources();
    }
    // Must follow ResetResources, so that the keeper ends up with the new mission's counters and
    // not the reset ones.
    SyncKeeper();
    ExitX = md.ExitX;
    ExitY = md.ExitY;

    boardView.OpenPortal();
    boardView.InitHero();
    hud.UpdateAlarmsCount();
    hud.UpdatePowerAmount();

    for (const EntitySpec& spec : state_.setup->entities) {
        boardView.NewEnemy(spec);
    }
    boardView.DrawKeyLinks();
    skillBar.InitDevices();

    if (md.YSize == 1) {
        cameraRig.InstantScroll(kOneRowCameraRow);
    } else {
        ScrollOnMove(md.heroYPos);
    }
    boardInput.ShowStepHighlights();
    StartSequence(missionExit.UpdateExitButtonPaused());
}

// ---------------------------------------------------------------- the keeper

void NinjaController::SyncKeeper() {
    if (levelMapper == nullptr) {
        return;
    }
    MirrorMission(state_, *levelMapper);
    hud.ShowResourceCounters();
}

}  // namespace quon
