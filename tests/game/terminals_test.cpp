// Terminals, hidden containers, sensors and the exit door, played through the input path on
// small boards: what each gives, the messages and dialogs it brings, and what a rewind
// takes back.
#include <gtest/gtest.h>

#include <algorithm>
#include <array>
#include <functional>
#include <string>
#include <vector>

#include "entities/droid_exit.hpp"
#include "mission/dialog_pick_scheme.hpp"
#include "mission/mission_dump.hpp"
#include "screens/headless_play.hpp"
#include "turn_fixture.hpp"

namespace quon::test {
namespace {

// Plays terminals, hidden containers, sensors and the exit on small boards and compares what the
// mission, its dialogs and the keeper hold afterwards. A test describes its entities with Holding,
// starts a mission, sends move tokens through Input, then reads the result from the live state,
// the views or the JSON dump. The reading helpers go through the mission pointer, so a mission
// must have been started before they are called. A loop starts a new mission per case while the
// keeper is reached through the game, so tests set the keeper fields they depend on before
// starting.
constexpr const char* kRecharged = "Suite battery recharged";
constexpr const char* kShieldOff = "Power shield off";
constexpr const char* kExitOpened = "infra-red signature accepted - entrance opened";

// Indices on the boards below.
constexpr std::int32_t kCard = 1;
// Second entity on a board. The test that ends a mission gives this index to its suit or crafting
// station, although that is no door.
constexpr std::int32_t kDoor = 2;

// Starts from Entry and adds what the entity holds. The amount comes before the index in the
// argument list, and the index defaults to kCard, so a second entity on the same board has to pass
// both.
DroidDescription Holding(DroidType type, ArtifactType artifact, std::int32_t x, std::int32_t y,
                         std::int32_t amount = 0, std::int32_t index = kCard) {
    DroidDescription d = Entry(type, x, y, index);
    d.artifactType = artifact;
    // The unit depends on the artifact: pieces for metals, batteries or chips, units of charge for
    // a small battery.
    d.lootAmount = amount;
    return d;
}

// Adds to TurnTest a fixed board and short readers for the values these tests compare again and
// again.
class TerminalsTest : public TurnTest {
protected:
    // A 5 x 3 board, the hero at (0, 1): "right" steps onto (1, 1).
    NinjaController& Begin(std::vector<DroidDescription> entries, std::vector<KeyTileConnection> links = {},
                           bool tutorial = false) {
        // Marks the one-time help of the droid kinds up to train as read, before Play starts the
        // mission. Otherwise a help page could open during a test and block the moves that follow.
        for (int t = 0; t <= static_cast<int>(DroidType::train); ++t) {
            // A kind without a help note yields an empty reference and is skipped.
            if (NoteRef help = game->content().Notes().DroidHelpFor(static_cast<DroidType>(t))) {
                game->keeper().DroidHelpID.push_back(help->ID);
            }
        }
        MapDescription map = Board(5, 3, 0, 1);
        map.droids = std::move(entries);
        map.keyTileConnections = std::move(links);
        map.isTutorial = tutorial;
        // The tests that expect to land in scene cmp02 play on episode 2, so changing this number
        // affects their scene checks.
        map.episode = 2;
        // Replaces the pointer inherited from TurnTest, so Input, Hero and the readers below
        // follow the newest mission. References taken from an earlier case must not be used after
        // this.
        mission = &Play(std::move(map));
        return *mission;
    }

