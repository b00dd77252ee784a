#pragma once

#include "dsp/EQ.h"
#include "model/DataDefine.h"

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
class CAudio_OutData {
public:
    CAudio_OutData();
    CAudio_OutData(const CAudio_OutData &) = delete;
    CAudio_OutData &operator=(const CAudio_OutData &) = delete;

    // ---- parameters (saved, in file order) ----
    std::string name;        // at most 8 characters
    int32_t outAux = 0;      // kept for the unit
    uint8_t nameCode = 9;
    uint8_t onFlag = 0;
    int32_t gain = 400;
    uint8_t polarity = 0;
    uint8_t sourceMask = 1;  // bit 0..3 = input A..D feeds this output
    int32_t delay = 0;       // samples, output scale
    uint8_t mainCode = 6;
    int32_t outAux2 = 0;
    int32_t limThreshold = 500; // dBu = code x 0.1 - 30
    uint8_t limAttack = 56;
    uint8_t limRelease = 4;
    int32_t clipLimit = 20;
    int32_t compRatio = 0;
    int32_t dynType = 0;     // 0 = "Limit"
    int32_t dynTiming = 0;   // 0 = "Manual"
    uint8_t dynCode = 8;
    uint8_t index = 0;
    CEQ eq;                  // bands 0..5, high-pass (6), low-pass (7)

    // ---- working state ----
    int32_t airTemp = 71;
    int32_t enabled = 1;
    uint32_t curveColour = 0;
    uint32_t curveColour2 = 0;
    uint32_t curveStyle = 0;
    uint8_t spareByte = 0;   // device record's spare byte, carried through device programs
    int32_t spareWord = 0;
    std::array<int32_t, DataDefine::kInputCount> overlayIn{1, 1, 1, 1};
    std::array<int32_t, DataDefine::kOutputCount> overlayOut{1, 1, 1, 1, 1, 1, 1, 1};
    int32_t modelCode = DataDefine::kModelDefault;
    int32_t nameDirty = 0, mainDirty = 0, spareDirty = 0, dynDirty = 0;

    void setLinkTable(CLinkTable *links) { m_links = links; }

    // ---- setters ----
    void setName(const std::string &newName);
    void setOnFlag(int on);
    void setPolarity(int value);
    void setDelay(int32_t samples);
    void setGain(int32_t code);
    void setSourceMask(int mask);
    void setSourceBit(int input, bool on);
    void setAirTemp(int32_t tempC);
    void setLimThreshold(int32_t code);
    void setLimAttack(int code);
    void setLimRelease(int code);
    void setClipLimit(int32_t code);
    void setCompRatio(int32_t code);
    void setDynType(int32_t code);
    void setDynTiming(int32_t code);
    void setMainFromLink(uint8_t newPolarity, int32_t newDelay, int32_t newGain);
    void setDynamicsFromLink(const CAudio_OutData &source);
    void setModelCode(int code);

    /// The attack code the unit receives: from the high-pass frequency in "Auto" timing.
    int effectiveAttack() const;
    /// The release code the unit receives: 4 in "Auto" timing.
    int effectiveRelease() const;

    // ---- texts ----
    std::string nameText() const;
    std::string gainText() const;
    std::string polarityText() const;
    std::string delayText() const;
    std::string sourceText(int input) const;
    std::string thresholdText() const;
    std::string attackText() const;
    std::string releaseText() const;
    std::string clipText() const;
    std::string ratioText() const;
    std::string dynTypeText() const;
    std::string dynTimingText() const;
    std::string muteText() const;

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
    void followMain();
    void followDynamics();
    CLinkTable *m_links = nullptr;
};
