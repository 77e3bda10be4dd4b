#include "rules/droid_values.hpp"

#include "rules/value_history.hpp"

namespace quon {

void DroidValuesStorage::Add(const DroidValues& nv, std::int32_t stepOverride) {
    steps = stepOverride == -1 ? steps + 1 : stepOverride;
    PushNewest(valArray, nv);
}

DroidValues DroidValuesStorage::Rewind() {
    --steps;
    return DropNewest(valArray);
}

}  // namespace quon
