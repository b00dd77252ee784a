// The command frames a program sends to the unit, and the search for the next change.
//
// Every frame is: B1, kind, unit address, program slot, block, code, param, link, N,
// N data bytes, XOR of everything from kind to the last data byte, AA.

#include "model/Audio_Data.h"
#include "model/WireFormat.h"
#include "scales/UnitRanges.h"

#include <algorithm>
#include <cstdint>
#include <string>
#include <vector>

namespace {

using namespace Wire;

/// Header fields of one frame.
struct Header {
    // Defaults to a write; a builder changes only the fields its frame needs.
    uint8_t kind = kWrite;
    // Program slot 0 unless a builder sets one; channel edits leave it at 0, while images and slot
    // commands set it.
    int program = 0;
    uint8_t block = 0;
    int code = 0;
    int param = 0;
    // Nonzero only for a linked output's band frame.
    int link = 0;
};

/// Fills the data bytes of one frame and closes it with checksum and end byte.
class FrameWriter {
public:
    // length is N, the data byte count. The reserve covers 9 header bytes, N data bytes, checksum
    // and end byte.
    FrameWriter(const Header &h, int unitAddress, int length)
    {
        m_bytes.reserve(length + 11);
        // byte() keeps each field's low 8 bits, so an address or slot above 255 wraps rather than
        // spilling into the next field.
        m_bytes = {kStart, h.kind, byte(unitAddress), byte(h.program), h.block,
                   byte(h.code),  byte(h.param), byte(h.link), byte(length)};
        // With length 8, data ends at index 17 and the finished frame is 19 bytes.
        m_dataEnd = 9 + length;
    }

    void put8(int value) { m_bytes.push_back(byte(value)); }
    // Little-endian, low byte first: 1000 goes out as E8 03.
    void put16(int value)
    {
        put8(value & 0xFF);
        put8((value >> 8) & 0xFF);
    }
    void zeros(int count) { m_bytes.insert(m_bytes.end(), count, 0); }
    /// Text cut to the field and padded with spaces after it.
    void text(const std::string &s, int width)
    {
        // "MAIN" in a width of 8 gives the four letters and four spaces. A longer text is cut to
        // the width, and an empty one becomes all spaces.
        const int n = std::min<int>(static_cast<int>(s.size()), width);
        m_bytes.insert(m_bytes.end(), s.begin(), s.begin() + n);
        m_bytes.insert(m_bytes.end(), width - n, ' ');
    }

