// The skill table and how a press on the skill bar is written.
#include <gtest/gtest.h>

#include <optional>
#include <string>

#include "content/enum_names.hpp"
#include "rules/mission_command.hpp"
#include "rules/skill_table.hpp"

namespace quon {
namespace {

TEST(SkillCommandTest, ABarEntryIsWrittenAsTheKeysCountIt) {
    EXPECT_EQ(CommandText(MissionCommand::Skill(0)), "skill:1");
    EXPECT_EQ(ParseCommand("skill:4"), MissionCommand::Skill(3));
    EXPECT_EQ(ParseCommand("skill:0"), std::nullopt);
    EXPECT_EQ(ParseCommand("skill:"), std::nullopt);
}

// Every type has its row; a role the loader lets a type take has its handler (a passive
// invisibility alone does nothing), so no skill the content holds becomes a button that does
// nothing; and a skill waits for a tap exactly when its row can take one.
TEST(SkillTableTest, EveryTypeHasItsRowAndEveryRoleItsHandler) {
    for (const auto& [type, name] : EnumTraits<SkillType>::entries) {
        SCOPED_TRACE(std::string(name));
        const SkillTraits& row = SkillOf(type);
        EXPECT_EQ(row.type, type);
        EXPECT_EQ(row.shape.roles.button, row.handlers.button != nullptr);
        EXPECT_EQ(row.shape.roles.missionStart, row.handlers.missionStart != nullptr);
        EXPECT_EQ(row.shape.roles.passive && type != SkillType::invisibility, row.handlers.passive != nullptr);
        EXPECT_EQ(row.target != SkillTarget::none, row.handlers.TapTarget != nullptr);
        EXPECT_EQ(row.target != SkillTarget::none, row.handlers.ResolveTarget != nullptr);
    }
}

}  // namespace
}  // namespace quon
