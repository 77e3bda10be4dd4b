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

// A "key=value" text file, one entry per line, written atomically (its folder is made when
// missing: it is the game's own). Nothing the player put there is lost: a line that does not
// read is written back as it was (until the game sets its key), and a file refused whole (over
// its size cap) is kept aside as "NAME.damaged" before the defaults are used.
class FilePreferences : public Preferences {
public:
    explicit FilePreferences(std::filesystem::path file);  // loads it when present
    IoResult Save() override;
    // What could not be read ("prefs.cfg:3: ...", "prefs.cfg: larger than ...; it is kept as ...").
    const std::vector<std::string>& problems() const { return problems_; }

private:
    struct KeptLine {
        std::string key;  // the text before '=', empty without one
        std::string text;
    };
    void Refuse(const std::string& why);

    std::filesystem::path file_;
    std::vector<std::string> problems_;
    std::vector<KeptLine> kept_;
    bool writable_ = true;  // false when a refused file could not be kept aside
};

}  // namespace quon::engine
