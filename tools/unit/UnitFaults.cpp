/*
 * Applies the configured faults to each reply the simulated unit makes. shape counts the reply and
 * may drop it, alter it or prefix noise, then cuts it into timed pieces. silenceFrame decides, for
 * each incoming frame, whether the unit has stopped answering.
 */
#include "UnitFaults.h"

#include <algorithm>

std::vector<CUnitOutput> CUnitFaults::shape(std::vector<uint8_t> reply)
{
    // Counted before any fault is tested, so the first reply is number 1 and a dropped reply still
    // advances the count.
    const long long n = ++m_replies;
    if (hits(n, settings.dropEvery)) {
        ++m_dropped;
        return {};
    }
    if (hits(n, settings.corruptEvery) && reply.size() >= 2) {
        // Flips bits of the next-to-last byte. Replies shorter than two bytes are neither changed
        // nor counted as corrupted.
        reply[reply.size() - 2] ^= 0x5A;
        ++m_corrupted;
    }
    // A garbageEvery of 0 or less is treated as 1, so noise then precedes every reply.
    if (settings.garbageBytes > 0 && hits(n, std::max(1, settings.garbageEvery))) {
        std::vector<uint8_t> noise;
        for (int i = 0; i < settings.garbageBytes; ++i)
            noise.push_back(nextGarbage());
        reply.insert(reply.begin(), noise.begin(), noise.end());
    }

    std::vector<CUnitOutput> pieces;
    const size_t count = settings.splitPieces > 1
        ? std::min(static_cast<size_t>(settings.splitPieces), reply.size())
        : 1;
    // Ceiling division: 5 bytes in 4 pieces gives step 2 and pieces of 2, 2 and 1, so fewer pieces
    // than asked can come out.
    const size_t step = (reply.size() + count - 1) / count;
    for (size_t from = 0; from < reply.size(); from += step) {
        CUnitOutput piece;
        piece.bytes.assign(reply.begin() + static_cast<long>(from),
                           reply.begin() + static_cast<long>(std::min(reply.size(), from + step)));
        piece.delayMs = pieces.empty() ? settings.delayMs : settings.splitGapMs;
        pieces.push_back(std::move(piece));
    }
    return pieces;
}

bool CUnitFaults::silenceFrame()
{
    // Once the count reaches silentAfter it stops rising, so every later frame is silenced too.
    if (settings.silentAfter > 0 && m_frames >= settings.silentAfter)
        return true;
    ++m_frames;
    return false;
}

void CUnitFaults::resetCounters()
{
    // The noise state is not reset, so garbage after a reset continues the same sequence.
    m_replies = m_frames = m_dropped = m_corrupted = 0;
}

uint8_t CUnitFaults::nextGarbage()
{
    for (;;) {
        // xorshift32: deterministic noise, so a failing test fails the same way again.
        m_noise ^= m_noise << 13;
        m_noise ^= m_noise >> 17;
        m_noise ^= m_noise << 5;
        const auto byte = static_cast<uint8_t>(m_noise >> 24);
        if (byte != 0x5B && byte != 0xB1)
            return byte;
    }
}
