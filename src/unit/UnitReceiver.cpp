#include "UnitReceiver.h"

std::vector<CUnitFrame> CUnitReceiver::feed(const uint8_t *bytes, size_t size)
{
    std::vector<CUnitFrame> out;
    std::deque<uint8_t> pending(bytes, bytes + size);
    while (!pending.empty()) {
        const uint8_t byte = pending.front();
        pending.pop_front();
        step(byte, pending, out);
    }
    return out;
}

bool CUnitReceiver::isKind(uint8_t byte)
{
    switch (byte) {
    case CUnitFrame::kWrite:
    case CUnitFrame::kRead:
    case CUnitFrame::kAcknowledge:
    case CUnitFrame::kReadAcknowledge:
    case CUnitFrame::kReply:
        return true;
    default:
        return false;
    }
}

void CUnitReceiver::reset()
{
    m_state = State::Hunting;
    m_frame.clear();
}

void CUnitReceiver::step(uint8_t byte, std::deque<uint8_t> &pending, std::vector<CUnitFrame> &out)
{
    switch (m_state) {
    case State::Hunting:
        if (byte == CUnitFrame::kPreamble)
            m_state = State::SawPreamble;
        else
            ++m_garbage;
        return;
    case State::SawPreamble:
        if (byte == CUnitFrame::kStart) {
            m_state = State::InFrame;
            m_frame.assign(1, byte);
        } else if (byte != CUnitFrame::kPreamble) {
            m_state = State::Hunting;
            ++m_garbage;
        }
        return;
    case State::InFrame:
        break;
    }

    m_frame.push_back(byte);
    const int size = static_cast<int>(m_frame.size());
    // A byte after 0xB1 that is no kind at all shows a false start at once, so the frame
    // behind it is not held back until the false one's length has gone by.
    const bool falseStart = size == 2 && !isKind(byte);
    if (!falseStart && (size < CUnitFrame::kHeaderSize || size < m_frame[8] + CUnitFrame::kOverhead))
        return;

    CUnitFrame frame;
    if (!falseStart && CUnitFrame::decode(m_frame.data(), size, frame)) {
        out.push_back(std::move(frame));
        reset();
        return;
    }
    // A false start: everything after its 0xB1 is searched again, ahead of the rest.
    ++m_badFrames;
    std::vector<uint8_t> rest(m_frame.begin() + 1, m_frame.end());
    reset();
    pending.insert(pending.begin(), rest.begin(), rest.end());
}
