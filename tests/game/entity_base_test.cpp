// The entity base: placement, loot marker, hacking counter and hack, freezing, kill, snapshots.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "entities/droid_kinds.hpp"
#include "entities/freeze_display.hpp"
#include "content/enum_names.hpp"
#include "content/map_loader.hpp"
#include "mission/ninja_hero.hpp"
#include "mission_fixture.hpp"
#include "progress/quon_level_mapper.hpp"

namespace quon::test {
namespace {

// Fixture for tests that drive single rule operations rather than whole turns. Each helper finds
// its entity by index in the running mission and returns once the operation is done, so a test can
// check state and scene object right after the call.
class EntityBaseTest : public MissionTest {
protected:
    // A 7x13 board with the given entries in `droids`, hero on the bottom row.
    NinjaController& Board(std::vector<DroidDescription> entries) {
        // The hero stands at (0, 12), so entries on the upper rows start out of its reach, and
        // tests pass hero positions by hand instead of walking there.
        MapDescription map = test::Board(7, 13, 0, 12);
        map.droids = std::move(entries);
        return Play(std::move(map));
    }

    // The argument is ignored and the game's current mission is returned. A Droid kept from an
    // earlier Board call would therefore have its index looked up in the newer mission.
    NinjaController& MissionOf(Droid*) const { return *game->Mission(); }
    // The entity base's rule operations on one entity, shown as a turn would show them.
    std::int32_t Follows(Droid* d, std::int32_t x, std::int32_t y) {
        // x and y are the hero position handed to the rule; the hero on the board does not move.
        // The result is the hacking count after this step, 0 when the entity is not being
        // followed.
        return OnEntity(MissionOf(d), d->index, [&](EntityTurn& t) { return HeroFollows2(t, x, y); });
    }
    void HackIt(Droid* d) { OnEntity(MissionOf(d), d->index, [](EntityTurn& t) { Hack(t); }); }
    void Freeze(Droid* d, std::int32_t ft) {
        OnEntity(MissionOf(d), d->index, [ft](EntityTurn& t) { FreezeSelf(t, ft); });
    }
    bool CountDown(Droid* d) {
        return OnEntity(MissionOf(d), d->index, [](EntityTurn& t) { return CountDownFreeze(t); });
    }
    void Unfreeze(Droid* d) { OnEntity(MissionOf(d), d->index, [](EntityTurn& t) { UnfreezeSelf(t); }); }
    void Kill(Droid* d) { OnEntity(MissionOf(d), d->index, [](EntityTurn& t) { KillSelf(t); }); }
    // This goes straight to the entity without an EntityTurn, so it stores a step and lets no
    // other part of a turn run.
    static void Save(Droid* d) { SaveStep(d->entity()); }
    // A rewind of this entity alone, and its look drawn again from the restored state.
    void RewindIt(Droid* d) {
        // The rewind works on the rule state; the refresh below then brings the scene object in
        // line, which is why tests can check both after this one call.
        OnEntity(MissionOf(d), d->index, [](EntityTurn& t) { RewindToPosition(t); });
        d->RefreshFromState(false);
    }
    void HelpOnce(Droid* d, bool inReach) {
        OnEntity(MissionOf(d), d->index, [inReach](EntityTurn& t) { ShowHelpOnce(t, inReach); });
    }

