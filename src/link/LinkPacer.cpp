#include "link/LinkPacer.h"

#include "link/Command.h"
#include "link/LinkTransport.h"
#include "model/Audio_Data.h"
#include "model/WireFormat.h"

namespace {

constexpr uint8_t kPreamble[Wire::kPreambleBytes] = {Wire::kPreamble, Wire::kPreamble, Wire::kPreamble};
constexpr int kPauseTicks = 2;
constexpr uint8_t kReadKind = Wire::kRead;
constexpr uint8_t kWriteKind = Wire::kWrite;
constexpr uint8_t kSystemBlock = Wire::kBlockSystem;
constexpr uint8_t kLevelCode = Wire::kSysLevels;

} // namespace

const CLinkPacing &CLinkPacer::pacing() const
{
    const bool network = m_transport && m_transport->isNetwork() && m_screen->hasNetwork;
    return network ? m_screen->network : m_screen->serial;
}

void CLinkPacer::resetPause()
{
    m_pause = false;
    m_pauseCount = 0;
}

CLinkPacer::Tick CLinkPacer::onTick(CAudio_Data &program)
{
    if (m_echo.owed > 0 && --m_echo.ticksLeft <= 0)
        m_echo.owed = 0; // too late to be an answer to anything: no longer expected
    if (m_pause) {
        if (++m_pauseCount >= kPauseTicks)
            resetPause();
        return {};
    }
    // While a bulk transfer fills the queue no changes are taken; their flags stay raised
    // until the queue is short again, so no edit is lost.
    if (m_queue.count() < 2) {
        CSendData next = program.nextChangedFrame();
        if (!m_replacePolls || isLevelPoll(next) || !replaceUnwrittenPoll(next))
            m_queue.append(std::move(next));
    }
    if (m_queue.empty())
        return {};
    return sendStep();
}

bool CLinkPacer::isLevelPoll(const CSendData &item)
{
    return item.size() > 6 && item.bytes[1] == kReadKind && item.bytes[4] == kSystemBlock
           && item.bytes[5] == kLevelCode;
}

bool CLinkPacer::replaceUnwrittenPoll(CSendData &change)
{
    // A poll that has gone out waits for its answer like any frame; only one still
    // queued gives its place.
    for (int n = 0; n < m_queue.count(); ++n) {
        CSendData &item = m_queue.at(n);
        if (item.writes == 0 && item.part.what == CTransferPart::None && isLevelPoll(item)) {
            item = std::move(change);
            return true;
        }
    }
    return false;
}

CLinkPacer::Tick CLinkPacer::writeHeadNow()
{
    if (m_pause || m_queue.empty() || !m_queue.head().pending)
        return {};
    return sendStep();
}

CLinkPacer::Tick CLinkPacer::sendStep()
{
    Tick tick;
    CSendData &item = m_queue.head();
    const CLinkPacing &limits = pacing();
    if (m_screen->pauses)
        m_pause = item.pauseAfter != 0;

    if (item.pending) {
        write(item);
        tick.wrote = true;
        item.pending = 0;
        if (item.showsProgress && m_screen->movesProgress)
            tick.progressStep = item.progressStep;
        if (item.endsRead || item.endsWrite)
            tick.transferWritten = true;
    }
    // The write above counts as the first waiting tick.
    ++item.waitTicks;
    if (limits.resendAt > 0 && item.waitTicks == limits.resendAt) {
        tick.resent = true;
        m_command.resetReceiver();
        if (limits.resendDirect) {
            write(item);
            tick.wrote = true;
        } else {
            item.pending = 1; // written again on the next step
            if (m_transport)
                m_transport->purge();
        }
    }
    if (item.waitTicks > limits.giveUpAbove)
        tick.gaveUp = true;
    return tick;
}

void CLinkPacer::write(CSendData &item)
{
    ++item.writes;
    if (!m_transport)
        return;
    // The unit wakes on the preamble; the serial line takes it a byte at a time.
    if (m_transport->isNetwork()) {
        m_transport->write(kPreamble, 3);
    } else {
        for (uint8_t b : kPreamble)
            m_transport->write(&b, 1);
    }
    m_transport->write(item.bytes.data(), item.size());
}

std::array<int, 4> CLinkPacer::requestHeader(const CSendData &item)
{
    if (item.size() < 9)
        return {-1, -1, -1, -1};
    return {item.bytes[3], item.bytes[4], item.bytes[5], item.bytes[6]};
}

bool CLinkPacer::echoes(const CCommand::Header &reply, const std::array<int, 4> &request)
{
    return reply.program == request[0] && reply.block == request[1] && reply.code == request[2]
           && reply.param == request[3];
}

bool CLinkPacer::answersOutstanding(const CCommand::Header &reply)
{
    if (m_echo.owed > 0 && echoes(reply, m_echo.header)) {
        --m_echo.owed;
        // When the waiting frame has the same header this may have been its own answer
        // after all; it is then not owed a second answer of its own for this one.
        if (!m_queue.empty() && m_queue.head().writes > 0 && echoes(reply, requestHeader(m_queue.head())))
            ++m_headRepliesTaken;
        return false;
    }
    // An answer can only belong to a frame that has been written; a late answer to an
    // abandoned or repeated frame must not take the next, unsent one with it.
    if (m_queue.empty() || m_queue.head().writes == 0)
        return false;
    return echoes(reply, requestHeader(m_queue.head()));
}

void CLinkPacer::completeOutstanding()
{
    if (!m_queue.empty() && m_queue.head().writes > 0) {
        const CSendData &head = m_queue.head();
        const int owed = head.writes - 1 - m_headRepliesTaken;
        // Only a write can be lost harmfully behind a late copy of an earlier answer (the
        // unit would keep the older value); a read answered by such a copy gets the same
        // data, and setting a genuine answer aside would cost a re-send for nothing.
        if (owed > 0 && head.size() > 1 && head.bytes[1] == kWriteKind)
            m_echo = {requestHeader(head), owed, pacing().giveUpAbove};
        m_headRepliesTaken = 0;
        m_queue.removeHead();
    }
    if (m_transport)
        m_transport->purge();
    m_command.resetReceiver();
}

void CLinkPacer::clear()
{
    m_queue.clear();
    m_echo = {};
    m_headRepliesTaken = 0;
    if (m_transport)
        m_transport->purge();
    m_command.resetReceiver();
}
