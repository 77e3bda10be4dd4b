// Key links, their colours and shapes, and the board's connection lines, as the set-up draws them.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "entities/board_effects.hpp"
#include "mission/ninja_prefabs.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

using engine::SceneObject;

class KeyLinksTest : public TurnTest {
protected:
    // A 7x6 board with doors 10, 11 and 12 on row 0 and the given key holders below them.
    MapDescription Doors(std::vector<DroidDescription> keys, std::vector<KeyTileConnection> links) {
        // The hero starts at (3, 5) on the bottom row, away from the doors on row 0 and the key
        // holders on the rows between.
        MapDescription map = Board(7, 6, 3, 5);
        map.blocks1 = {Entry(DroidType::blocked, 1, 0, 10), Entry(DroidType::blocked, 3, 0, 11),
                       Entry(DroidType::blocked, 5, 0, 12)};
        // The map keeps its entities in separate lists: containers belong in cards3, and the other
        // key holders, mines included, go into droids here.
        for (DroidDescription& key : keys) {
            (key.droidType == DroidType::card ? map.cards3 : map.droids).push_back(key);
        }
        map.keyTileConnections = std::move(links);
        return map;
    }

    // Stands on row 3, and the access artifact is what makes the droid a key holder; tests that
    // need another row change ypos afterwards.
    static DroidDescription Carrier(DroidType type, std::int32_t x, std::int32_t index) {
        DroidDescription d = Entry(type, x, 3, index);
        d.artifactType = ArtifactType::access;
        return d;
    }

    const NinjaPrefabs& Prefabs() const { return *mission->ninjaPrefabs; }
    // Reads the sprite that is shown on the door now, so it has to be called again after a restart
    // or a rewind.
    std::string Lock(std::int32_t door) { return At(door)->keyOpenImage->sprite->name; }
    engine::Color LockTint(std::int32_t door) { return At(door)->keyOpenImage->sprite->tint; }
};

