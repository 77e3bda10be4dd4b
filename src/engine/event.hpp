#pragma once
// A list of listeners (button clicks, slider changes, pointer gestures).
#include <functional>
#include <vector>

namespace quon::engine {

template <class... Args>
class Event {
public:
    using Listener = std::function<void(Args...)>;
    void AddListener(Listener fn) { listeners_.push_back(std::move(fn)); }
    void RemoveAllListeners() { listeners_.clear(); }
    bool empty() const { return listeners_.empty(); }
    std::size_t size() const { return listeners_.size(); }
    // Calls a copy of the list, so a listener may add or remove listeners safely.
    void Invoke(Args... args) const {
        auto copy = listeners_;
        for (auto& fn : copy) fn(args...);
    }

private:
    std::vector<Listener> listeners_;
};

}  // namespace quon::engine
