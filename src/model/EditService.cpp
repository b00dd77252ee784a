/*
 * Central path for edits to the current program: an edit checks its channel, usually the lock,
 * applies the change through the channel setters and then tells subscribers about the edited
 * channel and, for linked aspects, each member of its link group. Each subscriber holds a token;
 * the token given as origin is skipped, so the view that made a change is not told of it again.
 * When the lock refuses an edit, only the origin is told, so it can show the program again. Whole
 * blocks are handed as builders to the block sink, and loading or receiving a program clears the
 * change flags before announcing it.
 */
#include "model/EditService.h"

#include "model/WireFormat.h"

#include "model/Audio_Data.h"
#include "scales/UnitRanges.h"

#include <algorithm>

namespace {

/// The aspects the unit links: after one of them changes, the channel's group follows.
bool isLinked(CEdit::Aspect aspect)
{
    using A = CEdit::Aspect;
    // Any aspect not listed, such as Mute, Name or Sources, is announced for the edited channel
    // only.
    return aspect == A::Polarity || aspect == A::Gain || aspect == A::Delay || aspect == A::Gate
           || aspect == A::Dynamics;
}

} // namespace

// ---- subscribers --------------------------------------------------------------------------

CEditService::Token CEditService::subscribe(Subscriber subscriber)
{
    // Each call takes the next counter value, so tokens differ between subscribers.
    const Token token = m_nextToken++;
    m_subscribers.emplace_back(token, std::move(subscriber));
    return token;
}

void CEditService::unsubscribe(Token token)
{
    // Removes every entry with this token; an unknown token leaves the list unchanged.
    m_subscribers.erase(std::remove_if(m_subscribers.begin(), m_subscribers.end(),
                                       [token](const auto &s) { return s.first == token; }),
                        m_subscribers.end());
}

void CEditService::notify(const CEdit &edit, Token origin)
{
    // A subscriber may subscribe or leave while it is told; those told are the ones
    // present when the edit was made.
    const auto subscribers = m_subscribers;
    for (const auto &[token, subscriber] : subscribers) {
        // The edit's origin is skipped; origin 0 means nobody is skipped.
        if (origin != 0 && token == origin)
            continue;
        // A subscriber removed by an earlier one during this pass is not called, while one added
        // during it waits for the next edit.
        const bool stillThere = std::any_of(m_subscribers.begin(), m_subscribers.end(),
                                            [t = token](const auto &s) { return s.first == t; });
        if (stillThere)
            subscriber(edit);
    }
}

void CEditService::notifyGroup(Side side, int channel, Aspect aspect, Token origin)
{
    // The edited channel is always told first, with filter -1 meaning no particular filter.
    notify({side, channel, aspect, -1}, origin);
    if (!isLinked(aspect))
        return;
    if (side == Side::Input) {
        // Each linked member gets its own announcement carrying its own index, so views bound to
        // that channel refresh too.
        for (CAudio_InData *other : m_program.links.inputsLinkedTo(channel))
            notify({side, other->index, aspect, -1}, origin);
    } else if (side == Side::Output) {
        for (CAudio_OutData *other : m_program.links.outputsLinkedTo(channel))
            notify({side, other->index, aspect, -1}, origin);
    }
}

bool CEditService::validChannel(Side side, int channel) const
{
    if (side == Side::Input)
        return channel >= 0 && channel < DataDefine::kInputCount;
    if (side == Side::Output)
        return channel >= 0 && channel < DataDefine::kOutputCount;
    return false;
}

// ---- channel edits ------------------------------------------------------------------------

void CEditService::edit(Side side, int channel, Aspect aspect, const std::function<void()> &apply, Token origin)
{
    // An invalid channel is dropped silently; a refusal comes before apply runs, so a locked
    // program does not change.
    if (!validChannel(side, channel) || refused({side, channel, aspect, -1}, origin))
        return;
    apply(); // the setters raise the change flags and carry linked values to the group
    notifyGroup(side, channel, aspect, origin);
}

void CEditService::setMute(Side side, int channel, bool on, Token origin)
{
    // The lambda captures by reference and runs inside edit before this call returns.
    edit(side, channel, Aspect::Mute, [&] {
        if (side == Side::Input)
            m_program.input(channel).setOnFlag(on ? 1 : 0);
        else
            m_program.output(channel).setOnFlag(on ? 1 : 0);
    }, origin);
}

void CEditService::toggleMute(Side side, int channel, Token origin)
{
    if (!validChannel(side, channel))
        return;
    // Reads the current flag to invert it: 0 becomes 1 and any nonzero value becomes 0.
    const int on = side == Side::Input ? m_program.input(channel).onFlag : m_program.output(channel).onFlag;
    setMute(side, channel, on == 0, origin);
}

