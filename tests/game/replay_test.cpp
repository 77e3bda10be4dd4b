// Replays: the file's strict reader, recording a session, and a pinned session played back.
#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <variant>
#include <vector>

#include "mission/mission_dump.hpp"
#include "mission/recording_file.hpp"
#include "rules/state_dump.hpp"
#include "screens/game.hpp"
#include "screens/headless_play.hpp"
#include "input_fixture.hpp"

namespace quon::test {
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

TEST(ReplayFile, ReadsWhatItWrites) {
    std::string error;
    const auto recording = ParseRecording(With("", ""), "r.json", error);
    ASSERT_TRUE(recording) << error;
    const Replay* replay = std::get_if<Replay>(&*recording);
    ASSERT_TRUE(replay);
    ASSERT_EQ(replay->input.size(), 3u);
    EXPECT_EQ(replay->input[2].event.type, engine::InputEvent::Type::TouchDown);
    EXPECT_EQ(replay->input[2].event.touchId, 1);
    EXPECT_FLOAT_EQ(replay->input[2].event.position.x, 10.5f);
    const auto again = ParseRecording(ReplayToJson(*replay).dump(), "r.json", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(ReplayToJson(std::get<Replay>(*again)), ReplayToJson(*replay));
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

class ReplayTest : public InputTest {};

TEST_F(ReplayTest, ARecordedSessionReplaysToTheSameEnd) {
    std::string error;
    std::optional<Replay> replay = StartReplay(11, kContent + "/maps/reactor.json", error);  // the game's seed
    ASSERT_TRUE(replay) << error;
    ReplayRecorder recorder(game->engine(), std::move(*replay));
    recorder.BeforeFrame();
    ContentErrors errors;
    mission = &Play(*game->content().LoadMapFile(kContent + "/maps/reactor.json", errors));
    Moves("right tap:1,7 skip wait:0.3 rewind up");
    const Replay recorded = recorder.Finish(mission);
    ASSERT_TRUE(recorded.dump);
    EXPECT_EQ(recorded.frames, game->engine().clock().frameCount());
    const auto dump = PlayReplay(recorded, kContent, error);
    ASSERT_TRUE(dump) << error;
    EXPECT_EQ(*dump, *recorded.dump);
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

    const SessionRecording again = SessionRecorder(SessionRecording{}).Finish(*state, DumpState(*state));
    EXPECT_EQ(again.devices, start->devices);
    EXPECT_EQ(again.seed, 9u);
}

// A session on the sample map played on the rules: a collision, the rebuild, steps and a skip,
// a tap off the hero's reach, three rewinds and a fourth refused.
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

}  // namespace
}  // namespace quon::test
