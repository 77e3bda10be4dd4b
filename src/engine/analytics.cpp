/*
 * Appends each custom event as one JSON line to a file in the data folder. CustomEvent takes the
 * current time, has Line build the text and drops the event if the append fails.
 */
#include "engine/analytics.hpp"

#include <chrono>
#include <cstdio>
#include <ostream>
#include <string>

#include "engine/data_folder.hpp"
#include "engine/printable.hpp"

namespace quon::engine {

namespace {

void AppendJsonString(std::string& out, std::string_view text) {
    out += '"';
    for (char c : text) {
        // Where char is signed, UTF-8 bytes from 0x80 up are negative and would pass the control
        // character test below; the cast lets them through unescaped.
        const auto byte = static_cast<unsigned char>(c);
        if (c == '"' || c == '\\') {
            out += '\\';
            out += c;
        } else if (byte < 0x20) {  // a newline in a name must not start a second event
            // The escape takes six characters and a terminator, so eight bytes are enough.
            char escaped[8];
            std::snprintf(escaped, sizeof escaped, "\\u%04x", byte);
            out += escaped;
        } else {
            out += c;
        }
    }
    out += '"';
}

std::string UtcTime(std::int64_t unixSeconds) {
    // Floor, unlike truncation, keeps the clock part from going negative before 1970: -1 gives
    // 1969-12-31T23:59:59Z.
    const auto day = std::chrono::floor<std::chrono::days>(std::chrono::sys_seconds{std::chrono::seconds{unixSeconds}});
    const std::chrono::year_month_day date{day};
    const std::chrono::hh_mm_ss clock{std::chrono::seconds{unixSeconds} - day.time_since_epoch()};
    char text[32];
    std::snprintf(text, sizeof text, "%04d-%02u-%02uT%02d:%02d:%02dZ", static_cast<int>(date.year()),
                  static_cast<unsigned>(date.month()), static_cast<unsigned>(date.day()),
                  static_cast<int>(clock.hours().count()), static_cast<int>(clock.minutes().count()),
                  static_cast<int>(clock.seconds().count()));
    return text;
}

}  // namespace

std::string FileAnalytics::Line(std::string_view name, std::int64_t unixSeconds) {
    std::string line = "{\"event\":";
    AppendJsonString(line, name);
    line += ",\"time\":\"" + UtcTime(unixSeconds) + "\"}\n";
    return line;
}

void FileAnalytics::CustomEvent(std::string_view name) {
    const auto now = std::chrono::floor<std::chrono::seconds>(std::chrono::system_clock::now());
    const IoResult written = folder_.Append(kFileName, Line(name, now.time_since_epoch().count()));
    // The flag is not reset by a later success, so a second run of failures stays silent.
    if (!written && !failureLogged_) {
        failureLogged_ = true;
        log_ << "quon: analytics: " << Printable(written.error) << " (events that cannot be written are dropped; this is told once)\n";
    }
}

}  // namespace quon::engine
