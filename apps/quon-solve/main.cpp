// quon-solve MAP.json [--devices SPEC] [--goal exit|complete] [--max-turns N] [--seconds S]
//                     [--json] [--content DIR]
// The best way through a map, searched over copies of its mission state with the rules alone,
// printed as `quon play` tokens: given to `quon play MAP --rules-only --devices SPEC --moves`,
// they end in the same successful exit.

#include <charconv>
#include <chrono>
#include <condition_variable>
#include <cstdint>
#include <filesystem>
#include <iostream>
#include <mutex>
#include <optional>
#include <set>
#include <stop_token>
#include <string>
#include <string_view>
#include <thread>

#include <nlohmann/json.hpp>

#include "engine/content_location.hpp"
#include "content/content_error.hpp"
#include "mission/device_spec.hpp"
#include "mission/mission_start.hpp"
#include "mission/move_tokens.hpp"
#include "progress/quon_level_mapper.hpp"
#include "rules/solver.hpp"
#include "screens/game.hpp"

namespace {

// Finds a way through one map and prints it as text or as one JSON object. main parses the
// arguments, loads the game's content, then the map and the devices, and builds the starting state
// from them; each step needs the one before it. The search runs on a second thread so that the
// first can stop it when the time is up. The exit code tells a bad input, an exhausted turn bound
// and a timeout apart.
constexpr int kBadData = 1;
constexpr int kBadUsage = 2;
constexpr int kNoSolution = 3;
constexpr int kTimeRanOut = 4;

constexpr std::string_view kUsage =
    R"(usage: quon-solve MAP.json [--devices SPEC] [--goal exit|complete] [--max-turns N]
                  [--seconds S] [--json] [--content DIR]

Searches the best way through a map over the mission rules alone and prints it as
`quon play` tokens, with its turns, alarms and haul, the states searched and how fast.

