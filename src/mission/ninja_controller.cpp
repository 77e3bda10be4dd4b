#include "mission/ninja_controller.hpp"

#include <cmath>
#include <utility>

#include "engine/camera.hpp"
#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_exit.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

constexpr std::int32_t kAlarmDisplayLimit = 5;  // the counter always reads "n/5"
constexpr engine::Color kRewindUnavailable = engine::Color::Rgb8(175, 230, 231, 255);
constexpr std::int32_t kDecoratedTileChance = 8;  // a decorated tile when a draw in [0, 12] > 8
constexpr float kDecoratedTileDraw = 12.0f;
constexpr std::int32_t kRingRowsBelow = 4;
constexpr std::int32_t kRingRowsAbove = 3;
constexpr std::int32_t kLitColumnMin = 3;

}  // namespace

// ---------------------------------------------------------------- scene start

void NinjaController::Start() {
    if (exitButton != nullptr) {
        exitButtonInitialPos = exitButton->localPosition();
        exitButtonHome_ = exitButton->rect;
    }
    if (mainCamera == nullptr) {
        mainCamera = engine().mainCamera();
    }
    if (mainCamera != nullptr && cameraMove == nullptr) {
        cameraMove = mainCamera->object().GetComponent<DroidMove>();
    }
    QuonLevelMapper* keeper = QuonLevelMapper::Find(engine());
    if (keeper == nullptr) {
        return;  // nothing to play: the scene stays empty
    }
    levelMapper = keeper;
    devices = keeper->devicesToLoad;
    LoadMap1(keeper->mapL);
    inputBlocked = false;
    if (blackShadow != nullptr && blackShadow->animation) {
        blackShadow->animation->Play("BlackShadowOpens");
    }
    engine::SetText(killMessage, "");
}

// ---------------------------------------------------------------- LoadMap1

void NinjaController::LoadMap1(std::optional<MapDescription> map) {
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

    freezeTimer = 0;
    current_action = NinjaAction::none;
    if (ninjaPrefabs != nullptr) {
        ninjaPrefabs->ResetPrefabs();
    }

    ninjaValues = NinjaValues{};
    stepStorage = NinjaValuesStorage{};
    rewindsLimit = levelMapper != nullptr ? levelMapper->mapRewindsLimit
                                          : QuonLevelMapper::kDefaultRewindsLimit;
    UpdateRewindButton();
    initialDelayTimer = 0;

    DestroyBoard();

    const MapDescription& md = *mapDescription;
    xLen = md.XSize;
    yLen = md.YSize;
    grid = BoardArray<std::int64_t>(md.XSize, md.YSize);
    isCurrentMapTutorial = md.isTutorial;

    InitMainObjects();
    InitTiles();
    InitCameraBounds();

    if (isCurrentMapTutorial) {
        engine::SetActive(alarmPanel, md.showAlarms);
        engine::SetActive(resourcePanel, md.showResources);
        engine::SetActive(devicePanel, false);
    } else {
        engine::SetActive(devicePanel, true);
        InitDevices();
    }

    ResetQuonResources();
    ExitX = md.ExitX;
    ExitY = md.ExitY;

    StartSequence(OpenPortal());
    StartSequence(InitHero());

    ResetAlarms();
    ResetPowerAmount();

    for (const DroidDescription* entry : md.AllEntries()) {
        const DroidDescription& d = *entry;
        if (!d.active) {
            continue;
        }
        StartSequence(NewEnemy(d.xpos, d.ypos, d.lookR, d.droidType, d.index, MapDescription{},
                               d.artifactType, d.QuonSchemeTier, d.alarmSupressFactor,
                               d.lootAmount, d.ninjaDevice, d.mapKey, d.secretType, d.note,
                               d.isBlockFull, d.droidHelpImage, d._BlockType, d.RadarRadius));
    }

    // Key-door links. Their colours and lines, the trap gun lines and the devices' passive and
    // mission-start skills (after 0.1 s) are started here too once they exist.
    for (const KeyTileConnection& link : md.keyTileConnections) {
        StartSequence(BuildKeyTileConnection(link.key, link.tile, MapDescription{}));
    }

    if (md.YSize == 1) {
        InstantScroll(kOneRowCameraRow);
    } else {
        ScrollOnMove(md.heroYPos);
    }
    ShowStepHighlights();
    StartSequence(UpdateExitButtonPaused());

    StartSequence(PausedStepSave(kFirstSnapshotDelay));

    // Entities register 0.02 s from now and store their own first snapshot then; the table
    // is normally empty here.
    for (const auto& [index, droid] : ninjaEnemies) {
        droid->SaveStep();
    }
}

