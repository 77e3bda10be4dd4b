/*
 * Checks how a keeper's lasting state becomes a record, then bytes, then a file, and how it comes
 * back. ConvertDataForSave and ConvertDataFromSave are tested in memory, while SaveDataOnDisk and
 * LoadDataFromDisk go through a data folder held in memory or in a temporary directory. What
 * reaches the disk is the record in gameSave, so the tests refresh it from the keeper before
 * saving. The rule behind the file tests is that existing data is kept: a failed or refused write
 * leaves the old file as it was, and an unreadable file is renamed aside or, if that fails, left
 * in place.
 */
#include <gtest/gtest.h>

#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <filesystem>
#include <sstream>
#include <thread>

#include "engine/bounded_file.hpp"
#include "engine/data_folder.hpp"
#include "nrbf/save_record.hpp"
#include "progress/campaign_catalogue.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/save_file.hpp"
#include "progress_fixtures.hpp"

namespace quon {
namespace {

namespace fs = std::filesystem;
using test::Device;

// The device templates the saves of these tests are rebuilt from.
const Content& Templates() {
    // Built on first use and kept until the program ends, so keepers can be given a reference to
    // it. The Shield has three upgrade levels and the Hack two, which bounds the levels the tests
    // restore.
    static const Content content = test::DevicesContent(
        {Device("Shield", QuonDeviceIdentifier::Shield, 3), Device("Hack", QuonDeviceIdentifier::Hack, 2)});
    return content;
}

const CampaignCatalogue kNoCampaigns;

// A keeper in the middle of a game: devices, keys, statistics and records.
void Play(QuonLevelMapper& keeper) {
    // The catalogues must be set first: the two template lookups below are dereferenced directly,
    // and a lookup without a match gives null.
    keeper.UseCatalogues(Templates(), kNoCampaigns);
    NinjaDevice shield = *keeper.GetQuonDevicePrefab(QuonDeviceIdentifier::Shield);
    shield.schemePart[0] = shield.schemePart[3] = true;
    // The two devices differ in level, found parts and seen flag, so mixing them up while saving
    // or reading would show.
    QuonLevelMapper::LoadDeviceUpgrades(shield, 2);
    shield.seenByUser = true;
    NinjaDevice hack = *keeper.GetQuonDevicePrefab(QuonDeviceIdentifier::Hack);
    hack.schemePart[1] = true;
    QuonLevelMapper::LoadDeviceUpgrades(hack, 1);
    keeper.devicesAvailable = {shield};
    keeper.devicesToLoad = {hack};
    keeper.totalCollectedQuonMetals = 11;
    keeper.totalCollectedQuonBatteries = 7;
    keeper.totalCollectedQuonChips = 3;
    keeper.totalMapKeys = {{false, 1, 6}, {true, 2, 0}};
    keeper.mapStats = {{1, 0, 10, 2, 0, false, false}, {1, 1, 0, 5, 0, false, false}};
    keeper.tutorialSteps = {true, false, true, false, false};
    // Three campaigns are open but two unlocked, so the arrays cannot be exchanged unnoticed.
    // Campaigns count from 1, which leaves slot 0 false.
    keeper.campaignsOpen = {false, true, true, true, false, false, false, false, false};
    keeper.campaignsUnlocked = {false, true, true, false, false, false, false, false, false};
    keeper.currentCampaign = 2;
    keeper.ScenarioNote = 4;
    keeper.NotesCoverage = {"c1m0", "c1m1"};
    keeper.TovinNotesID = {101};
    keeper.DeviceHelpID = {7, 9};
    keeper.DroidHelpID = {3};
    keeper.InboxTarget = InboxTarget::gadgets;
}

// ---- Conversions ----

TEST(SaveConversion, EveryLastingValueComesBack) {
    QuonLevelMapper before;
    Play(before);
    // Goes through the bytes of the file format and not just the record, so a value dropped by the
    // writer or by the reader is noticed too.
    const engine::Bytes bytes = nrbf::WriteQuonSave(before.ConvertDataForSave());
    nrbf::Result<nrbf::QuonSave> read = nrbf::ReadQuonSave(bytes);
    ASSERT_TRUE(read) << read.error().ToString();

    QuonLevelMapper after;
    // A saved device holds its kind, found parts and upgrade count but no name or costs. Those
    // come from the templates, so the catalogues have to be in place before the record is
    // converted.
    after.UseCatalogues(Templates(), kNoCampaigns);
    after.ConvertDataFromSave(&read.value());

    ASSERT_EQ(after.devicesAvailable.size(), 1u);
    ASSERT_EQ(after.devicesToLoad.size(), 1u);
    EXPECT_EQ(after.devicesAvailable[0].Name, "Shield");
    EXPECT_EQ(after.devicesAvailable[0].schemePart, before.devicesAvailable[0].schemePart);
    EXPECT_EQ(after.devicesAvailable[0].GetLevel(), 2);
    EXPECT_TRUE(after.devicesAvailable[0].upgradeCosts[1].isActive);
    EXPECT_TRUE(after.devicesAvailable[0].seenByUser);
    EXPECT_EQ(after.devicesToLoad[0].GetLevel(), 1);
    EXPECT_EQ(after.totalCollectedQuonMetals, 11);
    EXPECT_EQ(after.totalCollectedQuonBatteries, 7);
    EXPECT_EQ(after.totalCollectedQuonChips, 3);
    EXPECT_EQ(after.totalMapKeys, before.totalMapKeys);
    EXPECT_EQ(after.mapStats, before.mapStats);
    EXPECT_EQ(after.tutorialSteps, before.tutorialSteps);
    EXPECT_EQ(after.campaignsOpen, before.campaignsOpen);
    EXPECT_EQ(after.campaignsUnlocked, before.campaignsUnlocked);
    EXPECT_EQ(after.currentCampaign, 2);
    // Play never sets this field. It is worked out from campaignsOpen, where three entries are
    // true.
    EXPECT_EQ(after.lastCampaign, 3);
    EXPECT_EQ(after.ScenarioNote, 4);
    EXPECT_EQ(after.NotesCoverage, before.NotesCoverage);
    EXPECT_EQ(after.TovinNotesID, before.TovinNotesID);
    EXPECT_EQ(after.DeviceHelpID, before.DeviceHelpID);
    EXPECT_EQ(after.DroidHelpID, before.DroidHelpID);
    EXPECT_EQ(after.InboxTarget, InboxTarget::gadgets);
}

TEST(SaveConversion, LastCampaignCountsOpenCampaigns) {
    QuonLevelMapper keeper;
    keeper.campaignsOpen = {false, true, true, true, false, false, false, false, false};
    const nrbf::QuonSave save = keeper.ConvertDataForSave();
    EXPECT_EQ(keeper.lastCampaign, 3);
    // The record stores the open count less one: 3 open campaigns are saved as 2, while the
    // keeper's own field holds 3. Reading counts campaignsOpen again, as the test below shows.
    EXPECT_EQ(save.LastCampaign, 2);
    EXPECT_FALSE(save.IsTutorialPassed) << "the writers set it";
}

struct ReadCampaignsCase {
    // How many entries are set to true, starting at index 1.
    std::size_t open;
    std::int32_t expectLast;
};

class ReadLastCampaign : public testing::TestWithParam<ReadCampaignsCase> {};

TEST_P(ReadLastCampaign, IsTheOpenCountAtMostSevenHoweverOftenItIsRead) {
    nrbf::QuonSave save;
    // Has at least the usual nine entries, and one more than the open count because index 0 stays
    // false: 10 open campaigns need 11 entries.
    std::vector<bool> open(std::max<std::size_t>(GetParam().open + 1, 9), false);
    for (std::size_t i = 1; i <= GetParam().open; ++i) open[i] = true;
    save.campaignsOpen = open;
    QuonLevelMapper keeper;
    keeper.ConvertDataFromSave(&save);
    EXPECT_EQ(keeper.lastCampaign, GetParam().expectLast);
    // The campaign list reads the save again on every visit.
    keeper.ConvertDataFromSave(&save);
    // A reader that added to lastCampaign instead of setting it would give a different number the
    // second time.
    EXPECT_EQ(keeper.lastCampaign, GetParam().expectLast) << "second read";
}

// The result is held between 1 and 7: 10 open campaigns give 7, and none open still gives 1.
INSTANTIATE_TEST_SUITE_P(Counts, ReadLastCampaign,
                         testing::Values(ReadCampaignsCase{1, 1}, ReadCampaignsCase{3, 3},
                                         ReadCampaignsCase{10, 7}, ReadCampaignsCase{0, 1}));

// A null record stands for a first run. The keeper's own nine campaign entries stay, and both
// campaign numbers are 1.
TEST(SaveConversion, NoRecordKeepsTheAuthoredStart) {
    QuonLevelMapper keeper;
    keeper.campaignsOpen = {false, true, false, false, false, false, false, false, false};
    keeper.ConvertDataFromSave(nullptr);
    EXPECT_EQ(keeper.lastCampaign, 1);
    EXPECT_EQ(keeper.currentCampaign, 1);
    EXPECT_EQ(keeper.campaignsOpen.size(), 9u);
}

TEST(SaveConversion, MissingListsBecomeEmptyAndMissingArraysKeepTheAuthoredOnes) {
    nrbf::QuonSave save;
    // reset() makes the field absent, which is a different state from a list that is present and
    // empty.
    save.DroidHelpID.reset();
    save.DeviceHelpID.reset();
    save.mapStats.reset();
    QuonLevelMapper keeper;
    // Holds an id beforehand, so that an empty list afterwards shows it was cleared and not just
    // left alone.
    keeper.DroidHelpID = {5};
    keeper.campaignsOpen = {false, true, false, false, false, false, false, false, false};
    keeper.ConvertDataFromSave(&save);
    EXPECT_TRUE(keeper.DroidHelpID.empty());
    EXPECT_TRUE(keeper.DeviceHelpID.empty());
    EXPECT_TRUE(keeper.mapStats.empty());
    // The test puts neither array into the record, so the keeper's nine campaign entries and five
    // tutorial steps must survive the conversion.
    EXPECT_EQ(keeper.campaignsOpen.size(), 9u);
    EXPECT_EQ(keeper.tutorialSteps.size(), 5u);
}

struct BadDeviceCase {
    const char* name;
    std::int32_t kind;
    // The saved number of crafted levels, which may be larger than the template allows.
    std::int32_t upgradesDone;
    std::size_t expectDevices;
    std::int32_t expectLevel;
    const char* expectMessage;
};

class SavedDevice : public testing::TestWithParam<BadDeviceCase> {};

// Each case saves one device and rebuilds it from a catalogue that knows the Shield alone. A count
// that is too high is lowered to the template's last level, while a kind without a template is
// left out of the list; both leave a message.
TEST_P(SavedDevice, IsRebuiltFromItsTemplate) {
    const BadDeviceCase& c = GetParam();
    nrbf::QuonSave save;
    save.devicesAvailable = std::vector<nrbf::QuonDeviceSave>{
        {c.kind, std::vector<bool>{true, true, true}, c.upgradesDone, false}};
    QuonLevelMapper keeper;
    std::ostringstream messages;
    // The keeper is given a plain pointer, so the stream has to stay alive through the calls that
    // may write to it.
    keeper.messages = &messages;
    static const Content shieldOnly = test::DevicesContent({Device("Shield", QuonDeviceIdentifier::Shield, 3)});
    keeper.UseCatalogues(shieldOnly, kNoCampaigns);
    keeper.ConvertDataFromSave(&save);
    ASSERT_EQ(keeper.devicesAvailable.size(), c.expectDevices);
    // A dropped device leaves the list empty, so index 0 may be read just when a device is
    // expected.
    if (c.expectDevices > 0) {
        EXPECT_EQ(keeper.devicesAvailable[0].GetLevel(), c.expectLevel);
    }
    EXPECT_NE(messages.str().find(c.expectMessage), std::string::npos) << messages.str();
}

// Kind 5 is the Shield. Kind 7 has a name but no template in this catalogue, so the message can
// call it Hack, while kind 42 has no name and appears as its number. Nine upgrades on a Shield
// with three levels become level 3.
INSTANTIATE_TEST_SUITE_P(
    Devices, SavedDevice,
    testing::Values(BadDeviceCase{"TwoUpgrades", 5, 2, 1, 2, ""},
                    BadDeviceCase{"MoreUpgradesThanLevels", 5, 9, 1, 3, "kept at level 3"},
                    BadDeviceCase{"KindWithoutTemplate", 7, 1, 0, 0, "device kind Hack has no device template"},
                    BadDeviceCase{"UnnamedKind", 42, 1, 0, 0, "device kind 42"}),
    [](const auto& p) { return std::string(p.param.name); });

// Both fields are plain numbers in the record and may match nothing the game knows. They fall back
// to campaign 1 and to InboxTarget::none, and the refused campaign number is reported.
TEST(SaveConversion, ACampaignThatDoesNotExistIsNotCurrent) {
    nrbf::QuonSave save;
    save.currentCampaign = 12;
    save.InboxTarget = 9;
    QuonLevelMapper keeper;
    std::ostringstream messages;
    keeper.messages = &messages;
    keeper.ConvertDataFromSave(&save);
    EXPECT_EQ(keeper.currentCampaign, 1);
    EXPECT_EQ(keeper.InboxTarget, InboxTarget::none);
    EXPECT_NE(messages.str().find("campaign 12"), std::string::npos);
}

// ---- The file ----

TEST(SaveFile, FirstRunHasNoFileAndTheFirstHubWritesOne) {
    test::KeeperWorld world;
    QuonLevelMapper& keeper = *world.keeper;
    // The order at start-up is to read the file and then convert whatever came back, even when
    // that is no record at all.
    keeper.gameSave = keeper.LoadDataFromDisk();
    keeper.ConvertDataFromSave(keeper.gameSave);
    EXPECT_FALSE(keeper.gameSave.has_value());
    EXPECT_EQ(keeper.lastCampaign, 1);
    EXPECT_EQ(keeper.currentCampaign, 1);

    keeper.gameSave = keeper.ConvertDataForSave();
    // ConvertDataForSave leaves this flag false, so it has to be set on the record after
    // converting and before writing.
    keeper.gameSave->IsTutorialPassed = true;
    ASSERT_TRUE(keeper.SaveDataOnDisk());
    std::optional<nrbf::QuonSave> read = keeper.LoadDataFromDisk();
    ASSERT_TRUE(read.has_value());
    EXPECT_TRUE(read->IsTutorialPassed);
    EXPECT_EQ(*read, *keeper.gameSave);
    // A missing file is an ordinary first run, so neither the load nor the save that follows has
    // anything to report.
    EXPECT_TRUE(world.messages.str().empty()) << world.messages.str();
}

TEST(SaveFile, AFailedWriteKeepsThePreviousSave) {
    auto folder = std::make_unique<engine::MemoryDataFolder>();
    // The world takes over the folder below. The reference stays usable after the move, because
    // moving a unique_ptr does not move the object it owns.
    engine::MemoryDataFolder& memory = *folder;
    test::KeeperWorld world(std::move(folder));
    QuonLevelMapper& keeper = *world.keeper;
    keeper.totalCollectedQuonChips = 1;
    keeper.gameSave = keeper.ConvertDataForSave();
    ASSERT_TRUE(keeper.SaveDataOnDisk());
    // A copy of the stored bytes, so it still shows the first save after the second attempt.
    const engine::Bytes good = *memory.Read(kSaveFile);

    memory.SetFailWrites(true);  // a full disk
    keeper.totalCollectedQuonChips = 2;
    keeper.gameSave = keeper.ConvertDataForSave();
    // The failure is told twice, by the return value and by a message, and the file still holds
    // the save with 1 chip.
    EXPECT_FALSE(keeper.SaveDataOnDisk());
    EXPECT_EQ(*memory.Read(kSaveFile), good);
    EXPECT_NE(world.messages.str().find("could not be saved"), std::string::npos);
}

// A record the reader would refuse is never written: the game would lose it at the next start.
TEST(SaveFile, ARecordTheReaderWouldRefuseIsNotWritten) {
    auto folder = std::make_unique<engine::MemoryDataFolder>();
    engine::MemoryDataFolder& memory = *folder;
    test::KeeperWorld world(std::move(folder));
    QuonLevelMapper& keeper = *world.keeper;
    keeper.gameSave = keeper.ConvertDataForSave();
    ASSERT_TRUE(keeper.SaveDataOnDisk());
    const engine::Bytes good = *memory.Read(kSaveFile);

    // Equal texts are written once, so the big save needs different ones.
    std::vector<std::string> seventeenMiB;
    // Makes 17 texts of exactly 1 MiB, one letter from 'a' to 'q' followed by 2^20 - 1 times 'n'.
    // Each is one character shorter than the text refused in the first case, so it is their sum
    // that goes past the file cap.
    for (char first = 'a'; first < 'a' + 17; ++first) seventeenMiB.push_back(first + std::string((1 << 20) - 1, 'n'));
    struct Case {
        const char* what;
        std::vector<std::string> notes;
        const char* says;
    } cases[] = {
        {"a text over the reader's string limit", {std::string((1 << 20) + 1, 'n')}, "could not be read back"},
        {"more than the file cap", seventeenMiB, "allowed for a saved game"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        nrbf::QuonSave save = *keeper.gameSave;
        save.NotesCoverage = c.notes;
        std::string error;
        // The record is refused while its bytes are being made, with the reason in error.
        // WriteSaveFile must pass that refusal on and leave the folder untouched.
        EXPECT_FALSE(SaveFileBytes(save, error));
        EXPECT_NE(error.find(c.says), std::string::npos) << error;
        std::ostringstream messages;
        EXPECT_FALSE(WriteSaveFile(memory, save, messages));
        EXPECT_NE(messages.str().find("the previous save is unchanged"), std::string::npos) << messages.str();
        EXPECT_EQ(*memory.Read(kSaveFile), good);
    }
}

// Gives each test an empty directory of its own and removes it afterwards. The name holds the
// process id and the test name, so tests running side by side do not share files.
class DamagedSave : public testing::Test {
protected:
    void SetUp() override {
        // A parameterised test's name holds a '/', which would make a folder inside the folder.
        std::string test = testing::UnitTest::GetInstance()->current_test_info()->name();
        std::ranges::replace(test, '/', '-');
        dir = fs::temp_directory_path() / ("quon-damaged-" + std::to_string(::getpid()) + "-" + test);
        // Process ids are reused, so a directory of the same name may be left from an earlier run.
        // Old damaged files in it would change the names the tests expect.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }

    void Put(const std::string& name, const std::string& text) {
        engine::FileDataFolder(dir).Write(name, engine::Bytes(text.begin(), text.end()));
    }
    // Returns a marker text when the file cannot be read, so a failed comparison says so instead
    // of stopping the test. Reading is bounded by the limit for saved games.
    std::string Get(const std::string& name) {
        std::string error;
        auto bytes = engine::ReadBoundedBytes(dir / name, engine::kSavedGameFile, error);
        return bytes ? std::string(bytes->begin(), bytes->end()) : "<missing>";
    }

    fs::path dir;
};

TEST_F(DamagedSave, IsRenamedAsideAndANewGameStarts) {
    Put("saveGame.sav", "not a save");
    test::KeeperWorld world(std::make_unique<engine::FileDataFolder>(dir));
    QuonLevelMapper& keeper = *world.keeper;
    keeper.gameSave = keeper.LoadDataFromDisk();
    keeper.ConvertDataFromSave(keeper.gameSave);
    EXPECT_FALSE(keeper.gameSave.has_value());
    EXPECT_EQ(keeper.lastCampaign, 1);
    // The file was renamed and not copied, so the normal name is free and the next save cannot
    // replace the damaged data.
    EXPECT_FALSE(fs::exists(dir / "saveGame.sav"));
    EXPECT_EQ(Get("saveGame.sav.damaged"), "not a save");
    EXPECT_NE(world.messages.str().find("kept as saveGame.sav.damaged"), std::string::npos)
        << world.messages.str();

    // Started again before any hub wrote a new save: a first run, nothing more is kept.
    world.messages.str("");
    EXPECT_FALSE(keeper.LoadDataFromDisk().has_value());
    EXPECT_TRUE(world.messages.str().empty()) << world.messages.str();
    EXPECT_FALSE(fs::exists(dir / "saveGame.sav.damaged.1"));

    keeper.gameSave = keeper.ConvertDataForSave();
    ASSERT_TRUE(keeper.SaveDataOnDisk());
    // The new save is readable under the normal name, and the damaged one beside it is still as it
    // was.
    EXPECT_TRUE(keeper.LoadDataFromDisk().has_value());
    EXPECT_EQ(Get("saveGame.sav.damaged"), "not a save");
}

struct DamagedNameCase {
    const char* name;
    std::vector<std::string> taken;  // damaged names already there
    const char* expectName;
};

// DamagedSave already derives from testing::Test, so the parameter is added through
// WithParamInterface; TestWithParam would bring in a second Test base.
class DamagedSaveName : public DamagedSave, public testing::WithParamInterface<DamagedNameCase> {};

TEST_P(DamagedSaveName, IsTheFirstFreeOne) {
    // The text of each file contains its own name, so one that was overwritten or exchanged is
    // recognised at the end.
    for (const std::string& name : GetParam().taken) Put(name, "older damage " + name);
    Put("saveGame.sav", "newer damage");
    std::ostringstream messages;
    engine::FileDataFolder folder(dir);
    // Reading is not free of side effects: a damaged file is renamed during this call, and keptAs
    // tells the name it was given.
    SaveFileRead read = ReadSaveFile(folder, messages);
    EXPECT_TRUE(read.damaged);
    EXPECT_EQ(read.keptAs, GetParam().expectName);
    EXPECT_EQ(Get(GetParam().expectName), "newer damage");
    EXPECT_FALSE(fs::exists(dir / "saveGame.sav"));
    for (const std::string& name : GetParam().taken) EXPECT_EQ(Get(name), "older damage " + name);
}

// The plain damaged name is tried first, then .1, then .2. In AGapIsFilled the plain name is free
// although .1 is taken, so it is used; the number in a name therefore does not tell which file is
// older.
INSTANTIATE_TEST_SUITE_P(
    Names, DamagedSaveName,
    testing::Values(DamagedNameCase{"NoneYet", {}, "saveGame.sav.damaged"},
                    DamagedNameCase{"OneThere", {"saveGame.sav.damaged"}, "saveGame.sav.damaged.1"},
                    DamagedNameCase{"TwoThere", {"saveGame.sav.damaged", "saveGame.sav.damaged.1"},
                                    "saveGame.sav.damaged.2"},
                    DamagedNameCase{"AGapIsFilled", {"saveGame.sav.damaged.1"}, "saveGame.sav.damaged"}),
    [](const auto& p) { return std::string(p.param.name); });

TEST_F(DamagedSave, TruncatedSaveIsDamagedToo) {
    QuonLevelMapper keeper;
    Play(keeper);
    engine::Bytes bytes = nrbf::WriteQuonSave(keeper.ConvertDataForSave());
    // Half of a well-formed save starts correctly, unlike the plain text used above, so a good
    // beginning must not be enough to accept a file.
    bytes.resize(bytes.size() / 2);
    engine::FileDataFolder folder(dir);
    ASSERT_TRUE(folder.Write("saveGame.sav", bytes));
    std::ostringstream messages;
    SaveFileRead read = ReadSaveFile(folder, messages);
    EXPECT_FALSE(read.save.has_value());
    EXPECT_EQ(read.keptAs, "saveGame.sav.damaged");
    EXPECT_NE(messages.str().find("not a readable saved game"), std::string::npos);
}

TEST(SaveFile, ADamagedSaveThatCannotBeRenamedIsNeverOverwritten) {
    auto folder = std::make_unique<engine::MemoryDataFolder>();
    engine::MemoryDataFolder& memory = *folder;
    const engine::Bytes garbage{1, 2, 3};
    // The bytes have to be stored before writes are made to fail, or there would be no damaged
    // file to find.
    ASSERT_TRUE(memory.Write(kSaveFile, garbage));
    memory.SetFailWrites(true);  // a read-only folder: the rename fails
    test::KeeperWorld world(std::move(folder));
    QuonLevelMapper& keeper = *world.keeper;
    // The caller gets no record, just as on a first run. The keeper must still remember the
    // difference, because the damaged file keeps the save's normal name.
    EXPECT_FALSE(keeper.LoadDataFromDisk().has_value());
    EXPECT_NE(world.messages.str().find("could not be renamed"), std::string::npos) << world.messages.str();
    memory.SetFailWrites(false);  // writable again, but the damaged file is the only copy
    keeper.gameSave = keeper.ConvertDataForSave();
    // The folder would accept this write, so the refusal comes from what the earlier load found.
    // Without it the new save would replace the damaged bytes.
    EXPECT_FALSE(keeper.SaveDataOnDisk());
    EXPECT_EQ(*memory.Read(kSaveFile), garbage);
    EXPECT_FALSE(memory.Exists("saveGame.sav.damaged"));
    EXPECT_NE(world.messages.str().find("the game is not saved"), std::string::npos);
}

// A writer killed while its temporary file exists (after it began writing, before the rename)
// leaves the previous save whole.
TEST_F(DamagedSave, AWriterKilledBeforeTheRenameLeavesThePreviousSave) {
    QuonLevelMapper keeper;
    Play(keeper);
    const nrbf::QuonSave previous = keeper.ConvertDataForSave();
    engine::FileDataFolder folder(dir);
    // A complete save must be in place before the child starts, since its survival is what the
    // test checks.
    ASSERT_TRUE(WriteSaveFile(folder, previous, std::cerr));

    // Big saves, so that writing one takes long enough to be caught in the middle.
    nrbf::QuonSave big = previous;
    big.mapStats->assign(200000, nrbf::MapStats{1, 2, 3, 4, 0, false, false});
    // The child gets its own copy of the folder object, but both processes use the same directory
    // on disk, so the parent can watch the files the child makes.
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) {
        // The loop has no exit and the child is ended by the signal below. It therefore does not
        // go on to run the rest of the test or the fixture's clean-up as a second process.
        for (;;) WriteSaveFile(folder, big, std::cerr);
    }
    // Each save writes a temporary file of its own name, "saveGame.sav.tmp-PID-N".
    auto writing = [&] {
        // The child creates and renames files during this walk. The error_code forms are used so
        // that an entry which has just gone does not throw.
        std::error_code ec;
        for (fs::directory_iterator it(dir, ec), end; !ec && it != end; it.increment(ec)) {
            if (it->path().filename().string().starts_with("saveGame.sav.tmp-") && fs::file_size(it->path(), ec) > 0) {
                return true;
            }
        }
        return false;
    };
    // A steady clock is not moved by changes to the system time. The limit of 20 seconds ends the
    // wait if no temporary file is ever seen.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    bool caught = false;
    while (std::chrono::steady_clock::now() < deadline) {
        if (writing()) {
            caught = true;
            break;
        }
        // The pause is short because a temporary file exists just until its rename, and a slow
        // poll could miss it.
        std::this_thread::sleep_for(std::chrono::microseconds(50));
    }
    ::kill(child, SIGKILL);
    ::waitpid(child, nullptr, 0);
    // The child has been killed and waited for before this check can leave the test, so no writer
    // is left behind and the directory no longer changes while it is read.
    ASSERT_TRUE(caught) << "the writer was never seen mid-save";

    std::ostringstream messages;
    SaveFileRead read = ReadSaveFile(folder, messages);
    ASSERT_TRUE(read.save.has_value()) << messages.str();
    // Both are whole saves. The child may have completed some rounds of its loop before it was
    // caught, and then the file holds the big save; a partial or mixed record is what must not
    // appear.
    EXPECT_TRUE(*read.save == previous || *read.save == big);
    EXPECT_FALSE(fs::exists(dir / "saveGame.sav.damaged"));
}

}  // namespace
}  // namespace quon