    // An inactive message object reads as "", so text left over from an earlier message is not
    // mistaken for a current one.
    static std::string HeroSays(NinjaController& mission) {
        const NinjaHero* view = mission.boardView.ninjaHero();
        return view->_playMessage->activeSelf() ? view->_playMessageText->text->text : "";
    }
};

// Places one entity of each listed kind in a row and compares its position, facing and first
// stored step with the tile it stands on.
TEST_F(EntityBaseTest, PlacementByKind) {
    struct Case {
        DroidType type;
        bool lookR;
        float depth;   // toward the viewer from the tile
        float scaleX;  // facing by mirroring, or kept
    };
    // Robot and card face left by a scale of -1, while trap and train also have lookR false yet
    // keep a scale of 1. The blocked kind sits at 0.51, slightly nearer to the viewer than the
    // cards at 0.5.
    const Case cases[] = {
        {DroidType::robot, false, 1.5f, -1}, {DroidType::turret, true, 1.5f, 1},
        {DroidType::card, false, 0.5f, -1},  {DroidType::secretCard, true, 0.5f, 1},
        {DroidType::blocked, true, 0.51f, 1}, {DroidType::trap, false, 1.5f, 1},
        {DroidType::train, false, 1.5f, 1},
    };
    std::vector<DroidDescription> entries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        // The loop counter serves as both column and index, so case 4 stands on (4, 3) with index
        // 4. Seven cases just fill the board's seven columns; an eighth would need another row.
        entries.push_back(Entry(cases[i].type, static_cast<std::int32_t>(i), 3, static_cast<std::int32_t>(i)));
        entries.back().lookR = cases[i].lookR;
    }
    NinjaController& mission = Board(entries);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        SCOPED_TRACE(EnumLabel(cases[i].type));
        Droid* d = Entity(mission, static_cast<std::int32_t>(i));
        const auto tile = mission.boardView.tiles(static_cast<std::int32_t>(i), 3)->position();
        EXPECT_EQ(d->GetX(), static_cast<std::int32_t>(i));
        EXPECT_EQ(d->GetY(), 3);
        EXPECT_EQ(d->values().lookRight, cases[i].lookR);
        // Nearer to the viewer means a smaller z, hence the subtraction from the tile's own z.
        EXPECT_FLOAT_EQ(d->object().position().z, tile.z - cases[i].depth);
        EXPECT_FLOAT_EQ(d->object().position().x, tile.x);
        EXPECT_FLOAT_EQ(d->object().localScale().x, cases[i].scaleX);
        // The starting values are already in element 9 of the step storage before any turn has
        // been saved.
        EXPECT_EQ(d->entity().stepStorage.valArray[9], d->values());
    }
}

// Checks that a marker exists exactly when something is carried, and that its sprite and parent
// depend on the kind as well as on the artifact.
TEST_F(EntityBaseTest, LootMarkerShowsWhatTheEntityCarries) {
    struct Case {
        DroidType type;
        ArtifactType artifact;
        bool marker;
        const char* sprite;  // "" none
        bool onBody;         // hangs from the robot's body
        bool isKeyImage;
    };
    // The same access artifact has a sprite on a robot but none on a card, although the card still
    // gets a marker object. In the last row the final three values are not looked at, because the
    // loop moves on once the marker is known to be missing.
    const Case cases[] = {
        {DroidType::robot, ArtifactType::access, true, "loot_access", true, true},
        {DroidType::alerted, ArtifactType::access, true, "loot_access", true, true},
        {DroidType::turret, ArtifactType::scheme, true, "loot_scheme", false, true},
        {DroidType::card, ArtifactType::access, true, "", false, false},
        {DroidType::card, ArtifactType::alarmSupress, true, "loot_alarm_supress", false, false},
        {DroidType::card, ArtifactType::QuonMetall, true, "", false, false},
        {DroidType::robot, ArtifactType::none, false, "", false, false},
    };
    std::vector<DroidDescription> entries;
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        entries.push_back(Entry(cases[i].type, static_cast<std::int32_t>(i), 2, static_cast<std::int32_t>(i)));
        entries.back().artifactType = cases[i].artifact;
    }
    NinjaController& mission = Board(entries);
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        const Case& c = cases[i];
        SCOPED_TRACE(EnumLabel(c.type) + "/" + EnumLabel(c.artifact));
        Droid* d = Entity(mission, static_cast<std::int32_t>(i));
        // This has to be an ASSERT: with a marker expected but absent, the lines below would
        // dereference null.
        ASSERT_EQ(d->loot != nullptr, c.marker);
        if (!c.marker) continue;
        EXPECT_EQ(d->loot->name(), "loot");
        EXPECT_EQ(d->loot->sprite ? d->loot->sprite->name : "", c.sprite);
        // The first child of the entity's object is the body. A turret's marker has another
        // parent, yet it is the key image just like a robot's.
        EXPECT_EQ(d->loot->parent() == d->object().child(0), c.onBody);
        EXPECT_EQ(d->keyImage == d->loot, c.isKeyImage);
    }
}

