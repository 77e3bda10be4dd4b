/*
 * Checks the story loader against the shipped story and against copies of it with one thing wrong
 * each. Every broken copy is parsed with the shipped content and sprite folder, because slides
 * name sprites and the tutorial list names maps. The resulting error is matched by file, pointer
 * and part of its text.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <functional>
#include <string>
#include <vector>

#include "content/content.hpp"
#include "content/json_reader.hpp"
#include "content/story_description.hpp"
#include "shipped_content.hpp"

namespace quon {
namespace {

using test::RepoContent;
using test::ShippedContent;

TEST(StoryLoaderTest, ShippedStoryHasItsSlidesAndFourTutorialMaps) {
    const StoryDescription* story = ShippedContent().Story();
    ASSERT_NE(story, nullptr);
    EXPECT_EQ(story->slides.size(), StoryDescription::kSlideCount);
    // Has to stop the test if the count is wrong, because the next check indexes the list.
    ASSERT_EQ(story->tutorialMaps.size(), StoryDescription::kTutorialMapCount);
    // The first tutorial map is the one the mission knows by name: the start hero, no sensor line.
    EXPECT_EQ(story->tutorialMaps[0].mapDescription.name, "tu1");
    for (const SavedMap& map : story->tutorialMaps) EXPECT_TRUE(map.mapDescription.isTutorial);
}

TEST(StoryLoaderTest, BrokenStoriesNameWhereTheyAreWrong) {
    struct Case {
        const char* what;
        // Changes the document in place. The first case erases index 8, the last of nine slides,
        // and so leaves eight.
        std::function<void(Json&)> edit;
        const char* pointer;
        // Searched for within the message, so the rest of its wording is free.
        const char* problem;
    };
    const std::vector<Case> cases{
        {"a slide short", [](Json& s) { s["slides"].erase(8); }, "/slides", "expected 9 entries"},
        {"no picture sprite", [](Json& s) { s["slides"][2]["picture"] = "nowhere"; }, "/slides/2/picture", "no sprite"},
        {"a path for a picture", [](Json& s) { s["slides"][2]["picture"] = "../hero"; }, "/slides/2/picture", "no sprite"},
        {"an empty text", [](Json& s) { s["slides"][4]["text"] = ""; }, "/slides/4/text", "is empty"},
        {"a text too long", [](Json& s) { s["slides"][4]["text"] = std::string(700, 'a'); }, "/slides/4/text", "longer"},
        {"an unknown key", [](Json& s) { s["slides"][0]["colour"] = "red"; }, "/slides/0/colour", "unknown"},
        {"an unknown map", [](Json& s) { s["tutorialMaps"][1] = "tu9"; }, "/tutorialMaps/1", "no map named"},
        {"not a tutorial map", [](Json& s) { s["tutorialMaps"][3] = "sample"; }, "/tutorialMaps/3", "not a tutorial map"},
        {"no maps", [](Json& s) { s.erase("tutorialMaps"); }, "", "missing key \"tutorialMaps\""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // Read afresh for each case, so that edits do not pile up from one case to the next.
        Json story = test::ShippedJson(Content::kStoryFile);
        c.edit(story);
        ContentErrors errors;
        ErrorSink sink("story.json", errors);
        ParseStoryDescription(story, ShippedContent(), RepoContent() / Content::kSpritesDir, sink);
        // Exactly one error: a single fault must not set off further reports elsewhere in the
        // document.
        ASSERT_EQ(errors.size(), 1u) << (errors.empty() ? "" : errors[0].ToString());
        EXPECT_EQ(errors[0].file, "story.json");
        EXPECT_EQ(errors[0].pointer, c.pointer);
        EXPECT_NE(errors[0].problem.find(c.problem), std::string::npos) << errors[0].problem;
    }
}

}  // namespace
}  // namespace quon
