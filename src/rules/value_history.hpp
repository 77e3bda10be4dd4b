#pragma once

#include <array>
#include <cstddef>
#include <cstdint>

namespace quon {

// The ten entries of a history, read oldest at position 0 to newest at the last position.
// Kept as a ring, so storing a turn copies one record instead of shifting all of them: every
// entity stores one each turn.
template <class V, std::size_t N>
class HistoryEntries {
public:
    const V& operator[](std::size_t position) const { return ring_[(head_ + position) % N]; }
    V& operator[](std::size_t position) { return ring_[(head_ + position) % N]; }
    static constexpr std::size_t size() { return N; }
    const V& front() const { return (*this)[0]; }
    const V& back() const { return (*this)[N - 1]; }

    // Stores a copy as the newest entry; the oldest falls out.
    void PushNewest(const V& newest) {
        ring_[head_] = V::Duplicate(newest);
        head_ = (head_ + 1) % N;
    }
    // Drops the newest entry, refills the oldest position with a default record and returns a
    // copy of the entry that was one before the newest.
    V DropNewest() {
        head_ = (head_ + N - 1) % N;
        ring_[head_] = V{};
        return V::Duplicate((*this)[N - 1]);
    }

    friend bool operator==(const HistoryEntries& a, const HistoryEntries& b) {
        for (std::size_t i = 0; i < N; ++i) {
            if (!(a[i] == b[i])) return false;
        }
        return true;
    }

private:
    std::array<V, N> ring_{};
    std::uint32_t head_ = 0;  // the ring slot of position 0
};

}  // namespace quon
