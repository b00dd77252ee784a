// Bulk transfers and the connect flow, against a scripted unit.

#include "FakeTransport.h"
#include "LinkTestSupport.h"

#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>

namespace {

bool isLevelPoll(const Bytes &f) { return f[1] == 0xA2 && f[4] == 3 && f[5] == 0x02; }

Bytes reframed(Bytes f, uint8_t kind, uint8_t param)
{
    f[1] = kind;
    f[6] = param;
    uint8_t sum = 0;
    for (size_t i = 1; i + 2 < f.size(); ++i)
        sum ^= f[i];
    f[f.size() - 2] = sum;
    return f;
}

/// Answers like a unit holding `program` in every slot (slot k named "Prog k").
struct ScriptedUnit {
    Bytes replyTo(const Bytes &req)
    {
        const uint8_t kind = req[1], slot = req[3], block = req[4], code = req[5], param = req[6];
        if (kind == 0xA1)
            return answerTo(req);
        if (block == 1)
            return reframed(program.makeInputImage(slot, code).bytes, 0x53, param);
        if (block == 2)
            return reframed(program.makeOutputImage(slot, code).bytes, 0x53, param);
        switch (code) {
        case 0x00: {
            std::string name = "Prog " + std::to_string(slot);
            name.resize(14, ' ');
            return unitFrame(0x53, slot, 3, 0, 0, Bytes(name.begin(), name.end()));
        }
        case 0x10: {
            std::string lines = "    Front of House  " + std::string(60, ' ');
            return unitFrame(0x53, 0, 3, 0x10, 0, Bytes(lines.begin(), lines.end()));
        }
        case 0x01: return unitFrame(0x53, 0, 3, 0x01, 0, Bytes({1}));
        case 0x14: return unitFrame(0x53, 0, 3, 0x14, 0, Bytes({2}));
        case 0x16: return unitFrame(0x53, 0, 3, 0x16, 0, Bytes({31}));
        case 0x19: return unitFrame(0x53, 0, 3, 0x19, 0, Bytes({uint8_t(layout)}));
        default: return unitFrame(0x53, 0, 3, code, 0, Bytes(12, 4));
        }
    }
    CAudio_Data program;
    int layout = 0x48;
};

struct SessionTest : ::testing::Test {
    SessionTest()
    {
        unit.program.unitAddress = 1;
        unit.program.input(2).name = "Vox";
        unit.program.input(2).gain = 321;
        unit.program.output(5).name = "Sub L";
        unit.program.output(5).limThreshold = 420;
        unit.program.output(7).eq.filter(3).freq = 3150;
    }

    /// Ticks until nothing but polls are left, answering each written frame as the unit.
    std::vector<Bytes> run(int maxTicks = 2000)
    {
        std::vector<Bytes> sent;
        for (int t = 0; t < maxTicks; ++t) {
            const size_t before = transport.writes.size();
            session.onLinkTimer();
            for (size_t i = before; i < transport.writes.size(); ++i) {
                const Bytes &w = transport.writes[i];
                if (w[0] != 0xB1)
                    continue;
                sent.push_back(w);
                transport.feedReceived(session, withPreamble(unit.replyTo(w)));
            }
            if (!session.isBusy() && session.queue().count() <= 1 && !sent.empty() && isLevelPoll(sent.back()))
                break;
        }
        return sent;
    }

