/*
 * Keeps one output channel's parameters and moves them between the editor, linked outputs and the
 * unit's stored record. Each setter stores its value and raises mainDirty or dynDirty; delay and
 * the dynamics setters also push values to the other outputs of the link group through the link
 * table. The FromLink setters only store and raise flags, so following never goes further than one
 * step. "Auto" timing derives the attack from the high-pass frequency and fixes the release.
 * Device records convert in both directions, narrowing wide fields on the way out.
 */
#include "model/Audio_OutData.h"

#include "model/LinkTable.h"

#include <algorithm>

namespace {

// Returned by effectiveRelease in place of limRelease whenever dynTiming is nonzero; limRelease
// itself stays as the operator set it.
constexpr int kAutoRelease = 4; // "16X": what the unit receives in "Auto" timing

} // namespace

CAudio_OutData::CAudio_OutData() : CAudio_ChannelData(false, DataDefine::kOutputFilters, 9, 6, 0)
{
}

// ---- setters ----------------------------------------------------------------------

void CAudio_OutData::setDelay(int32_t samples)
{
    delay = samples;
    mainDirty = 1;
    // The group follows at once: every other linked output receives this polarity, delay and gain
    // together, so a delay edit also carries the current gain and polarity.
    followMain();
}

void CAudio_OutData::setSourceMask(int mask)
{
    // The routing travels with the output's main parameters.
    sourceMask = static_cast<uint8_t>(mask);
    // No followMain here, and setMainFromLink does not copy the mask, so routing stays per output.
    mainDirty = 1;
}

void CAudio_OutData::setSourceBit(int input, bool on)
{
    // Inputs outside 0..kInputCount-1 are ignored instead of shifting past the mask's bits.
    if (input < 0 || input >= DataDefine::kInputCount)
        return;
    // E.g. input 2 gives bit 0x04; on ORs it in, off clears it, and the other bits are untouched.
    const uint8_t bit = static_cast<uint8_t>(1u << input);
    setSourceMask(on ? (sourceMask | bit) : (sourceMask & ~bit));
}

void CAudio_OutData::setLimThreshold(int32_t code)
{
    limThreshold = code;
    dynDirty = 1;
    // Every dynamics setter raises dynDirty and hands the full dynamics set, not just the changed
    // value, to each linked output.
    followDynamics();
}

void CAudio_OutData::setLimAttack(int code)
{
    // Truncated to 8 bits, so a code of 260 is stored as 4.
    limAttack = static_cast<uint8_t>(code);
    dynDirty = 1;
    followDynamics();
}

void CAudio_OutData::setLimRelease(int code)
{
    limRelease = static_cast<uint8_t>(code);
    dynDirty = 1;
    followDynamics();
}

void CAudio_OutData::setClipLimit(int32_t code)
{
    clipLimit = code;
    dynDirty = 1;
    followDynamics();
}

void CAudio_OutData::setCompRatio(int32_t code)
{
    compRatio = code;
    dynDirty = 1;
    followDynamics();
}

void CAudio_OutData::setDynType(int32_t code)
{
    dynType = code;
    dynDirty = 1;
    followDynamics();
}

void CAudio_OutData::setDynTiming(int32_t code)
{
    dynTiming = code;
    dynDirty = 1;
    followDynamics();
}

void CAudio_OutData::setMainFromLink(uint8_t newPolarity, int32_t newDelay, int32_t newGain)
{
    // Called from another output's followMain; it stores and raises mainDirty without following
    // again, so each group member is touched once.
    polarity = newPolarity;
    delay = newDelay;
    gain = newGain;
    mainDirty = 1;
}

void CAudio_OutData::setDynamicsFromLink(const CAudio_OutData &source)
{
    // All seven dynamics values are copied whichever one changed at the source.
    limThreshold = source.limThreshold;
    limAttack = source.limAttack;
    limRelease = source.limRelease;
    clipLimit = source.clipLimit;
    compRatio = source.compRatio;
    dynType = source.dynType;
    dynTiming = source.dynTiming;
    dynDirty = 1;
}

// ---- automatic dynamics timing -----------------------------------------------------

int CAudio_OutData::autoAttackFor(int highPassHz)
{
    // The higher the high-pass, the shorter the periods the limiter sees and the faster it may act.
    if (highPassHz < 31)
        return 51; // 45 ms
    // Bands are upper-exclusive: 62 Hz still gives 22, 63 Hz gives 14, and anything from 2000 Hz
    // up gives 0.
    if (highPassHz < 63)
        return 22; // 16 ms
    if (highPassHz < 125)
        return 14; // 8 ms
    if (highPassHz < 500)
        return 8; // 2 ms
    if (highPassHz < 1000)
        return 7; // 1 ms
    if (highPassHz < 2000)
        return 2; // 0.5 ms
    return 0;     // 0.3 ms
}

int CAudio_OutData::effectiveAttack() const
{
    // Any nonzero dynTiming counts as Auto; the attack then follows the current high-pass, e.g. 80
    // Hz gives 14, while limAttack stays stored unchanged.
    return dynTiming ? autoAttackFor(eq.highPass().freq) : limAttack;
}

int CAudio_OutData::effectiveRelease() const
{
    return dynTiming ? kAutoRelease : limRelease;
}

// ---- link following ----------------------------------------------------------------

void CAudio_OutData::followMain()
{
    // Without a bound link table there is no group to follow.
    if (!m_links)
        return;
    // The group list is checked for this output itself, which is skipped.
    for (CAudio_OutData *other : m_links->outputsLinkedTo(index))
        if (other != this)
            other->setMainFromLink(polarity, delay, gain);
}