void NinjaController::DestroyBoard() {
    for (const auto& child : object().children()) {
        child->Destroy();
    }
    for (engine::SceneObject* terminal : terminals) {
        terminal->Destroy();
    }
    ninjaEnemies.Clear();
    blockedTiles.clear();
    terminals.clear();
    if (exitTile != nullptr && !exitTile->destroyed()) {
        exitTile->Destroy();
    }
    exitTile = nullptr;
    hero = nullptr;
    heroMove = nullptr;
    heroDisplay = hackVFX = diagonalDisplay = invisibilityDisplay = shield = compass = nullptr;
    // The search marks stand on the tiles and went with them.
    noSecrets.clear();
}

// ---------------------------------------------------------------- board framing

void NinjaController::InitMainObjects() {
    touchAreaSize = {xScale * static_cast<float>(xLen),
                     yScale * static_cast<float>(yLen + kTouchAreaExtraRows)};
    const float aspect = mainCamera != nullptr ? mainCamera->aspect() : kDefaultAspect;
    halfHeight_ = xScale * static_cast<float>(xLen) / aspect / 2;
    engine::Vec3 cameraPos = object().position();
    cameraPos.z -= kBoardCameraDistance;
    cameraPos.y += yScale * static_cast<float>(yLen) / 2 - halfHeight_;
    if (mainCamera != nullptr) {
        mainCamera->orthographicSize = halfHeight_;
        mainCamera->object().SetPosition(cameraPos);
    }
    cellsOnScreen = 2 * halfHeight_ / yScale;
    initialCameraPos = cameraPos;
}

void NinjaController::InitCameraBounds() {
    scrollUpBound = initialCameraPos.y + 2 * halfHeight_ / 12;
    scrollDownBound =
        initialCameraPos.y - ((static_cast<float>(yLen) + 2) * 1.28f - 2 * halfHeight_);
}

// ---------------------------------------------------------------- tiles

engine::Vec3 NinjaController::TileLocalPosition(std::int32_t x, std::int32_t y) const {
    const float shiftX = xScale * (1 - static_cast<float>(xLen)) / 2;
    const float shiftY = yScale * (1 - static_cast<float>(yLen)) / 2;
    return {shiftX + xScale * static_cast<float>(x), -shiftY - yScale * static_cast<float>(y), 0};
}

engine::SceneObject* NinjaController::TileAt(std::int32_t x, std::int32_t y) const {
    return tiles.Contains(x, y) ? tiles(x, y) : nullptr;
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
    engine::SceneObject& piece = parent.AddChild(std::move(name));
    engine::SpriteLook look;
    look.name = sprite;
    look.sortingOrder = order;
    piece.sprite = look;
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
    for (std::int32_t row = 0; row < grid.YSize(); ++row) {
        for (std::int32_t column = 0; column < grid.XSize(); ++column) {
            if ((grid(column, row) & heroMask) > 0) {
                x = column;
                y = row;
                return;
            }
        }
    }
}

void NinjaController::SetHeroPosition(std::int32_t x, std::int32_t y) {
    XPos = x;
    YPos = y;
    if (grid.Contains(x, y)) {
        grid(x, y) |= heroMask;
    }
    DrawHero(x, y);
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

engine::Sequence NinjaController::InitHero() {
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
        std::int32_t x = 0;
        std::int32_t y = 0;
        FindHero(x, y);
        DrawHero(x, y);

        // Status displays, hidden until a skill shows them.
        auto display = [this](const char* name) {
            engine::SceneObject& d = hero->AddChild(name);
            engine::TextLook text;
            text.sortingOrder = looks::kHeroOverlayOrder;
            d.text = text;
            d.SetActive(false);
            return &d;
        };
        heroDisplay = display("heroDisplay");
        diagonalDisplay = display("diagonalDisplay");
        invisibilityDisplay = display("invisibilityDisplay");
        engine::SceneObject& body =
            view != nullptr && view->animatedPart != nullptr ? *view->animatedPart : *hero;
        hackVFX = &body.AddChild("hackVFX");
        hackVFX->AddChild("connected").SetActive(false);
        hackVFX->SetActive(false);
        shield = &hero->AddChild("shield");
        shield->SetLocalPosition({0, 0, -looks::kShieldLocalDepth});
        shield->SetActive(false);
        compass = &hero->AddChild("compass");
        compass->SetActive(false);
    }
    SetHeroPosition(md.heroXPos, md.heroYPos);
    // The first snapshot is the start of the attempt: a rewind to it puts the hero back here.
    ninjaValues.currentX = ninjaValues.oldX = md.heroXPos;
    ninjaValues.currentY = ninjaValues.oldY = md.heroYPos;
    ninjaValues.stealSteps = -1;
    ninjaValues.stealKill = false;
    ninjaValues.shotsSurvive = 0;
    ninjaValues.reflectShotBack = false;
    co_await engine::Wait(initialDelay);
}

