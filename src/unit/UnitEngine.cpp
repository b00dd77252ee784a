/*
 * Emulates the processor's side of the protocol. handleFrame filters each frame in order: lost on
 * the wire, another device id, then gone silent. answer then builds a reply carrying the request's
 * addressing, applying a write to the state or filling a read's data. Writes are always
 * acknowledged whether applied or not. Reads get data, or a read acknowledge without data when
 * refused. A reply is prefixed with the preamble, encoded, and handed to the fault settings, which
 * may drop, corrupt, prefix with noise, delay or split it.
 */
#include "UnitEngine.h"

#include <algorithm>

namespace {

// System-block codes shared by reads and writes. A code handled only on the read side (level,
// program count, unit id, layout) is rejected as a write.
constexpr uint8_t kProgramNameCode = 0x00;
constexpr uint8_t kInputTypeCode = 0x01; // also the signal generator, told apart by its data
constexpr uint8_t kLevelCode = 0x02;
constexpr uint8_t kProgramCountCode = 0x04;
constexpr uint8_t kInterfaceTextCode = 0x10;
constexpr uint8_t kAuxTextCode = 0x11;
constexpr uint8_t kShortTextCode = 0x12;
constexpr uint8_t kBacklightCode = 0x14;
constexpr uint8_t kUnitIdCode = 0x15;
constexpr uint8_t kTemperatureCode = 0x16;
constexpr uint8_t kLayoutCode = 0x19;

// Channel parameter groups.
constexpr int kInputCrossoverGroup = 9;
// Group numbers follow the EQ bands (inputs 0..7, outputs 0..5). The block tells input group 8
// from output group 8.
constexpr int kInputMainGroup = 8;
constexpr int kInputGateGroup = 10;
constexpr int kInputNameGroup = 11;
constexpr int kOutputMainGroup = 6;
constexpr int kOutputCrossoverGroup = 7;
constexpr int kOutputLimiterGroup = 8;
constexpr int kOutputNameGroup = 9;
// Every per-parameter write carries exactly this many data bytes. Only a whole channel image and
// the system fields differ.
constexpr int kParameterFrameSize = 8;

template <size_t N>
void copyInto(std::array<uint8_t, N> &field, const std::vector<uint8_t> &data)
{
    // Copies at most N bytes. Shorter data leaves the field's tail unchanged, and longer data is
    // cut off.
    std::copy_n(data.begin(), std::min(N, data.size()), field.begin());
}

} // namespace

CUnitEngine::CUnitEngine(int deviceId, int layoutCode) : m_deviceId(deviceId), m_state(layoutCode)
{
}

std::vector<CUnitOutput> CUnitEngine::receive(const uint8_t *bytes, size_t size)
{
    // Frames split across calls are joined in the engine's own receiver.
    return receive(bytes, size, m_receiver);
}

std::vector<CUnitOutput> CUnitEngine::receive(const uint8_t *bytes, size_t size, CUnitReceiver &receiver)
{
    std::vector<CUnitOutput> out;
    // One chunk may complete zero, one or several frames. Their pieces are appended in arrival
    // order.
    for (const CUnitFrame &frame : receiver.feed(bytes, size)) {
        auto pieces = handleFrame(frame);
        out.insert(out.end(), pieces.begin(), pieces.end());
    }
    return out;
}

std::vector<CUnitOutput> CUnitEngine::handleFrame(const CUnitFrame &frame)
{
    // A request lost on the wire reaches no unit: nothing is applied, nothing answered.
    if (m_faults.loseFrame()) {
        ++m_stats.lost;
        if (m_observer)
            m_observer(frame, CUnitFrame());
        return {};
    }
    // On a shared bus every unit hears every frame and answers only its own id.
    if (frame.deviceId != m_deviceId) {
        ++m_stats.otherUnits;
        return {};
    }
    // Silence is checked after the id match, so silentAfter counts only this unit's frames.
    // Silenced frames are not counted as received.
    if (m_faults.silenceFrame()) {
        ++m_stats.silenced;
        return {};
    }
    ++m_stats.framesReceived;
    const CUnitFrame reply = answer(frame);
    // Only a frame of another kind leaves kind 0. Nothing is sent, but the observer still sees the
    // request.
    if (reply.kind == 0) {
        if (m_observer)
            m_observer(frame, reply);
        return {};
    }
    std::vector<uint8_t> bytes(kPreambleBytes, CUnitFrame::kPreamble);
    const auto encoded = reply.encode();
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    // shape gets the preamble and frame together. Corruption searches the run for the start byte,
    // and noise is inserted in front of it.
    auto pieces = m_faults.shape(std::move(bytes));
    // Called after shape, so faults().lastFaults() describes this very reply.
    if (m_observer)
        m_observer(frame, reply);
    return pieces;
}

