// quon [--map FILE | --scene NAME] [--moves "TOKENS"] [--devices SPEC] [--content DIR] [--data-dir DIR]
//      [--font PATH] [--seed N] [--record FILE] [--screenshot FILE.png] [--frames N] [--timing]:
//      the game in a window, from the splash screen unless a map or a scene is given.
// quon edit [MAP.json] [the same options but --map, --scene and --record]: the map editor.
#include <sys/resource.h>

#include <algorithm>
#include <charconv>
#include <chrono>
#include <cstdint>
#include <filesystem>
#include <iomanip>
#include <iostream>
#include <optional>
#include <string>
#include <string_view>

#include "commands.hpp"
#include "engine/analytics.hpp"
#include "engine/content_location.hpp"
#include "engine/data_folder.hpp"
#include "engine/preferences.hpp"
#include "frontend/font_locator.hpp"
#include "frontend/frame_loop.hpp"
#include "frontend/game_window.hpp"
#include "frontend/mixer_audio.hpp"
#include "content/motion.hpp"
#include "mission/device_spec.hpp"
#include "mission/ninja_controller.hpp"
#include "mission/recording_file.hpp"
#include "progress/quon_level_mapper.hpp"
#include "progress/settings.hpp"
#include "screens/editor/editor_session.hpp"
#include "screens/game.hpp"
#include "screens/headless_flow.hpp"
#include "screens/headless_play.hpp"
#include "screens/screen_scenes.hpp"

