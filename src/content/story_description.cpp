/*
 * Reads the story screen's slides and the tutorial's maps, checking the pictures against the
 * sprite directory and the map names against the content. Both arrays must have their exact length
 * before an entry of theirs is read; after that a bad entry is reported and its neighbours are
 * still read. The content must therefore hold its maps before this runs, and the result is
 * complete only if the sink got no errors.
 */
#include "content/story_description.hpp"

#include <string>

#include "content/content.hpp"
#include "content/sprite_ref.hpp"

namespace quon {

namespace {

// A slide's text has to fit its panel on the 1920x1080 screen.
constexpr std::size_t kMaxTitle = 60;
constexpr std::size_t kMaxText = 600;

// Gives the array only when it has exactly count entries. Otherwise null tells the caller to skip
// it, with the reason reported here unless the parent is no object at all.
const Json* Array(ObjectReader& r, std::string_view key, std::size_t count) {
    const Json* value = r.Child(key);
    if (value == nullptr) {
        if (r.IsObject()) r.Errors().Add(r.Pointer(), "missing key \"" + std::string(key) + "\"");
        return nullptr;
    }
    if (!value->is_array()) {
        r.Errors().Add(r.PointerOf(key), "expected an array, got " + DescribeJsonType(*value));
        return nullptr;
    }
    if (value->size() != count) {
        r.Errors().Add(r.PointerOf(key), "expected " + std::to_string(count) + " entries, got " +
                                             std::to_string(value->size()));
        return nullptr;
    }
    return value;
}

// A slide's title and text are required, within the caps of its panel, and not empty.
void ReadSlideText(ObjectReader& r, std::string_view key, std::size_t maxChars, std::string& out) {
    if (r.GetRequiredText(key, out, maxChars) && out.empty()) r.Errors().Add(r.PointerOf(key), "is empty");
}

StorySlide ParseSlide(const Json& value, const std::string& pointer, const std::filesystem::path& spritesDir,
                      ErrorSink& errors) {
    StorySlide slide;
    ObjectReader r(value, pointer, errors);
    ReadSlideText(r, "title", kMaxTitle, slide.title);
    ReadSlideText(r, "text", kMaxText, slide.text);
    GetSpriteName(r, "picture", slide.picture, spritesDir, true);
    r.RejectUnknownKeys();
    return slide;
}

}  // namespace

StoryDescription ParseStoryDescription(const Json& document, const Content& content,
                                       const std::filesystem::path& spritesDir, ErrorSink& errors) {
    StoryDescription story;
    ObjectReader r(document, "", errors);
    if (const Json* slides = Array(r, "slides", StoryDescription::kSlideCount)) {
        for (std::size_t i = 0; i < slides->size(); ++i) {
            // A slide with errors is added too, so each later slide keeps the index that the fixed
            // slide numbers refer to.
            story.slides.push_back(ParseSlide((*slides)[i], ChildPointer(r.PointerOf("slides"), i), spritesDir, errors));
        }
    }
    if (const Json* maps = Array(r, "tutorialMaps", StoryDescription::kTutorialMapCount)) {
        for (std::size_t i = 0; i < maps->size(); ++i) {
            const std::string at = ChildPointer(r.PointerOf("tutorialMaps"), i);
            std::string name;
            if (!ReadJsonText((*maps)[i], at, errors, name, kMaxNameChars)) continue;
            // The name is kept before the map is looked up, so the two lists are sure to match by
            // index only without errors: if the third of four names is unknown, four names but
            // three maps remain, and the fourth map sits at index 2.
            story.tutorialMapNames.push_back(name);
            const MapDescription* map = content.FindMap(name);
            if (map == nullptr) {
                errors.Add(at, "no map named \"" + name + "\"");
            } else if (!map->isTutorial) {
                // Only a tutorial map hands its end back to the tutorial.
                errors.Add(at, "map \"" + name + "\" is not a tutorial map (isTutorial)");
            } else {
                story.tutorialMaps.push_back(SavedMap{*map});
            }
        }
    }
    r.RejectUnknownKeys();
    return story;
}

}  // namespace quon
