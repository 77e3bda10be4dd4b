// The board on screen: its tiles and the ring around them, the exit portal, the hero and a
// view for every entity of the state.
#include "mission/board_view.hpp"

#include <algorithm>
#include <utility>
#include <vector>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"
#include "entities/droid_exit.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_move.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon {

namespace {

constexpr std::int32_t kDecoratedTileChance = 8;  // a decorated tile when a draw in [0, 12] > 8
constexpr float kDecoratedTileDraw = 12.0f;
// Row numbers grow downward, so with nine rows the ring takes rows 9 to 12 under the board and -3
// to -1 over it.
constexpr std::int32_t kRingRowsBelow = 4;
constexpr std::int32_t kRingRowsAbove = 3;
constexpr std::int32_t kLitColumnMin = 3;
constexpr float kKillEffectSeconds = 1.0f;
constexpr float kCollisionPitch = 2.0f;
// A flat detail or a map's floor piece is drawn a little darker than the floor's own art, so it
// reads as part of the floor and never as something standing on it.
constexpr engine::Color kFloorDetailTint{0.8f, 0.8f, 0.8f, 1};

// The cells nothing ever walks on: those of a full block that no key opens.
std::vector<bool> FixedWallCells(const MapDescription& map) {
    // The clamp to zero keeps a negative product from turning into a huge unsigned size.
    std::vector<bool> walls(static_cast<std::size_t>(std::max(0, map.XSize * map.YSize)), false);
    for (const DroidDescription& block : map.blocks1) {
        // A key link names its target by the block's index, so one matching link is enough to
        // count the block as openable.
        const bool opened = std::any_of(map.keyTileConnections.begin(), map.keyTileConnections.end(),
                                        [&](const KeyTileConnection& link) { return link.tile == block.index; });
        if (block.droidType != DroidType::blocked || !block.active || !block.isBlockFull || opened) continue;
        // A column outside the board would otherwise mark a cell in another row: with seven
        // columns, x = 7 in row 0 gives index 7, which is column 0 of row 1.
        if (block.xpos < 0 || block.xpos >= map.XSize || block.ypos < 0 || block.ypos >= map.YSize) continue;
        // Cells are stored row by row. InitTiles reads them back with the mission's own column
        // count, so that count has to equal the map's XSize.
        walls[static_cast<std::size_t>(block.ypos * map.XSize + block.xpos)] = true;
    }
    return walls;
}

}  // namespace

// ---------------------------------------------------------------- building and destroying

void BoardView::DestroyBoard() {
    // This takes the tiles, ring, hero and entity views, which hang under the mission's object.
    // The tile array itself is not reset here: InitTiles replaces it, and has to run before tiles
    // are looked up again.
    for (const auto& child : mission_.object().children()) {
        child->Destroy();
    }
    for (engine::SceneObject* terminal : terminals) {
        terminal->Destroy();
    }
    ninjaEnemies.Clear();
    terminals.clear();
    // The portal is also made under the mission's object, so the loop above may already have
    // destroyed it.
    if (exitTile != nullptr && !exitTile->destroyed()) {
        exitTile->Destroy();
    }
    // DrawHero, ninjaHero and exitDoor test these pointers for null, which makes them harmless
    // between two boards.
    exitTile = nullptr;
    hero = nullptr;
    heroMove = nullptr;
    mission_.heroStatus.Clear();
    // The search marks stand on the tiles and went with them.
    noSecrets.clear();
}

// ---------------------------------------------------------------- tiles

engine::Vec3 BoardView::TileLocalPosition(std::int32_t x, std::int32_t y) const {
    // The shifts centre the board on the mission's object. Seven columns at scale 1 give a shift
    // of -3, so the columns run from -3 to 3. The y term is negated to put row 0 at the top.
    const float shiftX = mission_.xScale * (1 - static_cast<float>(mission_.xLen)) / 2;
    const float shiftY = mission_.yScale * (1 - static_cast<float>(mission_.yLen)) / 2;
    return {shiftX + mission_.xScale * static_cast<float>(x), -shiftY - mission_.yScale * static_cast<float>(y), 0};
}

