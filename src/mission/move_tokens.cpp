/*
 * Reads a line of words as player moves and plays them in two ways. With a running screen,
 * FeedToken turns a token into a key press or a tap at a widget's or cell's point in the input
 * queue. Without one, PlayMovesRulesOnly asks MeaningOf for the command that the token stands for
 * and applies it straight to the state, with ShownPages standing in for the open help pages.
 * TokenForCommand and TokensForCommands go the other way, from commands to words. MeaningOf has to
 * agree with the screen's handling, or the two ways would drift apart.
 */
#include "mission/move_tokens.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/mission_aids.hpp"
#include "mission/ninja_controller.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using engine::Key;

// Words are matched whole and in lower case, before the button names. TokenForCommand writes
// several of these names, so a renamed entry must be renamed there too.
constexpr std::pair<std::string_view, Key> kKeyTokens[] = {
    {"right", Key::Right},   {"left", Key::Left},     {"up", Key::Up},         {"down", Key::Down},
    {"space", Key::Space},   {"backspace", Key::Backspace},                   {"key1", Key::Alpha1},
    {"key2", Key::Alpha2},   {"key3", Key::Alpha3},   {"key4", Key::Alpha4},   {"escape", Key::Escape},
    {"enter", Key::Return},
};

constexpr std::pair<std::string_view, MoveToken::Button> kButtonTokens[] = {
    {"skip", MoveToken::Button::skip},
    {"rewind", MoveToken::Button::rewind},
    {"exit", MoveToken::Button::exit},
    {"yes", MoveToken::Button::yes},
    {"no", MoveToken::Button::no},
    {"ok", MoveToken::Button::ok},
    {"restart", MoveToken::Button::restart},
    {"showhint", MoveToken::Button::showhint},
};

// The longest wait one token may ask for: an hour of game time.
constexpr double kLongestWait = 3600;

// Accepts the text if the number uses up all of it: "12" passes, while "12x", an empty text and a
// value out of T's range fail. A minus sign is read, a leading plus is not.
template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

std::optional<MoveToken> ParseOne(std::string_view word, std::string& error) {
    MoveToken token;
    // Kept before any matching, so that the error messages below can quote the word.
    token.text = std::string(word);
    for (const auto& [name, key] : kKeyTokens) {
        if (word == name) {
            token.kind = MoveToken::Kind::key;
            token.key = key;
            return token;
        }
    }
    for (const auto& [name, button] : kButtonTokens) {
        if (word == name) {
            token.kind = MoveToken::Kind::button;
            token.button = button;
            return token;
        }
    }
    if (word == "hint") {
        token.kind = MoveToken::Kind::hint;
        return token;
    }
    if (word.starts_with("tap:")) {
        const std::string_view cell = word.substr(4);
        const std::size_t comma = cell.find(',');
        token.kind = MoveToken::Kind::tap;
        // The split is at the first comma, so "tap:1,2,3" leaves "2,3" for y and is refused.
        // Negative cells do parse; whether a cell is on the board is decided later, in MeaningOf.
        if (comma != std::string_view::npos && ParseWhole(cell.substr(0, comma), token.x) &&
            ParseWhole(cell.substr(comma + 1), token.y)) {
            return token;
        }
        error = "bad move '" + token.text + "': tap wants tap:X,Y with two whole numbers";
        return std::nullopt;
    }
    if (word.starts_with("wait:")) {
        token.kind = MoveToken::Kind::wait;
        // from_chars also reads "inf" and "nan" as numbers, hence the check for a finite value
        // beside the range.
        if (ParseWhole(word.substr(5), token.seconds) && std::isfinite(token.seconds) &&
            token.seconds >= 0 && token.seconds <= kLongestWait) {
            return token;
        }
        error = "bad move '" + token.text + "': wait wants wait:S with S seconds from 0 to 3600";
        return std::nullopt;
    }
    error = "unknown move '" + token.text + "'";
    return std::nullopt;
}

}  // namespace

// One bad word rejects the whole line, with its reason in error. A blank line is valid and gives
// an empty list.
std::optional<std::vector<MoveToken>> ParseMoveTokens(std::string_view line, std::string& error) {
    std::vector<MoveToken> tokens;
    std::size_t at = 0;
    constexpr std::string_view kSpace = " \t\r\n";
    while ((at = line.find_first_not_of(kSpace, at)) != std::string_view::npos) {
        // The last word has no space after it and find_first_of returns npos, which min brings
        // back to the line's size. In "tap:3,4 wait:2" the words span 0 to 7 and 8 to 14.
        const std::size_t end = std::min(line.find_first_of(kSpace, at), line.size());
        std::optional<MoveToken> token = ParseOne(line.substr(at, end - at), error);
        if (!token) {
            return std::nullopt;
        }
        tokens.push_back(std::move(*token));
        at = end;
    }
    return tokens;
}

