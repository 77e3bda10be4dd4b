#include "mission/ninja_controller.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_exit.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "mission/hero_displays.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/mission_start.hpp"
#include "mission/keeper_mirror.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

constexpr std::int32_t kDecoratedTileChance = 8;  // a decorated tile when a draw in [0, 12] > 8
constexpr float kDecoratedTileDraw = 12.0f;
constexpr std::int32_t kRingRowsBelow = 4;
constexpr std::int32_t kRingRowsAbove = 3;
constexpr std::int32_t kLitColumnMin = 3;

}  // namespace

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
    ++loadGeneration_;

    boardInput.freezeTimer = 0;
    if (ninjaPrefabs != nullptr) {
        ninjaPrefabs->ResetPrefabs();
    }
    if (rebuild && state_.setup != nullptr) {
        Rebuild(state_);
    } else if (levelMapper != nullptr) {
        state_ = NewMissionFromKeeper(*mapDescription, devices, *levelMapper, engine().seed());
    } else {
        state_ = NewMission(MakeMissionSetup(*mapDescription, devices, {.seed = engine().seed()}));
    }
    hud.UpdateRewindButton();
    initialDelayTimer = 0;

    DestroyBoard();

    const MapDescription& md = *mapDescription;
    xLen = md.XSize;
    yLen = md.YSize;
    isCurrentMapTutorial = md.isTutorial;

    InitMainObjects();
    InitTiles();
    InitCameraBounds();

    hud.ShowPanelsFor(md);

    if (levelMapper != nullptr) {
        levelMapper->ResetResources();
    }
    SyncKeeper();
    ExitX = md.ExitX;
    ExitY = md.ExitY;

    OpenPortal();
    InitHero();
    hud.UpdateAlarmsCount();
    hud.UpdatePowerAmount();

    for (const EntitySpec& spec : state_.setup->entities) {
        NewEnemy(spec);
    }
    DrawKeyLinks();
    skillBar.InitDevices();

    if (md.YSize == 1) {
        InstantScroll(kOneRowCameraRow);
    } else {
        ScrollOnMove(md.heroYPos);
    }
    boardInput.ShowStepHighlights();
    StartSequence(missionExit.UpdateExitButtonPaused());
}

void NinjaController::DestroyBoard() {
    for (const auto& child : object().children()) {
        child->Destroy();
    }
    for (engine::SceneObject* terminal : terminals) {
        terminal->Destroy();
    }
    ninjaEnemies.Clear();
    terminals.clear();
    if (exitTile != nullptr && !exitTile->destroyed()) {
        exitTile->Destroy();
    }
    exitTile = nullptr;
    hero = nullptr;
    heroMove = nullptr;
    heroStatus.Clear();
    // The search marks stand on the tiles and went with them.
    noSecrets.clear();
}

// ---------------------------------------------------------------- board framing

void NinjaController::InitMainObjects() {
    touchAreaSize = {xScale * static_cast<float>(xLen),
                     yScale * static_cast<float>(yLen + kTouchAreaExtraRows)};
    cameraRig.InitMainObjects(object().position(), xScale, yScale, xLen, yLen);
}

void NinjaController::InitCameraBounds() { cameraRig.InitCameraBounds(); }


// ---------------------------------------------------------------- tiles

engine::Vec3 NinjaController::TileLocalPosition(std::int32_t x, std::int32_t y) const {
    const float shiftX = xScale * (1 - static_cast<float>(xLen)) / 2;
    const float shiftY = yScale * (1 - static_cast<float>(yLen)) / 2;
    return {shiftX + xScale * static_cast<float>(x), -shiftY - yScale * static_cast<float>(y), 0};
}

engine::SceneObject* NinjaController::TileAt(std::int32_t x, std::int32_t y) const {
    return tiles.Contains(x, y) ? tiles(x, y) : nullptr;
}

void NinjaController::FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y,
                                float scale, float seconds) {
    if (tiles.Contains(x, y) && tiles(x, y) != nullptr) {
        Flash(effect, *tiles(x, y), scale, seconds, false);
    }
}

engine::SceneObject* NinjaController::AddMarker(const std::string& kind, std::int32_t x, std::int32_t y,
                                                std::string name) {
    if (kind.empty() || !engine().templates().Has(kind)) {
        return nullptr;
    }
    engine::SceneObject& marker = engine().templates().Instantiate(kind, object());
    marker.SetName(std::move(name));
    engine::Vec3 p = TileLocalPosition(x, y);
    p.z -= looks::kMarkerDepth;
    marker.SetLocalPosition(p);
    return &marker;
}

const std::string* NinjaController::RandomSprite(const std::vector<std::string>& set) {
    if (set.empty()) {
        return nullptr;
    }
    const int i = engine().random().Range(0, static_cast<int>(set.size()));
    return &set[static_cast<std::size_t>(i)];
}