void CEditService::setPolarity(Side side, int channel, int polarity, Token origin)
{
    edit(side, channel, Aspect::Polarity, [&] {
        if (side == Side::Input)
            m_program.input(channel).setPolarity(polarity);
        else
            m_program.output(channel).setPolarity(polarity);
    }, origin);
}

void CEditService::togglePolarity(Side side, int channel, Token origin)
{
    if (!validChannel(side, channel))
        return;
    const int polarity = side == Side::Input ? m_program.input(channel).polarity : m_program.output(channel).polarity;
    // Any nonzero polarity becomes 0 and 0 becomes 1.
    setPolarity(side, channel, polarity ? 0 : 1, origin);
}

void CEditService::setGain(Side side, int channel, int code, Token origin)
{
    edit(side, channel, Aspect::Gain, [&] {
        if (side == Side::Input)
            m_program.input(channel).setGain(code);
        else
            m_program.output(channel).setGain(code);
    }, origin);
}

void CEditService::setDelay(Side side, int channel, int samples, Token origin)
{
    edit(side, channel, Aspect::Delay, [&] {
        if (side == Side::Input)
            m_program.input(channel).setDelay(static_cast<uint32_t>(std::max(samples, 0)));
        else
            m_program.output(channel).setDelay(samples);
    }, origin);
}

void CEditService::setName(Side side, int channel, const std::string &name, Token origin)
{
    edit(side, channel, Aspect::Name, [&] {
        if (side == Side::Input)
            m_program.input(channel).setName(name);
        else
            m_program.output(channel).setName(name);
    }, origin);
}

void CEditService::setGate(int input, int threshold, int off, Token origin)
{
    // Threshold and off are set inside one edit, so subscribers and the link group hear one Gate
    // announcement for both.
    edit(Side::Input, input, Aspect::Gate, [&] {
        CAudio_InData &rec = m_program.input(input);
        rec.setGateThreshold(threshold);
        rec.setGateOff(off);
    }, origin);
}

void CEditService::setSources(int output, int mask, Token origin)
{
    // Sources is not a linked aspect, so only this output's routing changes and is announced.
    edit(Side::Output, output, Aspect::Sources, [&] { m_program.output(output).setSourceMask(mask); }, origin);
}

void CEditService::filterEdited(Side side, int channel, int filter, Token origin)
{
    // A locked screen's graph takes no drag, so a filter that changed is announced as it is.
    if (validChannel(side, channel))
        notify({side, channel, Aspect::Filter, filter}, origin);
}

void CEditService::editFilter(Side side, int channel, int filter, const std::function<void(CFilter &)> &apply,
                              Token origin)
{
    if (!validChannel(side, channel))
        return;
    // Every channel of a side carries the same filter array, so the position names the
    // same band or crossover filter on each member of the group.
    auto filterOf = [filter](CEQ &eq) { return filter >= 0 && filter < eq.count() ? &eq.filter(filter) : nullptr; };
    // Pairs of channel index and filter, with the edited channel first, so front() tells whether
    // the filter index is valid for this side.
    std::vector<std::pair<int, CFilter *>> reached;
    if (side == Side::Input) {
        reached.emplace_back(channel, filterOf(m_program.input(channel).eq));
        for (CAudio_InData *other : m_program.links.inputsLinkedTo(channel))
            reached.emplace_back(other->index, filterOf(other->eq));
    } else {
        reached.emplace_back(channel, filterOf(m_program.output(channel).eq));
        for (CAudio_OutData *other : m_program.links.outputsLinkedTo(channel))
            reached.emplace_back(other->index, filterOf(other->eq));
    }
    // If the edited channel has no such filter, nothing is applied or announced.
    if (!reached.front().second)
        return;
    // All members change before any is announced, so a subscriber told about one member already
    // sees the whole group updated.
    for (const auto &[index, f] : reached)
        apply(*f);
    for (const auto &[index, f] : reached)
        notify({side, index, Aspect::Filter, filter}, origin);
}

