// The kind tables of the content and the rules hold one row per DroidType each, and agree on
// which kinds the mission builds.
#include <gtest/gtest.h>

#include <string>

#include "content/enum_names.hpp"
#include "content/kind_entries.hpp"
#include "rules/entity_kind.hpp"

namespace quon {
namespace {

TEST(KindTables, ContentRowsNameEveryKindOnceInValueOrder) {
    for (std::size_t i = 1; i < std::size(kKindEntries); ++i) {
        EXPECT_LT(kKindEntries[i - 1].type, kKindEntries[i].type) << kKindEntries[i].name;
    }
    for (const auto& [type, name] : EnumTraits<DroidType>::entries) {
        ASSERT_NE(FindKindEntry(type), nullptr) << name;
        EXPECT_EQ(EnumFromName<DroidType>(name), type);
    }
}

// A kind with an object template has its rules, and only such a kind; a key link's ends are
// kinds the mission builds.
TEST(KindTables, EveryKindWithATemplateHasItsRulesRow) {
    for (const KindEntry& row : kKindEntries) {
        SCOPED_TRACE(std::string(row.name));
        const KindTraits* rules = FindKind(row.type);
        EXPECT_EQ(rules != nullptr, row.prefab != nullptr);
        if (rules != nullptr) {
            EXPECT_EQ(rules->type, row.type);
        }
        if (row.givesUpAKey || row.door || row.container) {
            EXPECT_NE(rules, nullptr);
        }
        // The hero takes a droid by a hack, a container by opening it.
        EXPECT_EQ(row.givesUpAKey, row.container || (rules != nullptr && rules->canBeHacked));
    }
}

}  // namespace
}  // namespace quon
