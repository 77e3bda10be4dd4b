#pragma once

#include <array>
#include <cstddef>
#include <functional>
#include <initializer_list>
#include <vector>

#include "rules/turn_events.hpp"

namespace quon {

// How the mission view shows each kind of turn event: the handlers its pieces gave for the
// kind, called in the order they were given. A kind the view shows nothing for still has one,
// which says so, so that a new kind nobody shows is caught. What follows the state whatever
// happened runs once after a command's events.
class EventTable {
public:
    using Handler = std::function<void(const TurnEvent&)>;
    using Followup = std::function<void()>;
    static constexpr std::size_t kKinds = static_cast<std::size_t>(TurnEvent::Kind::count);

    void On(TurnEvent::Kind kind, Handler handler);
    void On(std::initializer_list<TurnEvent::Kind> kinds, const Handler& handler);
    // The kind is shown by nothing on the board.
    void Ignore(TurnEvent::Kind kind);
    // Runs after every command's events, in the order given.
    void AfterEvents(Followup followup);
    void Play(const TurnEvent& event) const;
    // Each event, then the follow-ups.
    void Play(const TurnEvents& events) const;
    // The kinds no handler was given for.
    std::vector<TurnEvent::Kind> Unhandled() const;

private:
    std::array<std::vector<Handler>, kKinds> handlers_{};
    std::vector<Followup> followups_;
};

}  // namespace quon
