/*
 * Ties the edited program, a CCommand receiver and a CLinkPacer to one open transport, and reports
 * to a CLinkListener or a silent default. start or resume opens the link and queues frames. The
 * owner then calls onLinkTimer each period and receiveChunk with received bytes. Pacer ticks pass
 * through apply, which turns them into progress, busy, fall-back and give-up notifications. Bulk
 * transfers are queued through append, which stamps each frame with its transfer part and progress
 * step. When the link is lost, the unanswered transfer frames are kept in m_unfinished so resume
 * can send them again. The handlers at the end copy decoded data from the command's received
 * program into the document.
 */
#include "link/LinkSession.h"

#include "link/LinkTransport.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"
#include "model/WireFormat.h"

#include <algorithm>
#include <cstdio>
#include <memory>

namespace {

using Wire::kBlockInput;
using Wire::kBlockOutput;
using Wire::kLastSlot;
using Wire::kSysProgramName;

} // namespace

// The silent default listener lets every notification be called without a null check.
CLinkSession::CLinkSession(CAudio_Data &document, CLinkScreen::Kind screen, CLinkListener *listener)
    : m_document(document), m_screen(&CLinkScreen::of(screen)), m_listener(listener ? listener : &m_silent),
      m_command(this), m_pacer(m_command)
{
    // The command is primed with the screen's layout, output count, model and settings end code
    // before any link is opened.
    m_pacer.setScreen(*m_screen);
    m_command.setLayoutCode(m_screen->layoutCode);
    m_command.setOutputCount(m_screen->outputs);
    m_command.setModelCode(m_screen->modelCode);
    m_command.setSettingsEndCode(m_screen->settingsEndCode());
}

// ---- connection -----------------------------------------------------------------------

void CLinkSession::openOn(CLinkTransport &transport, int deviceId)
{
    // Opening on a new transport first closes the current link.
    if (m_open)
        disconnect();
    m_transport = &transport;
    m_pacer.attach(&transport);
    m_pacer.resetPause();
    m_pacer.clear();
    m_open = true;
    // m_unfinished is emptied here, so resume must move it out before calling openOn.
    m_unfinished = {};
    // Fast transfer follows the wanted setting afresh on each open; a fall-back lasts only until
    // the next open.
    m_fastActive = m_fastWanted;
    // The garbled and stray counts are taken relative to the command's running totals from this
    // point on.
    countFromHere();
    m_document.unitAddress = deviceId;
}

void CLinkSession::start(CLinkTransport &transport, int deviceId)
{
    openOn(transport, deviceId);
    m_document.clearChangeFlags(); // what was edited offline is not sent: the unit's program is read
    // The command is given the document's model code, after the session's own screen default was
    // set in the constructor.
    m_command.setModelCode(m_document.modelCode);

    queueConnectReads();
    // Slot 0 is the current program; its read does not reset the progress counter, so it continues
    // numbering after the connect reads.
    queueProgramRead(0);
}

// Returns false when no link was open. setBusy(false) ends any transfer window the listener shows.
bool CLinkSession::disconnect()
{
    if (!m_open)
        return false;
    m_open = false;
    m_pacer.clear();
    m_pacer.resetPause();
    if (m_transport)
        m_transport->close();
    m_pacer.attach(nullptr);
    m_transport = nullptr;
    m_command.clearLevels();
    setBusy(false);
    return true;
}

bool CLinkSession::resume(CLinkTransport &transport, int deviceId)
{
    // Only a link lost with transfer frames still queued can be resumed.
    if (m_unfinished.empty())
        return false;
    CTransferReport report = std::move(m_unfinished);
    openOn(transport, deviceId);

    int lastStep = -1;
    // Each kept frame is copied and reset to unwritten, so it goes out fresh and its answer counts
    // are not carried over. Example: unanswered steps 12..40 give progressRange(40), and
    // m_progress becomes 41 so later appends continue from there.
    for (CSendData item : report.items()) {
        item.pending = 1;
        item.waitTicks = 0;
        item.writes = 0;
        if (item.showsProgress)
            lastStep = std::max(lastStep, item.progressStep);
        m_pacer.queue().append(std::move(item));
    }
    if (lastStep >= 0) {
        m_progress = lastStep + 1;
        m_listener->progressRange(lastStep);
    }
    setBusy(true);
    return true;
}

