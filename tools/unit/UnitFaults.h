#pragma once

#include <cstdint>
#include <vector>

/// One piece of what the unit sends: bytes, written `delayMs` after the previous piece
/// (the first piece: after the frame that caused it arrived).
struct CUnitOutput {
    std::vector<uint8_t> bytes;
    int delayMs = 0;
};

/// Faults the unit can be told to commit, for tests of the PC's recovery. Every counter
/// is 1-based and counts the unit's replies in the order they are made; 0 switches a fault
/// off. Garbage bytes never contain 0x5B or 0xB1, so they cannot open a frame.
class CUnitFaults {
public:
    struct Settings {
        int dropEvery = 0;       // reply N, 2N, ... is not sent (the frame is still applied)
        int corruptEvery = 0;    // reply N, 2N, ... goes out with a wrong checksum
        int splitPieces = 0;     // each reply is sent in this many pieces (2 or more)
        int splitGapMs = 0;      // pause between the pieces
        int garbageBytes = 0;    // bytes of line noise sent before a reply
        int garbageEvery = 1;    // ... before reply N, 2N, ...
        int delayMs = 0;         // every reply waits this long after its frame
        int silentAfter = 0;     // after this many frames for this unit, it neither applies
                                 // nor answers anything again
    };

    Settings settings;

    /// Shapes one reply (preamble included) into the pieces to send; empty when dropped.
    std::vector<CUnitOutput> shape(std::vector<uint8_t> reply);
    /// True when the unit has gone silent; counts the frame otherwise.
    bool silenceFrame();

    long long replies() const { return m_replies; }
    long long dropped() const { return m_dropped; }
    long long corrupted() const { return m_corrupted; }
    void resetCounters();

private:
    static bool hits(long long count, int every) { return every > 0 && count % every == 0; }
    uint8_t nextGarbage();

    long long m_replies = 0;
    long long m_frames = 0;
    long long m_dropped = 0;
    long long m_corrupted = 0;
    uint32_t m_noise = 0x2545F491u;
};
