/*
 * Keeps a list of handlers for each event kind, indexed by the kind's number, and a separate list
 * of follow-ups. Handlers are registered first; playing a batch then runs them event by event.
 */
#include "mission/event_table.hpp"

#include <utility>

namespace quon {

void EventTable::On(TurnEvent::Kind kind, Handler handler) {
    handlers_[static_cast<std::size_t>(kind)].push_back(std::move(handler));
}

void EventTable::On(std::initializer_list<TurnEvent::Kind> kinds, const Handler& handler) {
    for (const TurnEvent::Kind kind : kinds) {
        On(kind, handler);
    }
}

void EventTable::Ignore(TurnEvent::Kind kind) {
    // An empty handler is enough to keep the kind out of Unhandled().
    On(kind, [](const TurnEvent&) {});
}

void EventTable::AfterEvents(Followup followup) { followups_.push_back(std::move(followup)); }

void EventTable::Play(const TurnEvents& events) const {
    for (const TurnEvent& event : events) {
        Play(event);
    }
    // These run even when the batch is empty, but not when a single event is played through the
    // other overload.
    for (const Followup& followup : followups_) {
        followup();
    }
}

void EventTable::Play(const TurnEvent& event) const {
    for (const Handler& handler : handlers_[static_cast<std::size_t>(event.kind)]) {
        handler(event);
    }
}

std::vector<TurnEvent::Kind> EventTable::Unhandled() const {
    std::vector<TurnEvent::Kind> kinds;
    for (std::size_t i = 0; i < kKinds; ++i) {
        if (handlers_[i].empty()) {
            kinds.push_back(static_cast<TurnEvent::Kind>(i));
        }
    }
    return kinds;
}

}  // namespace quon
