#pragma once

#include <cstddef>

// The largest single allocation made by this test binary since the last reset, so that a
// test can show that a damaged length prefix never sizes an allocation.
void resetLargestAllocation();
std::size_t largestAllocation();