std::optional<engine::Vec2> CellScreenPoint(const NinjaController& mission, std::int32_t x, std::int32_t y) {
    if (mission.cameraRig.mainCamera == nullptr) {
        return std::nullopt;
    }
    // Goes from the cell to the board's local space, through the controller's object to the world,
    // then through the camera to the screen. The point holds for the camera's present position, so
    // take it when the tap is made.
    return mission.cameraRig.mainCamera->WorldToScreen(mission.object().TransformPoint(mission.boardView.TileLocalPosition(x, y)));
}

namespace {

// Gives the widget whether or not it is shown, and may give null; ButtonScreenPoint does the
// checking.
const engine::SceneObject* ButtonWidget(const NinjaController& mission, MoveToken::Button button) {
    switch (button) {
        case MoveToken::Button::skip: return mission.hud.skipStep;
        case MoveToken::Button::rewind: return mission.hud.rewindButton;
        case MoveToken::Button::exit: return mission.missionExit.exitButton;
        case MoveToken::Button::yes: return mission.missionExit.lDialogYes;
        case MoveToken::Button::no: return mission.missionExit.lDialogNo;
        case MoveToken::Button::restart:
        case MoveToken::Button::showhint: {
            const auto* aids = mission.object().GetComponent<MissionAids>();
            if (aids == nullptr) return nullptr;
            return button == MoveToken::Button::restart ? aids->restartButton : aids->hintButton;
        }
        case MoveToken::Button::ok:
            // The OK of the dialog open now.
            return mission.dialogs.NoteOpen()        ? mission.dialogs.noteOkButton
                   : mission.dialogs.DroidHelpOpen() ? mission.dialogs.droidHelpDialogOk
                                             : mission.dialogs.deviceHelpDialogOk;
    }
    return nullptr;
}

// A dialog's buttons and the exit button are not always shown.
bool ShownOnlyAtTimes(MoveToken::Button button) {
    using Button = MoveToken::Button;
    // For skip, rewind, restart and showhint the caller does not ask whether the widget is active.
    return button != Button::skip && button != Button::rewind && button != Button::restart && button != Button::showhint;
}

}  // namespace

std::optional<engine::Vec2> ButtonScreenPoint(const NinjaController& mission, MoveToken::Button button) {
    const engine::SceneObject* widget = ButtonWidget(mission, button);
    // A button not shown is not pressed at all: the press would land on the board.
    if (widget == nullptr || (ShownOnlyAtTimes(button) && !widget->activeInHierarchy())) {
        return std::nullopt;
    }
    // A dialog still hiding after its answer lets the pointer through: its buttons are gone.
    const bool answer = button == MoveToken::Button::yes || button == MoveToken::Button::no;
    // These are the same conditions under which MeaningOf accepts the three answers, so a late
    // "ok" or "yes" has no effect in either way of playing.
    if ((button == MoveToken::Button::ok && !mission.PageShown()) || (answer && !mission.State().leaveDialog)) {
        return std::nullopt;
    }
    const auto* canvas = widget->GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr || !widget->rect) {
        return std::nullopt;
    }
    // Worked out from the widget's current rectangle at each call, so it follows a change of
    // window or layout.
    return canvas->ScreenRect(*widget).center();
}

// Queues at most one press or tap at time now. Waits and hints queue nothing here, and a cell or
// button without a screen point is dropped silently.
void FeedToken(engine::InputQueue& queue, double now, const NinjaController& mission, const MoveToken& token) {
    std::optional<engine::Vec2> point;
    switch (token.kind) {
        case MoveToken::Kind::key: queue.Press(token.key, now); return;
        case MoveToken::Kind::wait:
        case MoveToken::Kind::hint: return;
        case MoveToken::Kind::tap: point = CellScreenPoint(mission, token.x, token.y); break;
        case MoveToken::Kind::button: point = ButtonScreenPoint(mission, token.button); break;
    }
    if (point) {
        queue.Tap(*point, now);
    }
}

