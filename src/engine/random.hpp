#pragma once
// Seedable random numbers, identical on every platform and standard library (PCG32).
#include <cstdint>

namespace quon::engine {

class Random {
public:
    explicit Random(std::uint64_t seed = 0) { Seed(seed); }
    void Seed(std::uint64_t seed);

    std::uint32_t NextU32();
    float Value();                          // [0, 1], both ends included
    float Range(float min, float max);      // [min, max], both ends included
    int Range(int min, int max);            // [min, max); min when max <= min

    bool operator==(const Random&) const = default;

private:
    std::uint64_t state_ = 0, inc_ = 0;
};

}  // namespace quon::engine
