/*
 * Checks CEditService while unlocked. Each edit changes the record, raises the change flag the
 * link will send and announces a CEdit to subscribers. Linked aspects and filter edits reach the
 * channel's group, and the subscriber that made an edit is skipped. Out-of-range channels are
 * ignored, and frames are built only when a block sink accepts them. Group joins, unit values,
 * shown channels and crossover edits each have their own test. EditFixture supplies a program, its
 * service and a subscriber that records every CEdit; describe() formats a CEdit for failure
 * messages.
 */
#include "model/Audio_Data.h"
#include "model/EditService.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

using Side = CEdit::Side;
using Aspect = CEdit::Aspect;

/// A program, its service and one subscriber that records what it is told.
struct EditFixture {
    CAudio_Data program;
    CEditService edits{program};
    std::vector<CEdit> heard;
    CEditService::Token listener = edits.subscribe([this](const CEdit &e) { heard.push_back(e); });

    // Clearing flags after construction means firstChange() reports only what the test's own edit
    // raised.
    EditFixture() { program.clearChangeFlags(); }
};

std::string describe(const CEdit &e)
{
    // Enums are cast to int, so a failing announcement prints as side/channel/aspect/filter
    // numbers.
    return std::to_string(static_cast<int>(e.side)) + "/" + std::to_string(e.channel) + "/"
           + std::to_string(static_cast<int>(e.aspect)) + "/" + std::to_string(e.filter);
}

} // namespace