// A cell without a tile object still gets a position, worked out from the board's layout, so this
// also serves coordinates outside the tile array.
engine::Vec3 BoardView::TileWorldPosition(std::int32_t x, std::int32_t y) const {
    return tiles.Contains(x, y) && tiles(x, y) != nullptr
               ? tiles(x, y)->position()
               : mission_.object().TransformPoint(TileLocalPosition(x, y));
}

engine::SceneObject* BoardView::TileAt(std::int32_t x, std::int32_t y) const {
    return tiles.Contains(x, y) ? tiles(x, y) : nullptr;
}

// The caller picks the effect by pointing at the NinjaPrefabs member that holds its template name.
// A cell off the board or without a tile is passed over silently.
void BoardView::FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y,
                                float scale, float seconds) {
    if (tiles.Contains(x, y) && tiles(x, y) != nullptr) {
        mission_.Flash(effect, *tiles(x, y), scale, seconds, false);
    }
}

// The marker hangs under the mission's object and not under the tile, so hiding a tile's pieces
// leaves it visible. Callers have to expect null.
engine::SceneObject* BoardView::AddMarker(const std::string& kind, std::int32_t x, std::int32_t y,
                                                std::string name) {
    if (kind.empty() || !mission_.engine().templates().Has(kind)) {
        return nullptr;
    }
    engine::SceneObject& marker = mission_.engine().templates().Instantiate(kind, mission_.object());
    marker.SetName(std::move(name));
    engine::Vec3 p = TileLocalPosition(x, y);
    // The board camera sits at a smaller z than the board, so subtracting depth brings an object
    // towards the viewer.
    p.z -= looks::kMarkerDepth;
    marker.SetLocalPosition(p);
    return &marker;
}

// The result points into the set it was given and is valid only while that set stays unchanged. An
// empty set gives null and uses up no random draw.
const std::string* BoardView::RandomSprite(const std::vector<std::string>& set) {
    if (set.empty()) {
        return nullptr;
    }
    const int i = mission_.engine().random().Range(0, static_cast<int>(set.size()));
    return &set[static_cast<std::size_t>(i)];
}

engine::SceneObject& BoardView::AddBoardPiece(engine::SceneObject& parent, std::string name,
                                                    const std::string& sprite, int order) {
    engine::SceneObject& piece = engine::AddSpriteChild(parent, std::move(name), sprite, order);
    // Floor, ring and cell frames stay as built while the board lasts.
    piece.sprite->still = true;
    return piece;
}

