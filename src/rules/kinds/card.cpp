// The terminal: the hero takes what it holds by stepping onto it. A power battery recharges
// the suit from its reach every turn and is never used up; a small battery waits while the
// suit is full.

#include <algorithm>
#include <cstdlib>

#include <nlohmann/json.hpp>

#include "rules/kinds/containers.hpp"
#include "rules/kinds/kinds.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace containers {

namespace {

using Kind = TurnEvent::Kind;

bool Has(const std::vector<std::int32_t>& ids, std::int32_t id) {
    return std::find(ids.begin(), ids.end(), id) != ids.end();
}

// schemeParts records the giving entity's index, not the scheme itself; TakeBackLoot looks the
// device and tier up again through that index. handedOut tells it that there is a record to
// remove.
void GiveScheme(EntityTurn& turn, const DroidDescription& d) {
    MissionState& state = turn.state;
    state.ninjaValues.QuonSchemes += d.lootAmount;
    state.schemeParts.push_back(turn.self.index);
    turn.self.kind.handedOut = true;
    // A device's first part opens its help page; later ones only the pick-up notice.
    const NoteRef& help = d.ninjaDevice.deviceHelp;
    // A device without a help page gets the plain notice every time.
    if (help != nullptr && !Has(state.deviceHelpSeen, help->ID)) {
        state.deviceHelpSeen.push_back(help->ID);
        turn.Emit(Kind::deviceHelpWanted, help->ID);
    } else {
        turn.Emit(Kind::pickedUp);
    }
}

void RechargeSmallBattery(EntityTurn& turn, std::int32_t amount) {
    MissionState& state = turn.state;
    NinjaValues& nv = state.ninjaValues;
    if (nv.powerToUse >= nv.powerToUseLimit) {
        return;
    }
    // The charge is capped but the message and event carry the full amount: with 8 of 10 held and
    // an amount of 5, the suit ends at 10 and both still say 5.
    nv.powerToUse = std::min(nv.powerToUse + amount, nv.powerToUseLimit);
    // The text is made from the amount; the view makes the same one from the event.
    state.heroMessages.push_back(SmallBatteryMessage(amount));
    turn.Emit(Kind::energyRecharged, amount, false);
}

template <class T, class Same>
void EraseLast(std::vector<T>& list, Same same) {
    auto it = std::find_if(list.rbegin(), list.rend(), same);
    if (it != list.rend()) {
        // A reverse iterator's base() is one past its element, so the iterator is advanced first
        // to erase the element found. In {4, 7, 4} a search for 4 erases the last entry, at index
        // 2.
        list.erase(std::next(it).base());
    }
}

}  // namespace

// The spec's description must be set, as it is read unchecked. Only schemes and map keys set
// handedOut, because they add list records that TakeBackLoot has to remove.
void GiveLoot(EntityTurn& turn, Reached how) {
    MissionState& state = turn.state;
    NinjaValues& nv = state.ninjaValues;
    const DroidDescription& d = *turn.spec().description;
    const bool stepping = how == Reached::stepping;
    switch (d.artifactType) {
        case ArtifactType::alarmSupress: rules::SupressAlarm(state, d.alarmSupressFactor, turn.events); break;
        case ArtifactType::smallBattery:
            if (stepping) {
                RechargeSmallBattery(turn, d.lootAmount);
            }
            break;
        case ArtifactType::QuonScheme: GiveScheme(turn, d); break;
        case ArtifactType::QuonMetall: nv.QuonMetals += d.lootAmount; break;
        case ArtifactType::QuonBattery: nv.QuonBatteries += d.lootAmount; break;
        case ArtifactType::QuonChip: nv.QuonChips += d.lootAmount; break;
        case ArtifactType::QuonMapKey:
            if (d.mapKey) {
                state.mapKeys.push_back(*d.mapKey);
                turn.self.kind.handedOut = true;
                turn.Emit(Kind::pickedUp);
            }
            break;
        case ArtifactType::QuonNote:
            if (stepping && d.note != nullptr) {
                turn.Emit(Kind::noteWanted, d.note->ID);
                // The note is asked for on every such step, but its ID enters notesRead once.
                if (!Has(state.notesRead, d.note->ID)) {
                    state.notesRead.push_back(d.note->ID);
                }
            }
            break;
        default: break;  // the rest only switch off
    }
}

