/*
 * Sets up the fixed output array, giving both curve colours the same table entry for the index, a
 * default name and the index, and copies whole sets record by record.
 */
#include "model/Audio_OutRoute.h"

CAudio_OutRoute::CAudio_OutRoute()
{
    for (int n = 0; n < count(); ++n) {
        CAudio_OutData &output = m_outputs[n];
        output.curveColour = DataDefine::kOutputColours[n];
        output.curveColour2 = DataDefine::kOutputColours[n];
        output.setName(DataDefine::defaultOutputName(n)); // raises the name flag
        output.index = static_cast<uint8_t>(n);
    }
}

void CAudio_OutRoute::copyFrom(const CAudio_OutRoute &other)
{
    for (int n = 0; n < count(); ++n)
        m_outputs[n].copyFrom(other.m_outputs[n]);
}