    CSendData finish()
    {
        // A builder that wrote too little is padded, one that wrote too much is cut, so the
        // length byte always tells the truth.
        m_bytes.resize(m_dataEnd, 0);
        uint8_t sum = 0;
        // Starting at index 1 skips the start byte, so the XOR covers kind through the last data
        // byte. Zero padding leaves it unchanged.
        for (size_t i = 1; i < m_bytes.size(); ++i)
            sum ^= m_bytes[i];
        m_bytes.push_back(sum);
        m_bytes.push_back(kEnd);
        // The bytes are moved out, so a writer builds one frame only.
        return CSendData(std::move(m_bytes));
    }

private:
    static uint8_t byte(int v) { return static_cast<uint8_t>(v & 0xFF); }
    std::vector<uint8_t> m_bytes;
    size_t m_dataEnd = 9;
};

// Every code is clamped to the model's range before it is encoded: a value the unit cannot
// hold goes out as the nearest one it can, never wrapped into a byte or a word.

int clamped(int64_t value, CUnitRanges::Field field, int modelCode)
{
    // The range comes from the field and model. The 64-bit argument lets a wide value clamp before
    // it is narrowed.
    return CUnitRanges::of(field, modelCode).clamp(value);
}

int gainWord(int gainCode, CUnitRanges::Field field, int modelCode)
{
    // The model's offset is added after clamping, so the clamp works on the gain code, not on the
    // wire word.
    return clamped(gainCode, field, modelCode) + DataDefine::unitGainOffset(modelCode);
}

/// freq, gain word (index + 300; a bypassed band is 0 dB), bandwidth word, slope, type.
/// An input's crossover filters travel in the same form with their own slope and type.
void putBand(FrameWriter &w, const CFilter &f, int modelCode, bool crossover)
{
    using F = CUnitRanges::Field;
    // Each band takes 8 bytes: three 16-bit words, then slope and type. That fills the 8-byte band
    // frame and spaces the image's bands 8 bytes apart.
    w.put16(clamped(f.freq, crossover ? F::CrossoverFreq : F::BandFreq, modelCode));
    // A bypassed band's index comes from bandGainIndex with the bypass flag set. The +300 is added
    // after the clamp.
    const int gainIndex = clamped(DataDefine::bandGainIndex(f.gain, f.bypass != 0), F::BandGainIndex, modelCode);
    w.put16(gainIndex + 300);
    const int bw = clamped(DataDefine::bandwidthIndex(f.bandwidth, modelCode), F::BandwidthIndex, modelCode);
    // The coarse scale travels as index x 5 so that both scales share the word.
    w.put16(DataDefine::usesCoarseScale(modelCode) ? bw * 5 : bw);
    if (crossover) {
        w.put8(clamped(f.slope, F::CrossoverSlope, modelCode));
        // Crossover type is held to the HighPass..LowPass enum span rather than to a unit range.
        w.put8(std::clamp(f.type, static_cast<int>(CFilter::HighPass), static_cast<int>(CFilter::LowPass)));
    } else {
        w.put8(clamped(f.slope, F::BandSlope, modelCode));
        w.put8(clamped(f.type, F::BandType, modelCode));
    }
}

// Four bytes per filter: frequency word, family, slope. putCrossover writes high-pass then
// low-pass, 8 bytes in all.
void putCrossoverFilter(FrameWriter &w, const CFilter &f, int modelCode)
{
    using F = CUnitRanges::Field;
    w.put16(clamped(f.freq, F::CrossoverFreq, modelCode));
    w.put8(clamped(f.family, F::CrossoverFamily, modelCode));
    w.put8(clamped(f.slope, F::CrossoverSlope, modelCode));
}

void putCrossover(FrameWriter &w, const CEQ &eq, int modelCode)
{
    putCrossoverFilter(w, eq.highPass(), modelCode);
    putCrossoverFilter(w, eq.lowPass(), modelCode);
}

int delayWord(int64_t samples, int modelCode)
{
    return clamped(samples, CUnitRanges::Delay, modelCode);
}

/// threshold, attack, release, clip limit, ratio, type, timing: d0..d7 of the limiter
/// frame and bytes 64..71 of the output image.
void putDynamics(FrameWriter &w, const CAudio_OutData &out, int modelCode)
{
    using F = CUnitRanges::Field;
    // Two bytes of threshold plus six single bytes make the 8 data bytes of the limiter frame.
    w.put16(clamped(out.limThreshold, F::LimThreshold, modelCode));
    // Attack and release come from the effective getters, not the stored fields, so the timing
    // mode decides what is sent.
    w.put8(clamped(out.effectiveAttack(), F::LimAttack, modelCode));
    w.put8(clamped(out.effectiveRelease(), F::LimRelease, modelCode));
    w.put8(clamped(out.clipLimit, F::ClipLimit, modelCode));
    w.put8(clamped(out.compRatio, F::CompRatio, modelCode));
    w.put8(clamped(out.dynType, F::DynType, modelCode));
    w.put8(clamped(out.dynTiming, F::DynTiming, modelCode));
}

int gateThresholdByte(const CAudio_InData &in, int modelCode)
{
    return clamped(in.gateThreshold, CUnitRanges::GateThreshold, modelCode);
}

// The channel's own index becomes the code byte, so the frame targets that channel; program stays
// 0.
Header inputFrame(const CAudio_InData &in, int param)
{
    Header h;
    h.block = kBlockInput;
    h.code = in.index;
    h.param = param;
    return h;
}

Header outputFrame(const CAudio_OutData &out, int param)
{
    Header h;
    h.block = kBlockOutput;
    h.code = out.index;
    h.param = param;
    return h;
}

// Only system frames carry a kind other than write, for reads, and a slot only where the caller
// passes one.
Header systemFrame(uint8_t kind, int code, int program = 0)
{
    Header h;
    h.kind = kind;
    h.block = kBlockSystem;
    h.code = code;
    h.program = program;
    return h;
}

} // namespace

