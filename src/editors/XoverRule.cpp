/*
 * Holds the crossover rules the window and the page both apply: an output's high-pass may not lie
 * above its low-pass nor its low-pass below its high-pass, the refusal line that says so, and the
 * filter slots the graph uses for the two.
 */
#include "editors/XoverRule.h"

#include "model/Audio_OutData.h"
#include "scales/DataDefine.h"

bool CXoverRule::allows(const CAudio_OutData &output, bool highPass, int hz)
{
    // Equal frequencies pass: with a low-pass of 1000 Hz a high-pass of 1000 Hz is allowed and
    // 1001 Hz refused.
    return highPass ? hz <= output.eq.lowPass().freq : hz >= output.eq.highPass().freq;
}

std::string CXoverRule::refusal(const CAudio_OutData &output, bool highPass, int hz)
{
    const int other = highPass ? output.eq.lowPass().freq : output.eq.highPass().freq;
    // Channels are counted from one, so output index 0 is named "CH1".
    const std::string channel = "CH" + std::to_string(output.index + 1);
    if (highPass)
        return channel + ": high-pass " + std::to_string(hz) + " Hz refused: it must not lie above the low-pass ("
               + std::to_string(other) + " Hz); lower it or raise the low-pass first";
    return channel + ": low-pass " + std::to_string(hz) + " Hz refused: it must not lie below the high-pass ("
           + std::to_string(other) + " Hz); raise it or lower the high-pass first";
}

int CXoverRule::filterIndex(bool highPass)
{
    // The high-pass is the second-to-last of an output's filter slots and the low-pass the last.
    return highPass ? DataDefine::kOutputFilters - 2 : DataDefine::kOutputFilters - 1;
}