    // The name has to exist in the loaded device list, because the result of Find is dereferenced
    // at once.
    const NinjaDevice& Device(const char* name) { return *game->content().Devices().Find(name); }
    // Looks through the whole message history for an exact match. "Suite battery recharged +1
    // power" therefore does not count as kRecharged.
    bool Said(const std::string& text) const {
        const auto& said = mission->State().heroMessages;
        return std::find(said.begin(), said.end(), text) != said.end();
    }
    // The order must stay the same as in the expected arrays of the cases; one test also reads
    // entries 0 and 1 as schemes and metals.
    std::array<std::int32_t, 4> Resources() const {
        const NinjaValues& nv = mission->State().ninjaValues;
        return {nv.QuonSchemes, nv.QuonMetals, nv.QuonBatteries, nv.QuonChips};
    }
    // A taken terminal is one whose isActive flag is off in the mission state. The index must
    // belong to an entity on the board.
    bool Used(std::int32_t index = kCard) const { return !mission->State().Find(index)->values.isActive; }
    // A missing label or one without a text part reads as an empty string, so a comparison with
    // real text fails without a crash.
    std::string Text(const engine::SceneObject* label) const {
        return label != nullptr && label->text ? label->text->text : "";
    }
};

// What a terminal gives when the hero steps onto it, with the suit's energy and alarms it
// starts from.
TEST_F(TerminalsTest, StepOntoATerminal) {
    // Start values on one side, expected values on the other. An empty resources list stands for
    // four zeros, and an empty said means that the full recharge message must not appear.
    struct Case {
        const char* name;
        DroidDescription card;
        std::int32_t energy, alarms, distantCharge, frozen;
        const char* moves;
        std::array<std::int32_t, 4> resources;  // schemes, metals, batteries, chips
        std::int32_t energyAfter, alarmsAfter;
        bool used;
        const char* said;
    };
    // Holding has no parameter for the suppression factor, so these two cards are built by hand.
    DroidDescription supress2 = Holding(DroidType::card, ArtifactType::alarmSupress, 1, 1);
    supress2.alarmSupressFactor = 2;
    // Copied from the card above so that only the factor differs. Factor 2 turns 3 alarms into 1
    // and 1 alarm into 0, never below; factor 0 is the special value that clears all 3.
    DroidDescription supress0 = supress2;
    supress0.alarmSupressFactor = 0;
    // The suit holds 2 units here: a battery of 5 on top of 1 ends at 2, though its message still
    // says +5. For reach, the hero skips at (0, 1). The battery at (2, 2) is 2 columns and 1 row
    // away and works with reach 2, so the larger offset counts and not the sum of 3; at (3, 2) the
    // offset is 3 and nothing happens.
    const Case cases[] = {
        {"metals", Holding(DroidType::card, ArtifactType::QuonMetall, 1, 1, 3), 2, 0, 0, 0, "right", {0, 3, 0, 0}, 2, 0, true, ""},
        {"batteries", Holding(DroidType::card, ArtifactType::QuonBattery, 1, 1, 2), 2, 0, 0, 0, "right", {0, 0, 2, 0}, 2, 0, true, ""},
        {"chips", Holding(DroidType::card, ArtifactType::QuonChip, 1, 1, 4), 2, 0, 0, 0, "right", {0, 0, 0, 4}, 2, 0, true, ""},
        {"a small battery waits while the suit is full", Holding(DroidType::card, ArtifactType::smallBattery, 1, 1, 1),
         2, 0, 0, 0, "right", {}, 2, 0, false, ""},
        {"a small battery gives its charge and goes", Holding(DroidType::card, ArtifactType::smallBattery, 1, 1, 1),
         0, 0, 0, 0, "right", {}, 1, 0, true, "Suite battery recharged +1 power"},
        {"a small battery fills no more than the suit holds", Holding(DroidType::card, ArtifactType::smallBattery, 1, 1, 5),
         1, 0, 0, 0, "right", {}, 2, 0, true, "Suite battery recharged +5 power"},
        {"a power battery on its cell refills and stays", Holding(DroidType::card, ArtifactType::powerBattery, 1, 1),
         0, 0, 0, 0, "right", {}, 2, 0, false, kRecharged},
        {"a power battery two cells off, with reach 2", Holding(DroidType::card, ArtifactType::powerBattery, 2, 2),
         0, 0, 2, 0, "skip", {}, 2, 0, false, kRecharged},
        {"a power battery out of reach", Holding(DroidType::card, ArtifactType::powerBattery, 3, 2), 0, 0, 2, 0,
         "skip", {}, 0, 0, false, ""},
        {"alarm suppression by 2 of 3", supress2, 2, 3, 0, 0, "right", {}, 2, 1, true, ""},
        {"alarm suppression by 2 of 1", supress2, 2, 1, 0, 0, "right", {}, 2, 0, true, ""},
        {"alarm suppression 0 clears all", supress0, 2, 3, 0, 0, "right", {}, 2, 0, true, ""},
        {"an invisible trigger cell is used up", Holding(DroidType::card, ArtifactType::Trigger01, 1, 1), 2, 0, 0, 0,
         "right", {}, 2, 0, true, ""},
        {"a frozen terminal is not taken", Holding(DroidType::card, ArtifactType::QuonMetall, 1, 1, 3), 2, 0, 0, 2,
         "right", {}, 2, 0, false, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NinjaController& m = Begin({c.card});
        // A reference into the live state: it sets the start values here and reads the results
        // after Input.
        NinjaValues& nv = m.State().ninjaValues;
        // The start values are written after Begin, since they belong to the mission that Begin
        // has just created.
        nv.powerToUse = c.energy;
        nv.alarms = c.alarms;
        nv.DistantCharge = c.distantCharge;
        // Two turns of freezing outlast the single move of the case, so the hero arrives while the
        // terminal is still frozen. The other cases write 0, which means not frozen.
        m.State().Find(kCard)->values.freezeTime = c.frozen;
        Input(c.moves);
        EXPECT_EQ(Resources(), c.resources);
        EXPECT_EQ(nv.powerToUse, c.energyAfter);
        EXPECT_EQ(nv.alarms, c.alarmsAfter);
        EXPECT_EQ(Used(), c.used);
        // The board holds one entity, so it is entry 0 of the dump; the dump must agree with the
        // state.
        EXPECT_EQ(DumpMission(m)["entities"][0]["used"], c.used);
        if (*c.said != '\0') {
            EXPECT_TRUE(Said(c.said)) << c.said;
        } else {
            EXPECT_FALSE(Said(kRecharged));
        }
        // None of these artifacts opens a dialog, so the player can move on at once.
        EXPECT_FALSE(m.inputBlocked);
    }
}

// A terminal that is a door's key drops the door's shield when taken; a power battery that is
// a key does so every time the hero stands on it.
TEST_F(TerminalsTest, AKeyTerminalOpensItsDoor) {
    struct Case {
        ArtifactType artifact;
        const char* moves;
        std::size_t shieldMessages;
    };
    // The hero steps on, off and on again. Metals are used up by the first step, which leaves one
    // shield message; the power battery stays active and gives one per visit, which makes two.
    const Case cases[] = {{ArtifactType::QuonMetall, "right left right", 1},
                          {ArtifactType::powerBattery, "right left right", 2}};
    for (const Case& c : cases) {
        SCOPED_TRACE(EnumLabel(c.artifact));
        // The link names the key first and the door second. The door stands in the hero's row at
        // (3, 1).
        NinjaController& m = Begin({Holding(DroidType::card, c.artifact, 1, 1, 1), Entry(DroidType::blocked, 3, 1, kDoor)},
                                   {KeyTileConnection(kCard, kDoor)});
        // The first three moves end on (1, 1). Two more steps to the right lead to (3, 1), the
        // door's own cell, which the hero can only enter with the shield down.
        Input(std::string(c.moves) + " right right");
        const auto& said = m.State().heroMessages;
        EXPECT_EQ(static_cast<std::size_t>(std::count(said.begin(), said.end(), kShieldOff)), c.shieldMessages);
        EXPECT_TRUE(m.State().Find(kDoor)->kind.unblocked);
        EXPECT_EQ(Hero(), std::make_pair(3, 1));
    }
}

// Scheme parts: the first of a device opens its help and points the records' inbox at the
// devices; later ones show the pick-up notice. Hub key cards show the notice too.
TEST_F(TerminalsTest, SchemePartsAndKeyCards) {
    // An empty title means that the device help is expected in place of the pick-up notice.
    struct Case {
        const char* name;
        bool helpRead;
        ArtifactType artifact;
        const char* title;
        const char* description;
    };
    const Case cases[] = {
        {"first part of a device", false, ArtifactType::QuonScheme, "", ""},
        {"a later part", true, ArtifactType::QuonScheme, "Alarm Degrader: scheme part# 2", "You picked up:"},
        {"a hub key card", false, ArtifactType::QuonMapKey, "KEYCARD", "Next hub Keycard #3"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const NinjaDevice& device = Device("Alarm Degrader");
        // The first case leaves this device's help marked as read, so the list is emptied before
        // each case decides for itself.
        game->keeper().DeviceHelpID.clear();
        if (c.helpRead) {
            game->keeper().DeviceHelpID.push_back(device.deviceHelp->ID);
        }
        // Opening the help changes the target to gadgets. Without this reset the later cases would
        // still see the value of the first.
        game->keeper().InboxTarget = InboxTarget::none;
        // The card carries both a device and a map key; its artifact type alone decides which of
        // them the hero receives.
        DroidDescription card = Holding(DroidType::card, c.artifact, 1, 1, 1);
        card.ninjaDevice = device;
        // Tiers count from 0 while the notice counts from 1, so tier 1 reads as "part# 2".
        card.QuonSchemeTier = 1;
        // The last value is the number shown in "Next hub Keycard #3".
        card.mapKey = MapKey{false, 1, 3};
        NinjaController& m = Begin({card});
        Input("right");
        const bool scheme = c.artifact == ArtifactType::QuonScheme;
        EXPECT_EQ(m.State().schemeParts.size(), scheme ? 1u : 0u);
        EXPECT_EQ(m.State().mapKeys.size(), scheme ? 0u : 1u);
        // Counts the current mission only: the second case collects a part as well and again
        // expects 1, not 2.
        EXPECT_EQ(game->keeper().devicesCollectedThisMap.size(), scheme ? 1u : 0u);
        EXPECT_EQ(game->keeper().mapCollectedMapKeys.size(), scheme ? 0u : 1u);
        const bool help = *c.title == '\0';
        EXPECT_EQ(m.DeviceHelpOpen(), help);
        // The help page blocks input until it is closed, while the notice lets play go on.
        EXPECT_EQ(m.inputBlocked, help);
        EXPECT_EQ(game->keeper().InboxTarget, help ? InboxTarget::gadgets : InboxTarget::none);
        // The help id is in the list exactly once after a scheme part, whether this pick-up added
        // it or it was there before. A key card leaves the list empty.
        EXPECT_EQ(std::count(game->keeper().DeviceHelpID.begin(), game->keeper().DeviceHelpID.end(),
                             device.deviceHelp->ID),
                  scheme ? 1 : 0);
        // The notice object exists in all cases; being active is what tells whether it is shown.
        const DialogPickScheme& notice = *m.dialogs.devicePickDialog;
        EXPECT_EQ(notice.object().activeSelf(), !help);
        EXPECT_EQ(DumpMission(m)["dialog"], help ? "deviceHelp" : "pickup");
        if (!help) {
            EXPECT_EQ(Text(notice.titleDisplay), c.title);
            EXPECT_EQ(Text(notice.descriptionDisplay), c.description);
            Pass(DialogPickScheme::kShownSeconds);
            EXPECT_FALSE(notice.object().activeSelf());  // it goes by itself
        }
    }
}

// Rewinding to the turn before a scheme part or key card was taken makes its terminal
// collectable again and takes the part back; rewinding within later turns keeps it.
TEST_F(TerminalsTest, ARewindTakesBackWhatARestoredTerminalGave) {
    struct Case {
        const char* name;
        ArtifactType artifact;
        const char* moves;
        bool kept;
        std::size_t records;   // scheme parts and key cards it gives
        std::int32_t counted;  // schemes and metals it gives
    };
    // A rewind after one step returns to the turn before the pick-up, one after two steps only to
    // the turn on the terminal, so the item is kept. The scheme case first closes the help page
    // with enter and waits for it to go, because an open page would block the rewind.
    const Case cases[] = {
        {"key card, back to before", ArtifactType::QuonMapKey, "right rewind", false, 1, 0},
        {"key card, one turn after", ArtifactType::QuonMapKey, "right right rewind", true, 1, 0},
        {"scheme part, back to before", ArtifactType::QuonScheme, "right enter wait:1 rewind", false, 1, 2},
        {"metals, back to before", ArtifactType::QuonMetall, "right rewind", false, 0, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The amount of 2 shows up as two schemes or two metals. A key card adds one record and no
        // resources, whatever its amount.
        DroidDescription card = Holding(DroidType::card, c.artifact, 1, 1, 2);
        card.ninjaDevice = Device("Cloak");
        card.QuonSchemeTier = 0;
        card.mapKey = MapKey{false, 2, 1};
        NinjaController& m = Begin({card});
        // Reads the state anew at each call, so the same lambda serves before and after the second
        // pick-up.
        const auto held = [&m] { return m.State().schemeParts.size() + m.State().mapKeys.size(); };
        Input(c.moves);
        EXPECT_EQ(held(), c.kept ? c.records : 0u);
        EXPECT_EQ(Resources()[0] + Resources()[1], c.kept ? c.counted : 0);
        EXPECT_EQ(Used(), c.kept);
        // The keeper's lists must shrink together with the mission state; otherwise a part taken
        // back would still count as collected on this map.
        EXPECT_EQ(game->keeper().mapCollectedMapKeys.size() + game->keeper().devicesCollectedThisMap.size(), held());
        if (!c.kept) {
            // The rewind put the hero back on (0, 1), so one step takes the terminal again. The
            // totals must equal one pick-up, not two.
            Input("right");  // collectable again
            EXPECT_TRUE(Used());
            EXPECT_EQ(held(), c.records);
            EXPECT_EQ(Resources()[0] + Resources()[1], c.counted);
        }
    }
}

// The suit opens as the hero comes beside it; taking a suit or a crafting station ends the
// mission on the spot: a tutorial banks the haul on its way out, another map leaves it.
TEST_F(TerminalsTest, ASuitOrACraftingStationEndsTheMission) {
    // The banked column is the keeper's metal total after the mission has been left; the board
    // offers 3.
    struct Case {
        ArtifactType artifact;
        bool tutorial;
        const char* scene;
        std::int32_t banked;  // metals
    };
    const Case cases[] = {{ArtifactType::QuonSuite, false, "cmp02", 0},
                          {ArtifactType::QuonSuite, true, "Story", 3},
                          {ArtifactType::QuonCrafting, false, "cmp02", 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << EnumLabel(c.artifact) << (c.tutorial ? " on a tutorial map" : ""));
        // The tutorial case banks 3 metals, which would otherwise still be there when the crafting
        // case expects 0.
        game->keeper().totalCollectedQuonMetals = 0;
        // The metals lie on the way at (1, 1), so the hero carries a haul when stepping onto the
        // suit or station at (2, 1).
        NinjaController& m = Begin({Holding(DroidType::card, ArtifactType::QuonMetall, 1, 1, 3),
                                    Holding(DroidType::card, c.artifact, 2, 1, 0, kDoor)},
                                   {}, c.tutorial);
        Input("right");
        const engine::SceneObject* look = At<DroidCard>(kDoor)->container;
        // The hero stands on the neighbouring cell. A suit already plays its opening here, while a
        // crafting station has no animation until it is stepped on.
        EXPECT_EQ(look->animation->state, c.artifact == ArtifactType::QuonSuite ? "openSuit" : "");
        EXPECT_FALSE(m.State().left);
        Input("right");
        EXPECT_TRUE(m.State().left);
        EXPECT_EQ(look->animation->state, c.artifact == ArtifactType::QuonSuite ? "openSuit" : "Open");
        // The mission counts as left at once, but the next scene is checked only after this time
        // has passed.
        Pass(2);
        EXPECT_EQ(game->engine().scenes().activeScene(), c.scene);
        EXPECT_EQ(game->keeper().totalCollectedQuonMetals, c.banked);
    }
}

// The note reader: title, text and date, yellow for a special note; the note counts as read.
// Return closes it.
TEST_F(TerminalsTest, NoteTerminalOpensTheReader) {
    NoteRef note = game->content().Notes().Find(101);
    // Stops the test here if the content has no such note, since its fields are read below.
    ASSERT_TRUE(note);
    DroidDescription card = Holding(DroidType::card, ArtifactType::QuonNote, 1, 1);
    card.note = note;
    NinjaController& m = Begin({card});
    Input("right");
    EXPECT_TRUE(m.dialogs.NoteOpen());
    EXPECT_TRUE(m.inputBlocked);
    EXPECT_EQ(Text(m.dialogs.noteDialogTitle), note->Title);
    // The reader joins text and date into one label with an empty line between them.
    EXPECT_EQ(Text(m.dialogs.noteDialogText), note->Text + "\n\n" + note->Date);
    EXPECT_EQ(m.dialogs.noteDialogText->text->color, engine::Color::White());
    EXPECT_EQ(m.dialogs.noteDialogText->text->fontSize, 30);
    EXPECT_EQ(game->keeper().TovinNotesID, std::vector<std::int32_t>{101});
    Input("right");  // refused while the note is open
    EXPECT_EQ(Hero(), std::make_pair(1, 1));
    // The wait gives the reader time to close; a step sent while it is open would be refused.
    Input("enter wait:1 right");
    EXPECT_FALSE(m.dialogs.noteDialog->activeSelf());
    EXPECT_EQ(Hero(), std::make_pair(2, 1));
}

// Sensors: a help sensor and a story sensor fire once when the hero enters their row; the
// exit sensor opens the exit when the hero stands on it, and a rewind before that shuts it.
TEST_F(TerminalsTest, SensorsFireOnce) {
    struct Case {
        const char* name;
        ArtifactType artifact;
        std::int32_t scenarioNote;  // the keeper's next story note
        bool covered;               // this map has told its note already
        const char* moves;
        bool shown;
        const char* dialog;  // "note", "droidHelp" or none
        bool exitOpen;
    };
    // The sensor lies at (1, 0) and the hero starts at (0, 1). "up" leads to (0, 0), which is in
    // the sensor's row but not on its cell: enough for help and story, not for the exit. "up
    // right" reaches the cell itself.
    const Case cases[] = {
        {"droid help on entering the row", ArtifactType::DroidHelp, 0, false, "up", true, "droidHelp", false},
        {"the next story note", ArtifactType::ScenarioTrigger, 2, false, "up", true, "note", false},
        {"a map that has told its note stays silent", ArtifactType::ScenarioTrigger, 2, true, "up", false, "", false},
        {"the story is used up: silent", ArtifactType::ScenarioTrigger, 5, false, "up", false, "", false},
        {"a story index past any list: silent", ArtifactType::ScenarioTrigger, 1000, false, "up", false, "", false},
        {"the exit sensor needs its cell", ArtifactType::ExitTrigger, 0, false, "up", false, "", false},
        {"the exit sensor opens the exit", ArtifactType::ExitTrigger, 0, false, "up right", true, "", true},
        {"a rewind arms it again and shuts the exit", ArtifactType::ExitTrigger, 0, false, "up right rewind", false,
         "", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        game->keeper().ScenarioNote = c.scenarioNote;
        game->keeper().NotesCoverage.clear();
        if (c.covered) {
            // "test" is the name under which this board is recorded as having told its note, the
            // same one the note case expects to find afterwards.
            game->keeper().NotesCoverage.push_back("test");
        }
        DroidDescription sensor = Holding(DroidType::linecard, c.artifact, 1, 0);
        if (c.artifact == ArtifactType::DroidHelp) {
            sensor.droidHelpImage = "robot";
        }
        NinjaController& m = Begin({sensor});
        Input(c.moves);
        EXPECT_EQ(m.State().Find(kCard)->values.shown, c.shown);
        EXPECT_EQ(DumpMission(m)["entities"][0]["shown"], c.shown);
        const std::string dialog = c.dialog;
        EXPECT_EQ(m.dialogs.NoteOpen(), dialog == "note");
        EXPECT_EQ(m.dialogs.DroidHelpOpen(), dialog == "droidHelp");
        // With no dialog open the dump holds a JSON null and not an empty string.
        EXPECT_EQ(DumpMission(m)["dialog"], dialog.empty() ? nlohmann::ordered_json() : nlohmann::ordered_json(dialog));
        EXPECT_EQ(m.inputBlocked, !dialog.empty());
        EXPECT_EQ(m.State().exitOpen, c.exitOpen);
        // The door on the board must follow the state in both directions, including back to shut
        // after a rewind.
        EXPECT_EQ(m.boardView.exitDoor()->isOpen, c.exitOpen);
        if (dialog == "droidHelp") {
            EXPECT_EQ(m.dialogs.droidHelpDialogImage->sprite->name, "robot");
        }
        if (dialog == "note") {
            // The one case that opens a note starts from story index 2, hence the fixed entry here
            // and the index 3 expected below.
            const NoteRef told = game->content().Notes().story[2];
            EXPECT_EQ(Text(m.dialogs.noteDialogTitle), told->Title);
            EXPECT_EQ(m.dialogs.noteDialogText->text->color, told->specialRecord ? engine::Color::Yellow()
                                                                           : engine::Color::White());
            EXPECT_EQ(game->keeper().ScenarioNote, 3);
            EXPECT_EQ(game->keeper().NotesCoverage, std::vector<std::string>{"test"});
        } else {
            // A sensor that stays silent must not move the story on.
            EXPECT_EQ(game->keeper().ScenarioNote, c.scenarioNote);
        }
        // A rewind shuts the exit but does not remove the message from the history, so the rewind
        // case still finds it.
        EXPECT_EQ(Said(kExitOpened), c.exitOpen || std::string(c.moves).find("rewind") != std::string::npos);
        // Once shown, the row never fires again.
        if (!dialog.empty()) {
            // Closes the dialog, leaves the row and enters it again; input would be blocked if a
            // second dialog had opened.
            Input("ok wait:1 down up");
            EXPECT_FALSE(m.inputBlocked);
        }
    }
}

// The hidden container: stepping onto it does nothing; the search finds it (only on its cell)
// and gives what it holds, and a rewind hides it again.
TEST_F(TerminalsTest, SearchFindsAHiddenContainer) {
    DroidDescription secret = Holding(DroidType::secretCard, ArtifactType::QuonChip, 1, 1, 2);
    NinjaController& m = Begin({secret});
    Input("right");
    EXPECT_FALSE(Used());
    // The search rule is called directly on the state instead of through a key. The hero stands on
    // (1, 1), but the cell passed in is what counts: (2, 1) finds nothing.
    EXPECT_FALSE(OnMission(m, [](MissionState& s, TurnEvents& e) { return rules::Search(s, 2, 1, e); }));
    EXPECT_TRUE(OnMission(m, [](MissionState& s, TurnEvents& e) { return rules::Search(s, 1, 1, e); }));
    EXPECT_TRUE(Used());
    EXPECT_TRUE(m.State().Find(kCard)->values.revealed);
    EXPECT_EQ(Resources(), (std::array<std::int32_t, 4>{0, 0, 0, 2}));
    // The container is already used, so searching its cell again reports no find.
    EXPECT_FALSE(OnMission(m, [](MissionState& s, TurnEvents& e) { return rules::Search(s, 1, 1, e); }));
    auto* view = At<DroidSecretCard>(kCard);
    ASSERT_NE(view, nullptr);
    EXPECT_FALSE(view->currentHideStatus);
    // The direct call above was not a turn of its own. Storing one by hand gives the rewind a step
    // to go back over, to the state before the search.
    rules::StoreTurn(m.State());
    Input("rewind");
    EXPECT_FALSE(Used());
    // The view pointer dates from before the rewind, so this relies on the rewind updating the
    // same object.
    EXPECT_TRUE(view->currentHideStatus);
}

// A reveal marks `tiles` cells of a 3 x 3 window holding the container, its own among them,
// once per mission.
TEST_F(TerminalsTest, RevealMarksCellsAroundAHiddenContainer) {
    // Besides the number of marks, a case gives the columns they may lie in; radius is how far the
    // reveal reaches.
    struct Case {
        std::int32_t x, y, tiles, radius;
        std::size_t marked;
        std::int32_t minX, maxX;
    };
    // The window stays on the 5 x 3 board: a container at (4, 2) with 9 tiles fills columns 2 to 4
    // and all three rows, with itself in a corner. A container at (4, 1) is 4 columns from the
    // reveal at (0, 1), so radius 1 does not reach it and nothing is marked.
    const Case cases[] = {{0, 1, 4, 3, 4, 0, 2}, {4, 2, 9, 4, 9, 2, 4}, {2, 1, 1, 2, 1, 2, 2}, {4, 1, 4, 1, 0, 0, 0}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.x << "," << c.y << " tiles " << c.tiles << " radius " << c.radius);
        NinjaController& m = Begin({Holding(DroidType::secretCard, ArtifactType::QuonChip, c.x, c.y, 1)});
        const auto reveal = [&](std::int32_t tiles) {
            OnMission(m, [&](MissionState& s, TurnEvents& e) { rules::Reveal(s, 0, 1, tiles, c.radius, e); });
        };
        reveal(c.tiles);
        // Kept as a copy so that it can be compared with the dump after the second reveal.
        const auto hinted = DumpMission(m)["entities"][0]["hinted"];
        ASSERT_EQ(hinted.size(), c.marked);
        // Starts out true when no marks are expected, because the loop then has no cell to find.
        bool own = c.marked == 0;
        for (const auto& cell : hinted) {
            EXPECT_GE(cell[0], c.minX);
            EXPECT_LE(cell[0], c.maxX);
            own = own || (cell[0] == c.x && cell[1] == c.y);
        }
        EXPECT_TRUE(own);
        EXPECT_EQ(At<DroidSecretCard>(kCard)->hintMarkers.size(), c.marked);
        // Asks for the full 9 cells, so a repeat that did take effect would show in the cases that
        // marked fewer.
        reveal(9);  // a second reveal changes nothing
        EXPECT_EQ(DumpMission(m)["entities"][0]["hinted"], hinted);
    }
}

// A mission from its first turn to its exit: a key terminal drops a door's shield, a scheme part
// and a note open their dialogs, the exit sensor opens the exit behind the door, and "yes" there
// banks the haul, records the map's statistics and loads the campaign's hub.
TEST_F(TerminalsTest, AMissionFromStartToASuccessfulExit) {
    // The route runs along the bottom row and up the right column: metals at (1, 3), scheme at (2,
    // 3), note at (3, 3), exit sensor at (3, 2), door at (3, 1), exit at (3, 0).
    MapDescription map = Board(4, 4, 0, 3);
    map.episode = 2;
    map.index = 4;
    map.ExitX = 3;
    map.ExitY = 0;
    DroidDescription metals = Holding(DroidType::card, ArtifactType::QuonMetall, 1, 3, 3, 1);
    DroidDescription scheme = Holding(DroidType::card, ArtifactType::QuonScheme, 2, 3, 1, 2);
    scheme.ninjaDevice = Device("Phase Door");
    scheme.QuonSchemeTier = 0;
    DroidDescription note = Holding(DroidType::card, ArtifactType::QuonNote, 3, 3, 0, 3);
    note.note = game->content().Notes().Find(102);
    // Uses the map's separate lists for cards, blocks and triggers, where the other tests put
    // everything into droids.
    map.cards3 = {metals, scheme, note};
    map.blocks1 = {Entry(DroidType::blocked, 3, 1, 4)};
    map.triggers7 = {Holding(DroidType::linecard, ArtifactType::ExitTrigger, 3, 2, 0, 5)};
    // Links the metals terminal, index 1, to the door, index 4.
    map.keyTileConnections = {KeyTileConnection(1, 4)};
    // With no help read, the scheme part opens the device help, which the first "ok" in the move
    // line closes.
    game->keeper().DeviceHelpID.clear();
    // A total other than zero shows that the haul is added and does not replace it: 10 + 3 gives
    // the 13 expected below.
    game->keeper().totalCollectedQuonMetals = 10;
    game->keeper().mapStats.clear();
    mission = &Play(std::move(map));

    std::string error;
    // Three steps right take the metals, the scheme and the note, with an "ok" and a wait after
    // each dialog. Three steps up cross the sensor and the unshielded door to the exit cell, where
    // "exit yes" confirms leaving. The line must parse, as the result is dereferenced directly.
    PlayMoves(*game, *ParseMoveTokens("right right ok wait:1 right ok wait:1 up up up exit yes", error));
    const nlohmann::ordered_json dump = DumpGame(*game);
    EXPECT_EQ(dump["scene"], "cmp02");
    const nlohmann::ordered_json& k = dump["keeper"];
    EXPECT_EQ(k["metals"], 13);
    // These are the amounts gathered in this mission alone, unlike the total above.
    EXPECT_EQ(k["running"], (nlohmann::ordered_json{{"schemes", 1}, {"metals", 3}, {"batteries", 0}, {"chips", 0}}));
    EXPECT_EQ(k["mapStats"], (nlohmann::ordered_json{{"completionStat", 4}, {"alarmsStat", 0}}));
    EXPECT_EQ(game->keeper().TovinNotesID, std::vector<std::int32_t>{102});
    const auto& owned = game->keeper().devicesAvailable;
    // Part 0 is the one with tier 0 set on the card, so leaving must have stored it with the owned
    // devices.
    EXPECT_TRUE(std::any_of(owned.begin(), owned.end(), [](const NinjaDevice& d) {
        return d.Name == "Phase Door" && d.schemePart[0];
    }));
}

}  // namespace
}  // namespace quon::test
