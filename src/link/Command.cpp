/*
 * Turns the unit's byte stream into decoded state. receiveChunk feeds bytes to the synchroniser,
 * whose callback hands each whole frame to processFrame. processFrame validates the frame, keeps
 * its header and sends channel images to decodeChannel and system replies to decodeSystem. Channel
 * images land either in the received program or, for stored-program reads, in the staging record.
 * The image of the last output tells the listener that a program is complete. At that point the
 * staging record takes its name from the names gathered by earlier name replies.
 */
#include "link/Command.h"

#include "link/LinkListener.h"
#include "model/ReplyDecoder.h"
#include "model/WireFormat.h"

#include <algorithm>

using namespace Wire;

CCommand::CCommand(CLinkListener *listener) : m_listener(listener)
{
    m_sync.reset();
}

void CCommand::setModelCode(int code)
{
    // The model code lives in the received program, and decodeChannel reads it from there to pick
    // the scales.
    m_received.setModel(code);
}

void CCommand::setProgramName(int slot, const std::string &name)
{
    // A slot outside 0..30 is ignored.
    if (slot >= 0 && slot < kNameSlots)
        m_names[slot] = name;
}

bool CCommand::unitSeen(int id) const
{
    // Ids outside 1..250 are false; m_idSeen has kUnitIds + 1 entries so that an id can index it
    // directly.
    return id >= 1 && id <= kUnitIds && m_idSeen[id];
}

bool CCommand::receiveChunk(const uint8_t *data, int count, const AnswerTest &answers)
{
    bool answered = false;
    // Each completed frame overwrites the flag, so when one chunk completes several frames, the
    // last one decides the result.
    m_sync.feed(data, count, [&](const uint8_t *frame, int size) { answered = processFrame(frame, size, answers); });
    return answered;
}

bool CCommand::processFrame(const uint8_t *f, int size, const AnswerTest &answers)
{
    m_sync.reset();
    if (!CFrameSync::isWellFormed(f, size))
        return false;

    // The header fields sit at fixed byte offsets, and the data starts at byte 9.
    const Header header{f[1], f[3], f[4], f[5], f[6], f[8]};
    if (!CFrameSync::isUnitKind(static_cast<uint8_t>(header.kind)))
        return false;
    // A stray leaves m_header as it was, so lastHeader still shows the last accepted frame.
    if (answers && !answers(header)) {
        ++m_strays;
        return false;
    }
    m_header = header;
    const uint8_t *data = f + 9;
    switch (m_header.kind) {
    case kAck1:
    case kAck2:
        // An acknowledgement answers the outstanding frame but carries nothing to decode.
        return true;
    case kReply:
        if (m_header.block == kBlockInput || m_header.block == kBlockOutput) {
            decodeChannel(data);
            return true;
        }
        if (m_header.block == kBlockSystem) {
            decodeSystem(data);
            return true;
        }
        // A reply for any other block answers nothing.
        return false;
    default:
        return false;
    }
}

void CCommand::decodeChannel(const uint8_t *data)
{
    const Header &h = m_header;
    const int model = m_received.modelCode;
    // Program 0 is the running program, so a library read of slot 0 still goes to the received
    // program.
    const bool toStaging = h.param == kLibraryParam && h.program != 0;

    if (h.block == kBlockInput) {
        // An image of the wrong size or for a channel that does not exist is not decoded;
        // it still answers the read.
        if (h.code >= DataDefine::kInputCount || h.length != kInputImageSize)
            return;
        CDeviceInRecord record = ReplyDecoder::decodeInputImage(data, model);
        if (toStaging) {
            // The staging record keeps only the last image per channel until the last output
            // arrives.
            m_staging.inputs[h.code] = std::move(record);
            return;
        }
        ReplyDecoder::applyInput(record, m_received.input(h.code));
        // Band frequencies are copied beside the applied record into per-channel tables.
        for (int b = 0; b < DataDefine::kInputBands; ++b)
            m_received.inputBandFreqs[h.code][b] = record.bands[b].freqHz;
        return;
    }

    if (h.code >= DataDefine::kOutputCount || h.length != kOutputImageSize)
        return;
    CDeviceOutRecord record = ReplyDecoder::decodeOutputImage(data, model, !toStaging);
    if (toStaging) {
        m_staging.outputs[h.code] = std::move(record);
    } else {
        ReplyDecoder::applyOutput(record, m_received.output(h.code));
        for (int b = 0; b < DataDefine::kOutputBands; ++b)
            m_received.outputBandFreqs[h.code][b] = record.bands[b].freqHz;
    }
    // With 8 outputs the image with code 7 completes the program; inputs never notify.
    if (h.code + 1 == m_outputCount)
        notifyLastOutput(toStaging);
}