namespace quon::app {

namespace {

constexpr const char* kUsage =
    "usage: quon [--map FILE | --scene NAME] [--moves \"TOKENS\"] [--devices SPEC] [--content DIR]\n"
    "            [--data-dir DIR] [--font PATH] [--seed N] [--size WxH] [--record FILE]\n"
    "            [--screenshot FILE.png] [--frames N] [--timing]\n"
    "  --map FILE         play the mission on this map at once, with the saved game read first\n"
    "                     (with --scene: the map briefed)\n"
    "  --scene NAME       open this screen at once (cmp01, NinjaFactory, ...) instead of the splash;\n"
    "                     the saved game is read first, as with --map\n"
    "  --moves TOKENS     before the first frame is shown, play these tokens as quon flow does\n"
    "  --devices SPEC     equip these devices, in slot order: DEVICE:LEVEL,... by identifier or\n"
    "                     shown name (e.g. Shield:2,PhaseDoor:1 or Deflector:2), for this run\n"
    "                     only: it saves nothing\n"
    "  --content DIR      the game's content folder (default: ../share/quon beside the program,\n"
    "                     else the source tree's)\n"
    "  --data-dir DIR     where the saved game lives (default: $XDG_DATA_HOME/quon)\n"
    "  --font PATH        a TrueType font for text (default: DejaVu Sans)\n"
    "  --seed N           seed of the game's random numbers\n"
    "  --size WxH         the window's size in pixels (default: 1280x720)\n"
    "  --record FILE      write the session (seed, map, devices, commands) for quon replay FILE\n"
    "  --frames N         run N frames, then exit\n"
    "  --screenshot FILE  with --frames, write the last frame as a PNG and exit\n"
    "  --timing           print the time to the first frame, the mean frame time (wall and\n"
    "                     the game thread's processor time) and peak memory\n";
constexpr const char* kEditUsage =
    "usage: quon edit [MAP.json] [OPTIONS]: the map editor in a window, on MAP.json or a new map;\n"
    "  it saves into the data folder's maps folder, under the map's name. OPTIONS are the window's\n"
    "  but --map, --scene and --record:\n";

// What the command line asked for. An empty path or string means the option was not given; this
// works because ParseFlags refuses empty values for those options.
struct WindowFlags {
    std::filesystem::path map;
    std::string scene;
    std::string moves;
    std::filesystem::path content;
    std::filesystem::path dataDir;
    std::string font;
    std::uint64_t seed = 0;
    int width = 1280;
    int height = 720;
    bool sized = false;  // --size given
    // Set, this makes a counted run: no waiting for the display, no stored window size or
    // fullscreen, nothing stored at the end, and no display demanded up front.
    std::optional<int> frames;
    std::filesystem::path screenshot;
    std::filesystem::path record;
    std::string devices;
    bool timing = false;
    bool edit = false;              // quon edit: the map editor opens
    std::filesystem::path editMap;  // on this map; empty: a new one
};

int Usage(const std::string& problem) {
    std::cerr << "quon: " << problem << "\n" << kUsage;
    return 2;
}

// Accepts the text only if the number takes up all of it: "12" passes, while "12x" stops at the x
// and fails, as do empty text, a leading space or plus sign, and a value too large for T. A minus
// sign also fails for an unsigned T such as the seed. After a failure out may already hold the
// leading digits, so callers must give up rather than use it.
template <class T>
bool ParseNumber(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc() && ptr == end;
}

// Empty on success, else the usage problem.
std::string ParseFlags(int argc, char** argv, WindowFlags& flags) {
    // Starts at 0 because the callers pass only the options: RunEdit has already stepped past its
    // map argument.
    for (int i = 0; i < argc; ++i) {
        const std::string_view flag = argv[i];
        // Takes the next argument as the current option's value and moves i past it, so the loop
        // does not read it as an option. It gives false, leaving i alone, when the option is the
        // last argument.
        auto value = [&](std::string_view& out) {
            if (i + 1 >= argc) return false;
            out = argv[++i];
            return true;
        };
        std::string_view v;
        if (flag == "--help" || flag == "-h") {
            // Not a problem but a signal: both callers compare with this exact word and print the
            // usage to stdout with exit 0. It returns at once, so options after it are not
            // checked, while a bad option before it is reported instead.
            return "help";
        } else if (flag == "--timing") {
            flags.timing = true;
        } else if (flag == "--map" || flag == "--content" || flag == "--data-dir" || flag == "--font" ||
                   flag == "--screenshot" || flag == "--record" || flag == "--devices" || flag == "--scene" ||
                   flag == "--moves") {
            // An empty value is refused as well as a missing one, since empty stands for "not
            // given" in WindowFlags. An option given twice keeps its last value.
            if (!value(v) || v.empty()) return std::string(flag) + " needs a value";
            if (flag == "--map") flags.map = v;
            if (flag == "--scene") flags.scene = v;
            if (flag == "--moves") flags.moves = v;
            if (flag == "--content") flags.content = v;
            if (flag == "--data-dir") flags.dataDir = v;
            if (flag == "--font") flags.font = v;
            if (flag == "--screenshot") flags.screenshot = v;
            if (flag == "--record") flags.record = v;
            if (flag == "--devices") flags.devices = v;
        } else if (flag == "--seed") {
            if (!value(v) || !ParseNumber(v, flags.seed)) return "--seed needs a whole number";
        } else if (flag == "--size") {
            // For "800x600" the x is at 3, giving "800" and "600". A missing value is treated like
            // a missing x, and the test for it comes first so that substr is never called with
            // npos + 1. "800x600x2" fails because "600x2" is not wholly a number.
            const std::size_t x = value(v) ? v.find('x') : std::string_view::npos;
            if (x == std::string_view::npos || !ParseNumber(v.substr(0, x), flags.width) ||
                !ParseNumber(v.substr(x + 1), flags.height) || flags.width < 64 || flags.height < 64 ||
                flags.width > 16384 || flags.height > 16384) {
                return "--size needs WIDTHxHEIGHT in pixels, each from 64 to 16384";
            }
            flags.sized = true;
        } else if (flag == "--frames") {
            int n = 0;
            // Parsed into a local first, so flags.frames is set only by a valid count; 0 and
            // negative numbers are refused.
            if (!value(v) || !ParseNumber(v, n) || n < 1) return "--frames needs a whole number of at least 1";
            flags.frames = n;
        } else {
            return "unknown option '" + std::string(flag) + "'";
        }
    }
    // Checked after the loop, so --screenshot and --frames may come in either order.
    if (!flags.screenshot.empty() && !flags.frames) return "--screenshot needs --frames N";
    if (flags.content.empty()) flags.content = engine::DefaultContentFolder(QUON_SOURCE_DIR "/content");
    return {};
}

// The window as the player left it last time. A counted run (screenshots, timings) and an asked
// size leave the stored one alone, so they repeat whatever the player did.
void TakeStoredWindow(const engine::Preferences& preferences, const WindowFlags& flags,
                      frontend::WindowOptions& options) {
    // Leaves the options as the flags or defaults set them, so a counted run also never opens in
    // fullscreen because of a stored setting.
    if (flags.frames) return;
    if (!flags.sized) {
        const std::optional<float> w = StoredSetting(preferences, kWindowWidthKey, std::cerr);
        const std::optional<float> h = StoredSetting(preferences, kWindowHeightKey, std::cerr);
        // Width and height are taken only as a pair; with one missing, mixing a stored side with a
        // default one would give a shape nobody chose.
        if (w && h) {
            options.width = static_cast<int>(*w);
            options.height = static_cast<int>(*h);
        }
    }
    // Stands outside the size check, so the stored fullscreen state applies with --size too. Only
    // a stored 1 turns it on; a missing value counts as 0.
    options.fullscreen = StoredSetting(preferences, kFullscreenKey, std::cerr).value_or(0) == 1;
}

// Keeps the windowed size even when the game closes in fullscreen, so leaving fullscreen in a
// later run has a size to go back to. The sides are clamped to the allowed range before they are
// stored, and fullscreen is written as the 1 or 0 that TakeStoredWindow compares with. A failed
// save is only reported and does not change the exit code.
void StoreWindow(const frontend::GameWindow& window, engine::Preferences& preferences) {
    const frontend::GameWindow::Units size = window.windowedSize();
    preferences.SetFloat(kWindowWidthKey, static_cast<float>(std::clamp(size.w, kMinWindowSide, kMaxWindowSide)));
    preferences.SetFloat(kWindowHeightKey, static_cast<float>(std::clamp(size.h, kMinWindowSide, kMaxWindowSide)));
    preferences.SetFloat(kFullscreenKey, window.fullscreen() ? 1.0f : 0.0f);
    if (const engine::IoResult saved = preferences.Save(); !saved)
        std::cerr << "quon: the window's size was not kept: " << saved.error << "\n";
}

int ContentFailed(const ContentErrors& errors) {
    for (const ContentError& e : errors) std::cerr << e.ToString() << "\n";
    return 1;
}

// With no HOME (nor XDG folders) the player's files land in the folder the game was started
// from; the player is told where, once, rather than finding them later. `data` is empty when
// --data-dir chose the folder.
void TellFallbackFolders(const std::filesystem::path& data, const std::filesystem::path& preferencesFile) {
    // A relative path is the sign of the fallback here: it resolves against the current folder,
    // which is why the message shows it made absolute. The two parts are joined with "and" only
    // when both apply, and nothing is printed when neither does.
    const std::filesystem::path config = preferencesFile.parent_path();
    std::string where;
    if (!data.empty() && data.is_relative()) where = "the saved game in " + std::filesystem::absolute(data).string();
    if (config.is_relative()) {
        where += (where.empty() ? "" : " and ") + std::string("the settings in ") +
                 std::filesystem::absolute(config).string();
    }
    if (!where.empty()) {
        std::cerr << "quon: no home folder is set (HOME, XDG_DATA_HOME, XDG_CONFIG_HOME), so this run keeps " << where
                  << "\n";
    }
}

long PeakMemoryKb() {
    // Zeroed first, so a failed call reads as 0 rather than as leftover memory.
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    return usage.ru_maxrss;  // kilobytes on Linux
}

// Declared here because RunWindow and RunEdit call it before its body, which follows in the
// reopened unnamed namespace.
int RunWindowWith(WindowFlags flags, std::chrono::steady_clock::time_point started);

}  // namespace

int RunWindow(int argc, char** argv) {
    // Taken before anything else, so the time to the first frame that --timing prints includes
    // reading the options and loading the content.
    const auto started = std::chrono::steady_clock::now();
    WindowFlags flags;
    if (std::string problem = ParseFlags(argc, argv, flags); !problem.empty()) {
        if (problem != "help") return Usage(problem);
        std::cout << kUsage;
        return 0;
    }
    return RunWindowWith(std::move(flags), started);
}

// Differs from RunWindow only in the optional leading map and the options it refuses; both then go
// through RunWindowWith, where flags.edit chooses the editor.
int RunEdit(int argc, char** argv) {
    const auto started = std::chrono::steady_clock::now();
    WindowFlags flags;
    flags.edit = true;
    // Only the first argument can be the map, and only if it does not start with a dash. It is
    // dropped from the local argc and argv, as ParseFlags would call it an unknown option.
    if (argc > 0 && argv[0][0] != '-') {
        flags.editMap = argv[0];
        --argc;
        ++argv;
    }
    if (std::string problem = ParseFlags(argc, argv, flags); !problem.empty()) {
        if (problem == "help") {
            std::cout << kEditUsage << kUsage;
            return 0;
        }
        std::cerr << "quon edit: " << problem << "\n" << kEditUsage;
        return 2;
    }
    // ParseFlags accepts these options for both commands, so the editor has to refuse them itself.
    // This also keeps flags.scene free for RunWindowWith to set.
    if (!flags.map.empty() || !flags.scene.empty() || !flags.record.empty()) {
        std::cerr << "quon edit: the map to edit is its first argument; --map, --scene and --record are not taken\n"
                  << kEditUsage;
        return 2;
    }
    return RunWindowWith(std::move(flags), started);
}

namespace {

// Does everything that can fail without a window first: font, content, data folder, map, scene
// name, moves and devices. Then it opens SDL and the window, starts the game, plays the moves and
// runs the frames. The flags come by value because the editor sets its scene in them. Exit codes
// are 2 for a bad option value and 1 for a failure in files, display or run.
int RunWindowWith(WindowFlags flags, std::chrono::steady_clock::time_point started) {

    const std::optional<std::string> font = frontend::LocateFont(flags.font);
    if (!font) {
        if (!flags.font.empty()) {
            std::cerr << "quon: font " << flags.font << " not found\n";
        } else {
            std::cerr << "quon: DejaVu Sans not found (install fonts-dejavu-core, or pass --font PATH)\n";
        }
        return 1;
    }

    // Declared before the game, so SDL outlives the game's audio and the window; started once
    // the content has loaded, so broken content is reported before any window opens.
    std::optional<frontend::SdlSession> sdl;
    // Declared before the game too, so the mission's callbacks never outlive it.
    std::optional<SessionRecorder> recorder;

    ContentErrors errors;
    frontend::WindowOptions windowOptions;
    windowOptions.sprites_dir = flags.content / "sprites";
    windowOptions.font_path = *font;
    windowOptions.width = flags.width;
    windowOptions.height = flags.height;
    // A counted run measures and captures frames; waiting for the display would only slow it.
    windowOptions.vsync = !flags.frames;
    // Checked right after loading, so a broken animations file ends the run before the data folder
    // is locked or the game loaded.
    windowOptions.motion = MotionLibrary::Load(flags.content / kAnimationsFile, errors);
    if (!errors.empty()) return ContentFailed(errors);

    GameOptions gameOptions;
    gameOptions.contentDir = flags.content;
    // Refers into gameOptions, so all of it must be filled in before gameOptions is moved into
    // Game::Load.
    engine::EngineOptions& engineOptions = gameOptions.engine;
    engineOptions.seed = flags.seed;
    engineOptions.backgroundThreads = true;
    engineOptions.audio = std::make_unique<frontend::MixerAudio>(
        std::vector<std::filesystem::path>{flags.content / "music", flags.content / "sounds"});
    const std::filesystem::path dataPath = flags.dataDir.empty() ? engine::DefaultDataPath() : flags.dataDir;
    // A folder chosen with --data-dir is passed as empty, so a relative path the player typed is
    // not mistaken for the fallback.
    TellFallbackFolders(flags.dataDir.empty() ? dataPath : std::filesystem::path(), DefaultPreferencesFile());
    auto dataFolder = std::make_unique<engine::FileDataFolder>(dataPath);
    // One game per data folder, so two windows never save over each other.
    if (const engine::IoResult locked = dataFolder->Lock(); !locked) {
        std::cerr << "quon: " << locked.error << "\n";
        return 1;
    }
    auto preferences = std::make_unique<engine::FilePreferences>(DefaultPreferencesFile());
    // Problems in the settings file are told but do not stop the run.
    for (const std::string& problem : preferences->problems()) std::cerr << "quon: " << problem << "\n";
    // Must come before screenSize is set, as it may replace the width and height: with a stored
    // 1600x900 and no --size, both the window and the engine get 1600x900.
    TakeStoredWindow(*preferences, flags, windowOptions);
    engineOptions.screenSize = {static_cast<float>(windowOptions.width), static_cast<float>(windowOptions.height)};
    engineOptions.preferences = std::move(preferences);
    // Built from the data folder while the local pointer still owns it; the next line moves that
    // pointer away. The move hands over ownership only, so the folder object itself stays at the
    // same address.
    engineOptions.analytics = std::make_unique<engine::FileAnalytics>(*dataFolder, std::cerr);
    engineOptions.dataFolder = std::move(dataFolder);
    std::unique_ptr<Game> game = Game::Load(std::move(gameOptions), errors);
    if (!game) return ContentFailed(errors);
    std::optional<MapDescription> map;
    if (!flags.map.empty()) {
        // Loaded now but started only after the window is open, so a bad map is reported without
        // one.
        map = game->content().LoadMapFile(flags.map, errors);
        if (!map) return ContentFailed(errors);
    }
    if (flags.edit) {
        // The map goes into the editor session before the editor's screen is started below.
        // Without one, the session is left alone.
        if (!flags.editMap.empty()) {
            std::optional<MapDescription> edited = game->content().LoadMapFile(flags.editMap, errors);
            if (!edited) return ContentFailed(errors);
            EditorSession::Of(game->engine()).Open(game->content(), std::move(*edited));
        }
        // From here on the editor is an ordinary named screen: it passes the same check as --scene
        // and starts through the same StartAt call.
        flags.scene = kMapEditorScene;
    }
    // Can only be checked now, because the list of screens belongs to the loaded game.
    if (!flags.scene.empty() && !game->engine().scenes().Has(flags.scene)) {
        return Usage("--scene: no screen is called '" + flags.scene + "'");
    }
    std::string movesProblem;
    const std::optional<std::vector<FlowToken>> moves = ParseFlowTokens(flags.moves, movesProblem);
    if (!moves) return Usage("--moves: " + movesProblem);
    std::string devicesProblem;
    // Parsed on every run, but used below only if --devices was given. It needs the loaded keeper,
    // so it cannot be done while the flags are read.
    std::optional<std::vector<NinjaDevice>> devices = DevicesFromSpec(flags.devices, game->keeper(), devicesProblem);
    if (!devices) return Usage("--devices: " + devicesProblem);

    sdl.emplace();
    if (!sdl->ok()) {
        std::cerr << "quon: " << sdl->error() << "\n";
        return 1;
    }
    // Only a run without a frame count is turned away for lack of a display; a counted run goes on
    // and tries to open its window.
    if (!flags.frames && !sdl->hasDisplay()) {
        std::cerr << "quon: no display to open the window on (is DISPLAY set?); "
                     "--frames N runs also work under xvfb-run\n";
        return 1;
    }
    std::string error;
    // Declared after sdl and game, so it is destroyed before both of them, on early returns too.
    auto window = frontend::GameWindow::Open(windowOptions, error);
    if (!window) {
        std::cerr << "quon: " << error << "\n";
        return 1;
    }
    engine::Engine& engine = game->engine();
    if (!flags.record.empty()) {
        // Refused before the game is started or any file is written for the recording.
        if (flags.map.empty() || !flags.scene.empty()) {
            return Usage("--record needs --map without --scene: a recording is of one mission");
        }
        // Begun before the mission starts, so a map that cannot be recorded is reported before the
        // player has played anything.
        std::optional<SessionRecording> start = StartSessionRecording(flags.map, error);
        if (!start) {
            std::cerr << "quon: " << error << "\n";
            return 1;
        }
        recorder.emplace(std::move(*start));
    }
    // Either option skips the splash flow. With both given, StartAt gets the scene and the map
    // together; with --map alone the scene name is empty.
    if (!flags.scene.empty() || map) {
        // Left empty unless --devices was given, so StartAt can tell "none asked for" from a list
        // of devices.
        std::optional<std::vector<NinjaDevice>> equipped;
        if (!flags.devices.empty()) {
            equipped = std::move(*devices);
            std::cerr << "quon: --devices equips them for this run only, so it saves nothing\n";
        }
        game->StartAt(flags.scene, std::move(map), std::move(equipped));
        // Built and opened before any token looks for its controls.
        if (!flags.scene.empty() && !moves->empty()) game->RunFor(FlowTiming::kAfterToken);
    } else {
        StartFlow(*game);
    }
    // Played on the game's own clock before the window shows a frame, as quon flow plays them.
    for (const FlowToken& token : *moves) {
        // A token that cannot be played ends the run with exit 2 before any frame is shown; the
        // tokens before it have already taken effect.
        if (!PlayFlowToken(*game, token, error)) return Usage("--moves: " + error);
    }

    frontend::LoopOptions loop;
    loop.frames = flags.frames;
    loop.screenshot = flags.screenshot;
    loop.started = started;
    if (recorder) {
        // The mission view exists once its scene has been built; it is recorded from then on.
        loop.before_frame = [&game, &recorder] {
            NinjaController* mission = game->Mission();
            if (mission != nullptr && !mission->commandAccepted) {
                RecordSession(*mission, *recorder);
            }
        };
    }
    const frontend::LoopResult result = frontend::RunFrames(engine, *window, loop);
    // The window and the recording are saved before the loop's result is looked at, so a run that
    // ended in an error still keeps both. If saving the recording fails too, that is the error
    // reported, and the loop's own is not.
    if (!flags.frames) StoreWindow(*window, engine.preferences());
    if (recorder) {
        if (!SaveRecordingFile(flags.record, FinishRecording(*game, *recorder), error)) {
            std::cerr << "quon: " << error << "\n";
            return 1;
        }
    }
    if (!result.ok) {
        std::cerr << "quon: " << result.error << "\n";
        return 1;
    }
    if (flags.timing) {
        // The loop gives seconds, printed as milliseconds with two decimals: 0.0167 becomes 16.70
        // ms.
        std::cout << std::fixed << std::setprecision(2) << "first frame: " << result.first_frame * 1000 << " ms\n"
                  << "mean frame: " << result.mean_frame * 1000 << " ms over " << result.frames << " frames\n";
        // Printed only when the loop has a processor time to give, as the value is optional.
        if (result.mean_frame_cpu) {
            std::cout << "mean frame cpu: " << *result.mean_frame_cpu * 1000 << " ms of the game's own thread\n";
        }
        // Kilobytes divided by 1024, with one decimal: 153600 is printed as 150.0 MB.
        std::cout << "peak memory: " << std::setprecision(1) << PeakMemoryKb() / 1024.0 << " MB\n";
    }
    return 0;
}

}  // namespace

}  // namespace quon::app