    CAudio_Data document;
    CRecordingListener listener;
    CFakeTransport transport;
    CLinkSession session{document, CLinkScreen::Mdl4x8, &listener};
    ScriptedUnit unit;
};

TEST_F(SessionTest, ConnectQueuesNamesSettingsAndTheCurrentProgram)
{
    document.input(0).setGain(250); // an offline edit: not sent, the unit's program is read
    session.start(transport, 9);
    EXPECT_EQ(document.unitAddress, 9);
    EXPECT_EQ(document.firstChange().kind, CAudio_Data::Change::None);

    const CSendDataQueue &q = session.queue();
    ASSERT_EQ(q.count(), 31 + 5 + 12);
    for (int slot = 0; slot <= 30; ++slot) {
        EXPECT_EQ(q.at(slot).bytes, document.makeSystemRead(0x00, slot).bytes);
        EXPECT_EQ(q.at(slot).showsProgress, 1);
        EXPECT_EQ(q.at(slot).progressStep, slot);
    }
    const int settings[] = {0x10, 0x01, 0x14, 0x16, 0x19};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(q.at(31 + i).bytes, document.makeSystemRead(settings[i], 0).bytes);
        EXPECT_EQ(q.at(31 + i).showsProgress, 0);
    }
    for (int i = 0; i < 12; ++i) {
        const CSendData &item = q.at(36 + i);
        const bool input = i < 4;
        EXPECT_EQ(item.bytes, document.makeChannelRead(0, input ? 1 : 2, input ? i : i - 4, 0x77).bytes);
        EXPECT_EQ(item.progressStep, 31 + i); // continues the count of the name reads
        EXPECT_EQ(item.endsRead, i == 11 ? 1 : 0);
    }
    EXPECT_EQ(listener.events, std::vector<std::string>({"range 30", "busy", "range 42"}));
    EXPECT_TRUE(session.isBusy());
}

TEST_F(SessionTest, ConnectReadsTheUnitIntoTheDocument)
{
    document.output(5).setName("Offline");
    session.start(transport, 1);
    const std::vector<Bytes> sent = run();
    ASSERT_GE(sent.size(), 48u);

    EXPECT_EQ(listener.steps.size(), 43u);
    EXPECT_EQ(listener.steps.front(), 0);
    EXPECT_EQ(listener.steps.back(), 42);
    // Settings (temperature is the last setting read), then the program.
    const std::vector<std::string> expected = {"range 30", "busy", "range 42", "settings", "idle", "program"};
    EXPECT_EQ(std::vector<std::string>(listener.events.begin(), listener.events.begin() + 6), expected);

    EXPECT_EQ(document.name, "Prog 0");
    EXPECT_EQ(document.textSlot[4], "Front of House");
    EXPECT_EQ(document.airTemp, 31);
    EXPECT_EQ(document.backlight, 2);
    EXPECT_EQ(document.inputTypeAB, 1);
    EXPECT_EQ(session.programNames()[17], "Prog 17");
    EXPECT_EQ(document.input(2).name, "Vox");
    EXPECT_EQ(document.input(2).gain, 321);
    EXPECT_EQ(document.output(5).name, "Sub L");
    EXPECT_EQ(document.output(5).limThreshold, 420);
    EXPECT_EQ(document.output(7).eq.filter(3).freq, 3150);
    EXPECT_EQ(document.outputBandFreqs[7][3], 3150);
    EXPECT_EQ(document.firstChange().kind, CAudio_Data::Change::None);
}

TEST_F(SessionTest, BusyEndsWhenTheLastFrameIsWrittenNotAnswered)
{
    session.start(transport, 1);
    for (int t = 0; t < 47; ++t) {
        session.onLinkTimer();
        transport.feedReceived(session, withPreamble(unit.replyTo(transport.frames().back())));
    }
    EXPECT_TRUE(session.isBusy());
    session.onLinkTimer(); // writes the output-8 read
    EXPECT_FALSE(session.isBusy());
    EXPECT_EQ(listener.events.back(), "idle");
    EXPECT_EQ(session.progressCounter(), 42);
}

TEST_F(SessionTest, UnitReportingAnotherLayoutSwitchesItWithoutDroppingTheLink)
{
    unit.layout = 0x26;
    session.start(transport, 1);
    run();
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "layout 38"), listener.events.end());
    EXPECT_EQ(session.layoutCode(), 0x26);
    EXPECT_TRUE(session.isOpen());
    EXPECT_EQ(document.input(2).name, "Vox");
}

TEST_F(SessionTest, TransfersNeedAnOpenLink)
{
    CDeviceStore store;
    EXPECT_FALSE(session.queueLoadAllPrograms());
    EXPECT_FALSE(session.queueStoreAllPrograms(store));
    EXPECT_FALSE(session.queueProgramRead(3));
    EXPECT_FALSE(session.queueProgramStore(3));
    EXPECT_FALSE(session.queueProgramDelete(3));
    EXPECT_FALSE(session.enqueue(document.makeTemperature()));
    EXPECT_EQ(session.queue().count(), 0);
    EXPECT_TRUE(listener.events.empty());
}

