#pragma once

#include "link/LinkListener.h"

#include <cstdint>
#include <string>
#include <vector>

using Bytes = std::vector<uint8_t>;

/// A frame as the unit sends it (without preamble): B1, kind, id 1, slot, block, code,
/// param, 0, N, data, XOR, AA.
inline Bytes unitFrame(uint8_t kind, int slot, int block, int code, int param, const Bytes &data)
{
    Bytes f = {0xB1, kind, 1, uint8_t(slot), uint8_t(block), uint8_t(code), uint8_t(param), 0, uint8_t(data.size())};
    for (uint8_t b : data) // (a range insert here trips a false -Warray-bounds in GCC 12)
        f.push_back(b);
    uint8_t sum = 0;
    for (size_t i = 1; i < f.size(); ++i)
        sum ^= f[i];
    f.push_back(sum);
    f.push_back(0xAA);
    return f;
}

inline Bytes withPreamble(const Bytes &frame)
{
    Bytes b = {0x5B, 0x5B, 0x5B};
    b.insert(b.end(), frame.begin(), frame.end());
    return b;
}

inline Bytes ack() { return unitFrame(0x51, 0, 3, 0, 0, Bytes(8, 0)); }

/// The unit's acknowledgement of `request`: it echoes the request's slot, block, code and
/// parameter group, which is how the link knows what an answer answers.
inline Bytes answerTo(const Bytes &request)
{
    return unitFrame(0x51, request.at(3), request.at(4), request.at(5), request.at(6), {});
}

/// Notes every notification as a short text, in order.
struct CRecordingListener : CLinkListener {
    void programReceived() override { events.push_back("program"); }
    void libraryProgramReceived(int slot, const CDeviceProgram &program) override
    {
        events.push_back("library " + std::to_string(slot));
        libraryName = program.name;
    }
    void settingsReceived() override { events.push_back("settings"); }
    void layoutReported(int code) override { events.push_back("layout " + std::to_string(code)); }
    void unitNotice() override { events.push_back("notice"); }
    void levelsReceived() override { events.push_back("levels"); }
    void idScanDone() override { events.push_back("idscan"); }
    void progressRange(int last) override { events.push_back("range " + std::to_string(last)); }
    void progress(int step) override { steps.push_back(step); }
    void busyChanged(bool busy) override { events.push_back(busy ? "busy" : "idle"); }
    void linkLost(const std::string &message) override { events.push_back("lost " + message); }
    void pacingFellBack(const std::string &message) override { events.push_back("paced " + message); }

    std::vector<std::string> events;
    std::vector<int> steps;
    std::string libraryName;
};
