// Replays: the file's strict reader, recording a session, and a pinned session played back.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "mission/mission_dump.hpp"
#include "mission/replay.hpp"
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
    const auto replay = ParseReplay(With("", ""), "r.json", error);
    ASSERT_TRUE(replay) << error;
    ASSERT_EQ(replay->input.size(), 3u);
    EXPECT_EQ(replay->input[2].event.type, engine::InputEvent::Type::TouchDown);
    EXPECT_EQ(replay->input[2].event.touchId, 1);
    EXPECT_FLOAT_EQ(replay->input[2].event.position.x, 10.5f);
    const auto again = ParseReplay(ReplayToJson(*replay).dump(), "r.json", error);
    ASSERT_TRUE(again) << error;
    EXPECT_EQ(ReplayToJson(*again), ReplayToJson(*replay));
}

TEST(ReplayFile, ProblemsAreNamedWithTheirPlace) {
    struct Case {
        const char* field;
        const char* value;
        const char* error;
    };
    const Case cases[] = {
        {"extra", "1", "r.json: /extra: unknown key"},
        {"version", "2", "r.json: /version: version 2 is not known"},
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
        EXPECT_FALSE(ParseReplay(With(c.field, c.value), "r.json", error));
        EXPECT_EQ(error.rfind(c.error, 0), 0u) << error;
    }
    std::string error;
    EXPECT_FALSE(ParseReplay("{\"format\":", "r.json", error));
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
    const auto replay = LoadReplayFile(QUON_SOURCE_DIR "/tests/game/data/session.replay.json", error);
    ASSERT_TRUE(replay) << error;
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

}  // namespace
}  // namespace quon::test