TEST_F(SessionTest, StoringAllProgramsQueues390FramesWith360ProgressSteps)
{
    session.start(transport, 1);
    run();
    listener.events.clear();
    listener.steps.clear();

    CDeviceStore store;
    for (int k = 1; k <= 30; ++k) {
        store.slot(k).name = "Lib" + std::to_string(k);
        store.slot(k).outputs[0].limThreshold = static_cast<uint16_t>(100 + k);
    }
    const int before = session.queue().count(); // the poll built on the last tick
    ASSERT_TRUE(session.queueStoreAllPrograms(store));
    const CSendDataQueue &q = session.queue();
    ASSERT_EQ(q.count() - before, 390);
    int step = 0;
    for (int k = 1; k <= 30; ++k) {
        const int base = before + (k - 1) * 13;
        const Bytes &name = q.at(base).bytes;
        EXPECT_EQ(name[3], k);
        EXPECT_EQ(name[4], 3);
        EXPECT_EQ(std::string(name.begin() + 9, name.begin() + 24), "Lib" + std::to_string(k) + std::string(k < 10 ? 11 : 10, ' '));
        EXPECT_EQ(q.at(base).showsProgress, 0);
        for (int i = 1; i <= 12; ++i) {
            const CSendData &item = q.at(base + i);
            EXPECT_EQ(item.progressStep, step++);
            EXPECT_EQ(item.bytes[3], k);
            EXPECT_EQ(item.bytes[4], i <= 8 ? 2 : 1);
            EXPECT_EQ(item.bytes[5], i <= 8 ? i - 1 : i - 9);
            // The transfer ends with its last frame, not with the first input of slot 30:
            // handed back earlier, the screen could disconnect with frames still unwritten.
            EXPECT_EQ(item.endsWrite, k == 30 && i == 12 ? 1 : 0);
        }
        EXPECT_EQ(q.at(base + 1).bytes[9 + 64], 100 + k); // output 1's threshold from library program k
        EXPECT_EQ(session.programNames()[k], "Lib" + std::to_string(k));
    }
    EXPECT_EQ(listener.events, std::vector<std::string>({"range 359", "busy"}));

    run(3000);
    ASSERT_EQ(listener.steps.size(), 360u);
    for (int i = 0; i < 360; ++i)
        ASSERT_EQ(listener.steps[i], i);
    EXPECT_FALSE(session.isBusy());
}

TEST_F(SessionTest, LoadingAllProgramsDeliversEachSlot)
{
    session.start(transport, 1);
    run();
    listener.events.clear();
    ASSERT_TRUE(session.queueLoadAllPrograms());
    EXPECT_EQ(session.queue().count(), 1 + 360);
    EXPECT_EQ(session.queue().at(360).endsRead, 1);
    EXPECT_EQ(session.queue().at(359).endsRead, 0);
    EXPECT_EQ(session.queue().at(1).bytes, document.makeChannelRead(1, 1, 0, 0x77).bytes);

    run(3000);
    std::vector<std::string> library;
    for (const std::string &e : listener.events)
        if (e.rfind("library", 0) == 0)
            library.push_back(e);
    ASSERT_EQ(library.size(), 30u);
    EXPECT_EQ(library.front(), "library 1");
    EXPECT_EQ(library.back(), "library 30");
    EXPECT_EQ(listener.libraryName, "Prog 30");
    EXPECT_EQ(session.command().staging().outputs[5].name, "Sub L");
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), "program"), 0); // the editor is untouched
}

