/*
 * Builds request byte streams the way the PC writes them, three preamble bytes followed by an
 * encoded CUnitFrame, and takes a reply stream apart into an Answer. write and read both go
 * through pcFrame, and read always sends eight zero data bytes. parse counts and skips leading
 * preamble bytes, then decodes the rest as one frame. answerTo feeds a request to a CUnitEngine
 * and parses its joined output, so a test gets one Answer per request.
 */
#pragma once

#include "UnitEngine.h"
#include "UnitFrame.h"

#include <cstdint>
#include <vector>

/// Frames as the PC writes them (preamble first) and the unit's answers taken apart.
namespace UnitTestSupport {

inline std::vector<uint8_t> pcFrame(uint8_t kind, uint8_t id, uint8_t program, uint8_t block, uint8_t code,
                                    uint8_t param, std::vector<uint8_t> data)
{
    CUnitFrame frame;
    frame.kind = kind;
    frame.deviceId = id;
    frame.program = program;
    frame.block = block;
    frame.code = code;
    frame.param = param;
    frame.data = std::move(data);
    // The preamble goes in front of the encoded frame rather than inside it, which is why parse
    // counts preamble bytes before it decodes.
    std::vector<uint8_t> bytes(3, CUnitFrame::kPreamble);
    const auto encoded = frame.encode();
    bytes.insert(bytes.end(), encoded.begin(), encoded.end());
    return bytes;
}

inline std::vector<uint8_t> write(uint8_t program, uint8_t block, uint8_t code, uint8_t param,
                                  std::vector<uint8_t> data, uint8_t id = 1)
{
    return pcFrame(CUnitFrame::kWrite, id, program, block, code, param, std::move(data));
}

inline std::vector<uint8_t> read(uint8_t program, uint8_t block, uint8_t code, uint8_t param, uint8_t id = 1)
{
    return pcFrame(CUnitFrame::kRead, id, program, block, code, param, std::vector<uint8_t>(8, 0));
}

struct Answer {
    bool valid = false;   // exactly one well-formed frame after the preamble
    int preamble = 0;     // 0x5B bytes before it
    CUnitFrame frame;
};

/// The one frame a reply byte stream carries.
inline Answer parse(const std::vector<uint8_t> &bytes)
{
    Answer answer;
    size_t i = 0;
    while (i < bytes.size() && bytes[i] == CUnitFrame::kPreamble)
        ++i;
    answer.preamble = static_cast<int>(i);
    // An empty or all-preamble stream never reaches decode, so valid stays false and frame keeps
    // its defaults.
    if (i < bytes.size())
        answer.valid = CUnitFrame::decode(bytes.data() + i, static_cast<int>(bytes.size() - i), answer.frame);
    return answer;
}

inline Answer answerTo(CUnitEngine &engine, const std::vector<uint8_t> &request)
{
    // The engine's output is merged by CUnitEngine::joined into one vector before parse sees it.
    return parse(CUnitEngine::joined(engine.receive(request)));
}

} // namespace UnitTestSupport
