// The player's maps folder as the list reads it: every map file checked by the loader, with its
// stored runs; a broken one kept with its errors, never with a map.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include "engine/data_folder.hpp"
#include "progress/custom_maps.hpp"
#include "rules/skill_table.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;

// A file that cannot be opened gives an empty text and no error. kBoard calls this while globals
// are set up, before any test runs.
std::string FileText(const fs::path& file) {
    std::ifstream in(file);
    std::ostringstream text;
    text << in.rdbuf();
    return text.str();
}

// Two turns out, one alarm, nothing to take.
const std::string kBoard = FileText(fs::path(QUON_SOURCE_DIR) / "tests/game/data/solver/alarm_detour.json");
// These runs must fit kBoard: two turns, which the par check below expects, and one alarm.
constexpr const char* kRuns = R"({"exit": {"devices": "", "moves": "up ok up escape yes", "turns": 2, "alarms": 1,
  "haul": {"schemes": 0, "metals": 0, "batteries": 0, "chips": 0, "keys": 0}},
  "complete": {"devices": "", "moves": "up ok up escape yes", "turns": 2, "alarms": 1,
  "haul": {"schemes": 0, "metals": 0, "batteries": 0, "chips": 0, "keys": 0}}})";

class CustomMapsTest : public ::testing::Test {
protected:
    void SetUp() override {
        ContentErrors errors;
        catalogue = Content::LoadCatalogue(fs::path(QUON_SOURCE_DIR) / "content", SkillShapeOfType, errors);
        ASSERT_TRUE(errors.empty()) << errors.front().ToString();
    }
    void Put(const std::string& name, const std::string& text) {
        // ASSERT leaves Put only; the test that called it goes on, marked as failed.
        ASSERT_TRUE(data.Folder(kCustomMapsFolder)->Write(name, engine::Bytes(text.begin(), text.end())));
    }

    Content catalogue;
    // The maps live in memory and the fixture is built anew for each test, so no test sees
    // another's files.
    engine::MemoryDataFolder data;
};

TEST_F(CustomMapsTest, EveryMapFileIsCheckedAndABrokenOneKeepsItsErrors) {
    // The names are in alphabetical order, the order the list is expected in. Nine files go in and
    // five are listed: a run file belongs to the map of the same name, and the text file and the
    // runs without a map are left out.
    Put("a_plain.json", kBoard);
    Put("b_stored.json", kBoard);
    Put("b_stored.solutions.json", kRuns);
    Put("c_badruns.json", kBoard);
    Put("c_badruns.solutions.json", R"({"exit": 3})");
    Put("d_badfield.json", R"({"name": 5})");
    Put("e_cut.json", "{");
    Put("notes.txt", "not a map");
    Put("z_alone.solutions.json", kRuns);  // runs of no map
    struct Want {
        const char* file;
        bool loads;
        const char* error;  // the first, as shown
    };
    const std::vector<Want> wants{
        {"a_plain.json", true, ""},
        {"b_stored.json", true, ""},
        {"c_badruns.json", false, "maps/c_badruns.solutions.json:/exit: expected object, got integer"},
        {"d_badfield.json", false, "maps/d_badfield.json:/name: expected string, got integer"},
        {"e_cut.json", false, "maps/e_cut.json"},
    };
    const CustomMaps maps = ReadCustomMaps(data, catalogue);
    ASSERT_EQ(maps.files.size(), wants.size());
    EXPECT_EQ(maps.notListed, 0u);
    for (std::size_t k = 0; k < wants.size(); ++k) {
        const CustomMapFile& got = maps.files[k];
        SCOPED_TRACE(wants[k].file);
        EXPECT_EQ(got.file, wants[k].file);
        EXPECT_EQ(got.map.has_value(), wants[k].loads);
        EXPECT_EQ(got.errors.empty(), wants[k].loads);
        if (!got.errors.empty()) {
            // rfind with position 0 tests for a prefix, so the wording after it, as for the cut
            // file, stays open.
            EXPECT_EQ(got.errors.front().ToString().rfind(wants[k].error, 0), 0u) << got.errors.front().ToString();
        }
    }
    EXPECT_FALSE(maps.files[0].map->Par()) << "no runs stored: the list searches its par";
    EXPECT_EQ(maps.files[1].map->Par(), 2);
}

TEST_F(CustomMapsTest, NoFolderListsNothingAndAFullOneItsFirstFiles) {
    EXPECT_TRUE(ReadCustomMaps(data, catalogue).files.empty());
    // k runs from 0 to kMaxListed + 1, which makes kMaxListed + 2 files, two too many. Starting at
    // 1000 keeps the numbers equally long, so order by name is order by number.
    for (std::size_t k = 0; k <= CustomMaps::kMaxListed + 1; ++k) Put("m" + std::to_string(1000 + k) + ".json", "{}");
    const CustomMaps maps = ReadCustomMaps(data, catalogue);
    ASSERT_EQ(maps.files.size(), CustomMaps::kMaxListed);
    EXPECT_EQ(maps.files.front().file, "m1000.json");
    EXPECT_EQ(maps.notListed, 2u);
}

}  // namespace
}  // namespace quon
