#include "UnitRandom.h"

uint64_t CUnitRandom::next()
{
    uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
    z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
    z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
    return z ^ (z >> 31);
}

double CUnitRandom::unit()
{
    return static_cast<double>(next() >> 11) * (1.0 / 9007199254740992.0); // 53 bits
}

int CUnitRandom::below(int bound)
{
    if (bound <= 0)
        return 0;
    return static_cast<int>(next() % static_cast<uint64_t>(bound));
}

bool CUnitRandom::chance(double p)
{
    // A draw is taken whenever the fault is on, so the sequence a seed gives does not depend
    // on which replies the earlier draws hit.
    if (p <= 0.0)
        return false;
    const double draw = unit();
    return p >= 1.0 || draw < p;
}