std::vector<uint8_t> CUnitEngine::joined(const std::vector<CUnitOutput> &pieces)
{
    std::vector<uint8_t> bytes;
    // Each piece's delayMs is discarded; only the byte order survives.
    for (const auto &piece : pieces)
        bytes.insert(bytes.end(), piece.bytes.begin(), piece.bytes.end());
    return bytes;
}

CUnitFrame CUnitEngine::answer(const CUnitFrame &frame)
{
    CUnitFrame reply;
    // The reply echoes the request's slot, block, code and param, but carries this unit's id.
    reply.deviceId = static_cast<uint8_t>(m_deviceId);
    reply.program = frame.program;
    reply.block = frame.block;
    reply.code = frame.code;
    reply.param = frame.param;

    if (frame.kind == CUnitFrame::kWrite) {
        if (applyWrite(frame)) {
            ++m_stats.framesApplied;
            m_state.touch();
        } else {
            ++m_stats.framesRejected;
        }
        // A rejected write gets the same acknowledge as an applied one. Only the stats tell them
        // apart.
        reply.kind = CUnitFrame::kAcknowledge;
    } else if (frame.kind == CUnitFrame::kRead) {
        if (answerRead(frame, reply)) {
            ++m_stats.readsAnswered;
            reply.kind = CUnitFrame::kReply;
        } else {
            // The PC waits for an answer to every frame; a read the unit cannot serve is
            // acknowledged without data so that the link moves on.
            ++m_stats.readsRefused;
            reply.kind = CUnitFrame::kReadAcknowledge;
            reply.data.clear();
        }
    } else {
        // A frame of another kind, such as a reply heard on the bus, leaves reply.kind at 0, so
        // handleFrame sends nothing.
        ++m_stats.otherKinds;
    }
    return reply;
}

bool CUnitEngine::applyWrite(const CUnitFrame &frame)
{
    // Slots run from 0 to kStoredSlots inclusive, and anything above is rejected.
    if (frame.program > CUnitState::kStoredSlots)
        return false;
    switch (frame.block) {
    case CUnitFrame::kInputBlock:
    case CUnitFrame::kOutputBlock:
        return applyChannelWrite(frame);
    case CUnitFrame::kSystemBlock:
        return applySystemWrite(frame);
    default:
        return false;
    }
}

