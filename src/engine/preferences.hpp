#pragma once
// Key-value store of floats by text key (volumes, game speed).
#include <filesystem>
#include <map>
#include <string>
#include <string_view>
#include <vector>

#include "engine/atomic_file.hpp"

namespace quon::engine {

class Preferences {
public:
    virtual ~Preferences() = default;
    float GetFloat(std::string_view key, float fallback = 0) const;
    bool HasKey(std::string_view key) const;
    // Keys are one line of text without '='; others throw std::invalid_argument.
    void SetFloat(std::string_view key, float value);
    void DeleteKey(std::string_view key);
    // Writes pending changes (the engine calls it at the end of every frame that changed any).
    virtual IoResult Save() { dirty_ = false; return {}; }
    bool dirty() const { return dirty_; }

protected:
    std::map<std::string, float, std::less<>> values_;
    bool dirty_ = false;
};

using MemoryPreferences = Preferences;

// A "key=value" text file, one entry per line, written atomically.
class FilePreferences : public Preferences {
public:
    explicit FilePreferences(std::filesystem::path file);  // loads it when present
    IoResult Save() override;
    // Lines of the file that could not be read ("prefs.cfg:3: ..."); they are dropped at the next save.
    const std::vector<std::string>& problems() const { return problems_; }

private:
    std::filesystem::path file_;
    std::vector<std::string> problems_;
};

}  // namespace quon::engine
