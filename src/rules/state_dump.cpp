/*
 * Turns a mission state into one JSON object, and builds the same shape filled with nulls for when
 * the mission scene is left. DumpState gathers the entities and deferred kills into arrays first,
 * then writes the top-level keys one after another. ordered_json keeps insertion order, so the
 * order of the assignments is the order of the output and has to match kMissionDumpKeys, which
 * DumpWithoutMission walks.
 */
#include "rules/state_dump.hpp"

#include "content/enum_names.hpp"
#include "rules/entity_kind.hpp"
#include "rules/skills/skills.hpp"

namespace quon {

nlohmann::ordered_json DumpState(const MissionState& state) {
    using Json = nlohmann::ordered_json;
    const NinjaValues& nv = state.ninjaValues;

    // Json::array() rather than a plain Json, which would be null: with no entities the key still
    // holds an empty list.
    Json entities = Json::array();
    for (const EntityState& e : state.entities) {
        const DroidValues& dv = e.values;
        Json entity = {{"index", e.index},
                       {"type", EnumLabel(e.type)},
                       {"x", dv.XPos},
                       {"y", dv.YPos},
                       {"lookRight", dv.lookRight},
                       {"isActive", dv.isActive},
                       {"freezeTime", dv.freezeTime},
                       {"sawEnemy", dv.sawEnemy},
                       {"frozen", dv.frozen},
                       {"stepIndex", dv.stepIndex}};
        // The shared keys are in place before the kind adds its own, so the kind's keys come last;
        // a kind with no DumpFields leaves the entity with the shared ones.
        if (const auto dumpFields = KindOf(e).rules.DumpFields) {
            dumpFields(state, e, entity);
        }
        entities.push_back(std::move(entity));
    }
    Json due = Json::array();
    for (const DeferredKill& kill : state.deferredKills) {
        due.push_back({{"entity", kill.entity}, {"dueTurn", kill.dueTurn}});
    }

    Json dump;
    dump["map"] = state.setup->map.name;
    dump["turn"] = state.stepStorage.steps;
    dump["attempt"] = state.attempt;
    dump["hero"] = {{"x", state.heroX}, {"y", state.heroY}, {"lookRight", state.heroLookRight}};
    dump["alarms"] = nv.alarms;
    dump["energy"] = Json::array({nv.powerToUse, nv.powerToUseLimit});
    dump["rewindsLeft"] = state.rewindsLimit;
    dump["resources"] = {{"schemes", nv.QuonSchemes},
                         {"metals", nv.QuonMetals},
                         {"batteries", nv.QuonBatteries},
                         {"chips", nv.QuonChips}};
    Json keys = Json::array();
    for (const MapKey& key : state.mapKeys) {
        keys.push_back({{"campaign", key.campaign}, {"map", key.map}, {"isCampaignKey", key.isCampaignKey}});
    }
    dump["mapKeys"] = std::move(keys);
    dump["exitOpen"] = state.exitOpen;
    dump["inputBlocked"] = nullptr;
    dump["heroMessages"] = state.heroMessages;
    dump["killMessages"] = state.killMessages;
    dump["entities"] = std::move(entities);
    dump["deferredKills"] = std::move(due);
    dump["shotsSurvive"] = nv.shotsSurvive;
    // The limit counts only while the flag is set: with the flag off and 3 still in
    // invisibleLimit, the dump says 0.
    dump["invisible"] = nv.invisible ? nv.invisibleLimit : 0;
    dump["diagonal"] = {{"active", nv.diagonalStepActive},
                        {"steps", nv.diagonalStepLimit},
                        {"passive", skills::DiagonalStepsPassive(state)}};
    dump["stealSteps"] = nv.stealSteps;
    dump["compass"] = nullptr;
    dump["targetMode"] = state.target_mode == SkillType::none ? Json(nullptr) : Json(EnumLabel(state.target_mode));
    Json slots = Json::array();
    for (const SkillBarEntry* entry : state.setup->skillBar.InSlotOrder()) {
        // A negative index marks a slot without a device; it has to be caught before the cast,
        // which would turn -1 into a huge index.
        const NinjaDevice* device =
            entry->device >= 0 ? &state.setup->devices[static_cast<std::size_t>(entry->device)] : nullptr;
        // primary is read only when IsButton() holds; a slot that is no button gets a null cost.
        slots.push_back({{"device", device != nullptr ? Json(EnumLabel(device->QuonIdentifier)) : Json(nullptr)},
                         {"x", entry->x},
                         {"cost", entry->IsButton() ? Json(entry->primary->consumption) : Json(nullptr)},
                         {"button", entry->IsButton()}});
    }
    dump["skillBar"] = std::move(slots);
    const std::optional<std::string_view> outcome = OutcomeName(state.outcome);
    dump["outcome"] = outcome ? Json(*outcome) : Json(nullptr);
    dump["dialog"] = state.leaveDialog ? Json("leave") : Json(nullptr);
    dump["scene"] = nullptr;
    dump["keeper"] = nullptr;
    return dump;
}

nlohmann::ordered_json DumpWithoutMission(const nlohmann::ordered_json& scene, const nlohmann::ordered_json& keeper) {
    using Json = nlohmann::ordered_json;
    Json dump;
    // A key added to DumpState before "dialog" must go into kMissionDumpKeys too, or it is absent
    // here instead of null.
    for (const char* key : kMissionDumpKeys) {
        dump[key] = nullptr;
    }
    dump["dialog"] = nullptr;
    dump["scene"] = scene;
    dump["keeper"] = keeper;
    return dump;
}

}  // namespace quon
