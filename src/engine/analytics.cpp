#include "engine/analytics.hpp"

#include <chrono>
#include <string>

#include "engine/data_folder.hpp"

namespace quon::engine {

void FileAnalytics::CustomEvent(std::string_view name) {
    auto now = std::chrono::duration_cast<std::chrono::seconds>(std::chrono::system_clock::now().time_since_epoch());
    std::string line = std::to_string(now.count()) + " ";
    for (char c : name) line += (c == '\n' || c == '\r') ? ' ' : c;  // one event per line, always
    line += '\n';
    (void)folder_.Append(kFileName, line);  // analytics never stops the game
}

}  // namespace quon::engine