// Follows one robot on (3, 5) through a growing count, a broken one and the positions that give no
// count.
TEST_F(EntityBaseTest, HackingCounterCountsConsecutiveTurnsBeside) {
    NinjaController& mission = Board({Entry(DroidType::robot, 3, 5, 1)});
    Droid* robot = Entity(mission, 1);
    EXPECT_EQ(Follows(robot, 2, 5), 1);
    mission.State().ninjaValues.hackTarget = robot->index;  // the steal step links it on count 1
    // Changing from the left side (2, 5) to the right side (4, 5) continues the count, since
    // either neighbour in the row is beside the robot.
    EXPECT_EQ(Follows(robot, 4, 5), 2);
    EXPECT_EQ(Follows(robot, 2, 5), 3);
    // One turn away: count gone, link dropped.
    EXPECT_EQ(Follows(robot, 1, 5), 0);
    EXPECT_EQ(robot->values().stepsHeroFollows, 0);
    EXPECT_FALSE(mission.State().ninjaValues.hackTarget);
    EXPECT_EQ(HeroSays(mission), "Drone Disconnected");
    // Not beside: other rows, diagonals, or an inactive entity.
    EXPECT_EQ(Follows(robot, 3, 4), 0);
    EXPECT_EQ(Follows(robot, 2, 6), 0);
    // The position (2, 5) counted at the start of the test, so the 0 that follows comes from the
    // inactive flag alone.
    robot->values().isActive = false;
    EXPECT_EQ(Follows(robot, 2, 5), 0);
}

// Gives every listed kind the same hero position, one cell to its left, and expects a first count
// from the droids and 0 from the rest.
TEST_F(EntityBaseTest, OnlyDroidsCanBeHacked) {
    // The order matters: the loop below treats the first six as hackable, so a new droid kind
    // belongs before the card and needs that limit raised.
    const DroidType kinds[] = {DroidType::robot, DroidType::alerted, DroidType::fastalerted,
                               DroidType::hunter, DroidType::turret, DroidType::droidDisguise,
                               DroidType::card, DroidType::secretCard, DroidType::blocked,
                               DroidType::mine, DroidType::train, DroidType::trap,
                               DroidType::linecard, DroidType::droidRadar};
    std::vector<DroidDescription> entries;
    // Two columns of seven, at x 2 and x 5: entry 9 lands on (5, 2). The cell to the left, (4, 2),
    // is two away from the neighbour on (2, 2), so the hero is beside one entity at a time.
    auto cell = [](std::size_t i) { return std::pair{static_cast<std::int32_t>(2 + 3 * (i / 7)), static_cast<std::int32_t>(i % 7)}; };
    for (std::size_t i = 0; i < std::size(kinds); ++i)
        entries.push_back(Entry(kinds[i], cell(i).first, cell(i).second, static_cast<std::int32_t>(i)));
    NinjaController& mission = Board(entries);
    for (std::size_t i = 0; i < std::size(kinds); ++i) {
        const bool hackable = i < 6;
        Droid* d = Entity(mission, static_cast<std::int32_t>(i));
        ASSERT_NE(d, nullptr) << EnumLabel(kinds[i]);
        EXPECT_EQ(Follows(d, cell(i).first - 1, cell(i).second), hackable ? 1 : 0)
            << EnumLabel(kinds[i]);
        // The map loader refuses a key link from any other kind than these and the containers.
        const bool container = kinds[i] == DroidType::card || kinds[i] == DroidType::secretCard;
        EXPECT_EQ(GivesUpAKey(kinds[i]), hackable || container) << EnumLabel(kinds[i]);
    }
}

