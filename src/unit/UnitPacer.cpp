/*
 * Turns reply pieces into a byte-by-byte timetable and hands bytes out once the caller's clock
 * reaches them. push appends to the deque and take drains it in order. m_lineFreeUs carries over
 * between pushes, so a new reply never starts before the last one has left the line.
 */
#include "UnitPacer.h"

#include <algorithm>

void CUnitPacer::setBytesPerSecond(int bytesPerSecond)
{
    m_bytesPerSecond = std::max(0, bytesPerSecond);
}

void CUnitPacer::push(const std::vector<CUnitOutput> &pieces, int64_t nowUs)
{
    int64_t t = nowUs;
    bool first = true;
    for (const CUnitOutput &piece : pieces) {
        t = first ? std::max(nowUs + piece.delayMs * int64_t(1000), m_lineFreeUs)
                  : t + piece.delayMs * int64_t(1000);
        first = false;
        for (uint8_t byte : piece.bytes) {
            // A byte is due when it has been fully shifted out.
            if (m_bytesPerSecond > 0)
                t += (int64_t(1000000) + m_bytesPerSecond - 1) / m_bytesPerSecond;
            m_bytes.push_back({t, byte});
        }
        m_lineFreeUs = t;
    }
}

std::vector<uint8_t> CUnitPacer::take(int64_t nowUs)
{
    std::vector<uint8_t> due;
    while (!m_bytes.empty() && m_bytes.front().dueUs <= nowUs) {
        due.push_back(m_bytes.front().byte);
        m_bytes.pop_front();
    }
    return due;
}

int64_t CUnitPacer::nextDueUs() const
{
    return m_bytes.empty() ? -1 : m_bytes.front().dueUs;
}

void CUnitPacer::clear()
{
    m_bytes.clear();
    m_lineFreeUs = 0;
}