void CLinkSession::loseLink(const std::string &message)
{
    // Frames of a bulk transfer still queued were never answered: keep them to say what
    // did not arrive and to resume from the first of them.
    std::vector<CSendData> unanswered;
    // The unanswered frames are collected before disconnect, because disconnect clears the pacer's
    // queue.
    const CSendDataQueue &queue = m_pacer.queue();
    for (int n = 0; n < queue.count(); ++n)
        if (queue.at(n).part.what != CTransferPart::None)
            unanswered.push_back(queue.at(n));
    disconnect();
    m_unfinished = CTransferReport(std::move(unanswered), m_screen->inputs, m_screen->outputs);
    std::string text = message;
    if (!m_unfinished.empty())
        text += "\n" + m_unfinished.describe();
    m_listener->linkLost(text);
}

void CLinkSession::countFromHere()
{
    m_answers = 0;
    m_garbledAtStart = m_command.garbledFrames();
    m_straysAtStart = m_command.strayAnswers();
    m_resent = 0;
}

std::string CLinkSession::giveUpReason() const
{
    const CLinkPacing &limits = pacing();
    const bool network = m_transport && m_transport->isNetwork();
    char seconds[32];
    // The wait before giving up is (giveUpAbove + 1) ticks. Example: 4x8 serial gives (80 + 1) *
    // 30 ms = 2.43 s, shown as "2.4"; 2x4 gives 41 * 200 ms = 8.2 s.
    std::snprintf(seconds, sizeof seconds, "%.1f", (limits.giveUpAbove + 1) * m_screen->periodMs / 1000.0);
    const long long garbled = garbledThisLink();
    const std::string who = m_description.empty() ? std::string("the unit") : m_description;
    // The cases are checked in order: only garbled replies points to the baud rate and cable, no
    // reply at all points to id, power or address, and a unit that answered earlier is reported as
    // having stopped.
    if (garbled > 0 && m_answers == 0)
        return "The replies from " + who + " were garbled (" + std::to_string(garbled)
               + " checksum failures). Check the baud rate (57600, 8 data bits, no parity, 1 stop bit) and the cable.";
    if (m_answers == 0)
        return "No answer from " + who + " within " + seconds + " s. "
               + (network ? std::string("Check that the unit is switched on and is the one at this address.")
                          : std::string("Check the unit id, the cable, and that the unit is switched on and set "
                                        "to 57600 baud."));
    std::string text = m_description.empty() ? std::string("The unit stopped answering.")
                                             : "The unit stopped answering (" + m_description + ").";
    if (garbled > 0)
        text += " " + std::to_string(garbled) + " replies were garbled: check the cable.";
    return text;
}

const CLinkPacing &CLinkSession::pacing() const
{
    return m_pacer.pacing();
}

void CLinkSession::giveUp()
{
    loseLink(std::string(m_pacer.pacing().giveUpMessage) + "\n" + giveUpReason());
}

void CLinkSession::transportFailed(const std::string &cause)
{
    // A failure reported after the link is already closed is ignored, so it is never reported
    // twice.
    if (!m_open)
        return;
    loseLink(std::string(m_pacer.pacing().giveUpMessage) + "\n" + cause);
}

void CLinkSession::setBusy(bool busy)
{
    // The listener hears only actual changes.
    if (m_busy == busy)
        return;
    m_busy = busy;
    m_listener->busyChanged(busy);
}

// ---- driving ----------------------------------------------------------------------------

void CLinkSession::onLinkTimer()
{
    if (!m_open)
        return;
    apply(m_pacer.onTick(m_document));
}

void CLinkSession::apply(const CLinkPacer::Tick &tick)
{
    if (tick.progressStep >= 0) {
        m_progress = tick.progressStep;
        m_listener->progress(tick.progressStep);
    }
    // The transfer counts as done once its last frame is written, not when it is answered.
    if (tick.transferWritten)
        setBusy(false);
    if (tick.resent)
        ++m_resent;
    // A re-send or a give-up ends fast mode for the rest of this link. The listener is told once,
    // because m_fastActive is cleared first.
    if ((tick.resent || tick.gaveUp) && m_fastActive) {
        m_fastActive = false;
        m_listener->pacingFellBack(kFellBack);
    }
    // The give-up comes last because it disconnects the link and drops the queue.
    if (tick.gaveUp)
        giveUp();
}

