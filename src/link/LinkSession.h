#pragma once

#include "link/Command.h"
#include "link/LinkListener.h"
#include "link/LinkPacer.h"
#include "link/LinkScreen.h"
#include "link/TransferReport.h"

#include <array>
#include <cstdint>
#include <string>

class CAudio_Data;
class CDeviceStore;
class CLinkTransport;

/// One screen's link to the unit, shared by the GUI and the command-line tool: the
/// receive side (CCommand), the send queue and its pacing, the bulk transfers and the
/// connect/disconnect flow. The owner opens a transport, calls start(), calls
/// onLinkTimer() every screen().periodMs while isOpen(), feeds received bytes to
/// receiveChunk(), and hears back through its CLinkListener.
///
/// Everything runs on the owner's thread; nothing here is shared between sessions.
class CLinkSession : private CLinkListener {
public:
    static constexpr const char *kPleaseLink = "       Please Link!       ";

    /// `document` is the edited program: edits are taken from its change flags, frames are
    /// built from it, and what the unit reports is copied into it.
    explicit CLinkSession(CAudio_Data &document, CLinkScreen::Kind screen = CLinkScreen::Mdl4x8,
                          CLinkListener *listener = nullptr);
    CLinkSession(const CLinkSession &) = delete;
    CLinkSession &operator=(const CLinkSession &) = delete;

    void setListener(CLinkListener *listener) { m_listener = listener ? listener : &m_silent; }
    /// How the messages name the link: "unit id 3 on /dev/ttyUSB0", "the unit at HOST:PORT".
    void setLinkDescription(std::string text) { m_description = std::move(text); }
    const std::string &linkDescription() const { return m_description; }
    const CLinkScreen &screen() const { return *m_screen; }

    // ---- connection ----
    /// The common start once `transport` is open: the device id becomes the program's
    /// unit address, pending edits are dropped (the unit's program is read instead), and
    /// the connect reads and the current-program read are queued. The owner then starts
    /// its timer. The transport must outlive the link (until disconnect or linkLost).
    void start(CLinkTransport &transport, int deviceId);
    /// Reopens the link on `transport` to finish the transfer that gave up: only its
    /// unanswered frames are queued again, in their order; no connect reads, so the edited
    /// program is left as it is. False (nothing done) when there is nothing to resume.
    bool resume(CLinkTransport &transport, int deviceId);
    /// Closes the transport, empties the queue, ends a transfer. False when no link was open.
    bool disconnect();
    /// The transport saw its port or connection fail (unplugged, closed, reset): the link
    /// is closed at once and linkLost says so, with `cause`, instead of waiting out the
    /// give-up time.
    void transportFailed(const std::string &cause);
    /// The frames of the last transfer that the unit did not answer before the link was
    /// lost; empty once resumed, or when a new link or transfer starts.
    const CTransferReport &unfinished() const { return m_unfinished; }
    bool isOpen() const { return m_open; }
    /// A bulk transfer runs: its last frame has not been written yet.
    bool isBusy() const { return m_busy; }
    /// The transfer window was closed by force.
    void clearBusy() { setBusy(false); }

    // ---- fast transfer ----
    static constexpr const char *kFellBack =
        "A frame went unanswered: the rest of this link is paced one frame per timer tick.";
    /// Opt-in: during bulk transfers the next frame goes out as soon as the answer to the
    /// one in flight has been taken, still one frame at a time with its preamble. Any
    /// re-send or give-up falls back to the timer's pacing for the rest of the link.
    /// Takes effect from the next start().
    void setFastTransfer(bool on) { m_fastWanted = on; }
    bool fastTransferWanted() const { return m_fastWanted; }
    /// Fast transfer is on for this link and has not fallen back.
    bool fastTransferActive() const { return m_open && m_fastActive; }
    /// A change replaces a queued, unwritten level poll (on by default).
    void setPollReplacement(bool on) { m_pacer.setPollReplacement(on); }

    // ---- driving ----
    /// One tick of the link timer. Does nothing while no link is open.
    void onLinkTimer();
    /// Bytes received from the transport, in any split. On a network link bytes that
    /// arrive while nothing is outstanding are dropped.
    void receiveChunk(const uint8_t *data, int count);

