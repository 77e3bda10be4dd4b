#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "content/droid_prefab.hpp"
#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "entities/board_array.hpp"
#include "entities/board_context.hpp"
#include "entities/entity_table.hpp"
#include "mission/mission_templates.hpp"

namespace quon {

class Droid;
class DroidExit;
class DroidMove;
class EventTable;
class NinjaController;
class NinjaHero;
class NinjaPrefabs;
struct EntitySpec;
struct TurnEvent;

// The board on screen: its tiles and ring, the exit portal, the hero, a view for every entity
// of the state, the key links, the search marks, and what the turn's events play on them. It
// owns these objects, all children of the mission's, and is the board its entities stand on.
class BoardView final : public BoardContext {
public:
    explicit BoardView(NinjaController& mission) : mission_(mission) {}

    // --- Built with the board, gone with it ---
    TileArray tiles;
    EntityTable ninjaEnemies;
    std::vector<engine::SceneObject*> terminals;
    std::vector<engine::SceneObject*> noSecrets;
    engine::SceneObject* exitTile = nullptr;
    engine::SceneObject* hero = nullptr;
    DroidMove* heroMove = nullptr;  // the hero's step tween, made with the hero
    // --- The templates it is built from ---
    DroidPrefab droidPrefabs;
    std::string portalPrefab{kPortalTemplate};
    std::string outerTile = "outer_tile";

    static constexpr float kHeroStepSpeed = 8;

    // Its handlers for the hero's, the entities' and the skills' events on the board.
    void Listen(EventTable& on);

    // --- Building it (in LoadMap1's order) ---
    void DestroyBoard();
    void InitTiles();
    void GenerateExternalTilesLine(std::int32_t k, float shiftX, float shiftY);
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
    engine::SceneObject& DrawLinkLine(engine::SceneObject& parent, const std::vector<engine::Vec3>& points,
                                      bool trapLine);
    // Along the lower edge of the start's row, then up or down the far end's column.
    std::vector<engine::Vec3> ThreePointLine(std::int32_t fromX, std::int32_t fromY, std::int32_t toX,
                                             std::int32_t toY, bool keyLine) const;

    // --- Cells ---
    // Local position of tile (x, y) under the mission's object.
    engine::Vec3 TileLocalPosition(std::int32_t x, std::int32_t y) const;
    engine::Vec3 TileWorldPosition(std::int32_t x, std::int32_t y) const;
    engine::SceneObject* TileAt(std::int32_t x, std::int32_t y) const;
    // Flashes an effect on tile (x, y), when there is one.
    void FlashTile(std::string NinjaPrefabs::*effect, std::int32_t x, std::int32_t y, float scale, float seconds);
    // A marker of this template over tile (x, y), or null when there is no such template.
    engine::SceneObject* AddMarker(const std::string& kind, std::int32_t x, std::int32_t y, std::string name);

    // --- The hero and the exit ---
    // The hero's cell.
    void FindHero(std::int32_t& x, std::int32_t& y) const;
    // Puts the hero object in front of tile (x, y).
    void DrawHero(std::int32_t x, std::int32_t y);
    NinjaHero* ninjaHero() const;
    DroidExit* exitDoor() const;
    engine::Sequence HeroKillEffects(engine::Vec3 pos, float pause, engine::SceneObject* bind);
    // Entity looks and key streams brought in line with a restored state.
    void UpdateDroidsOnRewind();

    // --- What its entities ask of it ---
    MissionState& State() override;
    Droid* EntityView(std::int32_t index) const override;
    void ShowShieldReflex(bool rightOfScreen) override;
    // The line from an exit sensor to the exit; none on the first tutorial map.
    void DrawSensorExitConnect(const Droid& sensor) override;
    EntityEffects* Prefabs() const override;
    float EffectsVolume() const override;

private:
    engine::SceneObject& AddBoardPiece(engine::SceneObject& parent, std::string name, const std::string& sprite,
                                       int order);
    const std::string* RandomSprite(const std::vector<std::string>& set);
    void ShowRecharge(const TurnEvent& recharged);

    NinjaController& mission_;
};

}  // namespace quon
