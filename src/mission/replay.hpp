#pragma once

// Replays: the seed, the map and the timed input log of a session, as recordings were first
// made, where input enters the engine (its input queue), frame by frame. Nothing writes them
// any more (session_recording.hpp has what is recorded now), but the ones players have still
// play: headless, with the same fixed frames, a replay gives its session's result exactly.
//
// Version 1 of the recording file is one JSON object:
//   {"format", "version", "seed", "map": {"file", "text"}, "preferences": {key: value},
//    "frames", "screens": [[frame, w, h, viewX, viewY, viewW, viewH], ...],
//    "input": [[frame, "keyDown"|"keyUp", KEY] | [frame, "pointerDown"|"pointerMove"|
//              "pointerUp", x, y] | [frame, "touchDown"|"touchMove"|"touchUp", id, x, y] |
//              [frame, "resize", w, h], ...],
//    "dump": the mission dump at the end of the session (optional)}
// `frame` counts the frames run before the event arrived; events keep their order.

#include <cstdint>
#include <optional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/geometry.hpp"
#include "engine/input.hpp"

namespace quon {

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

// Strict: an unknown key or preference, a wrong type, an unknown event or key name, a frame
// out of order or out of range is an error naming the file and the JSON pointer. The format
// and the version have been read (recording_file.hpp reads either version).
std::optional<Replay> ReadReplay(const nlohmann::json& doc, RecordingReader& r);

}  // namespace quon
