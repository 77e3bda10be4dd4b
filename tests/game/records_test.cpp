// The records viewer through the player's presses: which section it opens on, the entries
// each section lists from the keeper's records, what the chosen entry shows, and where its
// links lead.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "progress/map_stats.hpp"
#include "screen_flow.hpp"
#include "screens/records_viewer.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::test {
namespace {

using RecordsTest = ScreenFlowTest;

// Keeps the order of the dump, so comparing the result checks the order of the entries as well as
// their names. The screen must have an "entries" array, since operator[] on a const json may not
// be used with a missing key. An empty array gives an empty vector.
std::vector<std::string> Names(const nlohmann::ordered_json& screen) {
    std::vector<std::string> names;
    for (const auto& entry : screen["entries"]) names.push_back(entry["name"]);
    return names;
}

TEST_F(RecordsTest, TheStoryListsTheNotesToldSoFar) {
    struct Case {
        std::int32_t told;
        std::vector<std::string> entries;
        Json selected;
        const char* title;
        const char* text;  // its opening words
        const char* colour;
    };
    // A freshly opened screen chooses the newest note listed: three told give index 2. Nine told
    // still list only five entries, so the choice is 4 and not 8. With none told there is nothing
    // to choose, hence the null, and placeholder texts stand in.
    const std::vector<Case> cases{
        {0, {}, nullptr, NinjaInfo::kNoData, NinjaInfo::kRecordingSoon, "#ffffff"},
        {3, {"Wake-up", "Power deck", "The Quon"}, 2, "The Quon", "", "#ffd65a"},
        {9, {"Wake-up", "Power deck", "The Quon", "Voices", "Command"}, 4, "Command signal", "", "#ffd65a"},
    };
    for (const Case& c : cases) {
        keeper().ScenarioNote = c.told;
        const Json screen = Open(kRecordsScene)["screen"];
        EXPECT_EQ(screen["section"], "story") << c.told;
        const std::vector<std::string> names = Names(screen);
        ASSERT_EQ(names.size(), c.entries.size()) << c.told;
        // rfind with position 0 can match only at the start, so the expected name need only be a
        // prefix of the listed one.
        for (std::size_t i = 0; i < names.size(); ++i) EXPECT_EQ(names[i].rfind(c.entries[i], 0), 0u) << names[i];
        EXPECT_EQ(screen["selected"], c.selected) << c.told;
        EXPECT_EQ(screen["title"], c.title) << c.told;
        EXPECT_EQ(screen["text"].get<std::string>().rfind(c.text, 0), 0u) << screen["text"];
        EXPECT_EQ(screen["textColor"], c.colour) << c.told;
        EXPECT_EQ(screen["lastPos"], game->content().Notes().story.size()) << "the story scrolls by every story note, told or not";
    }
}

TEST_F(RecordsTest, TheMailOpensItsSectionOnce) {
    struct Case {
        InboxTarget target;
        Json section;
    };
    const std::vector<Case> cases{
        {InboxTarget::gadgets, "gadgets"},
        {InboxTarget::droids, nullptr},
        {InboxTarget::none, "story"},
    };
    keeper().DeviceHelpID = {201, 203};
    for (const Case& c : cases) {
        keeper().InboxTarget = c.target;
        const Json screen = Open(kRecordsScene)["screen"];
        EXPECT_EQ(screen["section"], c.section);
        // Opening the screen uses up the target, so the next opening falls back to the story, as
        // the last case shows.
        EXPECT_EQ(keeper().InboxTarget, InboxTarget::none);
        if (c.target == InboxTarget::droids) {
            EXPECT_TRUE(screen["title"].is_null() && screen["helpPage"].is_null()) << "nothing is chosen yet";
        }
        if (c.target == InboxTarget::gadgets) {
            EXPECT_EQ(Names(screen), (std::vector<std::string>{"Overcharger", "Phase Door"}));
            EXPECT_EQ(screen["selected"], 1) << "the newest page is shown";
            EXPECT_EQ(screen["helpPage"], "help_phasedoor");
            EXPECT_EQ(screen["factoryLink"], true);
            EXPECT_TRUE(screen["title"].is_null()) << "a help page stands in for the note's title and text";
        }
    }
}

// Here the target is set before the hub opens and must last until the inbox press, which carries
// it to the records; the test above opens the records directly.
TEST_F(RecordsTest, TheHubsLitMailOpensTheNewestGadgetAndBackLeadsToTheHub) {
    keeper().DeviceHelpID = {201, 203};
    keeper().InboxTarget = InboxTarget::gadgets;
    Open("cmp01");
    const Json screen = Play("press:inbox")["screen"];
    EXPECT_EQ(screen["section"], "gadgets");
    EXPECT_EQ(screen["helpPage"], "help_phasedoor");
    EXPECT_EQ(keeper().InboxTarget, InboxTarget::none);
    EXPECT_EQ(Play("press:back")["scene"], "cmp01");
}

TEST_F(RecordsTest, SectionsListTheirPagesAndPassOverUnknownIds) {
    struct Case {
        const char* name;
        const char* press;
        std::vector<std::int32_t> ids;  // the keeper list the section reads
        std::vector<std::string> entries;
        Json selected;
        Json helpPage;
    };
    // The pages the security section always lists, before the kinds the player has met.
    const std::vector<std::string> fixed{"Alarms", "Rewind", "Wall trap", "Locked door", "Terminals and containers",
                                         "Hidden container", "Sensors"};
    std::vector<std::string> fixedThenTurret = fixed;
    fixedThenTurret.push_back("Turret");
    // Ids without a page are dropped, and the choice counts in the list that remains: 101, 999,
    // 104 give two entries with 1 chosen, not 2. The security section puts its seven fixed pages
    // first, so the turret for 305 gets index 7, and the unknown 997 after it does not take the
    // choice away. With no known kind nothing is chosen, though the fixed pages are listed.
    const std::vector<Case> cases{
        {"notes", "press:notes", {101, 999, 104}, {"Tovin: maintenance shift", "Tovin: last entry"}, 1, nullptr},
        {"notes, none known", "press:notes", {999}, {}, nullptr, nullptr},
        {"gadgets", "press:gadgets", {998, 205}, {"Deflector"}, 0, "help_shield"},
        {"gadgets, none known", "press:gadgets", {998}, {}, nullptr, nullptr},
        {"security, fixed pages first", "press:security", {305, 997}, fixedThenTurret, 7, "help_droid_turret"},
        {"security, no kind met yet", "press:security", {}, fixed, nullptr, nullptr},
        {"security, only unknown kinds", "press:security", {997}, fixed, nullptr, nullptr},
    };
    for (const Case& c : cases) {
        // Each case fills just the list its section reads and empties the other two, so that
        // nothing is left over from the case before. The press is a char pointer, so one side is
        // made a std::string to compare the text and not the addresses.
        keeper().TovinNotesID = c.press == std::string("press:notes") ? c.ids : std::vector<std::int32_t>{};
        keeper().DeviceHelpID = c.press == std::string("press:gadgets") ? c.ids : std::vector<std::int32_t>{};
        keeper().DroidHelpID = c.press == std::string("press:security") ? c.ids : std::vector<std::int32_t>{};
        Open(kRecordsScene);
        const Json screen = Play(c.press)["screen"];
        EXPECT_EQ(Names(screen), c.entries) << c.name;
        EXPECT_EQ(screen["selected"], c.selected) << c.name;
        EXPECT_EQ(screen["helpPage"], c.helpPage) << c.name;
        if (c.press == std::string("press:notes") && c.entries.empty()) {
            EXPECT_EQ(screen["title"], NinjaInfo::kNoData) << c.name;
        }
        if (c.press == std::string("press:security")) {
            EXPECT_EQ(screen["factoryLink"], false) << "the factory builds devices, not droids";
        }
    }
}

TEST_F(RecordsTest, AnEntryShowsWhatItHolds) {
    keeper().ScenarioNote = 3;
    Open(kRecordsScene);
    // Entries are numbered from 0, oldest first. With the same three notes and no press, entry 2
    // is chosen and its text is #ffd65a; the older entry pressed here has the plain #ffffff.
    const Json screen = Play("press:entry_0")["screen"];
    EXPECT_EQ(screen["selected"], 0);
    EXPECT_EQ(screen["title"], "Wake-up log");
    EXPECT_EQ(screen["textColor"], "#ffffff");
}

TEST_F(RecordsTest, ALongListScrollsByDrag) {
    for (std::int32_t id = 201; id <= 211; ++id) keeper().DeviceHelpID.push_back(id);
    keeper().InboxTarget = InboxTarget::gadgets;
    Json screen = Open(kRecordsScene)["screen"];
    ASSERT_EQ(screen["entries"].size(), 11u);
    EXPECT_EQ(screen["selected"], 10);
    EXPECT_EQ(screen["shownEntries"].back(), 10) << "the chosen entry is in view";
    EXPECT_EQ(screen["more"], (Json{{"above", true}, {"below", false}}));
    EXPECT_LT(screen["shownEntries"].size(), 11u);
    // The drag runs between the first and last entries shown now, so the test does not depend on
    // how many rows fit the screen.
    const std::string first = std::to_string(screen["shownEntries"].front().get<int>());
    const std::string last = std::to_string(screen["shownEntries"].back().get<int>());
    screen = Play("drag:entry_" + first + ">entry_" + last)["screen"];
    EXPECT_EQ(screen["scroll"], 0);
    EXPECT_EQ(screen["shownEntries"].front(), 0) << "pulled down as far as it goes, the first entry is in view";
    EXPECT_EQ(screen["more"], (Json{{"above", false}, {"below", true}}));
    EXPECT_EQ(screen["selected"], 10) << "a drag is no press";
}

TEST_F(RecordsTest, TheMouseWheelScrollsTheList) {
    for (std::int32_t id = 201; id <= 211; ++id) keeper().DeviceHelpID.push_back(id);
    keeper().InboxTarget = InboxTarget::gadgets;
    const Json screen = Open(kRecordsScene)["screen"];
    // Queues one wheel event stamped with the engine's current real time, then lets 0.1 s run so
    // that the screen can take it in before the dump. Positive notches move towards the first
    // entry. The scroll carries over from call to call, so the turn by two must come first, from
    // the position the list opened at.
    const auto turn = [&](float notches) {
        game->engine().inputQueue().Push(engine::InputEvent::Wheel(notches, game->engine().clock().realTime()));
        return Play("wait:0.1")["screen"];
    };
    const Json up = turn(2);
    // Two notches need two entries hidden above, so at most nine of the eleven may be in view at
    // the start.
    EXPECT_EQ(up["shownEntries"].front(), screen["shownEntries"].front().get<int>() - 2) << "a notch is an entry";
    EXPECT_EQ(turn(100)["shownEntries"].front(), 0) << "no further than the first entry";
    EXPECT_EQ(turn(-100)["shownEntries"].back(), 10) << "nor below the last";
}

std::vector<std::string> ControlNames(const nlohmann::ordered_json& dump) {
    std::vector<std::string> names;
    for (const auto& control : dump["controls"]) names.push_back(control["name"]);
    return names;
}

// Every note of a long list is listed; the ones in view, and only those, take a press, and a
// drag brings the earlier ones into view, pressable in their turn.
TEST_F(RecordsTest, AThousandNotesListAndScrollWithOnlyTheShownOnesPressable) {
    constexpr std::int32_t kNotes = 1000;
    NoteCatalogue notes = game->content().Notes();
    notes.tovinNotes.clear();
    keeper().TovinNotesID.clear();
    for (std::int32_t id = 0; id < kNotes; ++id) {
        Note note;
        note.ID = 5000 + id;
        note.Title = "Note " + std::to_string(id);
        notes.tovinNotes.push_back(std::make_shared<const Note>(note));
        keeper().TovinNotesID.push_back(note.ID);
    }
    // Kept past the test, since the game goes after it.
    static Content content;
    // A static is initialised once, while this assignment happens each time the test runs, so a
    // repeat in one process gets its notes anew. The local notes are moved from and must not be
    // read below.
    content = Content(std::move(notes), game->content().Devices());
    keeper().UseCatalogues(content, game->campaigns());
    Open(kRecordsScene);
    Json dump = Play("press:notes");
    ASSERT_EQ(dump["screen"]["entries"].size(), static_cast<std::size_t>(kNotes));
    EXPECT_EQ(dump["screen"]["entries"].back()["name"], "Note 999");
    EXPECT_EQ(dump["screen"]["selected"], kNotes - 1);

    // Holds the controls named "entry N" against shownEntries in order, so an entry out of view
    // that has a control fails just as a shown one without it does. N is the index in the list,
    // not the note's ID: the last note is entry 999 with ID 5999.
    auto expectPressableAsShown = [](const Json& d) {
        std::vector<std::string> entries;
        for (const std::string& name : ControlNames(d)) {
            if (name.rfind("entry ", 0) == 0) entries.push_back(name);
        }
        std::vector<std::string> shown;
        for (const auto& k : d["screen"]["shownEntries"]) shown.push_back("entry " + std::to_string(k.get<int>()));
        EXPECT_EQ(entries, shown);
    };
    const Json shown = dump["screen"]["shownEntries"];
    ASSERT_GT(shown.size(), 2u);
    EXPECT_EQ(shown.back(), kNotes - 1) << "the list opens at its newest note";
    expectPressableAsShown(dump);

    const int top = shown.front(), bottom = shown.back();
    dump = Play("drag:entry_" + std::to_string(top) + ">entry_" + std::to_string(bottom));
    const Json after = dump["screen"]["shownEntries"];
    EXPECT_LT(after.front().get<int>(), top) << "pulled down, the list shows earlier notes";
    expectPressableAsShown(dump);
    // This entry was above the view before the drag, so the press proves that entries scrolled
    // into view work. Its index equals the number in its title because the notes were added in
    // that order.
    dump = Play("press:entry_" + std::to_string(after.front().get<int>()));
    EXPECT_EQ(dump["screen"]["selected"], after.front());
    EXPECT_EQ(dump["screen"]["title"], "Note " + std::to_string(after.front().get<int>()));
}

TEST_F(RecordsTest, LinksLeadWhereTheySay) {
    // Back leads to the hub of the current campaign, so 2 gives cmp02.
    keeper().currentCampaign = 2;
    Open(kRecordsScene);
    EXPECT_EQ(Play("press:back")["scene"], "cmp02");

    // The factory link belongs to the gadgets section, so one gadget is made known and the mail
    // target opens the records there.
    keeper().DeviceHelpID = {201};
    keeper().InboxTarget = InboxTarget::gadgets;
    Open(kRecordsScene);
    EXPECT_EQ(Play("press:craft_link")["scene"], kFactoryScene);
}

}  // namespace
}  // namespace quon::test
