#pragma once

#include "model/Audio_OutData.h"

#include <array>

/// The program's eight outputs in index order, named, coloured and indexed on creation.
class CAudio_OutRoute {
public:
    CAudio_OutRoute();
    static constexpr int count() { return DataDefine::kOutputCount; }
    CAudio_OutData &at(int n) { return m_outputs[n]; }
    const CAudio_OutData &at(int n) const { return m_outputs[n]; }
    void copyFrom(const CAudio_OutRoute &other);

private:
    std::array<CAudio_OutData, DataDefine::kOutputCount> m_outputs;
};
