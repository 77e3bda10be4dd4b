/*
 * Reads the runs stored beside a map, checks them against that map, and turns a map's path into
 * its solutions path and back. A document holds either a reason why the map has no runs, or an
 * exit run together with a complete run or an excuse for lacking one. Both runs go through one
 * parser, and the complete one is then compared with what the map offers. Problems go to the sink
 * while a partly filled result still comes back, so callers must look at the sink before using it.
 */
#include "content/map_solutions.hpp"

#include <string>
#include <string_view>

#include "content/devices/device_spec.hpp"

namespace quon {

namespace fs = std::filesystem;

namespace {

constexpr std::string_view kSolutionsSuffix = ".solutions.json";

// A count of the run: none of them can be below zero.
void GetCount(ObjectReader& r, std::string_view key, std::int32_t& out) {
    if (r.GetRequired(key, out) && out < 0) {
        r.Errors().Add(r.PointerOf(key), std::string(key) + " " + std::to_string(out) + " is below 0");
    }
}

StoredRun ParseRun(const Json& value, const std::string& pointer, const DeviceCatalogue& devices,
                   ErrorSink& errors) {
    StoredRun run;
    ObjectReader r(value, pointer, errors);
    if (r.GetRequiredText("devices", run.devices, kMaxNameChars)) {
        // The parsed list is dropped: only its validity counts, and the run keeps the text. An
        // empty text passes as a run without devices.
        if (std::string problem; !ReadDeviceSpec(run.devices, devices.devices, problem)) {
            errors.Add(r.PointerOf("devices"), problem);
        }
    }
    // Text made of spaces alone is refused like an empty one, since the search finds no other
    // character in either.
    if (r.GetRequired("moves", run.moves) && run.moves.find_first_not_of(' ') == std::string::npos) {
        errors.Add(r.PointerOf("moves"), "no moves");
    }
    GetCount(r, "turns", run.turns);
    GetCount(r, "alarms", run.alarms);
    if (const Json* haul = r.Child("haul")) {
        ObjectReader h(*haul, r.PointerOf("haul"), errors);
        GetCount(h, "schemes", run.haul.schemes);
        GetCount(h, "metals", run.haul.metals);
        GetCount(h, "batteries", run.haul.batteries);
        GetCount(h, "chips", run.haul.chips);
        // Keys sit inside the haul object of the document but beside the haul in the run, so a
        // comparison needs both.
        GetCount(h, "keys", run.keys);
        h.RejectUnknownKeys();
    } else if (r.IsObject()) {
        errors.Add(pointer, "missing key \"haul\"");
    }
    r.RejectUnknownKeys();
    return run;
}

std::string HaulText(const MapResources& r, std::int32_t keys) {
    return "schemes " + std::to_string(r.schemes) + ", metals " + std::to_string(r.metals) + ", batteries " +
           std::to_string(r.batteries) + ", chips " + std::to_string(r.chips) + ", keys " + std::to_string(keys);
}

// What a run that takes everything leaves with: the loot of the entries the map starts with.
std::int32_t KeyCards(const MapDescription& map) {
    std::int32_t keys = 0;
    for (const DroidDescription* entry : map.AllEntries()) {
        // An entry that is inactive at the start or has no mapKey adds nothing: of three key
        // entries with one inactive, the count is 2.
        keys += entry->active && entry->artifactType == ArtifactType::QuonMapKey && entry->mapKey ? 1 : 0;
    }
    return keys;
}

}  // namespace

bool IsSolutionsFile(const fs::path& file) {
    return file.filename().string().ends_with(kSolutionsSuffix);
}

fs::path SolutionsFileOf(const fs::path& mapFile) {
    return mapFile.parent_path() / (mapFile.stem().string() + std::string(kSolutionsSuffix));
}

// Cuts the 15 characters of the suffix without testing for them, so the name must satisfy
// IsSolutionsFile: cave.solutions.json gives cave.json.
fs::path MapFileOf(const fs::path& solutionsFile) {
    const std::string name = solutionsFile.filename().string();
    return solutionsFile.parent_path() / (name.substr(0, name.size() - kSolutionsSuffix.size()) + ".json");
}

MapSolutions ParseMapSolutions(const Json& document, const MapDescription& map, const DeviceCatalogue& devices,
                               ErrorSink& errors) {
    MapSolutions solutions;
    ObjectReader r(document, "", errors);
    if (r.GetText("notMeantToBeFinished", solutions.notMeantToBeFinished, kMaxDescriptionChars)) {
        if (solutions.notMeantToBeFinished.empty()) {
            errors.Add(r.PointerOf("notMeantToBeFinished"), "says not why");
        }
        // Anything else in the file is an unknown key.
        r.RejectUnknownKeys();
        return solutions;
    }
    if (const Json* value = r.Child("exit")) {
        solutions.exit = ParseRun(*value, r.PointerOf("exit"), devices, errors);
    } else if (r.IsObject()) {
        errors.Add("", R"(missing key "exit" (or "notMeantToBeFinished"))");
    }
    // Read ahead of the complete run because it matters either way: an error beside a run, the
    // needed excuse without one.
    const bool notFound = r.GetText("completeNotFound", solutions.completeNotFound, kMaxDescriptionChars);
    if (const Json* value = r.Child("complete")) {
        const std::size_t before = errors.Count();
        solutions.complete = ParseRun(*value, r.PointerOf("complete"), devices, errors);
        // A map changed since its run was stored holds something the run never took.
        const MapResources offer = map.GetMapResources();
        const std::int32_t keys = KeyCards(map);
        // Compared only when the run itself read without new errors, as a count that failed to
        // read would bring a misleading second message. With 12 metals and 2 keys on offer, a run
        // with 12 and 1 is reported.
        if (errors.Count() == before && (solutions.complete->haul != offer || solutions.complete->keys != keys)) {
            errors.Add(ChildPointer(r.PointerOf("complete"), "haul"),
                       "takes " + HaulText(solutions.complete->haul, solutions.complete->keys) + " of the map's " +
                           HaulText(offer, keys));
        }
        if (notFound) errors.Add(r.PointerOf("completeNotFound"), "the complete run is there");
    } else if (notFound && solutions.completeNotFound.empty()) {
        errors.Add(r.PointerOf("completeNotFound"), "says not why");
    } else if (!notFound && r.IsObject()) {
        errors.Add("", R"(missing key "complete" (or "completeNotFound"))");
    }
    r.RejectUnknownKeys();
    return solutions;
}

}  // namespace quon
