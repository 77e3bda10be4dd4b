#pragma once

// The recording file, either version: 1 holds the input events of a session frame by frame
// (replay.hpp), 2 the commands its mission took (session_recording.hpp). Only version 2 is
// written; version 1 files are still read and played as they always were.

#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <variant>

#include <nlohmann/json.hpp>

#include "mission/replay.hpp"
#include "mission/session_recording.hpp"

namespace quon {

using Recording = std::variant<Replay, SessionRecording>;

// Refused, with the first problem as "LABEL: /json/pointer: problem" on one line: what is not
// JSON, a document nested deeper than the content's limit, a duplicate key, a number out of
// range, an unknown format or version, and whatever the version's reader refuses.
std::optional<Recording> ParseRecording(std::string_view text, const std::string& label, std::string& error);
// Read within the size cap of a recording.
std::optional<Recording> LoadRecordingFile(const std::filesystem::path& file, std::string& error);
// Written atomically.
bool SaveRecordingFile(const std::filesystem::path& file, const SessionRecording& recording, std::string& error);

// Whether a replay ended as its session did, whatever the order of the keys; the keys only the
// mission view knows ("inputBlocked") are left out unless `viewKeys`, and so are keys the dump
// gained after the recording was made.
bool EndedAlike(const nlohmann::ordered_json& recorded, const nlohmann::ordered_json& played, bool viewKeys);

}  // namespace quon