// Acts only when a rewind has made the container active again after it handed out a record; one
// still switched off keeps its loot given. Clearing handedOut makes a second refresh do nothing
// and lets the container give again.
void TakeBackLoot(EntityTurn& turn) {
    if (!turn.self.values.isActive || !turn.self.kind.handedOut) {
        return;
    }
    turn.self.kind.handedOut = false;
    MissionState& state = turn.state;
    const DroidDescription& d = *turn.spec().description;
    // The newest equal record goes: this container's own, or one just like it.
    if (d.artifactType == ArtifactType::QuonScheme) {
        // If givers 3 and 8 gave the same device and tier, in that order, taking back 3 removes
        // the entry of 8. One such part remains either way.
        EraseLast(state.schemeParts, [&](std::int32_t giver) {
            const DroidDescription& g = *state.SpecOf(*state.Find(giver)).description;
            return g.ninjaDevice.Name == d.ninjaDevice.Name && g.QuonSchemeTier == d.QuonSchemeTier;
        });
    } else if (d.artifactType == ArtifactType::QuonMapKey && d.mapKey) {
        EraseLast(state.mapKeys, [&d](const MapKey& k) { return k.IsSameKey(*d.mapKey); });
    }
}

void DumpUsed(const MissionState&, const EntityState& entity, nlohmann::ordered_json& out) {
    out["used"] = !entity.values.isActive;
}

}  // namespace containers

namespace kinds {

namespace {

using Kind = TurnEvent::Kind;

constexpr std::string_view kBatteryRechargedMessage = "Suite battery recharged";
constexpr std::string_view kShieldOffMessage = "Power shield off";

// Reach is a square around the battery, diagonals included: a DistantCharge of 1 covers nine
// cells. A full suit returns early, so no event or message reports an empty recharge.
void RechargeFromPowerBattery(EntityTurn& turn, std::int32_t x, std::int32_t y) {
    MissionState& state = turn.state;
    NinjaValues& nv = state.ninjaValues;
    const DroidValues& v = turn.self.values;
    const std::int32_t reach = nv.DistantCharge;
    if (std::abs(x - v.XPos) > reach || std::abs(y - v.YPos) > reach || nv.powerToUse >= nv.powerToUseLimit) {
        return;
    }
    // Taken before the charge is overwritten, or the event would report 0.
    const std::int32_t given = nv.powerToUseLimit - nv.powerToUse;
    nv.powerToUse = nv.powerToUseLimit;
    turn.Emit(Kind::energyRecharged, given, true);
    SayToHero(state, turn.events, kBatteryRechargedMessage);
}

// Always answers false: stepping onto a terminal is never a collision, and all its work is done as
// side effects. The power battery acts before the cell check because it also works from a
// distance.
bool Collide(EntityTurn& turn, std::int32_t x, std::int32_t y, bool) {
    const NinjaValues& nv = turn.state.ninjaValues;
    DroidValues& v = turn.self.values;
    const ArtifactType type = turn.spec().artifactType;
    if (type == ArtifactType::powerBattery) {
        RechargeFromPowerBattery(turn, x, y);
    }
    if (x == v.XPos && y == v.YPos && v.isActive) {
        // A small battery waits for a suit that is not full; a power battery is never used up.
        const bool stays = type == ArtifactType::powerBattery ||
                           (type == ArtifactType::smallBattery && nv.powerToUse == nv.powerToUseLimit);
        if (!stays) {
            v.isActive = false;
            turn.Emit(Kind::switchedOff);
        }
        if (turn.spec().linkedDoor) {
            SayToHero(turn.state, turn.events, kShieldOffMessage);
            UnblockLinkedDoor(turn);
        }
        // Called even when the container stays; a small battery met with a full suit is then
        // turned away inside RechargeSmallBattery.
        containers::GiveLoot(turn, containers::Reached::stepping);
        if (!stays && (type == ArtifactType::QuonSuite || type == ArtifactType::QuonCrafting)) {
            rules::LeaveWhereTheHeroIs(turn.state, turn.events);
        }
    }
    // Compares columns, with the hero one to the left: a suit at column 5 opens when he is at 4.
    // This is apart from the pick-up above, which needs him on the cell itself.
    if (type == ArtifactType::QuonSuite && v.XPos == x + 1) {
        turn.Emit(Kind::suitOpened);
    }
    return false;
}

void Refresh(EntityTurn& turn, bool) { containers::TakeBackLoot(turn); }

}  // namespace

// Move and the detection slots stay null, so a terminal neither walks nor sees the hero; it acts
// only through Collide and the refresh after a rewind.
KindRules Card() {
    KindRules rules;
    rules.NinjaEnemyCollide = Collide;
    rules.RefreshAfterRewind = Refresh;
    rules.DumpFields = containers::DumpUsed;
    return rules;
}

}  // namespace kinds

}  // namespace quon
