/*
 * Turns enum values from the level data into the sprite and room names the board is drawn with.
 * Each function is a plain lookup with no state, so calls may come in any order. The names are
 * string literals, so a returned view stays valid for the whole run. A container's look takes two
 * steps: ContainerLookFor turns the artifact into a CardType and ContainerSprite turns that into a
 * name, so QuonCrafting becomes crafting and then "card_crafting". Values without an entry get an
 * empty name or a fixed fallback, never an error.
 */
#include "entities/board_looks.hpp"

namespace quon::looks {

std::string_view RoomName(hubDoorType room) {
    switch (room) {
        case hubDoorType::Power: return "power";
        case hubDoorType::Reactor: return "reactor";
        case hubDoorType::Bio: return "bio";
        case hubDoorType::Cargo: return "cargo";
        case hubDoorType::Armory: return "armory";
        case hubDoorType::Command: return "command";
        case hubDoorType::Living: return "living";
    }
    // Reached only by a value outside the listed rooms; it then shares the power room's look
    // instead of giving an empty name.
    return "power";
}

std::string_view ContainerSprite(CardType look) {
    switch (look) {
        case CardType::terminal: return "card_terminal";
        case CardType::lootbox: return "card_lootbox";
        case CardType::wallTerminal: return "card_wallterminal";
        case CardType::suite: return "card_suite";
        case CardType::powerBattery: return "card_powerbattery";
        case CardType::crafting: return "card_crafting";
        case CardType::smallBattery: return "card_smallbattery";
        case CardType::none: break;
    }
    return "";
}

// The first group has to match the artifacts LootboxPicture knows: one added here alone would get
// a loot box whose picture is empty.
CardType ContainerLookFor(ArtifactType artifact) {
    switch (artifact) {
        case ArtifactType::money:
        case ArtifactType::powerUnit:
        case ArtifactType::ninjaSkill:
        case ArtifactType::QuonScheme:
        case ArtifactType::QuonMetall:
        case ArtifactType::QuonBattery:
        case ArtifactType::QuonChip:
        case ArtifactType::QuonMapKey: return CardType::lootbox;
        case ArtifactType::access:
        case ArtifactType::scheme:
        case ArtifactType::alarmSupress: return CardType::terminal;
        case ArtifactType::powerBattery: return CardType::powerBattery;
        case ArtifactType::QuonNote: return CardType::wallTerminal;
        case ArtifactType::smallBattery: return CardType::smallBattery;
        case ArtifactType::QuonSuite: return CardType::suite;
        case ArtifactType::QuonCrafting: return CardType::crafting;
        default: break;
    }
    // Passing none on to ContainerSprite gives the empty name, so such an artifact draws no
    // container.
    return CardType::none;
}

std::string_view LootboxPicture(ArtifactType artifact) {
    switch (artifact) {
        case ArtifactType::money: return "loot_money";
        case ArtifactType::powerUnit: return "loot_power_unit";
        case ArtifactType::ninjaSkill: return "loot_ninja_skill";
        case ArtifactType::QuonScheme: return "icon_scheme";
        case ArtifactType::QuonMetall: return "icon_metal";
        case ArtifactType::QuonBattery: return "icon_battery";
        case ArtifactType::QuonChip: return "icon_chip";
        case ArtifactType::QuonMapKey: return "loot_access";
        default: break;
    }
    return "";
}

// Four of these names are the same as in LootboxPicture, while smallBattery has an icon here only.
// Money has a loot picture but no icon, so nothing flies for it.
std::string_view ResourceIcon(ArtifactType artifact) {
    switch (artifact) {
        case ArtifactType::QuonScheme: return "icon_scheme";
        case ArtifactType::QuonMetall: return "icon_metal";
        case ArtifactType::QuonBattery: return "icon_battery";
        case ArtifactType::QuonChip: return "icon_chip";
        case ArtifactType::smallBattery: return "icon_energy";
        default: break;
    }
    return "";
}

std::string_view SecretWallSprite(SecretType type) {
    switch (type) {
        case SecretType::invisible: return "";
        case SecretType::field1: return "secret_field1";
        case SecretType::field2: return "secret_field2";
        case SecretType::spark1: return "secret_spark1";
        case SecretType::spark2: return "secret_spark2";
        case SecretType::r_perthro: return "secret_r_perthro";
        case SecretType::size0: return "secret_size0";
        case SecretType::size1: return "secret_size1";
        case SecretType::size2: return "secret_size2";
        case SecretType::size3: return "secret_size3";
    }
    // An unlisted value falls back to a visible wall; only invisible itself gives the empty name.
    return "secret_field1";
}

// Only red is tested, so every other colour gets the blue sprites.
std::string_view BarrierSprite(blockType colour, bool full) {
    if (colour == blockType::red) {
        return full ? "blocked_red_full" : "blocked_red";
    }
    return full ? "blocked_blue_full" : "blocked_blue";
}

}  // namespace quon::looks
