#pragma once

#include <cstdint>
#include <optional>
#include <string>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"
#include "entities/board_looks.hpp"
#include "content/level_types.hpp"
#include "content/map_description.hpp"
#include "content/note.hpp"
#include "entities/board_array.hpp"
#include "rules/mission_state.hpp"
#include "rules/turn_events.hpp"

namespace quon {

class BoardContext;
class ConnDrTl;
class FreezeDisplay;
class EntityEffects;

// How every board object other than the hero and the exit is drawn. The rules decide what an
// entity does (rules/kinds); this component shows it: it plays the turn's events for its
// entity and draws the rest from the entity's state, which it reads from the mission by
// index and never changes.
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

    std::int32_t index = 0;  // the entity it draws
    std::string LVFX;        // template of one bolt of a volley
    DroidType MyType = DroidType::robot;
    const TileArray* tiles = nullptr;
    engine::SceneObject* lr = nullptr;  // aiming line
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* aimPos = nullptr;
    BoardContext* board = nullptr;  // the board it stands on
    LootImages LootImagesStorage;
    engine::SceneObject* loot = nullptr;
    ArtifactType artifactType = ArtifactType::none;
    engine::AnimationLook* anim = nullptr;
    EntityEffects* ninjaPrefabs = nullptr;
    FreezeDisplay* freezeDisplay = nullptr;
    engine::SceneObject* lineRenderer = nullptr;
    engine::SceneObject* frozenVFX = nullptr;  // the entity's own frost effect
    engine::SceneObject* keyImage = nullptr;
    engine::SceneObject* keyOpenImage = nullptr;
    ConnDrTl* tileConnection = nullptr;  // the stream to the door this droid's key opens
    std::string descriptionTitle;
    std::string descriptionText;
    std::string descriptionImage;
    std::int32_t ImageWidth = 0;
    std::int32_t ImageHeight = 0;
    NoteRef droidHelp;

    // The entity's state in the running mission. Tests and tools may change it to set a
    // scene up; the view itself only reads it.
    EntityState& entity() const;
    DroidValues& values() const { return entity().values; }
    bool IsActive() const { return values().isActive; }
    std::int32_t GetX() const { return values().XPos; }
    std::int32_t GetY() const { return values().YPos; }

    // What the kind shows of its map entry (what a terminal holds, a door's colour, ...).
    virtual void TakeEntry(const DroidDescription& /*entry*/) {}
    // Takes its place on `mission` for its entity `entityIndex`.
    void Place(BoardContext& mission, const TileArray& boardTiles, engine::SceneObject* heroObject,
               std::int32_t entityIndex);

    // --- The turn's events for this entity ---
    virtual void OnMoved(const TurnEvent& /*moved*/) {}
    virtual void OnSawHero() {}
    // The aim the rules took up, drawn after the kind's delay.
    virtual engine::Sequence StartAim(engine::SceneObject* target);
    virtual void StopAim() {}
    // A shooter aiming at the hero lights the shield's reflex on its own side.
    void ShowShieldReflexOnMySide() const;
    virtual engine::Sequence Fire();
    void ShowFrozen();
    void ShowUnfrozen();
    void ShowKilled();
    // The entity gave up what it carries (when it carried anything).
    void ShowHacked(bool carried);
    virtual void ShowDisguise(std::int32_t /*phase*/) {}
    // A hunter's chase: on when it faces the hero in its row (begun: it has just seen him).
    virtual void ShowChase(bool /*on*/, bool /*begun*/) {}
    virtual void ShowOpened() {}
    // A terminal stepped onto sends the icon of what it gave to its counter; a searched one does not.
    virtual bool SendsResourceIcons() const { return false; }
    // A wall trap's gun stands at the right end of its row, or the left; other kinds have none.
    virtual std::optional<bool> GunOnTheRight() const { return std::nullopt; }
    // Events only one kind has (a mine spotted, a trap's volley, a door closed again).
    virtual void OnKindEvent(const TurnEvent& /*event*/) {}
    // Refreshes the freeze look from the state (each frozen turn, and after a rewind).
    void FreezeUpdate();
    // Everything drawn again from the state at once: after a rewind.
    virtual void RefreshFromState(bool heroInvisible);

    // Creates the loot marker once the template has settled.
    engine::Sequence SetImage();

protected:
    Droid() = default;

    void OnEnable() override;
    void Start() override;

    // --- What the kinds change in the shared looks ---
    // Containers and barriers sit nearer their tile than other kinds; none keeps creation's place.
    virtual std::optional<float> PlacementDepth() const { return std::nullopt; }
    // Traps and trains show their direction otherwise than by mirroring.
    virtual bool KeepsScale() const { return false; }
    // Terminals and hidden containers.
    virtual bool IsTerminal() const { return false; }
    virtual engine::SceneObject& LootMarkerParent();
    // The freeze counter and the frost are shown on active entities (a mine only once spotted).
    virtual bool ShowsFreezeCounter() const { return IsActive(); }
    // An open door keeps its object (its open look) once it no longer acts.
    virtual bool StaysWhenInactive() const { return false; }
    // A radar's wave: off while frozen.
    virtual void SetWorking(bool /*on*/) {}
    // Called at the end of a refresh from the state.
    virtual void OnRefreshed() {}

    void PlayEffect(const std::string& clip, float pitch);
    std::string_view LootSprite() const;
    // Facing shown by mirroring: horizontal scale +1 right, -1 left.
    void FaceBy(bool lookRight);
    engine::Vec3 CellPosition(float depthTowardViewer) const;

private:
    void FindShared();
    void ShowFreezeCounter(bool on);
    void PlayFrost(bool on);
    MissionState* state_ = nullptr;  // the board's running mission
    std::size_t slot_ = 0;  // its entity's place in the mission's table
};

}  // namespace quon
