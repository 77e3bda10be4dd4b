#pragma once
// The content the game ships with, for tests that check it or start from one of its files.
#include <gtest/gtest.h>

#include <filesystem>
#include <string>

#include "content/content.hpp"
#include "content/json_reader.hpp"
#include "rules/skill_table.hpp"

namespace quon::test {

inline std::filesystem::path RepoContent() { return std::filesystem::path(QUON_SOURCE_DIR) / "content"; }

// Loaded once; a load error fails the test that first asks.
inline const Content& ShippedContent() {
    static const Content content = [] {
        ContentErrors errors;
        Content loaded = Content::Load(RepoContent(), SkillShapeOfType, errors);
        for (const auto& e : errors) ADD_FAILURE() << e.ToString();
        return loaded;
    }();
    return content;
}

// One shipped JSON file as written, `relative` to the content folder; an empty object when it
// does not parse.
inline Json ShippedJson(const std::filesystem::path& relative) {
    ContentErrors errors;
    ErrorSink sink(relative.filename().string(), errors);
    return ParseJsonFile(RepoContent() / relative, sink).value_or(Json::object());
}

}  // namespace quon::test
