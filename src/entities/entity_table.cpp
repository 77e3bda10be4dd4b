#include "entities/entity_table.hpp"

namespace quon {

bool EntityTable::Add(std::int32_t index, Droid* droid) {
    if (Contains(index)) {
        return false;
    }
    entries_.emplace_back(index, droid);
    return true;
}

Droid* EntityTable::Find(std::int32_t index) const {
    // A turn's events name entities in table order: each search starts where the last ended.
    const std::size_t n = entries_.size();
    for (std::size_t k = 0; k < n; ++k) {
        const std::size_t i = (hint_ + k) % n;
        if (entries_[i].first == index) {
            hint_ = i;
            return entries_[i].second;
        }
    }
    return nullptr;
}

}  // namespace quon