// Adds the pages that one command's events ask for to those already open. Notes and droid help are
// flags, so repeated events count once, while each device page is counted.
void ShownPages::Opened(const TurnEvents& events) {
    for (const TurnEvent& event : events) {
        switch (event.kind) {
            case TurnEvent::Kind::noteWanted: note = true; break;
            case TurnEvent::Kind::droidHelpWanted: droidHelp = true; break;
            case TurnEvent::Kind::helpWanted:
            case TurnEvent::Kind::deviceHelpWanted: ++deviceHelp; break;
            default: break;
        }
    }
}

// One closing clears the note, the droid help and one device page together. A note with two device
// pages leaves one device page after the first closing and none after the second. The max keeps
// the count from going below zero when no device page was open.
void ShownPages::Closed() {
    note = false;
    droidHelp = false;
    deviceHelp = std::max(deviceHelp - 1, 0);
}

// Tutorial maps hide the exit button until the rules find the hero at an open exit; on other maps
// it counts as shown throughout.
bool ExitButtonShown(const MissionState& state) { return !state.setup->map.isTutorial || rules::AtOpenExit(state); }

// Decides in the order in which the screen takes input: an open page first, then the leave dialog,
// then the board. Whatever the upper layer does not use is swallowed and never reaches the one
// below.
TokenMeaning MeaningOf(const MissionState& state, bool pageShown, const MoveToken& token) {
    using Button = MoveToken::Button;
    const auto ask = [](const MissionCommand& command) { return TokenMeaning{TokenMeaning::Kind::command, command}; };
    const bool isKey = token.kind == MoveToken::Kind::key;
    const bool isButton = token.kind == MoveToken::Kind::button;
    const bool escape = isKey && token.key == Key::Escape;
    const bool enter = isKey && token.key == Key::Return;
    if (token.kind == MoveToken::Kind::wait || token.kind == MoveToken::Kind::hint) {
        return {};
    }
    // Escape, Enter and OK close the page; an arrow or a tap is lost and makes no turn.
    if (pageShown) {
        return escape || enter || (isButton && token.button == Button::ok) ? TokenMeaning{TokenMeaning::Kind::closePage}
                                                                           : TokenMeaning{};
    }
    // Here Escape means staying and Enter means leaving, the reverse of what Escape asks for on
    // the open board.
    if (state.leaveDialog) {
        if (escape || (isButton && token.button == Button::no)) return ask(MissionCommand::No());
        if (enter || (isButton && token.button == Button::yes)) return ask(MissionCommand::Yes());
        return {};
    }
    const bool waiting = state.target_mode != SkillType::none;
    // A control pressed while a skill waits is a tap on no cell.
    const MissionCommand miss = MissionCommand::Tap(NClicker::kNoCell, NClicker::kNoCell);
    switch (token.kind) {
        case MoveToken::Kind::tap:
            if (!rules::OnBoard(state, token.x, token.y)) {
                // While a skill waits for its target, a tap outside the board is passed on as a
                // miss; otherwise it costs nothing.
                return waiting ? ask(miss) : TokenMeaning{};
            }
            return ask(MissionCommand::Tap(token.x, token.y));
        case MoveToken::Kind::button:
            switch (token.button) {
                case Button::yes:
                case Button::no:
                case Button::ok: return {};  // their dialog is not open
                case Button::showhint: return {};
                // Restart is asked for even while a skill waits; it is not turned into a miss as
                // exit, skip and rewind are.
                case Button::restart: return ask(MissionCommand::Restart());
                case Button::exit:
                    // Tested before the miss, so a hidden exit button does nothing even while a
                    // skill waits.
                    if (!ExitButtonShown(state)) return {};
                    return ask(waiting ? miss : MissionCommand::Leave());
                case Button::skip: return ask(waiting ? miss : MissionCommand::Skip());
                case Button::rewind: return ask(waiting ? miss : MissionCommand::Rewind());
            }
            return {};
        case MoveToken::Kind::key:
        case MoveToken::Kind::wait:
        case MoveToken::Kind::hint: break;
    }
    // Keys keep their own command while a skill waits: Space is a skip then, whereas the skip
    // button would be a miss.
    switch (token.key) {
        case Key::Right: return ask(MissionCommand::Step(MoveDir::right));
        case Key::Left: return ask(MissionCommand::Step(MoveDir::left));
        case Key::Up: return ask(MissionCommand::Step(MoveDir::up));
        case Key::Down: return ask(MissionCommand::Step(MoveDir::down));
        case Key::Alpha1: return ask(MissionCommand::Skill(0));
        case Key::Alpha2: return ask(MissionCommand::Skill(1));
        case Key::Alpha3: return ask(MissionCommand::Skill(2));
        case Key::Alpha4: return ask(MissionCommand::Skill(3));
        case Key::Space: return ask(MissionCommand::Skip());
        case Key::Backspace: return ask(MissionCommand::Rewind());
        case Key::Escape: return ask(MissionCommand::Leave());
        case Key::Return: {
            // Enter asks to leave when the hero stands on the exit cell and is ignored elsewhere;
            // Escape asks from any cell.
            const MapDescription& md = state.setup->map;
            return state.heroX == md.ExitX && state.heroY == md.ExitY ? ask(MissionCommand::Leave()) : TokenMeaning{};
        }
        default: return {};
    }
}