void CLinkSession::receiveChunk(const uint8_t *data, int count)
{
    if (!m_open)
        return;
    // On a network link, bytes that arrive while nothing is queued cannot answer anything and are
    // dropped.
    if (m_transport && m_transport->isNetwork() && m_pacer.queue().empty())
        return;
    const auto answers = [this](const CCommand::Header &reply) { return m_pacer.answersOutstanding(reply); };
    // The command reports true only when a complete frame passed the pacer's answersOutstanding
    // check.
    if (!m_command.receiveChunk(data, count, answers))
        return;
    ++m_answers;
    // In fast mode only transfer frames are written on the answer. Changes and polls still wait
    // for the timer, and m_open is checked again after the answer's handlers have run.
    m_pacer.completeOutstanding();
    // A fast transfer writes its next frame on the answer instead of on the next tick.
    if (m_fastActive && m_open && !m_pacer.queue().empty()
        && m_pacer.queue().head().part.what != CTransferPart::None)
        apply(m_pacer.writeHeadNow());
}

// ---- transfers --------------------------------------------------------------------------

void CLinkSession::beginTransfer(bool resetCounter)
{
    // A transfer that continues earlier numbering passes false. Any report of an earlier lost
    // transfer is dropped.
    if (resetCounter)
        m_progress = 0;
    m_unfinished = {};
}

CTransferPart CLinkSession::channelPart(int slot, int block, int channel)
{
    return {CTransferPart::Channel, slot, block, channel};
}

void CLinkSession::append(CSendData item, bool progress, CTransferPart part)
{
    item.part = part;
    if (progress) {
        item.showsProgress = 1;
        // Steps are numbered in queue order, from 0 after a reset.
        item.progressStep = m_progress++;
    }
    m_pacer.queue().append(std::move(item));
}

void CLinkSession::endTransferQueueing()
{
    // The range runs 0..last step actually assigned. busy is raised even when no frame showed
    // progress.
    if (m_progress > 0)
        m_listener->progressRange(m_progress - 1);
    setBusy(true);
}

bool CLinkSession::queueConnectReads()
{
    if (!m_open)
        return false;
    beginTransfer(true);
    // Slots 0..kLastSlot have their names read first. The settings follow, tagged with the setting
    // code in the block field, in the screen's order.
    for (int slot = 0; slot <= kLastSlot; ++slot)
        append(m_document.makeSystemRead(kSysProgramName, slot), m_screen->namesWithProgress,
               {CTransferPart::ProgramName, slot, 0, 0});
    for (int i = 0; i < m_screen->settingsReadCount; ++i)
        append(m_document.makeSystemRead(m_screen->settingsReads[i], 0), false,
               {CTransferPart::Setting, 0, m_screen->settingsReads[i], 0});
    endTransferQueueing();
    return true;
}

bool CLinkSession::queueProgramRead(int slot)
{
    if (!m_open)
        return false;
    // Reading the current program right after the connect reads continues their count.
    beginTransfer(slot != 0);
    // Only the current program's reads use the screen's special parameter; stored slots use 0.
    const int param = slot == 0 ? m_screen->currentReadParam : 0;
    for (int i = 0; i < m_screen->inputs; ++i)
        append(m_document.makeChannelRead(slot, kBlockInput, i, param), true, channelPart(slot, kBlockInput, i));
    for (int o = 0; o < m_screen->outputs; ++o) {
        CSendData item = m_document.makeChannelRead(slot, kBlockOutput, o, param);
        // The last output read marks the end of the read transfer.
        item.endsRead = o + 1 == m_screen->outputs ? 1 : 0;
        append(std::move(item), true, channelPart(slot, kBlockOutput, o));
    }
    endTransferQueueing();
    return true;
}

bool CLinkSession::queueProgramStore(int slot)
{
    if (!m_open)
        return false;
    beginTransfer(true);
    // The bands about to be sent are noted for every channel before the frames are built.
    for (int o = 0; o < m_screen->outputs; ++o)
        m_document.noteSentBands(kBlockOutput, o);
    for (int i = 0; i < m_screen->inputs; ++i)
        m_document.noteSentBands(kBlockInput, i);
    appendProgram(m_document, slot, EndsWrite::LastInput);
    endTransferQueueing();
    return true;
}

void CLinkSession::appendProgram(const CAudio_Data &program, int slot, EndsWrite ends)
{
    // The name first, then the outputs, then the inputs, which end the transfer as `ends` says.
    m_command.setProgramName(slot, program.name);
    append(program.makeProgramName(slot), false, {CTransferPart::ProgramName, slot, 0, 0});
    for (int o = 0; o < m_screen->outputs; ++o)
        append(program.makeOutputImage(slot, o), true, channelPart(slot, kBlockOutput, o));
    for (int i = 0; i < m_screen->inputs; ++i) {
        CSendData item = program.makeInputImage(slot, i);
        // Only the last input frame can end the transfer, and only when asked to.
        item.endsWrite = ends == EndsWrite::LastInput && i + 1 == m_screen->inputs;
        append(std::move(item), true, channelPart(slot, kBlockInput, i));
    }
}