engine::SceneObject& NinjaController::AddBoardPiece(engine::SceneObject& parent, std::string name,
                                                    const std::string& sprite, int order) {
    engine::SceneObject& piece = engine::AddSpriteChild(parent, std::move(name), sprite, order);
    // Floor, ring and cell frames stay as built while the board lasts.
    piece.sprite->still = true;
    return piece;
}

void NinjaController::InitTiles() {
    for (engine::SceneObject* mark : noSecrets) {
        mark->Destroy();
    }
    noSecrets.clear();
    if (ninjaPrefabs == nullptr) {
        tiles = TileArray(xLen, yLen);
        return;
    }
    const hubDoorType room = mapDescription->_tileType;
    std::vector<std::string> pool = ninjaPrefabs->singleTiles;
    engine::Random& random = engine().random();

    tiles = TileArray(xLen, yLen);
    for (std::int32_t y = 0; y < yLen; ++y) {
        for (std::int32_t x = 0; x < xLen; ++x) {
            const std::string label = "tile x=" + std::to_string(x) + " y=" + std::to_string(y);
            engine::SceneObject& tile = object().AddChild(label);
            tile.SetLocalPosition(TileLocalPosition(x, y));
            const bool decorated =
                random.Range(0.0f, kDecoratedTileDraw) > kDecoratedTileChance && !pool.empty();
            if (decorated) {
                const auto pick = static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(pool.size())));
                AddBoardPiece(tile, "floor", pool[pick], looks::kDecoratedFloorOrder);
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
                if (const std::string* back = RandomSprite(ninjaPrefabs->BackTiles(room))) {
                    AddBoardPiece(tile, "back", *back, looks::kFloorOrder);
                }
            } else if (const std::string* plain = RandomSprite(ninjaPrefabs->PlainTiles(room))) {
                AddBoardPiece(tile, "floor", *plain, looks::kFloorOrder);
            }
            engine::SceneObject& cover =
                AddBoardPiece(tile, "outerTile", outerTile, looks::kCellFrameOrder);
            cover.SetLocalPosition({0, 0, -looks::kCellFrameDepth});
            tiles(x, y) = &tile;
        }
    }

    const float shiftX = xScale * (1 - static_cast<float>(xLen)) / 2;
    const float shiftY = yScale * (1 - static_cast<float>(yLen)) / 2;
    for (std::int32_t k = yLen; k < yLen + kRingRowsBelow; ++k) {
        GenerateExternalTilesLine(k, shiftX, shiftY);
    }
    for (std::int32_t k = -kRingRowsAbove; k < 0; ++k) {
        GenerateExternalTilesLine(k, shiftX, shiftY);
    }

    for (const auto& replace : mapDescription->tileReplaces) {
        const auto x = static_cast<std::int32_t>(replace[0]);
        const auto y = static_cast<std::int32_t>(replace[1]);
        const auto variant = static_cast<std::int32_t>(replace[2]);
        const auto width = static_cast<std::int32_t>(replace[3]);
        const auto* pieces = ninjaPrefabs->FloorPieces(room, width);
        if (pieces == nullptr || variant < 0 || variant >= static_cast<std::int32_t>(pieces->size()) ||
            !tiles.Contains(x, y) || !tiles.Contains(x + width - 1, y)) {
            continue;
        }
        for (std::int32_t c = x; c < x + width; ++c) {
            for (const auto& part : tiles(c, y)->children()) {
                part->SetActive(false);
            }
        }
        engine::Vec3 at = width == 3 ? tiles(x + 1, y)->position()
                                     : (tiles(x, y)->position() + tiles(x + 1, y)->position()) * 0.5f;
        engine::SceneObject& piece = AddBoardPiece(*tiles(x, y), "floorPiece",
                                                   (*pieces)[static_cast<std::size_t>(variant)],
                                                   looks::kFloorPieceOrder);
        piece.SetPosition(at);
    }
}

void NinjaController::GenerateExternalTilesLine(std::int32_t k, float shiftX, float shiftY) {
    const hubDoorType room = mapDescription->_tileType;
    const std::int32_t columns = mapDescription->XSize;
    engine::Random& random = engine().random();
    // The lit piece keeps off the ring's ends; a board too narrow for that may light any column.
    const std::int32_t lit = columns >= kLitColumnMin + 2 ? random.Range(kLitColumnMin, columns - 1)
                                                          : random.Range(0, columns);
    for (std::int32_t x = 0; x < columns; ++x) {
        const auto& set = x == lit ? ninjaPrefabs->LitRingTiles(room) : ninjaPrefabs->RingTiles(room);
        const std::string* sprite = RandomSprite(set);
        engine::SceneObject& piece =
            AddBoardPiece(object(), "tile x=" + std::to_string(x) + " y=" + std::to_string(k),
                          sprite != nullptr ? *sprite : std::string{}, looks::kFloorOrder);
        piece.SetLocalPosition(
            {shiftX + xScale * static_cast<float>(x), -shiftY - yScale * static_cast<float>(k), 0});
    }
}

