#include "mission/move_tokens.hpp"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <utility>

#include "engine/camera.hpp"
#include "engine/canvas.hpp"
#include "engine/engine.hpp"
#include "mission/ninja_controller.hpp"
#include "rules/mission_rules.hpp"

namespace quon {

namespace {

using engine::Key;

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
};

// The longest wait one token may ask for: an hour of game time.
constexpr double kLongestWait = 3600;

template <class T>
bool ParseWhole(std::string_view text, T& out) {
    const char* end = text.data() + text.size();
    const auto [ptr, ec] = std::from_chars(text.data(), end, out);
    return ec == std::errc{} && ptr == end && !text.empty();
}

std::optional<MoveToken> ParseOne(std::string_view word, std::string& error) {
    MoveToken token;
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
    if (word.starts_with("tap:")) {
        const std::string_view cell = word.substr(4);
        const std::size_t comma = cell.find(',');
        token.kind = MoveToken::Kind::tap;
        if (comma != std::string_view::npos && ParseWhole(cell.substr(0, comma), token.x) &&
            ParseWhole(cell.substr(comma + 1), token.y)) {
            return token;
        }
        error = "bad move '" + token.text + "': tap wants tap:X,Y with two whole numbers";
        return std::nullopt;
    }
    if (word.starts_with("wait:")) {
        token.kind = MoveToken::Kind::wait;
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

std::optional<std::vector<MoveToken>> ParseMoveTokens(std::string_view line, std::string& error) {
    std::vector<MoveToken> tokens;
    std::size_t at = 0;
    constexpr std::string_view kSpace = " \t\r\n";
    while ((at = line.find_first_not_of(kSpace, at)) != std::string_view::npos) {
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
    if (mission.mainCamera == nullptr) {
        return std::nullopt;
    }
    return mission.mainCamera->WorldToScreen(mission.object().TransformPoint(mission.TileLocalPosition(x, y)));
}

namespace {

const engine::SceneObject* ButtonWidget(const NinjaController& mission, MoveToken::Button button) {
    switch (button) {
        case MoveToken::Button::skip: return mission.skipStep;
        case MoveToken::Button::rewind: return mission.rewindButton;
        case MoveToken::Button::exit: return mission.exitButton;
        case MoveToken::Button::yes: return mission.lDialogYes;
        case MoveToken::Button::no: return mission.lDialogNo;
        case MoveToken::Button::ok:
            // The OK of the dialog open now.
            return mission.NoteOpen()        ? mission.noteOkButton
                   : mission.DroidHelpOpen() ? mission.droidHelpDialogOk
                                             : mission.deviceHelpDialogOk;
    }
    return nullptr;
}

bool DialogButton(MoveToken::Button button) {
    return button == MoveToken::Button::yes || button == MoveToken::Button::no || button == MoveToken::Button::ok;
}

}  // namespace

std::optional<engine::Vec2> ButtonScreenPoint(const NinjaController& mission, MoveToken::Button button) {
    const engine::SceneObject* widget = ButtonWidget(mission, button);
    // A closed dialog's buttons are not pressed at all: the press would land on the board.
    if (widget == nullptr || (DialogButton(button) && !widget->activeInHierarchy())) {
        return std::nullopt;
    }
    const auto* canvas = widget->GetComponentInParent<engine::Canvas>();
    if (canvas == nullptr || !widget->rect) {
        return std::nullopt;
    }
    return canvas->ScreenRect(*widget).center();
}

void FeedToken(engine::InputQueue& queue, double now, const NinjaController& mission, const MoveToken& token) {
    std::optional<engine::Vec2> point;
    switch (token.kind) {
        case MoveToken::Kind::key: queue.Press(token.key, now); return;
        case MoveToken::Kind::wait: return;
        case MoveToken::Kind::tap: point = CellScreenPoint(mission, token.x, token.y); break;
        case MoveToken::Kind::button: point = ButtonScreenPoint(mission, token.button); break;
    }
    if (point) {
        queue.Tap(*point, now);
    }
}

std::optional<MissionCommand> CommandForToken(const MissionState& state, const MoveToken& token) {
    switch (token.kind) {
        case MoveToken::Kind::wait: return std::nullopt;
        case MoveToken::Kind::tap: return MissionCommand::Tap(token.x, token.y);
        case MoveToken::Kind::button:
            switch (token.button) {
                case MoveToken::Button::skip: return MissionCommand::Skip();
                case MoveToken::Button::rewind: return MissionCommand::Rewind();
                case MoveToken::Button::exit: return MissionCommand::Leave();
                case MoveToken::Button::yes: return MissionCommand::Yes();
                case MoveToken::Button::no: return MissionCommand::No();
                case MoveToken::Button::ok: return std::nullopt;
            }
            return std::nullopt;
        case MoveToken::Kind::key: break;
    }
    switch (token.key) {
        case Key::Right: return MissionCommand::Step(MoveDir::right);
        case Key::Left: return MissionCommand::Step(MoveDir::left);
        case Key::Up: return MissionCommand::Step(MoveDir::up);
        case Key::Down: return MissionCommand::Step(MoveDir::down);
        case Key::Alpha1: return MissionCommand::Skill(0);
        case Key::Alpha2: return MissionCommand::Skill(1);
        case Key::Alpha3: return MissionCommand::Skill(2);
        case Key::Alpha4: return MissionCommand::Skill(3);
        case Key::Space: return MissionCommand::Skip();
        case Key::Backspace: return MissionCommand::Rewind();
        case Key::Escape: return state.leaveDialog ? MissionCommand::No() : MissionCommand::Leave();
        case Key::Return:
            if (state.leaveDialog) return MissionCommand::Yes();
            if (state.heroX == state.setup->map.ExitX && state.heroY == state.setup->map.ExitY) {
                return MissionCommand::Leave();
            }
            return MissionCommand::None();
        default: return MissionCommand::None();
    }
}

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
            if (command.x < 0 || command.x >= 4) return std::nullopt;
            return "key" + std::to_string(command.x + 1);
        case Kind::tap: return "tap:" + std::to_string(command.x) + "," + std::to_string(command.y);
        case Kind::skip: return "skip";
        case Kind::rewind: return "rewind";
        case Kind::leave: return "exit";
        case Kind::yes: return "yes";
        case Kind::no: return "no";
        case Kind::none: return std::nullopt;
    }
    return std::nullopt;
}

void PlayMovesRulesOnly(MissionState& state, const std::vector<MoveToken>& tokens,
                        const std::function<void(const MoveToken&)>& after,
                        const std::function<void(const SessionEntry&)>& taken) {
    for (const MoveToken& token : tokens) {
        if (const std::optional<MissionCommand> command = CommandForToken(state, token)) {
            Apply(state, *command);
            if (taken) {
                taken(SessionEntry::Command(*command));
            }
            if (state.failed) {
                Rebuild(state);
                if (taken) {
                    taken(SessionEntry::Rebuild());
                }
            }
        }
        if (after) {
            after(token);
        }
    }
}

}  // namespace quon
