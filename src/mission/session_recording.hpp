#pragma once

// Session recordings, version 2 of the recording file: the seed, the map, the equipped devices
// and the commands the mission took, in order, with a "rebuild" where the board was built
// again after a failure. There are no frames, pixels or times in it, so a session plays again
// on the rules alone and ends where it ended, whatever the screen, the game speed or the pace
// of the session was.
//
//   {"format": "quon-replay", "version": 2, "seed", "map": {"file", "text"},
//    "devices": [{"name": QuonDeviceIdentifier label, "level": crafted levels}, ...],
//    "rewinds": rewinds per attempt, "records": {"droidHelpSeen": [ID, ...], "deviceHelpSeen": [...],
//    "notesRead": [...], "scenarioNote": the next story note, "storyTold": bool} (what the player
//    had read when the session began; both optional, a fresh game's when missing),
//    "commands": ["right" | "tap:3,4" | "skip" | "rewind" | "leave" | "yes" | "no" | "none" | "rebuild",
//                 ...],
//    "dump": the mission dump at the end of the session, its outcome included (optional in
//    older files)}

#include <cstdint>
#include <filesystem>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "content/devices/ninja_device.hpp"
#include "rules/mission_command.hpp"
#include "rules/mission_state.hpp"

namespace quon {

class Content;
class NinjaController;
class QuonLevelMapper;
class RecordingReader;

// One step of a session: a command the rules took, or the rebuild after a failure.
struct SessionEntry {
    bool rebuild = false;
    MissionCommand command;  // when not a rebuild

    static SessionEntry Command(const MissionCommand& c) { return {false, c}; }
    static SessionEntry Rebuild() { return {true, {}}; }
    bool operator==(const SessionEntry&) const = default;
};

// An equipped device: its kind and how many of its levels were crafted.
struct RecordedDevice {
    QuonDeviceIdentifier kind = QuonDeviceIdentifier::None;
    std::int32_t level = 1;
    bool operator==(const RecordedDevice&) const = default;
};

struct SessionRecording {
    static constexpr int kVersion = 2;

    std::uint64_t seed = 0;  // the rules' random stream
    std::string mapFile;     // where the map came from, for whoever reads the file
    std::string mapText;     // the map document itself
    std::vector<RecordedDevice> devices;
    std::int32_t rewinds = 3;
    PlayerRecords records;
    std::vector<SessionEntry> entries;
    std::optional<nlohmann::ordered_json> dump;
};

nlohmann::ordered_json SessionRecordingToJson(const SessionRecording& recording);
// Strict, as ReadReplay; a device kind equipped twice is refused too. The format and the
// version have been read.
std::optional<SessionRecording> ReadSessionRecording(const nlohmann::json& doc, RecordingReader& r);

// A recording of a session on the map file `mapFile`, its text kept; none with `error` set.
std::optional<SessionRecording> StartSessionRecording(const std::filesystem::path& mapFile, std::string& error);

// The rule state a recording starts from, as the keeper starts a mission: its map read with the
// content's catalogue, its devices made from the content's kinds. None, with `error` naming the
// recording's file (`label`) and the place, when the content cannot give them.
std::optional<MissionState> StartRecordedMission(const SessionRecording& recording, const Content& content,
                                                 const QuonLevelMapper& keeper, const std::string& label,
                                                 std::string& error);
// Each entry in order: a command applied, a rebuild done.
void PlaySessionEntries(MissionState& state, const std::vector<SessionEntry>& entries);

// Collects a session as it is played: every command the rules took and every rebuild, in the
// order they came, with the mission they came from, whose seed and devices it keeps.
class SessionRecorder {
public:
    explicit SessionRecorder(SessionRecording start) : recording_(std::move(start)) {}

    // `state` is the mission as the entry left it.
    void Add(const MissionState& state, const SessionEntry& entry);
    // The mission as the last entry left it, if there was one: what a session ended in once its
    // view is gone.
    const MissionState* Last() const { return last_ ? &*last_ : nullptr; }

    // The recording of a session that ended in `state`, with `dump` as its end (the rules' dump
    // of `state` when none is given).
    SessionRecording Finish(const MissionState& state, std::optional<nlohmann::ordered_json> dump = {}) const;

private:
    SessionRecording recording_;
    std::optional<MissionState> last_;
};

// From now on, every command the mission view applies and every rebuild it does go into
// `recorder`, which must outlive the view or be unhooked first.
void RecordSession(NinjaController& view, SessionRecorder& recorder);

}  // namespace quon