bool CUnitEngine::applyChannelWrite(const CUnitFrame &frame)
{
    const bool input = frame.block == CUnitFrame::kInputBlock;
    const int channels = input ? CUnitProgram::kInputs : CUnitProgram::kOutputs;
    // code is the channel index and must be below the block's channel count.
    if (frame.code >= channels)
        return false;
    CUnitProgram &program = m_state.program(frame.program);
    uint8_t *image = input ? program.inputs[frame.code].data() : program.outputs[frame.code].data();
    const size_t imageSize = input ? CUnitProgram::kInputImageSize : CUnitProgram::kOutputImageSize;
    const auto &d = frame.data;

    // param 0 with a full-length payload replaces the whole image. param 0 with eight bytes falls
    // through and writes band 0.
    if (frame.param == 0 && d.size() == imageSize) { // whole channel image
        std::copy(d.begin(), d.end(), image);
        return true;
    }
    if (d.size() != kParameterFrameSize)
        return false;

    // Inputs have 8 bands and outputs 6, each kBandSize apart. For example, input param 3 writes
    // its eight bytes at 3 * kBandSize.
    const int bands = input ? 8 : 6;
    if (frame.param < bands) {
        std::copy(d.begin(), d.end(), image + frame.param * CUnitProgram::kBandSize);
        return true;
    }
    // Copies the first count of the eight data bytes into the image and ignores the rest.
    auto put = [&](int offset, int count) {
        std::copy_n(d.begin(), count, image + offset);
        return true;
    };
    if (input) {
        switch (frame.param) {
        case kInputMainGroup:
            return put(CUnitProgram::kInOn, 6); // on, polarity, gain, delay
        case kInputGateGroup:
            return put(CUnitProgram::kInGateThreshold, 2);
        case kInputNameGroup:
            return put(CUnitProgram::kInName, CUnitProgram::kChannelNameSize);
        case kInputCrossoverGroup: {
            // One crossover filter in the EQ band encoding: frequency, gain word, bandwidth
            // word, slope, type (3 high-pass, 4 low-pass). The family does not travel here;
            // the unit keeps the one it has.
            uint8_t *pair = image + CUnitProgram::kInCrossover;
            // Byte 7 picks which filter of the pair is set. Bytes 0-1 give its frequency and byte
            // 6 its slope, while bytes 2-5 are not stored.
            const int type = d[7];
            if (type != 3 && type != 4)
                return false;
            const int freq = type == 3 ? CUnitProgram::kHighPassFreq : CUnitProgram::kLowPassFreq;
            const int slope = type == 3 ? CUnitProgram::kHighPassSlope : CUnitProgram::kLowPassSlope;
            pair[freq] = d[0];
            pair[freq + 1] = d[1];
            pair[slope] = d[6];
            return true;
        }
        default:
            return false;
        }
    }
    switch (frame.param) {
    case kOutputMainGroup:
        // Output groups start at 6, right after the six output bands.
        return put(CUnitProgram::kOutOn, 7); // on, polarity, gain, delay, source mask
    case kOutputCrossoverGroup:
        return put(CUnitProgram::kOutCrossover, 8);
    case kOutputLimiterGroup:
        return put(CUnitProgram::kOutLimiter, 8);
    case kOutputNameGroup:
        return put(CUnitProgram::kOutName, CUnitProgram::kChannelNameSize);
    default:
        return false;
    }
}

bool CUnitEngine::applySystemWrite(const CUnitFrame &frame)
{
    const auto &d = frame.data;
    switch (frame.code) {
    case kProgramNameCode: {
        if (d.size() != CUnitProgram::kNameSize)
            return false;
        // An all-zero name on a stored slot resets the whole slot to emptySlot. On slot 0 it only
        // writes zeros into the name.
        const bool erase = std::all_of(d.begin(), d.end(), [](uint8_t c) { return c == 0; });
        if (erase && frame.program > 0) {
            m_state.program(frame.program) = m_state.emptySlot();
            return true;
        }
        copyInto(m_state.program(frame.program).name, d);
        return true;
    }
    case kInputTypeCode: {
        if (d.size() != kParameterFrameSize)
            return false;
        // The input-type selection repeats one value in all eight bytes; the generator puts
        // its mode, then a frequency of 20..20000 Hz, then zeros.
        if (std::all_of(d.begin(), d.end(), [&](uint8_t c) { return c == d[0]; })) {
            m_state.inputTypes = d[0] & 3;
            return true;
        }
        // Modes above 2 are rejected. The frequency is clamped, so 10 becomes 20 and 30000 becomes
        // 20000.
        if (d[0] > 2)
            return false;
        m_state.generatorMode = d[0];
        m_state.generatorFreq = std::clamp(CUnitProgram::word(&d[1]), 20, 20000);
        return true;
    }
    case kInterfaceTextCode:
        // Each text field accepts only its exact size; any other length is rejected.
        if (d.size() != CUnitState::kTextBlockSize)
            return false;
        copyInto(m_state.interfaceText, d);
        return true;
    case kAuxTextCode:
        if (d.size() != CUnitState::kTextBlockSize)
            return false;
        copyInto(m_state.auxText, d);
        return true;
    case kShortTextCode:
        if (d.size() != CUnitState::kShortTextSize)
            return false;
        copyInto(m_state.shortText, d);
        return true;
    case kBacklightCode:
        if (d.size() != 1)
            return false;
        m_state.backlight = d[0];
        return true;
    case kTemperatureCode:
        if (d.size() != 1)
            return false;
        m_state.airTemp = d[0];
        return true;
    default:
        return false;
    }
}