// ---------------------------------------------------------------- hero and exit

void NinjaController::FindHero(std::int32_t& x, std::int32_t& y) const {
    x = state_.heroX;
    y = state_.heroY;
}

void NinjaController::DrawHero(std::int32_t x, std::int32_t y) {
    if (hero == nullptr) {
        return;
    }
    engine::Vec3 p = TileLocalPosition(x, y);
    p.z -= looks::kHeroDepth;
    hero->SetLocalPosition(p);
}

NinjaHero* NinjaController::ninjaHero() const {
    return hero != nullptr ? hero->GetComponent<NinjaHero>() : nullptr;
}

DroidExit* NinjaController::exitDoor() const {
    return exitTile != nullptr ? exitTile->GetComponent<DroidExit>() : nullptr;
}

void NinjaController::InitHero() {
    const MapDescription& md = *mapDescription;
    if (hero != nullptr && !hero->destroyed()) {
        hero->Destroy();
    }
    engine::SceneObject* made = nullptr;
    if (ninjaPrefabs != nullptr) {
        const std::string& kind = md.name == "tu1" ? ninjaPrefabs->ninjaPrefabStart
                                                   : ninjaPrefabs->ninjaPrefab;
        if (engine().templates().Has(kind)) {
            made = &engine().templates().Instantiate(kind, object());
        }
    }
    hero = made;
    heroMove = nullptr;
    if (hero != nullptr) {
        hero->SetName("Ninja");
        heroMove = &hero->AddComponent<DroidMove>();
        heroMove->SetSpeed(kHeroStepSpeed);
        heroMove->SetEnabled(false);
        NinjaHero* view = ninjaHero();
        if (view != nullptr) {
            view->SetController(this);
            view->SetBounds(object().TransformPoint(TileLocalPosition(0, 0)).x,
                            object().TransformPoint(TileLocalPosition(md.XSize - 1, 0)).x);
        }

        // Status displays, hidden until a skill shows them.
        engine::SceneObject& body =
            view != nullptr && view->animatedPart != nullptr ? *view->animatedPart : *hero;
        heroStatus.Build(*hero, body);
    }
    DrawHero(state_.heroX, state_.heroY);
    heroStatus.ShowFacing();
}

void NinjaController::OpenPortal() {
    if (!engine().templates().Has(portalPrefab)) {
        return;
    }
    engine::SceneObject* tile = TileAt(ExitX, ExitY);
    engine::Vec3 at = tile != nullptr ? tile->position() : object().position();
    at.z -= looks::kExitDepth;
    exitTile = &engine().templates().Instantiate(portalPrefab, object(), at);
    if (DroidExit* door = exitDoor()) {
        door->_doorType = mapDescription->_tileType;
    }
}

// ---------------------------------------------------------------- entities

void NinjaController::NewEnemy(const EntitySpec& spec) {
    const auto kind = droidPrefabs.GetPrefabType(spec.type);
    engine::SceneObject* tile = TileAt(spec.x, spec.y);
    if (!kind || tile == nullptr || !engine().templates().Has(*kind)) {
        return;
    }
    engine::Vec3 at = tile->position();
    at.z -= looks::kEntityDepth;
    engine::SceneObject& made = engine().templates().Instantiate(*kind, object(), at);
    Droid* droid = made.GetComponent<Droid>();
    if (droid == nullptr) {
        made.Destroy();
        return;
    }
    droid->artifactType = spec.artifactType;
    made.SetName(std::string(*kind));
    droid->TakeEntry(*spec.description);
    droid->Place(*this, tiles, hero, spec.index);
    ninjaEnemies.Add(spec.index, droid);
}

EntityEffects* NinjaController::Prefabs() const { return ninjaPrefabs; }

Droid* NinjaController::EntityView(std::int32_t index) const { return ninjaEnemies.Find(index); }

float NinjaController::EffectsVolume() const {
    const QuonLevelMapper* keeper = levelMapper != nullptr ? levelMapper : QuonLevelMapper::Find(engine());
    return keeper != nullptr ? keeper->currentSFXVolume : 1.0f;
}

// ---------------------------------------------------------------- counters

void NinjaController::SyncKeeper() {
    if (levelMapper == nullptr) {
        return;
    }
    MirrorMission(state_, *levelMapper);
    hud.ShowResourceCounters();
}

}  // namespace quon
