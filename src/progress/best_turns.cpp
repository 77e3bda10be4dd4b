/*
 * Holds the lowest turn count for each map name and moves the table to and from its JSON file. A
 * file is accepted whole or not at all: one bad entry makes Parse refuse it, and Read then sets it
 * aside and returns an empty table. Offer changes memory only, so a new best lasts only if the
 * caller also calls Write.
 */
#include "progress/best_turns.hpp"

#include <limits>

#include <nlohmann/json.hpp>

#include "content/content_error.hpp"
#include "content/json_reader.hpp"

namespace quon {

namespace {

// What a file holds, or why it is no table.
std::optional<std::map<std::string, std::int32_t>> Parse(const engine::Bytes& bytes, std::string& why) {
    ContentErrors errors;
    ErrorSink sink(BestTurns::kFile, errors);
    const std::optional<Json> doc = ParseJsonText(std::string(bytes.begin(), bytes.end()), sink);
    if (!doc) {
        why = errors.empty() ? "not JSON" : errors.front().ToString();
        return std::nullopt;
    }
    // The order matters: each lookup runs only once the key before it is known to exist.
    if (!doc->is_object() || !doc->contains("version") || (*doc)["version"] != BestTurns::kVersion ||
        !doc->contains("maps") || !(*doc)["maps"].is_object()) {
        why = std::string(BestTurns::kFile) + ": wants {\"version\": 1, \"maps\": {NAME: TURNS}}";
        return std::nullopt;
    }
    std::map<std::string, std::int32_t> out;
    for (const auto& [name, turns] : (*doc)["maps"].items()) {
        // Compared in 64 bits before narrowing, so 2147483648 is refused instead of turning
        // negative.
        if (!turns.is_number_integer() || turns.get<std::int64_t>() < 0 || turns.get<std::int64_t>() > std::numeric_limits<std::int32_t>::max()) {
            why = std::string(BestTurns::kFile) + ":/maps/" + name + ": wants a whole number of turns";
            return std::nullopt;
        }
        out[name] = static_cast<std::int32_t>(turns.get<std::int64_t>());
    }
    return out;
}

}  // namespace

// `problem` is left untouched when the file is absent or reads well.
BestTurns BestTurns::Read(engine::DataFolder& folder, std::string& problem) {
    BestTurns table;
    if (!folder.Exists(kFile)) return table;
    std::string why;
    if (const std::optional<engine::Bytes> bytes = folder.Read(kFile, &why)) {
        if (auto best = Parse(*bytes, why)) {
            table.best_ = std::move(*best);
            return table;
        }
    }
    // Reached when reading or parsing failed; `why` carries the reason from either.
    std::string notKept;
    const std::string keptAs = engine::KeepAside(folder, kFile, notKept);
    problem = "the best turns could not be read (" + why + ")" +
              (keptAs.empty() ? "; " + notKept : "; kept as " + keptAs);
    return table;
}

std::optional<std::int32_t> BestTurns::Of(const std::string& map) const {
    const auto it = best_.find(map);
    return it == best_.end() ? std::nullopt : std::optional(it->second);
}

bool BestTurns::Offer(const std::string& map, std::int32_t turns) {
    const std::optional<std::int32_t> kept = Of(map);
    // A tie is no new best: with 12 kept, 12 and 13 return false and 11 replaces it.
    if (kept && *kept <= turns) return false;
    best_[map] = turns;
    return true;
}

engine::IoResult BestTurns::Write(engine::DataFolder& folder) const {
    nlohmann::ordered_json doc = {{"version", kVersion}, {"maps", nlohmann::ordered_json::object()}};
    for (const auto& [name, turns] : best_) doc["maps"][name] = turns;
    const std::string text = doc.dump(2) + "\n";
    return folder.Write(kFile, engine::Bytes(text.begin(), text.end()));
}

}  // namespace quon
