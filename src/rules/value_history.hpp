#pragma once

#include <algorithm>
#include <array>
#include <cstddef>

namespace quon {

// The shifting shared by the hero's and the entities' ten-entry histories:
// oldest at position 0, newest at the last position.

template <class V, std::size_t N>
void PushNewest(std::array<V, N>& entries, const V& newest) {
    std::shift_left(entries.begin(), entries.end(), 1);
    entries[N - 1] = V::Duplicate(newest);
}

// Drops the newest entry, refills the oldest position with a default record and returns a
// copy of the entry that was one before the newest.
template <class V, std::size_t N>
V DropNewest(std::array<V, N>& entries) {
    std::shift_right(entries.begin(), entries.end(), 1);
    entries[0] = V{};
    return V::Duplicate(entries[N - 1]);
}

}  // namespace quon
