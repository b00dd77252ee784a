#pragma once

#include "link/Command.h"
#include "link/LinkScreen.h"
#include "link/SendDataQueue.h"

#include <array>

class CAudio_Data;
class CLinkTransport;

/// The one pacing mechanism of every screen: one frame outstanding at a time, the next
/// change or a level poll on every free tick, a re-send and a give-up after the screen's
/// number of waiting ticks, and two idle ticks after a linked channel's EQ or crossover
/// frame. The limits come from the screen's table row.
///
/// A reply completes the outstanding frame only when it answers it: the unit echoes the
/// frame's slot, block, code and parameter group. After a write went out twice, the unit
/// may answer it twice; the second answer, arriving while the next frame waits, is a stray
/// even when the next frame is a write with the same header (that frame is then re-sent,
/// which costs time but never takes a lost write for an applied one).
class CLinkPacer {
public:
    /// What one tick did, for the session to show.
    struct Tick {
        bool wrote = false;           // a frame went out (first write or re-send)
        int progressStep = -1;        // >= 0: a progress item at this step was written
        bool transferWritten = false; // the last item of a bulk transfer was written
        bool gaveUp = false;          // the unit stopped answering: close the link
        bool resent = false;          // the frame in flight reached the re-send mark
    };

    explicit CLinkPacer(CCommand &command) : m_command(command) {}

    void setScreen(const CLinkScreen &screen) { m_screen = &screen; }
    /// The open transport, or nullptr.
    void attach(CLinkTransport *transport) { m_transport = transport; }

    CSendDataQueue &queue() { return m_queue; }
    const CSendDataQueue &queue() const { return m_queue; }

    /// One timer tick: an idle tick while paused, else a send step on the head, after
    /// asking `program` for its next change when fewer than two frames wait. A change
    /// found takes the place of a level poll that is queued but not yet written, so an edit
    /// never waits behind a poll.
    Tick onTick(CAudio_Data &program);
    /// Writes the head at once when it is waiting to go out and the link is not pausing
    /// (the fast transfer, on an answer); an empty Tick otherwise.
    Tick writeHeadNow();
    /// Whether a change replaces an unwritten poll (on by default; off measures the
    /// pacing without it).
    void setPollReplacement(bool on) { m_replacePolls = on; }
    static bool isLevelPoll(const CSendData &item);
    /// Whether a reply with this header answers the outstanding frame; a reply that is
    /// the expected late copy of an earlier answer is used up here.
    bool answersOutstanding(const CCommand::Header &reply);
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
    void write(CSendData &item);
    bool replaceUnwrittenPoll(CSendData &change);
    static bool echoes(const CCommand::Header &reply, const std::array<int, 4> &request);
    static std::array<int, 4> requestHeader(const CSendData &item);

    CCommand &m_command;
    const CLinkScreen *m_screen = &CLinkScreen::of(CLinkScreen::Mdl4x8);
    CLinkTransport *m_transport = nullptr;
    CSendDataQueue m_queue;
    bool m_pause = false;
    int m_pauseCount = 0;
    bool m_replacePolls = true;
    /// Answers still owed for a frame that completed after going out more than once.
    struct Echo {
        std::array<int, 4> header{}; // slot, block, code, param
        int owed = 0;
        int ticksLeft = 0;
    } m_echo;
    int m_headRepliesTaken = 0; // replies to the waiting frame's header taken as such copies
};
