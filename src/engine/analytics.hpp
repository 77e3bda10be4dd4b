#pragma once
// Analytics: named custom events, sent and forgotten.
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

// Appends one line per event ("<unix seconds> <name>") to "analytics.log" in the data folder.
class FileAnalytics : public Analytics {
public:
    explicit FileAnalytics(DataFolder& folder) : folder_(folder) {}
    void CustomEvent(std::string_view name) override;
    static constexpr const char* kFileName = "analytics.log";

private:
    DataFolder& folder_;
};

}  // namespace quon::engine
