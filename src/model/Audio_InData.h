#pragma once

#include "dsp/EQ.h"
#include "model/DataDefine.h"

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
class CAudio_InData {
public:
    CAudio_InData();
    CAudio_InData(const CAudio_InData &) = delete;
    CAudio_InData &operator=(const CAudio_InData &) = delete;

    // ---- parameters (saved, in file order) ----
    std::string name;       // at most 8 characters
    uint8_t onFlag = 0;     // nonzero = on, 0 = muted
    uint8_t polarity = 0;
    uint32_t delay = 0;     // samples, input scale
    int32_t gain = 400;     // dB = code x 0.1 - 40
    uint8_t inSelect = 0;   // kept for the unit
    int32_t inAux = 0;      // kept for the unit, low 8 bits
    uint8_t gateThreshold = 120;
    uint8_t gateOff = 120;  // nonzero = gate disabled
    uint8_t mainCode = 8;
    uint8_t index = 0;
    CEQ eq;                 // bands 0..7, high-pass (8), low-pass (9)

    // ---- working state ----
    uint8_t nameCode = 11;
    uint8_t gateCode = 10;
    int32_t airTemp = 71;
    int32_t enabled = 1;
    uint32_t curveColour = 0;
    uint32_t curveStyle = 0xFF000000;
    std::array<int32_t, DataDefine::kInputCount> overlayIn{1, 1, 1, 1};
    std::array<int32_t, DataDefine::kOutputCount> overlayOut{1, 1, 1, 1, 1, 1, 1, 1};
    int32_t modelCode = DataDefine::kModelDefault;
    int32_t nameDirty = 0, mainDirty = 0, gateDirty = 0, spareDirty = 0;

    /// The program's link table; set by the program, followed by the linking setters.
    void setLinkTable(CLinkTable *links) { m_links = links; }

    // ---- setters ----
    void setName(const std::string &newName);
    void setOnFlag(int on);
    void setPolarity(int value);
    void setDelay(uint32_t samples);
    void setGain(int32_t code);
    void setAirTemp(int32_t tempC);
    void setInSelect(int value);
    void setInAux(int32_t value);
    void setGateThreshold(int code);
    void setGateOff(int off);
    void setMainFromLink(uint8_t newPolarity, uint32_t newDelay, int32_t newGain);
    void setGateFromLink(uint8_t newGateOff, uint8_t newThreshold);
    void setModelCode(int code); // also into every filter

    // ---- texts ----
    std::string nameText() const;
    std::string gainText() const;
    std::string polarityText() const;
    std::string delayText() const;
    std::string gateText() const;
    std::string muteText() const;

    // ---- copies ----
    void copyFrom(const CAudio_InData &other);          // full copy
    void copyWithoutNameAndMute(const CAudio_InData &other);
    void loadFromDevice(const CDeviceInRecord &record);
    CDeviceInRecord toDevice() const;

    bool anyChanged() const; // a change flag or a filter's flag is raised
    void clearChangeFlags();

private:
    void followMain();
    void followGate();
    CLinkTable *m_links = nullptr;
};
