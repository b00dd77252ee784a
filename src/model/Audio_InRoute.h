#pragma once

#include "model/Audio_InData.h"

#include <array>

/// The program's four inputs in index order, named, coloured and indexed on creation.
class CAudio_InRoute {
public:
    CAudio_InRoute();
    static constexpr int count() { return DataDefine::kInputCount; }
    CAudio_InData &at(int n) { return m_inputs[n]; }
    const CAudio_InData &at(int n) const { return m_inputs[n]; }
    /// Record n takes a full copy of the other set's record n.
    void copyFrom(const CAudio_InRoute &other);

private:
    std::array<CAudio_InData, DataDefine::kInputCount> m_inputs;
};