// Builds the cells first, then the ring rows, and applies the map's floor pieces last, because
// those hide what the finished cells already contain.
void BoardView::InitTiles() {
    // DestroyBoard empties this list, so there are marks to remove here only when the tiles are
    // rebuilt without it.
    for (engine::SceneObject* mark : noSecrets) {
        mark->Destroy();
    }
    noSecrets.clear();
    if (mission_.ninjaPrefabs == nullptr) {
        // Without templates the array still takes the board's size, but no tile object is put into
        // it.
        tiles = TileArray(mission_.xLen, mission_.yLen);
        return;
    }
    const hubDoorType room = mission_.mapDescription->_tileType;
    // These are copies because the loop below removes each piece it uses. A list entry thus
    // appears at most once on a board, and the shared lists stay whole for the next one.
    std::vector<std::string> details = mission_.ninjaPrefabs->floorDetails;
    std::vector<std::string> machines = mission_.ninjaPrefabs->wallMachines;
    const std::vector<bool> walls = FixedWallCells(*mission_.mapDescription);
    engine::Random& random = mission_.engine().random();

    tiles = TileArray(mission_.xLen, mission_.yLen);
    for (std::int32_t y = 0; y < mission_.yLen; ++y) {
        for (std::int32_t x = 0; x < mission_.xLen; ++x) {
            const std::string label = "tile x=" + std::to_string(x) + " y=" + std::to_string(y);
            engine::SceneObject& tile = mission_.object().AddChild(label);
            tile.SetLocalPosition(TileLocalPosition(x, y));
            const bool wall = walls[static_cast<std::size_t>(y * mission_.xLen + x)];
            std::vector<std::string>& pool = wall ? machines : details;
            // The draw comes before the test for an empty pool, so each cell uses it up even after
            // the pieces have run out. An even draw passes 8 of 12 for about a third of the cells.
            const bool decorated =
                random.Range(0.0f, kDecoratedTileDraw) > kDecoratedTileChance && !pool.empty();
            if (decorated) {
                const auto pick = static_cast<std::size_t>(
                    random.Range(0, static_cast<int>(pool.size())));
                engine::SceneObject& piece = AddBoardPiece(tile, "floor", pool[pick], looks::kDecoratedFloorOrder);
                // Erasing has to wait until the piece is built, since the sprite name is passed as
                // a reference into this pool.
                pool.erase(pool.begin() + static_cast<std::ptrdiff_t>(pick));
                // A machine stands in its room's frame; a detail lies in the plain floor.
                const std::string* under = wall ? RandomSprite(mission_.ninjaPrefabs->BackTiles(room))
                                                : RandomSprite(mission_.ninjaPrefabs->PlainTiles(room));
                if (!wall) piece.sprite->tint = kFloorDetailTint;
                if (under != nullptr) AddBoardPiece(tile, wall ? "back" : "under", *under, looks::kFloorOrder);
            } else if (const std::string* plain = RandomSprite(mission_.ninjaPrefabs->PlainTiles(room))) {
                // Wall cells that were not decorated get plain floor too. If the room has no plain
                // tiles, the cell is left with its frame alone.
                AddBoardPiece(tile, "floor", *plain, looks::kFloorOrder);
            }
            engine::SceneObject& cover =
                AddBoardPiece(tile, "outerTile", outerTile, looks::kCellFrameOrder);
            cover.SetLocalPosition({0, 0, -looks::kCellFrameDepth});
            tiles(x, y) = &tile;
        }
    }

    const float shiftX = mission_.xScale * (1 - static_cast<float>(mission_.xLen)) / 2;
    const float shiftY = mission_.yScale * (1 - static_cast<float>(mission_.yLen)) / 2;
    for (std::int32_t k = mission_.yLen; k < mission_.yLen + kRingRowsBelow; ++k) {
        GenerateExternalTilesLine(k, shiftX, shiftY);
    }
    for (std::int32_t k = -kRingRowsAbove; k < 0; ++k) {
        GenerateExternalTilesLine(k, shiftX, shiftY);
    }

    // An entry holds column, row, variant and width, in that order, and covers a run of cells to
    // the right of its column.
    for (const auto& replace : mission_.mapDescription->tileReplaces) {
        const auto x = static_cast<std::int32_t>(replace[0]);
        const auto y = static_cast<std::int32_t>(replace[1]);
        const auto variant = static_cast<std::int32_t>(replace[2]);
        const auto width = static_cast<std::int32_t>(replace[3]);
        const auto* pieces = mission_.ninjaPrefabs->FloorPieces(room, width);
        // A bad entry is skipped before anything is hidden, so its cells keep their own art.
        // Checking both ends of the run covers the cells between them.
        if (pieces == nullptr || variant < 0 || variant >= static_cast<std::int32_t>(pieces->size()) ||
            !tiles.Contains(x, y) || !tiles.Contains(x + width - 1, y)) {
            continue;
        }
        // The pieces are switched off and not destroyed, the cell frame among them. The new piece
        // is added only afterwards and so stays visible, but a later entry covering its first cell
        // would hide it in turn.
        for (std::int32_t c = x; c < x + width; ++c) {
            for (const auto& part : tiles(c, y)->children()) {
                part->SetActive(false);
            }
        }
        // A width of 3 centres on the middle tile, and otherwise the centre lies halfway between
        // the first two. From column 2, a three-wide piece sits on column 3 and a two-wide one at
        // 2.5.
        engine::Vec3 at = width == 3 ? tiles(x + 1, y)->position()
                                     : (tiles(x, y)->position() + tiles(x + 1, y)->position()) * 0.5f;
        engine::SceneObject& piece = AddBoardPiece(*tiles(x, y), "floorPiece",
                                                   (*pieces)[static_cast<std::size_t>(variant)],
                                                   looks::kFloorPieceOrder);
        // The map lays its pieces over cells the hero crosses: they lie in the floor as details do.
        piece.sprite->tint = kFloorDetailTint;
        // The piece is a child of the run's first tile, so it is placed by world position to sit
        // over the centre of the run.
        piece.SetPosition(at);
    }
}

