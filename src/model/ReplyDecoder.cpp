/*
 * Turns the unit's channel-image replies into device records and writes them into channel records,
 * and cleans the text and level bytes that other replies carry. Each image decoder picks the scale
 * set for the model code, reads little-endian words and single bytes at fixed offsets, and clamps
 * every value into the range the editor keeps instead of rejecting it. applyInput and applyOutput
 * then load the record and settle the channel, so that nothing received is sent back.
 */
#include "model/ReplyDecoder.h"

#include "scales/DataDefine.h"
#include "scales/ScaleSet.h"

#include <algorithm>

namespace ReplyDecoder {
namespace {

// Little-endian: bytes 0x34, 0x12 give 0x1234.
int word(const uint8_t *p) { return p[0] | (p[1] << 8); }

/// freq 20..20000; gain word 300..750 -> index 0..450; bandwidth word on the model's
/// scale (the coarse index travels x 5); slope 0..1; type 0..2.
CBandRecord decodeBand(const uint8_t *p, const CScaleSet &scales)
{
    CBandRecord band;
    band.freqHz = static_cast<uint16_t>(std::clamp(word(p), 20, 20000));
    const int g = word(p + 2);
    // A word of 450 gives index 150; 760 gives 450 and 200 gives 0.
    band.gainCode = static_cast<uint16_t>(g > 750 ? 450 : g < 300 ? 0 : g - 300);
    const int w = word(p + 4);
    // The wire word is divided back to the scale's index and capped at the scale's top.
    band.bandwidthCode = static_cast<uint16_t>(std::min(w / scales.bandwidthWireFactor, scales.bandwidth.maximum()));
    band.slope = std::min<uint8_t>(p[6], 1);
    band.type = std::min<uint8_t>(p[7], 2);
    return band;
}

CCrossoverRecord decodeCrossover(const uint8_t *p)
{
    CCrossoverRecord x;
    x.freqHz = static_cast<uint16_t>(std::clamp(word(p), 20, 20000));
    x.family = std::min<uint8_t>(p[2], 2);
    x.slope = std::min<uint8_t>(p[3], 3);
    return x;
}

/// The unit's gain word less its offset, inside the channel's gain range.
uint16_t decodeGain(int value, const CScaleSet &scales, const CValueScale &gain)
{
    const int code = value - scales.unitGainOffset;
    return static_cast<uint16_t>(std::clamp(code, gain.minimum(), gain.maximum()));
}

uint16_t decodeDelay(int value, const CScaleSet &scales)
{
    return static_cast<uint16_t>(std::min(value, scales.delayMs.maximum()));
}

bool printable(uint8_t b) { return b >= 0x20 && b < 0x7F; }

} // namespace

CDeviceInRecord decodeInputImage(const uint8_t *d, int modelCode)
{
    const CScaleSet &scales = CScaleSet::forModel(modelCode);
    CDeviceInRecord r;
    for (int b = 0; b < DataDefine::kInputBands; ++b)
        r.bands[b] = decodeBand(d + 8 * b, scales);
    // Flags are reduced to 0 or 1 whatever nonzero byte arrives; the aux and gate bytes are taken
    // as they are.
    r.onFlag = d[64] ? 1 : 0;
    r.polarity = d[65] ? 1 : 0;
    r.gain = decodeGain(word(d + 66), scales, scales.inputGain);
    r.delay = decodeDelay(word(d + 68), scales);
    r.inSelect = d[70] ? 1 : 0;
    r.inAux = d[71];
    r.highPass = decodeCrossover(d + 72);
    r.lowPass = decodeCrossover(d + 76);
    r.gateThreshold = d[80];
    r.gateOff = d[81];
    r.name = cleanName(d + 88, DataDefine::kChannelNameLength);
    return r;
}

CDeviceOutRecord decodeOutputImage(const uint8_t *d, int modelCode, bool capThreshold)
{
    const CScaleSet &scales = CScaleSet::forModel(modelCode);
    CDeviceOutRecord r;
    for (int b = 0; b < DataDefine::kOutputBands; ++b)
        r.bands[b] = decodeBand(d + 8 * b, scales);
    r.onFlag = d[48] ? 1 : 0;
    r.polarity = d[49] ? 1 : 0;
    r.gain = decodeGain(word(d + 50), scales, scales.outputGain);
    r.delay = decodeDelay(word(d + 52), scales);
    r.sourceMask = d[54];
    r.highPass = decodeCrossover(d + 56);
    r.lowPass = decodeCrossover(d + 60);
    // A word of 620 stays 620 when a stored program is fetched and becomes 500 for the received
    // program.
    r.limThreshold = static_cast<uint16_t>(capThreshold ? std::min(word(d + 64), 500) : word(d + 64));
    r.limAttack = std::min<uint8_t>(d[66], 106);
    r.limRelease = std::min<uint8_t>(d[67], 5);
    r.clipLimit = d[68];
    r.compRatio = d[69];
    r.dynType = d[70];
    r.dynTiming = d[71];
    r.name = cleanName(d + 72, DataDefine::kChannelNameLength);
    return r;
}

namespace {

// What the unit reports is the program as it is: nothing to send back, and each filter's
// second frequency word follows the reported frequency.
template <class Channel>
void settleReceived(Channel &ch)
{
    // Runs after the load, so the shadow matches the frequency just reported, and only then are
    // the change flags lowered.
    for (int i = 0; i < ch.eq.count(); ++i)
        ch.eq.filter(i).freqShadow = ch.eq.filter(i).freq;
    ch.clearChangeFlags();
}

} // namespace

void applyInput(const CDeviceInRecord &r, CAudio_InData &ch)
{
    ch.loadFromDevice(r);
    settleReceived(ch);
}

void applyOutput(const CDeviceOutRecord &r, CAudio_OutData &ch)
{
    CDeviceOutRecord reported = r;
    // loadFromDevice takes the spare byte from the record, so the channel's own value is copied in
    // to keep it.
    reported.spare = ch.spareByte; // the image does not carry the stored spare byte
    ch.loadFromDevice(reported);
    settleReceived(ch);
}

std::string cleanName(const uint8_t *data, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += (data[i] < 0x20 || data[i] > 0x7F) ? ' ' : static_cast<char>(data[i]);
    // When every byte became a space, find_last_not_of gives npos and npos + 1 wraps to 0, so the
    // whole string is erased.
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string cleanShortText(const uint8_t *data, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += printable(data[i]) ? static_cast<char>(data[i]) : ' ';
    s.erase(s.find_last_not_of(' ') + 1);
    return s;
}

std::string cleanText(const uint8_t *data, int count)
{
    std::string s;
    for (int i = 0; i < count; ++i)
        s += printable(data[i]) ? static_cast<char>(data[i]) : ' ';
    const size_t first = s.find_first_not_of(' ');
    if (first == std::string::npos)
        return {};
    // Padded input such as two spaces, AB, two spaces yields AB; an all-space field returns empty
    // through the npos check above.
    return s.substr(first, s.find_last_not_of(' ') - first + 1);
}

int levelCode(int v)
{
    // 12 shows as 9, 30 as 25, and -3 as 0.
    if (v >= 10 && v <= 15)
        return 9;
    return std::clamp(v, 0, 25);
}

int normaliseLayout(int value)
{
    if (value == DataDefine::kLayout24 || value == DataDefine::kLayout26)
        return value;
    return DataDefine::kLayout48;
}

} // namespace ReplyDecoder
