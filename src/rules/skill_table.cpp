// Every skill type, one row each: where it acts, what it targets, what its numbers mean, and
// its file's handlers.

#include "rules/skill_table.hpp"

#include <array>

#include "rules/skills/skills.hpp"

namespace quon {

namespace {

// For types that no upgrade field puts to use; they still get a row, so a lookup by type finds
// their own entry.
constexpr SkillRoles kNoRole{};
constexpr SkillRoles kButton{.button = true};
// A role does not promise a handler: invisibility carries this one with a null passive slot, and
// Launch then does nothing.
constexpr SkillRoles kButtonOrPassive{.button = true, .passive = true};
constexpr SkillRoles kMissionStart{.missionStart = true};

// Fields are filled by position, so their order must match the initialisers in kRows.
struct Row {
    SkillType type;
    SkillRoles roles;
    SkillTarget target;
    // Joined with roles into the shape that SkillShapeOfType hands out; Launch does not read them.
    SkillParams params;  // what power, boolArg1 and intArg1 mean; empty: not read
    // Left out, every slot is null. Slots are positional too: a mission-start handler needs two
    // entries before it, a tap handler three.
    SkillHandlers handlers = {};
};

// Handlers in slot order: button, passive, mission-start, target tap, target resolution.
constexpr Row kRows[] = {
    {SkillType::none, kNoRole, SkillTarget::none, {}},
    {SkillType::steal, kButton, SkillTarget::none,
     {"turns beside one droid that hack it", "the hacked droid is destroyed too", ""}, {skills::InitSkillSteal}},
    {SkillType::stealkill, kNoRole, SkillTarget::none, {}},
    {SkillType::freeze, kButton, SkillTarget::droid,
     {"turns the chosen droid stays frozen", "the droid may stand a row above or below", ""},
     {skills::InitFreeze, nullptr, nullptr, skills::TapFreezeTarget, skills::FreezeTarget}},
    {SkillType::massfreeze, kButton, SkillTarget::none,
     {"turns every droid of the band stays frozen", "", "rows above and below the hero's in the band"},
     {skills::MassFreeze}},
    {SkillType::shield, kButton, SkillTarget::none,
     {"hits the shield absorbs", "absorbed shots are fired back at the shooter", ""}, {skills::InitShield}},
    {SkillType::alarmSupress, kButton, SkillTarget::none, {"alarms taken back (0: all)", "", ""},
     {skills::InitAlarmSupress}},
    {SkillType::teleport, kButton, SkillTarget::none, {"countdown in turns", "", ""}, {skills::InitTeleport}},
    {SkillType::mineDetector, kButtonOrPassive, SkillTarget::none, {"detection reach in cells", "", ""},
     {skills::InitMineDetection, skills::PassiveMineDetection}},
    {SkillType::scanner, kButton, SkillTarget::none,
     {"scan reach in cells", "", "hinted cells per hidden container (1: its own)"}, {skills::InitRevealSecrets}},
    {SkillType::search, kButton, SkillTarget::none, {}, {skills::InitSearchSecrets}},
    {SkillType::phaseDoor, kButton, SkillTarget::cell, {"jump reach in cells", "", ""},
     {skills::InitPhaseDoor, nullptr, nullptr, skills::TapPhaseDoorTarget, skills::PhaseDoorJump}},
    {SkillType::phaseDoorJump, kNoRole, SkillTarget::none, {}},
    {SkillType::mineDetonation, kButton, SkillTarget::mine, {},
     {skills::InitMineDetonation, nullptr, nullptr, skills::TapMineTarget, skills::DetonateTarget}},
    {SkillType::diagonalStep, kButtonOrPassive, SkillTarget::none, {"diagonal steps allowed (button)", "", ""},
     {skills::InitDiagonalSteps, skills::PassiveDiagonalSteps}},
    // A passive invisibility does nothing.
    {SkillType::invisibility, kButtonOrPassive, SkillTarget::none, {"turns of invisibility (button)", "", ""},
     {skills::InitInvisibility}},
    {SkillType::addEnergyLimit, kNoRole, SkillTarget::none, {}},
    {SkillType::addEnergyAndLimit, kMissionStart, SkillTarget::none,
     {"energy added to the energy and its limit", "", ""}, {nullptr, nullptr, skills::EnterAddEnergyAndLimit}},
    {SkillType::compass, kButton, SkillTarget::none, {"seconds the compass stays shown", "", ""},
     {skills::InitCompass}},
    {SkillType::distantCharge, kMissionStart, SkillTarget::none,
     {"reach in cells at which a battery terminal recharges the suit", "", ""},
     {nullptr, nullptr, skills::EnterDistantCharge}},
};

// Holds only while distantCharge has the highest value in SkillType; a row with a higher one would
// be written past the array's end.
constexpr std::size_t kTypeCount = static_cast<std::size_t>(SkillType::distantCharge) + 1;

// Built on the first call and kept for the program's life, so callers may hold references into it,
// and a call during another file's static initialisation still finds it filled.
const std::array<SkillTraits, kTypeCount>& TheTable() {
    static const std::array<SkillTraits, kTypeCount> table = [] {
        std::array<SkillTraits, kTypeCount> t{};
        for (const Row& row : kRows) {
            // The type's value picks the place, so the order of kRows is free. A second row for
            // one type would replace the first, and a type with no row would keep a default entry
            // whose type reads none.
            t[static_cast<std::size_t>(row.type)] = {row.type, {row.roles, row.params}, row.target, row.handlers};
        }
        return t;
    }();
    return table;
}

}  // namespace

const SkillTraits& SkillOf(SkillType type) {
    // A negative value turns into a huge unsigned one, so the single upper-bound test below
    // catches it as well.
    const auto i = static_cast<std::size_t>(type);
    // The loader lets no other value in; a stray one is a skill without effect.
    return TheTable()[i < kTypeCount ? i : 0];
}

SkillShape SkillShapeOfType(SkillType type) { return SkillOf(type).shape; }

// The role is a pointer to member, so one function serves three slots; the tap and resolution
// slots have other signatures and cannot be passed. Energy is left to the callers: RunButtonSkill
// and RunStartSkills subtract the consumption afterwards even when the slot was null.
void Launch(SkillLaunch SkillHandlers::*role, SkillType type, MissionState& state, const SkillArgs& args,
            TurnEvents& events) {
    if (const SkillLaunch handler = SkillOf(type).handlers.*role) {
        handler(state, args, events);
    }
}

}  // namespace quon
