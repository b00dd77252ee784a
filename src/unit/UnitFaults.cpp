#include "UnitFaults.h"

#include "UnitFrame.h"

#include <algorithm>

namespace {

// The header byte that gives the frame's length; a corrupted reply keeps it, so the
// receiver still takes the whole frame and then finds the checksum wrong.
constexpr size_t kLengthByte = 8;

} // namespace

CUnitFaults::CUnitFaults()
{
    reseed();
}

std::vector<CUnitOutput> CUnitFaults::shape(std::vector<uint8_t> reply)
{
    followSeed();
    m_last = 0;
    const long long n = ++m_replies;
    // Every random fault draws for every reply, whatever the others decide, so its
    // sequence depends on the seed and the number of replies only.
    const bool randomDrop = m_dropRandom.chance(settings.dropRate);
    const bool randomCorrupt = m_corruptRandom.chance(settings.corruptRate);
    size_t corruptAt = 0;
    uint8_t corruptMask = 0;
    if (randomCorrupt)
        pickCorruption(reply, corruptAt, corruptMask);
    const bool randomNoise = m_noiseRandom.chance(settings.noiseRate);
    std::vector<uint8_t> burst;
    if (randomNoise)
        burst = noiseBurst();

    if (hits(n, settings.dropEvery) || randomDrop) {
        ++m_dropped;
        m_last = kDropped;
        return {};
    }
    if (hits(n, settings.corruptEvery) && reply.size() >= 2) {
        reply[reply.size() - 2] ^= 0x5A;
        ++m_corrupted;
        m_last |= kCorrupted;
    } else if (corruptMask != 0) {
        reply[corruptAt] ^= corruptMask;
        ++m_corrupted;
        m_last |= kCorrupted;
    }
    if (settings.garbageBytes > 0 && hits(n, std::max(1, settings.garbageEvery))) {
        std::vector<uint8_t> noise;
        for (int i = 0; i < settings.garbageBytes; ++i)
            noise.push_back(nextGarbage());
        reply.insert(reply.begin(), noise.begin(), noise.end());
    }
    if (randomNoise) {
        ++m_noisy;
        m_last |= kNoise;
        reply.insert(reply.begin(), burst.begin(), burst.end());
    }

    std::vector<CUnitOutput> pieces;
    const size_t count = settings.splitPieces > 1
        ? std::min(static_cast<size_t>(settings.splitPieces), reply.size())
        : 1;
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
    if (settings.silentAfter > 0 && m_frames >= settings.silentAfter)
        return true;
    ++m_frames;
    return false;
}

bool CUnitFaults::loseFrame()
{
    followSeed();
    m_last = 0;
    if (!m_loseRandom.chance(settings.loseRate))
        return false;
    ++m_lost;
    m_last = kLost;
    return true;
}

void CUnitFaults::resetCounters()
{
    m_replies = m_frames = m_dropped = m_corrupted = m_noisy = m_falseStarts = m_lost = 0;
    reseed();
}

void CUnitFaults::followSeed()
{
    if (settings.seed != m_seed)
        reseed();
}

void CUnitFaults::reseed()
{
    m_seed = settings.seed;
    // One stream per fault, each from the seed and a constant of its own.
    m_dropRandom.reseed(m_seed ^ 0x6A09E667F3BCC908ull);
    m_corruptRandom.reseed(m_seed ^ 0xBB67AE8584CAA73Bull);
    m_noiseRandom.reseed(m_seed ^ 0x3C6EF372FE94F82Bull);
    m_loseRandom.reseed(m_seed ^ 0xA54FF53A5F1D36F1ull);
}

std::vector<uint8_t> CUnitFaults::noiseBurst()
{
    const int length = m_noiseRandom.between(2, std::max(2, settings.noiseMaxBytes));
    std::vector<uint8_t> burst(static_cast<size_t>(length));
    for (uint8_t &byte : burst)
        byte = static_cast<uint8_t>(m_noiseRandom.below(256));
    // Half the bursts carry the false start 0x5B 0xB1 somewhere, often enough that a
    // receiver which cannot recover from one fails in a short run.
    if (m_noiseRandom.chance(0.5)) {
        const size_t at = static_cast<size_t>(m_noiseRandom.below(length - 1));
        burst[at] = CUnitFrame::kPreamble;
        burst[at + 1] = CUnitFrame::kStart;
    }
    for (size_t i = 0; i + 1 < burst.size(); ++i) {
        if (burst[i] == CUnitFrame::kPreamble && burst[i + 1] == CUnitFrame::kStart) {
            ++m_falseStarts;
            m_last |= kFalseStart;
            break;
        }
    }
    return burst;
}

void CUnitFaults::pickCorruption(const std::vector<uint8_t> &reply, size_t &at, uint8_t &mask)
{
    const auto start = std::find(reply.begin(), reply.end(), CUnitFrame::kStart);
    const size_t frameAt = static_cast<size_t>(start - reply.begin());
    // From the kind byte to the checksum, the length byte excepted: one flipped bit there
    // always breaks the XOR.
    std::vector<size_t> candidates;
    for (size_t i = frameAt + 1; i + 1 < reply.size(); ++i) {
        if (i != frameAt + kLengthByte)
            candidates.push_back(i);
    }
    if (candidates.empty())
        return;
    at = candidates[static_cast<size_t>(m_corruptRandom.below(static_cast<int>(candidates.size())))];
    mask = static_cast<uint8_t>(1u << m_corruptRandom.below(8));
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