// Ring pieces follow the same position formula as the cells, but are not entered in the tile
// array, so TileAt returns null for their rows.
void BoardView::GenerateExternalTilesLine(std::int32_t k, float shiftX, float shiftY) {
    const hubDoorType room = mission_.mapDescription->_tileType;
    const std::int32_t columns = mission_.mapDescription->XSize;
    engine::Random& random = mission_.engine().random();
    // The lit piece keeps off the ring's ends; a board too narrow for that may light any column.
    const std::int32_t lit = columns >= kLitColumnMin + 2 ? random.Range(kLitColumnMin, columns - 1)
                                                          : random.Range(0, columns);
    for (std::int32_t x = 0; x < columns; ++x) {
        const auto& set = x == lit ? mission_.ninjaPrefabs->LitRingTiles(room) : mission_.ninjaPrefabs->RingTiles(room);
        const std::string* sprite = RandomSprite(set);
        engine::SceneObject& piece =
            AddBoardPiece(mission_.object(), "tile x=" + std::to_string(x) + " y=" + std::to_string(k),
                          sprite != nullptr ? *sprite : std::string{}, looks::kFloorOrder);
        piece.SetLocalPosition(
            {shiftX + mission_.xScale * static_cast<float>(x), -shiftY - mission_.yScale * static_cast<float>(k), 0});
    }
}

// ---------------------------------------------------------------- hero and exit

void BoardView::FindHero(std::int32_t& x, std::int32_t& y) const {
    // The cell comes from the mission state and not from the hero object, which may be missing.
    x = mission_.State().heroX;
    y = mission_.State().heroY;
}

// Sets the position at once, without using the step tween.
void BoardView::DrawHero(std::int32_t x, std::int32_t y) {
    if (hero == nullptr) {
        return;
    }
    engine::Vec3 p = TileLocalPosition(x, y);
    p.z -= looks::kHeroDepth;
    hero->SetLocalPosition(p);
}

NinjaHero* BoardView::ninjaHero() const {
    return hero != nullptr ? hero->GetComponent<NinjaHero>() : nullptr;
}

DroidExit* BoardView::exitDoor() const {
    return exitTile != nullptr ? exitTile->GetComponent<DroidExit>() : nullptr;
}

void BoardView::InitHero() {
    const MapDescription& md = *mission_.mapDescription;
    // Lets the hero be rebuilt on a standing board; after DestroyBoard the pointer is already
    // null.
    if (hero != nullptr && !hero->destroyed()) {
        hero->Destroy();
    }
    engine::SceneObject* made = nullptr;
    if (mission_.ninjaPrefabs != nullptr) {
        const std::string& kind = md.name == "tu1" ? mission_.ninjaPrefabs->ninjaPrefabStart
                                                   : mission_.ninjaPrefabs->ninjaPrefab;
        if (mission_.engine().templates().Has(kind)) {
            made = &mission_.engine().templates().Instantiate(kind, mission_.object());
        }
    }
    hero = made;
    // The previous tween belonged to the previous hero object, so it must not outlive it here.
    heroMove = nullptr;
    if (hero != nullptr) {
        hero->SetName("Ninja");
        heroMove = &hero->AddComponent<DroidMove>();
        heroMove->SetSpeed(kHeroStepSpeed);
        heroMove->SetEnabled(false);
        NinjaHero* view = ninjaHero();
        if (view != nullptr) {
            view->SetController(&mission_);
            // The limits are the world x of the first and last column's centres, which for seven
            // columns at scale 1 are 3 to either side of the board's middle.
            view->SetBounds(mission_.object().TransformPoint(TileLocalPosition(0, 0)).x,
                            mission_.object().TransformPoint(TileLocalPosition(md.XSize - 1, 0)).x);
        }

        // Status displays, hidden until a skill shows them.
        engine::SceneObject& body =
            view != nullptr && view->animatedPart != nullptr ? *view->animatedPart : *hero;
        // The displays are built on the hero just made, which is why ShowFacing comes after this.
        mission_.heroStatus.Build(*hero, body);
    }
    DrawHero(mission_.State().heroX, mission_.State().heroY);
    mission_.heroStatus.ShowFacing();
}

