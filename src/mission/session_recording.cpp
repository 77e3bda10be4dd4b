/*
 * Carries a mission's recording from the running session to JSON and back into play.
 * StartSessionRecording takes in the map text, RecordSession hooks a recorder to the view so that
 * commands and rebuilds are appended as they come, and Finish adds the setup and the end state. On
 * the way back ReadSessionRecording checks the document's form, StartRecordedMission checks it
 * against the content and builds the starting state, and PlaySessionEntries runs the entries on
 * it. The entries must keep their order, as each acts on the state the earlier ones left.
 */
#include "mission/session_recording.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/bounded_file.hpp"
#include "engine/printable.hpp"
#include "content/content.hpp"
#include "content/content_error.hpp"
#include "content/enum_names.hpp"
#include "content/json_reader.hpp"
#include "mission/mission_start.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/recording_reader.hpp"
#include "mission/replay.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"
#include "rules/state_dump.hpp"

namespace quon {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Stands among the commands for a board rebuild. Writer and reader share it, and ReadEntries tests
// for it before ParseCommand, so it wins over a command spelt the same.
constexpr std::string_view kRebuild = "rebuild";

// Checks what the document alone can show: known names, no repeats, a level of 0 or more. Whether
// the content has the device and that many levels is left to StartRecordedMission.
bool ReadDevices(RecordingReader& r, const Json& list, std::vector<RecordedDevice>& out) {
    if (!r.Array(list, "/devices")) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = ChildPointer("/devices", i);
        RecordedDevice device;
        std::string name;
        if (!r.Keys(list[i], where, {"name", "level"}) || !r.Text(list[i]["name"], ChildPointer(where, "name"), name) ||
            !r.Whole(list[i]["level"], ChildPointer(where, "level"), device.level, 0,
                     std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        const std::optional<QuonDeviceIdentifier> kind = EnumFromName<QuonDeviceIdentifier>(name);
        // None belongs to the enum, so finding a value for the name is not enough; it is refused
        // like an unknown device.
        if (!kind || *kind == QuonDeviceIdentifier::None) {
            return r.Fail(ChildPointer(where, "name"), "unknown device '" + name + "'");
        }
        device.kind = *kind;
        // A device is its kind: the keeper's lists hold one of each.
        if (std::ranges::find(out, device.kind, &RecordedDevice::kind) != out.end()) {
            return r.Fail(ChildPointer(where, "name"), "device '" + name + "' is equipped twice");
        }
        out.push_back(device);
    }
    return true;
}

// Appends the ids in file order, repeats included; an empty list is fine. Ids read before a bad
// one stay in out, so the caller must drop the result on failure.
bool ReadIds(RecordingReader& r, const Json& list, const std::string& where, std::vector<std::int32_t>& out) {
    if (!r.Array(list, where)) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        int id = 0;
        if (!r.Whole(list[i], ChildPointer(where, i), id, std::numeric_limits<std::int32_t>::min(),
                     std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        out.push_back(id);
    }
    return true;
}

// A recording without records is accepted and leaves out as it was. Once the key is there all five
// members are required, so the records are whole or absent.
bool ReadRecords(RecordingReader& r, const Json& doc, PlayerRecords& out) {
    if (!doc.contains("records")) return true;
    const Json& records = doc["records"];
    if (!r.Keys(records, "/records", {"droidHelpSeen", "deviceHelpSeen", "notesRead", "scenarioNote", "storyTold"}) ||
        !ReadIds(r, records["droidHelpSeen"], "/records/droidHelpSeen", out.droidHelpSeen) ||
        !ReadIds(r, records["deviceHelpSeen"], "/records/deviceHelpSeen", out.deviceHelpSeen) ||
        !ReadIds(r, records["notesRead"], "/records/notesRead", out.notesRead) ||
        !r.Whole(records["scenarioNote"], "/records/scenarioNote", out.scenarioNote,
                 std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max())) {
        return false;
    }
    // 0 and 1 are not taken for flags; get<bool> would throw on them.
    if (!records["storyTold"].is_boolean()) return r.Fail("/records/storyTold", "must be true or false");
    out.storyTold = records["storyTold"].get<bool>();
    return true;
}

// Only the spelling is checked here: what a command does depends on the state it meets when
// played.
bool ReadEntries(RecordingReader& r, const Json& list, std::vector<SessionEntry>& out) {
    if (!r.Array(list, "/commands")) return false;
    out.reserve(list.size());
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = ChildPointer("/commands", i);
        std::string text;
        if (!r.Text(list[i], where, text)) return false;
        if (text == kRebuild) {
            out.push_back(SessionEntry::Rebuild());
        } else if (const std::optional<MissionCommand> command = ParseCommand(text)) {
            out.push_back(SessionEntry::Command(*command));
        } else {
            return r.Fail(where, "unknown command '" + text + "'");
        }
    }
    return true;
}

}  // namespace

// rewinds and records are always written, although the reader lets them be absent; the dump is
// written only when there is one. ordered_json keeps the keys in the order they are set here.
OrderedJson SessionRecordingToJson(const SessionRecording& recording) {
    OrderedJson devices = OrderedJson::array();
    for (const RecordedDevice& d : recording.devices) {
        devices.push_back({{"name", EnumLabel(d.kind)}, {"level", d.level}});
    }
    OrderedJson commands = OrderedJson::array();
    for (const SessionEntry& e : recording.entries) {
        commands.push_back(e.rebuild ? std::string(kRebuild) : CommandText(e.command));
    }
    OrderedJson doc;
    doc["format"] = Replay::kFormat;
    doc["version"] = SessionRecording::kVersion;
    doc["seed"] = recording.seed;
    doc["map"] = {{"file", recording.mapFile}, {"text", recording.mapText}};
    doc["devices"] = std::move(devices);
    doc["rewinds"] = recording.rewinds;
    const PlayerRecords& records = recording.records;
    doc["records"] = {{"droidHelpSeen", records.droidHelpSeen},
                      {"deviceHelpSeen", records.deviceHelpSeen},
                      {"notesRead", records.notesRead},
                      {"scenarioNote", records.scenarioNote},
                      {"storyTold", records.storyTold}};
    doc["commands"] = std::move(commands);
    if (recording.dump) doc["dump"] = *recording.dump;
    return doc;
}

// When rewinds, records or dump are missing, their fields keep the values a new SessionRecording
// starts with. The chain stops at the first problem, so its order decides which of several is
// told: a bad seed hides a bad command.
std::optional<SessionRecording> ReadSessionRecording(const Json& doc, RecordingReader& r) {
    SessionRecording recording;
    // format and version are listed because Keys refuses whatever is not; their values are not
    // looked at here.
    const bool read = r.Keys(doc, "", {"format", "version", "seed", "map", "devices", "commands"},
                             {"rewinds", "records", "dump"}) &&
                      r.Whole(doc["seed"], "/seed", recording.seed) &&
                      (!doc.contains("rewinds") ||
                       r.Whole(doc["rewinds"], "/rewinds", recording.rewinds, 0,
                               std::numeric_limits<std::int32_t>::max())) &&
                      ReadRecords(r, doc, recording.records) &&
                      r.Keys(doc["map"], "/map", {"file", "text"}) &&
                      r.Text(doc["map"]["file"], "/map/file", recording.mapFile) &&
                      r.Text(doc["map"]["text"], "/map/text", recording.mapText) &&
                      ReadDevices(r, doc["devices"], recording.devices) &&
                      ReadEntries(r, doc["commands"], recording.entries);
    if (read && doc.contains("dump")) {
        if (doc["dump"].is_object()) {
            recording.dump = OrderedJson(doc["dump"]);
        } else {
            r.Fail("/dump", "must be an object");
        }
    }
    // Testing read alone would miss a dump of the wrong type.
    if (r.failed()) return std::nullopt;
    return recording;
}

// Fills in the map alone; Finish supplies the seed, devices, rewinds, records and dump, and Add
// the entries. The text is kept whole, so a later change to the map file does not alter what is
// played.
std::optional<SessionRecording> StartSessionRecording(const std::filesystem::path& mapFile, std::string& error) {
    std::string problem;
    std::optional<std::string> text = engine::ReadBoundedFile(mapFile, engine::kContentFile, problem);
    if (!text) {
        error = mapFile.string() + ": cannot read: " + problem;
        return std::nullopt;
    }
    SessionRecording recording;
    // generic_string uses forward slashes, so a path recorded on Windows reads the same elsewhere.
    recording.mapFile = mapFile.generic_string();
    recording.mapText = std::move(*text);
    return recording;
}

// The map comes from the text inside the recording, and mapFile only names it in messages. Devices
// are rebuilt from the content passed in through the keeper, as the recording holds just kind and
// level; if that data changes, so does the replayed mission.
std::optional<MissionState> StartRecordedMission(const SessionRecording& recording, const Content& content,
                                                 const QuonLevelMapper& keeper, const std::string& label,
                                                 std::string& error) {
    ContentErrors errors;
    std::optional<MapDescription> map =
        content.ParseMapText(recording.mapText, recording.mapFile + " (in " + label + ")", errors);
    if (!map) {
        // front() needs at least one error, so an empty list gets a general message.
        error = errors.empty() ? engine::Printable(label + ": /map/text: not a map") : errors.front().ToString();
        return std::nullopt;
    }
    RecordingReader r(label);
    std::vector<NinjaDevice> devices;
    for (std::size_t i = 0; i < recording.devices.size(); ++i) {
        const RecordedDevice& recorded = recording.devices[i];
        const std::string where = ChildPointer("/devices", i);
        const NinjaDevice* kind = keeper.GetQuonDevicePrefab(recorded.kind);
        if (kind == nullptr) {
            r.Fail(ChildPointer(where, "name"), "the content has no " + EnumLabel(recorded.kind) + " device");
            break;
        }
        // With three upgrade costs, levels 0 to 3 pass and 4 is refused. A negative level would
        // become a huge size_t and be refused as well.
        if (static_cast<std::size_t>(recorded.level) > kind->upgradeCosts.size()) {
            r.Fail(ChildPointer(where, "level"), EnumLabel(recorded.kind) + " has " +
                                                     std::to_string(kind->upgradeCosts.size()) + " levels");
            break;
        }
        // The upgrades go to a copy, so the keeper's own device stays as it was.
        NinjaDevice device = *kind;
        QuonLevelMapper::LoadDeviceUpgrades(device, recorded.level);
        devices.push_back(std::move(device));
    }
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    // The content gives the help pages and the story; the recording what the player had read.
    SetupOptions options = SetupFromKeeper(keeper, map->name, recording.seed);
    // Has to follow SetupFromKeeper, whose result would otherwise replace the recorded values.
    options.rewindsPerAttempt = recording.rewinds;
    options.records = recording.records;
    // Moves the map away, so map->name must be read before this, as it is above.
    return NewMission(MakeMissionSetup(std::move(*map), std::move(devices), options));
}

// Changes state in place. Rebuilds run at their point in the list, since the commands after them
// were given on the rebuilt board. state has to start as the session did.
void PlaySessionEntries(MissionState& state, const std::vector<SessionEntry>& entries) {
    for (const SessionEntry& entry : entries) {
        if (entry.rebuild) {
            Rebuild(state);
        } else {
            Apply(state, entry.command);
        }
    }
}

// last_ holds just the latest state, while the entries grow by one on each call.
void SessionRecorder::Add(const MissionState& state, const SessionEntry& entry) {
    last_ = state;
    recording_.entries.push_back(entry);
}

// Works on a copy, so the recorder is unchanged and can go on adding. Seed, devices, rewinds and
// records are read from state.setup, which must not be null; the map and the entries stay as
// collected.
SessionRecording SessionRecorder::Finish(const MissionState& state, std::optional<OrderedJson> dump) const {
    SessionRecording done = recording_;
    const MissionSetup& setup = *state.setup;
    done.seed = setup.seed;
    // Devices already in the recording would otherwise be listed twice, and ReadDevices refuses a
    // repeated one.
    done.devices.clear();
    for (const NinjaDevice& device : setup.devices) {
        done.devices.push_back({device.QuonIdentifier, device.GetLevel()});
    }
    done.rewinds = setup.rewindsPerAttempt;
    done.records = setup.records;
    // A dump handed in wins; otherwise state is dumped, so a finished recording always has one.
    done.dump = dump ? std::move(dump) : DumpState(state);
    return done;
}

// The callbacks hold references to both objects, so the recorder must live for as long as the view
// can call them. Assigning them replaces handlers set before: a second call moves the view to the
// new recorder.
void RecordSession(NinjaController& view, SessionRecorder& recorder) {
    view.commandAccepted = [&view, &recorder](const MissionCommand& command) {
        recorder.Add(view.State(), SessionEntry::Command(command));
    };
    view.boardRebuilt = [&view, &recorder] { recorder.Add(view.State(), SessionEntry::Rebuild()); };
}

}  // namespace quon
