#pragma once

#include <array>
#include <cstddef>
#include <filesystem>
#include <string>
#include <vector>

#include "content/content_error.hpp"
#include "content/json_reader.hpp"
#include "content/map_description.hpp"

namespace quon {

class Content;

// One illustrated slide of the story screen.
struct StorySlide {
    std::string title;
    std::string text;
    std::string picture;  // a sprite of content/sprites
};

// The story screen's slides and the tutorial's four maps, as authored in story.json.
struct StoryDescription {
    // Slides 0..4 open the story, 5 comes between the first tutorial map and the others, 6..8
    // close the story after the last campaign.
    static constexpr std::size_t kOpeningSlides = 5;
    static constexpr std::size_t kBetweenMapsSlide = 5;
    static constexpr std::size_t kClosingSlide = 6;
    static constexpr std::size_t kSlideCount = 9;
    static constexpr std::size_t kTutorialMapCount = 4;

    std::vector<StorySlide> slides;
    std::vector<std::string> tutorialMapNames;
    std::vector<SavedMap> tutorialMaps;  // resolved from the names, in play order
};

// {"slides": [{"title", "text", "picture"} x 9], "tutorialMaps": [map name x 4]}. Each picture
// must be a sprite under `spritesDir`, each map a tutorial map (isTutorial) of `content`.
StoryDescription ParseStoryDescription(const Json& document, const Content& content,
                                       const std::filesystem::path& spritesDir, ErrorSink& errors);

}  // namespace quon