void BoardView::OpenPortal() {
    if (!mission_.engine().templates().Has(portalPrefab)) {
        return;
    }
    // The exit's tile has to exist by now, so InitTiles comes first. Without a tile the portal
    // opens at the mission object's position.
    engine::SceneObject* tile = TileAt(mission_.ExitX, mission_.ExitY);
    engine::Vec3 at = tile != nullptr ? tile->position() : mission_.object().position();
    at.z -= looks::kExitDepth;
    exitTile = &mission_.engine().templates().Instantiate(portalPrefab, mission_.object(), at);
    if (DroidExit* door = exitDoor()) {
        door->_doorType = mission_.mapDescription->_tileType;
    }
}

engine::Sequence BoardView::HeroKillEffects(engine::Vec3 pos, float pause,
                                                  engine::SceneObject* bind) {
    // The board can be replaced during the wait. Comparing load numbers afterwards ends the
    // sequence before it makes a sound, spawns a blast or touches `bind` on behalf of a board that
    // is gone.
    const std::uint64_t generation = mission_.LoadGeneration();
    co_await engine::Wait(pause);
    if (generation != mission_.LoadGeneration()) {
        co_return;
    }
    // The sound comes before the template check, so the collision is heard even when there is no
    // explosion to show.
    mission_.PlaySound("heroEnemyCollide", kCollisionPitch);
    if (mission_.ninjaPrefabs == nullptr || !mission_.engine().templates().Has(mission_.ninjaPrefabs->killExplosionVFX)) {
        co_return;
    }
    pos.z -= looks::kKillEffectDepth;
    engine::SceneObject& blast =
        mission_.engine().templates().Instantiate(mission_.ninjaPrefabs->killExplosionVFX, mission_.object(), pos);
    if (bind != nullptr && !bind->destroyed()) {
        blast.SetParent(*bind, true);
    }
    // The blast is given its lifetime here, so nothing has to keep track of it.
    blast.Destroy(kKillEffectSeconds);
}

// ---------------------------------------------------------------- entities

void BoardView::NewEnemy(const EntitySpec& spec) {
    // An entity with no known template or no tile gets no view, and the state's entry is left
    // untouched. Code that looks up a view by index has to allow for that.
    const auto kind = droidPrefabs.GetPrefabType(spec.type);
    engine::SceneObject* tile = TileAt(spec.x, spec.y);
    if (!kind || tile == nullptr || !mission_.engine().templates().Has(*kind)) {
        return;
    }
    engine::Vec3 at = tile->position();
    at.z -= looks::kEntityDepth;
    engine::SceneObject& made = mission_.engine().templates().Instantiate(*kind, mission_.object(), at);
    Droid* droid = made.GetComponent<Droid>();
    // A template without a Droid component cannot act as an entity, so the object is removed again
    // and nothing is registered.
    if (droid == nullptr) {
        made.Destroy();
        return;
    }
    droid->artifactType = spec.artifactType;
    made.SetName(std::string(*kind));
    // The entry is dereferenced, so `spec.description` must be set. Place then hands over the
    // tiles and hero as they are now, which is why both are built before the entities.
    droid->TakeEntry(*spec.description);
    droid->Place(*this, tiles, hero, spec.index);
    // Registered last, under the state's index, so EntityView finds only views that are already
    // placed.
    ninjaEnemies.Add(spec.index, droid);
}

Droid* BoardView::EntityView(std::int32_t index) const { return ninjaEnemies.Find(index); }

EntityEffects* BoardView::Prefabs() const { return mission_.ninjaPrefabs; }

float BoardView::EffectsVolume() const {
    // The mission's own mapper comes first, then one found through the engine. With neither,
    // effects play at full volume.
    const QuonLevelMapper* keeper = mission_.levelMapper != nullptr ? mission_.levelMapper : QuonLevelMapper::Find(mission_.engine());
    return keeper != nullptr ? keeper->currentSFXVolume : 1.0f;
}

MissionState& BoardView::State() { return mission_.State(); }

void BoardView::ShowShieldReflex(bool rightOfScreen) { mission_.heroStatus.ShowShieldReflex(rightOfScreen); }

}  // namespace quon
