#pragma once
// Missions on the rules alone: the shipped content, and a map started as a new player's keeper
// would start it, with no scene, clock or keeper.
#include <gtest/gtest.h>

#include <filesystem>
#include <optional>
#include <utility>

#include "../content/shipped_content.hpp"
#include "content/map_description.hpp"
#include "rules/mission_rules.hpp"
#include "rules/mission_setup.hpp"

namespace quon::test {

// `file` checked against the shipped content and started: three rewinds an attempt, the kinds'
// help pages and the story notes, none of them read yet.
inline MissionState StartOnRules(const std::filesystem::path& file, std::uint64_t seed = 0) {
    const Content& content = ShippedContent();
    ContentErrors errors;
    std::optional<MapDescription> map = content.LoadMapFile(file, errors);
    EXPECT_TRUE(map && errors.empty()) << file;
    SetupOptions options;
    options.seed = seed;
    options.droidHelpFor = &content.Notes().droidHelpFor;
    options.storyNotes = &content.Notes().story;
    return NewMission(MakeMissionSetup(map ? std::move(*map) : MapDescription{}, {}, options));
}

}  // namespace quon::test
