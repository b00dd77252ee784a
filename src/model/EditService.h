#pragma once

#include "model/SendData.h"

#include <functional>
#include <string>
#include <utility>
#include <vector>

class CAudio_Data;
class CFilter;

/// What one edit changed: a side, a channel, an aspect and, for a filter, its position in
/// the channel's filter array. Whole-program changes carry the side Program.
struct CEdit {
    enum class Side { Input, Output, Program };
    enum class Aspect {
        Name, Mute, Polarity, Gain, Delay, Gate, Sources, Dynamics, Filter,
        Shown,     // the channel's curve is shown or hidden (the selector buttons)
        Channel,   // the whole channel was overwritten (a copy, a link-group join)
        Links,     // the link groups of the side changed
        InputType, // an input pair's analog/digital type; channel is the pair
        Program,   // everything may have changed (a load, a download, a reset)
        Settings,  // a program-wide setting: backlight, temperature, the interface lines
    };

    Side side = Side::Program;
    int channel = -1;
    Aspect aspect = Aspect::Program;
    int filter = -1;

    bool operator==(const CEdit &other) const
    {
        return side == other.side && channel == other.channel && aspect == other.aspect && filter == other.filter;
    }
};

/// The one door through which a screen, its graph and its editors change a program. An
/// edit is applied through the channel setters - which raise the change flags that the
/// link sends from and carry the value to the channel's link group - and then announced to
/// every subscriber, for the edited channel and for each linked channel it reached. The
/// subscriber that made an edit is not told of it. Whole blocks (a channel image after a
/// copy, a program-wide setting) leave through one path, the block sink, which a screen
/// sets while its link is open. Values that arrive from the unit are taken in with their
/// change flags lowered, so that nothing goes back.
///
/// Owned by whoever owns the program (the document); the program must outlive it.
class CEditService {
public:
    using Side = CEdit::Side;
    using Aspect = CEdit::Aspect;
    using Subscriber = std::function<void(const CEdit &)>;
    /// Says who made an edit; 0 is nobody in particular (everyone is told).
    using Token = int;
    /// Builds a whole-block frame and queues it on the open link; false, with nothing
    /// built, when none is open (building an image also records its band frequencies).
    using BlockSink = std::function<bool(const std::function<CSendData()> &build)>;
    /// Program-wide frames, by the numbers the dialogs use.
    enum Block { BlockProgramName = 0, BlockSignalGenerator = 1, BlockInterfaceText = 16,
                 BlockBacklight = 20, BlockTemperature = 22 };

    explicit CEditService(CAudio_Data &program) : m_program(program) {}
    CEditService(const CEditService &) = delete;
    CEditService &operator=(const CEditService &) = delete;

    CAudio_Data &program() { return m_program; }

    // ---- subscribers ----
    Token subscribe(Subscriber subscriber);
    void unsubscribe(Token token);