bool CUnitEngine::answerRead(const CUnitFrame &frame, CUnitFrame &reply)
{
    // Uses the same slot check as writes.
    if (frame.program > CUnitState::kStoredSlots)
        return false;
    switch (frame.block) {
    case CUnitFrame::kInputBlock:
    case CUnitFrame::kOutputBlock:
        return answerChannelRead(frame, reply);
    case CUnitFrame::kSystemBlock:
        return answerSystemRead(frame, reply);
    default:
        return false;
    }
}

bool CUnitEngine::answerChannelRead(const CUnitFrame &frame, CUnitFrame &reply)
{
    const bool input = frame.block == CUnitFrame::kInputBlock;
    if (frame.code >= (input ? CUnitProgram::kInputs : CUnitProgram::kOutputs))
        return false;
    // A read of a stored slot with group 0 is a recall: the unit loads that channel (and the
    // slot's name) into its running program. Group 0x77 only reports the slot.
    if (frame.program > 0 && frame.param == 0) {
        CUnitProgram &current = m_state.current();
        const CUnitProgram &stored = m_state.program(frame.program);
        if (input)
            current.inputs[frame.code] = stored.inputs[frame.code];
        else
            current.outputs[frame.code] = stored.outputs[frame.code];
        // Any channel recall also replaces the running program's name, even though only one
        // channel is copied.
        current.name = stored.name;
        ++m_stats.recalls;
        m_state.touch();
    }
    // The reply always holds the channel's whole image, whatever param was asked. After a recall
    // it matches the running program's channel.
    const CUnitProgram &program = m_state.program(frame.program);
    if (input)
        reply.data.assign(program.inputs[frame.code].begin(), program.inputs[frame.code].end());
    else
        reply.data.assign(program.outputs[frame.code].begin(), program.outputs[frame.code].end());
    return true;
}

bool CUnitEngine::answerSystemRead(const CUnitFrame &frame, CUnitFrame &reply)
{
    auto &d = reply.data;
    switch (frame.code) {
    case kProgramNameCode: {
        // The PC reads 14 bytes and keeps the first 8; the unit sends the first 14 bytes of
        // the name field as written (zero bytes for an empty slot).
        const auto &name = m_state.program(frame.program).name;
        d.assign(name.begin(), name.begin() + kProgramNameReplySize);
        return true;
    }
    case kInputTypeCode: {
        // d0 the input-type bits; d1 the generator mode and d2-d3 its frequency, which the
        // PC does not read but which let a test see the generator on the wire.
        d.assign(kParameterFrameSize, 0);
        d[0] = static_cast<uint8_t>(m_state.inputTypes & 3);
        d[1] = static_cast<uint8_t>(m_state.generatorMode);
        CUnitProgram::setWord(&d[2], m_state.generatorFreq);
        return true;
    }
    case kLevelCode: {
        // Each level read polls the level model against the current state and sends its codes
        // unchanged.
        const auto codes = m_levels.poll(m_state);
        d.assign(codes.begin(), codes.end());
        return true;
    }
    case kProgramCountCode:
        // Values are cut to their low eight bits; for example, a device id of 257 would read back
        // as 1.
        d.assign(1, static_cast<uint8_t>(m_state.programCount));
        return true;
    case kInterfaceTextCode:
        d.assign(m_state.interfaceText.begin(), m_state.interfaceText.end());
        return true;
    case kAuxTextCode:
        d.assign(m_state.auxText.begin(), m_state.auxText.end());
        return true;
    case kShortTextCode:
        d.assign(m_state.shortText.begin(), m_state.shortText.end());
        return true;
    case kBacklightCode:
        d.assign(1, static_cast<uint8_t>(m_state.backlight));
        return true;
    case kUnitIdCode:
        d.assign(1, static_cast<uint8_t>(m_deviceId));
        return true;
    case kTemperatureCode:
        d.assign(1, static_cast<uint8_t>(m_state.airTemp));
        return true;
    case kLayoutCode:
        // The layout code is the one given to the constructor, unless the state changes it.
        d.assign(1, static_cast<uint8_t>(m_state.layoutCode()));
        return true;
    default:
        return false;
    }
}
