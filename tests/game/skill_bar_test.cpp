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

// The bar on the device panel: each entry where the mission's bar puts it, buttons with their
// cost and energy icon, device images, and the empty slots dimmed.
TEST_F(SkillBarTest, TheBarIsDrawnOnTheDevicePanel) {
    StartWith({{Id::Shield, 2}, {Id::PowerBank, 1}, {Id::Hack, 1}}, Board(5, 3, 2, 2));
    struct Expected {
        const char* name;
        float x;
        const char* sprite;
        const char* cost;
    };
    const Expected expected[] = {{"shield_button", -250, "device_shield", "3"},
                                 {"addEnergyAndLimit_img", -80, "device_powerbank", nullptr},
                                 {"steal_button", 90, "device_hack", "2"}};
    ASSERT_EQ(mission->skillBar.accessSkillButtons.size(), 3u);
    ASSERT_EQ(mission->skillBar.SkillButtons.size(), 2u);
    for (std::size_t i = 0; i < 3; ++i) {
        const engine::SceneObject& entry = *mission->skillBar.accessSkillButtons[i];
        const Expected& e = expected[i];
        SCOPED_TRACE(e.name);
        EXPECT_EQ(entry.name(), e.name);
        EXPECT_EQ(entry.parent(), mission->skillBar.devicePanel);
        EXPECT_EQ(entry.rect->position.x, e.x);
        EXPECT_EQ(entry.rect->size, (engine::Vec2{122, 152}));
        EXPECT_EQ(entry.sprite->name, e.sprite);
        const engine::SceneObject* cost = entry.FindChild("cost");
        ASSERT_EQ(cost != nullptr, e.cost != nullptr);
        if (cost != nullptr) {
            EXPECT_EQ(cost->text->text, e.cost);
            EXPECT_EQ(cost->text->color, engine::Color::Rgb8(110, 255, 110));
            EXPECT_EQ(entry.FindChild("energy")->sprite->name, "icon_energy");
        }
    }
    ASSERT_EQ(mission->skillBar.emptyButtons.size(), 1u);
    EXPECT_EQ(mission->skillBar.emptyButtons[0]->name(), "empty_button");
    EXPECT_EQ(mission->skillBar.emptyButtons[0]->rect->position.x, 260);
    EXPECT_EQ(mission->skillBar.emptyButtons[0]->sprite->tint, engine::Color::Rgb8(255, 255, 255, 100));
}

// A tap on a button presses it as its key does; a device image takes no taps.
TEST_F(SkillBarTest, ATapOnAButtonPressesIt) {
    struct Case {
        const char* name;
        std::size_t entry;
        std::int32_t energy;
        std::int32_t turns;
    };
    // The power bank starts the suit at 3 of 3.
    const Case cases[] = {{"the shield's button", 0, 1, 1}, {"the power bank's image", 1, 3, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        StartWith({{Id::Shield, 1}, {Id::PowerBank, 1}}, Board(5, 3, 2, 2));
        Queue().Tap(ScreenCentre(*mission->skillBar.accessSkillButtons[c.entry]), Now());
        Pass(0.5);
        EXPECT_EQ(Values().powerToUse, c.energy);
        EXPECT_EQ(Turns(), c.turns);
    }
}

// The press darkens the button for 0.7 s, accepted or refused.
TEST_F(SkillBarTest, APressDarkensItsButtonForAMoment) {
    for (const Id device : {Id::Shield, Id::Invisibility}) {  // 2 to pay, and 3 the suit lacks
        StartWith({{device, device == Id::Shield ? 1 : 3}}, Board(5, 3, 2, 2));
        engine::SceneObject& button = *mission->skillBar.accessSkillButtons[0];
        Input("key1");
        EXPECT_EQ(button.sprite->tint, engine::Color::Rgb8(100, 100, 100, 100));
        Pass(0.3);
        EXPECT_EQ(button.sprite->tint, engine::Color::White());
    }
}

// Held for more than 2 s, a button opens its device's help; let go sooner, it does not.
TEST_F(SkillBarTest, AHeldButtonOpensItsDevicesHelp) {
    for (const double held : {1.5, 2.5}) {
        SCOPED_TRACE(held);
        StartWith({{Id::Shield, 1}}, Board(5, 3, 2, 2));
        const engine::Vec2 at = ScreenCentre(*mission->skillBar.accessSkillButtons[0]);
        Push(engine::InputEvent::PointerDown(at, Now()));
        Pass(held);
        EXPECT_EQ(mission->DeviceHelpOpen(), held > 2);
        Push(engine::InputEvent::PointerUp(at, Now()));
        Pass(0.1);
    }
}

// A button's second skill runs with the first, for the first one's cost.
TEST_F(SkillBarTest, TheSecondSkillRunsForTheFirstOnesCost) {
    StartWith({{Id::WallScanner, 2}}, Board(5, 3, 2, 2));  // a scanner (cost 2), then a search
    Moves("key1");
    EXPECT_EQ(Values().powerToUse, 0);
    EXPECT_NE(std::ranges::find(Told(), std::string("nothing found")), Told().end());
}

// Passive and mission-start skills are paid once, at the start, and may leave the suit in debt:
// the next press then finds too little energy.
TEST_F(SkillBarTest, StartSkillsArePaidOnceAndMayLeaveTheSuitInDebt) {
    std::vector<NinjaDevice> devices = Crafted(game->keeper(), {{Id::ShellInductor, 2}});
    NinjaDeviceSkill sense = *devices[0].upgradeCosts[1].passiveSkill;
    sense.consumption = 3;
    devices[0].upgradeCosts[1].passiveSkill = std::make_shared<const NinjaDeviceSkill>(sense);
    Start(Board(5, 3, 2, 2), devices);
    EXPECT_EQ(Values().powerToUse, -1);
    EXPECT_EQ(mission->hud.powerAmount->text->text, "-1/2");
    Moves("right left key1");
    EXPECT_EQ(Values().powerToUse, -1);
    EXPECT_EQ(std::ranges::count(Told(), std::string("Low energy")), 1);
}

}  // namespace
}  // namespace quon::test
