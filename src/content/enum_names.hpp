/*
 * Maps enumeration values to their names and back through one compile-time table per enumeration.
 * Each EnumTraits specialisation supplies the table, and the three function templates at the end
 * scan it from the front, so they work for whichever enumeration has a specialisation. The tables
 * are the single source for both directions, which keeps names that are read and names that are
 * printed in step. An enumerator left out of its table still compiles but acts as an unassigned
 * value.
 */
#pragma once

// Names of every record enumeration, used by the content files and by dumps.
// The name of a value is its identifier in code.

#include <algorithm>
#include <array>
#include <cstddef>
#include <iterator>
#include <optional>
#include <string>
#include <string_view>
#include <utility>

#include "content/devices/ninja_device.hpp"
#include "content/kind_entries.hpp"
#include "content/level_types.hpp"

namespace quon {

// The primary template is declared but not defined, so asking for the names of an enumeration
// without a specialisation fails at compile time rather than at run time.
template <class E>
struct EnumTraits;  // specialised below: static constexpr std::string_view typeName, entries

template <class E>
using EnumEntry = std::pair<E, std::string_view>;

// Writing the enumerator once gives both the value and, through `#v`, its spelling, so the two
// cannot drift apart. Renaming an enumerator therefore also changes the text that EnumFromName
// accepts. The macro is undefined again after the last table, so it does not leak into including
// files.
#define QUON_ENUM_ENTRY(E, v) EnumEntry<E>{E::v, #v}

// The kinds' names are their rows' (kind_entries.hpp).
template <>
struct EnumTraits<DroidType> {
    static constexpr std::string_view typeName = "DroidType";
    // The lambda runs at compile time and copies type and name from each row, so a new row in
    // kKindEntries gets its name here without an edit. The `{}` initialises the array, which must
    // have defined contents before a constant expression can return it.
    static constexpr auto entries = [] {
        std::array<EnumEntry<DroidType>, std::size(kKindEntries)> named{};
        for (std::size_t i = 0; i < named.size(); ++i) {
            named[i] = {kKindEntries[i].type, kKindEntries[i].name};
        }
        return named;
    }();
};

template <>
struct EnumTraits<ArtifactType> {
    static constexpr std::string_view typeName = "ArtifactType";
    // The array length is deduced from the list, so nothing checks it against the enumeration: a
    // new enumerator needs its own entry. Order matters only if two enumerators share a value,
    // since the first entry then gives the name.
    static constexpr std::array entries{
        QUON_ENUM_ENTRY(ArtifactType, money),           QUON_ENUM_ENTRY(ArtifactType, access),
        QUON_ENUM_ENTRY(ArtifactType, scheme),          QUON_ENUM_ENTRY(ArtifactType, powerUnit),
        QUON_ENUM_ENTRY(ArtifactType, ninjaSkill),      QUON_ENUM_ENTRY(ArtifactType, accelerator),
        QUON_ENUM_ENTRY(ArtifactType, alarmSupress),    QUON_ENUM_ENTRY(ArtifactType, powerBattery),
        QUON_ENUM_ENTRY(ArtifactType, random),          QUON_ENUM_ENTRY(ArtifactType, QuonScheme),
        QUON_ENUM_ENTRY(ArtifactType, QuonMetall),      QUON_ENUM_ENTRY(ArtifactType, QuonBattery),
        QUON_ENUM_ENTRY(ArtifactType, QuonChip),        QUON_ENUM_ENTRY(ArtifactType, QuonMapKey),
        QUON_ENUM_ENTRY(ArtifactType, QuonNote),        QUON_ENUM_ENTRY(ArtifactType, smallBattery),
        QUON_ENUM_ENTRY(ArtifactType, DroidHelp),       QUON_ENUM_ENTRY(ArtifactType, ExitTrigger),
        QUON_ENUM_ENTRY(ArtifactType, ScenarioTrigger), QUON_ENUM_ENTRY(ArtifactType, QuonSuite),
        QUON_ENUM_ENTRY(ArtifactType, Trigger01),       QUON_ENUM_ENTRY(ArtifactType, QuonCrafting),
        QUON_ENUM_ENTRY(ArtifactType, none),
    };
};

template <>
struct EnumTraits<SecretType> {
    static constexpr std::string_view typeName = "SecretType";
    static constexpr std::array entries{
        QUON_ENUM_ENTRY(SecretType, invisible), QUON_ENUM_ENTRY(SecretType, field1),
        QUON_ENUM_ENTRY(SecretType, field2),    QUON_ENUM_ENTRY(SecretType, spark1),
        QUON_ENUM_ENTRY(SecretType, spark2),    QUON_ENUM_ENTRY(SecretType, r_perthro),
        QUON_ENUM_ENTRY(SecretType, size0),     QUON_ENUM_ENTRY(SecretType, size1),
        QUON_ENUM_ENTRY(SecretType, size2),     QUON_ENUM_ENTRY(SecretType, size3),
    };
};

template <>
struct EnumTraits<blockType> {
    static constexpr std::string_view typeName = "blockType";
    // Names match by exact spelling: "blue" gives a value, "Blue" gives none.
    static constexpr std::array entries{QUON_ENUM_ENTRY(blockType, blue),
                                        QUON_ENUM_ENTRY(blockType, red)};
};

template <>
struct EnumTraits<hubDoorType> {
    static constexpr std::string_view typeName = "hubDoorType";
    static constexpr std::array entries{
        QUON_ENUM_ENTRY(hubDoorType, Power),   QUON_ENUM_ENTRY(hubDoorType, Reactor),
        QUON_ENUM_ENTRY(hubDoorType, Bio),     QUON_ENUM_ENTRY(hubDoorType, Cargo),
        QUON_ENUM_ENTRY(hubDoorType, Armory),  QUON_ENUM_ENTRY(hubDoorType, Command),
        QUON_ENUM_ENTRY(hubDoorType, Living),
    };
};

template <>
struct EnumTraits<HubLockType> {
    static constexpr std::string_view typeName = "HubLockType";
    static constexpr std::array entries{QUON_ENUM_ENTRY(HubLockType, hubKeyLock),
                                        QUON_ENUM_ENTRY(HubLockType, hubKeyUnlock)};
};

template <>
struct EnumTraits<CardType> {
    static constexpr std::string_view typeName = "CardType";
    // Some names here, such as powerBattery, smallBattery and none, also occur in ArtifactType.
    // They do not clash, because a lookup searches only the table of the type it is asked for.
    static constexpr std::array entries{
        QUON_ENUM_ENTRY(CardType, none),         QUON_ENUM_ENTRY(CardType, terminal),
        QUON_ENUM_ENTRY(CardType, lootbox),      QUON_ENUM_ENTRY(CardType, wallTerminal),
        QUON_ENUM_ENTRY(CardType, suite),        QUON_ENUM_ENTRY(CardType, powerBattery),
        QUON_ENUM_ENTRY(CardType, crafting),     QUON_ENUM_ENTRY(CardType, smallBattery),
    };
};

template <>
struct EnumTraits<ConstructionScheme> {
    static constexpr std::string_view typeName = "ConstructionScheme";
    static constexpr std::array entries{QUON_ENUM_ENTRY(ConstructionScheme, lghtTwr1),
                                        QUON_ENUM_ENTRY(ConstructionScheme, port1)};
};

template <>
struct EnumTraits<SkillType> {
    static constexpr std::string_view typeName = "SkillType";
    // `none` is an ordinary entry, so reading the text "none" yields SkillType::none, which
    // differs from the empty optional that an unknown name yields.
    static constexpr std::array entries{
        QUON_ENUM_ENTRY(SkillType, none),            QUON_ENUM_ENTRY(SkillType, steal),
        QUON_ENUM_ENTRY(SkillType, stealkill),       QUON_ENUM_ENTRY(SkillType, freeze),
        QUON_ENUM_ENTRY(SkillType, massfreeze),      QUON_ENUM_ENTRY(SkillType, shield),
        QUON_ENUM_ENTRY(SkillType, alarmSupress),    QUON_ENUM_ENTRY(SkillType, teleport),
        QUON_ENUM_ENTRY(SkillType, mineDetector),    QUON_ENUM_ENTRY(SkillType, scanner),
        QUON_ENUM_ENTRY(SkillType, search),          QUON_ENUM_ENTRY(SkillType, phaseDoor),
        QUON_ENUM_ENTRY(SkillType, phaseDoorJump),   QUON_ENUM_ENTRY(SkillType, mineDetonation),
        QUON_ENUM_ENTRY(SkillType, diagonalStep),    QUON_ENUM_ENTRY(SkillType, invisibility),
        QUON_ENUM_ENTRY(SkillType, addEnergyLimit),  QUON_ENUM_ENTRY(SkillType, addEnergyAndLimit),
        QUON_ENUM_ENTRY(SkillType, compass),         QUON_ENUM_ENTRY(SkillType, distantCharge),
    };
};

template <>
struct EnumTraits<QuonDeviceIdentifier> {
    static constexpr std::string_view typeName = "QuonDeviceIdentifier";
    // ReadDeviceSpec accepts these spellings in device lists and prints them in its errors, so a
    // rename changes what a player has to type. None is listed as well, so EnumFromName finds it;
    // the device list code skips templates of that kind itself.
    static constexpr std::array entries{
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, None),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, Overcharger),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, AlarmDegrade),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, PhaseDoor),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, Invisibility),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, Shield),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, WallScanner),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, Hack),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, PowerBank),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, Distorter),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, ShellInductor),
        QUON_ENUM_ENTRY(QuonDeviceIdentifier, DistantCharge),
    };
};

#undef QUON_ENUM_ENTRY

// Name of a value, or none for an unassigned value.
template <class E>
constexpr std::optional<std::string_view> EnumName(E value) {
    // The scan is linear, and the returned view refers to characters with static storage, so it
    // may be kept.
    for (const auto& [v, name] : EnumTraits<E>::entries) {
        if (v == value) {
            return name;
        }
    }
    return std::nullopt;
}

// Name of a value, or its number when unassigned (for dumps and messages).
template <class E>
std::string EnumLabel(E value) {
    if (auto name = EnumName(value)) {
        return std::string(*name);
    }
    // std::to_string has no overload for a scoped enumeration, hence the cast. SkillType 42 would
    // be labelled "42", a text that EnumFromName does not turn back into a value.
    return std::to_string(static_cast<long long>(value));
}

// Value of a name (exact, case-sensitive), or none.
template <class E>
constexpr std::optional<E> EnumFromName(std::string_view name) {
    // None means an unknown name; callers have to tell it apart from an enumerator that is itself
    // called none or None.
    for (const auto& [v, n] : EnumTraits<E>::entries) {
        if (n == name) {
            return v;
        }
    }
    return std::nullopt;
}

}  // namespace quon