    // ---- channel edits (each follows the link group where the unit links it) ----
    void setMute(Side side, int channel, bool on, Token origin = 0);
    void toggleMute(Side side, int channel, Token origin = 0);
    void setPolarity(Side side, int channel, int polarity, Token origin = 0);
    void togglePolarity(Side side, int channel, Token origin = 0);
    void setGain(Side side, int channel, int code, Token origin = 0);
    void setDelay(Side side, int channel, int samples, Token origin = 0);
    void setName(Side side, int channel, const std::string &name, Token origin = 0);
    /// Input noise gate: threshold code and off switch.
    void setGate(int input, int threshold, int off, Token origin = 0);
    void setSources(int output, int mask, Token origin = 0);
    /// Any other edit of a channel: `apply` calls the record's setters; the aspect says
    /// what to announce. Polarity, gain, delay, gate and dynamics reach the linked channels.
    void edit(Side side, int channel, Aspect aspect, const std::function<void()> &apply, Token origin = 0);
    /// A filter was changed through its own setters (a drag on the graph); it is not linked.
    void filterEdited(Side side, int channel, int filter, Token origin = 0);
    /// Filter `filter` (its position in the channel's filter array) of the channel, and the
    /// same filter of every channel in its link group, in index order, are changed by
    /// `apply` through the filter's own setters; announced for each channel it reached.
    void editFilter(Side side, int channel, int filter, const std::function<void(CFilter &)> &apply,
                    Token origin = 0);
    /// What of an output's crossover filter an edit sets.
    enum class CrossoverPart { Frequency, Family, Slope };
    /// Sets the frequency (clamped to 20..20000 Hz), characteristic (0..2) or slope (0..3) of
    /// an output's high-pass or low-pass filter. With `toLinked`, every other output of its
    /// link group takes the same value too, except an output whose high-pass would then lie
    /// above its low-pass. Keeping the edited output's own high-pass at or below its low-pass
    /// is the caller's: the editors refuse such a value and say so. False, with nothing
    /// changed, for a channel, part or value out of range.
    bool setCrossover(int output, bool highPass, CrossoverPart part, int value, bool toLinked, Token origin = 0);
    /// Shows or hides the channel's curve; nothing is sent.
    void setShown(Side side, int channel, bool shown, Token origin = 0);
    /// Shows the first `inputs` and `outputs` curves and hides the others.
    void showChannels(int inputs, int outputs, Token origin = 0);
    /// The type of input pair 0 (A/B) or 1 (C/D): stored, and sent when a link is open.
    void setInputType(int pair, int index, Token origin = 0);
    /// A program-wide setting (backlight, temperature, interface lines): `apply` writes
    /// the program's fields; nothing is sent (the dialogs send the block themselves).
    /// False when refused.
    bool editSettings(const std::function<void()> &apply, Token origin = 0);

    // ---- copies and link groups ----
    /// Copies a channel onto another of its side except name, mute (and an output's
    /// sources); its image goes to the unit's current program when a link is open.
    void copyChannel(Side side, int source, int target, Token origin = 0);
    /// Puts the channel into `group`; it first takes the settings of the group's
    /// lowest-indexed member, when there is one.
    void joinGroup(Side side, int channel, int group, Token origin = 0);
    /// Every channel alone in its own group, the table bound to this program's records.
    void resetLinks(Token origin = 0);

    // ---- whole programs ----
    /// The program was replaced in place (a file was loaded into it); its change flags
    /// stay as they are.
    void programReplaced(Token origin = 0);
    /// The unit's program was copied in: nothing of it is to be sent back.
    void receivedFromUnit(Token origin = 0);
    /// Every channel takes the factory values of `defaults`; nothing is to be sent.
    void loadChannels(const CAudio_Data &defaults, Token origin = 0);

    // ---- the lock ----
    /// While locked every edit and every block is refused: nothing changes, nothing is
    /// sent, the refusal sink is told and the subscriber that asked is told the edit again,
    /// so that it shows the program as it still is. Values from the unit still come in.
    void setLocked(bool locked);
    bool isLocked() const { return m_locked; }
    /// Told of each refusal; `first` is set for the first one since the lock was set.
    void setRefusalSink(std::function<void(bool first)> sink) { m_refusalSink = std::move(sink); }
    /// For what changes the program or the unit by another path (a dialog, a drag on the
    /// graph): true, after telling the refusal sink, while locked.
    bool refuseIfLocked();

    // ---- the path for whole blocks ----
    void setBlockSink(BlockSink sink) { m_blockSink = std::move(sink); }
    /// Builds and queues the frame on the open link; false, and nothing built, without one.
    bool sendBlock(const std::function<CSendData()> &build);
    /// One program-wide frame by its dialog number; false for an unknown number.
    bool sendProgramBlock(int type);

private:
    void notify(const CEdit &edit, Token origin);
    /// Announces the edit for the channel and for the members of its group it reached.
    void notifyGroup(Side side, int channel, Aspect aspect, Token origin);
    bool validChannel(Side side, int channel) const;
    /// While locked: tells the sink and echoes `edit` to its origin; true when refused.
    bool refused(const CEdit &edit, Token origin);

    CAudio_Data &m_program;
    std::vector<std::pair<Token, Subscriber>> m_subscribers;
    Token m_nextToken = 1;
    BlockSink m_blockSink;
    bool m_locked = false;
    bool m_refusedSinceLock = false;
    std::function<void(bool)> m_refusalSink;
};
