/*
 * Turns a saved game into JSON and back and checks that nothing changes on the way, then damages
 * that JSON in one place at a time and checks where the reader says the error is. Both halves
 * start from the same sample record, so a damaged case differs from a readable save in just its
 * one change. Errors are collected through a sink that fills a list, and the reader returns no
 * save when it refuses the input.
 */
#include <gtest/gtest.h>

#include "progress/save_json.hpp"

namespace quon {
namespace {

nrbf::QuonSave Sample() {
    nrbf::QuonSave save;
    save.mapStats = std::vector<nrbf::MapStats>{{1, 3, 12, 1, 0, false, false}};
    save.devicesAvailable = std::vector<nrbf::QuonDeviceSave>{{5, std::vector<bool>{true, false}, 1, true}};
    // Kind 42 and the absent scheme list take the paths that the Shield entry above does not.
    save.devicesToLoad = std::vector<nrbf::QuonDeviceSave>{{42, std::nullopt, 0, false}};
    save.mapKeys = std::vector<nrbf::MapKey>{{true, 2, 0}};
    save.mtlTotal = 4;
    save.tutorialSteps = std::vector<bool>(5, false);
    save.IsTutorialPassed = true;
    save.campaignsOpen = std::vector<bool>{false, true};
    save.NotesCoverage = std::vector<std::string>{"c1m0"};
    save.DroidHelpID.reset();
    save.InboxTarget = 2;
    return save;
}

TEST(SaveJson, RoundTripsEveryMember) {
    const nrbf::QuonSave save = Sample();
    const nlohmann::ordered_json json = SaveToJson(save);
    EXPECT_EQ(json.begin().key(), "mapStats") << "members in file order";
    EXPECT_EQ(json["devicesAvailable"][0]["QuonIdentifier"], "Shield");
    EXPECT_EQ(json["devicesToLoad"][0]["QuonIdentifier"], 42) << "a kind without a name";
    EXPECT_EQ(json["InboxTarget"], "gadgets");
    EXPECT_TRUE(json["DroidHelpID"].is_null());
    EXPECT_TRUE(json["campaignsUnlocked"].is_null());

    ContentErrors errors;
    ErrorSink sink("save.json", errors);
    // Going through text proves that the written form itself can be parsed.
    std::optional<nrbf::QuonSave> back = SaveFromJson(Json::parse(json.dump()), sink);
    ASSERT_TRUE(back.has_value()) << errors.front().ToString();
    EXPECT_EQ(*back, save);
}

struct BadJsonCase {
    const char* name;
    const char* pointer;     // where the change is made (JSON pointer)
    const char* value;       // the new value as JSON text; null removes the member
    const char* expectAt;    // pointer of the reported error
};

class SaveJsonErrors : public testing::TestWithParam<BadJsonCase> {};

TEST_P(SaveJsonErrors, AreReportedWhereTheyAre) {
    const BadJsonCase& c = GetParam();
    Json json = Json::parse(SaveToJson(Sample()).dump());
    const Json::json_pointer at(c.pointer);
    // Erasing needs the parent: for /devicesAvailable/0/seenByUser the object at
    // /devicesAvailable/0 loses its key seenByUser.
    if (c.value == nullptr) {
        json[at.parent_pointer()].erase(at.back());
    } else {
        // Assigning through a pointer also creates a member that is not there, such as /gold, and
        // the empty pointer replaces the whole document.
        json[at] = Json::parse(c.value);
    }
    ContentErrors errors;
    ErrorSink sink("save.json", errors);
    EXPECT_FALSE(SaveFromJson(json, sink).has_value());
    ASSERT_FALSE(errors.empty());
    EXPECT_EQ(errors.front().pointer, c.expectAt) << errors.front().ToString();
}

// A missing member has no place of its own, so its error points at the object that lacks it.
// 4294967296 is 2^32, which would turn into 0 if it were cut to 32 bits.
INSTANTIATE_TEST_SUITE_P(
    Members, SaveJsonErrors,
    testing::Values(BadJsonCase{"MissingMember", "/mtlTotal", nullptr, ""},
                    BadJsonCase{"UnknownMember", "/gold", "1", "/gold"},
                    BadJsonCase{"WrongType", "/btrTotal", "\"many\"", "/btrTotal"},
                    BadJsonCase{"TooLargeForInt32", "/chpTotal", "4294967296", "/chpTotal"},
                    BadJsonCase{"FlagNotBoolean", "/tutorialSteps/2", "1", "/tutorialSteps/2"},
                    BadJsonCase{"UnknownDeviceKind", "/devicesAvailable/0/QuonIdentifier", "\"Laser\"",
                                "/devicesAvailable/0/QuonIdentifier"},
                    BadJsonCase{"MissingDeviceMember", "/devicesAvailable/0/seenByUser", nullptr,
                                "/devicesAvailable/0"},
                    BadJsonCase{"UnknownSection", "/InboxTarget", "\"mail\"", "/InboxTarget"},
                    BadJsonCase{"ListNotArray", "/mapKeys", "{}", "/mapKeys"},
                    BadJsonCase{"RootNotObject", "", "[]", ""}),
    [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quon
