#pragma once
// Scenes: named builders; loading one replaces every non-persistent top-level object.
#include <functional>
#include <optional>
#include <string>
#include <string_view>

#include "engine/builder_registry.hpp"

namespace quon::engine {

class Engine;
class SceneObject;

// Builds a scene's objects under `root` (the engine's top level).
using SceneBuilder = std::function<void(Engine& engine, SceneObject& root)>;

class SceneManager : public BuilderRegistry<SceneBuilder> {
public:
    SceneManager() : BuilderRegistry("scene") {}

    // Asks for `name` to be loaded at the end of the current frame (the last request wins).
    // Throws std::out_of_range naming the scene when it is unknown, so the caller sees the typo.
    void LoadScene(std::string_view name);

    const std::string& activeScene() const { return active_; }  // "" before the first load
    const std::optional<std::string>& pendingScene() const { return pending_; }
    int loadCount() const { return loads_; }

private:
    friend class Engine;
    std::string active_;
    std::optional<std::string> pending_;
    int loads_ = 0;
};

}  // namespace quon::engine