// Colours go to the links that are drawn, in list order; a key of another kind is linked all
// the same but takes no colour.
TEST_F(KeyLinksTest, DrawnLinksTakeTheColoursInListOrder) {
    const DroidDescription box = Entry(DroidType::card, 1, 3, 30);
    struct Case {
        const char* name;
        std::vector<DroidDescription> keys;
        std::vector<KeyTileConnection> links;
        std::vector<std::int32_t> colourOfDoor;  // doors 10, 11, 12; -1 none
    };
    // Door numbers in the links are entity indices, while colourOfDoor is ordered by door. In the
    // last case the links run 12, 11, 10 and take colours 0, 1, 2, which reads {2, 1, 0} by door.
    // In the third the fast droid's link comes first but uses up no colour, so the box still gets
    // colour 0.
    const Case cases[] = {
        {"a container, then a droid", {box, Carrier(DroidType::robot, 4, 1)}, {{30, 10}, {1, 11}}, {0, 1, -1}},
        {"a mine takes none", {Entry(DroidType::mine, 0, 2, 2), box}, {{2, 10}, {30, 11}}, {-1, 0, -1}},
        {"the fast droid shows none", {Carrier(DroidType::fastalerted, 4, 1), box}, {{1, 12}, {30, 10}}, {0, -1, -1}},
        {"every streaming droid", {Carrier(DroidType::alerted, 4, 1), Carrier(DroidType::turret, 6, 2), box},
         {{1, 12}, {2, 11}, {30, 10}}, {2, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Doors(c.keys, c.links));
        std::int32_t drawn = 0;
        for (std::int32_t door = 10; door <= 12; ++door) {
            // Door 10 is entry 0 of the expected colours, door 12 entry 2.
            const std::int32_t colour = c.colourOfDoor[static_cast<std::size_t>(door - 10)];
            if (colour < 0) {
                // A door whose link takes no colour keeps the plain open mark, just like a door
                // without a link.
                EXPECT_EQ(Lock(door), "lock_open_mark") << door;
                continue;
            }
            ++drawn;
            EXPECT_EQ(Lock(door), Prefabs().keySprites[static_cast<std::size_t>(colour)]) << door;
            EXPECT_EQ(LockTint(door), Prefabs().keyColors[static_cast<std::size_t>(colour)]) << door;
        }
        // The index has moved on once for each colour handed out; a link without one must not
        // advance it, or later links would skip a colour.
        EXPECT_EQ(Prefabs().KeyIndex(), drawn);
        for (const KeyTileConnection& link : c.links) {
            // Checked for every link, coloured or not: the rules must know the door even when
            // nothing is drawn.
            EXPECT_EQ(mission->State().SpecOf(*mission->State().Find(link.key)).linkedDoor, link.tile);
        }
    }
}

// Each colour has a shape of its own, on the key and on its lock alike, so a link reads
// without telling the colours apart.
TEST_F(KeyLinksTest, EveryColourHasItsOwnShapeOnKeyAndLock) {
    const NinjaPrefabs& prefabs = *Start(Board(3, 3)).ninjaPrefabs;
    // One colour index reads all three lists, so they must be equally long, and there must be a
    // colour for as many links as a map may hold.
    ASSERT_EQ(prefabs.keySprites.size(), prefabs.keyColors.size());
    ASSERT_EQ(prefabs.keySpritesOnDroid.size(), prefabs.keyColors.size());
    EXPECT_EQ(prefabs.keyColors.size(), static_cast<std::size_t>(MapDescription::kMaxKeyLinks));
    // Compares each entry with the ones before it, which covers every pair once.
    for (std::size_t i = 0; i < prefabs.keySprites.size(); ++i) {
        for (std::size_t j = 0; j < i; ++j) {
            EXPECT_NE(prefabs.keySprites[i], prefabs.keySprites[j]);
            EXPECT_NE(prefabs.keySpritesOnDroid[i], prefabs.keySpritesOnDroid[j]);
            EXPECT_NE(prefabs.keyColors[i], prefabs.keyColors[j]);
        }
        // The lock and the key of one colour share the shape's name.
        const std::string& lock = prefabs.keySprites[i];
        const std::string& key = prefabs.keySpritesOnDroid[i];
        // Compares the names from their first underscore on, so only the prefix may differ. A name
        // without an underscore makes substr throw, which fails the test too.
        EXPECT_EQ(lock.substr(lock.find('_')), key.substr(key.find('_')));
    }
}

TEST_F(KeyLinksTest, ContainerMarkAndDroidStreamShowTheirColour) {
    // The container's link is first in the list and gets colour 0, the robot's gets colour 1.
    Start(Doors({Entry(DroidType::card, 1, 3, 30), Carrier(DroidType::robot, 4, 1)}, {{30, 10}, {1, 11}}));
    const SceneObject* mark = At(30)->keyImage;
    ASSERT_NE(mark, nullptr);
    EXPECT_TRUE(mark->activeSelf());
    EXPECT_EQ(mark->sprite->name, Prefabs().keySpritesOnDroid[0]);
    EXPECT_EQ(mark->sprite->tint, Prefabs().keyColors[0]);
    ASSERT_NE(At(30)->object().FindChild("connectionLine"), nullptr);
    // Three points: below the key, the corner in the door's column, and the door itself.
    EXPECT_EQ(At(30)->object().FindChild("connectionLine")->line->points.size(), 3u);

    Droid* droid = At(1);
    EXPECT_EQ(droid->keyImage->sprite->name, Prefabs().keySpritesOnDroid[1]);
    SceneObject* stream = droid->object().FindChild("droidTileConnectionSystem");
    ASSERT_NE(stream, nullptr);
    // A droid moves, so its link is a stream aimed at the door's position instead of a fixed line.
    EXPECT_EQ(stream->GetComponent<ConnDrTl>()->endPoint, At(11)->object().position());
}

// The line runs along the lower edge of the key's row and meets the door on the side that
// faces the key.
TEST_F(KeyLinksTest, KeyLineMeetsTheDoorOnTheKeysSide) {
    struct Case {
        const char* name;
        std::int32_t keyX;
        float side;  // half columns from the door's column
    };
    // Door 11 stands in column 3. A key in column 4 lies to its right, so the line meets it 0.96
    // half columns to the right; a key in column 0 gives 1.04 half columns to the left. The two
    // offsets are not mirror images, which is why the cases carry the number and not just a sign.
    const Case cases[] = {{"door left of the key", 4, 0.96f}, {"door right of the key", 0, -1.04f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Start(Doors({Entry(DroidType::card, c.keyX, 3, 30)}, {{30, 11}}));
        const auto& points = At(30)->object().FindChild("connectionLine")->line->points;
        ASSERT_EQ(points.size(), 3u);
        const float halfRow = 0.5f * mission->yScale;
        const float halfColumn = 0.5f * mission->xScale;
        const engine::Vec3 key = mission->boardView.tiles(c.keyX, 3)->position();
        // The corner is measured from the tile where the key's row crosses the door's column, (3,
        // 3).
        const engine::Vec3 corner = mission->boardView.tiles(3, 3)->position();
        const engine::Vec3 door = mission->boardView.tiles(3, 0)->position();
        EXPECT_NEAR(points[0].x, key.x, 1e-4f);
        EXPECT_NEAR(points[0].y, key.y - 0.96f * halfRow, 1e-4f);
        EXPECT_NEAR(points[1].x, corner.x + c.side * halfColumn, 1e-4f);
        EXPECT_NEAR(points[1].y, corner.y - 0.96f * halfRow, 1e-4f);
        EXPECT_NEAR(points[2].x, door.x + c.side * halfColumn, 1e-4f);
        EXPECT_NEAR(points[2].y, door.y, 1e-4f);
        // The end at the door is also moved by 2.1 in depth against the door's tile.
        EXPECT_NEAR(points[2].z, door.z - 2.1f, 1e-4f);
    }
}

TEST_F(KeyLinksTest, ARestartHandsTheColoursOutFromTheFirstAgain) {
    MapDescription map = Doors({Entry(DroidType::card, 1, 3, 30), Carrier(DroidType::robot, 4, 1)}, {{30, 10}, {1, 11}});
    // The mine lies at (3, 4), right above the hero's start at (3, 5), so a single step up ends
    // the run.
    map.mines5 = {Entry(DroidType::mine, 3, 4, 50)};
    Start(map);
    Input("up wait:3");  // onto the mine: the board is built again
    ASSERT_EQ(LastKill(), kCollision);
    // Two and not four: the rebuilt board has to start counting at the first colour again, or the
    // doors would change their look after every death.
    EXPECT_EQ(Prefabs().KeyIndex(), 2);
    EXPECT_EQ(Lock(10), Prefabs().keySprites[0]);
    EXPECT_EQ(Lock(11), Prefabs().keySprites[1]);
}

TEST_F(KeyLinksTest, TrapGunStandsAtTheRowEndItFaces) {
    for (bool right : {true, false}) {
        SCOPED_TRACE(right ? "right" : "left");
        Start(7, 4, 3, 3, {Facing(DroidType::trap, 2, 1, 0, right)});
        // The board is 7 wide, so the row ends at columns 0 and 6, and 6 - gunX below is the
        // opposite end, which must stay empty.
        const std::int32_t gunX = right ? 6 : 0;
        const SceneObject* gun = mission->boardView.tiles(gunX, 1)->FindChild("trapGun");
        ASSERT_NE(gun, nullptr);
        // The gun facing left is the same object mirrored through a negative x scale.
        EXPECT_FLOAT_EQ(gun->localScale().x, right ? 1.0f : -1.0f);
        EXPECT_EQ(mission->boardView.tiles(6 - gunX, 1)->FindChild("trapGun"), nullptr);
        // The line hangs on the trap's own tile (2, 1), while the gun hangs on the tile at the end
        // of the row.
        const SceneObject* line = mission->boardView.tiles(2, 1)->FindChild("trapLine");
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->line->points.size(), 2u);
        // Along the lower edge of the trap's row.
        const float edgeY = (mission->boardView.tiles(2, 1)->position().y + mission->boardView.tiles(2, 2)->position().y) / 2;
        EXPECT_NEAR(line->line->points[0].y, edgeY, 1e-4f);
        // The second point reaches the column of the gun, so the line covers the stretch from the
        // trap to the gun.
        EXPECT_NEAR(line->line->points[1].x, mission->boardView.tiles(gunX, 1)->position().x, 1e-4f);
    }
}

TEST_F(KeyLinksTest, ExitSensorIsLinkedToTheExitButOnTheFirstTutorialMap) {
    // The two runs differ only in the map's name, which alone decides whether the line is drawn.
    for (const char* name : {"test", "tu1"}) {
        SCOPED_TRACE(name);
        MapDescription map = Board(7, 4, 0, 3);
        map.name = name;
        DroidDescription sensor = Entry(DroidType::linecard, 5, 2, 70);
        sensor.artifactType = ArtifactType::ExitTrigger;
        map.triggers7 = {sensor};
        Start(map);
        const SceneObject* line = At(70)->object().FindChild("connectionLine");
        // Wrapped in a string so that the text is compared and not the pointers.
        if (std::string(name) == "tu1") {
            EXPECT_EQ(line, nullptr);
            continue;
        }
        ASSERT_NE(line, nullptr);
        ASSERT_EQ(line->line->points.size(), 3u);
        // The exit (6, 0) lies right of the sensor: the line passes it on its left.
        EXPECT_NEAR(line->line->points[2].x, mission->boardView.tiles(6, 0)->position().x + 0.96f * 0.5f * mission->xScale, 1e-4f);
    }
}

TEST_F(KeyLinksTest, HackingADroidRemovesItsStreamAtOnce) {
    Start(Doors({Carrier(DroidType::robot, 4, 1)}, {{1, 11}}));
    ASSERT_NE(At(1)->object().FindChild("droidTileConnectionSystem"), nullptr);
    // Runs the rules' hack on entity 1 directly, without a skill or a turn of the hero, so that
    // the single frame after it is all the time the view gets to drop the stream.
    OnEntity(*mission, 1, [](EntityTurn& t) { Hack(t); });
    Pass(kFrame);
    EXPECT_EQ(At(1)->object().FindChild("droidTileConnectionSystem"), nullptr);
    // Hacking the key holder also opens the door it was linked to.
    EXPECT_TRUE(mission->State().Find(11)->kind.unblocked);
}

TEST_F(KeyLinksTest, ARewindBeforeTheHackGivesTheStreamBack) {
    DroidDescription carrier = Carrier(DroidType::robot, 4, 1);
    // On row 4 the carrier is at (4, 4), next to (3, 4), the cell the hero reaches with his one
    // step up.
    carrier.ypos = 4;
    Start(Doors({carrier}, {{1, 11}}));
    At(1)->values().freezeTime = 6;  // it stays beside the hero, switched off
    At(1)->values().frozen = true;
    // With one step left, the first turn beside the carrier completes the hack, so the test needs
    // just one move to play and one to rewind.
    mission->State().ninjaValues.stealSteps = 1;
    Input("up");
    ASSERT_TRUE(mission->State().Find(11)->kind.unblocked);
    EXPECT_EQ(At(1)->object().FindChild("droidTileConnectionSystem"), nullptr);
    Input("rewind");
    EXPECT_FALSE(mission->State().Find(11)->kind.unblocked);
    // The stream was removed with the hack, so the rewind has to build it anew along with closing
    // the door.
    ASSERT_NE(At(1)->object().FindChild("droidTileConnectionSystem"), nullptr);
    // Still the first colour: a link restored by a rewind gets back its own and does not take the
    // next free one.
    EXPECT_EQ(At(1)->keyImage->sprite->name, Prefabs().keySpritesOnDroid[0]);
}

}  // namespace
}  // namespace quon::test