// Gives the word that MeaningOf reads back as this command, or nothing when no word exists. Skip
// and rewind are written as keys because their buttons would be read as a miss while a skill
// waits.
std::optional<std::string> TokenForCommand(const MissionCommand& command) {
    using Kind = MissionCommand::Kind;
    switch (command.kind) {
        case Kind::step: {
            // The arrow keys are named as the rules name their steps.
            std::string name = CommandText(command);
            if (name == "none") return std::nullopt;
            return name;
        }
        case Kind::skill:
            // A skill command carries its slot, counted from 0, in x, while the keys count from 1:
            // slot 2 becomes "key3". There are key names for four slots.
            if (command.x < 0 || command.x >= 4) return std::nullopt;
            return "key" + std::to_string(command.x + 1);
        case Kind::tap: return "tap:" + std::to_string(command.x) + "," + std::to_string(command.y);
        case Kind::skip: return "space";
        case Kind::rewind: return "backspace";
        case Kind::leave: return "escape";
        case Kind::yes: return "yes";
        case Kind::no: return "no";
        case Kind::restart: return "restart";
        case Kind::none: return std::nullopt;
    }
    return std::nullopt;
}

// Takes the state by value and plays the commands on that copy, because the pages a command opens
// depend on the state it meets. The caller's state does not advance.
std::string TokensForCommands(MissionState state, const std::vector<MissionCommand>& commands) {
    std::string line;
    const auto add = [&line](std::string_view token) {
        line += line.empty() ? "" : " ";
        line += token;
    };
    TurnEvents events;
    for (const MissionCommand& command : commands) {
        // A command without a word is written as "none", which ParseMoveTokens would refuse as
        // unknown.
        add(TokenForCommand(command).value_or("none"));
        events.clear();
        Apply(state, command, events);
        ShownPages pages;
        // Each page must be answered before the next command, or that command's word would be
        // swallowed by it. A right step that opens a note and two device pages becomes "right ok
        // ok".
        for (pages.Opened(events); pages.Open(); pages.Closed()) {
            add("ok");
        }
    }
    return line;
}

// Plays tokens on the caller's state without any screen. The callback taken hears of commands and
// rebuilds, while closed pages and tokens without meaning are left out; either callback may be
// empty.
void PlayMovesRulesOnly(MissionState& state, const std::vector<MoveToken>& tokens,
                        const std::function<void(const MoveToken&)>& after,
                        const std::function<void(const SessionEntry&)>& taken) {
    ShownPages pages;
    TurnEvents events;
    for (const MoveToken& token : tokens) {
        const TokenMeaning meaning = MeaningOf(state, pages.Open(), token);
        if (meaning.kind == TokenMeaning::Kind::closePage) {
            pages.Closed();
        } else if (meaning.kind == TokenMeaning::Kind::command) {
            // Opened reads the whole list, so events left from an earlier command would open their
            // pages again.
            events.clear();
            Apply(state, meaning.command, events);
            pages.Opened(events);
            if (taken) {
                taken(SessionEntry::Command(meaning.command));
            }
            // A failed attempt is rebuilt at once, so the next token meets the rebuilt state. The
            // command is reported before the rebuild, which keeps the entries in the order needed
            // to replay them.
            if (state.failed) {
                Rebuild(state);
                if (taken) {
                    taken(SessionEntry::Rebuild());
                }
            }
        }
        // Runs for each token, even one that did nothing, and after any rebuild, so a caller can
        // act on waits and hints here.
        if (after) {
            after(token);
        }
    }
}

}  // namespace quon
