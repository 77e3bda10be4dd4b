#pragma once
// Scenes: named builders; loading one replaces every non-persistent top-level object.
#include <functional>
#include <map>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

namespace quon::engine {

class Engine;
class SceneObject;

class SceneManager {
public:
    // Builds the scene's objects under `root` (the engine's top level).
    using Builder = std::function<void(Engine& engine, SceneObject& root)>;

    void Register(std::string name, Builder builder);
    bool Has(std::string_view name) const;
    std::vector<std::string> Names() const;

    // Asks for `name` to be loaded at the end of the current frame (the last request wins).
    // Throws std::out_of_range naming the scene when it is unknown, so the caller sees the typo.
    void LoadScene(std::string_view name);

    const std::string& activeScene() const { return active_; }  // "" before the first load
    const std::optional<std::string>& pendingScene() const { return pending_; }
    int loadCount() const { return loads_; }

private:
    friend class Engine;
    std::map<std::string, Builder, std::less<>> builders_;
    std::string active_;
    std::optional<std::string> pending_;
    int loads_ = 0;
};

}  // namespace quon::engine
