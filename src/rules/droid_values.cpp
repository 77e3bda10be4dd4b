/*
 * Moves the step counter along with the history: storing a turn or rewinding one touches both.
 */
#include "rules/droid_values.hpp"


namespace quon {

void DroidValuesStorage::Add(const DroidValues& nv, std::int32_t stepOverride) {
    steps = stepOverride == -1 ? steps + 1 : stepOverride;
    valArray.PushNewest(nv);
}

DroidValues DroidValuesStorage::Rewind() {
    --steps;
    return valArray.DropNewest();
}

}  // namespace quon
