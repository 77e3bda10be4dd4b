// The skill bar: its entries from the equipped devices, a press with its energy and turn cost.

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "rules/mission_rules.hpp"
#include "rules/skill_bar.hpp"
#include "rules/skill_table.hpp"
#include "skill_fixture.hpp"

namespace quon::test {
namespace {

using Id = QuonDeviceIdentifier;

class SkillBarTest : public SkillTest {};

struct Slot {
    std::string name;
    std::int32_t x;
};

std::vector<Slot> Slots(const SkillBar& bar) {
    std::vector<Slot> slots;
    for (const SkillBarEntry* entry : bar.InSlotOrder()) {
        slots.push_back({entry->name, entry->x});
    }
    return slots;
}

bool operator==(const Slot& a, const Slot& b) { return a.name == b.name && a.x == b.x; }
void PrintTo(const Slot& s, std::ostream* os) { *os << s.name << "@" << s.x; }

TEST_F(SkillBarTest, EntriesTakeTheirSlotsAndEmptySlotsFillTheBarToFour) {
    struct Case {
        const char* name;
        Equipment equipment;
        std::vector<Slot> slots;
        std::size_t passive;
        std::size_t enter;
    };
    const Case cases[] = {
        {"two buttons and a device without one",
         {{Id::Shield, 1}, {Id::Hack, 1}, {Id::PowerBank, 1}},
         {{"shield_button", -250}, {"steal_button", -80}, {"addEnergyAndLimit_img", 90}, {"empty_button", 260}},
         0, 1},
        {"nothing equipped",
         {},
         {{"empty_button", -250}, {"empty_button", -80}, {"empty_button", 90}, {"empty_button", 260}},
         0, 0},
        // A level with a passive skill and no button keeps its slot and its passive skill.
        {"a passive level of its own",
         {{Id::Distorter, 3}, {Id::ShellInductor, 4}},
         {{"addEnergyAndLimit_img", -250}, {"mineDetonation_button", -80}, {"empty_button", 90},
          {"empty_button", 260}},
         2, 2},
        {"four buttons leave no empty slot",
         {{Id::Shield, 1}, {Id::Hack, 1}, {Id::PhaseDoor, 1}, {Id::WallScanner, 1}},
         {{"shield_button", -250}, {"steal_button", -80}, {"phaseDoor_button", 90}, {"compass_button", 260}},
         0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SkillBar bar = BuildSkillBar(Crafted(game->keeper(), c.equipment));
        EXPECT_EQ(Slots(bar), c.slots);
        EXPECT_EQ(bar.passiveSkills.size(), c.passive);
        EXPECT_EQ(bar.enterSkills.size(), c.enter);
    }
}

// A level whose button skill is switched off gives its device nothing at all.
TEST_F(SkillBarTest, ASwitchedOffButtonGivesItsDeviceNoSlotAndNoSkills) {
    std::vector<NinjaDevice> devices = Crafted(game->keeper(), {{Id::ShellInductor, 4}, {Id::Shield, 1}});
    NinjaDeviceSkill off = *devices[0].upgradeCosts[3].deviceSkill;
    off.isActive = false;
    devices[0].upgradeCosts[3].deviceSkill = std::make_shared<const NinjaDeviceSkill>(off);
    const SkillBar bar = BuildSkillBar(devices);
    EXPECT_EQ(Slots(bar), (std::vector<Slot>{{"shield_button", -250}, {"empty_button", -80}, {"empty_button", 90},
                                             {"empty_button", 260}}));
    EXPECT_TRUE(bar.passiveSkills.empty());
    EXPECT_TRUE(bar.enterSkills.empty());
}

// Keys 1-4 press the entries; energy pays, and a press that is not instant spends the turn.
TEST_F(SkillBarTest, APressPaysItsCostAndSpendsTheTurnUnlessInstant) {
    struct Case {
        const char* name;
        Equipment equipment;
        const char* moves;
        std::int32_t energy;
        std::int32_t turns;
        bool lowEnergy;
    };
    const Case cases[] = {
        {"a cost equal to the energy leaves 0 and takes the turn", {{Id::Shield, 1}}, "key1", 0, 1, false},
        {"too little energy: nothing happens", {{Id::Shield, 2}}, "key1", 2, 0, true},
        {"an instant press takes no turn", {{Id::AlarmDegrade, 1}}, "key1", 0, 0, false},
        {"a key with no entry does nothing", {{Id::Shield, 1}}, "key2", 2, 0, false},
        {"a device without a button does nothing", {{Id::DistantCharge, 1}}, "key1", 2, 0, false},
        {"the second press finds the energy spent", {{Id::Shield, 1}}, "key1 key1", 0, 1, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith(c.equipment, Board(5, 3, 2, 2));
        Moves(c.moves);
        EXPECT_EQ(Values().powerToUse, c.energy);
        EXPECT_EQ(Turns(), c.turns);
        EXPECT_EQ(std::ranges::count(Told(), std::string("Low energy")), c.lowEnergy ? 1 : 0);
    }
}

TEST(SkillCommandTest, ABarEntryIsWrittenAsTheKeysCountIt) {
    EXPECT_EQ(CommandText(MissionCommand::Skill(0)), "skill:1");
    EXPECT_EQ(ParseCommand("skill:4"), MissionCommand::Skill(3));
    EXPECT_EQ(ParseCommand("skill:0"), std::nullopt);
    EXPECT_EQ(ParseCommand("skill:"), std::nullopt);
}

// Every type has its row, and a skill waits for a tap exactly when its row can take one.
TEST(SkillTableTest, EveryTypeHasItsRow) {
    for (const auto& [type, name] : EnumTraits<SkillType>::entries) {
        SCOPED_TRACE(std::string(name));
        EXPECT_EQ(SkillOf(type).type, type);
        EXPECT_EQ(SkillOf(type).target != SkillTarget::none, SkillOf(type).handlers.TapTarget != nullptr);
    }
}

}  // namespace
}  // namespace quon::test
