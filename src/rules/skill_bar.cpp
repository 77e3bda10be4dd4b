// The skill bar: how the equipped devices become buttons, images and launchers, a button
// press with its energy and turn cost, and the passive and mission-start launchers.

#include "rules/skill_bar.hpp"

#include <algorithm>

#include "content/enum_names.hpp"
#include "rules/entity_kind.hpp"
#include "rules/mission_rules.hpp"
#include "rules/skill_table.hpp"

namespace quon {

namespace {

constexpr std::string_view kLowEnergyMessage = "Low energy";

NinjaSkillLauncher LauncherOf(const NinjaDeviceSkill& skill, std::int32_t index) {
    NinjaSkillLauncher l;
    l.type = skill.type;
    l.power = skill.power;
    l.boolArg = skill.boolArg1;
    l.consumption = skill.consumption;
    l.intArg1 = skill.intArg1;
    l.index = index;
    return l;
}

void RegisterLaunchers(const NinjaDeviceUpgrade& u, bool withPassive, SkillBar& bar) {
    if (withPassive && u.passiveSkill) {
        bar.passiveSkills.push_back(LauncherOf(*u.passiveSkill, 0));
    }
    for (const SkillRef& enter : {u.enterSkill, u.enterSkill2}) {
        if (enter) {
            bar.enterSkills.push_back(LauncherOf(*enter, 0));
        }
    }
}

std::int32_t SlotX(std::size_t slot) {
    return kSkillSlotFirstX + static_cast<std::int32_t>(slot) * kSkillSlotStep;
}

// Passive and mission-start launchers are called with intArg 1.
SkillArgs StandingArgs(const NinjaSkillLauncher& l) { return {l.power, l.boolArg, l.consumption, 1}; }

}  // namespace

std::vector<const SkillBarEntry*> SkillBar::InSlotOrder() const {
    std::vector<const SkillBarEntry*> all;
    for (const auto* list : {&access, &empty}) {
        for (const SkillBarEntry& entry : *list) {
            all.push_back(&entry);
        }
    }
    std::ranges::stable_sort(all, {}, &SkillBarEntry::x);
    return all;
}

SkillBar BuildSkillBar(const std::vector<NinjaDevice>& devices) {
    SkillBar bar;
    for (std::size_t d = 0; d < devices.size(); ++d) {
        const NinjaDevice& device = devices[d];
        if (device.GetLevel() < 1) {
            continue;  // nothing crafted: nothing to use
        }
        const NinjaDeviceUpgrade& u = device.GetLastUpgrade();
        SkillBarEntry entry;
        entry.device = static_cast<std::int32_t>(d);
        entry.x = SlotX(bar.access.size());
        if (u.deviceSkill) {
            if (!u.deviceSkill->isActive) {
                continue;  // a switched-off button: no slot and none of the level's skills
            }
            entry.name = EnumLabel(u.deviceSkill->type) + "_button";
            entry.primary = LauncherOf(*u.deviceSkill, 1);
            entry.primary->isInstant = u.IsInstant;
            entry.primary->deviceHelp = device.deviceHelp;
            if (u.deviceSkill2) {
                // Only its power: its other numbers stay 0 and false.
                entry.secondary.emplace();
                entry.secondary->type = u.deviceSkill2->type;
                entry.secondary->power = u.deviceSkill2->power;
                entry.secondary->index = 2;
                entry.secondary->deviceHelp = device.deviceHelp;
            }
        } else {
            const SkillRef& named = u.enterSkill ? u.enterSkill : u.passiveSkill;
            entry.name = (named ? EnumLabel(named->type) : std::string("none")) + "_img";
        }
        // A level without a button still has its passive skill: a device crafted that far
        // keeps what it gives and its own slot.
        RegisterLaunchers(u, true, bar);
        bar.access.push_back(std::move(entry));
    }
    for (std::size_t slot = bar.access.size(); slot < static_cast<std::size_t>(kSkillSlotCount); ++slot) {
        SkillBarEntry& empty = bar.empty.emplace_back();
        empty.x = SlotX(slot);
        empty.name = "empty_button";
    }
    return bar;
}

namespace rules {

NinjaAction RunButtonSkill(MissionState& state, std::int32_t slot, TurnEvents& events) {
    const std::vector<SkillBarEntry>& access = state.setup->skillBar.access;
    if (slot < 0 || static_cast<std::size_t>(slot) >= access.size() || !access[slot].IsButton()) {
        return NinjaAction::none;  // no button there: a key or tap that asks for nothing
    }
    const SkillBarEntry& entry = access[static_cast<std::size_t>(slot)];
    const NinjaSkillLauncher& primary = *entry.primary;
    NinjaValues& nv = state.ninjaValues;
    if (primary.consumption > nv.powerToUse) {
        SayToHero(state, events, kLowEnergyMessage);
        events.push_back({.kind = TurnEvent::Kind::skillPressed, .value = slot, .flag = false});
        return NinjaAction::none;
    }
    events.push_back({.kind = TurnEvent::Kind::skillPressed, .value = slot, .flag = true});
    Launch(&SkillHandlers::button, primary.type, state,
           {primary.power, primary.boolArg, primary.consumption, primary.intArg1}, events);
    if (entry.secondary) {
        // Launched for the primary's cost: the secondary pays nothing.
        Launch(&SkillHandlers::button, entry.secondary->type, state, {entry.secondary->power, false, 0, 0},
               events);
    }
    nv.powerToUse -= primary.consumption;
    if (!primary.isInstant && state.target_mode == SkillType::none) {
        return NinjaAction::skip;
    }
    state.skill_skip_step = !primary.isInstant;
    return NinjaAction::none;
}

void RunStartSkills(MissionState& state, TurnEvents& events) {
    const SkillBar& bar = state.setup->skillBar;
    for (auto [list, role] : {std::pair{&bar.passiveSkills, &SkillHandlers::passive},
                              std::pair{&bar.enterSkills, &SkillHandlers::missionStart}}) {
        for (const NinjaSkillLauncher& launcher : *list) {
            Launch(role, launcher.type, state, StandingArgs(launcher), events);
            state.ninjaValues.powerToUse -= launcher.consumption;  // paid once, and not held at 0
        }
    }
}

void RunPassiveSkills(MissionState& state, TurnEvents& events) {
    for (const NinjaSkillLauncher& launcher : state.setup->skillBar.passiveSkills) {
        Launch(&SkillHandlers::passive, launcher.type, state, StandingArgs(launcher), events);
    }
}

}  // namespace rules

}  // namespace quon
