/*
 * Shared channel setters store a value and raise the name or main change flag. Polarity and gain
 * also call the side's followMain, so linked channels take the same main settings, while mute and
 * air temperature stay with this channel only. The text getters format the stored fields through
 * DataDefine.
 */
#include "model/Audio_ChannelData.h"

CAudio_ChannelData::CAudio_ChannelData(bool isInput, int filters, uint8_t nameGroup, uint8_t mainGroup,
                                       uint32_t style)
    : nameCode(nameGroup), mainCode(mainGroup), curveStyle(style)
{
    eq.init(isInput, filters);
}

void CAudio_ChannelData::setName(const std::string &newName)
{
    // Clipped when stored, so the field never holds more than the channel name length.
    name = DataDefine::clipChannelName(newName);
    nameDirty = 1;
}

void CAudio_ChannelData::setOnFlag(int on)
{
    onFlag = static_cast<uint8_t>(on);
    mainDirty = 1;
}

void CAudio_ChannelData::setPolarity(int value)
{
    polarity = static_cast<uint8_t>(value);
    mainDirty = 1;
    followMain();
}

void CAudio_ChannelData::setGain(int32_t code)
{
    gain = code;
    mainDirty = 1;
    followMain();
}

void CAudio_ChannelData::setAirTemp(int32_t tempC)
{
    airTemp = tempC;
    mainDirty = 1;
}

void CAudio_ChannelData::setModelCode(int code)
{
    modelCode = code;
    // Raises no change flag, so a model change alone queues no frame.
    eq.setModelCode(code);
}

std::string CAudio_ChannelData::nameText() const { return DataDefine::clipChannelName(name); }
std::string CAudio_ChannelData::gainText() const { return DataDefine::gainText(gain); }
std::string CAudio_ChannelData::polarityText() const { return DataDefine::polarityText(polarity); }
std::string CAudio_ChannelData::muteText() const { return DataDefine::muteText(onFlag); }

bool CAudio_ChannelData::filterChanged() const
{
    for (int i = 0; i < eq.count(); ++i)
        if (eq.filter(i).changed)
            return true;
    return false;
}
