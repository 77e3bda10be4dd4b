#pragma once

#include <array>
#include <cstddef>
#include <cstdint>
#include <memory>

namespace quon {

// The ten entries of a history, read oldest at position 0 to newest at the last position.
// Kept as a ring, so storing a turn copies one record instead of shifting all of them: every
// entity stores one each turn. The ring lives apart from its owner: a copy of a state copies
// it whole, and a state that forgot its history (a search's, which never rewinds) copies
// nothing at all and stores nothing.
template <class V, std::size_t N>
class HistoryEntries {
public:
    HistoryEntries() : ring_(std::make_unique<Ring>()) {}
    HistoryEntries(const HistoryEntries& other) : ring_(other.ring_ ? std::make_unique<Ring>(*other.ring_) : nullptr) {}
    HistoryEntries(HistoryEntries&&) noexcept = default;
    HistoryEntries& operator=(const HistoryEntries& other) {
        if (this != &other) {
            ring_ = other.ring_ ? std::make_unique<Ring>(*other.ring_) : nullptr;
        }
        return *this;
    }
    HistoryEntries& operator=(HistoryEntries&&) noexcept = default;
    ~HistoryEntries() = default;

    // Only while the history is kept.
    const V& operator[](std::size_t position) const { return ring_->slots[(ring_->head + position) % N]; }
    V& operator[](std::size_t position) { return ring_->slots[(ring_->head + position) % N]; }
    static constexpr std::size_t size() { return N; }
    const V& front() const { return (*this)[0]; }
    const V& back() const { return (*this)[N - 1]; }

    bool Kept() const { return ring_ != nullptr; }
    // From now on nothing is stored, and there is nothing to go back to.
    void Forget() { ring_.reset(); }

    // Stores a copy as the newest entry; the oldest falls out.
    void PushNewest(const V& newest) {
        if (!ring_) {
            return;
        }
        ring_->slots[ring_->head] = V::Duplicate(newest);
        ring_->head = (ring_->head + 1) % N;
    }
    // Drops the newest entry, refills the oldest position with a default record and returns a
    // copy of the entry that was one before the newest (a default record once forgotten).
    V DropNewest() {
        if (!ring_) {
            return V{};
        }
        ring_->head = (ring_->head + N - 1) % N;
        ring_->slots[ring_->head] = V{};
        return V::Duplicate((*this)[N - 1]);
    }

    friend bool operator==(const HistoryEntries& a, const HistoryEntries& b) {
        if (!a.ring_ || !b.ring_) {
            return a.ring_ == b.ring_;
        }
        for (std::size_t i = 0; i < N; ++i) {
            if (!(a[i] == b[i])) return false;
        }
        return true;
    }

private:
    struct Ring {
        std::array<V, N> slots{};
        std::uint32_t head = 0;  // the slot of position 0
    };
    std::unique_ptr<Ring> ring_;
};

}  // namespace quon