// ---- channel edits ------------------------------------------------------------------

CSendData CAudio_Data::makeInputEqBand(int input, int filter) const
{
    const CAudio_InData &in = m_inputs.at(input);
    const CFilter &f = in.eq.filter(filter);
    // The filter's own bandId is the param byte, so the unit can tell which filter the frame sets.
    FrameWriter w(inputFrame(in, f.bandId), unitAddress, 8);
    // Positions at or past the band count are the input's crossover filters, sent in band form
    // with crossover ranges.
    putBand(w, f, modelCode, filter >= in.eq.bandCount());
    CSendData item = w.finish();
    // Set only when the input is linked.
    item.pauseAfter = links.inputIsLinked(input) ? 1 : 0;
    return item;
}

CSendData CAudio_Data::makeInputMain(int input) const
{
    const CAudio_InData &in = m_inputs.at(input);
    // Six data bytes are written; finish pads the frame to 8 with zeros.
    FrameWriter w(inputFrame(in, in.mainCode), unitAddress, 8);
    w.put8(in.onFlag);
    w.put8(in.polarity);
    w.put16(gainWord(in.gain, CUnitRanges::InputGain, modelCode));
    w.put16(delayWord(in.delay, modelCode));
    return w.finish();
}

CSendData CAudio_Data::makeInputGate(int input) const
{
    const CAudio_InData &in = m_inputs.at(input);
    // Threshold and gate switch take two bytes; the rest is zero padding.
    FrameWriter w(inputFrame(in, in.gateCode), unitAddress, 8);
    w.put8(gateThresholdByte(in, modelCode));
    w.put8(in.gateOff);
    return w.finish();
}

CSendData CAudio_Data::makeInputName(int input) const
{
    const CAudio_InData &in = m_inputs.at(input);
    FrameWriter w(inputFrame(in, in.nameCode), unitAddress, 8);
    // Name cut or space-padded to the channel name length.
    w.text(in.name, DataDefine::kChannelNameLength);
    return w.finish();
}

CSendData CAudio_Data::makeOutputEqBand(int output, int band) const
{
    const CAudio_OutData &out = m_outputs.at(output);
    const CFilter &f = out.eq.filter(band);
    // The same linked test sets both the link byte and the pause after the frame.
    const bool linked = links.outputIsLinked(output);
    Header h = outputFrame(out, f.bandId);
    h.link = linked ? 1 : 0; // the unit copies a linked output's band to its partners
    FrameWriter w(h, unitAddress, 8);
    putBand(w, f, modelCode, false);
    CSendData item = w.finish();
    item.pauseAfter = linked ? 1 : 0;
    return item;
}

CSendData CAudio_Data::makeOutputMain(int output) const
{
    const CAudio_OutData &out = m_outputs.at(output);
    // Seven bytes: on, polarity, gain word, delay word, source mask; one byte of padding follows.
    FrameWriter w(outputFrame(out, out.mainCode), unitAddress, 8);
    w.put8(out.onFlag);
    w.put8(out.polarity);
    w.put16(gainWord(out.gain, CUnitRanges::OutputGain, modelCode));
    w.put16(delayWord(out.delay, modelCode));
    w.put8(out.sourceMask);
    return w.finish();
}

CSendData CAudio_Data::makeOutputCrossover(int output) const
{
    const CAudio_OutData &out = m_outputs.at(output);
    // Addressed by the high-pass filter's bandId, but the data carries both filters. That is why
    // either crossover flag leads here.
    FrameWriter w(outputFrame(out, out.eq.highPass().bandId), unitAddress, 8);
    putCrossover(w, out.eq, modelCode);
    CSendData item = w.finish();
    item.pauseAfter = links.outputIsLinked(output) ? 1 : 0;
    return item;
}

CSendData CAudio_Data::makeOutputLimiter(int output) const
{
    const CAudio_OutData &out = m_outputs.at(output);
    // Sent under dynCode with the 8 dynamics bytes.
    FrameWriter w(outputFrame(out, out.dynCode), unitAddress, 8);
    putDynamics(w, out, modelCode);
    return w.finish();
}

