#pragma once

#include <cstdint>

namespace quon {

// Entity kind of a map entry. 10-23 and 30-39 are unassigned; a value read from a
// save or built by a tool may still hold one, so code must not assume a named value.
enum class DroidType : std::int32_t {
    robot = 0,
    alerted = 1,
    hunter = 2,
    turret = 3,
    fastalerted = 4,
    vlrobot = 5,
    small = 6,
    mine = 7,
    droidRadar = 8,
    droidDisguise = 9,
    card = 24,
    trap = 25,
    blocked = 26,
    secretCard = 27,
    train = 28,
    linecard = 29,
    exit = 40,
};

// What an entity carries or triggers.
enum class ArtifactType : std::int32_t {
    money = 0,
    access = 1,
    scheme = 2,
    powerUnit = 3,
    ninjaSkill = 4,
    accelerator = 5,
    alarmSupress = 6,
    powerBattery = 7,
    random = 8,
    QuonScheme = 9,
    QuonMetall = 10,
    QuonBattery = 11,
    QuonChip = 12,
    QuonMapKey = 13,
    QuonNote = 14,
    smallBattery = 15,
    DroidHelp = 71,
    ExitTrigger = 72,
    ScenarioTrigger = 73,
    QuonSuite = 80,
    Trigger01 = 81,
    QuonCrafting = 82,
    none = 100,
};

// Wall look of a hidden container.
enum class SecretType : std::int32_t {
    invisible = 0,
    field1 = 1,
    field2 = 2,
    spark1 = 3,
    spark2 = 4,
    r_perthro = 5,
    size0 = 6,
    size1 = 7,
    size2 = 8,
    size3 = 9,
};

// Colour of a locked door.
enum class blockType : std::int32_t {
    blue = 0,
    red = 1,
};

// Room type of a map and of a hub door.
enum class hubDoorType : std::int32_t {
    Power = 0,
    Reactor = 1,
    Bio = 2,
    Cargo = 3,
    Armory = 4,
    Command = 5,
    Living = 6,
};

// Container looks.
// Which picture a key-card lock of a hub draws while it waits and when it opens.
enum class HubLockType : std::int32_t { hubKeyLock = 0, hubKeyUnlock = 1 };

enum class CardType : std::int32_t {
    none = 0,
    terminal = 1,
    lootbox = 2,
    wallTerminal = 3,
    suite = 4,
    powerBattery = 5,
    crafting = 6,
    smallBattery = 7,
};

enum class ConstructionScheme : std::int32_t {
    lghtTwr1 = 0,
    port1 = 1,
};

}  // namespace quon