// With the hero on (3, 5) both droids are beside it, and the link decides which of them counts.
TEST_F(EntityBaseTest, CurrentTargetKeepsTheHackBetweenTwoDroids) {
    NinjaController& mission =
        Board({Entry(DroidType::robot, 2, 5, 1), Entry(DroidType::turret, 4, 5, 2)});
    Droid* left = Entity(mission, 1);
    Droid* right = Entity(mission, 2);
    mission.State().ninjaValues.hackTarget = right->index;
    EXPECT_EQ(Follows(left, 3, 5), 0);
    EXPECT_EQ(Follows(right, 3, 5), 1);
    EXPECT_EQ(Follows(left, 3, 5), 0);
    EXPECT_EQ(Follows(right, 3, 5), 2);
    // Once the target is gone the other one counts.
    right->values().isActive = false;
    // The link still names the right droid at this point; its being inactive is enough for the
    // left one to start at 1.
    EXPECT_EQ(Follows(left, 3, 5), 1);
}

// Hacks a droid with nothing to give and then one that carries access to a door, to tell the
// common effects from those of the carried item.
TEST_F(EntityBaseTest, HackGivesUpWhatTheEntityCarries) {
    DroidDescription carrier = Entry(DroidType::robot, 1, 4, 1);
    carrier.artifactType = ArtifactType::access;
    MapDescription map = test::Board(7, 13, 0, 12);
    map.droids = {Entry(DroidType::robot, 5, 4, 0), carrier};
    map.blocks1 = {Entry(DroidType::blocked, 3, 8, 9)};
    // The pair joins the carrier, index 1, to the blocked entity, index 9, so the indices given in
    // the entries above have to match it.
    map.keyTileConnections = {{1, 9}};
    NinjaController& mission = Play(map);

    Droid* empty = Entity(mission, 0);
    // Link and count are set by hand as if the hack had been running for two turns, so that
    // clearing them can be seen.
    mission.State().ninjaValues.hackTarget = empty->index;
    empty->values().stepsHeroFollows = 2;
    HackIt(empty);
    EXPECT_EQ(HeroSays(mission), "Drone hacked");
    EXPECT_FALSE(mission.State().ninjaValues.hackTarget);
    EXPECT_EQ(empty->values().stepsHeroFollows, 0);
    // A successful hack does not mark a droid that carried nothing; the carrier below does get the
    // mark.
    EXPECT_FALSE(empty->values().isHacked);

    Droid* robot = Entity(mission, 1);
    auto* door = Entity<DroidBlocked>(mission, 9);
    // Stops here if the pair was not turned into a link, as the door checks below depend on it.
    ASSERT_EQ(mission.State().SpecOf(robot->entity()).linkedDoor, door->index);
    HackIt(robot);
    EXPECT_TRUE(robot->values().isHacked);
    EXPECT_FALSE(robot->loot->activeSelf());
    EXPECT_TRUE(door->entity().kind.unblocked);
    EXPECT_FALSE(door->IsActive());
    // The door is checked in the rules too, since movement over (3, 8) depends on them and not on
    // the scene object.
    EXPECT_FALSE(rules::DoorBlocks(mission.State(), 3, 8));
}

