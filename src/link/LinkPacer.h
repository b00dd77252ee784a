#pragma once

#include "link/LinkScreen.h"
#include "link/SendDataQueue.h"

class CAudio_Data;
class CCommand;
class CLinkTransport;

/// The one pacing mechanism of every screen: one frame outstanding at a time, the next
/// change or a level poll on every free tick, a re-send and a give-up after the screen's
/// number of waiting ticks, and two idle ticks after a linked channel's EQ or crossover
/// frame. The limits come from the screen's table row.
class CLinkPacer {
public:
    /// What one tick did, for the session to show.
    struct Tick {
        bool wrote = false;           // a frame went out (first write or re-send)
        int progressStep = -1;        // >= 0: a progress item at this step was written
        bool transferWritten = false; // the last item of a bulk transfer was written
        bool gaveUp = false;          // the unit stopped answering: close the link
    };

    explicit CLinkPacer(CCommand &command) : m_command(command) {}

    void setScreen(const CLinkScreen &screen) { m_screen = &screen; }
    /// The open transport, or nullptr.
    void attach(CLinkTransport *transport) { m_transport = transport; }

    CSendDataQueue &queue() { return m_queue; }
    const CSendDataQueue &queue() const { return m_queue; }

    /// One timer tick: an idle tick while paused, else a send step on the head, after
    /// asking `program` for its next change when fewer than two frames wait.
    Tick onTick(CAudio_Data &program);
    /// The unit answered: the head leaves the queue (if it was written), the driver's
    /// buffers are purged and the receiver starts afresh.
    void completeOutstanding();
    /// Empties the queue, purges and resets the receiver (disconnect, give-up).
    void clear();
    void resetPause();
    bool paused() const { return m_pause; }

    /// The pacing limits for the attached transport.
    const CLinkPacing &pacing() const;

private:
    Tick sendStep();
    void write(const CSendData &item);

    CCommand &m_command;
    const CLinkScreen *m_screen = &CLinkScreen::of(CLinkScreen::Mdl4x8);
    CLinkTransport *m_transport = nullptr;
    CSendDataQueue m_queue;
    bool m_pause = false;
    int m_pauseCount = 0;
};
