// Mission set-up: order of readiness, entity creation, restart, board framing and tiles.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <map>
#include <set>
#include <string>
#include <vector>

#include "engine/camera.hpp"
#include "engine/render_list.hpp"
#include "entities/droid_kinds.hpp"
#include "entities/droid_exit.hpp"
#include "entities/entity_templates.hpp"
#include "content/kind_entries.hpp"
#include "content/enum_names.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_hero.hpp"
#include "mission/ninja_prefabs.hpp"
#include "mission/skill_views.hpp"
#include "mission_fixture.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/skill_table.hpp"
#include "rules/state_dump.hpp"

namespace quon::test {
namespace {

// Loads missions on small built maps and checks what set-up produces: the entity table, the hero,
// counters, camera, tiles and the mission dump. Most tests start a mission with Play and then call
// LoadMap1 on the same controller, which rebuilds the board in place, so the tests also cover what
// a rebuild must clear. Entities are compared by the order of their table, which follows the order
// in which the map's lists are built and not their indices. Tests that read the state straight
// after LoadMap1 rely on set-up finishing within the call, while others let game time pass first.
std::vector<std::int32_t> TableOrder(const NinjaController& mission) {
    std::vector<std::int32_t> order;
    for (const auto& [index, droid] : mission.boardView.ninjaEnemies) order.push_back(index);
    return order;
}

// Entries spread over the lists out of index order, with entries the set-up must skip.
MapDescription MixedBoard() {
    // Eight entries, of which five become entities. Index 6 is a kind with no template, index 7 is
    // inactive, and the second index 5 sits in a later list than the first, so the robot keeps
    // that index and the card is dropped. What remains is 5, 1, 40, 2, 3.
    MapDescription map = Board(7, 13, 3, 8);
    map.droids = {Entry(DroidType::robot, 0, 2, 5), Entry(DroidType::vlrobot, 1, 2, 6),
                  Entry(DroidType::turret, 6, 4, 7, false), Entry(DroidType::alerted, 2, 6, 1)};
    map.blocks1 = {Entry(DroidType::blocked, 4, 4, 40)};
    map.cards3 = {Entry(DroidType::card, 5, 9, 2), Entry(DroidType::card, 1, 9, 5)};
    map.mines5 = {Entry(DroidType::mine, 3, 10, 3)};
    return map;
}

TEST_F(MissionTest, SetUpIsCompleteWhenLoadMap1Returns) {
    NinjaController& mission = Play(Board(7, 13));
    // No time passes between this call and the checks, so anything that set-up put off to a later
    // frame would fail here.
    mission.LoadMap1(MixedBoard());

    const MissionState& state = mission.State();
    EXPECT_EQ(state.heroX, 3);
    EXPECT_EQ(state.heroY, 8);
    ASSERT_NE(mission.boardView.hero, nullptr);
    EXPECT_EQ(mission.boardView.hero->name(), "Ninja");
    // The hero stands one unit nearer than its tile along z; its x and y are exactly the tile's.
    EXPECT_EQ(mission.boardView.hero->localPosition(), mission.boardView.TileLocalPosition(3, 8) + engine::Vec3(0, 0, -1));
    for (std::int32_t y = 0; y < 13; ++y)
        for (std::int32_t x = 0; x < 7; ++x) EXPECT_NE(mission.boardView.tiles(x, y), nullptr);
    // Active, creatable entries in list order; the second index 5 is not built.
    EXPECT_EQ(TableOrder(mission), (std::vector<std::int32_t>{5, 1, 40, 2, 3}));
    ASSERT_EQ(state.entities.size(), 5u);
    ASSERT_NE(mission.boardView.exitTile, nullptr);
    EXPECT_EQ(mission.boardView.exitDoor()->_doorType, hubDoorType::Power);
    // The first hero snapshot is the start of the attempt.
    EXPECT_EQ(state.stepStorage.steps, 0);
    // Slot 9 holds the start snapshot. Power 2 and column 3 show that it was taken after the
    // counters were filled and the hero was placed; taken earlier, it would hold neither.
    EXPECT_EQ(state.stepStorage.valArray[9].powerToUse, 2);
    EXPECT_EQ(state.stepStorage.valArray[9].currentX, 3);
}

TEST_F(MissionTest, EveryCreatableKindIsBuiltFromItsTemplate) {
    struct Case {
        DroidType type;
        // A lambda that captures nothing converts to a plain function pointer, so each row can
        // carry its own dynamic_cast, and the table needs no template for each kind.
        bool (*isKind)(Droid*);
        const char* objectName;
    };
    const Case cases[] = {
        {DroidType::robot, [](Droid* d) { return dynamic_cast<DroidRobot*>(d) != nullptr; }, "DroidRobot"},
        {DroidType::alerted, [](Droid* d) { return dynamic_cast<DroidAlerted*>(d) != nullptr; }, "DroidAlerted"},
        {DroidType::fastalerted, [](Droid* d) { return dynamic_cast<DroidAlertedF*>(d) != nullptr; }, "DroidAlertedF"},
        {DroidType::hunter, [](Droid* d) { return dynamic_cast<DroidHunter*>(d) != nullptr; }, "DroidHunter"},
        {DroidType::turret, [](Droid* d) { return dynamic_cast<DroidTurret*>(d) != nullptr; }, "DroidTurret"},
        {DroidType::droidRadar, [](Droid* d) { return dynamic_cast<DroidRadar*>(d) != nullptr; }, "DroidRadar"},
        {DroidType::droidDisguise, [](Droid* d) { return dynamic_cast<DroidDisguise*>(d) != nullptr; }, "DroidDisguise"},
        {DroidType::card, [](Droid* d) { return dynamic_cast<DroidCard*>(d) != nullptr; }, "DroidCard"},
        {DroidType::secretCard, [](Droid* d) { return dynamic_cast<DroidSecretCard*>(d) != nullptr; }, "DroidSecretCard"},
        {DroidType::linecard, [](Droid* d) { return dynamic_cast<DroidLineCard*>(d) != nullptr; }, "DroidLineCard"},
        {DroidType::mine, [](Droid* d) { return dynamic_cast<DroidMine*>(d) != nullptr; }, "DroidMine"},
        {DroidType::trap, [](Droid* d) { return dynamic_cast<DroidTrap*>(d) != nullptr; }, "DroidTrap"},
        {DroidType::train, [](Droid* d) { return dynamic_cast<DroidTrain*>(d) != nullptr; }, "DroidTrain"},
        {DroidType::blocked, [](Droid* d) { return dynamic_cast<DroidBlocked*>(d) != nullptr; }, "DroidBlocked"},
    };
    // The hero waits in the bottom row, clear of the entities, which fill rows 1 and 2 from the
    // left: index 9 goes to column 9 % 7 = 2, row 9 / 7 + 1 = 2.
    MapDescription map = Board(7, 13, 0, 12);
    std::int32_t index = 0;
    // The comma matters: the entry is pushed with the current index before the increment, so each
    // index equals its place in the case table and the loop below can look an entity up by its
    // position.
    for (const Case& c : cases) map.droids.push_back(Entry(c.type, index % 7, index / 7 + 1, index)), ++index;
    // These kinds must be skipped. Their indices go on from 114, so none of them can be dropped
    // merely as a duplicate of an entity above, and the size check proves that the kind itself was
    // refused.
    for (DroidType none : {DroidType::vlrobot, DroidType::small, DroidType::exit})
        map.cards3.push_back(Entry(none, 0, 5, 100 + index++));

    NinjaController& mission = Play(map);
    ASSERT_EQ(mission.boardView.ninjaEnemies.size(), std::size(cases));
    for (std::size_t i = 0; i < std::size(cases); ++i) {
        Droid* droid = Entity(mission, static_cast<std::int32_t>(i));
        SCOPED_TRACE(EnumLabel(cases[i].type));
        ASSERT_NE(droid, nullptr);
        EXPECT_TRUE(cases[i].isKind(droid));
        EXPECT_EQ(droid->MyType, cases[i].type);
        EXPECT_EQ(droid->object().name(), cases[i].objectName);
        EXPECT_EQ(droid->board, &mission.boardView);
        EXPECT_EQ(droid->hero, mission.boardView.hero);
        // An entity's storage counts one step after placement, while the hero's storage stands at
        // 0 after its own start snapshot.
        EXPECT_EQ(droid->entity().stepStorage.steps, 1);  // the placement snapshot
    }
}

// The view's kind table has a row for every kind with an object template and for no other, and
// the game registers each one's template, which builds that kind.
TEST_F(MissionTest, EveryKindWithATemplateHasItsViewRow) {
    const DroidPrefab prefabs;
    for (const KindEntry& row : kKindEntries) {
        SCOPED_TRACE(std::string(row.name));
        const KindView* view = FindKindView(row.type);
        const auto prefab = prefabs.GetPrefabType(row.type);
        // Compares both directions at once: a view row without a template fails, and so does a
        // template without a view row. Kinds that have neither are then passed over.
        ASSERT_EQ(view != nullptr, prefab.has_value());
        if (view == nullptr) continue;
        EXPECT_EQ(view->type, row.type);
        ASSERT_TRUE(game->engine().templates().Has(*prefab));
        // The object is made straight under the engine's root, outside any board, so only the
        // template decides its components. It is destroyed at the end of each round to keep the
        // kinds from piling up in the scene.
        engine::SceneObject& made = game->engine().templates().Instantiate(*prefab, game->engine().root());
        const Droid* droid = made.GetComponent<Droid>();
        ASSERT_NE(droid, nullptr);
        EXPECT_EQ(droid->MyType, row.type);
        // An animated row must come with an animation on the object, and a row that is not
        // animated must come without one.
        EXPECT_EQ(made.animation.has_value(), view->animated);
        made.Destroy();
    }
}

// The view's skill table has a row for every skill type; each dump key a row names is a key of
// the mission dump, and a skill that waits for a target names the target mode; the rows register
// every skill template the prefabs name.
TEST_F(MissionTest, EverySkillHasItsViewRow) {
    // The dump comes from a plain board with no devices equipped, so each key that a row names has
    // to be present even when its skill is not in use.
    const nlohmann::ordered_json dump = DumpMission(Play(Board(7, 13)));
    // Equal sizes together with the lookup of each type below leave no room for a missing, doubled
    // or extra row.
    EXPECT_EQ(SkillViews().size(), EnumTraits<SkillType>::entries.size());
    for (const auto& [type, name] : EnumTraits<SkillType>::entries) {
        SCOPED_TRACE(std::string(name));
        const SkillView& view = SkillViewOf(type);
        EXPECT_EQ(view.type, type);
        for (const std::string_view key : view.dumpKeys) {
            // The key is checked against the declared list and against a real dump, so neither can
            // drift from the other unnoticed for the keys that the skills use.
            EXPECT_TRUE(std::ranges::find(kMissionDumpKeys, key) != std::end(kMissionDumpKeys)) << key;
            EXPECT_TRUE(dump.contains(key)) << key;
        }
        // Both sides are booleans and must agree: a skill with a target lists "targetMode", and
        // one without a target must not list it.
        EXPECT_EQ(SkillOf(type).target != SkillTarget::none,
                  std::ranges::find(view.dumpKeys, std::string_view("targetMode")) != view.dumpKeys.end());
    }
    // A fresh registry, not the game's own, so a template found here can only have come from
    // RegisterSkillLooks.
    engine::TemplateRegistry templates;
    RegisterSkillLooks(templates);
    const NinjaPrefabs prefabs;
    for (const std::string& look : {prefabs.shieldPrefab, prefabs.freezeBomb, prefabs.phaseDoor,
                                    prefabs.holeNoSecret.front()}) {
        EXPECT_TRUE(templates.Has(look)) << look;
    }
}

TEST_F(MissionTest, KindSettersTakeTheirEntryFields) {
    // Each entity gets values that a default would be unlikely to match, and each kind is given
    // its own index from 1 to 5, so a field that is not carried over from the entry shows up under
    // the entity it belongs to.
    MapDescription map = Board(7, 13, 0, 12);
    DroidDescription card = Entry(DroidType::card, 1, 1, 1);
    card.artifactType = ArtifactType::QuonMetall;
    card.lootAmount = 4;
    card.alarmSupressFactor = 2;
    card.QuonSchemeTier = 3;
    card.mapKey = MapKey{true, 2, 5};
    DroidDescription secret = Entry(DroidType::secretCard, 2, 1, 2);
    secret.secretType = SecretType::spark2;
    DroidDescription barrier = Entry(DroidType::blocked, 3, 1, 3);
    barrier._BlockType = blockType::red;
    barrier.isBlockFull = true;
    DroidDescription radar = Entry(DroidType::droidRadar, 4, 1, 4);
    radar.RadarRadius = 2;
    DroidDescription sensor = Entry(DroidType::linecard, 5, 1, 5);
    sensor.droidHelpImage = "robot";
    map.droids = {card, secret, barrier, radar, sensor};

    NinjaController& mission = Play(map);
    auto* c = Entity<DroidCard>(mission, 1);
    ASSERT_NE(c, nullptr);
    EXPECT_EQ(c->artifactType, ArtifactType::QuonMetall);
    EXPECT_EQ(c->lootAmount, 4);
    EXPECT_EQ(c->alarmSupressFactor, 2);
    EXPECT_EQ(c->QuonSchemeTier, 3);
    EXPECT_EQ(c->mapKey, (MapKey{true, 2, 5}));
    // From here some checks read sprite names, since a setter must also change the look: the
    // secret type picks the wall's picture, and the barrier's name joins its colour and its full
    // state into "blocked_red_full".
    EXPECT_EQ(c->container->sprite->name, "card_lootbox");
    EXPECT_EQ(Entity<DroidSecretCard>(mission, 2)->externalWall1->sprite->name, "secret_spark2");
    auto* b = Entity<DroidBlocked>(mission, 3);
    EXPECT_EQ(b->_BlockType, blockType::red);
    EXPECT_EQ(b->body->sprite->name, "blocked_red_full");
    // This barrier was given no key, and its key picture stays hidden.
    EXPECT_FALSE(b->keyOpenImage->activeSelf());
    EXPECT_EQ(Entity<DroidRadar>(mission, 4)->RadarRadius, 2);
    EXPECT_EQ(Entity<DroidLineCard>(mission, 5)->droidHelpImage, "robot");
}

TEST_F(MissionTest, RestartRebuildsTheSameBoard) {
    NinjaController& mission = Play(MixedBoard());
    // Order and child count are taken before anything changes, as the measure for the rebuilt
    // board. The pointer is kept only to compare addresses later.
    const auto order = TableOrder(mission);
    const std::size_t children = mission.object().childCount();
    Droid* before = mission.boardView.ninjaEnemies.Find(5);

    // Play changes the attempt's state.
    mission.State().heroX = 0;
    mission.State().heroY = 0;
    mission.State().ninjaValues.alarms = 3;
    mission.State().stepStorage.Add(mission.State().ninjaValues, -1);
    mission.State().rewindsLimit = 1;
    game->keeper().mapCollectedQuonMetals = 7;
    game->keeper().mapCollectedQuonChips = 2;

    // Without an argument the mission rebuilds the map it already has. The wait after it gives the
    // new entities time to register before the table is read.
    mission.LoadMap1();
    Pass(1.0);
    // The position is read back through the board as well as set in the state, so the two have to
    // agree after the restart.
    std::int32_t x = 0, y = 0;
    mission.boardView.FindHero(x, y);
    EXPECT_EQ(x, 3);
    EXPECT_EQ(y, 8);
    EXPECT_EQ(mission.State().ninjaValues.alarms, 0);
    EXPECT_EQ(mission.hud.alarmsCount->text->text, "0/5");
    EXPECT_EQ(mission.State().rewindsLimit, 3);
    EXPECT_EQ(mission.hud.resetDisplay->text->text, "3/3");
    EXPECT_EQ(game->keeper().mapCollectedQuonMetals, 0);
    EXPECT_EQ(game->keeper().mapCollectedQuonChips, 0);
    EXPECT_EQ(mission.hud.quonMetalsDisplay->text->text, "0");
    // Only the new start snapshot.
    EXPECT_EQ(mission.State().stepStorage.steps, 0);
    EXPECT_EQ(mission.State().stepStorage.valArray[9].alarms, 0);
    EXPECT_EQ(mission.State().stepStorage.valArray[9].powerToUse, 2);
    // A second snapshot would have filled slot 8 too; zero power there means that the history was
    // emptied before the new start was stored.
    EXPECT_EQ(mission.State().stepStorage.valArray[8].powerToUse, 0);
    // Fresh entities in the same order, and nothing of the old board left.
    EXPECT_EQ(TableOrder(mission), order);
    EXPECT_NE(mission.boardView.ninjaEnemies.Find(5), before);
    // An unchanged number of children shows that the old tiles, ring and entities were removed and
    // not merely hidden or left beside the new ones.
    EXPECT_EQ(mission.object().childCount(), children);
}

TEST_F(MissionTest, RestartWithinTheWaitRegistersOnlyTheNewBoard) {
    // The second restart comes with no frame in between. If the first one's pending entities still
    // registered, they would enter the table beside the second board's, and its start snapshot
    // would be a second one in the history.
    NinjaController& mission = Play(MixedBoard());
    mission.LoadMap1();
    mission.LoadMap1();  // before the first rebuild's entities registered
    Pass(0.5);
    EXPECT_EQ(mission.boardView.ninjaEnemies.size(), 5u);
    EXPECT_EQ(mission.State().stepStorage.steps, 0);
    EXPECT_EQ(mission.State().stepStorage.valArray[8].powerToUse, 0);  // one start snapshot only
}

TEST_F(MissionTest, CountersShowTheNewAttempt) {
    NinjaController& mission = Play(Board(7, 13));
    EXPECT_EQ(mission.hud.powerAmount->text->text, "2/2");
    EXPECT_EQ(mission.hud.alarmsCount->text->text, "0/5");
    EXPECT_EQ(mission.hud.resetDisplay->text->text, "3/3");
    EXPECT_EQ(mission.hud.resetDisplay->text->color, engine::Color::White());
    EXPECT_FALSE(mission.inputBlocked);
    EXPECT_EQ(mission.missionExit.blackShadow->animation->state, "BlackShadowOpens");

    // The tutorial map is loaded over a normal one, so each panel has to be set anew from the
    // map's flags: alarms go, resources appear, and the device bar goes because the map is a
    // tutorial.
    MapDescription tutorial = Board(7, 13);
    tutorial.isTutorial = true;
    tutorial.showAlarms = false;
    tutorial.showResources = true;
    mission.LoadMap1(tutorial);
    EXPECT_FALSE(mission.hud.alarmPanel->activeSelf());
    EXPECT_TRUE(mission.hud.resourcePanel->activeSelf());
    EXPECT_FALSE(mission.skillBar.devicePanel->activeSelf());
    EXPECT_EQ(mission.State().ninjaValues.powerToUseLimit, 0);  // tutorials have no device bar
}

TEST_F(MissionTest, BoardFramingAndCameraBounds) {
    NinjaController& mission = Play(Board(7, 13, 3, 4));
    // The board's width fills a 9:16 view. Seven columns of 1.3205 make about 9.24 units, the view
    // is then about 16.43 high, and half of that is about 8.22. With rows of 1.39, about 11.8 rows
    // fit on the screen.
    const float h = 1.3205f * 7 / (9.0f / 16.0f) / 2;
    EXPECT_FLOAT_EQ(mission.CameraHalfHeight(), h);
    EXPECT_FLOAT_EQ(mission.cameraRig.mainCamera->orthographicSize, h);
    EXPECT_FLOAT_EQ(mission.cameraRig.cellsOnScreen, 2 * h / 1.39f);
    // The view's top meets the board's top edge.
    EXPECT_FLOAT_EQ(mission.cameraRig.initialCameraPos.y + h, 1.39f * 13 / 2);
    EXPECT_FLOAT_EQ(mission.cameraRig.initialCameraPos.z, -10);
    // Scrolling up may pass the start by a twelfth of the view's height, here about 1.37 units.
    EXPECT_FLOAT_EQ(mission.cameraRig.scrollUpBound, mission.cameraRig.initialCameraPos.y + 2 * h / 12);
    // At the lowest the board's foot stands on the controls over the view's foot.
    const float cover = mission.cameraRig.BottomCover();
    EXPECT_GT(cover, 0.05f) << "the turn count, hint and restart lie over the foot of a phone's view";
    // The board is about 18.07 high against a view of 16.43, so the camera needs to go down by
    // about 1.64, and further by the share of the view that the controls cover. Leaving out the
    // cover would keep the last row under the buttons.
    EXPECT_FLOAT_EQ(mission.cameraRig.scrollDownBound, mission.cameraRig.initialCameraPos.y - (1.39f * 13 + cover * 2 * h - 2 * h));
    EXPECT_FLOAT_EQ(mission.touchAreaSize.x, 1.3205f * 7);
    // The touch area is as wide as the board but six rows taller than its thirteen, so a drag can
    // begin above or below the cells.
    EXPECT_FLOAT_EQ(mission.touchAreaSize.y, 1.39f * 19);
    // Hero row 4 is in the top half-screen: the camera stays at its start.
    EXPECT_FLOAT_EQ(mission.cameraRig.mainCamera->object().position().y, mission.cameraRig.initialCameraPos.y);
}

TEST_F(MissionTest, OneRowBoardScrollsAtOnceToItsFixedRow) {
    NinjaController& mission = Play(Board(7, 1));
    Pass(3);  // the camera glides there
    // With about 11.82 rows in view the bracket comes to about -5.71, and multiplying by -1.32
    // lifts the camera by about 7.54. From a start near -7.52, where the view's top meets the
    // board's, it ends just above zero, with the single row close to the middle of the screen.
    const float expected =
        mission.cameraRig.initialCameraPos.y - 1.32f * (-0.8f + 1 - mission.cameraRig.cellsOnScreen / 2);
    EXPECT_FLOAT_EQ(mission.cameraRig.mainCamera->object().position().y, expected);
}

// Names the sprite of a cell's own floor. A missing floor child or sprite gives the fallback name,
// so the caller can compare names without checking for null.
std::string FloorOf(const NinjaController& mission, std::int32_t x, std::int32_t y) {
    const engine::SceneObject* floor = mission.boardView.tiles(x, y)->FindChild("floor");
    return floor != nullptr && floor->sprite ? floor->sprite->name : "";
}

// A decorated cell is used at most once per sprite; a machine stands only under a wall that never
// opens, and what a walker may stand on is a flat detail in the plain floor.
TEST_F(MissionTest, DecoratedTilesAreUsedOnceAndMachinesOnlyUnderFixedWalls) {
    struct Case {
        std::vector<std::string> details, machines;
        hubDoorType room;
    };
    // Three pool sizes: empty pools, where no cell may be decorated; pools of one and two sprites,
    // which run out early; and the full default pools. Each case also uses another room, so the
    // plain tiles differ too.
    const Case cases[] = {{{}, {}, hubDoorType::Reactor},
                          {{"single_2"}, {"single_1", "single_3"}, hubDoorType::Living},
                          {NinjaPrefabs().floorDetails, NinjaPrefabs().wallMachines, hubDoorType::Bio}};
    // Rows 0 to 5 open, rows 6 to 12 walls.
    MapDescription map = Board(7, 13);
    for (std::int32_t y = 6; y < 13; ++y) {
        for (std::int32_t x = 0; x < 7; ++x) {
            // Indices run from 142 at (0, 6) to 190 at (6, 12). They have to be unique, since a
            // repeated index would be skipped and leave an open cell where the test expects a
            // wall.
            DroidDescription wall = Entry(DroidType::blocked, x, y, 100 + y * 7 + x);
            wall.isBlockFull = true;
            map.blocks1.push_back(wall);
        }
    }
    NinjaController& mission = Play(map);
    // This is the live component that the mission reads, so changing its pools takes effect at the
    // next LoadMap1.
    auto* prefabs = game->engine().FindComponent<NinjaPrefabs>();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.details.size() + c.machines.size());
        prefabs->floorDetails = c.details;
        prefabs->wallMachines = c.machines;
        map._tileType = c.room;
        mission.LoadMap1(map);
        const auto& plain = prefabs->PlainTiles(c.room);
        const auto isPlain = [&](const std::string& sprite) {
            return std::find(plain.begin(), plain.end(), sprite) != plain.end();
        };
        std::map<std::string, int> details, machines;
        for (std::int32_t y = 0; y < 13; ++y) {
            for (std::int32_t x = 0; x < 7; ++x) {
                SCOPED_TRACE(std::to_string(x) + "," + std::to_string(y));
                const std::string floor = FloorOf(mission, x, y);
                if (isPlain(floor)) continue;
                const engine::SceneObject& tile = *mission.boardView.tiles(x, y);
                // The row alone tells which pool a decorated cell must have drawn from. A machine
                // on an open cell would be counted under details and then fail the pool check
                // below.
                if (y >= 6) {
                    ++machines[floor];
                    EXPECT_NE(tile.FindChild("back"), nullptr);
                } else {
                    ++details[floor];
                    EXPECT_LT(tile.FindChild("floor")->sprite->tint.r, 1.0f) << "a detail is dimmed into the floor";
                    const engine::SceneObject* under = tile.FindChild("under");
                    // A detail does not cover the whole cell by itself, so a plain tile has to lie
                    // under it.
                    ASSERT_NE(under, nullptr);
                    EXPECT_TRUE(isPlain(under->sprite->name)) << under->sprite->name;
                }
            }
        }
        // Runs the same checks for both kinds: each sprite used comes from its own pool, and was
        // used once.
        for (const auto& [uses, pool] : {std::pair{&details, &c.details}, std::pair{&machines, &c.machines}}) {
            for (const auto& [sprite, count] : *uses) {
                EXPECT_NE(std::find(pool->begin(), pool->end(), sprite), pool->end()) << sprite;
                EXPECT_EQ(count, 1) << sprite;
            }
            // 42 open and 49 walled cells with one chance in three each use up pools this small.
            EXPECT_EQ(uses->size(), pool->size());
        }
    }
}