TEST(EditService, EachEditChangesTheRecordRaisesItsFlagAndIsAnnounced)
{
    struct Case {
        const char *what;
        std::function<void(CEditService &)> edit;
        std::function<bool(const CAudio_Data &)> applied;
        CAudio_Data::Change::Kind flag; // the change the link will send
        CEdit announced;
    };
    // Each case gives the edit, a check that the record took it, the first change flag expected
    // and the single CEdit expected; filter is -1 for edits that concern no filter position.
    const Case cases[] = {
        {"input mute", [](CEditService &s) { s.toggleMute(Side::Input, 2); },
         [](const CAudio_Data &p) { return p.input(2).onFlag == 1; }, CAudio_Data::Change::InputMain,
         {Side::Input, 2, Aspect::Mute, -1}},
        {"output polarity", [](CEditService &s) { s.togglePolarity(Side::Output, 6); },
         [](const CAudio_Data &p) { return p.output(6).polarity == 1; }, CAudio_Data::Change::OutputMain,
         {Side::Output, 6, Aspect::Polarity, -1}},
        {"output gain", [](CEditService &s) { s.setGain(Side::Output, 1, 250); },
         [](const CAudio_Data &p) { return p.output(1).gain == 250; }, CAudio_Data::Change::OutputMain,
         {Side::Output, 1, Aspect::Gain, -1}},
        {"input delay", [](CEditService &s) { s.setDelay(Side::Input, 0, 480); },
         [](const CAudio_Data &p) { return p.input(0).delay == 480u; }, CAudio_Data::Change::InputMain,
         {Side::Input, 0, Aspect::Delay, -1}},
        {"input name", [](CEditService &s) { s.setName(Side::Input, 3, "Overheads"); },
         [](const CAudio_Data &p) { return p.input(3).name == "Overhead"; }, CAudio_Data::Change::InputName,
         {Side::Input, 3, Aspect::Name, -1}},
        {"input gate", [](CEditService &s) { s.setGate(1, 90, 0); },
         [](const CAudio_Data &p) { return p.input(1).gateThreshold == 90 && p.input(1).gateOff == 0; },
         CAudio_Data::Change::InputGate, {Side::Input, 1, Aspect::Gate, -1}},
        {"output sources", [](CEditService &s) { s.setSources(4, 0x6); },
         [](const CAudio_Data &p) { return p.output(4).sourceMask == 0x6; }, CAudio_Data::Change::OutputMain,
         {Side::Output, 4, Aspect::Sources, -1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EditFixture f;
        c.edit(f.edits);
        EXPECT_TRUE(c.applied(f.program));
        // firstChange() returns the first raised flag; because the fixture cleared the flags, that
        // is the one this edit raised.
        EXPECT_EQ(f.program.firstChange().kind, c.flag);
        ASSERT_EQ(f.heard.size(), 1u);
        EXPECT_EQ(f.heard[0], c.announced) << describe(f.heard[0]);
    }
}

TEST(EditService, LinkedAspectsReachTheGroupAndAreAnnouncedForEachMember)
{
    EditFixture f;
    // resetLinks first puts every channel in its own group, so only the two setOutputGroup calls
    // link anything: outputs 0, 2 and 5 share group 0.
    f.edits.resetLinks();
    f.program.links.setOutputGroup(2, 0);
    f.program.links.setOutputGroup(5, 0);
    f.heard.clear();

    f.edits.setGain(Side::Output, 2, 333);
    EXPECT_EQ(f.program.output(0).gain, 333);
    EXPECT_EQ(f.program.output(5).gain, 333);
    EXPECT_NE(f.program.output(1).gain, 333);
    // The edited channel is announced first, then the other group members in index order: 2, then
    // 0, then 5.
    const std::vector<CEdit> expected = {{Side::Output, 2, Aspect::Gain, -1},
                                         {Side::Output, 0, Aspect::Gain, -1},
                                         {Side::Output, 5, Aspect::Gain, -1}};
    EXPECT_EQ(f.heard, expected);

    // mute is not linked: only the channel itself
    f.heard.clear();
    f.edits.toggleMute(Side::Output, 2);
    ASSERT_EQ(f.heard.size(), 1u);
    // Output 0 keeps the mute state of a freshly built program, which shows the toggle on output 2
    // did not spread to the group.
    EXPECT_EQ(f.program.output(0).onFlag, CAudio_Data().output(0).onFlag);
}

TEST(EditService, AFilterEditReachesTheSameFilterOfTheLinkedChannelsOnly)
{
    EditFixture f;
    f.edits.resetLinks();
    f.program.links.setInputGroup(2, 0); // A and C share a group, B and D stay alone
    f.heard.clear();
    int editorHeard = 0;
    const auto editor = f.edits.subscribe([&](const CEdit &) { ++editorHeard; });

    // The editor's token is passed, so the editor subscriber is not called, while the fixture's
    // listener hears both the edited channel and its linked copy.
    f.edits.editFilter(Side::Input, 0, 2, [](CFilter &band) { band.setGainIndex(360); }, editor);
    EXPECT_EQ(f.program.input(0).eq.filter(2).gainIndex(), 360);
    EXPECT_EQ(f.program.input(2).eq.filter(2).gainIndex(), 360);
    EXPECT_EQ(f.program.input(2).eq.filter(2).changed, 1); // the link sends the copy too
    // 300 is the band gain index of an untouched filter here; inputs outside the group, and the
    // other bands of input C, keep it.
    EXPECT_EQ(f.program.input(1).eq.filter(2).gainIndex(), 300);
    EXPECT_EQ(f.program.input(3).eq.filter(2).gainIndex(), 300);
    EXPECT_EQ(f.program.input(2).eq.filter(1).gainIndex(), 300); // only the same band
    const std::vector<CEdit> expected = {{Side::Input, 0, Aspect::Filter, 2}, {Side::Input, 2, Aspect::Filter, 2}};
    EXPECT_EQ(f.heard, expected);
    EXPECT_EQ(editorHeard, 0);

    // a filter position the channel does not have changes nothing and says nothing
    f.heard.clear();
    // Filter position 8, filter position -1 and output 8 each fall outside what a channel or the
    // program holds.
    f.edits.editFilter(Side::Output, 1, 8, [](CFilter &band) { band.setGainIndex(0); });
    f.edits.editFilter(Side::Output, 1, -1, [](CFilter &band) { band.setGainIndex(0); });
    f.edits.editFilter(Side::Output, 8, 0, [](CFilter &band) { band.setGainIndex(0); });
    EXPECT_TRUE(f.heard.empty());
    f.edits.unsubscribe(editor);
}

TEST(EditService, TheSubscriberThatMadeAnEditIsNotToldOfIt)
{
    EditFixture f;
    int editorHeard = 0;
    const auto editor = f.edits.subscribe([&](const CEdit &) { ++editorHeard; });
    // Passing a token skips only that subscriber; calls made with no token tell every subscriber,
    // the editor included.
    f.edits.setGain(Side::Input, 1, 200, editor);
    EXPECT_EQ(editorHeard, 0);
    EXPECT_EQ(f.heard.size(), 1u); // everyone else is
    f.edits.setGain(Side::Input, 1, 210);
    EXPECT_EQ(editorHeard, 1);

    // a filter dragged on the graph: announced with its position, to the others only
    f.heard.clear();
    // filterEdited announces an edit already made to the record, together with its filter
    // position; the editor's token keeps the editor from hearing it.
    f.edits.filterEdited(Side::Output, 3, 7, editor);
    EXPECT_EQ(editorHeard, 1);
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0], (CEdit{Side::Output, 3, Aspect::Filter, 7}));

    f.edits.unsubscribe(editor);
    f.edits.setGain(Side::Input, 1, 220);
    // After unsubscribe the editor is not called again, even by calls with no token.
    EXPECT_EQ(editorHeard, 1);
}

