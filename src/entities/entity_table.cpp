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
    for (const auto& [key, droid] : entries_) {
        if (key == index) {
            return droid;
        }
    }
    return nullptr;
}

}  // namespace quon