CSendData CAudio_Data::makeOutputName(int output) const
{
    const CAudio_OutData &out = m_outputs.at(output);
    FrameWriter w(outputFrame(out, out.nameCode), unitAddress, 8);
    w.text(out.name, DataDefine::kChannelNameLength);
    return w.finish();
}

// ---- whole channels -----------------------------------------------------------------

CSendData CAudio_Data::makeInputImage(int slot, int input) const
{
    const CAudio_InData &in = m_inputs.at(input);
    // A whole-channel image uses param 0 and the caller's slot instead of an edit's param.
    Header h = inputFrame(in, 0);
    h.program = slot;
    // 96 data bytes; the offset comments on the lines below track where each field lands.
    FrameWriter w(h, unitAddress, 96);
    for (int b = 0; b < DataDefine::kInputBands; ++b)
        putBand(w, in.eq.filter(b), modelCode, false);
    w.put8(in.onFlag);                                             // 64
    w.put8(in.polarity);                                           // 65
    w.put16(gainWord(in.gain, CUnitRanges::InputGain, modelCode)); // 66-67
    w.put16(delayWord(in.delay, modelCode));                       // 68-69
    w.zeros(2);                                    // 70-71: the unit fills them in replies
    putCrossover(w, in.eq, modelCode);             // 72-79
    // With the gate off, a 0 goes out in place of the threshold.
    w.put8(in.gateOff == 0 ? gateThresholdByte(in, modelCode) : 0); // 80
    w.put8(in.gateOff);                             // 81
    w.zeros(6);                                     // 82-87
    w.text(in.name, DataDefine::kChannelNameLength); // 88-95
    return w.finish();
}

CSendData CAudio_Data::makeOutputImage(int slot, int output) const
{
    const CAudio_OutData &out = m_outputs.at(output);
    Header h = outputFrame(out, 0);
    h.program = slot;
    // 80 data bytes for an output image.
    FrameWriter w(h, unitAddress, 80);
    for (int b = 0; b < DataDefine::kOutputBands; ++b)
        putBand(w, out.eq.filter(b), modelCode, false);
    w.put8(out.onFlag);                                              // 48
    w.put8(out.polarity);                                            // 49
    w.put16(gainWord(out.gain, CUnitRanges::OutputGain, modelCode)); // 50-51
    w.put16(delayWord(out.delay, modelCode));                        // 52-53
    w.put8(out.sourceMask);                                          // 54
    w.zeros(1);                                                      // 55
    putCrossover(w, out.eq, modelCode);                              // 56-63
    putDynamics(w, out, modelCode);                                  // 64-71
    w.text(out.name, DataDefine::kChannelNameLength); // 72-79
    return w.finish();
}

// A read carries 8 zero data bytes; only the header says what to read.
CSendData CAudio_Data::makeChannelRead(int slot, int block, int channel, int param) const
{
    Header h;
    h.kind = kRead;
    h.program = slot;
    h.block = static_cast<uint8_t>(block);
    h.code = channel;
    h.param = param;
    FrameWriter w(h, unitAddress, 8);
    return w.finish();
}

// ---- program slots and system settings ----------------------------------------------

CSendData CAudio_Data::makeProgramName(int slot) const
{
    // The name is cut or space-padded to the program-name field.
    FrameWriter w(systemFrame(kWrite, kSysProgramName, slot), unitAddress, kProgramNameField);
    w.text(name, kProgramNameField);
    return w.finish();
}

CSendData CAudio_Data::makeProgramDelete(int slot) const
{
    // The same header as a name write, but nothing is written, so finish fills the field with
    // zeros.
    FrameWriter w(systemFrame(kWrite, kSysProgramName, slot), unitAddress, kProgramNameField);
    return w.finish();
}

CSendData CAudio_Data::makeSignalGenerator() const
{
    FrameWriter w(systemFrame(kWrite, kSysInputs), unitAddress, 8);
    w.put8(generatorMode);
    // Clamped again because generatorFreq is a public field and may have been set without
    // setGeneratorFreq.
    w.put16(std::clamp(generatorFreq, 20, 20000));
    return w.finish();
}