bool CEditService::setCrossover(int output, bool highPass, CrossoverPart part, int value, bool toLinked, Token origin)
{
    if (!validChannel(Side::Output, output))
        return false;
    // The allowed ranges depend on the program's model.
    const int model = m_program.model();
    switch (part) {
    case CrossoverPart::Frequency:
        // A frequency is clamped into the model's range, whereas a family or slope outside it
        // rejects the whole edit with false.
        value = CUnitRanges::of(CUnitRanges::CrossoverFreq, model).clamp(value);
        break;
    case CrossoverPart::Family:
        if (!CUnitRanges::of(CUnitRanges::CrossoverFamily, model).holds(value))
            return false;
        break;
    case CrossoverPart::Slope:
        if (!CUnitRanges::of(CUnitRanges::CrossoverSlope, model).holds(value))
            return false;
        break;
    }
    const auto apply = [&](CAudio_OutData &out) {
        CFilter &f = highPass ? out.eq.highPass() : out.eq.lowPass();
        switch (part) {
        case CrossoverPart::Frequency: f.setFrequency(value); break;
        case CrossoverPart::Family: f.setFamily(value); break;
        case CrossoverPart::Slope: f.setSlope(value); break;
        }
    };
    // The crossovers sit at the end of the output's filter array: high-pass second to last,
    // low-pass last, i.e. 6 and 7 in the eight-filter set.
    const int filter = highPass ? DataDefine::kOutputFilters - 2 : DataDefine::kOutputFilters - 1;
    // The edited output always takes the value; only linked outputs are checked against their
    // opposite crossover.
    apply(m_program.output(output));
    notify({Side::Output, output, Aspect::Filter, filter}, origin);
    if (!toLinked)
        return true;
    // E.g. a 5000 Hz high-pass is not given to a linked output whose low-pass sits at 3000 Hz;
    // that output keeps its frequency and is not announced, while family and slope always follow.
    for (CAudio_OutData *other : m_program.links.outputsLinkedTo(output)) {
        // A linked output that would pass nothing keeps its frequency.
        if (part == CrossoverPart::Frequency
            && (highPass ? value > other->eq.lowPass().freq : value < other->eq.highPass().freq))
            continue;
        apply(*other);
        notify({Side::Output, other->index, Aspect::Filter, filter}, origin);
    }
    return true;
}

void CEditService::setShown(Side side, int channel, bool shown, Token origin)
{
    if (!validChannel(side, channel))
        return;
    (side == Side::Input ? m_program.input(channel).enabled : m_program.output(channel).enabled) = shown ? 1 : 0;
    notify({side, channel, Aspect::Shown, -1}, origin);
}

void CEditService::showChannels(int inputs, int outputs, Token origin)
{
    // E.g. inputs 2 and outputs 5 show inputs 0-1 and outputs 0-4 and hide the rest, each channel
    // with its own announcement.
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        setShown(Side::Input, n, n < inputs, origin);
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        setShown(Side::Output, n, n < outputs, origin);
}

void CEditService::setInputType(int pair, int index, Token origin)
{
    // Pair 0 sets inputTypeAB and pair 1 inputTypeCD; any other value is ignored.
    if ((pair != 0 && pair != 1) || refused({Side::Program, pair, Aspect::InputType, -1}, origin))
        return;
    (pair == 0 ? m_program.inputTypeAB : m_program.inputTypeCD) = index;
    // The select block goes out at once, as a builder handed to the block sink.
    sendBlock([this] { return m_program.makeInputTypeSelect(); });
    notify({Side::Program, pair, Aspect::InputType, -1}, origin);
}

bool CEditService::editSettings(const std::function<void()> &apply, Token origin)
{
    if (refused({Side::Program, -1, Aspect::Settings, -1}, origin))
        return false;
    // Returns false only on a refusal, so the caller can tell whether apply ran.
    apply();
    notify({Side::Program, -1, Aspect::Settings, -1}, origin);
    return true;
}

// ---- copies and link groups -------------------------------------------------------------

void CEditService::copyChannel(Side side, int source, int target, Token origin)
{
    // The lock is checked against the target, the channel that changes.
    if (!validChannel(side, source) || !validChannel(side, target)
        || refused({side, target, Aspect::Channel, -1}, origin))
        return;
    if (side == Side::Input) {
        CAudio_InData &to = m_program.input(target);
        // The target keeps its name and mute, outputs also their sources, and the result goes out
        // as one whole channel image instead of separate parameters.
        to.copyWithoutNameAndMute(m_program.input(source));
        sendBlock([this, target] {
            m_program.noteSentBands(Wire::kBlockInput, target);
            return m_program.makeInputImage(0, target);
        });
    } else {
        CAudio_OutData &to = m_program.output(target);
        to.copyWithoutNameMuteAndSources(m_program.output(source));
        sendBlock([this, target] {
            m_program.noteSentBands(Wire::kBlockOutput, target);
            return m_program.makeOutputImage(0, target);
        });
    }
    // One Channel announcement covers everything copied; the target's link group is not told.
    notify({side, target, Aspect::Channel, -1}, origin);
}

