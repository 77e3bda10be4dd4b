#pragma once

// How every creatable entity kind is drawn. Each is built from its object template; the
// mission sets the fields a map entry gives it. What a kind does in a turn is in rules/kinds.

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "content/devices/ninja_device.hpp"
#include "engine/geometry.hpp"
#include "entities/droid.hpp"
#include "entities/patrol_droids.hpp"
#include "entities/sentries.hpp"
#include "content/map_description.hpp"

namespace quon {

// --- Terminals and containers ---

class DroidCard : public Droid {
public:
    static constexpr float kSwitchOffSeconds = 0.6f;
    static constexpr float kChargeBlinkScale = 2;
    static constexpr float kChargeBlinkSeconds = 1;
    static constexpr engine::Color kUsedTint{0.45f, 0.5f, 0.6f, 0.55f};

    std::int32_t QuonSchemeTier = 0;
    std::int32_t alarmSupressFactor = 0;
    std::int32_t lootAmount = 0;
    NinjaDevice ninjaDevice;
    std::optional<MapKey> mapKey;
    NoteRef QuonNote;
    engine::SceneObject* container = nullptr;   // the container look
    engine::SceneObject* lootObject = nullptr;  // the loot shown in an open box
    engine::SceneObject* switchVFX = nullptr;   // the switching-off burst

    // Chooses the container look for what the terminal gives.
    void AssignContainer();
    void TakeEntry(const DroidDescription& entry) override;
    // Taken (switched off), a suit opening beside the hero, a small battery's charge given.
    void OnKindEvent(const TurnEvent& event) override;
    bool SendsResourceIcons() const override { return true; }

protected:
    void Start() override;
    bool IsTerminal() const override { return true; }
    // A used terminal stays on its cell in its used look.
    bool StaysWhenInactive() const override { return true; }
    std::optional<float> PlacementDepth() const override;
    void OnRefreshed() override;
    // The container as the state has it: ready to take, or used.
    void ShowUsed(bool used);
    void PlayContainer(const char* state);
    virtual engine::Sequence SwitchOff();
};

// A terminal hidden behind a wall; searching collects it.
class DroidSecretCard : public DroidCard {
public:
    static constexpr float kWallBreakSeconds = 0.4f;

    SecretType secretType = SecretType::field1;
    engine::SceneObject* externalWall1 = nullptr;  // the wall picture over the card
    std::vector<TileCoord> hintedTiles;
    std::vector<engine::SceneObject*> hintMarkers;
    bool currentHideStatus = true;

    void SetSecretType(SecretType type);
    void TakeEntry(const DroidDescription& entry) override;
    // Also the cells a reveal marked.
    void OnKindEvent(const TurnEvent& event) override;
    void SetHideTrue();
    void SetHideFalse();
    // Found by a search, not stepped onto: what it gives goes straight to the counters.
    bool SendsResourceIcons() const override { return false; }

protected:
    void Start() override;
    void OnRefreshed() override;
    engine::Sequence SwitchOff() override;

private:
    void ShowHints();
};

// A one-shot trigger on a row or a cell.
class DroidLineCard : public Droid {
public:
    std::string droidHelpImage;  // help picture of a help sensor; empty for the others
    NoteRef QuonNote;
    engine::SceneObject* ScannerObjects = nullptr;        // the exit sensor's beam
    engine::SceneObject* ScannerActiveObjects = nullptr;  // its live glow, off once it fired

    void TakeEntry(const DroidDescription& entry) override;
    // Fired: its glow goes out.
    void OnKindEvent(const TurnEvent& event) override;

protected:
    void Start() override;
    bool StaysWhenInactive() const override { return true; }
    void OnRefreshed() override;

private:
    static constexpr float kExitLinkDelay = 0.15f;
    engine::Sequence LinkToExit();
    void ShowFired(bool fired);
};

// --- Hazards and barriers (hazard_views.cpp) ---

class DroidMine : public Droid {
public:
    engine::SceneObject* mineBody = nullptr;  // the mine as shown once spotted

    void TrapHidden();
    // The body shown as the state says: spotted and not yet gone off.
    void DetectUpdate();
    void OnKindEvent(const TurnEvent& event) override;

protected:
    void Start() override;
    void OnRefreshed() override { DetectUpdate(); }
    bool ShowsFreezeCounter() const override { return IsActive() && values().IsDetected; }
};

class DroidTrap : public Droid {
public:
    static constexpr std::int32_t kVolleyBolts = 12;
    static constexpr float kVolleyPitch = 0.5f;
    static constexpr float kAimSeconds = 0.15f;
    static constexpr float kBoltGap = 0.06f;

    DroidTrap();
    bool LookRight() const { return values().lookRight; }
    std::optional<bool> GunOnTheRight() const override { return LookRight(); }
    void OnKindEvent(const TurnEvent& event) override;

protected:
    bool KeepsScale() const override { return true; }

private:
    // The gun's bolts along the row toward the target: the hero, or droid `droidIndex`, which
    // leaves the board as the last bolt lands.
    engine::Sequence Volley(std::int32_t targetX, std::int32_t targetY, std::int32_t droidIndex);
};

class DroidMove;

class DroidTrain : public Droid {
public:
    engine::SceneObject* arrow1 = nullptr;
    engine::SceneObject* arrow2 = nullptr;
    DroidMove* droidMove = nullptr;

    void ArrowsTurnRight(bool r);
    void OnMoved(const TurnEvent& moved) override;

protected:
    void Start() override;
    void OnRefreshed() override;
    bool KeepsScale() const override { return true; }
};

class DroidBlocked : public Droid {
public:
    blockType _BlockType = blockType::blue;
    engine::SceneObject* body = nullptr;  // the door look (colour and full block)

    void SetBlockType(blockType bt);
    void SetBlockFull(bool bf);
    void TakeEntry(const DroidDescription& entry) override;
    // The door opened: it goes with its lock, a blue one fading out.
    void ShowOpened() override;
    void OnKindEvent(const TurnEvent& event) override;

protected:
    std::optional<float> PlacementDepth() const override;
    bool StaysWhenInactive() const override { return true; }
    void OnRefreshed() override;

private:
    void ShowLook();
    bool full_ = false;
};

}  // namespace quon
