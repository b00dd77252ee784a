/*
 * The input channel record. Its setters store a value and raise the main or gate flag; for
 * polarity, delay, gain, gate threshold and gate switch they also hand the same values to every
 * input the link table ties to this one. The FromLink setters receive those values; they raise the
 * flag but follow no links, so a change spreads one step and cannot loop back. Copies, device
 * conversion and flag handling complete the record.
 */
#include "model/Audio_InData.h"

#include "model/LinkTable.h"

#include <algorithm>

CAudio_InData::CAudio_InData() : CAudio_ChannelData(true, DataDefine::kInputFilters, 11, 8, 0xFF000000)
{
}

// ---- setters ----------------------------------------------------------------------

void CAudio_InData::setDelay(uint32_t samples)
{
    delay = samples;
    mainDirty = 1;
    followMain();
}

void CAudio_InData::setInSelect(int value)
{
    // Raises the main flag but does not follow links.
    inSelect = static_cast<uint8_t>(value);
    mainDirty = 1;
}

void CAudio_InData::setInAux(int32_t value)
{
    // Keeps only the low byte and raises no flag: 0x1234 is stored as 0x34.
    inAux = value & 0xFF;
}

void CAudio_InData::setGateThreshold(int code)
{
    // The cast keeps the low byte, so 300 is stored as 44.
    gateThreshold = static_cast<uint8_t>(code);
    gateDirty = 1;
    followGate();
}

void CAudio_InData::setGateOff(int off)
{
    gateOff = static_cast<uint8_t>(off);
    gateDirty = 1;
    followGate();
}

// Sets the main fields directly, with no followMain, which is what stops a linked pair from
// calling each other forever.
void CAudio_InData::setMainFromLink(uint8_t newPolarity, uint32_t newDelay, int32_t newGain)
{
    polarity = newPolarity;
    delay = newDelay;
    gain = newGain;
    mainDirty = 1;
}

void CAudio_InData::setGateFromLink(uint8_t newGateOff, uint8_t newThreshold)
{
    gateOff = newGateOff;
    gateThreshold = newThreshold;
    gateDirty = 1;
}

// ---- link following ----------------------------------------------------------------

void CAudio_InData::followMain()
{
    // With no link table set, only this channel changes.
    if (!m_links)
        return;
    // The list may include this channel, so it is skipped to avoid overwriting itself.
    for (CAudio_InData *other : m_links->inputsLinkedTo(index))
        if (other != this)
            other->setMainFromLink(polarity, delay, gain);
}

void CAudio_InData::followGate()
{
    if (!m_links)
        return;
    for (CAudio_InData *other : m_links->inputsLinkedTo(index))
        if (other != this)
            other->setGateFromLink(gateOff, gateThreshold);
}

// ---- texts -------------------------------------------------------------------------

std::string CAudio_InData::delayText() const { return DataDefine::inputDelayText(delay); }
std::string CAudio_InData::gateText() const { return DataDefine::gateText(gateThreshold, gateOff); }

// ---- copies ------------------------------------------------------------------------

void CAudio_InData::copyFrom(const CAudio_InData &other)
{
    if (&other == this)
        return;
    name = other.name;
    onFlag = other.onFlag;
    copyWithoutNameAndMute(other);
}

// Assigns fields directly, so no change flag is raised and no link is followed. Index and group
// codes stay with the target.
void CAudio_InData::copyWithoutNameAndMute(const CAudio_InData &other)
{
    if (&other == this)
        return;
    polarity = other.polarity;
    delay = other.delay;
    gain = other.gain;
    inSelect = other.inSelect;
    inAux = other.inAux;
    gateThreshold = other.gateThreshold;
    gateOff = other.gateOff;
    eq.copyFrom(other.eq);
}

void CAudio_InData::loadFromDevice(const CDeviceInRecord &record)
{
    // Loads fields directly, raising no flags and following no links.
    name = DataDefine::clipChannelName(record.name);
    onFlag = record.onFlag;
    polarity = record.polarity;
    delay = record.delay;
    gain = record.gain;
    inSelect = record.inSelect;
    inAux = record.inAux;
    gateThreshold = record.gateThreshold;
    gateOff = record.gateOff;
    for (int b = 0; b < DataDefine::kInputBands; ++b)
        eq.filter(b).loadBand(record.bands[b]);
    eq.highPass().loadCrossover(record.highPass);
    eq.lowPass().loadCrossover(record.lowPass);
    // Only the two crossover filters are recomputed after loading.
    eq.highPass().recompute();
    eq.lowPass().recompute();
}

CDeviceInRecord CAudio_InData::toDevice() const
{
    CDeviceInRecord record;
    for (int b = 0; b < DataDefine::kInputBands; ++b)
        record.bands[b] = eq.filter(b).toBandRecord();
    record.onFlag = onFlag;
    record.polarity = polarity;
    // Delay and gain are clamped to the 16-bit record fields, not cut to their low bits.
    record.delay = DataDefine::clampU16(delay);
    record.gain = DataDefine::clampU16(gain);
    record.inSelect = inSelect;
    record.inAux = static_cast<uint8_t>(inAux & 0xFF);
    record.highPass = eq.highPass().toCrossoverRecord();
    record.lowPass = eq.lowPass().toCrossoverRecord();
    record.gateThreshold = gateThreshold;
    record.gateOff = gateOff;
    record.name = DataDefine::clipChannelName(name);
    return record;
}

// ---- change flags --------------------------------------------------------------

bool CAudio_InData::anyChanged() const
{
    return nameDirty || mainDirty || gateDirty || spareDirty || filterChanged();
}

void CAudio_InData::clearChangeFlags()
{
    nameDirty = mainDirty = gateDirty = spareDirty = 0;
    // Filter flags are lowered through the filter set as well as the channel's own flags.
    eq.clearChanged();
}
