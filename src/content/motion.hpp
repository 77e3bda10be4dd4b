#pragma once

#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "content/content_error.hpp"

namespace quon::engine {
class SceneObject;
}

namespace quon {

inline constexpr std::string_view kAnimationsFile = "animations.json";

// How an animation state moves an object and everything under it at one moment. Offsets are
// world units for board objects and reference pixels for interface widgets.
struct Pose {
    float x = 0;
    float y = 0;
    float scaleX = 1;
    float scaleY = 1;
    float rotation = 0;    // degrees, counter-clockwise
    float alpha = 1;       // multiplies the look's opacity
    float brightness = 1;  // multiplies the look's colour

    // This pose applied inside `outer` (an ancestor's).
    Pose Within(const Pose& outer) const;
};

// One authored animation state: keyed poses over time, linear between keys; the last key holds
// once the state has played out, unless it loops.
struct MotionClip {
    struct Key {
        float t = 0;
        Pose pose;
    };
    std::vector<Key> keys;  // by time, at least one
    bool loop = false;

    Pose Sample(float time) const;
};

// The animation states the window knows how to show, read from content/animations.json (the
// window draws them; quon-check validates the same file). A state the file does not name shows
// no motion.
class MotionLibrary {
public:
    // Strict: an unknown key, a wrong type or keys out of time order are errors with their pointer.
    static MotionLibrary Load(const std::filesystem::path& file, ContentErrors& errors);

    const MotionClip* Find(std::string_view state) const;
    // The pose of an object from its own animation state and those of its parents.
    Pose PoseOf(const engine::SceneObject& object) const;
    bool empty() const { return clips_.empty(); }
    std::size_t size() const { return clips_.size(); }

private:
    std::map<std::string, MotionClip, std::less<>> clips_;
};

}  // namespace quon
