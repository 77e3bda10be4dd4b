// The board's moving looks: bolts on their bent paths, particle links, droid-to-door streams and
// flying resource icons. None of them holds game state; these check how they move and end.
#include <gtest/gtest.h>

#include <algorithm>

#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "entities/board_effects.hpp"
#include "entities/droid_move_curve.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

constexpr float kFrame = 1.0f / 60;

// Runs whole frames until the time is used up, so it may overshoot by part of a frame, and a
// positive time gives at least one frame.
void RunFor(engine::Engine& e, double seconds) {
    for (double t = 0; t < seconds; t += engine::Engine::kHeadlessDt) {
        e.Frame(engine::Engine::kHeadlessDt);
    }
}

// The bend is checked as a range, so twenty bolts are tried rather than one. From y = 2, the first
// bend point must lie between 2.1 and 2.25 and the second between 1.75 and 1.9, further along x.
TEST(BoardEffectsTest, ABoltAlongOneRowBendsUpThenDownAndLandsInFront) {
    engine::Engine e;
    for (int bolt = 0; bolt < 20; ++bolt) {
        engine::SceneObject& o = e.CreateObject("bolt");
        DroidMoveCurve& curve = o.AddComponent<DroidMoveCurve>();
        const engine::Vec3 start{0, 2, 0};
        const engine::Vec3 finish{6, 2, 0};
        o.SetLocalPosition(start);
        curve.MakeStep(finish, start);
        EXPECT_GE(curve.point1.y - start.y, 0.1f);
        EXPECT_LE(curve.point1.y - start.y, 0.25f);
        EXPECT_GE(start.y - curve.point2.y, 0.1f);
        EXPECT_LE(start.y - curve.point2.y, 0.25f);
        EXPECT_LT(curve.point1.x, curve.point2.x);
        int frames = 0;
        // The cap of 1000 frames, over 16 seconds of flight, lets a bolt that never arrives fail
        // the checks below instead of hanging the test.
        while (curve.move && frames < 1000) {
            curve.Advance(kFrame);
            ++frames;
        }
        EXPECT_TRUE(curve.p1reached && curve.p2reached);
        // The finish was given with z = 0, but the bolt ends at z = -1. The comparison is exact,
        // so it has to land on the point and not merely near it.
        EXPECT_EQ(o.localPosition(), (engine::Vec3{6, 2, -1}));
        o.Destroy();
    }
}

TEST(BoardEffectsTest, ALinkFillsItsPathThenFlowsSlowly) {
    engine::Engine e;
    engine::SceneObject& o = e.CreateObject("link");
    ConnectParticleEmitter& link = o.AddComponent<ConnectParticleEmitter>();
    link.connectParticlePrefab = "link_dot";
    // Two units right, then three up: the bend is point 1 of the path, which is why a Step() of 1
    // or more below means past the bend.
    link.SetPath({{0, 0, 0}, {2, 0, 0}, {2, 3, 0}});
    RunFor(e, 0.5);
    EXPECT_EQ(link.speed, link.fastSpeed);
    ASSERT_FALSE(link.particles.empty());
    EXPECT_TRUE(std::any_of(link.particles.begin(), link.particles.end(),
                            [](const ConnectParticle* p) { return p->Step() >= 1; }))
        << "within its first second the stream runs past the bend";
    // Brings the total to 1.5 seconds, beyond the opening second in which the link runs at its
    // fast speed.
    RunFor(e, 1.0);
    EXPECT_EQ(link.speed, link.normalSpeed);
    link.Disable();
    const std::size_t inFlight = link.particles.size();
    RunFor(e, 2.0);
    // Particles already under way may finish after the link is disabled, so the count may fall but
    // must not grow.
    EXPECT_LE(link.particles.size(), inFlight) << "no new particle once disabled";
}

TEST(BoardEffectsTest, ALinkOfOnePointEndsEachParticleAtOnceOneAFrame) {
    engine::Engine e;
    engine::SceneObject& o = e.CreateObject("link");
    ConnectParticleEmitter& link = o.AddComponent<ConnectParticleEmitter>();
    link.SetPath({{1, 1, 0}});
    for (int i = 0; i < 3; ++i) {
        // The particles are put in by hand and Advance is called directly, without engine frames,
        // so each pass of the loop below is exactly one step of the link.
        link.particles.push_back(&o.AddChild("particle").AddComponent<ConnectParticle>());
    }
    // A single point leaves nowhere to travel, so all three particles are finished from the start;
    // still, one step removes just one, leaving 2, 1 and then 0.
    for (std::size_t left : {2u, 1u, 0u}) {
        link.Advance(kFrame);
        EXPECT_EQ(link.particles.size(), left);
    }
}