// A freeze of 3 is followed by three skipped turns with the counter at 2, 1 and 0, and the fourth
// countdown returns false.
TEST_F(EntityBaseTest, FreezeTimeline) {
    NinjaController& mission = Board({Entry(DroidType::robot, 3, 5, 1)});
    Droid* robot = Entity(mission, 1);
    // Set to 1 beforehand so that the 0 expected after the freeze shows an actual reset.
    robot->values().sawEnemy = 1;
    Freeze(robot, 3);
    EXPECT_TRUE(robot->values().frozen);
    EXPECT_EQ(robot->values().sawEnemy, 0);
    EXPECT_EQ(robot->anim->state, "switchOff");
    EXPECT_TRUE(robot->frozenVFX->particles->playing);
    engine::SceneObject& counter = robot->freezeDisplay->object();
    EXPECT_TRUE(counter.activeSelf());
    EXPECT_EQ(robot->freezeDisplay->counter, 3);

    struct Turn {
        std::int32_t counter;
        engine::Color colour;
    };
    // The colour changes at 0, which is still a frozen turn: the countdown returns true and the
    // counter stays visible.
    for (const Turn& t : {Turn{2, Droid::kFrozenTurnColor}, Turn{1, Droid::kFrozenTurnColor},
                          Turn{0, Droid::kLastFrozenTurnColor}}) {
        EXPECT_TRUE(CountDown(robot));
        EXPECT_EQ(robot->values().freezeTime, t.counter);
        EXPECT_EQ(robot->freezeDisplay->counter, t.counter);
        EXPECT_EQ(counter.text->color, t.colour);
        EXPECT_TRUE(counter.activeSelf());
    }
    // Turn 4: it acts again, and thaws first.
    EXPECT_FALSE(CountDown(robot));
    Unfreeze(robot);
    EXPECT_FALSE(robot->values().frozen);
    EXPECT_EQ(robot->anim->state, "switchOn");
    EXPECT_FALSE(counter.activeSelf());
    EXPECT_FALSE(robot->frozenVFX->particles->playing);
}

// A robot facing left has a scale of -1, so the world scale, which includes the parents, is what
// tells whether the digits read the right way round.
TEST_F(EntityBaseTest, FreezeCounterDigitsAreNeverMirrored) {
    DroidDescription left = Entry(DroidType::robot, 3, 5, 1);
    left.lookR = false;
    NinjaController& mission = Board({left, Entry(DroidType::mine, 4, 6, 2)});
    Droid* robot = Entity(mission, 1);
    Freeze(robot, 2);
    EXPECT_FLOAT_EQ(robot->freezeDisplay->object().worldScale().x, 1);
    // A mine shows its counter only once spotted.
    Droid* mine = Entity(mission, 2);
    Freeze(mine, 2);
    EXPECT_FALSE(mine->freezeDisplay->object().activeSelf());
}

// Kills a robot and a trap in the same way and compares what is left of each.
TEST_F(EntityBaseTest, KillSelfTakesAnEntityOffTheBoardButNotATrap) {
    NinjaController& mission =
        Board({Entry(DroidType::robot, 3, 5, 1), Entry(DroidType::trap, 4, 6, 2)});
    Droid* robot = Entity(mission, 1);
    Droid* trap = Entity(mission, 2);
    Kill(robot);
    Kill(trap);
    EXPECT_FALSE(robot->IsActive());
    EXPECT_FALSE(robot->object().activeSelf());
    EXPECT_TRUE(trap->IsActive());
    EXPECT_TRUE(trap->object().activeSelf());
    // A killed entity is switched off, not removed, so both are still in the list.
    EXPECT_EQ(mission.boardView.ninjaEnemies.size(), 2u);
}

