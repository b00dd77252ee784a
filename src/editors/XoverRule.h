#pragma once

#include <string>

class CAudio_OutData;

/// The rule every crossover editor keeps: an output's high-pass lies at or below its
/// low-pass, so the pair never passes nothing. A frequency that would break it is refused
/// and the entry shows the old value again.
class CXoverRule {
public:
    /// True when `hz` may become the output's high-pass (`highPass`) or low-pass frequency.
    static bool allows(const CAudio_OutData &output, bool highPass, int hz);
    /// What the operator is told when `hz` is refused.
    static std::string refusal(const CAudio_OutData &output, bool highPass, int hz);
    /// The position of the high-pass or low-pass in an output's filter array.
    static int filterIndex(bool highPass);
};
