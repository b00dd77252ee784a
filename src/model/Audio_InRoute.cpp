/*
 * Sets up the fixed input array with a colour per index, plain curve style, default name and
 * index, and copies whole sets record by record.
 */
#include "model/Audio_InRoute.h"

CAudio_InRoute::CAudio_InRoute()
{
    for (int n = 0; n < count(); ++n) {
        CAudio_InData &input = m_inputs[n];
        input.curveColour = DataDefine::kInputColours[n];
        input.curveStyle = 0;
        input.setName(DataDefine::defaultInputName(n)); // raises the name flag
        input.index = static_cast<uint8_t>(n);
    }
}

void CAudio_InRoute::copyFrom(const CAudio_InRoute &other)
{
    for (int n = 0; n < count(); ++n)
        m_inputs[n].copyFrom(other.m_inputs[n]);
}
