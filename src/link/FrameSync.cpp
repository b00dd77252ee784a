#include "link/FrameSync.h"

#include <algorithm>

void CFrameSync::reset()
{
    m_sawPreamble = false;
    m_inFrame = false;
    m_fill = 0;
    m_expected = 0;
    m_acc.fill(' ');
    m_replay.clear();
    m_replayAt = 0;
}

bool CFrameSync::isWellFormed(const uint8_t *frame, int size)
{
    if (frame == nullptr || size < kOverhead || size != frame[8] + kOverhead)
        return false;
    if (frame[size - 1] != kEnd)
        return false;
    uint8_t sum = 0;
    for (int i = 1; i <= size - 3; ++i)
        sum ^= frame[i];
    return sum == frame[size - 2];
}

void CFrameSync::feed(const uint8_t *data, int count, const FrameHandler &onFrame)
{
    if (data == nullptr || count <= 0)
        return;
    int next = 0;
    for (;;) {
        uint8_t b;
        if (m_replayAt < m_replay.size())
            b = m_replay[m_replayAt++];
        else if (next < count)
            b = data[next++];
        else
            break;
        const int size = push(b);
        if (size > 0) {
            // Copy out first: the handler may reset this synchroniser. The rest of the
            // chunk is dropped with the reset.
            std::array<uint8_t, kCapacity> frame;
            std::copy(m_acc.begin(), m_acc.begin() + size, frame.begin());
            reset();
            if (onFrame)
                onFrame(frame.data(), size);
            return;
        }
    }
    m_replay.clear();
    m_replayAt = 0;
}

int CFrameSync::push(uint8_t b)
{
    if (!m_inFrame) {
        // Look for 0x5B ... 0xB1: any other byte between them breaks the pair.
        if (m_sawPreamble) {
            if (b == kStart) {
                m_inFrame = true;
                m_acc[0] = b;
                m_fill = 1;
                m_expected = 0;
                return 0;
            }
            if (b != kPreamble)
                m_sawPreamble = false;
        } else if (b == kPreamble) {
            m_sawPreamble = true;
        }
        return 0;
    }

    if (m_fill >= kCapacity)
        return 0; // cannot happen with a length byte below 256; kept as the accumulator's bound
    m_acc[m_fill++] = b;

    if (m_fill == 2 && !isUnitKind(m_acc[1])) {
        falseStart();
        return 0;
    }
    if (m_fill == kHeaderBytes)
        m_expected = m_acc[8] + kOverhead;
    if (m_expected > 0 && m_fill == m_expected) {
        if (isWellFormed(m_acc.data(), m_fill))
            return m_fill;
        falseStart();
        return 0;
    }
    // A false start that claims more bytes than the real frame after it: the real frame
    // ends with an end byte somewhere before the claimed length.
    if (b == kEnd && m_fill > kOverhead)
        return findEmbeddedFrame();
    return 0;
}

int CFrameSync::findEmbeddedFrame()
{
    for (int start = 2; start + kOverhead <= m_fill; ++start) {
        if (m_acc[start] != kStart || m_acc[start - 1] != kPreamble)
            continue;
        const int size = m_fill - start;
        if (!isUnitKind(m_acc[start + 1]) || !isWellFormed(m_acc.data() + start, size))
            continue;
        ++m_falseStarts;
        std::copy(m_acc.begin() + start, m_acc.begin() + m_fill, m_acc.begin());
        m_fill = size;
        m_expected = size;
        return size;
    }
    return 0;
}

void CFrameSync::falseStart()
{
    ++m_falseStarts;
    // Everything after the false start byte is scanned again, ahead of what is left of
    // the bytes being replayed and of the chunk.
    std::vector<uint8_t> again(m_acc.begin() + 1, m_acc.begin() + m_fill);
    again.insert(again.end(), m_replay.begin() + static_cast<std::ptrdiff_t>(m_replayAt), m_replay.end());
    m_replay = std::move(again);
    m_replayAt = 0;
    m_sawPreamble = false; // the false start byte itself was 0xB1, not a preamble
    m_inFrame = false;
    m_fill = 0;
    m_expected = 0;
}