TEST_F(MissionTest, OuterRingHasOneLitPiecePerRow) {
    MapDescription map = Board(7, 13);
    // The room is Cargo, yet the unlit pieces below carry reactor names: only the lit piece takes
    // its look from the room here.
    map._tileType = hubDoorType::Cargo;
    NinjaController& mission = Play(map);
    // Three ring rows lie above the board and four below it. Their pieces are children of the
    // mission's object, found by name, and do not belong to the board's tile grid.
    for (std::int32_t k : {-3, -2, -1, 13, 14, 15, 16}) {
        int lit = 0;
        for (std::int32_t x = 0; x < 7; ++x) {
            const std::string name = "tile x=" + std::to_string(x) + " y=" + std::to_string(k);
            const engine::SceneObject* piece = mission.object().FindChild(name);
            ASSERT_NE(piece, nullptr) << name;
            const std::string& sprite = piece->sprite->name;
            if (sprite == "ring_cargo_lit") {
                ++lit;
                // The lit piece may stand only in columns 3 to 5, and the count after the row
                // makes sure there is exactly one.
                EXPECT_GE(x, 3);
                EXPECT_LT(x, 6);
            } else {
                EXPECT_TRUE(sprite == "ring_reactor_1" || sprite == "ring_reactor_2") << sprite;
            }
            EXPECT_EQ(piece->localPosition(), mission.boardView.TileLocalPosition(x, k));
        }
        EXPECT_EQ(lit, 1) << k;
    }
}

