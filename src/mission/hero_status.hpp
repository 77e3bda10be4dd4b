#pragma once

#include <cstdint>

#include "engine/scene_object.hpp"
#include "engine/sequence.hpp"

namespace quon {

class BoardContext;
class Droid;
class EventTable;
class NinjaPrefabs;
struct TurnEvent;

// What the hero shows of his own state: his facing, the shield and its reflexes, the hack
// link and counter, the diagonal-step and invisibility counters, the compass and his
// translucency. It owns these objects, made with the hero, and follows the mission's state.
class HeroStatus {
public:
    // Sequences run on `owner` (the mission view, whose object holds the board); the state,
    // entity views and prefabs come from `board`.
    HeroStatus(engine::Component& owner, BoardContext& board) : owner_(owner), board_(board) {}

    // --- Made with the hero (null while there is none) ---
    engine::SceneObject* hero = nullptr;
    engine::SceneObject* heroDisplay = nullptr;  // the hack counter
    engine::SceneObject* hackVFX = nullptr;      // its first child is the connected part
    engine::SceneObject* diagonalDisplay = nullptr;
    engine::SceneObject* invisibilityDisplay = nullptr;
    engine::SceneObject* shield = nullptr;
    engine::SceneObject* compass = nullptr;

    // Makes the displays on a new hero; `body` is his mirrored part.
    void Build(engine::SceneObject& newHero, engine::SceneObject& body);
    // The hero and his displays went with the board.
    void Clear();
    // Its handlers for the hero's events, and his facing and counters after every command.
    void Listen(EventTable& on);

    void ShowFacing();
    void ShieldOff(std::int32_t power);
    engine::Sequence BackFire(Droid* shooter);
    void ShowShieldReflex(bool rightOfScreen);
    void HideShieldReflexes();
    void HackingConnect(bool noMessage);
    void HackingDisconnect(bool noMessage);
    void HeroInvisibleEffects(bool IsInvisible);
    // The skill counters and the hero's translucency follow the state after every command.
    void FollowSkillCounters();
    // Everything drawn again from the state at once: after a rewind.
    void RefreshFromState();
    // The needle for a compassShown event (the compass's view row plays it).
    void ShowCompass(const TurnEvent& shown);
    // The counter over the hero reads the right way round whatever his facing.
    void MirrorHeroDisplay();

private:
    void HackUpdate();
    NinjaPrefabs* Prefabs() const;

    engine::Component& owner_;
    BoardContext& board_;
    bool invisibleShown_ = false;  // the hero is drawn invisible
    // Every hero starts a new generation; sequences for an earlier one end unheard.
    std::uint64_t generation_ = 0;
};

}  // namespace quon
