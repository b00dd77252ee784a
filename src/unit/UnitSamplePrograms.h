#pragma once

#include <cstdint>

class CUnitState;

/// Fills the unit's 30 stored slots with varied programs, every value inside the range the
/// editor accepts: names, EQ bands, gains, delays, crossovers, gates, routing and limiters
/// all differ from slot to slot and from the factory channels. A unit filled this way gives
/// a bulk read something to carry and lets a comparison see any channel that went missing.
/// The same seed gives the same programs.
class CUnitSamplePrograms {
public:
    static void fill(CUnitState &state, uint64_t seed);
};