    // ---- bulk transfers (each false, queueing nothing, without an open link) ----
    bool queueConnectReads();
    /// The program in `slot` (0 = the unit's current one) into the edited program.
    bool queueProgramRead(int slot);
    /// The edited program into `slot` (0 = the unit's current program).
    bool queueProgramStore(int slot);
    /// Library programs 1..30 into the unit's slots 1..30.
    bool queueStoreAllPrograms(const CDeviceStore &store);
    /// Slots 1..30 into libraryProgramReceived(slot, program), one by one.
    bool queueLoadAllPrograms();
    bool queueProgramDelete(int slot);
    /// Any single frame (program-wide writes, channel images to slot 0, ...).
    bool enqueue(CSendData item);

    // ---- state ----
    /// Answers taken since the link opened, and the false starts and garbled replies seen.
    long long answersThisLink() const { return m_answers; }
    /// The pacing limits for the open transport.
    const CLinkPacing &pacing() const;
    long long garbledThisLink() const { return m_command.garbledFrames() - m_garbledAtStart; }
    /// Frames written a second time because their answer did not come, since the link opened.
    long long resentThisLink() const { return m_resent; }
    /// Answers that came for no frame in flight (a late answer to a re-sent frame), since
    /// the link opened.
    long long strayThisLink() const { return m_command.strayAnswers() - m_straysAtStart; }
    int progressCounter() const { return m_progress; }
    int layoutCode() const { return m_command.layoutCode(); }
    /// The layout the view shows; a different layout reported by the unit is notified.
    void setLayoutCode(int code) { m_command.setLayoutCode(code); }
    const std::array<std::string, CCommand::kNameSlots> &programNames() const { return m_command.programNames(); }
    const std::array<int, CCommand::kLevelSlots> &levels() const { return m_command.levels(); }
    CCommand &command() { return m_command; }
    const CSendDataQueue &queue() const { return m_pacer.queue(); }
    bool paused() const { return m_pacer.paused(); }

private:
    // What the receive side reports; handled here, then passed on.
    void programReceived() override;
    void libraryProgramReceived(int slot, const CDeviceProgram &program) override;
    void settingsReceived() override;
    void layoutReported(int layoutCode) override;
    void unitNotice() override { m_listener->unitNotice(); }
    void otherLayoutReported(int rawCode) override { m_listener->otherLayoutReported(rawCode); }
    void levelsReceived() override { m_listener->levelsReceived(); }
    void idScanDone() override { m_listener->idScanDone(); }

    /// Takes `transport` as the open link, with fresh pacing and counts.
    void openOn(CLinkTransport &transport, int deviceId);
    static CTransferPart channelPart(int slot, int block, int channel);
    /// Which input frames of a stored program end the write transfer.
    enum class EndsWrite { None, LastInput };
    /// Queues one program's name and channel images for `slot`.
    void appendProgram(const CAudio_Data &program, int slot, EndsWrite ends);
    void append(CSendData item, bool progress, CTransferPart part);
    /// Closes the link, keeping the transfer's unanswered frames, and reports `message`
    /// with what did not arrive.
    void loseLink(const std::string &message);
    void beginTransfer(bool resetCounter);
    void endTransferQueueing();
    void setBusy(bool busy);
    void giveUp();
    /// Why the link gave up, in the operator's words: no answer at all, garbled answers, or
    /// a unit that stopped answering.
    std::string giveUpReason() const;
    void countFromHere();
    void apply(const CLinkPacer::Tick &tick);

    CAudio_Data &m_document;
    const CLinkScreen *m_screen;
    CLinkListener m_silent;
    CLinkListener *m_listener;
    CCommand m_command;
    CLinkPacer m_pacer;
    CLinkTransport *m_transport = nullptr;
    bool m_open = false;
    bool m_busy = false;
    int m_progress = 0;
    CTransferReport m_unfinished;
    std::string m_description;
    long long m_answers = 0;
    long long m_garbledAtStart = 0;
    long long m_straysAtStart = 0;
    long long m_resent = 0;
    bool m_fastWanted = false;
    bool m_fastActive = false;
};
