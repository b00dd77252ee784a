/*
 * Checks that CEditService refuses every edit while locked and reports each refusal to a refusal
 * sink. A refused edit is told back only to the asking subscriber, so that it shows the program
 * again. Values from the unit, shown-curve toggles and settings still pass. LockFixture wires a
 * block sink that builds and records every frame at once, and a refusal sink that records the
 * `first` flag, so a test can see what was applied, sent, heard and refused.
 */
#include "model/Audio_Data.h"
#include "model/EditService.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Side = CEdit::Side;
using Aspect = CEdit::Aspect;

/// A program whose link is open, a page-like subscriber with its own token and a record of
/// what it is told, the blocks sent and the refusals reported.
struct LockFixture {
    CAudio_Data program;
    // Declared after program, so the program exists when the service is built on it; members are
    // initialised in declaration order.
    CEditService edits{program};
    std::vector<CEdit> heard;
    CEditService::Token page = edits.subscribe([this](const CEdit &e) { heard.push_back(e); });
    std::vector<CSendData> sent;
    std::vector<bool> refusals; // `first` of each

    // Starts every test from a quiet state: flags cleared, links reset and anything heard so far
    // dropped, so later counts reflect only the test's own calls.
    LockFixture()
    {
        program.clearChangeFlags();
        edits.resetLinks();
        heard.clear();
        // Calling build() at once and returning true acts as an open link: every block the service
        // wants to send is turned into a frame and kept.
        edits.setBlockSink([this](const std::function<CSendData()> &build) {
            sent.push_back(build());
            return true;
        });
        edits.setRefusalSink([this](bool first) { refusals.push_back(first); });
    }
};

} // namespace

TEST(EditServiceLock, EveryKindOfEditIsRefusedWhileLocked)
{
    struct Case {
        const char *what;
        std::function<void(CEditService &, CEditService::Token)> edit;
    };
    const Case cases[] = {
        {"mute", [](CEditService &s, auto t) { s.toggleMute(Side::Input, 0, t); }},
        {"polarity", [](CEditService &s, auto t) { s.togglePolarity(Side::Output, 2, t); }},
        {"gain", [](CEditService &s, auto t) { s.setGain(Side::Output, 1, 100, t); }},
        {"delay", [](CEditService &s, auto t) { s.setDelay(Side::Input, 1, 960, t); }},
        {"name", [](CEditService &s, auto t) { s.setName(Side::Output, 0, "Sub", t); }},
        {"gate", [](CEditService &s, auto t) { s.setGate(0, 40, 0, t); }},
        {"sources", [](CEditService &s, auto t) { s.setSources(3, 0xF, t); }},
        {"any record setter", [](CEditService &s, auto t) {
             s.edit(Side::Output, 4, Aspect::Dynamics, [&s] { s.program().output(4).setGain(5); }, t);
         }},
        {"copy", [](CEditService &s, auto t) { s.copyChannel(Side::Output, 0, 5, t); }},
        {"join a group", [](CEditService &s, auto t) { s.joinGroup(Side::Output, 6, 0, t); }},
        {"input type", [](CEditService &s, auto t) { s.setInputType(0, 1, t); }},
        {"settings", [](CEditService &s, auto t) { s.editSettings([&s] { s.program().airTemp = 3; }, t); }},
        {"program block", [](CEditService &s, auto) { s.sendProgramBlock(CEditService::BlockInterfaceText); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        LockFixture f;
        // A distinctive gain on output 1 lets the check below tell whether the copy to output 6
        // went through.
        f.program.output(0).setGain(321); // the copy would carry this
        f.program.clearChangeFlags();
        f.edits.setLocked(true);
        c.edit(f.edits, f.page);
        // Every case is checked against all of these at once: no change flag, no frame, no copy,
        // no group change, no input type, no settings change, and exactly one refusal that is the
        // first of this lock.
        EXPECT_EQ(f.program.firstChange().kind, CAudio_Data::Change::None);
        EXPECT_TRUE(f.sent.empty());
        EXPECT_NE(f.program.output(5).gain, 321);
        EXPECT_EQ(f.program.links.outputGroup(6), 6);
        EXPECT_EQ(f.program.inputTypeAB, 0);
        EXPECT_EQ(f.program.airTemp, 25);
        EXPECT_EQ(f.refusals, std::vector<bool>{true});

        // Unlocked, the same edit goes through.
        f.edits.setLocked(false);
        c.edit(f.edits, 0);
        // The cases touch different state, so success is accepted when any one effect shows; the
        // refusal count stays at one because nothing was refused this time.
        EXPECT_TRUE(f.program.firstChange().kind != CAudio_Data::Change::None || !f.sent.empty()
                    || f.program.links.outputGroup(6) != 6 || f.program.airTemp != 25);
        EXPECT_EQ(f.refusals.size(), 1u);
    }
}

TEST(EditServiceLock, TheAskerHearsItsEditAgainAndOnlyTheFirstRefusalIsFirst)
{
    LockFixture f;
    std::vector<CEdit> others;
    f.edits.subscribe([&](const CEdit &e) { others.push_back(e); });
    f.edits.setLocked(true);
    // Two refused edits in a row: the refusal of the second one is reported with first set to
    // false.
    f.edits.setGain(Side::Input, 2, 10, f.page);
    f.edits.setGain(Side::Input, 2, 11, f.page);
    // the page that asked shows the program again; no one else hears of a change
    ASSERT_EQ(f.heard.size(), 2u);
    // The refused edit comes back to the asker with the same side, channel and aspect, and with no
    // filter position.
    EXPECT_EQ(f.heard[0], (CEdit{Side::Input, 2, Aspect::Gain, -1}));
    EXPECT_TRUE(others.empty());
    EXPECT_EQ(f.refusals, (std::vector<bool>{true, false}));

    // A new lock says it once more.
    f.edits.setLocked(false);
    // Unlocking and locking again starts a new lock, so the next refusal is reported as the first
    // again; refuseIfLocked returns true when it refuses.
    f.edits.setLocked(true);
    EXPECT_TRUE(f.edits.refuseIfLocked());
    EXPECT_EQ(f.refusals.back(), true);
}

TEST(EditServiceLock, ValuesFromTheUnitAndShownCurvesStillComeIn)
{
    LockFixture f;
    f.edits.setLocked(true);
    // Showing or hiding a curve is not refused while locked; hiding output 3 clears its enabled
    // field.
    f.edits.setShown(Side::Output, 3, false);
    EXPECT_EQ(f.program.output(3).enabled, 0);
    f.heard.clear();
    // Values read back from the unit are still taken in and announced once as a program-wide
    // change, with no refusal reported.
    f.edits.receivedFromUnit();
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0].aspect, Aspect::Program);
    EXPECT_TRUE(f.refusals.empty());
}

TEST(EditServiceLock, SettingsAreAnnouncedAsProgramWideAndSendNothingThemselves)
{
    LockFixture f;
    // editSettings returns true when it applies the change. It builds no frame and announces a
    // CEdit on the program side with no channel or filter.
    EXPECT_TRUE(f.edits.editSettings([&] { f.program.backlight = 1; }));
    EXPECT_EQ(f.program.backlight, 1);
    EXPECT_TRUE(f.sent.empty());
    ASSERT_EQ(f.heard.size(), 1u);
    EXPECT_EQ(f.heard[0], (CEdit{Side::Program, -1, Aspect::Settings, -1}));
}
