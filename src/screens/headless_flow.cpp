/*
 * Drives the game from a line of text tokens, as a player would with pointer and keys, and
 * describes the result as JSON. ParseFlowTokens turns the line into tokens without touching the
 * game, StartFlow opens the splash scene, and PlayFlowToken then plays one token at a time. Each
 * token queues its input at the current real time, and frames are run so that it takes effect,
 * with more when it began a scene change. Controls are found by the names shown at that moment, so
 * a token can only be resolved when its turn comes. DumpFlow can be called between tokens.
 */
#include "screens/headless_flow.hpp"

#include <algorithm>

#include "engine/engine.hpp"
#include "mission/mission_dump.hpp"
#include "mission/ninja_controller.hpp"
#include "progress/keeper_dump.hpp"
#include "progress/quon_level_mapper.hpp"
#include "screens/game.hpp"
#include "screens/screen_kit.hpp"
#include "screens/screen_scenes.hpp"

namespace quon {

namespace {

using OrderedJson = nlohmann::ordered_json;

// The whole word must match, in either case, so an empty or longer one gives none. The error text
// in ParseFlowTokens lists the same letters and must be extended along with this.
std::optional<engine::Key> LetterKey(std::string_view letter) {
    if (letter == "C" || letter == "c") return engine::Key::C;
    if (letter == "I" || letter == "i") return engine::Key::I;
    if (letter == "H" || letter == "h") return engine::Key::H;
    if (letter == "P" || letter == "p") return engine::Key::P;
    if (letter == "Z" || letter == "z") return engine::Key::Z;
    if (letter == "Y" || letter == "y") return engine::Key::Y;
    if (letter == "S" || letter == "s") return engine::Key::S;
    return std::nullopt;
}

std::string ControlList(Game& game) {
    std::string list;
    for (const screens::ShownControl& control : screens::ShownControls(game.engine())) {
        list += (list.empty() ? "" : ", ") + control.name;
    }
    return list.empty() ? "(none)" : list;
}

// A token cannot hold a space, so "room 2.3" is written room_2.3.
const screens::ShownControl* FindShown(const std::vector<screens::ShownControl>& shown, const std::string& name) {
    std::string spaced = name;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    // The name is tried as written and with spaces, so a control with a real underscore is found
    // too. The first match in shown order wins, and the pointer returned is into `shown`, which
    // must outlive it.
    auto it = std::find_if(shown.begin(), shown.end(), [&](const auto& c) { return c.name == name || c.name == spaced; });
    return it == shown.end() ? nullptr : &*it;
}

bool ShadeClosing(Game& game) {
    const engine::SceneObject* shade = game.engine().FindObject("BlackShadow");
    return shade != nullptr && shade->animation && shade->animation->state == "BlackShadowClose";
}

// A scene change the token began ends with the next scene loaded and set up, however early in
// the token's time the load came; a shade that stays closed (a screen that quits) is given up
// on after a while.
void RunSceneChange(Game& game, int loadsBefore) {
    engine::SceneManager& scenes = game.engine().scenes();
    double waited = 0;
    // The load count is compared with the one taken before the token's input, so a load that
    // already came during the token's own time ends the wait at once. The limit counts game time
    // while the clock runs.
    while (ShadeClosing(game) && scenes.loadCount() == loadsBefore && waited < FlowTiming::kSceneChangeLimit &&
           !game.engine().quitRequested()) {
        game.RunGameTime(engine::Engine::kHeadlessDt);
        waited += engine::Engine::kHeadlessDt;
    }
    // Without a load there is no new scene to set up, so no more time is spent.
    if (scenes.loadCount() != loadsBefore) {
        game.RunGameTime(FlowTiming::kSceneSetUp);
    }
}

}  // namespace

std::optional<std::vector<FlowToken>> ParseFlowTokens(std::string_view line, std::string& error) {
    std::vector<FlowToken> tokens;
    std::size_t at = 0;
    // One bad token refuses the whole line, while an empty or blank line gives an empty list,
    // which is not an error.
    while (at < line.size()) {
        const std::size_t start = line.find_first_not_of(" \t\r\n", at);
        if (start == std::string_view::npos) break;
        // The last word has no space after it, so the search gives npos and min brings it back to
        // the line's end.
        const std::size_t end = std::min(line.find_first_of(" \t\r\n", start), line.size());
        const std::string_view word = line.substr(start, end - start);
        at = end;
        FlowToken token;
        token.text = std::string(word);
        // A bare "press:" names no control and falls through to the move parser at the end of the
        // chain.
        if (word.starts_with("press:") && word.size() > 6) {
            token.kind = FlowToken::Kind::press;
            token.control = std::string(word.substr(6));
        } else if (word.starts_with("drag:")) {
            const std::string_view rest = word.substr(5);
            const std::size_t arrow = rest.find('>');
            // Both sides of the first '>' must be non-empty. For drag:A>B the rest is "A>B" with
            // the arrow at 1, giving control "A" and target "B"; a second '>' would belong to the
            // target.
            if (arrow == std::string_view::npos || arrow == 0 || arrow + 1 == rest.size()) {
                error = "'" + token.text + "' is not a drag: write drag:FROM>TO with two control names";
                return std::nullopt;
            }
            token.kind = FlowToken::Kind::drag;
            token.control = std::string(rest.substr(0, arrow));
            token.target = std::string(rest.substr(arrow + 1));
        } else if (word.starts_with("type:") && word.size() > 5) {
            token.kind = FlowToken::Kind::type;
            token.target = std::string(word.substr(5));
            // Unlike control names, which are tried both ways, typed text has each underscore
            // turned into a space, so a token cannot type an underscore.
            std::replace(token.target.begin(), token.target.end(), '_', ' ');
        } else if (word.starts_with("key:")) {
            const std::optional<engine::Key> key = LetterKey(word.substr(4));
            if (!key) {
                error = "'" + token.text + "': the letter keys are key:C, key:H, key:I, key:P, key:S, key:Y and key:Z";
                return std::nullopt;
            }
            token.kind = FlowToken::Kind::key;
            token.key = *key;
        } else {
            std::string moveError;
            std::optional<std::vector<MoveToken>> move = ParseMoveTokens(word, moveError);
            // A word must make exactly one move. The parser may succeed with another number and
            // leave no message, so the general one is used then.
            if (!move || move->size() != 1) {
                error = moveError.empty() ? "unknown token '" + token.text + "'" : moveError;
                return std::nullopt;
            }
            token.move = move->front();
        }
        tokens.push_back(std::move(token));
    }
    return tokens;
}

void StartFlow(Game& game) {
    // LoadScene only asks for the scene, so frames must run before the first token can find a
    // control.
    game.engine().scenes().LoadScene(kSplashScene);
    game.RunGameTime(FlowTiming::kAfterToken);
}

bool PlayFlowToken(Game& game, const FlowToken& token, std::string& error) {
    engine::Engine& engine = game.engine();
    engine::InputQueue& queue = engine.inputQueue();
    const double now = engine.clock().realTime();
    // Taken before any input is queued, so that a load during this token can be told from earlier
    // ones.
    const int loadsBefore = engine.scenes().loadCount();
    switch (token.kind) {
        case FlowToken::Kind::move: {
            // Taps and buttons are resolved against the running mission and fail outside one,
            // while a key move is pressed straight into the queue there.
            const bool needsMission = token.move.kind == MoveToken::Kind::tap || token.move.kind == MoveToken::Kind::button;
            if (const NinjaController* mission = game.Mission()) {
                FeedToken(queue, now, *mission, token.move);
            } else if (needsMission) {
                error = "'" + token.text + "' needs a mission; the scene is \"" + engine.scenes().activeScene() +
                        "\", whose controls are: " + ControlList(game);
                return false;
            } else if (token.move.kind == MoveToken::Kind::key) {
                queue.Press(token.move.key, now);
            }
            // A wait returns here, so it lasts its own seconds and gets neither the usual time
            // after a token nor the wait for a scene change.
            if (token.move.kind == MoveToken::Kind::wait) {
                game.RunGameTime(token.move.seconds);
                return true;
            }
            break;
        }
        case FlowToken::Kind::key:
            queue.Press(token.key, now);
            break;
        case FlowToken::Kind::type:
            queue.Type(token.target, now);
            break;
        case FlowToken::Kind::press:
        case FlowToken::Kind::drag: {
            const std::vector<screens::ShownControl> shown = screens::ShownControls(engine);
            const screens::ShownControl* from = FindShown(shown, token.control);
            // For a press `to` is the same control as `from`, so one null test serves both kinds
            // and names the side that is missing.
            const screens::ShownControl* to = token.kind == FlowToken::Kind::drag ? FindShown(shown, token.target) : from;
            if (from == nullptr || to == nullptr) {
                error = "'" + token.text + "': no control '" + (from == nullptr ? token.control : token.target) +
                        "' is shown in \"" + engine.scenes().activeScene() + "\"; shown: " + ControlList(game);
                return false;
            }
            if (token.kind == FlowToken::Kind::press) {
                queue.Tap(from->centre, now);
            } else {
                // Down, a few moves on the way (past the drag threshold at once), up over B.
                // The first move comes a frame after the down, so the press lands on A itself
                // rather than on the first step of the way.
                queue.Push(engine::InputEvent::PointerDown(from->centre, now));
                constexpr int kSteps = 6;
                // From x 100 to x 160 the moves go to 110, 120 and so on to 160, at 2 to 7 frames
                // after now, and the release follows at 8. The events are stamped ahead of time,
                // in rising order.
                for (int i = 1; i <= kSteps; ++i) {
                    const float t = static_cast<float>(i) / kSteps;
                    const engine::Vec2 p{from->centre.x + (to->centre.x - from->centre.x) * t,
                                         from->centre.y + (to->centre.y - from->centre.y) * t};
                    queue.Push(engine::InputEvent::PointerMove(p, now + (i + 1) * engine::Engine::kHeadlessDt));
                }
                queue.Push(engine::InputEvent::PointerUp(to->centre, now + (kSteps + 2) * engine::Engine::kHeadlessDt));
            }
            break;
        }
    }
    // The queued input takes effect as these frames run, so a shade it starts closing can be seen
    // only afterwards.
    game.RunGameTime(FlowTiming::kAfterToken);
    RunSceneChange(game, loadsBefore);
    return true;
}

OrderedJson DumpFlowKeeper(Game& game) {
    const QuonLevelMapper& keeper = game.keeper();
    OrderedJson dump = DumpKeeper(keeper);
    auto devices = [](const std::vector<NinjaDevice>& list) {
        OrderedJson out = OrderedJson::array();
        for (const NinjaDevice& device : list) {
            out.push_back({{"name", device.Name}, {"level", device.GetLevel()}, {"schemePart", device.schemePart}});
        }
        return out;
    };
    // Assigning by key replaces an entry of the same name if DumpKeeper wrote one, and otherwise
    // adds it at the end.
    dump["devicesAvailable"] = devices(keeper.devicesAvailable);
    dump["devicesToLoad"] = devices(keeper.devicesToLoad);
    dump["settings"] = {{"MusicVolume", keeper.maxMusicVolume},
                        {"SFXVolume", keeper.currentSFXVolume},
                        {"GameSpeed", keeper.gameSpeedVolume}};
    return dump;
}

OrderedJson DumpFlow(Game& game) {
    engine::Engine& engine = game.engine();
    OrderedJson controls = OrderedJson::array();
    for (const screens::ShownControl& control : screens::ShownControls(engine)) {
        controls.push_back({{"name", control.name}, {"enabled", control.enabled}});
    }
    const auto* screen = engine.FindComponent<screens::ScreenState>();
    const NinjaController* mission = game.Mission();
    OrderedJson dump;
    dump["scene"] = engine.scenes().activeScene();
    dump["controls"] = std::move(controls);
    // A missing screen or mission is written as null and not left out, so a reader finds the same
    // five keys in each dump, in the order they are set here.
    dump["screen"] = screen != nullptr ? screen->DumpScreen() : OrderedJson(nullptr);
    dump["mission"] = mission != nullptr ? OrderedJson(DumpMission(*mission)) : OrderedJson(nullptr);
    dump["keeper"] = DumpFlowKeeper(game);
    return dump;
}

}  // namespace quon