void CCommand::notifyLastOutput(bool toStaging)
{
    if (toStaging) {
        const int slot = m_header.program;
        // A slot number of 31 or more still reaches the listener, but the staging record keeps its
        // previous name.
        if (slot < kNameSlots)
            m_staging.name = m_names[slot];
        if (m_listener)
            m_listener->libraryProgramReceived(slot, m_staging);
    } else if (m_listener) {
        m_listener->programReceived();
    }
}

void CCommand::decodeSystem(const uint8_t *data)
{
    const Header &h = m_header;
    const int n = h.length;
    // Every reply below is read only as far as the frame carries data.
    switch (h.code) {
    case kSysProgramName: {
        if (h.program >= kNameSlots)
            return;
        // The name is read no further than the frame's data, the reply's name field or a channel
        // name's length, whichever is shortest.
        const int used = std::min({n, kNameReplyBytes, DataDefine::kChannelNameLength});
        const std::string name = ReplyDecoder::cleanName(data, used);
        m_names[h.program] = name;
        // Slot 0 is the running program, so its name also goes into the received program.
        if (h.program == 0)
            m_received.name = name;
        return;
    }
    case kSysInputs:
        if (n >= 1) {
            // Bit 0 gives the A/B input type and bit 1 the C/D one; a byte of 2 gives 0 and 1.
            m_received.inputTypeAB = data[0] & 1;
            m_received.inputTypeCD = (data[0] >> 1) & 1;
        }
        return;
    case kSysLevels:
        // At most 12 codes are read, yet the listener is told even when the reply carries none.
        for (int i = 0; i < std::min(n, kLevelSlots); ++i)
            m_levels[i] = ReplyDecoder::levelCode(data[i]);
        if (m_listener)
            m_listener->levelsReceived();
        return;
    case kSysProgramCount:
        if (n >= 1)
            m_received.programCount = data[0];
        return;
    case kSysInterface:
    case kSysAuxTexts: {
        // Interface replies fill text slots 4..7, and auxiliary texts fill slots 0..3, one
        // kInterfaceLine-byte line each.
        const int first = h.code == kSysInterface ? 4 : 0;
        for (int t = 0; t < 4; ++t) {
            const int from = t * kInterfaceLine;
            if (from >= n)
                break; // a short reply leaves the texts it does not carry as they were
            m_received.textSlot[first + t] = ReplyDecoder::cleanText(data + from, std::min(kInterfaceLine, n - from));
        }
        return;
    }
    case kSysShortText:
        if (n >= 1)
            m_received.textSlot[8] = ReplyDecoder::cleanShortText(data, std::min(n, kShortText));
        return;
    case kSysBacklight:
        if (n >= 1) {
            m_received.backlight = data[0];
            // the 3x6 screen reads no temperature: its settings end with the backlight
            if (h.code == m_settingsEndCode && m_listener)
                m_listener->settingsReceived();
        }
        return;
    case kSysUnitId:
        // Ids 0 and above 250 are ignored.
        if (n >= 1 && data[0] >= 1 && data[0] <= kUnitIds) {
            m_idSeen[data[0]] = true;
            // The reply for id 250 marks the end of a scan.
            if (data[0] == kUnitIds && m_listener)
                m_listener->idScanDone();
        }
        return;
    case kSysTemperature:
        if (n >= 1) {
            m_received.airTemp = data[0];
            if (h.code == m_settingsEndCode && m_listener)
                m_listener->settingsReceived();
        }
        return;
    case kSysLayout:
        if (n >= 1) {
            const int layout = ReplyDecoder::normaliseLayout(data[0]);
            // The listener hears of a layout only when the normalised value differs from the one
            // the view shows.
            if (layout != m_layoutCode && m_listener)
                m_listener->layoutReported(layout);
            // told after the layout it is shown as has been applied
            if (layout != data[0] && m_listener)
                m_listener->otherLayoutReported(data[0]);
        }
        return;
    case kSysNotice:
        // A notice carries no data; the listener is only told that one came.
        if (m_listener)
            m_listener->unitNotice();
        return;
    default:
        return;
    }
}
