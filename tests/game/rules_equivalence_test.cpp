// The same moves played through the player's input path and applied straight to the rules
// end in the same mission. The view shows a failure for two seconds with input blocked, where
// the rules rebuild at once, so every failing move here is followed by a wait.

#include <algorithm>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "mission/mission_dump.hpp"
#include "mission/mission_start.hpp"
#include "rules/mission_rules.hpp"
#include "rules/state_dump.hpp"
#include "skill_fixture.hpp"

namespace quon::test {
namespace {

// Set-up the tests give a mission on top of its map: a steal armed, a freeze running.
using Tweak = std::function<void(NinjaValues&, const std::function<DroidValues&(std::int32_t)>&)>;

// What the moves must have done to the rules' state, where a message cannot tell it.
using Check = std::function<void(const MissionState&)>;

// One scripted mission, played on both paths. Cases are written as aggregates, so the field order
// matters: a case that needs equipment or a check but no tweak passes {} to hold the place of what
// it skips.
struct Case {
    const char* name;
    MapDescription map;
    const char* moves;
    // Looked for among the hero and kill messages at the end. An empty string means that no
    // message is expected to prove the point, and the search is skipped.
    const char* told;  // a message the moves must bring about, so the case plays its point
    // Run once on the view's mission and once on the rules' state, so it must change only what it
    // is handed, or the two would start apart.
    Tweak tweak = {};
    Equipment equipment = {};  // the content's devices at their levels, in slot order
    Check check = {};
};

// Makes a check on the number of turns that counted, for cases where some input must be ignored.
// The number is captured by value because the returned function outlives this call.
Check Turns(std::int32_t turns) {
    return [turns](const MissionState& state) { EXPECT_EQ(state.stepStorage.steps, turns); };
}

Check Outcome(MissionOutcome outcome) {
    return [outcome](const MissionState& state) { EXPECT_EQ(state.outcome, outcome); };
}

// Takes the map by value, so a board shared by several cases stays as it was. The droid list is
// replaced, not extended: droids already on the map are dropped.
MapDescription WithDroids(MapDescription map, std::vector<DroidDescription> droids) {
    map.droids = std::move(droids);
    return map;
}

// A robot at (3, 0) carrying the key of the door at (2, 2); the hero starts at (2, 0).
MapDescription DoorBehindAKey() {
    MapDescription map = Board(7, 4, 2, 0);
    DroidDescription carrier = Facing(DroidType::robot, 3, 0, 1, true);
    carrier.artifactType = ArtifactType::access;
    map.droids = {carrier};
    map.blocks1 = {Entry(DroidType::blocked, 2, 2, 9)};
    // Links by index, not by position: entity 1, the carrier, opens block 9, the door. Renumbering
    // either one without this pair would leave the door without its key.
    map.keyTileConnections = {{1, 9}};
    return map;
}

// An entity that hands something over when the hero reaches or triggers it. The amount stays 0 for
// artifacts that are not counted, such as sensors and keys.
DroidDescription Giving(DroidType type, ArtifactType artifact, std::int32_t x, std::int32_t y, std::int32_t index,
                        std::int32_t amount = 0) {
    DroidDescription d = Entry(type, x, y, index);
    d.artifactType = artifact;
    d.lootAmount = amount;
    return d;
}

// Stands at (3, 4) with index 3, so it is the third thing met by a hero walking right from (0, 4);
// cells and indices 1, 2, 4 and 5 belong to the other terminals of that case.
DroidDescription SchemePart() {
    DroidDescription d = Giving(DroidType::card, ArtifactType::QuonScheme, 3, 4, 3, 1);
    d.ninjaDevice.Name = "Test device";
    d.QuonSchemeTier = 1;
    return d;
}

// The fourth terminal on the same walk, at (4, 4). It closes the run of four steps right, two of
// which the case then takes back and plays again.
DroidDescription KeyCard() {
    DroidDescription d = Giving(DroidType::card, ArtifactType::QuonMapKey, 4, 4, 4);
    d.mapKey = MapKey{false, 1, 2};
    return d;
}

// Sits in column 0 while the heroes of its cases walk up column 3: entering row 2 is enough to set
// it off. The page it opens has to be closed before the next move is taken, hence the Return and
// the wait in those moves.
DroidDescription HelpSensor() {
    DroidDescription d = Giving(DroidType::linecard, ArtifactType::DroidHelp, 0, 2, 1);
    d.droidHelpImage = "robot";
    return d;
}

// The button skills' boards: droids to freeze beside a terminal, a hidden container and a locked
// door (hero at (3, 2)); a turret that shoots along row 1 (hero at (8, 2)); mines, hidden
// containers and a door to jump past.
MapDescription FreezeBoard() {
    MapDescription map = Board(7, 5, 3, 2);
    // The tap cases aim at these cells by number: (5, 2) is the terminal, (4, 2) the hidden
    // container, (1, 1) the turret a row above the hero and (6, 2) the turret in the hero's own
    // row. Moving an entity changes what a tap in those cases tests.
    map.droids = {Facing(DroidType::turret, 6, 2, 0, true), Facing(DroidType::turret, 1, 1, 1, false),
                  Entry(DroidType::card, 5, 2, 3), Entry(DroidType::secretCard, 4, 2, 4),
                  Facing(DroidType::robot, 0, 4, 5, true)};
    map.blocks1 = {Entry(DroidType::blocked, 2, 2, 9)};
    return map;
}

MapDescription TurretRowBoard() {
    // The hero starts one row below the turret's line, so the first "up", from (8, 2) to (8, 1),
    // is what brings the two into the same row. A case can press its skill before that step, while
    // the hero is still unseen.
    return WithDroids(Board(9, 3, 8, 2), {Facing(DroidType::turret, 0, 1, 0, true)});
}

MapDescription SkillBoard() {
    MapDescription map = Board(7, 5, 3, 2);
    // The mine indices matter as well as the cells: index 1, at (5, 4), is the one a case later
    // ties to the door as its key and sets off with a tap.
    map.droids = {Facing(DroidType::robot, 0, 4, 0, true), Entry(DroidType::mine, 5, 4, 1),
                  Entry(DroidType::mine, 1, 0, 2), Entry(DroidType::mine, 6, 2, 3)};
    DroidDescription secret = Entry(DroidType::secretCard, 4, 2, 4);
    secret.artifactType = ArtifactType::QuonChip;
    secret.lootAmount = 1;
    // Two hidden containers, one beside the hero at (4, 2) with a chip in it and one at (1, 3)
    // that gives nothing, so searches can meet both kinds.
    map.secrets4 = {secret, Entry(DroidType::secretCard, 1, 3, 5)};
    // The door at (3, 0) is straight above the hero's start at (3, 2): it is the cell the
    // phase-door case taps first and cannot land on.
    map.blocks1 = {Entry(DroidType::blocked, 3, 0, 9)};
    return map;
}

// Metals that are the key of the door beside them, a scheme part, and the exit sensor under
// the exit at (3, 0).
MapDescription KeyDoorSensorExit() {
    // The walk "right right right up up" from (0, 2) needs every piece to work: the metals at (1,
    // 2) open door 9 at (2, 2), the scheme part lies at (3, 2), the sensor at (3, 1) opens the
    // exit, and the last step enters it at (3, 0). If the door stayed shut, the rest of the walk
    // would not reach the exit.
    MapDescription map = Board(4, 3, 0, 2);
    DroidDescription metals = Entry(DroidType::card, 1, 2, 1);
    metals.artifactType = ArtifactType::QuonMetall;
    metals.lootAmount = 3;
    DroidDescription scheme = Entry(DroidType::card, 3, 2, 2);
    scheme.artifactType = ArtifactType::QuonScheme;
    scheme.lootAmount = 1;
    scheme.ninjaDevice.Name = "Gadget";
    DroidDescription sensor = Entry(DroidType::linecard, 3, 1, 3);
    sensor.artifactType = ArtifactType::ExitTrigger;
    map.droids = {metals, scheme, sensor};
    map.blocks1 = {Entry(DroidType::blocked, 2, 2, 9)};
    map.keyTileConnections = {{1, 9}};
    return map;
}

// A terminal that ends the mission when it is taken, at (x, y).
DroidDescription Suit(std::int32_t x, std::int32_t y, std::int32_t index) {
    // Ends the mission through the outcome "suit", so the view's mission scene may be gone by the
    // time the results are compared.
    return Giving(DroidType::card, ArtifactType::QuonSuite, x, y, index);
}

// The table is built afresh on each call and read by position. A new case needs only an entry
// here; one put in the middle shifts the test numbers of those after it.
std::vector<Case> Cases() {
    const MapDescription row = Board(7, 13, 3, 12);
    return {
        {"walk, skip and rewind past patrols",
         WithDroids(row, {Facing(DroidType::robot, 0, 10, 0, true), Facing(DroidType::alerted, 6, 8, 1, false),
                          Facing(DroidType::fastalerted, 2, 6, 2, true)}),
         "up skip left rewind rewind right up backspace backspace backspace backspace space", "Reset one turn"},
        {"a crossing fails and the board is rebuilt",
         WithDroids(Board(7, 5, 3, 2), {Facing(DroidType::robot, 2, 2, 0, true)}),
         "left wait:3 up left down wait:3 skip", "Collision with security droid"},
        {"an alerted droid shoots on sight",
         WithDroids(Board(7, 5, 6, 4), {Facing(DroidType::alerted, 0, 3, 0, true)}),
         "up wait:3 left up", "Electric weapon damage"},
        {"a robot counts two sightings before it shoots",
         WithDroids(Board(9, 5, 8, 4), {Facing(DroidType::robot, 0, 3, 0, true)}),
         "up skip wait:3 skip", "Electric weapon damage"},
        {"diagonal steps by taps",
         WithDroids(Board(7, 9, 3, 8), {Facing(DroidType::robot, 0, 2, 0, true)}),
         "tap:4,7 tap:3,6 tap:3,5 tap:5,5", "",
         [](NinjaValues& nv, const auto&) {
             // Diagonal steps switched on without a device. From (3, 8) the taps at (4, 7) and (3,
             // 6) are diagonal, (3, 5) is straight ahead, and (5, 5) lies two columns away from
             // there.
             nv.diagonalStepActive = true;
             nv.diagonalStepLimit = 1;
         }},
        {"a steal hacks the droid beside the hero",
         WithDroids(Board(7, 5, 2, 2), {Facing(DroidType::turret, 3, 2, 0, true),
                                        Facing(DroidType::robot, 0, 0, 1, true)}),
         "skip skip skip skip rewind", "Drone hacked",
         [](NinjaValues& nv, const auto&) { nv.stealSteps = 3; }},
        {"a frozen droid sits its turns out",
         WithDroids(Board(7, 7, 3, 6), {Facing(DroidType::droidDisguise, 0, 1, 0, true)}),
         "skip skip skip skip skip rewind skip", "Reset one turn",
         [](NinjaValues&, const auto& entity) {
             // The freeze is set by hand, so both the flag and its remaining turns are needed. Two
             // turns against five skips let the droid thaw within the moves, and the rewind after
             // them takes back a later turn.
             entity(0).freezeTime = 2;
             entity(0).frozen = true;
         }},
        {"terminals give, a rewind takes back what they gave",
         WithDroids(Board(7, 5, 0, 4), {Giving(DroidType::card, ArtifactType::QuonMetall, 1, 4, 1, 3),
                                        Giving(DroidType::card, ArtifactType::smallBattery, 2, 4, 2, 1), SchemePart(),
                                        KeyCard(), Giving(DroidType::card, ArtifactType::powerBattery, 4, 3, 5)}),
         "right right right right rewind rewind right right up", "Suite battery recharged",
         [](NinjaValues& nv, const auto&) { nv.powerToUse = 0; }},
        {"sensors: a story note, a droid help, the exit opened and shut again",
         WithDroids(Board(7, 5, 3, 4), {Giving(DroidType::linecard, ArtifactType::ScenarioTrigger, 6, 3, 0),
                                        HelpSensor(), Giving(DroidType::linecard, ArtifactType::ExitTrigger, 3, 1, 2)}),
         "up enter wait:1 up enter wait:1 up rewind up up", "infra-red signature accepted - entrance opened"},
        {"five alarms set off the security system",
         WithDroids(Board(11, 3, 10, 2), {Facing(DroidType::robot, 0, 1, 0, true), Facing(DroidType::robot, 2, 1, 1, true),
                                          Facing(DroidType::robot, 4, 1, 2, true), Facing(DroidType::robot, 6, 1, 3, true),
                                          Facing(DroidType::robot, 7, 1, 4, true), Facing(DroidType::robot, 0, 0, 5, true)}),
         "up wait:3 skip", "5 alarms... Security system activated"},
        {"a turret shoots on its second sighting; the rewind aims it again",
         WithDroids(Board(7, 3, 6, 2), {Facing(DroidType::turret, 0, 1, 0, true)}),
         "up up down up backspace skip", "Electric weapon damage"},
        {"a hunter turns, chases, loses the hero and is rewound",
         WithDroids(Board(9, 3, 0, 2), {Facing(DroidType::hunter, 4, 1, 0, true)}),
         "up skip down skip backspace up skip skip", "Collision with security droid"},
        {"a radar's square sets off the security system",
         WithDroids(Board(5, 5, 0, 4), {[] {
                        // Built in a lambda called on the spot, since the helper has no argument
                        // for the radius. Radius 1 around (2, 2) reaches (1, 3), the cell "up
                        // right" brings the hero to from (0, 4).
                        DroidDescription radar = Facing(DroidType::droidRadar, 2, 2, 0, true);
                        radar.RadarRadius = 1;
                        return radar;
                    }()}),
         "up right skip skip backspace skip skip skip", "5 alarms... Security system activated"},
        {"a disguised robot fades, is rewound and shoots while hidden",
         WithDroids(Board(9, 3, 8, 2), {Facing(DroidType::droidDisguise, 0, 1, 0, true)}),
         "skip skip skip backspace skip up skip", "Electric weapon damage"},
        {"a mine is spotted, then stepped on",
         WithDroids(Board(7, 5, 3, 4), {Entry(DroidType::mine, 3, 2, 0), Entry(DroidType::mine, 5, 4, 1)}),
         "up up wait:3 up", "Collision with security droid"},
        {"a trap's volley takes the droid nearest its gun, then the hero",
         WithDroids(Board(9, 3, 3, 2), {Facing(DroidType::trap, 3, 1, 0, true), Facing(DroidType::robot, 4, 1, 1, true)}),
         "up skip wait:3 skip", "Electric weapon damage"},
        {"a train's row is safe only on the train's new cell",
         WithDroids(Board(7, 3, 3, 2), {Facing(DroidType::train, 2, 1, 0, true)}),
         "up down left up wait:3 skip", "Collision with security droid"},
        {"a rewind closes a door a hack opened", DoorBehindAKey(), "down down up down down rewind rewind rewind down",
         "Drone hacked",
         [](NinjaValues& nv, const auto& entity) {
             // One steal is armed and the carrier, entity 1, is frozen for six turns, which holds
             // it beside the hero's column while the steal is played. The hack then opens the
             // door, and the rewinds must shut it again.
             nv.stealSteps = 1;
             entity(1).freezeTime = 6;
             entity(1).frozen = true;
         }},
        // Steps and Space while it is open are not taken; Escape answers "no" and opens it again.
        {"invisibility hides the hero from a turret for its turns; a rewind gives them back",
         WithDroids(Board(7, 3, 6, 1), {Facing(DroidType::turret, 0, 1, 0, true)}),
         "key1 space space space rewind space", "Reset one turn", {},
         {{QuonDeviceIdentifier::Invisibility, 2}, {QuonDeviceIdentifier::PowerBank, 1}}},
        {"diagonal steps by the button run out", Board(7, 5, 3, 4), "key1 tap:4,3 tap:5,2 tap:6,1 rewind tap:6,1",
         "Reset one turn", {}, {{QuonDeviceIdentifier::Distorter, 1}}},
        {"a passive device gives diagonal steps on a board without entities", Board(7, 5, 3, 4),
         "tap:4,3 tap:5,2 rewind tap:6,3 tap:5,4", "Reset one turn", {}, {{QuonDeviceIdentifier::Distorter, 3}}},
        {"a killing DroneLink hacks the turret beside the hero",
         WithDroids(Board(7, 3, 2, 1), {Entry(DroidType::turret, 3, 1, 0)}),
         "key1 space rewind up down space", "Drone Disconnected", {},
         {{QuonDeviceIdentifier::Hack, 3}, {QuonDeviceIdentifier::PowerBank, 3}}},
        {"the compass, its search, a mine sensed two cells off and a battery charging from afar",
         [] {
             // Distances are the point of this board. From (3, 4) the mine at (5, 4) is two cells
             // to the side, from (3, 3) the one at (3, 1) is two cells ahead, and the battery at
             // (5, 6) is two cells from the start, never stepped on.
             MapDescription map = Board(7, 7, 3, 6);
             map.secrets4 = {Entry(DroidType::secretCard, 0, 0, 0)};
             map.mines5 = {Entry(DroidType::mine, 5, 4, 1), Entry(DroidType::mine, 3, 1, 2)};
             DroidDescription battery = Entry(DroidType::card, 5, 6, 3);
             battery.artifactType = ArtifactType::powerBattery;
             map.cards3 = {battery};
             return map;
         }(),
         "key1 up key4 up up rewind left", "Suite battery recharged", {},
         {{QuonDeviceIdentifier::WallScanner, 1}, {QuonDeviceIdentifier::ShellInductor, 3},
          {QuonDeviceIdentifier::DistantCharge, 2}, {QuonDeviceIdentifier::Shield, 1}}},
        {"the leave dialog takes only its answers",
         WithDroids(Board(7, 5, 3, 2), {Facing(DroidType::robot, 0, 0, 0, true)}),
         "escape right no right exit space escape up escape", ""},
        {"a key terminal opens the door on the way to the exit its sensor opens", KeyDoorSensorExit(),
         "right right right up up exit no", "infra-red signature accepted - entrance opened"},
        // The button skills, each pressed through its key and its targets tapped.
        {"a freeze: wrong taps, a droid a row off, a droid in the row", FreezeBoard(),
         "key1 tap:5,2 tap:2,2 tap:1,1 tap:6,2 skip rewind", "Choose droid", {},
         {{QuonDeviceIdentifier::Overcharger, 1}}},
        {"a wide freeze gives up after four misses", FreezeBoard(),
         "key1 tap:0,0 tap:0,0 tap:4,2 tap:0,3 key1 tap:1,1 skip", "Low energy", {},
         {{QuonDeviceIdentifier::Overcharger, 2}}},
        {"a mass freeze over three rows", FreezeBoard(), "key1 skip skip rewind skip", "Reset one turn", {},
         {{QuonDeviceIdentifier::Overcharger, 3}, {QuonDeviceIdentifier::PowerBank, 2}}},
        {"a reflecting shield takes the shooter off", TurretRowBoard(), "key1 up skip skip wait:2 skip", "", {},
         {{QuonDeviceIdentifier::Shield, 3}, {QuonDeviceIdentifier::PowerBank, 1}}},
        {"Return asks nothing while a reflected shot's kill is due", TurretRowBoard(), "key1 up skip enter skip", "", {},
         {{QuonDeviceIdentifier::Shield, 3}, {QuonDeviceIdentifier::PowerBank, 1}}},
        {"the hit after the shield's last charge kills", TurretRowBoard(), "key1 up skip skip skip wait:3 skip",
         "Electric weapon damage", {}, {{QuonDeviceIdentifier::Shield, 2}, {QuonDeviceIdentifier::PowerBank, 1}}},
        {"alarms taken back", TurretRowBoard(), "up key1 down up", "", {},
         {{QuonDeviceIdentifier::AlarmDegrade, 1}}},
        {"mines spotted by the detector", SkillBoard(), "key1 up left", "", {},
         {{QuonDeviceIdentifier::ShellInductor, 1}}},
        {"the scanner and its search", SkillBoard(), "key1 right key1", "nothing found", {},
         {{QuonDeviceIdentifier::WallScanner, 2}, {QuonDeviceIdentifier::PowerBank, 2}}},
        {"a search finds, a rewind keeps the mark of the empty cell", SkillBoard(),
         "key1 right key1 rewind down key1", "secret found", {}, {{QuonDeviceIdentifier::WallScanner, 1}}},
        {"a phase-door jump past a door it cannot land on", SkillBoard(), "key1 tap:3,0 tap:3,2 tap:5,0 skip rewind",
         "Reset one turn", {}, {{QuonDeviceIdentifier::PhaseDoor, 2}, {QuonDeviceIdentifier::PowerBank, 1}}},
        {"a mine as the key of a door, set off from afar",
         [] {
             MapDescription map = SkillBoard();
             // Makes mine 1, at (5, 4), the key of the door at (3, 0). The hero goes up twice from
             // (3, 2) afterwards, so the second step tries the very cell the door stood on.
             map.keyTileConnections = {{1, 9}};
             return map;
         }(),
         "key1 tap:5,4 up up", "choose target mine", {}, {{QuonDeviceIdentifier::ShellInductor, 2}}},
        {"a mine set off from afar", SkillBoard(), "key1 tap:4,4 tap:5,4 skip rewind", "choose target mine", {},
         {{QuonDeviceIdentifier::ShellInductor, 2}}},
        {"taps beyond the board's edges are no turn",
         WithDroids(Board(5, 5, 0, 0), {Facing(DroidType::robot, 0, 3, 0, true)}), "tap:-1,0 tap:0,-1 tap:-1,-1 skip",
         "", {}, {}, Turns(1)},
        {"a waiting phase door misses a cell beyond the board",
         WithDroids(Board(5, 5, 0, 0), {Facing(DroidType::robot, 0, 3, 0, true)}), "key1 tap:-1,0 tap:0,-1 tap:1,1",
         "", {}, {{QuonDeviceIdentifier::PhaseDoor, 2}, {QuonDeviceIdentifier::PowerBank, 1}}, Turns(1)},
        {"leaving through the open exit", KeyDoorSensorExit(), "right right right up up exit yes", "", {}, {},
         Outcome(MissionOutcome::exit)},
        {"an abort", WithDroids(Board(7, 5, 3, 2), {Facing(DroidType::robot, 0, 0, 0, true)}), "up exit yes", "", {}, {},
         Outcome(MissionOutcome::abort)},
        {"a suit taken ends the mission", WithDroids(Board(5, 3, 0, 1), {Suit(1, 1, 0)}), "right", "", {}, {},
         Outcome(MissionOutcome::suit)},
        {"a suit taken before a droid of the same turn reaches the hero",
         WithDroids(Board(5, 3, 0, 1), {Suit(1, 1, 0), Facing(DroidType::robot, 2, 1, 1, false)}), "right", "", {}, {},
         [](const MissionState& state) {
             // The robot at (2, 1) faces the hero across the suit's cell. Taking the suit has to
             // end the turn's business first: no kill message, and still the first attempt, which
             // shows that no rebuild took place.
             EXPECT_EQ(state.outcome, MissionOutcome::suit);
             EXPECT_TRUE(state.killMessages.empty());
             EXPECT_EQ(state.attempt, 1);
         }},
        // Tokens read alike on both paths.
        {"the skip, rewind and exit buttons miss while a skill waits for its target",
         WithDroids(Board(5, 5, 0, 0), {Facing(DroidType::robot, 0, 3, 0, true)}), "key1 skip rewind exit tap:1,1", "",
         {}, {{QuonDeviceIdentifier::PhaseDoor, 2}, {QuonDeviceIdentifier::PowerBank, 1}},
         [](const MissionState& state) {
             // Four presses follow the skill key, but only the tap at (1, 1) may count: one turn,
             // the hero moved from x = 0 to 1, and no leave dialog from the exit button.
             EXPECT_EQ(state.stepStorage.steps, 1);
             EXPECT_EQ(state.heroX, 1);
             EXPECT_FALSE(state.leaveDialog);
         }},
        {"Escape and Return close the pages a story sensor and a help sensor open",
         WithDroids(Board(7, 5, 3, 4), {Giving(DroidType::linecard, ArtifactType::ScenarioTrigger, 6, 3, 0),
                                        HelpSensor()}),
         "up escape wait:1 up enter wait:1 up", "", {}, {},
         [](const MissionState& state) {
             // Three steps up are three turns; the keys that close the pages add none. The leave
             // dialog must be shut because Escape, which opens it at other times, was used up by
             // the story page.
             EXPECT_EQ(state.stepStorage.steps, 3);
             EXPECT_TRUE(state.storyTold);
             EXPECT_FALSE(state.leaveDialog);
         }},
        {"Return on the exit cell closes the page it opened there",
         [] {
             // Going up from (4, 1) puts the hero on the exit cell and in the sensor's row at
             // once, so Return could mean either leaving or closing the page.
             MapDescription map = WithDroids(Board(5, 3, 4, 1), {Giving(DroidType::linecard, ArtifactType::ScenarioTrigger,
                                                                        0, 0, 0)});
             return map;
         }(),
         "up enter wait:1 left", "", {}, {},
         [](const MissionState& state) {
             // "up" and "left" are the two turns. Had Return been taken as a wish to leave, the
             // dialog would be open and the step left not accepted.
             EXPECT_EQ(state.stepStorage.steps, 2);
             EXPECT_FALSE(state.leaveDialog);
         }},
        {"a tutorial map shows no exit button off the open exit",
         [] {
             MapDescription map = Board(5, 3, 2, 2);
             // With this flag the exit press finds no button to hit, so only the step up counts as
             // a turn. Were the dialog to open, it would swallow that step.
             map.isTutorial = true;
             return map;
         }(),
         "exit up", "", {}, {}, Turns(1)},
        // The bar: a press that pays and takes the turn, one the suit cannot pay, an instant
        // one, and a second skill run with the first.
        {"skill presses, paid and refused",
         WithDroids(Board(7, 5, 3, 4), {Facing(DroidType::robot, 0, 2, 0, true)}),
         "key2 key1 up key3 key1 rewind key4", "Low energy", {},
         {{QuonDeviceIdentifier::AlarmDegrade, 1}, {QuonDeviceIdentifier::Shield, 2},
          {QuonDeviceIdentifier::WallScanner, 2}}},
    };
}

// The fixture already brings its own test base, so only the parameter interface is added. The
// parameter is a position in the table and not the case itself, which keeps it cheap to copy and
// print.
class RulesEquivalenceTest : public TurnTest, public ::testing::WithParamInterface<std::size_t> {};

// What the rules cannot know: the view's input gate and compass, the scene and the keeper.
nlohmann::ordered_json WithoutViewKeys(nlohmann::ordered_json dump) {
    for (const char* key : {"inputBlocked", "compass", "scene", "keeper"}) dump.erase(key);
    return dump;
}

// Sets up the same mission twice, plays the moves through the view and then on the bare rules
// state, and compares the two dumps. The case's own check and message come last, so that two runs
// that agree but miss the point still fail.
TEST_P(RulesEquivalenceTest, InputPathAndRulesEndAlike) {
    // A copy on purpose: the table is a temporary, and a reference into it would dangle after this
    // line.
    const Case c = Cases()[GetParam()];
    SCOPED_TRACE(c.name);

    const std::vector<NinjaDevice> devices = Crafted(game->keeper(), c.equipment);
    NinjaController& played = Start(c.map, devices);
    // The view's state after every command and rebuild: what it ended in once the mission is left.
    std::optional<MissionState> last;
    // Leaving ends the mission scene and takes the controller with it, so the state is copied out
    // after each accepted command. The last copy is then the one the mission was left in.
    played.commandAccepted = [&](const MissionCommand&) { last = played.State(); };
    // A rebuild comes from the view's timer and not from a command, so without this hook the copy
    // could be one attempt behind.
    played.boardRebuilt = [&] { last = played.State(); };
    // Made from the same map, devices and keeper as the view's mission, and before any move is
    // played, so both sides set out from equal states.
    MissionState state = NewMissionFromKeeper(c.map, devices, game->keeper(), 11);
    if (c.tweak) {
        // The return type is spelled out so that the lambda hands back the live values; a deduced
        // one would return a copy and the tweak would be lost. The line after it does the same
        // through the rules' own lookup.
        c.tweak(played.State().ninjaValues, [&](std::int32_t i) -> DroidValues& { return At(i)->values(); });
        c.tweak(state.ninjaValues, [&](std::int32_t i) -> DroidValues& { return state.Find(i)->values; });
    }
    Input(c.moves);
    // The last move may still be playing out in the view, a failure's two seconds included, while
    // the rules finish at once. Comparing without this pause would catch the view halfway.
    Pass(PlayTiming::kAfterLast);

    std::string error;
    PlayMovesRulesOnly(state, *ParseMoveTokens(c.moves, error));
    // There is a mission only while its scene is up. Once the moves have left it, the controller
    // must not be touched, and the copy kept by the hooks stands in for it.
    if (game->Mission() != nullptr) {
        // Compared as indented text, so a mismatch shows up as differing lines. The documents keep
        // the order of their keys, so that order has to agree as well.
        EXPECT_EQ(WithoutViewKeys(DumpMission(played)).dump(1), WithoutViewKeys(DumpState(state)).dump(1));
    } else {
        // Guards both ways the copy could mislead: no command was ever accepted, or the scene
        // closed for some other reason than leaving.
        ASSERT_TRUE(last && last->left) << "the mission scene ended without the mission being left";
        EXPECT_EQ(WithoutViewKeys(DumpState(*last)).dump(1), WithoutViewKeys(DumpState(state)).dump(1));
    }
    if (c.check) {
        // Runs on the rules' state only; the comparison above already ties the view's end to it.
        c.check(state);
    }
    if (*c.told != '\0') {
        const auto told = [&](const std::vector<std::string>& said) {
            return std::find(said.begin(), said.end(), c.told) != said.end();
        };
        // The text has to match a whole message, in either list, because a case may be about
        // something the hero is told or about a failure.
        EXPECT_TRUE(told(state.heroMessages) || told(state.killMessages)) << c.told;
    }
}

// The shipped hazards map, every kind on it, played both ways.
class ShippedMapEquivalenceTest : public TurnTest {};

TEST_F(ShippedMapEquivalenceTest, TheHazardsMapEndsAlikeBothWays) {
    ContentErrors errors;
    const std::optional<MapDescription> map =
        game->content().LoadMapFile(QUON_SOURCE_DIR "/content/maps/hazards.json", errors);
    ASSERT_TRUE(map) << errors.front().ToString();
    struct Line {
        const char* moves;
        const char* told;
    };
    // The first line ends in a failure, so the pause after it must cover the rebuild; the second
    // takes a turn back and walks on from there.
    const Line lines[] = {
        {"right right right right up", "Collision with security droid"},
        {"left left left up rewind right up right right right up", "Reset one turn"},
    };
    for (const Line& line : lines) {
        SCOPED_TRACE(line.moves);
        // A new mission for each line, so that nothing the first one did to the board carries over
        // into the second.
        NinjaController& played = Start(*map);
        MissionState state = NewMissionFromKeeper(*map, {}, game->keeper(), 11);
        Input(line.moves);
        Pass(PlayTiming::kAfterLast);
        std::string error;
        PlayMovesRulesOnly(state, *ParseMoveTokens(line.moves, error));
        // Neither line leaves the mission, so the controller is still there to be dumped and no
        // saved copy is needed.
        EXPECT_EQ(WithoutViewKeys(DumpMission(played)).dump(1), WithoutViewKeys(DumpState(state)).dump(1));
        const auto& said = state.heroMessages;
        const auto& killed = state.killMessages;
        EXPECT_TRUE(std::find(said.begin(), said.end(), line.told) != said.end() ||
                    std::find(killed.begin(), killed.end(), line.told) != killed.end())
            << line.told;
    }
}

// One test per entry, with the upper bound taken from the table itself. The tests are numbered,
// not named; the trace set at the start of the test prints the case's name when one fails.
INSTANTIATE_TEST_SUITE_P(Moves, RulesEquivalenceTest, ::testing::Range<std::size_t>(0, Cases().size()));

}  // namespace
}  // namespace quon::test
