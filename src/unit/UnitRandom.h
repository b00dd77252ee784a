#pragma once

#include <cstdint>

/// A small seeded generator (splitmix64) owned by whoever draws from it, so a run of the
/// virtual unit repeats exactly with the same seed and no two users share a sequence.
class CUnitRandom {
public:
    explicit CUnitRandom(uint64_t seed = 1) : m_state(seed) {}

    void reseed(uint64_t seed) { m_state = seed; }
    uint64_t next();
    /// Uniform in [0, 1).
    double unit();
    /// Uniform in [0, bound); 0 when bound is 0 or less.
    int below(int bound);
    /// Uniform in [low, high].
    int between(int low, int high) { return low + below(high - low + 1); }
    /// True with probability p: never for p <= 0, always for p >= 1.
    bool chance(double p);

private:
    uint64_t m_state;
};