TEST(EditService, ASubscriberLeavingWhileToldStopsBeingTold)
{
    CAudio_Data program;
    CEditService edits(program);
    CEditService::Token second = 0;
    int secondHeard = 0;
    // The first subscriber removes the second while the service is calling subscribers; the
    // second, registered later, must not then be called for the same edit.
    edits.subscribe([&](const CEdit &) { edits.unsubscribe(second); });
    second = edits.subscribe([&](const CEdit &) { ++secondHeard; });
    edits.toggleMute(Side::Input, 0);
    EXPECT_EQ(secondHeard, 0);
}

TEST(EditService, ChannelsOutsideTheProgramAreIgnored)
{
    EditFixture f;
    // Input 4 and output 8 are one past the last channel, -1 and 9 lie outside too, and setShown
    // on the program side names no channel; none of these may change a record or announce
    // anything.
    f.edits.setGain(Side::Input, 4, 100);
    f.edits.toggleMute(Side::Output, 8);
    f.edits.copyChannel(Side::Output, -1, 0);
    f.edits.joinGroup(Side::Input, 9, 0);
    f.edits.setShown(Side::Program, 0, false);
    EXPECT_TRUE(f.heard.empty());
    EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::None);
}

TEST(EditService, BlocksAreBuiltAndSentOnlyWhileALinkIsOpen)
{
    EditFixture f;
    // no link: nothing is built (an image would record its band frequencies) or sent
    f.program.output(1).setGain(123);
    f.program.clearChangeFlags();
    // A snapshot of the band frequencies lets the test see afterwards that no builder ran.
    const auto freqsBefore = f.program.outputBandFreqs;
    f.edits.copyChannel(Side::Output, 1, 6);
    EXPECT_EQ(f.program.output(6).gain, 123);
    EXPECT_EQ(f.program.outputBandFreqs, freqsBefore);
    EXPECT_FALSE(f.edits.sendProgramBlock(CEditService::BlockBacklight));

    std::vector<CSendData> sent;
    bool open = true;
    // The sink builds a frame only while open is true and reports whether it sent, so the result
    // of sendProgramBlock follows it.
    f.edits.setBlockSink([&](const std::function<CSendData()> &build) {
        if (!open)
            return false;
        sent.push_back(build());
        return true;
    });
    f.edits.copyChannel(Side::Input, 0, 2);
    f.edits.setInputType(1, 1);
    EXPECT_TRUE(f.edits.sendProgramBlock(CEditService::BlockTemperature));
    // Block 7 is not one of the named blocks, so nothing is built, false comes back, and sent
    // stays at three frames.
    EXPECT_FALSE(f.edits.sendProgramBlock(7)); // no such block
    ASSERT_EQ(sent.size(), 3u);
    // the frames are the program's own builders' frames
    EXPECT_EQ(sent[0].bytes, f.program.makeInputImage(0, 2).bytes);
    // setInputType(1, 1) sets the type of the C/D pair, as the inputTypeCD check below shows, and
    // sends the input type frame.
    EXPECT_EQ(sent[1].bytes, f.program.makeInputTypeSelect().bytes);
    EXPECT_EQ(sent[2].bytes, f.program.makeTemperature().bytes);
    EXPECT_EQ(f.program.inputTypeCD, 1);
    // a copy is a whole block: no change flag is left for the link to send again
    EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::None);

    // Closing the link makes the sink refuse, and sendProgramBlock then reports false.
    open = false;
    EXPECT_FALSE(f.edits.sendProgramBlock(CEditService::BlockTemperature));
}

