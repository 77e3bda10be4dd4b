#pragma once

// Replays: the seed, the map and the timed input log of a session, recorded where input enters
// the engine (its input queue), frame by frame. Played back headless with the same fixed
// frames, a replay gives the session's result exactly: a player can send one with a bug
// report, and a test can pin a whole session.
//
// Version 1 of the recording file (session_recording.hpp has version 2) is one JSON object:
//   {"format", "version", "seed", "map": {"file", "text"}, "preferences": {key: value},
//    "frames", "screens": [[frame, w, h, viewX, viewY, viewW, viewH], ...],
//    "input": [[frame, "keyDown"|"keyUp", KEY] | [frame, "pointerDown"|"pointerMove"|
//              "pointerUp", x, y] | [frame, "touchDown"|"touchMove"|"touchUp", id, x, y] |
//              [frame, "resize", w, h], ...],
//    "dump": the mission dump at the end of the session (optional)}
// `frame` counts the frames run before the event arrived; events keep their order.

#include <cstdint>
#include <filesystem>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace quon::engine {
class Engine;
}

namespace quon {

class NinjaController;
class RecordingReader;

struct ReplayInput {
    std::int64_t frame = 0;
    engine::InputEvent event;
};

struct ReplayScreen {
    std::int64_t frame = 0;
    engine::Vec2 size;
    engine::Rect viewport;
};

struct Replay {
    static constexpr std::string_view kFormat = "quon-replay";
    static constexpr int kVersion = 1;
    // The preferences a session's rules depend on (the game speed) and its volumes.
    static constexpr std::string_view kPreferenceKeys[] = {"GameSpeed", "MusicVolume", "SFXVolume"};
    // Frames are played one by one: a session is at most 24 hours of 1/60 s frames.
    static constexpr std::int64_t kMostFrames = std::int64_t{24} * 3600 * 60;

    std::uint64_t seed = 0;
    std::string mapFile;  // where the session's map came from, for whoever reads the file
    std::string mapText;  // the map document itself
    std::vector<std::pair<std::string, float>> preferences;
    std::int64_t frames = 0;  // frames the session ran
    std::vector<ReplayScreen> screens;
    std::vector<ReplayInput> input;
    std::optional<nlohmann::ordered_json> dump;
};

nlohmann::ordered_json ReplayToJson(const Replay& replay);
// Strict: an unknown key or preference, a wrong type, an unknown event or key name, a frame
// out of order or out of range is an error naming the file and the JSON pointer. The format
// and the version have been read (recording_file.hpp reads either version).
std::optional<Replay> ReadReplay(const nlohmann::json& doc, RecordingReader& r);
// Written atomically.
bool SaveReplayFile(const std::filesystem::path& file, const Replay& replay, std::string& error);

// A new replay of a session on the map file `mapFile` (its text is kept in the replay).
std::optional<Replay> StartReplay(std::uint64_t seed, const std::filesystem::path& mapFile, std::string& error);

// Records a session: every event pushed into the engine's input queue, and the screen, with
// the frame it came before. Create it before the session's first frame; call BeforeFrame
// before each of its frames.
class ReplayRecorder {
public:
    ReplayRecorder(engine::Engine& engine, Replay replay);
    ~ReplayRecorder();
    ReplayRecorder(const ReplayRecorder&) = delete;
    ReplayRecorder& operator=(const ReplayRecorder&) = delete;

    void BeforeFrame();
    // The replay so far, with the mission's dump when there is a mission.
    Replay Finish(const NinjaController* mission) const;

private:
    std::int64_t Frame() const;

    engine::Engine& engine_;
    Replay replay_;
    std::int64_t firstFrame_;
};

}  // namespace quon
