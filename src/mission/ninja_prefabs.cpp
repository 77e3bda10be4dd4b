/*
 * Supplies the sprite and template names, and the key colours, that the mission board is drawn
 * with, and starts effects that remove themselves. The constructor fills the sets, building most
 * room names from looks::RoomName, and the lookups then choose a set by room or width. They hand
 * out references or pointers into the object's own members, so a result must not outlive the
 * object. The key getters take no argument but read the shared keyIndex, which has to be set
 * before they are called.
 */
#include "mission/ninja_prefabs.hpp"

#include <string_view>

#include "engine/engine.hpp"
#include "entities/board_looks.hpp"

namespace quon {

namespace {

// Numbering starts at 1 and includes the count: the prefix "a_" with a count of 2 gives "a_1" and
// "a_2". A count of zero gives an empty set.
NinjaPrefabs::SpriteSet Numbered(std::string_view prefix, int count) {
    NinjaPrefabs::SpriteSet set;
    for (int i = 1; i <= count; ++i) {
        set.push_back(std::string(prefix) + std::to_string(i));
    }
    return set;
}

NinjaPrefabs::SpriteSet PlainFloor(hubDoorType room) {
    return Numbered("floor_" + std::string(looks::RoomName(room)) + "_", looks::kPlainFloorVariants);
}

NinjaPrefabs::SpriteSet Back(hubDoorType room) {
    return {"back_" + std::string(looks::RoomName(room))};
}

NinjaPrefabs::SpriteSet LitRing(hubDoorType room) {
    return {"ring_" + std::string(looks::RoomName(room)) + "_lit"};
}

}  // namespace

// No initializer reads another member, so the declaration order does not matter here. The last
// three lists run in parallel: entry 1 joins the colour #ffd23d with lock_triangle and
// key_triangle. A new link needs an entry in each of them, at the same place.
NinjaPrefabs::NinjaPrefabs()
    : floorDetails{"single_2", "single_4"},
      wallMachines{"single_1", "single_3", "single_5", "single_6"},
      passivePowerTiles(PlainFloor(hubDoorType::Power)),
      passiveReactorTiles(PlainFloor(hubDoorType::Reactor)),
      passiveBioTiles(PlainFloor(hubDoorType::Bio)),
      passiveCargoTiles(PlainFloor(hubDoorType::Cargo)),
      passiveArmoryTiles(PlainFloor(hubDoorType::Armory)),
      passiveCommandTiles(PlainFloor(hubDoorType::Command)),
      passiveLivingTiles(PlainFloor(hubDoorType::Living)),
      passiveBackTilesPower(Back(hubDoorType::Power)),
      passiveBackTilesReactor(Back(hubDoorType::Reactor)),
      passiveBackTilesBio(Back(hubDoorType::Bio)),
      passiveBackTilesCargo(Back(hubDoorType::Cargo)),
      passiveBackTilesArmory(Back(hubDoorType::Armory)),
      passiveBackTilesCommand(Back(hubDoorType::Command)),
      passiveBackTilesLiving(Back(hubDoorType::Living)),
      doublePower{"piece2_power_1"},
      triplePower{"piece3_power_1"},
      doubleReactor{"piece2_reactor_1"},
      tripleReactor{"piece3_reactor_1"},
      externalBattery{"ring_battery_1", "ring_battery_2"},
      externalReactor{"ring_reactor_1", "ring_reactor_2"},
      externalBatteryActive(LitRing(hubDoorType::Power)),
      externalReactorActive(LitRing(hubDoorType::Reactor)),
      externalBioActive(LitRing(hubDoorType::Bio)),
      externalCargoActive(LitRing(hubDoorType::Cargo)),
      externalArmoryActive(LitRing(hubDoorType::Armory)),
      externalCommandActive(LitRing(hubDoorType::Command)),
      externalLivingActive(LitRing(hubDoorType::Living)),
      keyColors{engine::Color::FromHex("#38e0ff"), engine::Color::FromHex("#ffd23d"),
                engine::Color::FromHex("#7dff5a"), engine::Color::FromHex("#ff5ad2"),
                engine::Color::FromHex("#ff8a3d"), engine::Color::FromHex("#b07ae0")},
      // Each colour has its own emblem as well, so a link reads without telling colours apart.
      keySprites{"lock_circle", "lock_triangle", "lock_square", "lock_diamond", "lock_star", "lock_cross"},
      keySpritesOnDroid{"key_circle", "key_triangle", "key_square", "key_diamond", "key_star", "key_cross"} {}

// The switch has no default, so a compiler that checks enum switches can point out a room that was
// left out. The final return covers a value that matches no case, which gets the Power set.
const NinjaPrefabs::SpriteSet& NinjaPrefabs::PlainTiles(hubDoorType room) const {
    switch (room) {
        case hubDoorType::Power: return passivePowerTiles;
        case hubDoorType::Reactor: return passiveReactorTiles;
        case hubDoorType::Bio: return passiveBioTiles;
        case hubDoorType::Cargo: return passiveCargoTiles;
        case hubDoorType::Armory: return passiveArmoryTiles;
        case hubDoorType::Command: return passiveCommandTiles;
        case hubDoorType::Living: return passiveLivingTiles;
    }
    return passivePowerTiles;
}

const NinjaPrefabs::SpriteSet& NinjaPrefabs::BackTiles(hubDoorType room) const {
    switch (room) {
        case hubDoorType::Power: return passiveBackTilesPower;
        case hubDoorType::Reactor: return passiveBackTilesReactor;
        case hubDoorType::Bio: return passiveBackTilesBio;
        case hubDoorType::Cargo: return passiveBackTilesCargo;
        case hubDoorType::Armory: return passiveBackTilesArmory;
        case hubDoorType::Command: return passiveBackTilesCommand;
        case hubDoorType::Living: return passiveBackTilesLiving;
    }
    return passiveBackTilesPower;
}

// Null means there is no wide piece, and the caller must test for it. Reactor with width 3 gives
// tripleReactor, while Reactor with width 4 or Bio with width 2 gives null.
const NinjaPrefabs::SpriteSet* NinjaPrefabs::FloorPieces(hubDoorType room, std::int32_t width) const {
    if (room == hubDoorType::Power) {
        return width == 2 ? &doublePower : width == 3 ? &triplePower : nullptr;
    }
    if (room == hubDoorType::Reactor) {
        return width == 2 ? &doubleReactor : width == 3 ? &tripleReactor : nullptr;
    }
    return nullptr;
}

// Unlit rings come in two sets only, so each room other than Power shares the Reactor's. The lit
// rings below have a set for each room.
const NinjaPrefabs::SpriteSet& NinjaPrefabs::RingTiles(hubDoorType room) const {
    return room == hubDoorType::Power ? externalBattery : externalReactor;
}

const NinjaPrefabs::SpriteSet& NinjaPrefabs::LitRingTiles(hubDoorType room) const {
    switch (room) {
        case hubDoorType::Power: return externalBatteryActive;
        case hubDoorType::Reactor: return externalReactorActive;
        case hubDoorType::Bio: return externalBioActive;
        case hubDoorType::Cargo: return externalCargoActive;
        case hubDoorType::Armory: return externalArmoryActive;
        case hubDoorType::Command: return externalCommandActive;
        case hubDoorType::Living: return externalLivingActive;
    }
    return externalBatteryActive;
}

namespace {

// Maps author at most as many key links as there are colours; a map with more keeps
// reusing the last colour rather than reading past the arrays.
template <class V>
const typename V::value_type& KeyEntry(const V& entries, std::int32_t index) {
    // With six entries the last index is 5, so an index of 8 gives entry 5 and -1 gives entry 0.
    // The list must not be empty, since there would be no entry to fall back on; the constructor
    // fills the three lists used here.
    const auto last = static_cast<std::int32_t>(entries.size()) - 1;
    return entries[static_cast<std::size_t>(index < 0 ? 0 : index > last ? last : index)];
}

}  // namespace

// The three getters clamp the same keyIndex in the same way, so the colour, the lock and the
// droid's key of one link agree as long as keyIndex does not change between the calls.
engine::Color NinjaPrefabs::GetKeyColorColor() const { return KeyEntry(keyColors, keyIndex); }
const std::string& NinjaPrefabs::GetKeyColor() const { return KeyEntry(keySprites, keyIndex); }
const std::string& NinjaPrefabs::GetKeyColorDroid() const {
    return KeyEntry(keySpritesOnDroid, keyIndex);
}

engine::SceneObject& NinjaPrefabs::OneTimeBlinkVFX(const std::string& vfx,
                                                    engine::SceneObject& target, float scale,
                                                    float duration, bool inherits) {
    engine::Engine& e = engine();
    // With inherits set, the flash is a child of the target and moves with it, as the hero's
    // rewind effect does. Otherwise it hangs from the root and stays where the target stood when
    // it began.
    engine::SceneObject& parent = inherits ? target : e.root();
    engine::SceneObject& flash = e.templates().Instantiate(vfx, parent, target.position());
    flash.SetLocalRotation(0);
    // A flash made for a widget covers that widget; the scale sizes an effect in the world.
    if (!flash.rect) {
        flash.SetLocalScale({scale, scale, 1});
    }
    // Removal is scheduled here, so the caller has nothing to clean up but must not keep the
    // returned reference beyond the duration.
    flash.Destroy(duration);
    return flash;
}

}  // namespace quon
