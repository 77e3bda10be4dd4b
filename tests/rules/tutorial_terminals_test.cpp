// The tutorial's factory is paid for by every terminal of its four maps, so none of them may be
// skipped: a terminal walled up leaves its map without a way out.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <string>

#include "../content/shipped_content.hpp"
#include "content/map_description.hpp"
#include "rules/mission_rules.hpp"
#include "rules/mission_setup.hpp"
#include "rules/solver.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

MissionState Start(MapDescription map) { return NewMission(MakeMissionSetup(std::move(map), {}, {})); }

TEST(TutorialTerminals, StandInEveryWayOut) {
    const Content& content = test::ShippedContent();
    for (const char* name : {"tutorial1", "tutorial2", "tutorial3", "tutorial4"}) {
        SCOPED_TRACE(name);
        ContentErrors errors;
        const std::optional<MapDescription> map =
            content.LoadMapFile(fs::path(QUON_SOURCE_DIR) / "content/maps" / (std::string(name) + ".json"), errors);
        ASSERT_TRUE(map && errors.empty());
        ASSERT_EQ(Solve(Start(*map), {}).status, Solution::Status::solved);
        ASSERT_FALSE(map->cards3.empty());
        for (std::size_t k = 0; k < map->cards3.size(); ++k) {
            MapDescription walled = *map;
            walled.cards3[k].droidType = DroidType::blocked;
            walled.cards3[k].isBlockFull = true;
            EXPECT_EQ(Solve(Start(std::move(walled)), {}).status, Solution::Status::noSolution)
                << "a way out skips terminal " << map->cards3[k].index;
        }
    }
}

}  // namespace
}  // namespace quon