TEST(EditService, JoiningAGroupCopiesItsLowestMemberNotTheLastEdited)
{
    EditFixture f;
    f.edits.resetLinks();
    CAudio_Data &p = f.program;
    // outputs 2 and 6 share group 1 with different settings; output 6 was edited last
    p.links.setOutputGroup(5, 1);
    p.output(1).gain = 301;
    p.output(1).polarity = 1;
    p.output(5).gain = 305;
    // Output 3 gets a source mask and a mute state of its own, to check that joining does not copy
    // those.
    p.output(3).setSourceMask(8);
    p.output(3).onFlag = 1;
    f.heard.clear();

    // Joining copies the lowest member's settings (gain 301 and polarity from output 1, not 305
    // from output 5) and moves output 3 into group 1.
    f.edits.joinGroup(Side::Output, 3, 1);
    EXPECT_EQ(p.output(3).gain, 301);
    EXPECT_EQ(p.output(3).polarity, 1);
    EXPECT_EQ(p.output(3).sourceMask, 8); // sources and mute stay
    EXPECT_EQ(p.output(3).onFlag, 1);
    EXPECT_EQ(p.links.outputGroup(3), 1);
    // Two announcements come for the joining channel: first for its whole channel, then for its
    // links.
    const std::vector<CEdit> expected = {{Side::Output, 3, Aspect::Channel, -1}, {Side::Output, 3, Aspect::Links, -1}};
    EXPECT_EQ(f.heard, expected);

    // a group no other channel is in copies nothing: input D leaves group D first
    p.links.setInputGroup(3, 0);
    p.input(3).gain = 77;
    p.input(2).gain = 123;
    // Group 3 now has no member besides the joining channel, so input 2 keeps its gain of 123 and
    // only its group changes.
    f.edits.joinGroup(Side::Input, 2, 3);
    EXPECT_EQ(p.input(2).gain, 123);
    EXPECT_EQ(p.links.inputGroup(2), 3);
}

TEST(EditService, ValuesFromTheUnitAndFactoryValuesLeaveNothingToSend)
{
    EditFixture f;
    f.program.output(2).setGain(50);
    f.program.input(0).setName("Kick");
    // receivedFromUnit clears the flags the setters raised and announces one program-wide CEdit.
    f.edits.receivedFromUnit();
    EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::None);
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0].aspect, Aspect::Program);

    CAudio_Data factory;
    f.program.output(2).setGain(50);
    // loadChannels takes the channel values of the given program and also leaves no flag raised.
    f.edits.loadChannels(factory);
    EXPECT_EQ(f.program.output(2).gain, factory.output(2).gain);
    EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::None);

    // a loaded file keeps what it raised
    f.program.output(2).setGain(51);
    // Unlike the two calls above, programReplaced keeps the flags already raised, so the gain set
    // on output 2 is still pending.
    f.edits.programReplaced();
    EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::OutputMain);
}

