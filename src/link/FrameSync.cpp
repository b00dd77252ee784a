#include "link/FrameSync.h"

#include <algorithm>

void CFrameSync::reset()
{
    m_sawPreamble = false;
    m_inFrame = false;
    m_fill = 0;
    m_expected = 0;
    m_acc.fill(' ');
}

void CFrameSync::feed(const uint8_t *data, int count, const FrameHandler &onFrame)
{
    if (data == nullptr || count <= 0)
        return;
    int from = 0;
    if (!m_inFrame) {
        // Look for 0x5B ... 0xB1: any other byte between them breaks the pair.
        for (; from < count; ++from) {
            const uint8_t b = data[from];
            if (m_sawPreamble) {
                if (b == kStart) {
                    m_inFrame = true;
                    break;
                }
                if (b != kPreamble)
                    m_sawPreamble = false;
            } else if (b == kPreamble) {
                m_sawPreamble = true;
            }
        }
        if (!m_inFrame)
            return;
    }

    const int room = kCapacity - m_fill;
    const int take = std::min(count - from, room);
    std::copy(data + from, data + from + take, m_acc.begin() + m_fill);
    m_fill += take;

    if (m_fill >= 9)
        m_expected = m_acc[8] + 11;
    if (m_expected > 0 && m_fill >= m_expected) {
        const int size = m_expected;
        // Copy out first: the handler may reset this synchroniser.
        std::array<uint8_t, kCapacity> frame;
        std::copy(m_acc.begin(), m_acc.begin() + size, frame.begin());
        reset();
        if (onFrame)
            onFrame(frame.data(), size);
    }
}
