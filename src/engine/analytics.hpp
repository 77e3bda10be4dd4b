#pragma once
// Analytics: named custom events, sent and forgotten.
#include <cstdint>
#include <iosfwd>
#include <string>
#include <string_view>
#include <vector>

namespace quon::engine {

class DataFolder;

class Analytics {
public:
    virtual ~Analytics() = default;
    virtual void CustomEvent(std::string_view name) = 0;  // never fails the game
};

class RecordingAnalytics : public Analytics {
public:
    void CustomEvent(std::string_view name) override { events_.emplace_back(name); }
    const std::vector<std::string>& events() const { return events_; }

private:
    std::vector<std::string> events_;
};

// Appends one JSON line per event, {"event": name, "time": UTC ISO 8601}, to "analytics.jsonl"
// in the data folder: one short append on the caller's path, nothing waited for. The first
// failed append is told to `log` once (the player sees nothing); failed events are dropped.
class FileAnalytics : public Analytics {
public:
    FileAnalytics(DataFolder& folder, std::ostream& log) : folder_(folder), log_(log) {}
    void CustomEvent(std::string_view name) override;
    static constexpr const char* kFileName = "analytics.jsonl";

    // The line written for `name` at `unixSeconds`, newline included.
    static std::string Line(std::string_view name, std::int64_t unixSeconds);

private:
    DataFolder& folder_;
    std::ostream& log_;
    bool failureLogged_ = false;
};

}  // namespace quon::engine
