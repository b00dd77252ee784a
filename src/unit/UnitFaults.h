#pragma once

#include "UnitRandom.h"

#include <cstddef>
#include <cstdint>
#include <vector>

/// One piece of what the unit sends: bytes, written `delayMs` after the previous piece
/// (the first piece: after the frame that caused it arrived).
struct CUnitOutput {
    std::vector<uint8_t> bytes;
    int delayMs = 0;
};

/// Faults the unit can be told to commit, for tests of the PC's recovery. The every-Nth
/// counters are 1-based and count the unit's replies in the order they are made; 0 switches
/// a fault off. Garbage bytes never contain 0x5B or 0xB1, so they cannot open a frame.
///
/// The random faults are probabilities 0..1, drawn per reply (per request for `loseRate`)
/// from generators of this object's own, seeded from `seed`: the same seed and the same
/// traffic give the same faults. Each fault draws from a stream of its own, so switching
/// one fault on does not move the others. Line noise is real noise: any byte value, and
/// now and then the false start 0x5B 0xB1 that a receiver must recover from.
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

        double dropRate = 0.0;    // a reply is not sent (the frame is still applied)
        double corruptRate = 0.0; // one bit of a reply is flipped, so its checksum fails
        double noiseRate = 0.0;   // a burst of line noise (any byte value) precedes a reply
        int noiseMaxBytes = 16;   // a burst is 1..this many bytes (at least 2)
        double loseRate = 0.0;    // a request is lost on the way in: neither applied nor answered
        uint64_t seed = 1;        // changing it restarts the random faults from the new seed
    };

    Settings settings;

    /// What the faults did to the last request or reply, as bits.
    enum Fault : unsigned {
        kDropped = 1,
        kCorrupted = 2,
        kNoise = 4,
        kFalseStart = 8, // the noise held 5B B1
        kLost = 16,
    };

    CUnitFaults();

    /// Shapes one reply (preamble included) into the pieces to send; empty when dropped.
    std::vector<CUnitOutput> shape(std::vector<uint8_t> reply);
    /// True when the unit has gone silent; counts the frame otherwise.
    bool silenceFrame();
    /// True when the request just received is to be treated as lost on the wire.
    bool loseFrame();

    long long replies() const { return m_replies; }
    long long dropped() const { return m_dropped; }
    long long corrupted() const { return m_corrupted; }
    long long noisy() const { return m_noisy; }
    long long falseStarts() const { return m_falseStarts; }
    long long lost() const { return m_lost; }
    unsigned lastFaults() const { return m_last; }
    /// Zeroes the counters and restarts the random faults from `settings.seed`.
    void resetCounters();

private:
    static bool hits(long long count, int every) { return every > 0 && count % every == 0; }
    uint8_t nextGarbage();
    void followSeed();
    void reseed();
    std::vector<uint8_t> noiseBurst();
    /// Which byte of the reply to flip, and the bit; mask 0 when the reply has no frame.
    void pickCorruption(const std::vector<uint8_t> &reply, size_t &at, uint8_t &mask);

    long long m_replies = 0;
    long long m_frames = 0;
    long long m_dropped = 0;
    long long m_corrupted = 0;
    long long m_noisy = 0;
    long long m_falseStarts = 0;
    long long m_lost = 0;
    unsigned m_last = 0;
    uint32_t m_noise = 0x2545F491u;

    uint64_t m_seed = 0;
    CUnitRandom m_dropRandom;
    CUnitRandom m_corruptRandom;
    CUnitRandom m_noiseRandom;
    CUnitRandom m_loseRandom;
};
