#pragma once

#include "model/Audio_ChannelData.h"

#include <array>
#include <cstdint>
#include <string>

class CLinkTable;

/// An input channel as the unit keeps it.
struct CDeviceInRecord {
    std::array<CBandRecord, DataDefine::kInputBands> bands{};
    uint8_t onFlag = 0;
    uint8_t polarity = 0;
    uint16_t delay = 0;
    uint16_t gain = 400;
    uint8_t inSelect = 0;
    uint8_t inAux = 0;
    CCrossoverRecord highPass{20, 0, 0};
    CCrossoverRecord lowPass{20000, 0, 0};
    uint8_t gateThreshold = 120;
    uint8_t gateOff = 120;
    std::string name;
};

/// One input channel: name, level, polarity, delay, noise gate, eight EQ bands and the
/// crossover pair, with the curve colour it is drawn in and the change flags that drive sending.
class CAudio_InData : public CAudio_ChannelData {
public:
    // Shared with outputs (CAudio_ChannelData): name, onFlag, polarity, gain (dB = code x
    // 0.1 - 40), the filter set (bands 0..7, high-pass 8, low-pass 9), the curve's look and
    // the name and main change flags.
    CAudio_InData();

    // ---- parameters of an input ----
    uint32_t delay = 0;     // samples, input scale
    uint8_t inSelect = 0;   // kept for the unit
    int32_t inAux = 0;      // kept for the unit, low 8 bits
    uint8_t gateThreshold = 120;
    uint8_t gateOff = 120;  // nonzero = gate disabled

    // ---- working state ----
    uint8_t gateCode = 10;
    int32_t gateDirty = 0;

    // ---- setters ----
    void setDelay(uint32_t samples);
    void setInSelect(int value);
    void setInAux(int32_t value);
    void setGateThreshold(int code);
    void setGateOff(int off);
    void setMainFromLink(uint8_t newPolarity, uint32_t newDelay, int32_t newGain);
    void setGateFromLink(uint8_t newGateOff, uint8_t newThreshold);

    // ---- texts ----
    std::string delayText() const;
    std::string gateText() const;

    // ---- copies ----
    void copyFrom(const CAudio_InData &other);          // full copy
    void copyWithoutNameAndMute(const CAudio_InData &other);
    void loadFromDevice(const CDeviceInRecord &record);
    CDeviceInRecord toDevice() const;

    bool anyChanged() const; // a change flag or a filter's flag is raised
    void clearChangeFlags();

private:
    void followMain() override;
    void followGate();
};