  --goal exit       the fewest turns to a successful exit (the default)
  --goal complete   a successful exit with every resource, scheme part and key card of the
                    map, with the fewest alarms, then the fewest turns
  --devices SPEC    equipped devices, as quon play takes them: Shield:2,PhaseDoor:1
  --max-turns N     no longer solution is looked for (default 200)
  --seconds S       the search gives up after S seconds (default 60; 0 gives up at once)
  --json            one JSON object: {"solved", "goal", "moves", "turns", "alarms",
                    "haul": {"schemes", "metals", "batteries", "chips", "keys"},
                    "expanded", "seconds"}
  --content DIR     the content catalogue (default: the installed one, ../share/quon beside
                    the program, else the repository's content/)
  --version         print the version and exit

Exit status: 0 solved, 1 bad map or content, 2 bad usage, 3 no solution within the turns
bound, 4 the time ran out.
)";

// Holds the defaults for whatever the command line leaves out; the default goal and turn bound
// come from SolveOptions. ParseArgs fills it, and map is set on success unless help or version was
// asked for.
struct SolveArgs {
    std::filesystem::path map;
    std::filesystem::path content = quon::engine::DefaultContentFolder(QUON_SOURCE_DIR "/content");
    std::string devices;
    quon::SolveOptions options;
    double seconds = 60;
    bool json = false;
    bool help = false;
    bool version = false;
};

// Returns an empty optional so that ParseArgs can report and give up in one statement. main also
// calls it for a bad device list and ignores the result.
std::optional<SolveArgs> Problem(const std::string& what) {
    std::cerr << "quon-solve: " << what << '\n' << kUsage;
    return std::nullopt;
}

template <class T>
bool ParseNumber(std::string_view text, T& out) {
    // from_chars stops at the first character that does not fit, so 12x parses as 12 with ptr
    // short of end and is refused. Leading spaces, a plus sign and values too large for the type
    // fail as well.
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

std::optional<SolveArgs> ParseArgs(int argc, char** argv) {
    SolveArgs args;
    bool haveMap = false;
    // Options that take a value and were already seen. The views point into argv, which outlives
    // the parsing. A repeated --json is harmless and is not recorded.
    std::set<std::string_view> given;
    for (int i = 1; i < argc; ++i) {
        const std::string_view arg = argv[i];
        if (arg == "--help" || arg == "-h") {
            // Returns before the check for a map, so help needs no other argument; a mistake
            // standing earlier on the line is still reported first.
            args.help = true;
            return args;
        }
        if (arg == "--version") {
            args.version = true;
            return args;
        }
        if (arg == "--json") {
            args.json = true;
        } else if (arg == "--devices" || arg == "--goal" || arg == "--max-turns" || arg == "--seconds" ||
                   arg == "--content") {
            if (i + 1 >= argc) {
                return Problem(std::string(arg) + " needs a value");
            }
            // insert reports false for a name already in the set, so a second --goal is refused
            // instead of quietly replacing the first.
            if (!given.insert(arg).second) {
                return Problem(std::string(arg) + " given twice");
            }
            const std::string_view value = argv[++i];
            if (arg == "--devices") {
                args.devices = std::string(value);
            } else if (arg == "--content") {
                args.content = value;
            } else if (arg == "--goal") {
                if (value == "exit") {
                    args.options.goal = quon::SolveGoal::exit;
                } else if (value == "complete") {
                    args.options.goal = quon::SolveGoal::complete;
                } else {
                    return Problem("--goal wants exit or complete, got '" + std::string(value) + "'");
                }
            } else if (arg == "--max-turns") {
                // The number is parsed first and its range tested after, so both kinds of mistake
                // end in the same message.
                if (!ParseNumber(value, args.options.maxTurns) || args.options.maxTurns < 0 ||
                    args.options.maxTurns > 100000) {
                    return Problem("--max-turns wants a whole number from 0 to 100000, got '" + std::string(value) +
                                   "'");
                }
            } else if (!ParseNumber(value, args.seconds) || !(args.seconds >= 0) || args.seconds > 1e6) {
                // The lower bound is written as a negated comparison so that nan, which from_chars
                // accepts and which fails every comparison, is refused too; inf falls to the upper
                // bound.
                return Problem("--seconds wants a number of seconds from 0 to 1000000, got '" + std::string(value) +
                               "'");
            }
        } else if (arg.starts_with("--")) {
            return Problem("unknown option '" + std::string(arg) + "'");
        } else if (haveMap) {
            return Problem("one map only, got '" + std::string(arg) + "' as well");
        } else {
            args.map = arg;
            haveMap = true;
        }
    }
    if (!haveMap) {
        return Problem("no map given");
    }
    return args;
}

// Returns the exit code for bad data, so main can print and leave in one statement.
int ReportErrors(const quon::ContentErrors& errors) {
    for (const quon::ContentError& error : errors) {
        std::cerr << error.ToString() << '\n';
    }
    return kBadData;
}

// The search on a thread of its own, asked to stop once `seconds` have passed (at once for 0).
quon::Solution SolveWithin(const quon::MissionState& start, const quon::SolveOptions& options, double seconds) {
    // Everything the search thread captures by reference is declared before it. Locals are
    // destroyed in reverse order, so the thread is joined before any of them goes away.
    quon::Solution solution;
    std::mutex mutex;
    std::condition_variable done;
    // go and finished are read and written only with the mutex held; the condition variable serves
    // both, one for each direction.
    bool go = false;
    bool finished = false;
    std::jthread search([&](std::stop_token stop) {
        {
            // No time at all is told before the search starts, so it stops at its first state.
            std::unique_lock wait(mutex);
            done.wait(wait, [&] { return go; });
        }
        // Runs without the mutex. Holding it here would keep the caller's timed wait from
        // returning until the search was over.
        quon::Solution found = quon::Solve(start, options, std::move(stop));
        // The result is stored before finished is set, under one lock, so a caller that sees
        // finished also sees the whole solution.
        const std::lock_guard lock(mutex);
        solution = std::move(found);
        finished = true;
        done.notify_all();
    });
    // Held from here until wait_for releases it, so the search cannot get past its own wait before
    // both the stop request and go are in place.
    std::unique_lock lock(mutex);
    if (seconds <= 0) {
        search.request_stop();
    }
    go = true;
    done.notify_all();
    // Gives the predicate's value: true when the search ended in time, false when the time passed
    // first. The predicate also makes early wake-ups harmless. With 60 seconds and a search that
    // takes 2, this returns after about 2.
    if (!done.wait_for(lock, std::chrono::duration<double>(seconds), [&] { return finished; })) {
        search.request_stop();
    }
    // The search needs this mutex to store its result, even after a stop request; joining with it
    // held would deadlock.
    lock.unlock();
    search.join();
    // Needs no lock: the join guarantees that the other thread has finished writing.
    return solution;
}

// Prints the outcome in either form and turns it into the exit code. The seconds parameter is the
// time measured, while args.seconds is the limit that was asked for.
int Report(const SolveArgs& args, const quon::MissionState& start, const quon::Solution& solution, double seconds) {
    // The starting state is needed because the solution holds commands, which are turned into
    // tokens from that state onward.
    const std::string moves = quon::TokensForCommands(start, solution.commands);
    using Status = quon::Solution::Status;
    const bool solved = solution.status == Status::solved;
    const std::string goal = args.options.goal == quon::SolveGoal::exit ? "exit" : "complete";
    if (args.json) {
        // The ordered variant writes keys in the order they are added here, so the output matches
        // the usage text.
        nlohmann::ordered_json out;
        out["solved"] = solved;
        out["goal"] = goal;
        // Without a solution, moves, turns, alarms and haul are null instead of absent, so a
        // reader finds the same eight keys every time.
        out["moves"] = solved ? nlohmann::ordered_json(moves) : nlohmann::ordered_json(nullptr);
        out["turns"] = solved ? nlohmann::ordered_json(solution.turns) : nlohmann::ordered_json(nullptr);
        out["alarms"] = solved ? nlohmann::ordered_json(solution.alarms) : nlohmann::ordered_json(nullptr);
        const quon::Haul& h = solution.haul;
        out["haul"] = solved ? nlohmann::ordered_json{{"schemes", h.schemes},
                                                      {"metals", h.metals},
                                                      {"batteries", h.batteries},
                                                      {"chips", h.chips},
                                                      {"keys", h.keys}}
                             : nlohmann::ordered_json(nullptr);
        out["expanded"] = solution.expanded;
        out["seconds"] = seconds;
        std::cout << out.dump() << '\n';
    } else {
        switch (solution.status) {
            case Status::solved: {
                const quon::Haul& h = solution.haul;
                std::cout << "solved (goal " << goal << "): " << solution.turns << " turns, " << solution.alarms
                          << " alarms\n"
                          << "haul: schemes " << h.schemes << ", metals " << h.metals << ", batteries " << h.batteries
                          << ", chips " << h.chips << ", keys " << h.keys << '\n'
                          << "moves: " << moves << '\n';
                break;
            }
            case Status::noSolution:
                std::cout << "no solution (goal " << goal << ") within " << args.options.maxTurns << " turns\n";
                break;
            case Status::stopped:
                // Shows the limit; the line after the switch shows the time really spent.
                std::cout << "the time ran out after " << args.seconds << " s (goal " << goal << ")\n";
                break;
        }
        // Guards against dividing by zero when the clock shows no time passed. 50000 states in 2
        // seconds print as 25000 states/s.
        const double rate = seconds > 0 ? static_cast<double>(solution.expanded) / seconds : 0;
        std::cout << "searched " << solution.expanded << " states in " << seconds << " s ("
                  << static_cast<std::uint64_t>(rate) << " states/s)\n";
    }
    // Applies to both output forms: solved gives 0, no solution within the bound gives 3, and a
    // stopped search gives 4.
    return solution.status == Status::solved ? 0 : solution.status == Status::noSolution ? kNoSolution : kTimeRanOut;
}

}  // namespace

int main(int argc, char** argv) {
    const std::optional<SolveArgs> args = ParseArgs(argc, argv);
    // ParseArgs has already printed the reason and the usage.
    if (!args) {
        return kBadUsage;
    }
    if (args->help) {
        std::cout << kUsage;
        return 0;
    }
    if (args->version) {
        std::cout << "quon-solve " QUON_VERSION "\n";
        return 0;
    }
    // Shared by both loads below, which add to it.
    quon::ContentErrors errors;
    quon::GameOptions options;
    options.contentDir = args->content;
    std::unique_ptr<quon::Game> game = quon::Game::Load(std::move(options), errors);
    if (!game) {
        return ReportErrors(errors);
    }
    std::optional<quon::MapDescription> map = game->content().LoadMapFile(args->map, errors, nullptr);
    // A map that came back together with errors is refused as well, so the search starts only when
    // both loads left the list empty.
    if (!map || !errors.empty()) {
        return ReportErrors(errors);
    }
    std::string error;
    // The devices are looked up through the loaded game's keeper, so this cannot come before
    // Game::Load. Without --devices the list is made from an empty text.
    std::optional<std::vector<quon::NinjaDevice>> devices = quon::DevicesFromSpec(args->devices, game->keeper(), error);
    if (!devices) {
        // Prints the message with the usage; a bad list counts as bad usage, not as bad data.
        Problem("--devices: " + error);
        return kBadUsage;
    }
    // The map and the devices are moved into the mission and must not be read after this.
    const quon::MissionState start =
        quon::NewMissionFromKeeper(std::move(*map), std::move(*devices), game->keeper(), 0);

    // A steady clock is not disturbed by changes to the system time. The span covers the search
    // and its thread, not the loading before it.
    const auto began = std::chrono::steady_clock::now();
    const quon::Solution solution = SolveWithin(start, args->options, args->seconds);
    const double seconds = std::chrono::duration<double>(std::chrono::steady_clock::now() - began).count();
    return Report(*args, start, solution, seconds);
}