TEST(EditService, ShownChannelsAndResetLinks)
{
    EditFixture f;
    f.program.links.setInputGroup(1, 0);
    // showChannels(2, 4) enables the first two inputs and the first four outputs and hides the
    // rest. One announcement comes per channel: 4 inputs plus 8 outputs makes 12.
    f.edits.showChannels(2, 4);
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        EXPECT_EQ(f.program.input(n).enabled, n < 2 ? 1 : 0) << "input " << n;
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        EXPECT_EQ(f.program.output(n).enabled, n < 4 ? 1 : 0) << "output " << n;
    EXPECT_EQ(f.heard.size(), 12u);
    EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::None); // nothing for the unit

    // resetLinks undoes the link made at the start: input 1 goes back to its own group, and input
    // 0 is linked to nothing.
    f.edits.resetLinks();
    EXPECT_FALSE(f.program.links.inputIsLinked(0));
    EXPECT_EQ(f.program.links.inputGroup(1), 1);
}

TEST(EditService, CrossoverEditsReachTheLinkedOutputsThatCanTakeThem)
{
    using Part = CEditService::CrossoverPart;
    EditFixture f;
    f.edits.resetLinks();
    f.program.links.setOutputGroup(1, 0);
    f.program.links.setOutputGroup(4, 0);
    f.program.output(4).eq.lowPass().setFrequency(300); // output 5 cannot take a high-pass above 300 Hz
    f.program.clearChangeFlags();
    f.heard.clear();

    struct Case {
        const char *what;
        bool highPass;
        Part part;
        int value;
        bool toLinked;
        int expect0, expect1, expect4; // the value outputs 1, 2 and 5 then hold
        std::size_t announced;         // the outputs announced: the edited one first
    };
    // The cases run in order on the same fixture, so each one starts from the values the case
    // before it left. The group is outputs 0, 1 and 4; output 2 stays out.
    const Case cases[] = {
        {"slope to the group", true, Part::Slope, 2, true, 2, 2, 2, 3},
        {"characteristic to the group", false, Part::Family, CFilter::Butterworth, true, 2, 2, 2, 3},
        {"frequency, not to an output it would close", true, Part::Frequency, 1000, true, 1000, 1000, 20, 2},
        {"frequency clamped to the range", false, Part::Frequency, 50000, true, 20000, 20000, 20000, 3},
        {"frequency clamped at the bottom", true, Part::Frequency, 3, true, 20, 20, 20, 3},
        {"the channel alone", true, Part::Slope, 3, false, 3, 2, 2, 1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        f.heard.clear();
        ASSERT_TRUE(f.edits.setCrossover(0, c.highPass, c.part, c.value, c.toLinked));
        const auto valueOf = [&](int n) {
            const CFilter &flt = c.highPass ? f.program.output(n).eq.highPass() : f.program.output(n).eq.lowPass();
            return c.part == Part::Frequency ? flt.freq : c.part == Part::Slope ? flt.slope : flt.family;
        };
        EXPECT_EQ(valueOf(0), c.expect0);
        EXPECT_EQ(valueOf(1), c.expect1);
        EXPECT_EQ(valueOf(4), c.expect4);
        // The edited output is announced first, with filter position 6 for the high-pass and 7 for
        // the low-pass.
        EXPECT_EQ(f.heard.front(), (CEdit{Side::Output, 0, Aspect::Filter, c.highPass ? 6 : 7}));
        EXPECT_EQ(f.heard.size(), c.announced);
    }
    // The linked output's high-pass carries a raised change flag, while output 2, outside the
    // group, has none.
    EXPECT_EQ(f.program.output(1).eq.highPass().changed, 1);
    EXPECT_EQ(f.program.output(2).eq.highPass().changed, 0); // not in the group

    // values the unit cannot hold change nothing
    f.heard.clear();
    // Slope 4, family -1 and output 8 are rejected: setCrossover returns false, announces nothing
    // and leaves output 0's slope at 3 from the last case.
    EXPECT_FALSE(f.edits.setCrossover(0, true, Part::Slope, 4, true));
    EXPECT_FALSE(f.edits.setCrossover(0, true, Part::Family, -1, true));
    EXPECT_FALSE(f.edits.setCrossover(8, true, Part::Slope, 1, true));
    EXPECT_TRUE(f.heard.empty());
    EXPECT_EQ(f.program.output(0).eq.highPass().slope, 3);
}