TEST_F(SessionTest, ReadingAndStoringOneProgram)
{
    session.start(transport, 1);
    run();
    const int before = session.queue().count();
    ASSERT_TRUE(session.queueProgramRead(5));
    const CSendDataQueue &q = session.queue();
    ASSERT_EQ(q.count() - before, 12);
    EXPECT_EQ(q.at(before).bytes, document.makeChannelRead(5, 1, 0, 0).bytes);
    EXPECT_EQ(q.at(before).progressStep, 0); // a user slot starts its own count
    EXPECT_EQ(q.at(before + 11).endsRead, 1);
    run();

    document.name = "Stored";
    ASSERT_TRUE(session.queueProgramStore(7));
    const int start = session.queue().count() - 13;
    EXPECT_EQ(q.at(start).bytes, document.makeProgramName(7).bytes);
    EXPECT_EQ(q.at(start + 1).bytes, document.makeOutputImage(7, 0).bytes);
    EXPECT_EQ(q.at(start + 9).bytes, document.makeInputImage(7, 0).bytes);
    EXPECT_EQ(q.at(start + 12).endsWrite, 1);
    EXPECT_EQ(q.at(start + 12).progressStep, 11);
    EXPECT_EQ(session.programNames()[7], "Stored");
}

/// Ticks, answering written frames while `answerWhile` holds, until the link closes.
void runUntilLost(CLinkSession &session, CFakeTransport &transport, ScriptedUnit &unit,
                  const std::function<bool(const Bytes &)> &answerWhile)
{
    bool answering = true;
    for (int t = 0; t < 5000 && session.isOpen(); ++t) {
        const size_t before = transport.writes.size();
        session.onLinkTimer();
        for (size_t i = before; i < transport.writes.size(); ++i) {
            const Bytes &w = transport.writes[i];
            if (w[0] != 0xB1)
                continue;
            answering = answering && answerWhile(w);
            if (answering)
                transport.feedReceived(session, withPreamble(unit.replyTo(w)));
        }
    }
}

// Guards a store that gave up with only "Unable to Open COM-Port!": the unit was left
// half-written and nothing said which channels it did not take.
TEST_F(SessionTest, AStoreThatGivesUpSaysWhatDidNotArriveAndResumesFromThere)
{
    session.start(transport, 1);
    run();
    document.name = "Stored";
    ASSERT_TRUE(session.queueProgramStore(3));
    const Bytes inputC = document.makeInputImage(3, 2).bytes;
    // The unit takes the name, the eight outputs and inputs A and B, then goes quiet.
    runUntilLost(session, transport, unit, [&](const Bytes &w) { return w != inputC; });
    ASSERT_FALSE(session.isOpen());
    const std::string lost = listener.events.back();
    EXPECT_EQ(lost, "lost Unable to Open COM-Port!\nThe unit stopped answering.\n"
                    "Not stored in the unit: slot 3 (inputs C-D).");
    ASSERT_EQ(session.unfinished().count(), 2);
    EXPECT_TRUE(session.unfinished().writes());

    // Resumed on a new port: input C first, then D, and nothing is read first.
    CFakeTransport again;
    listener.events.clear();
    ASSERT_TRUE(session.resume(again, 1));
    EXPECT_TRUE(session.unfinished().empty());
    EXPECT_TRUE(session.isBusy());
    session.onLinkTimer();
    ASSERT_EQ(again.frames().size(), 1u);
    EXPECT_EQ(again.frames()[0], inputC);
    again.feedReceived(session, withPreamble(unit.replyTo(inputC)));
    session.onLinkTimer();
    EXPECT_EQ(again.frames().back(), document.makeInputImage(3, 3).bytes);
    EXPECT_FALSE(session.isBusy()); // its last frame is written
    again.feedReceived(session, withPreamble(unit.replyTo(again.frames().back())));
    for (int n = 0; n < session.queue().count(); ++n) // at most the next level poll is left
        EXPECT_EQ(session.queue().at(n).part.what, CTransferPart::None);
    EXPECT_FALSE(session.resume(again, 1)); // nothing left to resume
}

TEST_F(SessionTest, AReadThatGivesUpListsTheSlotsNotRead)
{
    session.start(transport, 1);
    run();
    ASSERT_TRUE(session.queueLoadAllPrograms());
    int answered = 0;
    // 12 channel reads per slot: slots 1 and 2 and the inputs of slot 3 arrive.
    runUntilLost(session, transport, unit, [&](const Bytes &w) { return w[4] == 3 || ++answered <= 28; });
    EXPECT_EQ(session.unfinished().describe(), "Not read from the unit: slot 3 (outputs 1-8), slots 4-30.");
    EXPECT_FALSE(session.unfinished().writes());
    EXPECT_EQ(session.unfinished().count(), 8 + 27 * 12);
}

