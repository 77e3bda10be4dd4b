// The hub through the player's input: rooms and where they lead, the main room's locks, the
// closing doors after a return, the messages, the keys and the options panel, and the saved
// game every hub start writes.

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include <nlohmann/json.hpp>

#include "engine/audio.hpp"
#include "engine/engine.hpp"
#include "content/content.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/hub_scene.hpp"
#include "screens/screen_kit.hpp"
#include "screen_flow.hpp"

namespace quon {
namespace {

using Json = nlohmann::ordered_json;

// The helpers read the hub from two sides: Room goes through the JSON dump, DoorAnimation through
// the scene objects themselves. Tests set the keeper first and open the hub afterwards, because a
// hub takes its locks, signs and messages from the keeper as it starts; a later change shows after
// the next Open.
class HubTest : public test::ScreenFlowTest {
protected:
    HubTest() : ScreenFlowTest({.seed = 3, .size = {720, 1280}}) {}

    Json Room(const std::string& control) {
        // The dump needs a name of its own: a range-for over a part of a temporary would walk
        // through JSON that is already destroyed.
        const Json dump = Dump();
        for (const Json& room : dump["screen"]["rooms"]) {
            if (room["name"] == control) return room;
        }
        // An unknown name marks the test as failed and hands back null, so a misspelt room cannot
        // pass unnoticed.
        ADD_FAILURE() << "no " << control;
        return {};
    }
    std::string DoorAnimation(const std::string& room, const std::string& door) {
        // The frame is named after its door: "craftingDoor" in "room 1.1" is looked up at
        // Canvas/Hub/room 1.1/craftingDoorFrame/craftingDoor.
        const engine::SceneObject* object = game->engine().root().Find("Canvas/Hub/" + room + "/" + door + "Frame/" + door);
        // A missing object, a door without an animation and one that has not played anything all
        // read "(none)". A test expecting "(none)" therefore shows that no animation ran, but not
        // that the door exists.
        if (object == nullptr || !object->animation || object->animation->state.empty()) return "(none)";
        return object->animation->state;
    }
    void BankCards(std::int32_t campaign, std::int32_t count) {
        // The numbers run upward from 20 so that the banked cards differ from one another.
        for (std::int32_t i = 0; i < count; ++i) keeper().totalMapKeys.push_back({false, campaign, 20 + i});
    }
};

TEST_F(HubTest, DumpsEveryRoomOfTheHubWithItsKindAndWayIn) {
    Open("cmp01");
    const Json screen = Dump()["screen"];
    EXPECT_EQ(screen["campaign"], 1);
    ASSERT_EQ(screen["rooms"].size(), 14u) << "ten map rooms, the factory, inventory, terminal and tutorial";
    const Json first = screen["rooms"][0];
    EXPECT_EQ(first["name"], "room 1.1");
    EXPECT_EQ(first["kind"], "factory");
    EXPECT_EQ(first["door"], "closed");
    const Json sample = Room("room 1.2");
    EXPECT_EQ(sample["kind"], "map");
    EXPECT_EQ(sample["map"], "sample");
    EXPECT_EQ(sample["width"], 2);
    const Json main = Room("room 2.2");
    EXPECT_EQ(main["kind"], "main");
    EXPECT_EQ(main["door"], "locked");
    EXPECT_EQ(main["locks"].size(), 3u);
    EXPECT_FALSE(screen["optionsOpen"]);
    EXPECT_TRUE(screen["message"].is_null());
    // The controls are what the player can press, listed apart from the rooms. The options and
    // inbox buttons belong to them, though neither is a room.
    std::vector<std::string> controls;
    const Json dump = Dump();
    for (const Json& c : dump["controls"]) controls.push_back(c["name"]);
    EXPECT_NE(std::ranges::find(controls, "room 3.1"), controls.end());
    EXPECT_NE(std::ranges::find(controls, "options"), controls.end());
    EXPECT_NE(std::ranges::find(controls, "inbox"), controls.end());
    EXPECT_EQ(keeper().currentCampaign, 1);
}

// The three cases cover the ways the main room can answer: too few cards keep it locked, three
// cards open the way to its own map, and a next campaign already open leads straight to that hub,
// even with no card banked.
struct MainCase {
    const char* name;
    std::int32_t cards;   // of campaign 1 banked
    bool nextOpen;        // campaign 2 reached already
    const char* door;
    const char* scene;    // after the press
};

class MainRoom : public HubTest, public ::testing::WithParamInterface<MainCase> {};

TEST_P(MainRoom, LeadsWhereItsLocksAndTheNextCampaignAllow) {
    const MainCase& c = GetParam();
    BankCards(1, c.cards);
    if (c.nextOpen) {
        keeper().campaignsUnlocked[2] = true;
        keeper().campaignsOpen[2] = true;
    }
    Open("cmp01");
    EXPECT_EQ(Room("room 2.2")["door"], c.door);
    // Spaces separate the tokens, so the space in "room 2.2" is written as an underscore.
    Play("press:room_2.2");
    EXPECT_EQ(Scene(), c.scene);
    const bool briefed = std::string(c.scene) == "MapBrifing";
    // Checked in both directions: the keeper holds a map after the briefing opens and none
    // otherwise. The assertion also protects the dereference below.
    ASSERT_EQ(keeper().mapL.has_value(), briefed);
    if (briefed) {
        EXPECT_EQ(keeper().mapL->name, "hazards");
        EXPECT_TRUE(keeper().expectMapToLoad);
    }
}

// The last argument puts each case's name into its test name. GoogleTest accepts letters, digits
// and underscores there, so the names contain no spaces.
INSTANTIATE_TEST_SUITE_P(Hub, MainRoom,
                         ::testing::Values(MainCase{"locked", 2, false, "locked", "cmp01"},
                                           MainCase{"unlocked", 3, false, "closed", "MapBrifing"},
                                           MainCase{"nextOpen", 0, true, "closed", "cmp02"}),
                         [](const auto& param) { return std::string(param.param.name); });

TEST_F(HubTest, TheLastCardUnlocksOnceAndTheLocksOfBankedCardsOpen) {
    // Campaign 1 has two cards here and campaign 2 has one. The two open the first and the third
    // lock, so a lock looks for its own card and does not simply count how many are banked.
    keeper().totalMapKeys = {{false, 1, 3}, {true, 1, 8}, {false, 2, 6}};
    Open("cmp01");
    Json locks = Room("room 2.2")["locks"];
    EXPECT_EQ(locks[0]["open"], true);
    EXPECT_EQ(locks[1]["open"], false) << "a card of campaign 2 opens no lock of campaign 1";
    EXPECT_EQ(locks[2]["open"], true) << "whatever kind of card it is";
    EXPECT_EQ(Room("room 2.2")["isMainUnlocked"], false);
    EXPECT_FALSE(keeper().campaignsUnlocked[2]);

    // The third card of campaign 1 fills the gap. Just the second lock was still shut, so this one
    // is enough to unlock the room and campaign 2.
    keeper().totalMapKeys.push_back({false, 1, 6});
    Open("cmp01");
    EXPECT_EQ(Room("room 2.2")["isMainUnlocked"], true);
    EXPECT_TRUE(keeper().campaignsUnlocked[2]) << "recorded by the count of cards";
    // Two seconds let the unlocking play, after which its state can be read and the key cards are
    // hidden. In the start that follows the lock object itself is inactive.
    game->RunFor(2);
    const engine::SceneObject* lock = game->engine().root().Find("Canvas/Hub/room 2.2/doorFrame/mainTileLock");
    ASSERT_NE(lock, nullptr);
    EXPECT_EQ(lock->animation->state, "mainEntranceUnlock");
    EXPECT_FALSE(game->engine().root().Find("Canvas/Hub/room 2.2/keyCards")->activeSelf()) << "the cards go with the lock";

    // The next start shows it open at once; the locks have played their openings.
    Open("cmp01");
    game->RunFor(2.5);
    EXPECT_FALSE(game->engine().root().Find("Canvas/Hub/room 2.2/doorFrame/mainTileLock")->activeSelf());
    const engine::SceneObject* cards = game->engine().root().Find("Canvas/Hub/room 2.2/keyCards");
    ASSERT_EQ(cards->childCount(), 3u);
    // The first and third locks are both open but end differently: the first becomes fully
    // transparent with its light off, while the third stays visible with another sprite and its
    // light on.
    const engine::SceneObject* locked = cards->child(0)->FindChild("lock");
    EXPECT_EQ(locked->sprite->tint.a, 0) << "a hubKeyLock goes away";
    EXPECT_FALSE(cards->child(0)->FindChild("light")->activeSelf());
    const engine::SceneObject* unlocked = cards->child(2);
    EXPECT_EQ(unlocked->FindChild("lock")->sprite->name, "hub_keycard_on") << "a hubKeyUnlock lights up";
    EXPECT_TRUE(unlocked->FindChild("light")->activeSelf());
    EXPECT_FALSE(unlocked->FindChild("openVFX")->activeSelf());
}

struct RoomCase {
    const char* hub;
    const char* moves;
    const char* scene;
    bool expectMapToLoad;
};

class RoomActions : public HubTest, public ::testing::WithParamInterface<RoomCase> {};

TEST_P(RoomActions, LeadToTheirScreens) {
    const RoomCase& c = GetParam();
    Open(c.hub);
    Play(c.moves);
    EXPECT_EQ(Scene(), c.scene) << c.moves;
    // The flag is checked apart from the scene because the two can differ: the plain room of cmp03
    // sets it although the player stays in the hub.
    EXPECT_EQ(keeper().expectMapToLoad, c.expectMapToLoad) << c.moves;
}

INSTANTIATE_TEST_SUITE_P(
    Hub, RoomActions,
    ::testing::Values(RoomCase{"cmp01", "press:room_1.1", "NinjaFactory", false},
                      RoomCase{"cmp01", "key:C", "NinjaFactory", false},
                      RoomCase{"cmp01", "press:room_1.4", "Inventory", false},
                      RoomCase{"cmp01", "key:I", "Inventory", false},
                      RoomCase{"cmp01", "press:room_1.5", "NinjaInfo", false},
                      RoomCase{"cmp01", "press:room_1.3", "MapBrifing", true},
                      RoomCase{"cmp03", "press:room_3.2", "cmp03", true},  // a plain room
                      RoomCase{"cmp01", "press:room_3.1 press:yes", "Story", false},
                      RoomCase{"cmp01", "press:room_3.1 press:no", "cmp01", false},
                      RoomCase{"cmp02", "press:room_3.1", "cmp01", false}));

TEST_F(HubTest, AMapRoomSetsTheMapAndOpensItsDoor) {
    Open("cmp01");
    // The press is followed by time stepped by hand, so that the hub can be examined midway: 0.5 s
    // is still within the 1.2 s wait, and the further second below makes 1.5 s, past it.
    Tap("room 1.3");
    game->RunFor(0.5);
    EXPECT_EQ(Scene(), "cmp01") << "the room waits 1.2 s behind the shade";
    EXPECT_EQ(DoorAnimation("room 1.3", "door"), "openReactor");
    // The effects list belongs to the recording audio and not to the general interface. With
    // another kind of audio the cast gives null and the test stops here.
    const auto* audio = dynamic_cast<const engine::RecordingAudio*>(&game->engine().audio());
    ASSERT_NE(audio, nullptr);
    // back() on an empty list is undefined, so the list must be known to hold an effect before its
    // last one is read.
    ASSERT_FALSE(audio->effects().empty());
    EXPECT_EQ(audio->effects().back().clip, "steam");
    EXPECT_FLOAT_EQ(audio->effects().back().pitch, 0.9f);
    EXPECT_FLOAT_EQ(audio->effects().back().volume, keeper().currentSFXVolume);
    EXPECT_EQ(Room("room 1.3")["door"], "open");
    ASSERT_TRUE(keeper().mapL);
    EXPECT_EQ(keeper().mapL->name, "reactor");
    game->RunFor(1);
    EXPECT_EQ(Scene(), "MapBrifing");
}

TEST_F(HubTest, AReturnFromAMissionClosesThatRoomsDoorAndForgetsTheMap) {
    for (const char* played : {"reactor", "dock"}) {
        SCOPED_TRACE(played);
        // Leaving a map in the keeper stands in for a return from its mission: that is how the hub
        // learns which room the player went through.
        keeper().mapL = *game->content().FindMap(played);
        Open("cmp01");
        EXPECT_FALSE(keeper().mapL) << "cleared by the room that holds it";
    }
    // This looks at the hub opened by the last pass of the loop, so "dock" has to stay the last
    // name in the list.
    EXPECT_EQ(DoorAnimation("room 3.3", "door"), "(none)") << "a cargo door has no move of its own";
    keeper().mapL = *game->content().FindMap("reactor");
    Open("cmp01");
    EXPECT_EQ(DoorAnimation("room 1.3", "door"), "closeReactor");
    EXPECT_EQ(Room("room 1.3")["door"], "closed");

    keeper().mapL = *game->content().FindMap("reactor");
    // The same map is carried into another hub. The map is cleared by a matching room and not by
    // the hub start as such, so here it must survive.
    Open("cmp02");
    EXPECT_TRUE(keeper().mapL) << "no room of this hub holds it";
}

TEST_F(HubTest, AMissionFromAMapRoomComesBackToItsHubWithTheDoorClosedAndTheGameSaved) {
    Open("cmp01");
    // Pressing "go" at the briefing starts the mission, and the map chosen in the hub has to last
    // until then, as the mission and the way back both depend on it.
    Play("press:room_1.3 press:go");
    ASSERT_EQ(Scene(), "NinjaTest");
    EXPECT_EQ(keeper().mapL->name, "reactor");
    Play("wait:1 exit yes");  // the mission set up, then abandoned: back to the map's hub
    ASSERT_EQ(Scene(), "cmp01");
    EXPECT_FALSE(keeper().mapL);
    EXPECT_EQ(DoorAnimation("room 1.3", "door"), "closeReactor");
    // The figure reads found/offered. Nothing was banked by the abandoned mission, so it starts
    // with 0, and the total is taken from the content so that editing the map does not break the
    // test.
    EXPECT_EQ(Room("room 1.3")["stats"], "0/" + std::to_string(game->content().FindMap("reactor")->GetMapResources().Total()));
    std::string error;
    // The file is read back from the game's own data folder, which shows that the return wrote it;
    // the keeper in memory would prove nothing about that.
    const std::optional<nrbf::QuonSave> save = ReadSaveFileUnchanged(game->engine().dataFolder(), error);
    ASSERT_TRUE(save) << error;
    EXPECT_TRUE(save->IsTutorialPassed);
    ASSERT_TRUE(save->mapStats);
    EXPECT_EQ(save->mapStats->size(), 10u) << "an entry for each map room, made at the first visit";
}

TEST_F(HubTest, TheInventoryDoorClosesBeforeTheFactorysAfterABaseScreen) {
    struct Case {
        bool inventory, factory;
        const char* inventoryDoor;
        const char* factoryDoor;
        bool factoryLeft;
    };
    // One start closes one door, and the inventory goes first. With both flags set, just the
    // inventory's is cleared and factoryLoaded stays true, which leaves the factory door for a
    // later start.
    for (const Case& c : {Case{true, false, "craftingClose", "(none)", false},
                          Case{false, true, "(none)", "craftingClose", false},
                          Case{true, true, "craftingClose", "(none)", true}}) {
        SCOPED_TRACE(std::to_string(c.inventory) + std::to_string(c.factory));
        keeper().inventoryLoaded = c.inventory;
        keeper().factoryLoaded = c.factory;
        Open("cmp01");
        EXPECT_EQ(DoorAnimation("room 1.4", "inventoryDoor"), c.inventoryDoor);
        EXPECT_EQ(DoorAnimation("room 1.1", "craftingDoor"), c.factoryDoor);
        EXPECT_FALSE(keeper().inventoryLoaded);
        EXPECT_EQ(keeper().factoryLoaded, c.factoryLeft);
    }
}

TEST_F(HubTest, NoToTheTutorialClosesItsEntranceAndTheDialog) {
    Open("cmp01");
    Play("press:room_3.1");
    EXPECT_TRUE(Dump()["screen"]["tutorialDialogOpen"]);
    EXPECT_EQ(DoorAnimation("room 3.1", "entrance"), "entranceOpen");
    // Asking about the tutorial opens its entrance but does not yet commit to loading anything.
    EXPECT_FALSE(keeper().expectMapToLoad);
    Play("press:no");
    game->RunFor(0.1);  // it hides 0.5 s after the press
    EXPECT_FALSE(Dump()["screen"]["tutorialDialogOpen"]);
    EXPECT_EQ(DoorAnimation("room 3.1", "entrance"), "entranceClose");
    EXPECT_EQ(Room("room 3.1")["door"], "closed");
}

TEST_F(HubTest, RoomsStartWithTheSignsTheKeeperAsksFor) {
    // One value drives three keeper fields, and the false pass comes first, so each sign is seen
    // both off and on in the same hub.
    for (const bool visit : {false, true}) {
        keeper().visitFactory = visit;
        keeper().campaignsUnlocked[2] = visit;
        keeper().campaignsOpen[2] = visit;
        Open("cmp01");
        EXPECT_EQ(game->engine().root().Find("Canvas/Hub/room 1.1/messageGlow")->activeSelf(), visit);
        const engine::SceneObject* glow = game->engine().root().Find("Canvas/Hub/room 2.2/mainUnlockVFX");
        EXPECT_EQ(glow->activeSelf(), visit) << "shown for a main room unlocked";
        // The inner parentheses keep the commas of the braces from being taken as separate macro
        // arguments.
        EXPECT_EQ(glow->child(0)->sprite->tint == (engine::Color{0, 1, 0, 0.5f}), visit)
            << "green once the next campaign is open";
    }
}

TEST_F(HubTest, BackFromABaseRoomClosesThatRoomsDoor) {
    struct Case {
        const char* moves;
        const char* room;
        const char* door;
    };
    // One case enters by a press and the other by a key, and both come back by the screen's own
    // button. Here the flags are set by the visit itself, where the earlier door test sets them by
    // hand.
    for (const Case& c : {Case{"press:room_1.4 press:back", "room 1.4", "inventoryDoor"},
                          Case{"key:C press:back", "room 1.1", "craftingDoor"}}) {
        SCOPED_TRACE(c.moves);
        Open("cmp01");
        Play(c.moves);
        ASSERT_EQ(Scene(), "cmp01");
        // The inventory door shares the factory door's animation name, so one expected value
        // serves both cases.
        EXPECT_EQ(DoorAnimation(c.room, c.door), "craftingClose");
        EXPECT_FALSE(keeper().inventoryLoaded);
        EXPECT_FALSE(keeper().factoryLoaded);
    }
}

TEST_F(HubTest, WithTheOptionsPanelOpenTheLettersDoNothingAndReturnAsksBeforeItExits) {
    Open("cmp01");
    Play("escape");
    EXPECT_TRUE(Dump()["screen"]["optionsOpen"]);
    // These two letters would open the factory and the inventory from the bare hub. Under the
    // panel they must be swallowed, or the player would leave the hub with the options still up.
    Play("key:C key:I");
    EXPECT_EQ(Scene(), "cmp01");
    EXPECT_FALSE(game->engine().quitRequested());
    Play("enter");
    EXPECT_TRUE(Dump()["screen"]["exitAsked"]);
    EXPECT_FALSE(game->engine().quitRequested()) << "one Return quits at once";
    // Escape takes away one layer at a time: the question goes and the panel under it stays. The
    // next Return therefore asks again, and it takes the second one to quit.
    Play("escape");
    EXPECT_FALSE(Dump()["screen"]["exitAsked"]) << "Escape takes the question back";
    EXPECT_TRUE(Dump()["screen"]["optionsOpen"]);
    Play("enter enter");
    EXPECT_TRUE(game->engine().quitRequested());
}

TEST_F(HubTest, TheOptionsPanelOpensWithEscapeOrItsButtonAndHidesWithEscapeOrResume) {
    Open("cmp01");
    // The hub is not opened anew between the lines, so each one has to leave the panel closed for
    // the next to begin from the same state.
    for (const char* line : {"escape escape", "press:options press:resume", "press:options escape"}) {
        SCOPED_TRACE(line);
        Play(line);
        EXPECT_FALSE(Dump()["screen"]["optionsOpen"]);
    }
    Play("press:options");
    const Json dump = Dump();
    EXPECT_TRUE(dump["screen"]["optionsOpen"]);
    for (const Json& c : dump["controls"]) EXPECT_NE(c["name"], "room 1.1") << "the panel covers the hub";
    // Never stored: the panel shows 1 and stores it.
    EXPECT_FLOAT_EQ(game->engine().preferences().GetFloat("MusicVolume", 0), 1);
    const engine::SceneObject* figure = game->engine().root().Find("Canvas/OptionsMenu/panel/musicRow/value");
    ASSERT_NE(figure, nullptr);
    EXPECT_EQ(figure->text->text, "100%");
    // A press on a slider sets it where it lands, the middle of its range, and stores it.
    Play("press:music press:speed");
    const Json options = Dump()["screen"]["options"];
    EXPECT_FLOAT_EQ(options["music"], 0.5f);
    EXPECT_FLOAT_EQ(options["speed"], 1.25f);
    EXPECT_FLOAT_EQ(game->engine().preferences().GetFloat("MusicVolume", 0), 0.5f);
    EXPECT_FLOAT_EQ(keeper().gameSpeedVolume, 1.25f);
    EXPECT_FLOAT_EQ(game->engine().clock().timeScale(), 1.25f);
    // Taking the question back must leave the panel working, since the next line presses its exit
    // button again.
    Play("press:exit press:cancel_exit");
    EXPECT_FALSE(Dump()["screen"]["exitAsked"]);
    Play("press:exit");
    EXPECT_FALSE(game->engine().quitRequested());
    const Json asked = Dump();
    for (const Json& c : asked["controls"]) EXPECT_NE(c["name"], "music") << "the question covers the panel";
    Play("press:confirm_exit");
    EXPECT_TRUE(game->engine().quitRequested());
}

TEST_F(HubTest, TheDoorsMessageFollowsTheNewHubMessageOnlyAfterTheStory) {
    struct Case {
        bool afterStory;
        const char* second;  // shown 3.5 s in
        bool doorMark;       // at the end
    };
    // The messages follow one another: "new hub unlocked" is gone by 3.2 s, replaced by the doors'
    // message after the story and by nothing otherwise. At 3.2 + 3.5 = 6.7 s both are over, and
    // just the door mark remains after the story.
    for (const Case& c : {Case{true, "use doors to explore hub", true}, Case{false, nullptr, false}}) {
        SCOPED_TRACE(c.afterStory);
        keeper().showHubMessage = true;
        keeper().showMapMessage = c.afterStory;
        Open("cmp02");
        EXPECT_EQ(Dump()["screen"]["message"], "new hub unlocked");
        // Both flags are used up as the hub starts, not when the messages end, so the last Open of
        // this test finds nothing left to show.
        EXPECT_FALSE(keeper().showHubMessage);
        EXPECT_FALSE(keeper().showMapMessage);
        game->RunFor(3.2);
        const Json second = Dump()["screen"]["message"];
        // The null case needs its own branch, because a null character pointer cannot be compared
        // as text.
        if (c.second == nullptr) {
            EXPECT_TRUE(second.is_null()) << second;
        } else {
            EXPECT_EQ(second, c.second);
        }
        game->RunFor(3.5);
        EXPECT_TRUE(Dump()["screen"]["message"].is_null());
        EXPECT_EQ(Dump()["screen"]["doorMark"], c.doorMark);
    }
    Open("cmp02");
    EXPECT_TRUE(Dump()["screen"]["message"].is_null()) << "once only";
}

TEST_F(HubTest, EveryHubStartWritesTheSavedGame) {
    keeper().totalCollectedQuonMetals = 17;
    keeper().campaignsOpen[2] = true;
    keeper().campaignsOpen[3] = true;
    Open("cmp03");
    std::string error;
    const std::optional<nrbf::QuonSave> save = ReadSaveFileUnchanged(game->engine().dataFolder(), error);
    ASSERT_TRUE(save) << error;
    EXPECT_TRUE(save->IsTutorialPassed);
    // The file already names the hub being opened, so the save happens once the current campaign
    // is set.
    EXPECT_EQ(save->currentCampaign, 3);
    EXPECT_EQ(save->mtlTotal, 17);
    // The file's LastCampaign and the keeper's lastCampaign are pinned apart: 2 is what was
    // written, and 3 is what the keeper holds once the hub is up.
    EXPECT_EQ(save->LastCampaign, 2);
    EXPECT_EQ(keeper().lastCampaign, 3);
    EXPECT_EQ(keeper().currentCampaign, 3);
}

TEST_F(HubTest, TheMailIndicatorIsLitForNewDeviceHelpAndOpensTheRecords) {
    // With no target the indicator is dark and a press on it leaves the player in the hub; with
    // new device help it lights and leads to the records.
    for (const auto target : {InboxTarget::none, InboxTarget::gadgets}) {
        const bool gadgets = target == InboxTarget::gadgets;
        SCOPED_TRACE(gadgets);
        keeper().InboxTarget = target;
        Open("cmp01");
        EXPECT_EQ(Dump()["screen"]["inboxLit"], gadgets);
        Play("press:inbox");
        EXPECT_EQ(Scene(), gadgets ? "NinjaInfo" : "cmp01");
    }
}

// A hub of the test's own: one map room whose map offers four scheme parts of one device.
class SchemeWall : public HubTest {
protected:
    void SetUp() override {
        HubTest::SetUp();
        const NinjaDevice* device = keeper().GetQuonDevicePrefab(QuonDeviceIdentifier::AlarmDegrade);
        ASSERT_NE(device, nullptr);
        // A copy, so that the new name and cards stay out of the game's own content.
        MapDescription map = *game->content().FindMap("sample");
        map.name = "walls";
        map.cards3.clear();
        // The parts share one device and differ in tier, 0 to 3, so each stands for its own
        // element of schemePart.
        for (std::int32_t tier = 0; tier < 4; ++tier) {
            DroidDescription part;
            part.index = 100 + tier;
            part.droidType = DroidType::card;
            part.artifactType = ArtifactType::QuonScheme;
            part.QuonSchemeTier = tier;
            part.lootAmount = 1;
            part.ninjaDevice = *device;
            map.cards3.push_back(part);
        }
        // Counted after the cards are replaced, so the four parts are included along with whatever
        // else the sample map still offers.
        offered = std::to_string(map.GetMapResources().Total());
        HubRoom room;
        room.width = 9;
        room.map = SavedMap{map};
        room.mapName = map.name;
        room.cmpIndex = 1;
        room.mapIndex = 7;
        hub.currentCampaign = 1;
        // Just the first of the three rows has a room, which makes it "room 1.1" in the dump and
        // in the scene.
        hub.rows = {std::vector<HubRoom>{room}, std::vector<HubRoom>{}, std::vector<HubRoom>{}};
        // The builder runs when "walls" is opened and reads the fixture's hub at that moment,
        // through the captured pointer. The hub therefore has to be a member and not a local of
        // SetUp.
        game->engine().scenes().Register("walls", [this](engine::Engine& e, engine::SceneObject& root) {
            BuildHubScene(e, root, hub);
        });
    }
    HubDescription hub;
    std::string offered;  // what the map offers in all
};

TEST_F(SchemeWall, ShowsTheOfferedPartsAndMarksTheKnownOnes) {
    NinjaDevice owned = *keeper().GetQuonDevicePrefab(QuonDeviceIdentifier::AlarmDegrade);
    // Clears the parts but keeps their number, so that indexing by tier stays in range.
    owned.schemePart.assign(owned.schemePart.size(), false);
    owned.schemePart[1] = true;
    keeper().devicesAvailable = {owned};
    Open("walls");
    const Json room = Room("room 1.1");
    ASSERT_EQ(room["schemes"].size(), 4u) << "six images, four pictures";
    std::vector<bool> found;
    for (const Json& s : room["schemes"]) found.push_back(s["found"]);
    // The order is that of the tiers: part 1 is owned, so the second picture alone is marked as
    // found.
    EXPECT_EQ(found, (std::vector<bool>{false, true, false, false}));
    const engine::SceneObject* wall = game->engine().root().Find("Canvas/Hub/room 1.1/schemesRight");
    ASSERT_NE(wall, nullptr);
    ASSERT_EQ(wall->childCount(), 3u) << "three of the six on the door's right";
    EXPECT_EQ(wall->child(2)->sprite->tint.a, 0) << "an image with no picture is see-through";
    EXPECT_EQ(room["stats"], "0/" + offered);
    EXPECT_NE(keeper().FindLevelStats(1, 7), nullptr) << "the room made its statistics entry";

    // With the available devices emptied, the equipped one is the sole source of known parts, and
    // its part 3 moves the mark to the last picture.
    keeper().devicesAvailable.clear();
    owned.schemePart[1] = false;
    owned.schemePart[3] = true;
    keeper().devicesToLoad = {owned};
    // Relies on the statistics entry that the first Open created; without it there would be
    // nothing to write to.
    keeper().FindLevelStats(1, 7)->completionStat = 3;
    Open("walls");
    found.clear();
    const Json again = Room("room 1.1");
    for (const Json& s : again["schemes"]) found.push_back(s["found"]);
    EXPECT_EQ(found, (std::vector<bool>{false, false, false, true})) << "an equipped device counts too";
    EXPECT_EQ(again["stats"], "3/" + offered);
}

// A map room's figures are dim until its map is first left through the exit, and marked when the
// best run is as good as the map's stored best (the sample's: all 8 without an alarm).
TEST_F(HubTest, MapRoomsShowUnplayedFinishedAndBestRunsApart) {
    struct Case {
        const char* name;
        std::optional<MapStats> stats;
        const char* standing;
    };
    // The same 8 found counts as "finished" with an alarm and as "best" without one, so both
    // figures decide. A partial run of 3 with an alarm is finished too, as leaving through the
    // exit is what matters.
    for (const Case& c : {Case{"no entry", std::nullopt, "unplayed"},
                          Case{"part of it", MapStats{.campIndex = 1, .mapIndex = 0, .completionStat = 3, .alarmsStat = 1},
                               "finished"},
                          Case{"everything with an alarm",
                               MapStats{.campIndex = 1, .mapIndex = 0, .completionStat = 8, .alarmsStat = 1}, "finished"},
                          Case{"the best", MapStats{.campIndex = 1, .mapIndex = 0, .completionStat = 8}, "best"}}) {
        SCOPED_TRACE(c.name);
        // Each pass begins with no statistics, since opening a hub creates entries for its rooms.
        // The first case shows that such a fresh entry still counts as unplayed.
        keeper().mapStats.clear();
        if (c.stats) keeper().mapStats.push_back(*c.stats);
        Open("cmp01");
        EXPECT_EQ(Room("room 1.2")["standing"], c.standing);
        const engine::SceneObject* room = game->engine().root().Find("Canvas/Hub/room 1.2");
        ASSERT_NE(room, nullptr);
        EXPECT_EQ(room->FindChild("bestMark")->activeSelf(), std::string(c.standing) == "best");
        EXPECT_EQ(room->FindChild("stats")->text->color == screens::look::kDimText, std::string(c.standing) == "unplayed");
    }
}

// A press on the locked main room says how many cards are missing and which rooms' maps hold
// them; a card banked takes its map off the list.
TEST_F(HubTest, TheLockedMainRoomSaysWhatItWaitsFor) {
    const MapDescription* reactor = game->content().FindMap("reactor");
    ASSERT_NE(reactor, nullptr);
    const std::string title = reactor->DisplayTitle();
    Open("cmp01");
    Play("press:room_2.2");
    // The number comes from the keeper, so the test follows the message's wording without fixing
    // how many cards a campaign needs.
    const std::string missing = std::to_string(keeper().CardsLeftToUnlock()) + " key cards missing";
    std::string message = Dump()["screen"]["message"];
    // Searching backwards from position 0 can match nowhere but at the start, so this asks that
    // the message begin with the count; the map titles come after it.
    EXPECT_EQ(message.rfind(missing, 0), 0u) << message;
    EXPECT_NE(message.find(title), std::string::npos) << message;
    EXPECT_EQ(Scene(), "cmp01");

    // Banks each card the map holds, because its title would stay on the list for as long as one
    // of them was missing.
    for (const DroidDescription* entry : reactor->AllEntries()) {
        if (entry->mapKey) keeper().totalMapKeys.push_back(*entry->mapKey);
    }
    Open("cmp01");
    Play("press:room_2.2");
    // Turning the message into a string fails on null, so the room must still have something to
    // say here. The missing title then means that this map left the list, not that the message
    // vanished.
    message = Dump()["screen"]["message"];
    EXPECT_EQ(message.find(title), std::string::npos) << message;
}

}  // namespace
}  // namespace quon
