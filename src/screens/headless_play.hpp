#pragma once

// Headless sessions on a whole game: scripted moves and version 1 replays, fed through the
// engine's input queue on fixed frames exactly as a player's input arrives, and session
// recordings played on the rules. `quon play`, `quon replay`, the tests and the benchmarks
// share them.

#include <filesystem>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "mission/move_tokens.hpp"
#include "mission/replay.hpp"
#include "mission/session_recording.hpp"

namespace quon {

class Game;

// Seconds of game time a headless session lets pass.
struct PlayTiming {
    static constexpr double kSetUp = 1.0;       // before the first token
    static constexpr double kAfterInput = 0.5;  // after each input token
    static constexpr double kAfterLast = 3.0;   // after the last token, instead
};

// The game as the headless tools show it: the mission's dump while the mission scene runs,
// else every mission key null beside the scene loaded and the keeper, but for the outcome of
// `last`, the mission last played, when it was left.
nlohmann::ordered_json DumpGame(Game& game, const MissionState* last = nullptr);

// The recording of the session `recorder` took on `game`: it ends in the mission shown now
// (with its view's dump), else in the state its last entry left, else (no mission began)
// in the one the keeper's map and devices start.
SessionRecording FinishRecording(Game& game, const SessionRecorder& recorder);

// Plays the tokens on a game whose mission has been set up: each token, then its time
// (0.5 s after an input token, 3 s after the last one, S for wait:S and 3 s more when it is
// the last). `after` is called once each token's time has passed.
void PlayMoves(Game& game, const std::vector<MoveToken>& tokens,
               const std::function<void(const MoveToken&)>& after = {});

// Plays a version 1 replay on a fresh headless game with the content of `contentDir`: the
// mission's dump at the end, or none with `error` set.
std::optional<nlohmann::ordered_json> PlayReplay(const Replay& replay, const std::filesystem::path& contentDir,
                                                 std::string& error);

// Plays a session recording on the rules alone, on a fresh headless game's keeper and content:
// the dump of the state it ends in, or none with `error` set (naming `label`, the recording's
// file, where the recording asks for what the content does not have).
std::optional<nlohmann::ordered_json> PlaySessionRecording(const SessionRecording& recording,
                                                           const std::string& label,
                                                           const std::filesystem::path& contentDir,
                                                           std::string& error);

}  // namespace quon
