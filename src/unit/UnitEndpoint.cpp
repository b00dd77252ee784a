/*
 * Runs one line's receive-and-reply loop. Bytes pass this endpoint's own receiver into frames, the
 * shared engine answers each, and the pacer holds the answers with their arrival time in
 * microseconds. A single-shot timer re-runs pump, either to retry a short write or when the
 * pacer's next bytes fall due.
 */
#include "UnitEndpoint.h"

#include <algorithm>

namespace {
constexpr int kRetryMs = 5; // the line was full: try again shortly
}

CUnitEndpoint::CUnitEndpoint(CUnitEngine &engine, int bytesPerSecond, QObject *parent)
    : QObject(parent), m_engine(engine), m_pacer(bytesPerSecond)
{
    m_clock.start();
    m_timer.setSingleShot(true);
    m_timer.setTimerType(Qt::PreciseTimer);
    connect(&m_timer, &QTimer::timeout, this, &CUnitEndpoint::pump);
}

void CUnitEndpoint::discardOutput()
{
    m_pacer.clear();
    m_unwritten.clear();
    m_timer.stop();
}

void CUnitEndpoint::bytesReceived(const uint8_t *bytes, size_t size)
{
    const auto frames = m_receiver.feed(bytes, size);
    if (frames.empty())
        return;
    for (const CUnitFrame &frame : frames)
        m_pacer.push(m_engine.handleFrame(frame), m_clock.nsecsElapsed() / 1000);
    pump();
    emit framesHandled(static_cast<int>(frames.size()));
}

void CUnitEndpoint::pump()
{
    const auto due = m_pacer.take(m_clock.nsecsElapsed() / 1000);
    m_unwritten.insert(m_unwritten.end(), due.begin(), due.end());
    if (!m_unwritten.empty()) {
        const qint64 written = writeBytes(m_unwritten.data(), m_unwritten.size());
        // After an error the backlog is dropped. After a short write the tail is kept, and the
        // timer retries in kRetryMs.
        if (written < 0)
            m_unwritten.clear();
        else
            m_unwritten.erase(m_unwritten.begin(), m_unwritten.begin() + written);
    }

    int waitMs = -1;
    if (!m_unwritten.empty()) {
        waitMs = kRetryMs;
    } else if (!m_pacer.empty()) {
        const int64_t untilUs = m_pacer.nextDueUs() - m_clock.nsecsElapsed() / 1000;
        // Rounds up to whole milliseconds, so the timer never fires early: 1500 µs ahead gives 2
        // ms, and an overdue time gives 0.
        waitMs = static_cast<int>(std::max<int64_t>(0, (untilUs + 999) / 1000));
    }
    if (waitMs >= 0)
        m_timer.start(waitMs);
}
