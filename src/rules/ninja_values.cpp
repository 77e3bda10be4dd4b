/*
 * Pushes and drops hero snapshots while moving the turn counter along with the history.
 */
#include "rules/ninja_values.hpp"


namespace quon {

void NinjaValuesStorage::Add(const NinjaValues& nv, std::int32_t stepOverride) {
    // Any override but -1 becomes the count itself, so 0 restarts it.
    steps = stepOverride == -1 ? steps + 1 : stepOverride;
    valArray.PushNewest(nv);
}

NinjaValues NinjaValuesStorage::Rewind() {
    --steps;
    return valArray.DropNewest();
}

}  // namespace quon