void CEditService::joinGroup(Side side, int channel, int group, Token origin)
{
    if (!validChannel(side, channel) || refused({side, channel, Aspect::Links, -1}, origin))
        return;
    const bool input = side == Side::Input;
    const int count = input ? DataDefine::kInputCount : DataDefine::kOutputCount;
    // The lowest-indexed member of the group, in index order, whichever was edited last.
    for (int m = 0; m < count; ++m) {
        // The channel's own current group is not consulted; the first other channel already in the
        // target group is copied into this one before it joins.
        if (m == channel)
            continue;
        const int g = input ? m_program.links.inputGroup(m) : m_program.links.outputGroup(m);
        if (g == group) {
            copyChannel(side, m, channel, origin);
            break;
        }
    }
    // The group is set after the copy; if no other channel is in that group, the channel keeps its
    // own values.
    if (input)
        m_program.links.setInputGroup(channel, group);
    else
        m_program.links.setOutputGroup(channel, group);
    notify({side, channel, Aspect::Links, -1}, origin);
}

void CEditService::resetLinks(Token origin)
{
    // Reset leaves the table without channel records, so every input and output record of this
    // program is bound to it again.
    m_program.links.reset();
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        m_program.links.bindInput(n, &m_program.input(n));
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        m_program.links.bindOutput(n, &m_program.output(n));
    // Channel -1 addresses the whole side.
    notify({Side::Input, -1, Aspect::Links, -1}, origin);
    notify({Side::Output, -1, Aspect::Links, -1}, origin);
}

// ---- whole programs -----------------------------------------------------------------------

void CEditService::programReplaced(Token origin)
{
    // Change flags are left as they are here, unlike receivedFromUnit and loadChannels.
    notify({Side::Program, -1, Aspect::Program, -1}, origin);
}

void CEditService::receivedFromUnit(Token origin)
{
    // The program now matches what the unit holds, so its flags are cleared before anyone is told.
    m_program.clearChangeFlags();
    notify({Side::Program, -1, Aspect::Program, -1}, origin);
}

void CEditService::loadChannels(const CAudio_Data &defaults, Token origin)
{
    // Both routes take full copies, names and mutes included; fields of the program outside the
    // two routes are kept.
    m_program.inputs().copyFrom(defaults.inputs());
    m_program.outputs().copyFrom(defaults.outputs());
    m_program.clearChangeFlags();
    notify({Side::Program, -1, Aspect::Program, -1}, origin);
}

// ---- the lock -----------------------------------------------------------------------------

void CEditService::setLocked(bool locked)
{
    // Locking and unlocking both reset the first-refusal marker, so the next refused edit is
    // reported as the first again.
    m_locked = locked;
    m_refusedSinceLock = false;
}

bool CEditService::refuseIfLocked()
{
    if (!m_locked)
        return false;
    // The sink is told true only for the first refusal since setLocked, and false for each one
    // after it.
    const bool first = !m_refusedSinceLock;
    m_refusedSinceLock = true;
    if (m_refusalSink)
        m_refusalSink(first);
    return true;
}

bool CEditService::refused(const CEdit &edit, Token origin)
{
    if (!refuseIfLocked())
        return false;
    // The one who asked may already show the value it asked for: it shows the program again.
    if (origin != 0)
        for (const auto &[token, subscriber] : std::vector<std::pair<Token, Subscriber>>(m_subscribers))
            if (token == origin)
                subscriber(edit);
    return true;
}

// ---- whole blocks -------------------------------------------------------------------------

bool CEditService::sendBlock(const std::function<CSendData()> &build)
{
    // Without a sink nothing is sent and false is returned; otherwise the sink's answer is
    // returned.
    return m_blockSink && m_blockSink(build);
}

bool CEditService::sendProgramBlock(int type)
{
    // Without a sink false comes back before the lock is checked, so no refusal is reported then.
    if (!m_blockSink || refuseIfLocked())
        return false;
    switch (type) {
    case BlockProgramName: return sendBlock([this] { return m_program.makeProgramName(0); });
    case BlockSignalGenerator: return sendBlock([this] { return m_program.makeSignalGenerator(); });
    case BlockInterfaceText: return sendBlock([this] { return m_program.makeInterfaceText(); });
    case BlockBacklight: return sendBlock([this] { return m_program.makeBacklight(); });
    case BlockTemperature: return sendBlock([this] { return m_program.makeTemperature(); });
    // Unknown block types send nothing and return false.
    default: return false;
    }
}