TEST_F(MissionTest, FloorPiecesCoverTheirCells) {
    struct Case {
        hubDoorType room;
        // Column, row, variant and width in cells, all kept as floats in the map. {1, 2, 0, 3} is
        // a piece three cells wide starting at (1, 2).
        std::array<float, 4> replace;
        const char* piece;  // nullptr: the entry is ignored
    };
    const Case cases[] = {
        {hubDoorType::Power, {1, 2, 0, 3}, "piece3_power_1"},
        {hubDoorType::Reactor, {4.9f, 6, 0, 2}, "piece2_reactor_1"},  // components truncate
        {hubDoorType::Bio, {1, 2, 0, 2}, nullptr},                     // no pieces in this room
        {hubDoorType::Power, {1, 2, 0, 4}, nullptr},                   // no such width
        {hubDoorType::Power, {1, 2, 1, 2}, nullptr},                   // no such variant
    };
    NinjaController& mission = Play(Board(7, 13));
    for (const Case& c : cases) {
        SCOPED_TRACE(c.room == hubDoorType::Power ? "power" : "other");
        MapDescription map = Board(7, 13);
        map._tileType = c.room;
        map.tileReplaces = {c.replace};
        mission.LoadMap1(map);
        // The test truncates in the same way as the mission, so 4.9 looks for the piece in column
        // 4.
        const auto x = static_cast<std::int32_t>(c.replace[0]);
        const auto y = static_cast<std::int32_t>(c.replace[1]);
        const auto width = static_cast<std::int32_t>(c.replace[3]);
        const engine::SceneObject* piece = mission.boardView.tiles(x, y)->FindChild("floorPiece");
        // An entry that is ignored must leave the cell as it was, with no piece and its own floor
        // still shown.
        if (c.piece == nullptr) {
            EXPECT_EQ(piece, nullptr);
            EXPECT_TRUE(mission.boardView.tiles(x, y)->FindChild("floor")->activeSelf());
            continue;
        }
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(piece->sprite->name, c.piece);
        // A piece of three cells sits on the middle one, so from column 1 it is centred on column
        // 2. A piece of two has no middle cell and sits halfway between them, so from column 4 it
        // lies between 4 and 5.
        const engine::Vec3 centre =
            width == 3 ? mission.boardView.tiles(x + 1, y)->position()
                       : (mission.boardView.tiles(x, y)->position() + mission.boardView.tiles(x + 1, y)->position()) * 0.5f;
        EXPECT_EQ(piece->position(), centre);
        // The piece hangs under its first cell only. There it must be the one active part, and in
        // the other covered cells no part may stay active, or a cell's own floor would show
        // through the piece.
        for (std::int32_t cx = x; cx < x + width; ++cx)
            for (const auto& part : mission.boardView.tiles(cx, y)->children())
                EXPECT_EQ(part->activeSelf(), part.get() == piece) << part->name();
    }
}

