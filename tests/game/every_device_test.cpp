// Every device kind of the content at every level, in every slot of the bar: each button pressed
// once through the keys (and a target chosen by taps where one is waited for) plays without a
// failure, and the rules alone end the same way.

#include <string>
#include <vector>

#include "content/enum_names.hpp"
#include "mission/mission_dump.hpp"
#include "mission/mission_start.hpp"
#include "rules/state_dump.hpp"
#include "skill_fixture.hpp"

namespace quon::test {
namespace {

class EveryDeviceTest : public SkillTest {};

// A mine in the hero's row to freeze or set off, a hidden container to point at, scan and
// search for, a droid to hack that cannot reach the hero, and nothing that shoots.
MapDescription Board() {
    MapDescription map = test::Board(9, 5, 4, 2);
    map.droids = {Facing(DroidType::robot, 0, 0, 0, false)};
    map.mines5 = {Entry(DroidType::mine, 8, 2, 1)};
    map.secrets4 = {Entry(DroidType::secretCard, 1, 4, 2)};
    return map;
}

// What settles a skill waiting for its target: the mine, or a free cell beside the hero; then
// (a freeze picks a mine out of its rows after a jump) misses on an empty corner until it gives up.
std::string TargetTap(SkillType waiting, int tap) {
    if (tap > 0) return "tap:0,4";
    return waiting == SkillType::phaseDoor ? "tap:5,3" : "tap:8,2";
}

TEST_F(EveryDeviceTest, EachButtonOfEveryDeviceInEverySlotPlays) {
    std::vector<QuonDeviceIdentifier> kinds;
    for (const NinjaDevice& device : game->content().Devices().devices) kinds.push_back(device.QuonIdentifier);
    for (std::size_t k = 0; k < kinds.size(); ++k) {
        const NinjaDevice& prefab = *game->keeper().GetQuonDevicePrefab(kinds[k]);
        for (std::int32_t level = 1; level <= static_cast<std::int32_t>(prefab.upgradeCosts.size()); ++level) {
            for (std::size_t slot = 0; slot < static_cast<std::size_t>(kSkillSlotCount); ++slot) {
                // The slots before it hold the kinds after it, at level 1.
                Equipment equipment;
                for (std::size_t s = 0; s < slot; ++s) equipment.push_back({kinds[(k + 1 + s) % kinds.size()], 1});
                equipment.push_back({kinds[k], level});
                const std::string name = EnumLabel(kinds[k]) + ":" + std::to_string(level) + " in slot " +
                                         std::to_string(slot + 1);
                SCOPED_TRACE(name);
                const std::vector<NinjaDevice> devices = Crafted(game->keeper(), equipment);
                Start(Board(), devices);
                MissionState alone = NewMissionFromKeeper(Board(), devices, game->keeper(), 11);
                // Enough energy for every press: the point is what each skill does.
                for (MissionState* state : {&mission->State(), &alone}) {
                    state->ninjaValues.powerToUse = state->ninjaValues.powerToUseLimit = 40;
                }
                ASSERT_EQ(DumpState(alone)["skillBar"][slot]["device"], EnumLabel(kinds[k]));

                std::string moves;
                for (std::size_t key = 1; key <= slot + 1; ++key) {
                    const std::string press = "key" + std::to_string(key);
                    Input(press);
                    moves += press + " ";
                    for (int tap = 0; tap < 5 && mission->State().target_mode != SkillType::none; ++tap) {
                        const std::string chosen = TargetTap(mission->State().target_mode, tap);
                        Input(chosen);
                        moves += chosen + " ";
                    }
                }
                Input("skip");
                moves += "skip";
                const MissionState& played = mission->State();
                EXPECT_EQ(played.attempt, 1) << moves;
                EXPECT_EQ(played.target_mode, SkillType::none) << moves;

                std::string error;
                PlayMovesRulesOnly(alone, *ParseMoveTokens(moves, error));
                auto rulesKeys = [](nlohmann::ordered_json dump) {
                    for (const char* key : {"inputBlocked", "compass", "scene", "keeper", "dialog"}) dump.erase(key);
                    return dump.dump(1);
                };
                EXPECT_EQ(rulesKeys(DumpMission(*mission)), rulesKeys(DumpState(alone))) << moves;
            }
        }
    }
}

}  // namespace
}  // namespace quon::test