void CAudio_OutData::followDynamics()
{
    if (!m_links)
        return;
    for (CAudio_OutData *other : m_links->outputsLinkedTo(index))
        if (other != this)
            other->setDynamicsFromLink(*this);
}

// ---- texts -------------------------------------------------------------------------

std::string CAudio_OutData::delayText() const { return DataDefine::outputDelayText(delay); }

std::string CAudio_OutData::sourceText(int input) const
{
    if (input < 0 || input >= DataDefine::kInputCount)
        return std::string();
    // Picks this input's bit, e.g. mask 0x05 and input 2 give 1.
    return DataDefine::sourceText((sourceMask >> input) & 1);
}

std::string CAudio_OutData::thresholdText() const { return DataDefine::limThresholdText(limThreshold); }
// Shows the attack the unit will receive, so Auto displays the derived code; releaseText below
// shows the stored limRelease even in Auto.
std::string CAudio_OutData::attackText() const { return DataDefine::attackText(effectiveAttack()); }
std::string CAudio_OutData::releaseText() const { return DataDefine::releaseText(limRelease); }
std::string CAudio_OutData::clipText() const { return DataDefine::clipText(clipLimit); }
std::string CAudio_OutData::ratioText() const { return DataDefine::ratioText(compRatio); }
std::string CAudio_OutData::dynTypeText() const { return DataDefine::dynTypeText(dynType); }
std::string CAudio_OutData::dynTimingText() const { return DataDefine::dynTimingText(dynTiming); }

// ---- copies ------------------------------------------------------------------------

void CAudio_OutData::copyFrom(const CAudio_OutData &other)
{
    // A self-copy is skipped.
    if (&other == this)
        return;
    // Adds what the partial copy leaves out; outAux2, spareByte and dynCode are copied by neither.
    name = other.name;
    outAux = other.outAux;
    onFlag = other.onFlag;
    sourceMask = other.sourceMask;
    copyWithoutNameMuteAndSources(other);
}

void CAudio_OutData::copyWithoutNameMuteAndSources(const CAudio_OutData &other)
{
    if (&other == this)
        return;
    // Fields are assigned without setters, so mainDirty and dynDirty stay as they were and no
    // linked output follows.
    polarity = other.polarity;
    delay = other.delay;
    gain = other.gain;
    eq.copyFrom(other.eq);
    limThreshold = other.limThreshold;
    limAttack = other.limAttack;
    limRelease = other.limRelease;
    clipLimit = other.clipLimit;
    compRatio = other.compRatio;
    dynType = other.dynType;
    dynTiming = other.dynTiming;
}

void CAudio_OutData::loadFromDevice(const CDeviceOutRecord &record)
{
    // Fields come straight from the record without setters, so no change flag or link following is
    // triggered.
    name = DataDefine::clipChannelName(record.name);
    onFlag = record.onFlag;
    polarity = record.polarity;
    delay = record.delay;
    gain = record.gain;
    sourceMask = record.sourceMask;
    spareByte = record.spare;
    limThreshold = record.limThreshold;
    limAttack = record.limAttack;
    limRelease = record.limRelease;
    clipLimit = record.clipLimit;
    compRatio = record.compRatio;
    dynType = record.dynType;
    dynTiming = record.dynTiming;
    for (int b = 0; b < DataDefine::kOutputBands; ++b)
        eq.filter(b).loadBand(record.bands[b]);
    eq.highPass().loadCrossover(record.highPass);
    eq.lowPass().loadCrossover(record.lowPass);
    // The two crossovers are recomputed once their loaded values are in place.
    eq.highPass().recompute();
    eq.lowPass().recompute();
}

CDeviceOutRecord CAudio_OutData::toDevice() const
{
    CDeviceOutRecord record;
    for (int b = 0; b < DataDefine::kOutputBands; ++b)
        record.bands[b] = eq.filter(b).toBandRecord();
    record.onFlag = onFlag;
    record.polarity = polarity;
    // Delay and gain are held as 32-bit values but the record keeps 16 bits, so they are narrowed
    // through clampU16.
    record.delay = DataDefine::clampU16(delay);
    record.gain = DataDefine::clampU16(gain);
    record.sourceMask = sourceMask;
    record.spare = spareByte;
    record.highPass = eq.highPass().toCrossoverRecord();
    record.lowPass = eq.lowPass().toCrossoverRecord();
    // The stored form keeps the operator's values; "Auto" timing is applied when sending.
    record.limThreshold = DataDefine::clampU16(limThreshold);
    // Attack and release go as stored, so the record keeps the operator's values and not the
    // Auto-derived ones.
    record.limAttack = limAttack;
    record.limRelease = limRelease;
    record.clipLimit = DataDefine::clampU8(clipLimit);
    record.compRatio = DataDefine::clampU8(compRatio);
    record.dynType = DataDefine::clampU8(dynType);
    record.dynTiming = DataDefine::clampU8(dynTiming);
    record.name = DataDefine::clipChannelName(name);
    return record;
}

// ---- change flags --------------------------------------------------------------

bool CAudio_OutData::anyChanged() const
{
    return nameDirty || mainDirty || spareDirty || dynDirty || filterChanged();
}

void CAudio_OutData::clearChangeFlags()
{
    // The filter set's flags are cleared with the four channel flags, matching what anyChanged
    // reads.
    nameDirty = mainDirty = spareDirty = dynDirty = 0;
    eq.clearChanged();
}
