/*
 * Exercises the engine's random numbers, atomic and bounded file access, data folders, preferences
 * and analytics, mostly against real files, links, pipes and devices on a Unix system. Tests that
 * touch the disk work in a private folder made by a fixture and removed afterwards. Atomic writes
 * and bounded reads are tested first on their own, then the data folders, preferences and
 * analytics are checked for the same refusals. Data folder tests run one body over a disk folder
 * and a memory folder, so both must keep the same rules. Where a process limit, a dead process or
 * a second writer is needed, the test forks, and the child reports only through its exit code.
 */
#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <algorithm>
#include <csignal>
#include <cstring>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <functional>
#include <set>
#include <vector>
#include <sstream>

#include "engine/analytics.hpp"
#include "engine/atomic_file.hpp"
#include "engine/bounded_file.hpp"
#include "engine/data_folder.hpp"
#include "engine/preferences.hpp"
#include "engine/printable.hpp"
#include "engine/random.hpp"

using namespace quon::engine;
namespace fs = std::filesystem;

namespace {

// Gives each test an empty folder of its own. A forked child must leave through _exit(), because
// returning from the test body would run TearDown and delete the folder while the parent still
// uses it.
struct TempDir : ::testing::Test {
    fs::path dir;
    void SetUp() override {
        // The process id keeps test programs running at the same time apart, and the test name
        // keeps the tests of one program apart.
        dir = fs::temp_directory_path() / ("quon_engine_" + std::to_string(::getpid()) + "_" +
                                           ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // A killed run never reaches TearDown and process ids are reused, so a folder of this name
        // may already exist. Clearing it first matters because several tests count the entries
        // they find.
        fs::remove_all(dir);
        fs::create_directories(dir);
    }
    void TearDown() override { fs::remove_all(dir); }
    // A file that cannot be opened reads as an empty string, so comparing with a non-empty text
    // also fails when the file is missing. Don't call it on a pipe, since opening one for reading
    // waits for a writer.
    static std::string Text(const fs::path& p) {
        std::ifstream in(p);
        return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
    }
    static Bytes B(std::string_view s) { return Bytes(s.begin(), s.end()); }
};

}  // namespace

TEST(Random, SameSeedSameSequenceAndKnownFirstValues) {
    Random a(42), b(42), c(43);
    for (int i = 0; i < 100; ++i) EXPECT_EQ(a.NextU32(), b.NextU32());
    Random d(42);
    // A fresh generator is needed here: a and b are already 100 draws along, while c has not been
    // drawn from, so only d and c compare first value with first value.
    EXPECT_NE(d.NextU32(), c.NextU32());
    // The reference generator's published first outputs for seed 42: any change to the generator
    // would change every recorded run.
    Random e(42);
    for (std::uint32_t expected : {0xa15c02b7u, 0x7b47f409u, 0xba1d3330u, 0x83d2f293u}) EXPECT_EQ(e.NextU32(), expected);
}

TEST(Random, RangesStayInsideTheirBounds) {
    Random r(1);
    std::set<int> seen;
    for (int i = 0; i < 2000; ++i) {
        // The integer range leaves out its upper end: Range(-2, 3) may give -2, -1, 0, 1 or 2,
        // which are the five values counted after the loop.
        const int v = r.Range(-2, 3);
        EXPECT_GE(v, -2);
        EXPECT_LT(v, 3);
        seen.insert(v);
        // Unlike the integer form, the float form may return its upper end, so the check below is
        // EXPECT_LE.
        const float f = r.Range(0.5f, 1.5f);
        EXPECT_GE(f, 0.5f);
        EXPECT_LE(f, 1.5f);
    }
    // With 2000 draws over five values each one should turn up, and the fixed seed makes the
    // outcome the same on every run.
    EXPECT_EQ(seen.size(), 5u);
    // An empty range (4, 4) and a reversed one (4, 1) both give the first argument.
    EXPECT_EQ(r.Range(4, 4), 4);
    EXPECT_EQ(r.Range(4, 1), 4);
    EXPECT_EQ(r.Range(2.5f, 2.5f), 2.5f);
    // The width of this range is 4294967295, which does not fit in an int, so a plain int
    // subtraction of the bounds would overflow.
    EXPECT_GE(r.Range(std::numeric_limits<int>::min(), std::numeric_limits<int>::max()), std::numeric_limits<int>::min());
}

TEST_F(TempDir, AtomicWriteReplacesTheFileAndLeavesNoTemporary) {
    const fs::path file = dir / "saveGame.sav";
    ASSERT_TRUE(WriteFileAtomically(file, B("first")));
    // The mode is changed between the two saves, so the second has to carry it over to the
    // replaced file. A new file would otherwise get whatever mode it was created with.
    ASSERT_EQ(::chmod(file.c_str(), 0600), 0);
    ASSERT_TRUE(WriteFileAtomically(file, B("second")));
    EXPECT_EQ(Text(file), "second");
    EXPECT_EQ(fs::status(file).permissions(), fs::perms::owner_read | fs::perms::owner_write);  // kept as it was
    // Counts everything in the folder, so a leftover temporary is noticed whatever its name is.
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
    std::string error;
    auto read = ReadBoundedBytes(file, kSavedGameFile, error);
    ASSERT_TRUE(read) << error;
    EXPECT_EQ(*read, B("second"));
    EXPECT_FALSE(ReadBoundedBytes(dir / "missing", kSavedGameFile, error));
    EXPECT_EQ(error, "no such file");
}

// Whatever stands at the target or at the old fixed temporary name is left exactly as it was:
// a link's target gets no bytes, a device or pipe is not replaced, a missing folder is not made.
TEST_F(TempDir, AtomicWriteRefusesSpecialFilesAndFollowsNoLink) {
    // Lies beside the folder used for the cases, not in it, so it outlasts the clean-up after each
    // case and can be checked every time.
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "not yours";
    struct Case {
        const char* name;
        // Puts the obstacle in place before the write. It gets the target path inside a new, empty
        // folder, and some cases capture the outer paths to build their links.
        std::function<void(const fs::path& target)> prepare;
        bool written;
        // For successful cases this is empty, and an empty string is found in any string, so the
        // shared check on the message passes for them.
        const char* error;  // a piece of the message, which names the path
    };
    const Case cases[] = {
        {"absent", [](const fs::path&) {}, true, ""},
        {"link at the old temporary name",
         [&](const fs::path& t) { fs::create_symlink(outside, fs::path(t).concat(".tmp")); }, true, ""},
        {"pipe at the old temporary name",
         [](const fs::path& t) { ASSERT_EQ(::mkfifo(fs::path(t).concat(".tmp").c_str(), 0600), 0); }, true, ""},
        {"link at the target", [&](const fs::path& t) { fs::create_symlink(outside, t); }, false, "symbolic link"},
        {"dangling link at the target", [&](const fs::path& t) { fs::create_symlink(dir / "nowhere", t); }, false,
         "symbolic link"},
        {"pipe at the target", [](const fs::path& t) { ASSERT_EQ(::mkfifo(t.c_str(), 0600), 0); }, false, "pipe"},
        {"folder at the target", [](const fs::path& t) { fs::create_directory(t); }, false, "a folder is in the way"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const fs::path folder = dir / "case";
        fs::create_directory(folder);
        const fs::path target = folder / "saveGame.sav";
        c.prepare(target);
        // symlink_status() looks at the link and not at what it points to, so a link that was
        // swapped for a regular file shows up as a changed type.
        const fs::file_status before = fs::symlink_status(target);
        const IoResult r = WriteFileAtomically(target, B("bytes"));
        EXPECT_EQ(r.ok, c.written) << r.error;
        EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        if (c.written) {
            EXPECT_TRUE(fs::is_regular_file(fs::symlink_status(target)));
            EXPECT_EQ(Text(target), "bytes");
        } else {
            // The message must name the full target path, so that a player can tell which file is
            // in the way.
            EXPECT_NE(r.error.find(target.string()), std::string::npos) << r.error;
            EXPECT_EQ(fs::symlink_status(target).type(), before.type());
        }
        EXPECT_EQ(Text(outside), "not yours");
        std::size_t left = 0;  // the target and what the case put there, no temporary
        // Each name other than the old temporary adds one. A link or pipe planted at
        // saveGame.sav.tmp is therefore not counted, while a temporary left under another name
        // would make the total 2.
        for (const auto& entry : fs::directory_iterator(folder)) left += entry.path().filename() != "saveGame.sav.tmp";
        EXPECT_EQ(left, 1u);
        // remove_all() deletes a link itself and not its target, so the outside file survives for
        // the next case.
        fs::remove_all(folder);
    }
    // A device: as root a rename over /dev/full would replace it.
    const IoResult device = WriteFileAtomically("/dev/full", B("bytes"));
    EXPECT_FALSE(device);
    EXPECT_NE(device.error.find("'/dev/full': it is a device"), std::string::npos) << device.error;
    EXPECT_TRUE(fs::is_character_file("/dev/full"));
    // No folder is made for an arbitrary path.
    const IoResult missing = WriteFileAtomically(dir / "no" / "such" / "file.png", B("x"));
    EXPECT_FALSE(missing);
    EXPECT_NE(missing.error.find("there is no folder '" + (dir / "no" / "such").string() + "'"), std::string::npos)
        << missing.error;
    // Checks the topmost absent folder, so even a path made only part of the way would be noticed.
    EXPECT_FALSE(fs::exists(dir / "no"));
}

// Under `ulimit -f` a write stops short with EFBIG (once SIGXFSZ is ignored, as the programs
// do): a failed write, the old file kept, the temporary removed. Run in a child, whose limit
// ends with it.
TEST_F(TempDir, FailedAtomicWriteKeepsTheOldFile) {
    const fs::path file = dir / "saveGame.sav";
    // Written before the fork and so without the limit. This is the content that must survive the
    // failed save.
    ASSERT_TRUE(WriteFileAtomically(file, B("good")));
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // The child uses no gtest macros: a failure recorded in its memory would be lost, and a fatal
    // one would return into the fixture. Each way of failing has its own exit code, which the
    // parent explains.
    if (child == 0) {
        ::signal(SIGXFSZ, SIG_IGN);
        // Both the soft and the hard limit are 8 bytes. The text below has 23, so the write cannot
        // be completed.
        const rlimit limit{8, 8};
        if (::setrlimit(RLIMIT_FSIZE, &limit) != 0) ::_exit(10);
        const IoResult r = WriteFileAtomically(file, B("longer than eight bytes"));
        if (r) ::_exit(11);
        if (r.error.find(std::strerror(EFBIG)) == std::string::npos) ::_exit(12);
        ::_exit(0);
    }
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    // The exit code means something only after a normal exit. A child killed by a signal, such as
    // SIGXFSZ, stops the test here with the signal's number.
    ASSERT_TRUE(WIFEXITED(status)) << "signal " << WTERMSIG(status);
    EXPECT_EQ(WEXITSTATUS(status), 0) << "10: no limit, 11: written, 12: not told EFBIG";
    EXPECT_EQ(Text(file), "good");
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST_F(TempDir, BoundedReadsTakeOnlyRegularFilesWithinTheCap) {
    std::ofstream(dir / "small") << "0123456789";
    // This file and the next stand on either side of the cap: 16 bytes are still allowed, 17 are
    // refused.
    std::ofstream(dir / "exact") << std::string(16, 'x');
    std::ofstream(dir / "over") << std::string(17, 'x');
    fs::create_directory(dir / "folder");
    ASSERT_EQ(::mkfifo((dir / "pipe").c_str(), 0600), 0);  // opening it must not wait for a writer
    struct Case {
        fs::path path;
        const char* text;   // null: refused
        const char* error;  // a piece of the reason
    } cases[] = {
        {dir / "small", "0123456789", ""},
        {dir / "exact", "xxxxxxxxxxxxxxxx", ""},
        {dir / "over", nullptr, "larger than the 16 bytes allowed for a test file"},
        {dir / "missing", nullptr, "no such file"},
        {dir / "folder", nullptr, "a folder, not a file"},
        {dir / "pipe", nullptr, "not a regular file"},
        {"/dev/zero", nullptr, "not a regular file"},
        {"/proc/self/status", nullptr, "larger than"},  // says it is empty, holds more than 16 bytes
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.path.string());
        std::string error;
        const std::optional<std::string> text = ReadBoundedFile(c.path, 16, "test file", error);
        // Fatal on purpose: past this point a present text goes with a non-null expectation, so
        // the comparison below never builds a string from a null pointer.
        ASSERT_EQ(text.has_value(), c.text != nullptr) << error;
        if (text) {
            EXPECT_EQ(*text, c.text);
        }
        EXPECT_NE(error.find(c.error), std::string::npos) << error;
    }
    std::string error;
    // The same refusal through the other entry point, where a FileKind carries the name and the
    // cap together. Its name comes before the cap, the reverse of the argument order in
    // ReadBoundedFile.
    EXPECT_FALSE(ReadBoundedBytes(dir / "over", FileKind{"test file", 16}, error));
    // Sizes are shown in the largest fitting binary unit: 16 MiB is 16 * 1024 * 1024 = 16777216
    // bytes, while the small cap above was reported in plain bytes.
    EXPECT_EQ(DescribeSize(kContentFile.cap), "16 MiB");
}

TEST(Printable, EscapesControlCharactersAndKeepsTheRest) {
    struct Case {
        // Views carry their length, which lets the third case pass a zero byte: its 5 input bytes
        // become 14 shown characters, as the zero byte, the newline and the delete character take
        // four each.
        std::string_view text, shown;
    } cases[] = {
        {"plain / text ~", "plain / text ~"},
        {"red\x1b[31m", "red\\x1b[31m"},
        {std::string_view("a\0b\n\x7f", 5), "a\\x00b\\x0a\\x7f"},
        {"\xc2\x9b" "2J", "\\u009b2J"},  // C1 CSI as UTF-8
        {"\xc3\xa9t\xc3\xa9", "\xc3\xa9t\xc3\xa9"},  // other UTF-8 stays
    };
    for (const Case& c : cases) EXPECT_EQ(Printable(c.text), c.shown);
}

TEST_F(TempDir, DataFoldersRefuseNamesOutsideTheFolder) {
    // The data folder does not exist beforehand, so it has to be there by the time the first Write
    // succeeds.
    FileDataFolder files(dir / "data");
    MemoryDataFolder memory;
    // The casts give both elements one type, which a braced list in a range-for needs.
    for (DataFolder* f : {static_cast<DataFolder*>(&files), static_cast<DataFolder*>(&memory)}) {
        EXPECT_FALSE(f->Exists("saveGame.sav"));
        ASSERT_TRUE(f->Write("saveGame.sav", B("abc")));
        EXPECT_TRUE(f->Exists("saveGame.sav"));
        EXPECT_EQ(*f->Read("saveGame.sav"), B("abc"));
        ASSERT_TRUE(f->Append("log", "a\n"));
        // The first Append creates the file and the second adds to its end, so both lines are read
        // back in order.
        ASSERT_TRUE(f->Append("log", "b\n"));
        EXPECT_EQ(*f->Read("log"), B("a\nb\n"));
        // These cover a step upwards, a nested path, the parent itself, an empty name and a drive
        // path with a backslash. The memory folder refuses them too, though it has no paths to
        // escape from.
        for (const char* bad : {"../x", "a/b", "..", "", "c:\\x"}) {
            EXPECT_FALSE(f->Write(bad, B("x"))) << bad;
            EXPECT_FALSE(f->Read(bad)) << bad;
        }
    }
    // With failures switched on, both Write and Rename are refused while reading still works, and
    // the earlier content stays in place.
    memory.SetFailWrites(true);
    EXPECT_FALSE(memory.Write("saveGame.sav", B("new")));
    EXPECT_FALSE(memory.Rename("saveGame.sav", "moved"));
    EXPECT_EQ(*memory.Read("saveGame.sav"), B("abc"));
}

// A folder inside one is named as its files are, so no name from outside reaches past it; it
// lists its regular files alone (a link planted there to a file elsewhere is passed over).
TEST_F(TempDir, DataFoldersHoldFoldersByPlainNameAndListTheirFiles) {
    FileDataFolder files(dir / "data");
    MemoryDataFolder memory;
    for (DataFolder* f : {static_cast<DataFolder*>(&files), static_cast<DataFolder*>(&memory)}) {
        SCOPED_TRACE(f->basePath());
        // A refused name gives a null pointer and not an error text, so callers must check the
        // result before using it.
        for (const char* bad : {"../x", "a/b", "..", ".", ""}) EXPECT_EQ(f->Folder(bad), nullptr) << bad;
        DataFolder* maps = f->Folder("maps");
        ASSERT_NE(maps, nullptr);
        // The caller gets a plain pointer that it does not free, and asking again by the same name
        // must return the same object.
        EXPECT_EQ(f->Folder("maps"), maps) << "one folder, kept";
        EXPECT_TRUE(maps->Names().empty()) << "not there yet";
        // Written in reverse order, so the sorted list expected below cannot come from the order
        // of the writes.
        ASSERT_TRUE(maps->Write("b.json", B("2")));
        ASSERT_TRUE(maps->Write("a.json", B("1")));
        ASSERT_TRUE(f->Write("top", B("0")));
        EXPECT_EQ(maps->Names(), (std::vector<std::string>{"a.json", "b.json"}));
        EXPECT_EQ(*maps->Read("a.json"), B("1"));
        // The file top does exist one level up, so this read can fail only because of the name.
        EXPECT_FALSE(maps->Read("../top"));
        EXPECT_FALSE(f->Exists("a.json")) << "the folder's files are its own";
    }
    EXPECT_TRUE(std::filesystem::is_regular_file(dir / "data" / "maps" / "a.json"));
    // The link leads to a regular file and the folder has a matching extension, so a listing that
    // followed links or went by name alone would include c.json or d.json.
    std::filesystem::create_symlink(dir / "data" / "top", dir / "data" / "maps" / "c.json");
    std::filesystem::create_directory(dir / "data" / "maps" / "d.json");
    EXPECT_EQ(files.Folder("maps")->Names(), (std::vector<std::string>{"a.json", "b.json"}));
}

TEST_F(TempDir, DataFoldersRenameOnlyToAFreePlainName) {
    FileDataFolder files(dir / "data");
    MemoryDataFolder memory;
    for (DataFolder* f : {static_cast<DataFolder*>(&files), static_cast<DataFolder*>(&memory)}) {
        SCOPED_TRACE(f->basePath());
        ASSERT_TRUE(f->Write("a", B("first")));
        ASSERT_TRUE(f->Write("b", B("second")));
        struct Case { const char* from; const char* to; const char* error; };
        // The first case differs from a plain POSIX rename, which would silently replace b. The
        // last two check that both the old and the new name are held to the plain name rule.
        const Case refused[] = {
            {"a", "b", "that name is taken"},
            {"missing", "c", "no such file"},
            {"a", "../c", "not a plain file name"},
            {"../a", "c", "not a plain file name"},
        };
        for (const Case& c : refused) {
            IoResult r = f->Rename(c.from, c.to);
            EXPECT_FALSE(r) << c.from << " -> " << c.to;
            EXPECT_NE(r.error.find(c.error), std::string::npos) << r.error;
        }
        // Both files must be unchanged after all four refusals, before the one rename that is
        // allowed.
        EXPECT_EQ(*f->Read("a"), B("first"));
        EXPECT_EQ(*f->Read("b"), B("second"));

        ASSERT_TRUE(f->Rename("a", "c"));
        EXPECT_FALSE(f->Exists("a"));
        EXPECT_EQ(*f->Read("c"), B("first"));
    }
    // Only the disk folder is tried here, since the directory is made behind its back straight on
    // the file system.
    fs::create_directory(dir / "data" / "folder");  // a folder in the way is a taken name too
    EXPECT_FALSE(files.Rename("c", "folder"));
    EXPECT_TRUE(files.Exists("c"));
}

// Ends the test program if a case blocks (an open() waiting on a pipe), so it fails instead of hanging.
struct HangGuard {
    // SIGALRM ends the process by default, so nothing has to handle it. A process has a single
    // alarm, and a second guard alive at the same time would replace the first one's.
    HangGuard() { ::alarm(60); }
    // Cancels the pending alarm, which would otherwise kill whichever test is running 60 seconds
    // later.
    ~HangGuard() { ::alarm(0); }
};

TEST_F(TempDir, AppendsGoOnlyIntoRegularFiles) {
    HangGuard guard;
    FileDataFolder folder(dir);
    const fs::path outside = dir / "outside";
    std::ofstream(outside) << "not yours";
    // The pipe takes the very name that FileAnalytics appends to, so an ordinary event runs into
    // it.
    ASSERT_EQ(::mkfifo((dir / "analytics.jsonl").c_str(), 0600), 0);
    fs::create_symlink(outside, dir / "linked.jsonl");

    std::ostringstream log;
    FileAnalytics analytics(folder, log);
    analytics.CustomEvent("hub_load_1");  // no one reads the pipe: open() must not wait for a reader
    EXPECT_NE(log.str().find("analytics.jsonl': it is not a regular file"), std::string::npos) << log.str();

    // O_NONBLOCK lets the reading end open with no writer present. With a reader there, opening
    // the pipe for writing can succeed, so the next append has to be refused by the file's type.
    const int reader = ::open((dir / "analytics.jsonl").c_str(), O_RDONLY | O_NONBLOCK);
    ASSERT_GE(reader, 0);
    const IoResult piped = folder.Append("analytics.jsonl", "x\n");  // someone reads: still not a file
    EXPECT_NE(piped.error.find("it is a pipe"), std::string::npos) << piped.error;
    char byte = 0;
    // Zero means end of file and -1 means nothing to read yet. Only a result of 1 would show that
    // a byte got through.
    EXPECT_LE(::read(reader, &byte, 1), 0);  // nothing went into the pipe
    ::close(reader);

    const IoResult linked = folder.Append("linked.jsonl", "x\n");
    EXPECT_NE(linked.error.find("it is a symbolic link"), std::string::npos) << linked.error;
    EXPECT_EQ(Text(outside), "not yours");
}

TEST_F(TempDir, OneHolderAtATimeLocksADataFolder) {
    // Held by pointer so that the test can destroy the first holder, and with it the lock, while
    // the second is still alive.
    auto first = std::make_unique<FileDataFolder>(dir / "data");
    ASSERT_TRUE(first->Lock());
    // Both holders live in one process and must still exclude each other. Classic fcntl() record
    // locks would not do that, as they belong to the process as a whole.
    FileDataFolder second(dir / "data");
    const IoResult refused = second.Lock();
    EXPECT_FALSE(refused);
    EXPECT_NE(refused.error.find("already running"), std::string::npos) << refused.error;
    EXPECT_NE(refused.error.find((dir / "data").string()), std::string::npos) << refused.error;
    // Destroying the holder is what gives up the lock. The second object can then try again,
    // despite its earlier refusal.
    first.reset();
    EXPECT_TRUE(second.Lock());
}

// Taking the folder clears the temporaries of saves cut short by a kill: a dead writer's only,
// and only regular files; a running writer's, other files and links stay.
TEST_F(TempDir, TakingTheFolderClearsWhatDeadWritersLeft) {
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    if (child == 0) ::_exit(0);
    // Waiting also reaps the child. Until then it would remain as a zombie, whose process id still
    // counts as existing.
    ASSERT_EQ(::waitpid(child, nullptr, 0), child);
    const fs::path data = dir / "data";
    fs::create_directories(data);
    // A temporary is named after its target, then .tmp-, the writer's process id, a dash and a
    // number. The real ids of the finished child and of this process supply the dead and the
    // living writer.
    const std::string dead = std::to_string(child), alive = std::to_string(::getpid());
    const fs::path orphan = data / ("saveGame.sav.tmp-" + dead + "-0");
    // Kept, in order: a living writer's temporary, one whose last part is not a number, one
    // without that part, and the save itself.
    const std::vector<fs::path> kept = {data / ("saveGame.sav.tmp-" + alive + "-0"),
                                        data / ("saveGame.sav.tmp-" + dead + "-x"),
                                        data / ("saveGame.sav.tmp-" + dead), data / "saveGame.sav"};
    for (const fs::path& p : kept) std::ofstream(p) << "keep";
    std::ofstream(orphan) << "cut short";
    const fs::path target = dir / "outside";
    std::ofstream(target) << "not yours";
    // The name fits a dead writer's temporary in every part, so only its being a link can spare
    // it.
    fs::create_symlink(target, data / ("preferences.cfg.tmp-" + dead + "-1"));

    FileDataFolder folder(data);
    ASSERT_TRUE(folder.Lock());
    EXPECT_FALSE(fs::exists(orphan));
    for (const fs::path& p : kept) EXPECT_TRUE(fs::exists(p)) << p;
    EXPECT_TRUE(fs::is_symlink(data / ("preferences.cfg.tmp-" + dead + "-1")));
    EXPECT_EQ(Text(target), "not yours");
}

// Two processes saving into one folder at once: each save is whole, one writer's or the
// other's, and no temporary is left. A shared temporary name would mix or truncate them.
TEST_F(TempDir, TwoWritersNeverMixTheirSaves) {
    const fs::path file = dir / "saveGame.sav";
    // Each writer repeats a single letter, so a mixed, shortened or empty file equals neither
    // text.
    const std::string mine(4096, 'p'), theirs(4096, 'c');
    auto whole = [&](const std::string& text) { return text == mine || text == theirs; };
    const pid_t child = ::fork();
    ASSERT_GE(child, 0);
    // Parent and child both run this loop, each with its own text, so their saves overlap.
    for (int i = 0; i < 100; ++i) {
        const IoResult r = WriteFileAtomically(file, B(child == 0 ? theirs : mine));
        if (child == 0 && (!r || !whole(Text(file)))) ::_exit(1);
        if (child != 0) {
            ASSERT_TRUE(r) << r.error;
            // The other process may have saved between this write and the read, so either text is
            // right here, but nothing in between.
            ASSERT_TRUE(whole(Text(file))) << "save " << i;
        }
    }
    if (child == 0) ::_exit(0);
    int status = 0;
    ASSERT_EQ(::waitpid(child, &status, 0), child);
    EXPECT_TRUE(WIFEXITED(status) && WEXITSTATUS(status) == 0);
    EXPECT_TRUE(whole(Text(file)));
    EXPECT_EQ(std::distance(fs::directory_iterator(dir), fs::directory_iterator()), 1);
}

TEST(DataPath, FollowsXdgThenHomeThenTheCurrentFolder) {
    const char* oldXdg = std::getenv("XDG_DATA_HOME");
    const char* oldHome = std::getenv("HOME");
    // Copied into strings before the first setenv(), because changing the environment may
    // invalidate the pointers that getenv() returned.
    const std::string keepXdg = oldXdg ? oldXdg : "", keepHome = oldHome ? oldHome : "";
    ::setenv("XDG_DATA_HOME", "/tmp/xdg", 1);
    ::setenv("HOME", "/home/player", 1);
    EXPECT_EQ(DefaultDataPath(), fs::path("/tmp/xdg/quon"));
    ::setenv("XDG_DATA_HOME", "relative", 1);  // passed over, as the XDG rules say
    EXPECT_EQ(DefaultDataPath(), fs::path("/home/player/.local/share/quon"));
    ::unsetenv("XDG_DATA_HOME");
    EXPECT_EQ(DefaultDataPath(), fs::path("/home/player/.local/share/quon"));
    ::unsetenv("HOME");
    // With neither variable set, the path is relative and so depends on the folder the program was
    // started from.
    EXPECT_EQ(DefaultDataPath(), fs::path("quon-data"));
    // Only a variable that existed is put back. One that was absent is already absent again,
    // because the steps above ended by unsetting both.
    if (oldXdg) ::setenv("XDG_DATA_HOME", keepXdg.c_str(), 1);
    if (oldHome) ::setenv("HOME", keepHome.c_str(), 1);
}

TEST_F(TempDir, FilePreferencesRoundTripAndReportBadLines) {
    const fs::path file = dir / "prefs.cfg";
    {
        FilePreferences p(file);
        p.SetFloat("MusicVolume", 0.3f);
        p.SetFloat("GameSpeed", 1.5f);
        EXPECT_TRUE(p.dirty());
        ASSERT_TRUE(p.Save());
        EXPECT_FALSE(p.dirty());
        // An equals sign in a key would make its key=value line split in the wrong place when read
        // back, so the key is refused when it is set.
        EXPECT_THROW(p.SetFloat("bad=key", 1), std::invalid_argument);
    }
    {
        FilePreferences p(file);
        // Compared exactly and not within a tolerance: the text in the file must have enough
        // digits to give back the same float.
        EXPECT_EQ(p.GetFloat("MusicVolume"), 0.3f);
        EXPECT_EQ(p.GetFloat("GameSpeed"), 1.5f);
        EXPECT_EQ(p.GetFloat("SFXVolume", 0.5f), 0.5f);
        EXPECT_TRUE(p.problems().empty());
    }
    std::ofstream(file, std::ios::app) << "garbage\nSFXVolume=loud\nx=2\n";
    FilePreferences p(file);
    ASSERT_EQ(p.problems().size(), 2u);
    EXPECT_EQ(p.problems()[0], "prefs.cfg:3: expected key=value");
    EXPECT_EQ(p.problems()[1], "prefs.cfg:4: 'loud' is not a number");
    EXPECT_EQ(p.GetFloat("x"), 2);
    EXPECT_EQ(p.GetFloat("MusicVolume"), 0.3f);
}

TEST_F(TempDir, FilePreferencesKeepTheLinesTheyCannotRead) {
    const fs::path file = dir / "prefs.cfg";
    std::ofstream(file) << "# the player's note\nMusicVolume=0.25\nSFXVolume=loud\nGameSpeed=1.5\n";
    {
        FilePreferences p(file);
        // The note counts as a problem as well, since it is not a key=value line either.
        EXPECT_EQ(p.problems().size(), 2u);
        p.SetFloat("WindowWidth", 1024);
        ASSERT_TRUE(p.Save());
    }
    // Readable values come first, sorted by key, and then the unread lines in their old order.
    // This is why the note moves from the top to below the settings.
    EXPECT_EQ(Text(file), "GameSpeed=1.5\nMusicVolume=0.25\nWindowWidth=1024\n# the player's note\nSFXVolume=loud\n");
    FilePreferences p(file);
    p.SetFloat("SFXVolume", 0.5f);  // the game's value takes the unreadable one's place
    ASSERT_TRUE(p.Save());
    EXPECT_EQ(Text(file), "GameSpeed=1.5\nMusicVolume=0.25\nSFXVolume=0.5\nWindowWidth=1024\n# the player's note\n");
}

// A file refused whole is kept aside under a free name before the defaults are used; one that
// cannot be (a pipe) is left alone and never written over. Neither waits on a pipe.
TEST_F(TempDir, RefusedPreferencesAreKeptAside) {
    HangGuard guard;
    const fs::path file = dir / "prefs.cfg";
    // The valid first line is 17 bytes, so the whole is 17 bytes over the cap. That line lets the
    // test show that nothing is taken from a refused file, not even a good start.
    const std::string huge = "MusicVolume=0.25\n" + std::string(kPreferencesFile.cap, '#');
    // The second round finds the first kept copy in place and has to move on to the next free name
    // without overwriting it.
    for (const char* keptAs : {"prefs.cfg.damaged", "prefs.cfg.damaged.1"}) {
        SCOPED_TRACE(keptAs);
        std::ofstream(file) << huge;
        FilePreferences p(file);
        ASSERT_EQ(p.problems().size(), 1u);
        EXPECT_EQ(p.problems()[0], std::string("prefs.cfg: larger than the 64 KiB allowed for a preferences file; "
                                               "it is kept as ") + keptAs + " and the defaults are used");
        EXPECT_FALSE(p.HasKey("MusicVolume"));
        EXPECT_EQ(Text(dir / keptAs), huge);
        p.SetFloat("GameSpeed", 2);
        ASSERT_TRUE(p.Save());
        EXPECT_EQ(Text(file), "GameSpeed=2\n");
    }
    fs::remove(file);
    ASSERT_EQ(::mkfifo(file.c_str(), 0600), 0);
    FilePreferences p(file);
    ASSERT_EQ(p.problems().size(), 1u);
    EXPECT_NE(p.problems()[0].find("prefs.cfg: not a regular file; it could not be kept aside"), std::string::npos)
        << p.problems()[0];
    p.SetFloat("GameSpeed", 2);
    // The pipe could not be moved aside, so its path stays off limits for saving as long as this
    // object is used.
    EXPECT_FALSE(p.Save());
    EXPECT_TRUE(fs::is_fifo(file));
}

struct AnalyticsLineCase {
    const char* name;
    std::int64_t unixSeconds;
    const char* line;
};

TEST(AnalyticsLine, IsOneJsonObjectOnOneLine) {
    const AnalyticsLineCase cases[] = {
        {"hub_load_2", 0, "{\"event\":\"hub_load_2\",\"time\":\"1970-01-01T00:00:00Z\"}\n"},
        {"gdt_crft_Shield", 1798201234, "{\"event\":\"gdt_crft_Shield\",\"time\":\"2026-12-25T12:20:34Z\"}\n"},
        {"gdt_crft_a\"b\\c\nfake", 59, "{\"event\":\"gdt_crft_a\\\"b\\\\c\\u000afake\",\"time\":\"1970-01-01T00:00:59Z\"}\n"},
    };
    // The time is passed in, which makes the whole line predictable. For 1798201234 it is 20812
    // full days, reaching 2026-12-25, and 44434 seconds, which is 12:20:34. A newline in a name is
    // escaped, so the only real one ends the line.
    for (const AnalyticsLineCase& c : cases) EXPECT_EQ(FileAnalytics::Line(c.name, c.unixSeconds), c.line) << c.name;
}

TEST_F(TempDir, FileAnalyticsAppendsOneLinePerEvent) {
    FileDataFolder folder(dir);
    std::ostringstream log;
    FileAnalytics analytics(folder, log);
    analytics.CustomEvent("hub_load_2");
    analytics.CustomEvent("gdt_crft_Shield");
    const std::string text = Text(dir / "analytics.jsonl");
    EXPECT_EQ(std::count(text.begin(), text.end(), '\n'), 2);
    // rfind() from position 0 succeeds only if the text starts with this piece. The match stops at
    // the time, which CustomEvent is not given and the test cannot foresee.
    EXPECT_EQ(text.rfind("{\"event\":\"hub_load_2\",\"time\":\"", 0), 0u) << text;
    EXPECT_NE(text.find("\n{\"event\":\"gdt_crft_Shield\",\"time\":\""), std::string::npos) << text;
    EXPECT_EQ(log.str(), "");
}

TEST(FileAnalytics, AFailedWriteIsLoggedOnceAndTheGameGoesOn) {
    MemoryDataFolder folder;
    folder.SetFailWrites(true);
    std::ostringstream log;
    FileAnalytics analytics(folder, log);
    analytics.CustomEvent("hub_load_2");
    analytics.CustomEvent("hub_load_3");
    const std::string told = log.str();
    EXPECT_NE(told.find("analytics.jsonl"), std::string::npos) << told;
    // Two events failed but one line was logged, so a full disk does not flood the log.
    EXPECT_EQ(std::count(told.begin(), told.end(), '\n'), 1) << told;
    // The failure must not switch analytics off for good: once writes work again, the next event
    // has to reach the file.
    folder.SetFailWrites(false);
    analytics.CustomEvent("hub_load_4");
    const std::optional<Bytes> file = folder.Read("analytics.jsonl");
    ASSERT_TRUE(file);
    EXPECT_NE(std::string(file->begin(), file->end()).find("hub_load_4"), std::string::npos);
}

TEST(RecordingAnalytics, KeepsTheEventsInOrder) {
    RecordingAnalytics rec;
    rec.CustomEvent("hub_load_1");
    rec.CustomEvent("gdt_crft_Shield");
    EXPECT_EQ(rec.events(), (std::vector<std::string>{"hub_load_1", "gdt_crft_Shield"}));
}