// Saves two different turns and expects one rewind to give back the first of them in state,
// position and look.
TEST_F(EntityBaseTest, RewindRestoresTheEarlierTurnAtOnce) {
    NinjaController& mission = Board({Entry(DroidType::robot, 3, 5, 1)});
    Droid* robot = Entity(mission, 1);
    Freeze(robot, 2);
    Save(robot);  // turn 1: frozen on (3, 5)

    // A reference to the live values, so the same name reads the restored ones after the rewind.
    DroidValues& v = robot->values();
    v.XPos = 4;
    v.lookRight = false;
    v.freezeTime = 0;
    v.frozen = false;
    v.sawEnemy = 1;
    // Writing to the values does not redraw the entity, so the mirrored look of turn 2 is set by
    // hand for the refresh to undo.
    robot->object().SetLocalScale({-1, 1, 1});
    Save(robot);  // turn 2
    // Two saves lead to 3 because the count was 1 once the entity was placed.
    EXPECT_EQ(robot->entity().stepStorage.steps, 3);

    RewindIt(robot);
    // The newest save is the turn being taken back, so the rewind passes over x 4 and restores x
    // 3, leaving 2 steps.
    EXPECT_EQ(robot->GetX(), 3);
    EXPECT_TRUE(v.lookRight);
    EXPECT_EQ(v.freezeTime, 2);
    EXPECT_EQ(v.sawEnemy, 0);
    EXPECT_EQ(robot->entity().stepStorage.steps, 2);
    EXPECT_FLOAT_EQ(robot->object().localScale().x, 1);
    const auto tile = mission.boardView.tiles(3, 5)->position();
    EXPECT_EQ(robot->object().position(), tile + engine::Vec3(0, 0, -1.5f));
    EXPECT_TRUE(robot->freezeDisplay->object().activeSelf());
    // The freeze display is rebuilt from the restored freezeTime of 2, although the count was 0
    // just before.
    EXPECT_EQ(robot->freezeDisplay->counter, 2);
}

TEST_F(EntityBaseTest, RewindWindsTheDisguiseCycleBack) {
    NinjaController& mission = Board({Entry(DroidType::droidDisguise, 3, 5, 1)});
    auto* disguise = Entity<DroidDisguise>(mission, 1);
    disguise->values().stepIndex = 2;
    Save(disguise);
    disguise->values().stepIndex = 3;
    Save(disguise);
    RewindIt(disguise);  // back to stepIndex 2, then one down for the replayed turn
    EXPECT_EQ(disguise->values().stepIndex, 1);
    // The kind's own resI has to follow the lowered index, and the first disguise sprite shows it
    // at half opacity.
    EXPECT_EQ(disguise->entity().kind.resI, 1);
    EXPECT_FLOAT_EQ(disguise->forDisguise[0]->sprite->tint.a, 0.5f);
}

}  // namespace
}  // namespace quon::test

namespace quon::test {
namespace {

// Calls the help directly, first out of reach and then twice within reach, and expects one dialog
// and one stored ID.
TEST_F(EntityBaseTest, KindHelpOpensOncePerPlayer) {
    NinjaController& mission =
        Board({Entry(DroidType::robot, 3, 5, 1), Entry(DroidType::card, 4, 6, 2)});
    Droid* robot = Entity(mission, 1);
    ASSERT_NE(robot->droidHelp, nullptr);
    EXPECT_EQ(Entity(mission, 2)->droidHelp, nullptr);  // terminals have none

    // The call out of reach must not use the help up: the next one still opens it.
    HelpOnce(robot, false);  // hero out of reach
    EXPECT_FALSE(mission.inputBlocked);
    HelpOnce(robot, true);
    EXPECT_TRUE(mission.inputBlocked);
    EXPECT_TRUE(mission.dialogs.deviceHelpDialog->activeSelf());
    // A reference to the keeper's own list, so the second count below would see another entry if
    // one were added.
    const auto& seen = game->keeper().DroidHelpID;
    EXPECT_EQ(std::count(seen.begin(), seen.end(), robot->droidHelp->ID), 1);

    // Input is released by hand instead of closing the dialog, so a second opening would show as
    // input blocked again.
    mission.inputBlocked = false;
    HelpOnce(robot, true);
    EXPECT_FALSE(mission.inputBlocked);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), robot->droidHelp->ID), 1);
}

}  // namespace
}  // namespace quon::test
