/*
 * Writes a command as a short text and reads such a text back. Both directions share the table of
 * step names, but the other words are spelled out in each function, so a new or changed word has
 * to be entered in both.
 */
#include "rules/mission_command.hpp"

#include <charconv>

namespace quon {

namespace {

constexpr std::pair<MoveDir, std::string_view> kSteps[] = {
    {MoveDir::right, "right"}, {MoveDir::left, "left"}, {MoveDir::up, "up"}, {MoveDir::down, "down"}};

// The whole text must be one number. Empty text, a leading space or plus sign, trailing characters
// as in "12a" and values beyond 32 bits all give nullopt; a minus sign is accepted.
std::optional<std::int32_t> Number(std::string_view text) {
    std::int32_t value = 0;
    const auto [end, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (ec != std::errc{} || end != text.data() + text.size()) {
        return std::nullopt;
    }
    return value;
}

}  // namespace

std::string CommandText(const MissionCommand& command) {
    using Kind = MissionCommand::Kind;
    switch (command.kind) {
        case Kind::none: return "none";
        case Kind::step:
            for (const auto& [dir, name] : kSteps) {
                if (dir == command.dir) return std::string(name);
            }
            // A step whose direction is not in the table, such as a diagonal, reads back as the
            // empty command.
            return "none";
        case Kind::tap: return "tap:" + std::to_string(command.x) + "," + std::to_string(command.y);
        case Kind::skip: return "skip";
        case Kind::rewind: return "rewind";
        case Kind::leave: return "leave";
        case Kind::yes: return "yes";
        case Kind::no: return "no";
        case Kind::skill: return "skill:" + std::to_string(command.x + 1);
        case Kind::restart: return "restart";
    }
    return "none";
}

std::optional<MissionCommand> ParseCommand(std::string_view text) {
    if (text == "none") return MissionCommand::None();
    if (text == "skip") return MissionCommand::Skip();
    if (text == "rewind") return MissionCommand::Rewind();
    if (text == "leave") return MissionCommand::Leave();
    if (text == "yes") return MissionCommand::Yes();
    if (text == "no") return MissionCommand::No();
    if (text == "restart") return MissionCommand::Restart();
    for (const auto& [dir, name] : kSteps) {
        if (text == name) return MissionCommand::Step(dir);
    }
    constexpr std::string_view kSkill = "skill:";
    if (text.starts_with(kSkill)) {
        const auto slot = Number(text.substr(kSkill.size()));
        // Slot 0 is written "skill:1", so "skill:0" is refused. The bar's length is unknown here
        // and no upper limit is tested.
        if (slot && *slot >= 1) return MissionCommand::Skill(*slot - 1);
        return std::nullopt;
    }
    constexpr std::string_view kTap = "tap:";
    if (text.starts_with(kTap)) {
        const std::string_view cell = text.substr(kTap.size());
        const std::size_t comma = cell.find(',');
        if (comma != std::string_view::npos) {
            // Splitting at the first comma makes "tap:3,4,5" fail, since "4,5" is no number. Cells
            // off the board, such as "tap:-1,4", still parse.
            const auto x = Number(cell.substr(0, comma));
            const auto y = Number(cell.substr(comma + 1));
            if (x && y) return MissionCommand::Tap(*x, *y);
        }
    }
    return std::nullopt;
}

}  // namespace quon
