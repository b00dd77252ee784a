#pragma once

#include "model/Audio_InData.h"
#include "model/Audio_OutData.h"

#include <array>
#include <string>

/// A program in the unit's compact form: one slot of the 30-program store.
struct CDeviceProgram {
    std::string name;
    std::array<CDeviceInRecord, DataDefine::kInputCount> inputs{};
    std::array<CDeviceOutRecord, DataDefine::kOutputCount> outputs{};
    uint8_t spare = 0;
};
