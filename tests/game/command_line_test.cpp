// The command line as a player meets it: every program and subcommand prints its usage on
// --help and exits 0, the programs tell the project's version, and bad usage exits 2 saying why.
#include <gtest/gtest.h>

#include <string>

#include "quon_command.hpp"

#if defined(QUON_PATH) && defined(QUON_CHECK_PATH) && defined(QUON_SOLVE_PATH) && defined(QUON_VERSION)

namespace quon {
namespace {

using test::CommandRun;

// Runs the built programs with one argument string per case and checks the exit code and a piece
// of what they print. The cases sit in a table that GoogleTest turns into one named test each, all
// sharing a single body. The expected exit code also picks the stream searched: standard output
// for 0, standard error for anything else. It is all compiled only when the paths of the three
// programs and the version are defined.
const std::string kMap = QUON_SOURCE_DIR "/content/maps/reactor.json";

struct CommandLine {
    const char* name;
    const char* program;
    // One string for the whole command line. Single quotes inside it hold together an argument
    // with a space, as in 'cloak:1,phase door:1'.
    std::string args;
    int exitCode;
    std::string says;  // a piece of stdout on success, of stderr else
};

// GoogleTest finds this by its name and parameter type and prints the case's name in reports, not
// the raw bytes of the struct.
void PrintTo(const CommandLine& c, std::ostream* os) { *os << c.name; }

// Several arguments are joined from kMap while the table is built, so kMap must stay defined above
// it. The last field needs to be only a part of the output, and it may span lines.
const CommandLine kCases[] = {
    {"QuonHelpListsTheCommands", QUON_PATH, "--help", 0, "commands (each takes --help):\n  play    run a mission"},
    {"QuonHelpListsTheWindowFlags", QUON_PATH, "-h", 0, "usage: quon [--map FILE | --scene NAME]"},
    {"QuonHelpAmongFlags", QUON_PATH, "--frames 3 --help", 0, "  replay  play a recorded session"},
    {"QuonVersion", QUON_PATH, "--version", 0, "quon " QUON_VERSION "\n"},
    {"PlayHelp", QUON_PATH, "play --help", 0, "usage: quon play MAP.json"},
    {"PlayHelpAfterAMap", QUON_PATH, "play " + kMap + " -h", 0, "usage: quon play MAP.json"},
    {"FlowHelp", QUON_PATH, "flow --help", 0, "usage: quon flow"},
    {"ReplayHelp", QUON_PATH, "replay --help", 0, "usage: quon replay FILE"},
    {"SaveHelp", QUON_PATH, "save --help", 0, "usage: quon save show FILE"},
    {"SaveShowHelp", QUON_PATH, "save show --help", 0, "usage: quon save show FILE"},
    {"CheckHelp", QUON_CHECK_PATH, "--help", 0, "usage: quon-check"},
    {"CheckVersion", QUON_CHECK_PATH, "--version", 0, "quon-check " QUON_VERSION "\n"},
    {"SolveHelp", QUON_SOLVE_PATH, "--help", 0, "usage: quon-solve MAP.json"},
    {"SolveVersion", QUON_SOLVE_PATH, "--version", 0, "quon-solve " QUON_VERSION "\n"},
    {"QuonUnknownFlag", QUON_PATH, "--fly", 2, "quon: unknown option '--fly'"},
    {"PlayWithoutAMap", QUON_PATH, "play", 2, "quon play: no map given"},
    {"PlayUnknownFlag", QUON_PATH, "play " + kMap + " --fly", 2, "quon play: unknown option '--fly'"},
    {"FlowUnknownFlag", QUON_PATH, "flow --fly", 2, "quon flow: unknown argument '--fly'"},
    {"ReplayWithoutAFile", QUON_PATH, "replay", 2, "quon replay: no replay given"},
    {"SaveWithoutAnAction", QUON_PATH, "save", 2, "quon save: missing action"},
    {"CheckWithoutAPath", QUON_CHECK_PATH, "", 2, "usage: quon-check"},
    {"SolveWithoutAMap", QUON_SOLVE_PATH, "", 2, "quon-solve: no map given"},
    {"DevicesByIdentifier", QUON_PATH, "play " + kMap + " --rules-only --devices Shield:1,Hack:1", 0, "\"skillBar\""},
    {"DevicesByShownName", QUON_PATH, "play " + kMap + " --rules-only --devices 'Deflector:1,DroneLink:1'", 0,
     "\"skillBar\""},
    {"DevicesInAnyCase", QUON_PATH, "play " + kMap + " --rules-only --devices 'cloak:1,phase door:1'", 0,
     "\"skillBar\""},
    {"UnknownDeviceListsTheKinds", QUON_PATH, "play " + kMap + " --devices Laser:1", 2,
     "unknown device 'Laser:1'; the devices are Overcharger, AlarmDegrade (Alarm Degrader), PhaseDoor (Phase Door)"},
    {"SolveUnknownDevice", QUON_SOLVE_PATH, kMap + " --devices laser:1", 2, "Shield (Deflector)"},
};

class CommandLineRun : public testing::TestWithParam<CommandLine> {};

TEST_P(CommandLineRun, ExitsWithItsCodeAndSaysIt) {
    const CommandLine& c = GetParam();
    const CommandRun run = test::Run(c.program, c.args);
    std::string out;
    // The lines come without their ends; putting these back lets a piece such as the one in
    // QuonHelpListsTheCommands match across two lines.
    for (const std::string& line : run.lines) out += line + "\n";
    EXPECT_EQ(run.exitCode, c.exitCode) << out << run.err;
    // Chosen by the expected code, not the actual one: a case expecting 2 is searched in stderr
    // even if the program wrongly exits 0.
    const std::string& said = c.exitCode == 0 ? out : run.err;
    EXPECT_NE(said.find(c.says), std::string::npos) << "expected: " << c.says << "\nstdout:\n" << out << "stderr:\n"
                                                    << run.err;
}

// The name becomes part of the test's name, so each case needs its own, made of letters, digits or
// underscores.
INSTANTIATE_TEST_SUITE_P(Cases, CommandLineRun, testing::ValuesIn(kCases),
                         [](const auto& p) { return std::string(p.param.name); });

}  // namespace
}  // namespace quon

#endif
