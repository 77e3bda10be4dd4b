#include "engine/random.hpp"

namespace quon::engine {

// PCG-XSH-RR 32 (O'Neill): tiny, fast and the same bits everywhere. Seeded like the reference
// pcg32_srandom_r(seed, 54), so its published figures check this code.
void Random::Seed(std::uint64_t seed) {
    state_ = 0;
    inc_ = (54u << 1u) | 1u;
    NextU32();
    state_ += seed;
    NextU32();
}

std::uint32_t Random::NextU32() {
    std::uint64_t old = state_;
    state_ = old * 6364136223846793005ULL + inc_;
    auto xorshifted = std::uint32_t(((old >> 18u) ^ old) >> 27u);
    auto rot = std::uint32_t(old >> 59u);
    return (xorshifted >> rot) | (xorshifted << ((32u - rot) & 31u));
}

float Random::Value() {
    // Dividing by 2^32 - 1 reaches both 0 and 1; done in double so rounding is the same everywhere.
    return float(double(NextU32()) / 4294967295.0);
}

float Random::Range(float min, float max) {
    double u = double(NextU32()) / 4294967295.0;
    return float(double(min) + (double(max) - double(min)) * u);
}

int Random::Range(int min, int max) {
    if (max <= min) return min;
    auto span = std::uint32_t(std::int64_t(max) - std::int64_t(min));
    // Rejection keeps every value equally likely.
    std::uint32_t limit = std::uint32_t(-span) % span;  // 2^32 mod span
    std::uint32_t r;
    do r = NextU32(); while (r < limit);
    return int(std::int64_t(min) + std::int64_t(r % span));
}

}  // namespace quon::engine