engine::Sequence NinjaController::OpenPortal() {
    const std::uint64_t generation = loadGeneration_;
    co_await engine::Wait(0);
    if (generation != loadGeneration_ || !engine().templates().Has(portalPrefab)) {
        co_return;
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

engine::Sequence NinjaController::NewEnemy(
    std::int32_t x, std::int32_t y, bool lookR, DroidType ninjaDroidType, std::int32_t index,
    MapDescription /*mapDesc*/, ArtifactType artifactType, std::int32_t QuonSchemeTier,
    std::int32_t alrmSF, std::int32_t ltAmount, NinjaDevice nDevice, std::optional<MapKey> mapKey,
    SecretType secretType, NoteRef note, bool isBlockFull, std::string droidHelpImage,
    blockType _bType, std::int32_t RadarRadius) {
    const std::uint64_t generation = loadGeneration_;
    const auto kind = droidPrefabs.GetPrefabType(ninjaDroidType);
    engine::SceneObject* tile = TileAt(x, y);
    if (!kind || tile == nullptr || !engine().templates().Has(*kind)) {
        co_return;
    }
    engine::Vec3 at = tile->position();
    at.z -= looks::kEntityDepth;
    // Made under the controller at once, so a reload within the wait takes it away too.
    engine::SceneObject& made = engine().templates().Instantiate(*kind, object(), at);
    Droid* droid = made.GetComponent<Droid>();
    if (droid == nullptr) {
        made.Destroy();
        co_return;
    }
    droid->artifactType = artifactType;

    co_await engine::Wait(kEntityRegistrationDelay);
    if (generation != loadGeneration_) {
        co_return;
    }

    made.SetName(std::string(*kind));
    switch (ninjaDroidType) {
        case DroidType::card:
            if (auto* card = dynamic_cast<DroidCard*>(droid)) {
                card->alarmSupressFactor = alrmSF;
                card->ninjaDevice = std::move(nDevice);
                card->lootAmount = ltAmount;
                card->QuonSchemeTier = QuonSchemeTier;
                card->mapKey = mapKey;
                card->QuonNote = note;
            }
            break;
        case DroidType::secretCard:
            if (auto* secret = dynamic_cast<DroidSecretCard*>(droid)) {
                secret->artifactType = artifactType;
                secret->alarmSupressFactor = alrmSF;
                secret->SetSecretType(secretType);
                secret->lootAmount = ltAmount;
                secret->ninjaDevice = std::move(nDevice);
                secret->QuonSchemeTier = QuonSchemeTier;
                secret->mapKey = mapKey;
                secret->QuonNote = note;
            }
            break;
        case DroidType::linecard:
            if (auto* sensor = dynamic_cast<DroidLineCard*>(droid)) {
                sensor->droidHelpImage = std::move(droidHelpImage);
                sensor->QuonNote = note;
            }
            break;
        case DroidType::blocked:
            if (auto* barrier = dynamic_cast<DroidBlocked*>(droid)) {
                barrier->SetBlockFull(isBlockFull);
                barrier->SetBlockType(_bType);
                blockedTiles.push_back(barrier);
            }
            break;
        case DroidType::droidRadar:
            if (auto* radar = dynamic_cast<DroidRadar*>(droid)) {
                radar->RadarRadius = RadarRadius;
            }
            break;
        default: break;
    }

    droid->SetTiles(&tiles);
    droid->SetSize(xLen, yLen);
    droid->SetNewEnemy(x, y, lookR);
    droid->SetHero(hero);
    droid->SetController(this);
    droid->SetFellows(&ninjaEnemies);
    droid->index = index;
    if (!ninjaEnemies.Add(index, droid)) {
        // A second entry under a taken index never acts; it must not stand on the board either.
        if (ninjaDroidType == DroidType::blocked) {
            blockedTiles.pop_back();
        }
        made.Destroy();
    }
}

engine::Sequence NinjaController::PausedStepSave(float delay) {
    const std::uint64_t generation = loadGeneration_;
    co_await engine::Wait(delay);
    if (generation == loadGeneration_) {
        stepStorage.Add(ninjaValues, 0);
    }
}

engine::Sequence NinjaController::BuildKeyTileConnection(std::int32_t ki, std::int32_t ti,
                                                         MapDescription mapDesc) {
    const std::uint64_t generation = loadGeneration_;
    co_await engine::Wait(kKeyLinkDelay);
    if (generation != loadGeneration_) {
        co_return;
    }
    Droid* key = ninjaEnemies.Find(ki);
    auto* door = dynamic_cast<DroidBlocked*>(ninjaEnemies.Find(ti));
    if (key != nullptr && door != nullptr) {
        key->SetConnectedBlockedTile(door);
    }
    mapDesc.keyTileConnections.emplace_back(ki, ti);
}

// ---------------------------------------------------------------- counters

void NinjaController::ShowCounter(engine::SceneObject* label, std::int32_t value) const {
    engine::SetText(label, std::to_string(value));
}

void NinjaController::ResetAlarms() {
    ninjaValues.alarms = 0;
    UpdateAlarmsCount();
}

void NinjaController::UpdateAlarmsCount() {
    engine::SetText(alarmsCount, std::to_string(ninjaValues.alarms) + "/" + std::to_string(kAlarmDisplayLimit));
}

void NinjaController::ResetQuonResources() {
    if (levelMapper == nullptr) {
        return;
    }
    levelMapper->ResetResources();
    ShowCounter(quonSchemesDisplay, levelMapper->mapCollectedQuonSchemes);
    ShowCounter(quonMetalsDisplay, levelMapper->mapCollectedQuonMetals);
    ShowCounter(quonBatteriesDisplay, levelMapper->mapCollectedQuonBatteries);
    ShowCounter(quonChipsDisplay, levelMapper->mapCollectedQuonChips);
}

void NinjaController::UpdateRewindButton() {
    const std::int32_t limit = levelMapper != nullptr ? levelMapper->mapRewindsLimit
                                                      : QuonLevelMapper::kDefaultRewindsLimit;
    const engine::Color colour = stepStorage.steps >= 0 && rewindsLimit > 0
                                     ? engine::Color::White()
                                     : kRewindUnavailable;
    if (rewindButton != nullptr && rewindButton->sprite) {
        if (ninjaPrefabs != nullptr) {
            rewindButton->sprite->name = ninjaPrefabs->activeUndo;
        }
        rewindButton->sprite->tint = colour;
    }
    engine::SetText(resetDisplay, std::to_string(rewindsLimit) + "/" + std::to_string(limit));
    if (resetDisplay != nullptr && resetDisplay->text) {
        resetDisplay->text->color = colour;
    }
}

void NinjaController::InitDevices() {
    // A new attempt starts with no skill effects and full suit energy; the equipped devices
    // add their buttons and skills on top of this.
    ninjaValues.invisible = false;
    ninjaValues.invisibleLimit = 0;
    ninjaValues.diagonalStepActive = false;
    ninjaValues.diagonalStepLimit = 0;
    ninjaValues.powerToUseLimit = initialPowerToUse;
    ninjaValues.powerToUse = initialPowerToUse;
    ninjaValues.shotsSurvive = 0;
    ninjaValues.reflectShotBack = false;
}

void NinjaController::ResetPowerAmount() {
    ninjaValues.powerToUse = ninjaValues.powerToUseLimit;
    UpdatePowerAmount();
}

void NinjaController::UpdatePowerAmount() {
    engine::SetText(powerAmount, std::to_string(ninjaValues.powerToUse) + "/" +
                             std::to_string(ninjaValues.powerToUseLimit));
}

// ---------------------------------------------------------------- hacking and dialogs

void NinjaController::HackingConnect(bool noMessage) {
    if (!noMessage) {
        if (NinjaHero* view = ninjaHero()) {
            view->PlayMessage("Drone Connected");
        }
        engine::SetActive(heroDisplay, true);
    }
    if (hackVFX != nullptr) {
        engine::SetActive(hackVFX->child(0), true);
    }
}

void NinjaController::HackingDisconnect(bool noMessage) {
    if (!noMessage) {
        if (NinjaHero* view = ninjaHero()) {
            view->PlayMessage("Drone Disconnected");
        }
        engine::SetActive(heroDisplay, false);
    }
    if (hackVFX != nullptr) {
        engine::SetActive(hackVFX->child(0), false);
    }
}

void NinjaController::HackingComplete() {
    if (NinjaHero* view = ninjaHero()) {
        view->PlayMessage("Drone hacked");
    }
    engine::SetActive(heroDisplay, false);
}

}  // namespace quon