TEST_F(SessionTest, AFailedTransportEndsTheLinkAtOnceWithItsCause)
{
    session.start(transport, 1);
    session.onLinkTimer();
    session.transportFailed("The serial port /dev/ttyUSB0 failed (Input/output error).");
    EXPECT_FALSE(session.isOpen());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_FALSE(session.isBusy());
    const std::string lost = listener.events.back();
    EXPECT_EQ(lost.substr(0, lost.find("\nNot read")),
              "lost Unable to Open COM-Port!\nThe serial port /dev/ttyUSB0 failed (Input/output error).");
    const size_t events = listener.events.size();
    session.transportFailed("again"); // a closed link has nothing more to lose
    EXPECT_EQ(listener.events.size(), events);
}

TEST_F(SessionTest, AFastTransferWritesEachFrameOnTheAnswerToTheLast)
{
    session.setFastTransfer(true);
    session.start(transport, 1);
    session.onLinkTimer(); // the first frame goes out on the tick
    // From then on every answer brings the next frame, with no tick in between.
    for (int n = 0; n < 47; ++n) {
        ASSERT_EQ(transport.frames().size(), static_cast<size_t>(n + 1));
        transport.feedReceived(session, withPreamble(unit.replyTo(transport.frames().back())));
    }
    EXPECT_EQ(transport.frames().size(), 48u);
    EXPECT_EQ(transport.frames().back(), document.makeChannelRead(0, 2, 7, 0x77).bytes);
    EXPECT_FALSE(session.isBusy());
    transport.feedReceived(session, withPreamble(unit.replyTo(transport.frames().back())));
    EXPECT_EQ(listener.events.back(), "program");
    // A level poll is not part of a transfer: it waits for the tick.
    EXPECT_EQ(transport.frames().size(), 48u);
    // Each frame still has its preamble.
    EXPECT_EQ(transport.writes.size(), 48u * 4);
    EXPECT_TRUE(session.fastTransferActive());
}

TEST_F(SessionTest, AFastTransferFallsBackToTheTickOnAMissedAnswer)
{
    session.setFastTransfer(true);
    session.start(transport, 1);
    session.onLinkTimer();
    for (int n = 0; n < 5; ++n)
        transport.feedReceived(session, withPreamble(unit.replyTo(transport.frames().back())));
    ASSERT_EQ(transport.frames().size(), 6u);
    // The sixth answer is lost: the frame is written again at the re-send mark.
    for (int t = 0; t < 41 && transport.frames().size() == 6; ++t)
        session.onLinkTimer();
    ASSERT_EQ(transport.frames().size(), 7u);
    EXPECT_EQ(listener.events.back(), std::string("paced ") + CLinkSession::kFellBack);
    EXPECT_FALSE(session.fastTransferActive());
    // Answers no longer bring the next frame; the tick does.
    transport.feedReceived(session, withPreamble(unit.replyTo(transport.frames().back())));
    EXPECT_EQ(transport.frames().size(), 7u);
    session.onLinkTimer();
    EXPECT_EQ(transport.frames().size(), 8u);
    run();
    EXPECT_NE(std::find(listener.events.begin(), listener.events.end(), "program"), listener.events.end())
        << "the transfer still completes";
    EXPECT_EQ(std::count(listener.events.begin(), listener.events.end(), std::string("paced ") + CLinkSession::kFellBack), 1);
}

