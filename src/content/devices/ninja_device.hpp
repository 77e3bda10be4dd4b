#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "content/note.hpp"

namespace quon {

// Which handler runs a skill; power, boolArg1 and intArg1 mean different things per type.
enum class SkillType : std::int32_t {
    none = 0,
    steal = 1,
    stealkill = 2,
    freeze = 3,
    massfreeze = 4,
    shield = 5,
    alarmSupress = 6,
    teleport = 7,
    mineDetector = 8,
    scanner = 9,
    search = 10,
    phaseDoor = 11,
    phaseDoorJump = 12,
    mineDetonation = 13,
    diagonalStep = 14,
    invisibility = 15,
    addEnergyLimit = 16,
    addEnergyAndLimit = 17,
    compass = 18,
    distantCharge = 19,
};

// Device kind. Game logic never branches on it; the saved game uses it to find the template.
enum class QuonDeviceIdentifier : std::int32_t {
    None = 0,
    Overcharger = 1,
    AlarmDegrade = 2,
    PhaseDoor = 3,
    Invisibility = 4,
    Shield = 5,
    WallScanner = 6,
    Hack = 7,
    PowerBank = 8,
    Distorter = 9,
    ShellInductor = 10,
    DistantCharge = 11,
};

struct NinjaDeviceSkill {
    SkillType type = SkillType::none;
    std::string button;  // sprite name
    bool isActive = false;
    std::int32_t power = 0;
    std::int32_t consumption = 0;
    bool boolArg1 = false;
    std::int32_t intArg1 = 0;
    std::string Description;
    bool onEnter = false;
};

// Skills are shared by every device copy and never changed; null means "no skill".
using SkillRef = std::shared_ptr<const NinjaDeviceSkill>;

struct NinjaDeviceUpgrade {
    std::string upgImage;  // sprite name
    std::int32_t mtlCost = 0;
    std::int32_t btrCost = 0;
    std::int32_t chpCost = 0;
    SkillRef deviceSkill;
    SkillRef deviceSkill2;
    SkillRef passiveSkill;
    SkillRef passiveSkill2;
    SkillRef enterSkill;
    SkillRef enterSkill2;
    std::string Description;
    bool isActive = false;
    bool IsInstant = false;

    bool operator==(const NinjaDeviceUpgrade&) const = default;
};

inline constexpr std::size_t kDefaultSchemePartCount = 10;

// One device kind (a template) or one owned copy of it. Copies are plain values:
// copying a device copies its scheme parts, seen flag and upgrade entries, and shares
// only the read-only skill and help records.
struct NinjaDevice {
    std::string Name;
    std::string sprite;  // sprite names; empty = none
    std::string inInventoryEquipped;
    std::string inInventory;
    std::string inFactory;
    std::string inFactoryInactive;
    std::string onWall;
    std::string onWallFound;
    QuonDeviceIdentifier QuonIdentifier = QuonDeviceIdentifier::None;
    NoteRef deviceHelp;
    std::string prefab;  // template name
    std::int32_t tier = 0;
    bool seenByUser = false;
    std::vector<bool> schemePart = std::vector<bool>(kDefaultSchemePartCount, false);
    std::string Description;
    std::vector<SkillRef> ninjaDeviceSkills;
    std::vector<NinjaDeviceUpgrade> upgradeCosts;

    // Number of crafted levels (active upgrade entries).
    std::int32_t GetLevel() const;
    // The level crafting would add. Precondition: GetLevel() < upgradeCosts.size().
    const NinjaDeviceUpgrade& GetNextUpgrade() const;
    NinjaDeviceUpgrade& GetNextUpgrade();
    // The highest crafted level, whose skills a mission uses. Precondition: GetLevel() >= 1.
    const NinjaDeviceUpgrade& GetLastUpgrade() const;
    // Some level is left to craft and enough distinct scheme parts have been found for it.
    bool IsUpgradeAvailable() const;
    // Number of distinct scheme parts found.
    std::int32_t FoundSchemeParts() const;

    bool operator==(const NinjaDevice&) const = default;
};

}  // namespace quon
