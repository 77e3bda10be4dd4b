#pragma once

#include <cstddef>
#include <cstdint>
#include <utility>
#include <vector>

namespace quon {

class Droid;

// The mission's entity table: entities under their description index, enumerated in
// insertion (creation) order, which is the order they act in. Holds no ownership: every
// entity belongs to its scene object.
class EntityTable {
public:
    using Entry = std::pair<std::int32_t, Droid*>;

    // False (and nothing stored) when the index is already taken.
    bool Add(std::int32_t index, Droid* droid);
    Droid* Find(std::int32_t index) const;
    bool Contains(std::int32_t index) const { return Find(index) != nullptr; }
    void Clear() {
        entries_.clear();
        hint_ = 0;
    }

    std::size_t size() const { return entries_.size(); }
    bool empty() const { return entries_.empty(); }
    auto begin() const { return entries_.begin(); }
    auto end() const { return entries_.end(); }

private:
    // A map holds a few dozen entities; a flat scan beats hashing at that size.
    std::vector<Entry> entries_;
    mutable std::size_t hint_ = 0;
};

}  // namespace quon
