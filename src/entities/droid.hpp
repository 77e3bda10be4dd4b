#pragma once

#include <cstdint>
#include <string>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "entities/board_looks.hpp"
#include "rules/droid_values.hpp"
#include "level/level_types.hpp"
#include "level/note.hpp"
#include "mission/board_array.hpp"

namespace quon {

class DroidBlocked;
class EntityTable;
class FreezeDisplay;
class NinjaController;
class NinjaPrefabs;
class QuonLevelMapper;

// Every board object other than the hero and the exit. Entities never act on their own: the
// mission controller asks each one, in table order, through the operations below. A kind
// overrides the turn operations it answers; the base answers are the neutral ones (no move,
// nothing detected, no collision, no shot), so a kind that ignores a question says nothing.
class Droid : public engine::Component {
public:
    struct TileCoord {
        std::int32_t x;
        std::int32_t y;
        TileCoord(std::int32_t x_, std::int32_t y_) : x(x_), y(y_) {}
        bool operator==(const TileCoord&) const = default;
    };

    // Freeze counter colours: the last frozen turn in red, the others in green.
    static constexpr engine::Color kLastFrozenTurnColor = engine::Color::Rgb8(210, 0, 0);
    static constexpr engine::Color kFrozenTurnColor = engine::Color::Rgb8(0, 100, 0);

    std::int32_t index = 0;  // the description index it is registered under
    DroidValues _droidValues;
    DroidValuesStorage stepStorage;
    std::string LVFX;  // template of one bolt of a volley
    DroidType MyType = DroidType::robot;
    const TileArray* tiles = nullptr;
    std::int32_t XSize = 0;
    std::int32_t YSize = 0;
    engine::SceneObject* lr = nullptr;  // aiming line
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* aimPos = nullptr;
    NinjaController* controller = nullptr;
    EntityTable* fellows = nullptr;  // the controller's table itself
    LootImages LootImagesStorage;
    engine::SceneObject* loot = nullptr;
    DroidBlocked* connectedBlockedTile = nullptr;
    ArtifactType artifactType = ArtifactType::none;
    engine::AnimationLook* anim = nullptr;
    NinjaPrefabs* ninjaPrefabs = nullptr;
    FreezeDisplay* freezeDisplay = nullptr;
    engine::SceneObject* lineRenderer = nullptr;
    engine::SceneObject* frozenVFX = nullptr;  // the entity's own frost effect
    engine::SceneObject* keyImage = nullptr;
    engine::SceneObject* keyOpenImage = nullptr;
    std::string descriptionTitle;
    std::string descriptionText;
    std::string descriptionImage;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    QuonLevelMapper* levelMapper = nullptr;
    NoteRef droidHelp;

    // --- Turn operations, in slot order ---
    // The hero now stands on (x, y): true is a collision that ends the mission.
    virtual bool NinjaEnemyCollide(std::int32_t x, std::int32_t y, bool hInvisible);
    // The entity's own move; (x, y) is the hero's new cell.
    virtual void Move(std::int32_t x, std::int32_t y);
    // The hero (oldxh, oldyh) -> (xh, yh) and this entity passed through each other.
    virtual bool Cross(std::int32_t xh, std::int32_t yh, std::int32_t oldxh, std::int32_t oldyh,
                       bool hInvisible);
    virtual engine::Sequence StartAim(engine::SceneObject* target, bool hInvisible);
    virtual void StopAim();
    virtual bool HeroDetected(std::int32_t xh, std::int32_t yh, bool hInvisible);
    // Asked after detection and collision: true is a shot that hits the hero this turn.
    virtual bool KillDetected(bool hInvisible);
    virtual engine::Sequence Fire();
    virtual void KillSelf();
    virtual void FreezeSelf(std::int32_t ft);
    virtual void UnfreezeSelf();

    // --- Shared behaviour ---
    bool IsActive() const { return _droidValues.isActive; }
    std::int32_t GetX() const { return _droidValues.XPos; }
    std::int32_t GetY() const { return _droidValues.YPos; }
    DroidBlocked* ConnectedBlockedTile() const { return connectedBlockedTile; }
    void SetConnectedBlockedTile(DroidBlocked* barrier) { connectedBlockedTile = barrier; }

    void SetSize(std::int32_t x, std::int32_t y) { XSize = x; YSize = y; }
    void SetTiles(const TileArray* boardTiles) { tiles = boardTiles; }
    void SetController(NinjaController* c) { controller = c; }
    void SetHero(engine::SceneObject* h) { hero = h; }
    void SetFellows(EntityTable* table) { fellows = table; }

    // Records the cell and facing, places the object and stores the first snapshot.
    void SetNewEnemy(std::int32_t x, std::int32_t y, bool lookR);
    void SaveStep();
    // Back to the previous turn's state, at once (no movement).
    void RewindToPosition();
    // The start of this entity's turn while frozen: counts the freeze down and answers true
    // when the entity sits this turn out.
    bool CountDownFreeze();
    // Refreshes the freeze look from the record (each frozen turn, and after a rewind).
    void FreezeUpdate();
    // Completes a hack: the entity gives up what it carries.
    void Hack();
    // Hacking counter for the hero's cell after the turn: consecutive turns beside this entity.
    std::int32_t HeroFollows2(std::int32_t x, std::int32_t y);
    // Creates the loot marker once the template has settled.
    engine::Sequence SetImage();
    // The kind's own part of the refresh after a rewind, once every entity is back.
    virtual void RefreshAfterRewind(bool /*heroInvisible*/) {}
    // Opens the kind's help once per player when the hero is within its reach (the kinds ask
    // this on entering their row or the rows beside it).
    void ShowHelpOnce(bool heroInReach);

protected:
    Droid() = default;

    void OnEnable() override;
    void Start() override;

    // --- What the kinds change in the shared behaviour ---
    // Containers and barriers sit nearer their tile than other kinds; none keeps creation's place.
    virtual std::optional<float> PlacementDepth() const { return std::nullopt; }
    // Traps and trains show their direction otherwise than by mirroring.
    virtual bool KeepsScale() const { return false; }
    // Patrol droids, hunters and turrets can be hacked.
    virtual bool CanBeHacked() const { return false; }
    // Terminals and hidden containers.
    virtual bool IsTerminal() const { return false; }
    virtual engine::SceneObject& LootMarkerParent();
    // The freeze counter is shown on active entities (a mine only once spotted).
    virtual bool ShowsFreezeCounter() const { return IsActive(); }
    // A radar's wave: off while frozen.
    virtual void SetWorking(bool /*on*/) {}
    // Called at the end of RewindToPosition.
    virtual void OnRewound() {}

    void PlayEffect(const std::string& clip, float pitch);
    std::string_view LootSprite() const;
    // Facing shown by mirroring: horizontal scale +1 right, -1 left.
    void FaceBy(bool lookRight);

private:
    void FindShared();
    void ShowFreezeCounter(bool on);
    void PlayFrost(bool on);
    engine::Vec3 CellPosition(float depthTowardViewer) const;
};

}  // namespace quon
