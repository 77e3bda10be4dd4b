// Recordings: the file's strict reader, recording a session from the mission view, and pinned
// sessions played back.
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <variant>
#include <vector>

#include "mission/mission_dump.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/recording_file.hpp"
#include "rules/state_dump.hpp"
#include "screens/game.hpp"
#include "screens/headless_play.hpp"

namespace quon {

// Entries read as the file writes them when a comparison fails.
void PrintTo(const SessionEntry& entry, std::ostream* out) {
    *out << (entry.rebuild ? "rebuild" : CommandText(entry.command));
}

namespace test {
namespace {

const std::string kContent = QUON_SOURCE_DIR "/content";

// A replay document with `field` replaced by `value` (raw JSON).
std::string With(const std::string& field, const std::string& value) {
    nlohmann::ordered_json doc = nlohmann::ordered_json::parse(R"({
        "format": "quon-replay", "version": 1, "seed": 4,
        "map": {"file": "m.json", "text": "{}"}, "preferences": {"GameSpeed": 1},
        "frames": 10, "screens": [[0, 720, 1280, 0, 0, 720, 1280]],
        "input": [[2, "keyDown", "Right"], [3, "keyUp", "Right"], [5, "touchDown", 1, 10.5, 20]]})");
    if (!field.empty()) doc[field] = nlohmann::ordered_json::parse(value);
    return doc.dump();
}

TEST(ReplayFile, ReadsAnInputLog) {
    std::string error;
    const auto recording = ParseRecording(With("", ""), "r.json", error);
    ASSERT_TRUE(recording) << error;
    const Replay* replay = std::get_if<Replay>(&*recording);
    ASSERT_TRUE(replay);
    ASSERT_EQ(replay->input.size(), 3u);
    EXPECT_EQ(replay->input[2].event.type, engine::InputEvent::Type::TouchDown);
    EXPECT_EQ(replay->input[2].event.touchId, 1);
    EXPECT_FLOAT_EQ(replay->input[2].event.position.x, 10.5f);
    EXPECT_EQ(replay->frames, 10);
    ASSERT_EQ(replay->screens.size(), 1u);
    EXPECT_FLOAT_EQ(replay->screens[0].size.y, 1280.f);
}

TEST(ReplayFile, ProblemsAreNamedWithTheirPlace) {
    struct Case {
        const char* field;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"extra", "1", "r.json: /extra: unknown key"},
        {"version", "3", "r.json: /version: version 3 is not known"},
        {"format", "\"other\"", "r.json: /format: must be \"quon-replay\""},
        {"seed", "-1", "r.json: /seed: is out of range"},
        {"input", "[[2, \"jump\", 1]]", "r.json: /input/0/1: unknown event 'jump'"},
        {"input", "[[2, \"keyDown\", \"F1\"]]", "r.json: /input/0/2: unknown key 'F1'"},
        {"input", "[[3, \"keyUp\", \"Up\"], [2, \"keyDown\", \"Up\"]]", "r.json: /input/1/0: frames must not go back"},
        {"input", "[[11, \"keyDown\", \"Up\"]]", "r.json: /input/0/0: is out of range"},
        {"input", "[[2, \"pointerDown\", 1]]", "r.json: /input/0: 'pointerDown' takes 2 values after its name"},
        {"screens", "[[0, 0, 1280, 0, 0, 1, 1]]", "r.json: /screens/0: the screen must have a size"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.field);
        std::string error;
        EXPECT_FALSE(ParseRecording(With(c.field, c.value), "r.json", error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(ParseRecording("{\"format\":", "r.json", error));
    EXPECT_EQ(error, "r.json: not a JSON document");
}

// A game of its own screen and speed, on its mission after the set-up.
struct ViewGame {
    std::unique_ptr<Game> game;
    NinjaController* mission = nullptr;

    ViewGame(const SessionRecording& session, engine::Vec2 screen, float speed) {
        GameOptions options;
        options.contentDir = kContent;
        options.engine.seed = session.seed;
        options.engine.screenSize = screen;
        ContentErrors errors;
        game = Game::Load(std::move(options), errors);
        if (!game) return;
        game->engine().clock().SetTimeScale(speed);  // what the game-speed setting does
        game->StartMission(*game->content().ParseMapText(session.mapText, session.mapFile, errors));
        game->RunFor(PlayTiming::kSetUp);
        mission = game->Mission();
    }
};

SessionRecording RecordOnView(const std::string& mapFile, std::uint64_t seed, engine::Vec2 screen, float speed,
                              const std::string& moves) {
    std::string error;
    std::optional<SessionRecording> start = StartSessionRecording(mapFile, error);
    EXPECT_TRUE(start) << error;
    start->seed = seed;
    ViewGame view(*start, screen, speed);
    EXPECT_TRUE(view.mission);
    SessionRecorder recorder(std::move(*start));
    RecordSession(*view.mission, recorder);
    PlayMoves(*view.game, *ParseMoveTokens(moves, error));
    return recorder.Finish(view.mission->State(), DumpMission(*view.mission));
}

// The moves of the pinned session recording, played through the input path; Return closes the
// droid help of the sensor on row 11, and a second passes while the dialog closes.
constexpr const char* kPinnedMoves =
    "up enter wait:1 tap:3,10 wait:3 enter right up enter wait:1 skip rewind rewind rewind rewind space";
const std::string kPinnedSession = QUON_SOURCE_DIR "/tests/game/data/session.commands.replay.json";
const std::string kSample = kContent + "/maps/sample.json";

// The view tells of the commands it applies and of its rebuilds, and nothing else: the keys it
// refused while the failure and a help page were up are not in it. Played on the rules alone,
// the recording ends where the view ended.
TEST(SessionRecorder, TheViewRecordsItsCommandsAndTheyReplayToTheSameEnd) {
    const SessionRecording recorded = RecordOnView(kSample, 3, {720, 1280}, 1, kPinnedMoves);
    std::string error;
    const auto pinned = LoadRecordingFile(kPinnedSession, error);
    ASSERT_TRUE(pinned) << error;
    EXPECT_EQ(recorded.entries, std::get<SessionRecording>(*pinned).entries);
    ASSERT_TRUE(recorded.dump);
    EXPECT_FALSE((*recorded.dump)["inputBlocked"]);
    const auto played = PlaySessionRecording(recorded, "s.json", kContent, error);
    ASSERT_TRUE(played) << error;
    EXPECT_TRUE(EndedAlike(*recorded.dump, *played, false));
}

// A recording holds no screen, time or pace: recorded on a portrait screen at normal speed, it
// plays its commands on the view of a landscape game at double speed, a different pause after
// each, to the same end; and the same moves on that game record the same commands.
TEST(SessionRecorder, ARecordingEndsAlikeOnAnotherScreenAndSpeed) {
    const SessionRecording portrait = RecordOnView(kSample, 3, {720, 1280}, 1, kPinnedMoves);
    ASSERT_TRUE(portrait.dump);
    EXPECT_EQ(RecordOnView(kSample, 3, {1920, 1080}, 2, kPinnedMoves).entries, portrait.entries);

    ViewGame landscape(portrait, {1920, 1080}, 2);
    ASSERT_TRUE(landscape.mission);
    bool rebuilt = false;
    landscape.mission->boardRebuilt = [&rebuilt] { rebuilt = true; };
    for (const SessionEntry& entry : portrait.entries) {
        if (entry.rebuild) {
            // The view shows the failure first; the rebuild is its own, whenever it comes.
            for (int frame = 0; !rebuilt && frame < 600; ++frame) landscape.game->RunFor(engine::Engine::kHeadlessDt);
            ASSERT_TRUE(rebuilt);
            rebuilt = false;
        } else {
            landscape.mission->ApplyCommand(entry.command);
            landscape.game->RunFor(0.1);
        }
    }
    EXPECT_TRUE(EndedAlike(*portrait.dump, DumpMission(*landscape.mission), false));
}

// A session with a failure, the rebuild, its help page closed with Return, a tap, skips and
// steps, three rewinds and a fourth refused.
TEST(PinnedReplay, FailureRebuildAndThreeRewinds) {
    std::string error;
    const auto recording = LoadRecordingFile(QUON_SOURCE_DIR "/tests/game/data/session.replay.json", error);
    ASSERT_TRUE(recording) << error;
    const Replay* replay = std::get_if<Replay>(&*recording);
    ASSERT_TRUE(replay);
    const auto dump = PlayReplay(*replay, kContent, error);
    ASSERT_TRUE(dump) << error;
    const nlohmann::ordered_json& d = *dump;
    EXPECT_EQ(d["attempt"], 2);
    EXPECT_EQ(d["killMessages"], nlohmann::ordered_json::array({"Collision with security droid"}));
    EXPECT_EQ(d["heroMessages"],
              nlohmann::ordered_json::array({"Reset one turn", "Reset one turn", "Reset one turn"}));
    EXPECT_EQ(d["rewindsLeft"], 0);
    EXPECT_EQ(d["turn"], 2);
    EXPECT_EQ(d["hero"]["x"], 3);
    EXPECT_EQ(d["hero"]["y"], 12);
    EXPECT_FALSE(d["inputBlocked"]);
}

TEST(SessionRecordingFile, ReadsWhatItWrites) {
    SessionRecording written;
    written.seed = 18446744073709551615u;
    written.mapFile = "maps/m.json";
    written.mapText = "{}";
    written.devices = {{QuonDeviceIdentifier::Shield, 2}, {QuonDeviceIdentifier::Hack, 0}};
    written.entries = {SessionEntry::Command(MissionCommand::Step(MoveDir::left)),
                       SessionEntry::Command(MissionCommand::Tap(-1, 12)), SessionEntry::Rebuild(),
                       SessionEntry::Command(MissionCommand::None()), SessionEntry::Command(MissionCommand::Leave())};
    written.dump = nlohmann::ordered_json{{"turn", 3}, {"attempt", 2}};
    std::string error;
    const auto read = ParseRecording(SessionRecordingToJson(written).dump(), "s.json", error);
    ASSERT_TRUE(read) << error;
    const SessionRecording* session = std::get_if<SessionRecording>(&*read);
    ASSERT_TRUE(session);
    EXPECT_EQ(session->seed, written.seed);
    EXPECT_EQ(session->mapText, written.mapText);
    EXPECT_EQ(session->devices, written.devices);
    EXPECT_EQ(session->entries, written.entries);
    EXPECT_TRUE(EndedAlike(*session->dump, *written.dump, true));
}

// The devices a recording names are made from the content's kinds at their crafted level, and
// a session's recorder names them so again.
TEST(SessionRecordingFile, DevicesComeFromTheContentAtTheirLevel) {
    ContentErrors errors;
    GameOptions options;
    options.contentDir = kContent;
    auto game = Game::Load(std::move(options), errors);
    ASSERT_TRUE(game) << errors.front().ToString();
    std::string error;
    auto start = StartSessionRecording(kContent + "/maps/reactor.json", error);
    ASSERT_TRUE(start) << error;
    start->seed = 9;
    start->devices = {{QuonDeviceIdentifier::Shield, 2}, {QuonDeviceIdentifier::Invisibility, 1}};
    const auto state = StartRecordedMission(*start, game->content(), game->keeper(), "s.json", error);
    ASSERT_TRUE(state) << error;
    ASSERT_EQ(state->setup->devices.size(), 2u);
    EXPECT_EQ(state->setup->devices[0].QuonIdentifier, QuonDeviceIdentifier::Shield);
    EXPECT_EQ(state->setup->devices[0].GetLevel(), 2);
    EXPECT_EQ(state->setup->devices[1].GetLevel(), 1);
    EXPECT_EQ(state->setup->seed, 9u);

    const SessionRecording again = SessionRecorder(SessionRecording{}).Finish(*state);
    EXPECT_EQ(again.devices, start->devices);
    EXPECT_EQ(again.seed, 9u);
}

// A session on the sample map recorded from the view (quon play --record): a collision, the
// rebuild, its help page closed, steps and a skip, three rewinds and a fourth refused.
TEST(PinnedSessionRecording, CollisionRebuildAndThreeRewinds) {
    std::string error;
    const std::string file = QUON_SOURCE_DIR "/tests/game/data/session.commands.replay.json";
    const auto recording = LoadRecordingFile(file, error);
    ASSERT_TRUE(recording) << error;
    const SessionRecording* session = std::get_if<SessionRecording>(&*recording);
    ASSERT_TRUE(session);
    ASSERT_TRUE(session->dump);
    EXPECT_EQ(std::count(session->entries.begin(), session->entries.end(), SessionEntry::Rebuild()), 1);
    const auto dump = PlaySessionRecording(*session, file, kContent, error);
    ASSERT_TRUE(dump) << error;
    EXPECT_TRUE(EndedAlike(*session->dump, *dump, false));
    const nlohmann::ordered_json& d = *dump;
    EXPECT_EQ(d["attempt"], 2);
    EXPECT_EQ(d["killMessages"], nlohmann::ordered_json::array({"Collision with security droid"}));
    EXPECT_EQ(d["heroMessages"],
              nlohmann::ordered_json::array({"Reset one turn", "Reset one turn", "Reset one turn"}));
    EXPECT_EQ(d["rewindsLeft"], 0);
    EXPECT_EQ(d["turn"], 1);
    EXPECT_EQ(d["hero"]["x"], 3);
    EXPECT_EQ(d["hero"]["y"], 12);
}

// The dump only gains keys: an older recording's end says nothing of the newer ones, at any
// depth, while every key it does hold must match.
TEST(EndedAlike, KeysTheRecordingLacksAreNotCompared) {
    using Json = nlohmann::ordered_json;
    const Json played = Json::parse(R"({"turn": 3, "scene": "NinjaTest",
        "entities": [{"index": 1, "x": 2, "unblocked": true}]})");
    struct Case {
        const char* name;
        const char* recorded;
        bool alike;
    };
    const Case cases[] = {
        {"every key", R"({"turn": 3, "scene": "NinjaTest", "entities": [{"index": 1, "x": 2, "unblocked": true}]})", true},
        {"older top level", R"({"turn": 3, "entities": [{"index": 1, "x": 2, "unblocked": true}]})", true},
        {"older entity", R"({"turn": 3, "entities": [{"index": 1, "x": 2}]})", true},
        {"a held key differs", R"({"turn": 3, "entities": [{"index": 1, "x": 4}]})", false},
        {"a key the play lacks", R"({"turn": 3, "alarms": 0, "entities": [{"index": 1, "x": 2}]})", false},
        {"an entity more", R"({"turn": 3, "entities": [{"index": 1, "x": 2}, {"index": 2}]})", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(EndedAlike(Json::parse(c.recorded), played, true), c.alike);
    }
}

}  // namespace
}  // namespace test
}  // namespace quon
