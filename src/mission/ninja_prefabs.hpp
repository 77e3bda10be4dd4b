#pragma once

#include <cstdint>
#include <string>
#include <vector>

#include "engine/geometry.hpp"
#include "engine/scene_object.hpp"
#include "content/level_types.hpp"
#include "entities/entity_effects.hpp"
#include "mission/input_templates.hpp"
#include "mission/mission_templates.hpp"
#include "mission/skill_bar_looks.hpp"
#include "mission/skill_effects.hpp"
#include "mission/turn_effects.hpp"

namespace quon {

// The mission's shared presentation: board sprite sets, the hero and exit templates, effect
// templates and the key colours. One lives in the mission scene; the board builder and the
// entities find it there.
class NinjaPrefabs : public EntityEffects {
public:
    using SpriteSet = std::vector<std::string>;

    NinjaPrefabs();

    // Board sets (sprite names).
    // Decorated cells, each sprite used at most once per board: flat details (a hatch, a grate)
    // a walker may stand on, and standing machines (a fan, wiring, a console, a valve), which
    // only go under a wall that never opens.
    SpriteSet floorDetails, wallMachines;
    SpriteSet passivePowerTiles, passiveReactorTiles, passiveBioTiles, passiveCargoTiles,
        passiveArmoryTiles, passiveCommandTiles, passiveLivingTiles;
    SpriteSet passiveBackTilesPower, passiveBackTilesReactor, passiveBackTilesBio,
        passiveBackTilesCargo, passiveBackTilesArmory, passiveBackTilesCommand,
        passiveBackTilesLiving;
    SpriteSet doublePower, triplePower, doubleReactor, tripleReactor;
    SpriteSet externalBattery, externalReactor;
    SpriteSet externalBatteryActive, externalReactorActive, externalBioActive,
        externalCargoActive, externalArmoryActive, externalCommandActive, externalLivingActive;

    // Room lookups over the sets above.
    const SpriteSet& PlainTiles(hubDoorType room) const;
    const SpriteSet& BackTiles(hubDoorType room) const;
    // The two- (width 2) or three-cell (width 3) pieces of a room; null when it has none.
    const SpriteSet* FloorPieces(hubDoorType room, std::int32_t width) const;
    const SpriteSet& RingTiles(hubDoorType room) const;
    const SpriteSet& LitRingTiles(hubDoorType room) const;

    // Hero templates.
    std::string ninjaPrefab{kHeroTemplate};
    std::string ninjaPrefabStart{kTutorialHeroTemplate};

    // Interface sprites.
    std::string activeUndo = "btn_rewind";
    std::string exitCross = "btn_exit";  // the exit button away from the open exit
    std::string exitDoor = "exit_open";  // and on it

    // Markers: the cells the hero can step to, and the targets of a skill.
    std::string pathTile{kPathTileTemplate};
    std::string attackTile{kAttackTileTemplate};

    // Effect templates (those the entities flash are EntityEffects's).
    std::string alarmOnDroid{kAlarmOnDroidTemplate};
    std::string shieldHitPrefab{kShieldHitTemplate};
    std::string lightningShot{kBoltTemplate};
    std::string alarmIconVFX{kAlarmIconTemplate};
    std::string redcrossBlinkVFX{kRedCrossTemplate};
    std::string pressButtonVFX{kPressButtonTemplate};
    std::string rewindVFX{kRewindTemplate};
    std::string openVFX{kOpenTemplate};
    std::string redDotBlinkVFX{kRedDotTemplate};
    std::string wrongPlacement{kWrongPlacementTemplate};
    std::string BlueLongButton{kBlueLongButtonTemplate};
    std::string BlueLongButtonOpaque{kBlueLongButtonOpaqueTemplate};
    std::string logoutBlinkVFX{kLogoutBlinkTemplate};
    // The button skills' looks: the shield around the hero, a mass freeze's cells, both ends
    // of a phase-door jump, and the marks of cells searched in vain (the first is used).
    std::string shieldPrefab{kShieldTemplate};
    std::string freezeBomb{kFreezeBombTemplate};
    std::string phaseDoor{kPhaseDoorTemplate};
    std::vector<std::string> holeNoSecret{std::string(kNoSecretTemplate)};
    // The skill bar: a device without a button, an empty slot's picture, the energy icon on a
    // button, and the flashes of a press on the energy counter and on the button.
    std::string passiveDeviceBlink{kPassiveDeviceTemplate};
    std::string emptyDeviceImage = "slot_empty";
    std::string EnergySprite = "icon_energy";
    std::string blueDotBlinkUI{kEnergyAcceptedTemplate};
    std::string redDotBlinkUI{kEnergyRefusedTemplate};
    std::string greenDeviceBlink{kDeviceAcceptedTemplate};
    std::string redDeviceBlink{kDeviceRefusedTemplate};

    // Key colours: entry i of the three arrays belongs to the i-th drawn key link.
    std::vector<engine::Color> keyColors;
    std::vector<std::string> keySprites;         // lock picture on a door
    std::vector<std::string> keySpritesOnDroid;  // key picture on a droid
    engine::Color GetKeyColorColor() const;
    const std::string& GetKeyColor() const;
    const std::string& GetKeyColorDroid() const;
    void IncrementKeyColor() { ++keyIndex; }
    void ResetPrefabs() { keyIndex = 0; }
    std::int32_t KeyIndex() const { return keyIndex; }

    engine::SceneObject& OneTimeBlinkVFX(const std::string& vfx, engine::SceneObject& target,
                                         float scale, float duration, bool inherits) override;

private:
    std::int32_t keyIndex = 0;
};

}  // namespace quon
