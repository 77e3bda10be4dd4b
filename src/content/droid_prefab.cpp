/*
 * Finds a kind's template name through the member pointer in its table row; the returned view
 * refers to this object's own string.
 */
#include "content/droid_prefab.hpp"

#include "content/kind_entries.hpp"

namespace quon {

std::optional<std::string_view> DroidPrefab::GetPrefabType(DroidType kind) const {
    const KindEntry* row = FindKindEntry(kind);
    if (row == nullptr || row->prefab == nullptr) {
        return std::nullopt;
    }
    return this->*row->prefab;
}

}  // namespace quon