// The window keeps the still looks drawn before any other as one picture: the whole floor,
// ring and cell frames of a board come first, and nothing that moves is still.
TEST_F(MissionTest, TheBoardIsDrawnFirstAndStill) {
    // The wide piece is included because it hides the floor and frame of three cells, which lowers
    // the number of still looks. At least 2 * (91 - 3) + 1 + 49 = 226 must remain.
    MapDescription map = MixedBoard();
    map.tileReplaces = {{1, 2, 0, 3}};
    Play(map);
    const std::vector<engine::WorldDrawItem> list = engine::CollectWorldDrawList(game->engine().root());
    // Counts the unbroken run of still sprites at the head of the draw list. The kind is tested
    // first, since a look of another kind need not have a sprite to ask.
    std::size_t still = 0;
    while (still < list.size() && list[still].kind == engine::LookKind::Sprite && list[still].object->sprite->still)
        ++still;
    for (std::size_t i = still; i < list.size(); ++i) {
        const engine::SceneObject& o = *list[i].object;
        EXPECT_FALSE(o.sprite && o.sprite->still) << o.name() << " is still but drawn over a moving look";
    }
    // Every cell's floor and frame (the three-cell piece stands alone for its cells) and the ring.
    EXPECT_GE(still, static_cast<std::size_t>(2 * (7 * 13 - 3) + 1 + 7 * 7)) << list.size();
    // Walks from each still look up to the root, since an entity's picture can sit several levels
    // below the object that holds its Droid. A still look on an entity would be frozen into the
    // kept picture while the entity moves.
    for (std::size_t i = 0; i < still; ++i) {
        for (const engine::SceneObject* o = list[i].object; o != nullptr; o = o->parent())
            EXPECT_FALSE(o->GetComponent<Droid>()) << list[i].object->name() << " belongs to an entity";
    }
}

