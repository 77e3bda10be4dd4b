#include "rules/ninja_values.hpp"

#include "rules/value_history.hpp"

namespace quon {

void NinjaValuesStorage::Add(const NinjaValues& nv, std::int32_t stepOverride) {
    steps = stepOverride == -1 ? steps + 1 : stepOverride;
    PushNewest(valArray, nv);
}

NinjaValues NinjaValuesStorage::Rewind() {
    --steps;
    return DropNewest(valArray);
}

}  // namespace quon