CSendData CAudio_Data::makeInputTypeSelect() const
{
    FrameWriter w(systemFrame(kWrite, kSysInputs), unitAddress, 8);
    // C/D digital gives 2 and A/B digital gives 1, so both together give 3. The same byte fills
    // all 8 data bytes.
    const int bits = (inputTypeCD ? 2 : 0) + (inputTypeAB ? 1 : 0);
    for (int i = 0; i < 8; ++i)
        w.put8(bits);
    return w.finish();
}

CSendData CAudio_Data::makeInterfaceText() const
{
    FrameWriter w(systemFrame(kWrite, kSysInterface), unitAddress, 4 * kInterfaceLine);
    for (int line = 0; line < 4; ++line) {
        // Each interface line comes from text slots 4..7, cut to the line width.
        std::string t = textSlot[4 + line].substr(0, kInterfaceLine);
        // Centred with the odd space on the right: a width of 16 and "HELLO" gives 5 leading
        // spaces, and text() adds the 6 after it.
        const int left = (kInterfaceLine - static_cast<int>(t.size())) / 2;
        w.text(std::string(left, ' ') + t, kInterfaceLine);
    }
    return w.finish();
}

CSendData CAudio_Data::makeBacklight() const
{
    FrameWriter w(systemFrame(kWrite, kSysBacklight), unitAddress, 1);
    w.put8(backlight);
    return w.finish();
}

CSendData CAudio_Data::makeTemperature() const
{
    FrameWriter w(systemFrame(kWrite, kSysTemperature), unitAddress, 1);
    // 60 goes out as 50 and -5 as 0.
    w.put8(std::clamp(airTemp, 0, 50)); // the unit takes 0..50 degrees C
    return w.finish();
}

CSendData CAudio_Data::makeSystemRead(int code, int slot) const
{
    // Only the program-name read addresses a slot; every other setting is unit-wide.
    FrameWriter w(systemFrame(kRead, code, code == kSysProgramName ? slot : 0), unitAddress, 8);
    return w.finish();
}

CSendData CAudio_Data::makeLevelPoll() const
{
    // Also what nextChangedFrame returns when no flag is raised, so the caller always gets a
    // frame.
    FrameWriter w(systemFrame(kRead, kSysLevels), unitAddress, 8);
    return w.finish();
}

// ---- the next change ----------------------------------------------------------------

CSendData CAudio_Data::nextChangedFrame()
{
    const Change change = firstChange();
    // The flag is lowered before the frame is built. The frame reads the fields themselves, so the
    // order does not change its content.
    clearChange(change);
    switch (change.kind) {
    case Change::InputName: return makeInputName(change.channel);
    case Change::InputMain: return makeInputMain(change.channel);
    case Change::InputGate: return makeInputGate(change.channel);
    case Change::InputFilter: return makeInputEqBand(change.channel, change.filter);
    case Change::OutputName: return makeOutputName(change.channel);
    case Change::OutputMain: return makeOutputMain(change.channel);
    case Change::OutputBand: return makeOutputEqBand(change.channel, change.filter);
    case Change::OutputCrossover: return makeOutputCrossover(change.channel);
    case Change::OutputDynamics: return makeOutputLimiter(change.channel);
    case Change::None: break;
    }
    return makeLevelPoll();
}

// Any other block, or a channel outside its side's count, changes nothing.
void CAudio_Data::noteSentBands(int block, int channel)
{
    if (block == Wire::kBlockInput && channel >= 0 && channel < DataDefine::kInputCount) {
        for (int b = 0; b < DataDefine::kInputBands; ++b)
            inputBandFreqs[channel][b] = m_inputs.at(channel).eq.filter(b).freq;
    } else if (block == Wire::kBlockOutput && channel >= 0 && channel < DataDefine::kOutputCount) {
        for (int b = 0; b < DataDefine::kOutputBands; ++b)
            outputBandFreqs[channel][b] = m_outputs.at(channel).eq.filter(b).freq;
    }
}
