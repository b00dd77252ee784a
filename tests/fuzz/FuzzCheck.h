#pragma once

#include <cmath>
#include <cstdio>
#include <cstdlib>

/// Stops the run when an invariant of a target fails: libFuzzer keeps the input as a
/// crash, the replay test fails.
#define FUZZ_CHECK(condition)                                                                    \
    do {                                                                                         \
        if (!(condition)) {                                                                      \
            std::fprintf(stderr, "%s:%d: check failed: %s\n", __FILE__, __LINE__, #condition); \
            std::abort();                                                                        \
        }                                                                                        \
    } while (0)

/// Every response point of every filter of a channel is a finite level.
template <class Channel>
void checkFiniteResponses(const Channel &channel)
{
    for (int i = 0; i < channel.eq.count(); ++i)
        for (double db : channel.eq.filter(i).response)
            FUZZ_CHECK(std::isfinite(db));
}
