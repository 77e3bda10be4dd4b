/*
 * Takes a session from play to file and back. On the way out, StartSessionRecording keeps the map
 * text, RecordSession feeds a SessionRecorder from the mission view, Finish adds the seed and
 * devices, and SessionRecordingToJson writes the document. On the way back, ReadSessionRecording
 * checks the document, StartRecordedMission builds the first state from the content and the
 * keeper, and PlaySessionEntries runs the entries over it. Entries carry no times, so their order
 * is all that says when something happened.
 */
#include "mission/session_recording.hpp"

#include <algorithm>
#include <limits>
#include <utility>

#include "engine/bounded_file.hpp"
#include "engine/printable.hpp"
#include "level/content.hpp"
#include "level/content_error.hpp"
#include "level/enum_names.hpp"
#include "level/json_reader.hpp"
#include "mission/mission_start.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/recording_reader.hpp"
#include "mission/replay.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using Json = nlohmann::json;
using OrderedJson = nlohmann::ordered_json;

// Tested before ParseCommand when reading, so no command may have this text: it would come back as
// a rebuild.
constexpr std::string_view kRebuild = "rebuild";

bool ReadDevices(RecordingReader& r, const Json& list, std::vector<RecordedDevice>& out) {
    if (!r.Array(list, "/devices")) return false;
    for (std::size_t i = 0; i < list.size(); ++i) {
        const std::string where = ChildPointer("/devices", i);
        RecordedDevice device;
        std::string name;
        // Keys has to pass first, because operator[] on a const nlohmann object does not check
        // that the key exists. The same holds for each lookup in ReadSessionRecording.
        if (!r.Keys(list[i], where, {"name", "level"}) || !r.Text(list[i]["name"], ChildPointer(where, "name"), name) ||
            !r.Whole(list[i]["level"], ChildPointer(where, "level"), device.level, 0,
                     std::numeric_limits<std::int32_t>::max())) {
            return false;
        }
        // None is refused even if its name parses: it is the value of a device not yet set, not a
        // kind to equip.
        const std::optional<QuonDeviceIdentifier> kind = EnumFromName<QuonDeviceIdentifier>(name);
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

// The inverse of the loop in SessionRecordingToJson: ["right", "rebuild"] gives a command followed
// by a rebuild. On a failure `out` keeps what was read so far, and the caller drops it.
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

OrderedJson SessionRecordingToJson(const SessionRecording& recording) {
    // Made an array at once, so that a session without devices is written as [] and not as null.
    // The commands are treated alike.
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
    doc["commands"] = std::move(commands);
    if (recording.dump) doc["dump"] = *recording.dump;
    return doc;
}

std::optional<SessionRecording> ReadSessionRecording(const Json& doc, RecordingReader& r) {
    SessionRecording recording;
    // The chain stops at the first failure, so a part is looked up only after Keys has vouched for
    // it. "dump" is in the optional list and is therefore tested with contains before it is read.
    const bool read = r.Keys(doc, "", {"format", "version", "seed", "map", "devices", "commands"}, {"dump"}) &&
                      r.Whole(doc["seed"], "/seed", recording.seed) &&
                      r.Keys(doc["map"], "/map", {"file", "text"}) &&
                      r.Text(doc["map"]["file"], "/map/file", recording.mapFile) &&
                      r.Text(doc["map"]["text"], "/map/text", recording.mapText) &&
                      ReadDevices(r, doc["devices"], recording.devices) &&
                      ReadEntries(r, doc["commands"], recording.entries);
    if (read && doc.contains("dump")) {
        if (doc["dump"].is_object()) {
            // nlohmann::json keeps object keys sorted, so the dump comes back with its keys in
            // that order, not in the order they were written.
            recording.dump = OrderedJson(doc["dump"]);
        } else {
            // The result of Fail is dropped here; the failed() test below is what turns it into no
            // recording.
            r.Fail("/dump", "must be an object");
        }
    }
    if (r.failed()) return std::nullopt;
    return recording;
}

std::optional<SessionRecording> StartSessionRecording(const std::filesystem::path& mapFile, std::string& error) {
    std::string problem;
    std::optional<std::string> text = engine::ReadBoundedFile(mapFile, engine::kContentFile, problem);
    if (!text) {
        error = mapFile.string() + ": cannot read: " + problem;
        return std::nullopt;
    }
    // The seed and the devices keep their defaults here, as they are known only once a mission
    // exists; Finish fills them in.
    SessionRecording recording;
    recording.mapFile = mapFile.generic_string();
    recording.mapText = std::move(*text);
    return recording;
}

std::optional<MissionState> StartRecordedMission(const SessionRecording& recording, const Content& content,
                                                 const QuonLevelMapper& keeper, const std::string& label,
                                                 std::string& error) {
    ContentErrors errors;
    std::optional<MapDescription> map =
        content.ParseMapText(recording.mapText, recording.mapFile + " (in " + label + ")", errors);
    if (!map) {
        error = errors.empty() ? engine::Printable(label + ": /map/text: not a map") : errors.front().ToString();
        return std::nullopt;
    }
    // Nothing is read with this reader: it serves to word failures with the file's label and a
    // JSON pointer, as the parsing step does.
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
        // A level counts crafted upgrades, so it may equal the number of costs but not pass it:
        // with 3 costs, level 3 is taken and 4 is refused. A negative level would become a huge
        // number in the cast and be refused as well.
        if (static_cast<std::size_t>(recorded.level) > kind->upgradeCosts.size()) {
            r.Fail(ChildPointer(where, "level"), EnumLabel(recorded.kind) + " has " +
                                                     std::to_string(kind->upgradeCosts.size()) + " levels");
            break;
        }
        // Upgrades are loaded into a copy, since the keeper's own device is the pattern for other
        // missions and must stay as it is.
        NinjaDevice device = *kind;
        QuonLevelMapper::LoadDeviceUpgrades(device, recorded.level);
        devices.push_back(std::move(device));
    }
    if (r.failed()) {
        error = r.error();
        return std::nullopt;
    }
    MissionState state = NewMissionFromKeeper(std::move(*map), std::move(devices), keeper, recording.seed);
    return state;
}

void PlaySessionEntries(MissionState& state, const std::vector<SessionEntry>& entries) {
    for (const SessionEntry& entry : entries) {
        if (entry.rebuild) {
            Rebuild(state);
        } else {
            Apply(state, entry.command);
        }
    }
}

// The setup is taken again with each entry, so the last mission to send one decides the seed and
// devices. Sharing it keeps it alive after that mission's state is gone.
void SessionRecorder::Add(const MissionState& state, const SessionEntry& entry) {
    setup_ = state.setup;
    recording_.entries.push_back(entry);
}

// Works on a copy, so it can be called in the middle of a session and again later. With neither a
// mission nor an entry there is no setup, and the seed and devices stay as the starting recording
// had them.
SessionRecording SessionRecorder::Finish(const MissionState* state, std::optional<OrderedJson> dump) const {
    SessionRecording done = recording_;
    const std::shared_ptr<const MissionSetup> setup = state != nullptr ? state->setup : setup_;
    if (setup != nullptr) {
        done.seed = setup->seed;
        done.devices.clear();
        for (const NinjaDevice& device : setup->devices) {
            done.devices.push_back({device.QuonIdentifier, device.GetLevel()});
        }
    }
    done.dump = std::move(dump);
    return done;
}

void RecordSession(NinjaController& view, SessionRecorder& recorder) {
    // Assigning the hooks replaces whatever they held, so a second recorder on the same view takes
    // over from the first. Both hooks hold references to the view and the recorder, not copies.
    view.commandAccepted = [&view, &recorder](const MissionCommand& command) {
        recorder.Add(view.State(), SessionEntry::Command(command));
    };
    view.boardRebuilt = [&view, &recorder] { recorder.Add(view.State(), SessionEntry::Rebuild()); };
}

}  // namespace quon
