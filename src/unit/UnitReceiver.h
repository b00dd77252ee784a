#pragma once

#include "UnitFrame.h"

#include <cstdint>
#include <deque>
#include <vector>

/// The unit's receive synchroniser. Like the PC it waits for at least one 0x5B followed by
/// 0xB1, collects (byte 8) + 11 bytes and checks the end byte and the checksum. Unlike the
/// PC it keeps the bytes that follow a frame in the same chunk, and after a frame that
/// fails its checks it searches again from the byte after the false start, so a stray
/// 0xB1 in line noise cannot swallow the real frame behind it. A start whose next byte is
/// none of the five kinds is known false at once.
class CUnitReceiver {
public:
    /// Feeds received bytes; returns every complete, valid frame they finished, in order.
    std::vector<CUnitFrame> feed(const uint8_t *bytes, size_t size);
    void reset();

    /// Bytes skipped while hunting for a frame start (line noise, stray bytes).
    long long garbageBytes() const { return m_garbage; }
    /// Frames started but dropped for a wrong end byte or checksum.
    long long badFrames() const { return m_badFrames; }

private:
    enum class State { Hunting, SawPreamble, InFrame };
    static bool isKind(uint8_t byte);
    void step(uint8_t byte, std::deque<uint8_t> &pending, std::vector<CUnitFrame> &out);

    State m_state = State::Hunting;
    std::vector<uint8_t> m_frame;
    long long m_garbage = 0;
    long long m_badFrames = 0;
};