bool CLinkSession::queueStoreAllPrograms(const CDeviceStore &store)
{
    if (!m_open)
        return false;
    beginTransfer(true);
    // Frames are built by a program, so each library program is loaded into a scratch one
    // addressed and scaled like the edited program.
    auto scratch = std::make_unique<CAudio_Data>();
    scratch->setModel(m_document.modelCode);
    scratch->unitAddress = m_document.unitAddress;
    // Each of the kSlots stored programs is written in turn: name, then outputs, then inputs.
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        scratch->loadFromDevice(store.slot(slot));
        // Storing all programs marks all four input frames of the last slot as its end.
        // Only the very last frame ends the transfer: the screen is handed back (and may be
        // disconnected) only when nothing of the 30 programs is left to write.
        appendProgram(*scratch, slot, slot == CDeviceStore::kSlots ? EndsWrite::LastInput : EndsWrite::None);
    }
    endTransferQueueing();
    return true;
}

bool CLinkSession::queueLoadAllPrograms()
{
    if (!m_open)
        return false;
    beginTransfer(true);
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        for (int i = 0; i < m_screen->inputs; ++i)
            append(m_document.makeChannelRead(slot, kBlockInput, i, CCommand::kLibraryParam), true,
                   channelPart(slot, kBlockInput, i));
        for (int o = 0; o < m_screen->outputs; ++o) {
            CSendData item = m_document.makeChannelRead(slot, kBlockOutput, o, CCommand::kLibraryParam);
            // Only the last output of the last slot ends the whole read.
            item.endsRead = slot == CDeviceStore::kSlots && o + 1 == m_screen->outputs ? 1 : 0;
            append(std::move(item), true, channelPart(slot, kBlockOutput, o));
        }
    }
    endTransferQueueing();
    return true;
}

bool CLinkSession::queueProgramDelete(int slot)
{
    if (!m_open)
        return false;
    // A delete is a single frame with no transfer part and no progress. It neither raises busy nor
    // is kept for resume.
    m_command.setProgramName(slot, "");
    append(m_document.makeProgramDelete(slot), false, {});
    return true;
}

bool CLinkSession::enqueue(CSendData item)
{
    if (!m_open)
        return false;
    // A single frame outside any transfer, with no progress step.
    append(std::move(item), false, {});
    return true;
}

// ---- answers ----------------------------------------------------------------------------

void CLinkSession::programReceived()
{
    // Only the channel data, band frequencies and input types are copied. The edited program's
    // name and settings are left as they were.
    const CAudio_Data &rx = m_command.receivedProgram();
    m_document.inputs().copyFrom(rx.inputs());
    m_document.outputs().copyFrom(rx.outputs());
    m_document.inputBandFreqs = rx.inputBandFreqs;
    m_document.outputBandFreqs = rx.outputBandFreqs;
    m_document.inputTypeAB = rx.inputTypeAB;
    m_document.inputTypeCD = rx.inputTypeCD;
    // Clearing the flags also keeps the timer from sending back what was just read.
    m_document.clearChangeFlags(); // the screen now shows what the unit runs
    m_listener->programReceived();
}

void CLinkSession::libraryProgramReceived(int slot, const CDeviceProgram &program)
{
    m_listener->libraryProgramReceived(slot, program);
}

void CLinkSession::settingsReceived()
{
    const CAudio_Data &rx = m_command.receivedProgram();
    m_document.textSlot = rx.textSlot;
    m_document.backlight = rx.backlight;
    // Only the first settings word is taken from the reply.
    m_document.settingsWords[0] = rx.settingsWords[0];
    m_document.airTemp = rx.airTemp;
    m_document.programCount = rx.programCount;
    m_document.name = rx.name;
    m_document.inputTypeAB = rx.inputTypeAB;
    m_document.inputTypeCD = rx.inputTypeCD;
    m_listener->settingsReceived();
}

void CLinkSession::layoutReported(int layoutCode)
{
    // Only what is shown changes: the link stays open and the program stays as it is.
    m_command.setLayoutCode(layoutCode);
    m_listener->layoutReported(layoutCode);
}
