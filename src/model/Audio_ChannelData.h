#pragma once

#include "dsp/EQ.h"
#include "scales/DataDefine.h"

#include <array>
#include <cstdint>
#include <string>

class CLinkTable;

/// What an input and an output channel have alike: the name, mute, polarity and level,
/// the filter set, the curve's look, the overlay flags, the model code, the name and main
/// change flags, and the link table the linking setters follow. Each side adds its delay
/// scale, its own blocks and how its main parameters reach the channels linked to it.
class CAudio_ChannelData {
public:
    CAudio_ChannelData(const CAudio_ChannelData &) = delete;
    CAudio_ChannelData &operator=(const CAudio_ChannelData &) = delete;

    std::string name;     // at most 8 characters
    uint8_t onFlag = 0;   // nonzero = on, 0 = muted
    uint8_t polarity = 0;
    int32_t gain = 400;
    uint8_t nameCode;     // parameter group of the name frame
    uint8_t mainCode;     // parameter group of the main-settings frame
    uint8_t index = 0;
    CEQ eq;

    int32_t airTemp = 71;
    int32_t enabled = 1;
    uint32_t curveColour = 0;
    uint32_t curveStyle;
    std::array<int32_t, DataDefine::kInputCount> overlayIn{1, 1, 1, 1};
    std::array<int32_t, DataDefine::kOutputCount> overlayOut{1, 1, 1, 1, 1, 1, 1, 1};
    int32_t modelCode = DataDefine::kModelDefault;
    int32_t nameDirty = 0, mainDirty = 0, spareDirty = 0;

    /// The program's link table; set by the program, followed by the linking setters.
    void setLinkTable(CLinkTable *links) { m_links = links; }

    void setName(const std::string &newName);
    void setOnFlag(int on);
    void setPolarity(int value);
    void setGain(int32_t code);
    void setAirTemp(int32_t tempC);
    void setModelCode(int code); // also into every filter

    std::string nameText() const;
    std::string gainText() const;
    std::string polarityText() const;
    std::string muteText() const;

protected:
    CAudio_ChannelData(bool isInput, int filters, uint8_t nameGroup, uint8_t mainGroup, uint32_t style);
    ~CAudio_ChannelData() = default;

    /// Copies the main settings to the channels linked to this one.
    virtual void followMain() = 0;
    /// A filter's change flag is raised.
    bool filterChanged() const;

    CLinkTable *m_links = nullptr;
};