TEST_F(SessionTest, ReSendsLateAndGarbledAnswersAreCountedPerLink)
{
    session.start(transport, 1);
    session.onLinkTimer();
    ASSERT_EQ(transport.frames().size(), 1u);
    // The first answer is lost: the frame goes out again at the re-send mark.
    for (int t = 0; t < 60 && transport.frames().size() == 1; ++t)
        session.onLinkTimer();
    ASSERT_EQ(transport.frames().size(), 2u);
    EXPECT_EQ(session.resentThisLink(), 1);
    // Both answers arrive: the second answers nothing in flight.
    const Bytes reply = withPreamble(unit.replyTo(transport.frames().back()));
    transport.feedReceived(session, reply);
    transport.feedReceived(session, reply);
    EXPECT_EQ(session.strayThisLink(), 1);
    // A reply with a broken checksum is counted as garbled.
    session.onLinkTimer();
    Bytes broken = withPreamble(unit.replyTo(transport.frames().back()));
    broken[broken.size() - 2] ^= 0x01;
    transport.feedReceived(session, broken);
    EXPECT_EQ(session.garbledThisLink(), 1);
    EXPECT_EQ(session.resentThisLink(), 1);

    // A new link starts counting afresh.
    session.disconnect();
    CFakeTransport again;
    session.start(again, 1);
    EXPECT_EQ(session.resentThisLink(), 0);
    EXPECT_EQ(session.strayThisLink(), 0);
    EXPECT_EQ(session.garbledThisLink(), 0);
}

// The give-up message says why, after the system's own first line: nothing came back at
// all, only garbled replies came back, or the unit answered and then fell silent.
TEST_F(SessionTest, AGiveUpNamesWhyTheUnitWasNotHeard)
{
    struct Case {
        const char *what;
        int answered;      // frames answered before the unit falls silent
        bool garbleAfter;  // afterwards every reply arrives with a wrong checksum
        const char *reason;
    };
    const Case cases[] = {
        {"nothing answers", 0, false, "No answer from unit id 3 on /dev/ttyUSB0 within 2.4 s. Check the unit id"},
        {"every reply garbled", 0, true, "The replies from unit id 3 on /dev/ttyUSB0 were garbled ("},
        {"answers, then silence", 5, false, "The unit stopped answering (unit id 3 on /dev/ttyUSB0)."},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CAudio_Data program;
        CRecordingListener heard;
        CFakeTransport line;
        CLinkSession link(program, CLinkScreen::Mdl4x8, &heard);
        link.setLinkDescription("unit id 3 on /dev/ttyUSB0");
        link.start(line, 3);
        int answered = 0;
        for (int t = 0; t < 400 && link.isOpen(); ++t) {
            const size_t before = line.frames().size();
            link.onLinkTimer();
            if (line.frames().size() == before)
                continue;
            Bytes reply = unit.replyTo(line.frames().back());
            if (answered++ < c.answered)
                line.feedReceived(link, withPreamble(reply));
            else if (c.garbleAfter) {
                reply[reply.size() - 2] ^= 0x01;
                line.feedReceived(link, withPreamble(reply));
            }
        }
        ASSERT_FALSE(link.isOpen());
        const std::string lost = heard.events.back();
        EXPECT_EQ(lost.substr(0, lost.find('\n')), "lost Unable to Open COM-Port!");
        EXPECT_NE(lost.find(std::string("\n") + c.reason), std::string::npos) << lost;
    }
}

} // namespace

// Guards the 3x6 screen, which reads no temperature: its settings and program names must
// still reach the screen, on the reply to the last setting it reads (the backlight).
TEST(SessionSettings, SettingsEndWithTheLastSettingTheScreenReads)
{
    struct Case {
        CLinkScreen::Kind kind;
        int endCode;
    };
    const Case cases[] = {{CLinkScreen::Mdl2x4, 0x16}, {CLinkScreen::Mdl2x6, 0x16}, {CLinkScreen::Mdl3x6, 0x14},
                          {CLinkScreen::Mdl4x8, 0x16}};
    for (const Case &c : cases) {
        SCOPED_TRACE(CLinkScreen::of(c.kind).label);
        CAudio_Data document;
        CRecordingListener listener;
        CLinkSession session{document, c.kind, &listener};
        for (int code : {0x14, 0x16}) {
            const Bytes reply = unitFrame(0x53, 0, 3, code, 0, {7});
            session.command().processFrame(reply.data(), static_cast<int>(reply.size()));
            const bool ended = code >= c.endCode;
            EXPECT_EQ(listener.events, ended ? std::vector<std::string>{"settings"} : std::vector<std::string>{})
                << std::hex << code;
        }
        EXPECT_EQ(session.command().receivedProgram().backlight, 7);
        EXPECT_EQ(session.command().receivedProgram().airTemp, 7);
    }
}
