#pragma once

#include "model/Audio_ChannelData.h"

#include <array>
#include <cstdint>
#include <string>

class CLinkTable;

/// An output channel as the unit keeps it.
struct CDeviceOutRecord {
    std::array<CBandRecord, DataDefine::kOutputBands> bands{};
    uint8_t onFlag = 0;
    uint8_t polarity = 0;
    uint16_t delay = 0;
    uint16_t gain = 400;
    uint8_t sourceMask = 1;
    uint8_t spare = 0; // kept unchanged
    CCrossoverRecord highPass{20, 0, 0};
    CCrossoverRecord lowPass{20000, 0, 0};
    uint16_t limThreshold = 500;
    uint8_t limAttack = 56;
    uint8_t limRelease = 4;
    uint8_t clipLimit = 20;
    uint8_t compRatio = 0;
    uint8_t dynType = 0;
    uint8_t dynTiming = 0;
    std::string name;
};

/// One output channel: name, level, polarity, delay, source mask, six EQ bands, the
/// crossover pair and the limiter/compressor, with its curve colour and change flags.
class CAudio_OutData : public CAudio_ChannelData {
public:
    // Shared with inputs (CAudio_ChannelData): name, onFlag, polarity, gain, the filter set
    // (bands 0..5, high-pass 6, low-pass 7), the curve's look and the name and main change
    // flags.
    CAudio_OutData();

    // ---- parameters of an output ----
    int32_t outAux = 0;      // kept for the unit
    uint8_t sourceMask = 1;  // bit 0..3 = input A..D feeds this output
    int32_t delay = 0;       // samples, output scale
    int32_t outAux2 = 0;
    int32_t limThreshold = 500; // dBu = code x 0.1 - 30
    uint8_t limAttack = 56;
    uint8_t limRelease = 4;
    int32_t clipLimit = 20;
    int32_t compRatio = 0;
    int32_t dynType = 0;     // 0 = "Limit"
    int32_t dynTiming = 0;   // 0 = "Manual"
    uint8_t dynCode = 8;

    // ---- working state ----
    uint32_t curveColour2 = 0;
    uint8_t spareByte = 0;   // device record's spare byte, carried through device programs
    int32_t spareWord = 0;
    int32_t dynDirty = 0;

    // ---- setters ----
    void setDelay(int32_t samples);
    void setSourceMask(int mask);
    void setSourceBit(int input, bool on);
    void setLimThreshold(int32_t code);
    void setLimAttack(int code);
    void setLimRelease(int code);
    void setClipLimit(int32_t code);
    void setCompRatio(int32_t code);
    void setDynType(int32_t code);
    void setDynTiming(int32_t code);
    void setMainFromLink(uint8_t newPolarity, int32_t newDelay, int32_t newGain);
    void setDynamicsFromLink(const CAudio_OutData &source);

    /// The attack code the unit receives: from the high-pass frequency in "Auto" timing.
    int effectiveAttack() const;
    /// The release code the unit receives: 4 in "Auto" timing.
    int effectiveRelease() const;

    // ---- texts ----
    std::string delayText() const;
    std::string sourceText(int input) const;
    std::string thresholdText() const;
    std::string attackText() const;
    std::string releaseText() const;
    std::string clipText() const;
    std::string ratioText() const;
    std::string dynTypeText() const;
    std::string dynTimingText() const;

    // ---- copies ----
    void copyFrom(const CAudio_OutData &other);
    void copyWithoutNameMuteAndSources(const CAudio_OutData &other);
    void loadFromDevice(const CDeviceOutRecord &record);
    CDeviceOutRecord toDevice() const;

    bool anyChanged() const;
    void clearChangeFlags();

    /// Attack code for "Auto" timing from a high-pass frequency.
    static int autoAttackFor(int highPassHz);

private:
    void followMain() override;
    void followDynamics();
};