TEST(BoardEffectsTest, AStreamRunsToItsDoorAndGoesWithEveryElementOnShutDown) {
    engine::Engine e;
    engine::SceneObject& droid = e.CreateObject("droid");
    engine::SceneObject& o = droid.AddChild("droidTileConnectionSystem");
    ConnDrTl& stream = o.AddComponent<ConnDrTl>();
    // The door is 1.4 units along x, and 1.4 / 7 is the 0.2 seconds an element needs. Running for
    // 0.35 seconds therefore covers the first arrival while later elements are still on their way.
    stream.endPoint = {1.4f, 0, 0};
    RunFor(e, 0.35);
    ASSERT_FALSE(stream.connectionObjects.empty());
    // The first element, at 7 a second, has reached the door 0.2 s after it left, and gone.
    EXPECT_LE(stream.connectionObjects.size(), 3u);
    for (const engine::SceneObject* element : stream.connectionObjects) {
        EXPECT_LT(element->position().x, 1.4f);
    }
    stream.ShutDown();
    // One more frame passes before the lookup, so the test does not require the object to vanish
    // inside ShutDown itself.
    RunFor(e, kFrame);
    EXPECT_EQ(droid.FindChild("droidTileConnectionSystem"), nullptr);
}

TEST(BoardEffectsTest, AResourceIconFliesToItsCounterAndGoes) {
    engine::Engine e;
    engine::SceneObject& counter = e.CreateObject("counter");
    counter.SetPosition({300, 40, 0});
    engine::SceneObject& icon = e.CreateObject("icon");
    icon.AddComponent<ResourceCollected>().targetObject = &counter;
    // From the origin to (300, 40) is about 303 units, or roughly 1.5 seconds at 200 a second.
    // After 0.5 seconds the icon has covered about 100; after 2 seconds in all it must have
    // arrived and removed itself.
    RunFor(e, 0.5);
    EXPECT_NE(icon.position(), counter.position()) << "at 200 a second it is still on its way";
    RunFor(e, 1.5);
    EXPECT_EQ(e.root().FindChild("icon"), nullptr);
}

// A terminal stepped onto sends the icon of what it gave to its counter over the board.
class ResourceIconTest : public TurnTest {};

TEST_F(ResourceIconTest, ATerminalSendsItsIconToTheCounterOfWhatItGave) {
    struct Case {
        ArtifactType loot;
        // A pointer to member, because the HUD exists only once a mission has started; it is
        // applied to the current mission's HUD inside the loop.
        engine::SceneObject* MissionHud::*counter;
        const char* icon;
    };
    const Case cases[] = {
        {ArtifactType::QuonMetall, &MissionHud::quonMetalsDisplay, "icon_metal"},
        {ArtifactType::QuonChip, &MissionHud::quonChipsDisplay, "icon_chip"},
        {ArtifactType::smallBattery, &MissionHud::powerAmount, "icon_energy"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.icon);
        MapDescription map = Board(5, 3, 2, 2);
        DroidDescription box = Entry(DroidType::card, 2, 1, 30);
        // The box sits at column 2, row 1, the cell that the single step up enters.
        box.artifactType = c.loot;
        box.lootAmount = 1;
        map.cards3 = {box};
        Start(map);
        mission->State().ninjaValues.powerToUse = 0;  // room for a small battery's charge
        // Looked up after Start, so that it belongs to the mission of this pass and not to an
        // earlier one.
        engine::SceneObject& counter = *(mission->hud.*c.counter);
        // The icon is hung on the canvas that holds the counter, so both lookups below search
        // there.
        engine::SceneObject& canvas = counter.GetComponentInParent<engine::Canvas>()->object();
        Step(MoveDir::up);
        const engine::SceneObject* icon = canvas.FindChild("resourceIcon");
        // Has to be an ASSERT, since the next lines dereference the icon; a failure also skips the
        // remaining cases.
        ASSERT_NE(icon, nullptr);
        EXPECT_EQ(icon->sprite->name, c.icon);
        EXPECT_EQ(icon->GetComponent<ResourceCollected>()->targetObject, &counter);
        Pass(10);
        EXPECT_EQ(canvas.FindChild("resourceIcon"), nullptr) << "it arrived and went";
    }
}

}  // namespace
}  // namespace quon::test