TEST_F(MissionTest, TutorialStartMapUsesTheStartHero) {
    MapDescription map = Board(5, 5);
    // The map's name alone selects this hero; the board is otherwise an ordinary one of five by
    // five.
    map.name = "tu1";
    NinjaController& mission = Play(map);
    // The picture is two levels below the hero's object, so a change to the hero's hierarchy has
    // to be followed here.
    const engine::SceneObject* picture = mission.boardView.hero->child(0)->child(0);
    EXPECT_EQ(picture->sprite->name, "hero_start");
    EXPECT_TRUE(mission.boardView.ninjaHero()->IsLookingRight());
}

TEST_F(MissionTest, DumpListsTheMissionInCreationOrder) {
    MapDescription map = MixedBoard();
    map.name = "mixed";
    NinjaController& mission = Play(map);
    const auto dump = DumpMission(mission);
    EXPECT_EQ(dump["map"], "mixed");
    EXPECT_EQ(dump["turn"], 0);
    EXPECT_EQ(dump["attempt"], 1);
    EXPECT_EQ(dump["hero"], (nlohmann::ordered_json{{"x", 3}, {"y", 8}, {"lookRight", true}}));
    // Energy is written as a pair, the current amount and then the limit.
    EXPECT_EQ(dump["energy"], nlohmann::ordered_json::array({2, 2}));
    EXPECT_EQ(dump["rewindsLeft"], 3);
    EXPECT_EQ(dump["exitOpen"], false);
    std::vector<std::string> types;
    for (const auto& e : dump["entities"]) types.push_back(e["type"]);
    // The same order as the entity table, 5, 1, 40, 2, 3, shown here by type.
    EXPECT_EQ(types, (std::vector<std::string>{"robot", "alerted", "blocked", "card", "mine"}));
    // Comparing the text and not the values also fixes the order of the keys, which ordered_json
    // keeps as they were inserted. Adding, renaming or moving a field in the dump breaks this
    // check.
    EXPECT_EQ(dump["entities"][0].dump(),
              R"({"index":5,"type":"robot","x":0,"y":2,"lookRight":true,"isActive":true,)"
              R"("freezeTime":0,"sawEnemy":0,"frozen":false,"stepIndex":0})");
}

TEST_F(MissionTest, NoMapToPlayLeavesTheMissionEmpty) {
    // A normal mission runs first, so the empty one that follows also proves that nothing of the
    // earlier board carries over.
    Play(Board(7, 13));
    // The keeper hands the map from one scene to the next. Clearing it and loading the scene
    // directly, without StartMission, leaves the mission nothing to build from.
    game->keeper().mapL.reset();
    game->engine().scenes().LoadScene("NinjaTest");
    Pass(0.5);
    // The controller is asked for again after the load, because the scene change makes a new one.
    // It must exist even with no map, holding no hero and no entities.
    NinjaController* again = game->Mission();
    ASSERT_NE(again, nullptr);
    EXPECT_FALSE(again->mapDescription.has_value());
    EXPECT_EQ(again->boardView.hero, nullptr);
    EXPECT_TRUE(again->boardView.ninjaEnemies.empty());
}

}  // namespace
}  // namespace quon::test
