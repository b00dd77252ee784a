#pragma once

#include "model/DeviceProgram.h"

#include <array>

/// The 30 stored programs, slots 1..30, as the unit keeps them.
class CDeviceStore {
public:
    static constexpr int kSlots = 30;
    CDeviceProgram &slot(int k) { return m_slots.at(k - 1); }
    const CDeviceProgram &slot(int k) const { return m_slots.at(k - 1); }

private:
    std::array<CDeviceProgram, kSlots> m_slots{};
};
