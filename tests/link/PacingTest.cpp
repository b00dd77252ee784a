// The link timer, tick by tick: one frame outstanding, polls, re-sends, give-ups, pauses.

#include "FakeTransport.h"
#include "LinkTestSupport.h"

#include "model/Audio_Data.h"

#include <gtest/gtest.h>

namespace {

bool isLevelPoll(const Bytes &f) { return f.size() == 19 && f[1] == 0xA2 && f[4] == 3 && f[5] == 0x02; }

/// Ticks and answers every frame until the bulk transfer is through and the link is
/// polling: then the queue holds only the next poll, not yet written.
void drain(CLinkSession &session, CFakeTransport &transport)
{
    for (int guard = 0; guard < 2000; ++guard) {
        const CSendDataQueue &q = session.queue();
        if (!session.isBusy() && q.count() == 1 && q.head().pending && isLevelPoll(q.head().bytes))
            return;
        const size_t before = transport.writes.size();
        session.onLinkTimer();
        if (transport.writes.size() > before)
            transport.feedReceived(session, withPreamble(answerTo(transport.frames().back())));
    }
    FAIL() << "the link never settled";
}

struct PacingTest : ::testing::Test {
    explicit PacingTest(CLinkScreen::Kind kind = CLinkScreen::Mdl4x8, bool network = false)
        : transport(network), session(document, kind, &listener)
    {
    }

    /// One tick; returns the frame it wrote, if any.
    Bytes tick()
    {
        const size_t before = transport.writes.size();
        session.onLinkTimer();
        for (size_t i = before; i < transport.writes.size(); ++i)
            if (transport.writes[i][0] == 0xB1)
                return transport.writes[i];
        return {};
    }
    /// The unit answers the frame written last.
    void answer() { transport.feedReceived(session, withPreamble(answerTo(transport.frames().back()))); }
    /// Runs the connect transfer to its end, answering every frame.
    void connectAndDrain()
    {
        session.start(transport, 1);
        drain(session, transport);
        transport.writes.clear();
        listener.events.clear();
        listener.steps.clear();
    }

    CAudio_Data document;
    CRecordingListener listener;
    CFakeTransport transport;
    CLinkSession session;
};

TEST_F(PacingTest, SerialWritesThePreambleByteByByteNetworkInOnePiece)
{
    session.start(transport, 1);
    tick();
    ASSERT_EQ(transport.writes.size(), 4u);
    for (int i = 0; i < 3; ++i)
        EXPECT_EQ(transport.writes[i], Bytes({0x5B}));
    EXPECT_EQ(transport.writes[3], document.makeSystemRead(0x00, 0).bytes);

    CAudio_Data other;
    CFakeTransport net(true);
    CLinkSession netSession(other);
    netSession.start(net, 1);
    netSession.onLinkTimer();
    ASSERT_EQ(net.writes.size(), 2u);
    EXPECT_EQ(net.writes[0], Bytes({0x5B, 0x5B, 0x5B}));
    EXPECT_EQ(net.writes[1][0], 0xB1);
}

TEST_F(PacingTest, IdleLinkPollsOnEveryFreeTick)
{
    connectAndDrain();
    for (int i = 0; i < 5; ++i) {
        const Bytes f = tick();
        EXPECT_TRUE(isLevelPoll(f)) << i;
        transport.feedReceived(session, withPreamble(unitFrame(0x53, 0, 3, 0x02, 0, Bytes(12, uint8_t(i)))));
        EXPECT_EQ(session.levels()[11], i);
        EXPECT_EQ(session.queue().count(), 1); // the next poll, built on the tick
    }
    EXPECT_EQ(listener.events, std::vector<std::string>(5, "levels"));
}

TEST_F(PacingTest, OnlyOneFrameIsOutstanding)
{
    connectAndDrain();
    EXPECT_FALSE(tick().empty());
    for (int i = 0; i < 10; ++i)
        EXPECT_TRUE(tick().empty()) << i;
    EXPECT_EQ(session.queue().count(), 2); // the outstanding poll and the next one
    answer();
    EXPECT_FALSE(tick().empty());
}

TEST_F(PacingTest, EditsDuringATransferWaitAndAreNotLost)
{
    session.start(transport, 1);
    const int queued = session.queue().count();
    document.input(1).setGateThreshold(90);
    document.output(2).setName("Sub");

    std::vector<Bytes> sent;
    for (int guard = 0; guard < 500 && sent.size() < size_t(queued) + 3; ++guard) {
        const int before = session.queue().count();
        const Bytes f = tick();
        if (before >= 2) {
            EXPECT_LE(session.queue().count(), before) << "nothing is added to a long queue";
        }
        if (!f.empty()) {
            sent.push_back(f);
            answer();
        }
    }
    ASSERT_EQ(sent.size(), size_t(queued) + 3);
    // The bulk frames go first, then the edits in channel order, each once, then polls.
    EXPECT_EQ(sent[queued], document.makeInputGate(1).bytes);
    EXPECT_EQ(sent[queued + 1], document.makeOutputName(2).bytes);
    EXPECT_TRUE(isLevelPoll(sent[queued + 2]));
    EXPECT_EQ(document.firstChange().kind, CAudio_Data::Change::None);
}

// Writes and give-up per screen, when the unit never answers.
TEST(PacingLimits, ResendAndGiveUpFollowTheScreen)
{
    struct Case {
        CLinkScreen::Kind kind;
        bool network;
        std::vector<int> writeTicks; // ticks on which the frame went out
        int lostTick;
        const char *message;
    };
    const Case cases[] = {
        {CLinkScreen::Mdl4x8, false, {1, 41}, 81, "Unable to Open COM-Port!"},
        {CLinkScreen::Mdl4x8, true, {1, 20}, 41, "Unable to Open NetWork!"},
        {CLinkScreen::Mdl2x4, false, {1, 21}, 41, "Unable to Open COM-Port"},
        {CLinkScreen::Mdl2x6, false, {1}, 11, "Unable to Open COM-Port"},
        {CLinkScreen::Mdl3x6, false, {1, 21}, 41, "Unable to Open COM-Port"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(CLinkScreen::of(c.kind).label) + (c.network ? " network" : " serial"));
        CAudio_Data document;
        CRecordingListener listener;
        CFakeTransport transport(c.network);
        CLinkSession session(document, c.kind, &listener);
        session.start(transport, 1);
        const Bytes first = document.makeSystemRead(0x00, 0).bytes;

        std::vector<int> writeTicks;
        int lostTick = 0;
        for (int t = 1; t <= 300 && !lostTick; ++t) {
            const size_t before = transport.writes.size();
            session.onLinkTimer();
            for (size_t i = before; i < transport.writes.size(); ++i)
                if (transport.writes[i][0] == 0xB1) {
                    EXPECT_EQ(transport.writes[i], first);
                    writeTicks.push_back(t);
                }
            if (!session.isOpen())
                lostTick = t;
        }
        EXPECT_EQ(writeTicks, c.writeTicks);
        EXPECT_EQ(lostTick, c.lostTick);
        // The screen's own message first, then what the link was waiting for.
        const std::string lost = listener.events.back();
        EXPECT_EQ(lost.substr(0, lost.find('\n')), std::string("lost ") + c.message);
        EXPECT_NE(lost.find("\nNot read from the unit: the program names of slots 0-30"), std::string::npos) << lost;
        EXPECT_EQ(session.queue().count(), 0);
        EXPECT_FALSE(session.isBusy());
        EXPECT_FALSE(transport.isOpen());
        session.onLinkTimer(); // a tick after the link closed does nothing
        EXPECT_EQ(session.queue().count(), 0);
    }
}

TEST_F(PacingTest, AnAnswerAfterTheResendStillCompletes)
{
    session.start(transport, 1);
    for (int t = 1; t <= 40; ++t)
        tick();
    EXPECT_GT(transport.purges, 0);
    answer(); // between the re-send mark and the re-send
    EXPECT_EQ(session.queue().count(), 47);
    EXPECT_EQ(tick(), document.makeSystemRead(0x00, 1).bytes);
}

TEST_F(PacingTest, LinkedEqFramePausesTwoTicksAfterEachStep)
{
    connectAndDrain();
    document.links.setOutputGroup(1, 0);
    document.output(0).eq.filter(2).setChanged(1);
    const Bytes band = tick(); // in place of the poll queued on the previous tick
    ASSERT_EQ(band, document.makeOutputEqBand(0, 2).bytes);
    EXPECT_EQ(band[7], 1);
    EXPECT_TRUE(session.paused());
    document.output(3).setGain(300);
    EXPECT_TRUE(tick().empty());
    EXPECT_TRUE(tick().empty());
    EXPECT_EQ(session.queue().count(), 1); // idle ticks take no change either
    EXPECT_FALSE(session.paused());

    // Unanswered: every waiting step is followed by two idle ticks, so the re-send comes
    // at step 41 (tick 121) and the give-up at step 81 (tick 241).
    std::vector<int> writes = {1};
    int lost = 0;
    for (int t = 4; t <= 400 && !lost; ++t) {
        if (!tick().empty())
            writes.push_back(t);
        if (!session.isOpen())
            lost = t;
    }
    EXPECT_EQ(writes, std::vector<int>({1, 121}));
    EXPECT_EQ(lost, 241);
}

TEST_F(PacingTest, AnsweredLinkedFrameStillLeavesTwoIdleTicks)
{
    connectAndDrain();
    document.links.setInputGroup(3, 1);
    document.input(1).eq.highPass().setChanged(1);
    ASSERT_EQ(tick(), document.makeInputEqBand(1, 8).bytes);
    answer();
    EXPECT_TRUE(tick().empty());
    EXPECT_TRUE(tick().empty());
    EXPECT_TRUE(isLevelPoll(tick()));
}

TEST(PacingLimits, SmallerScreensNeverPauseNorMoveProgress)
{
    CAudio_Data document;
    CRecordingListener listener;
    CFakeTransport transport;
    CLinkSession session(document, CLinkScreen::Mdl2x6, &listener);
    session.start(transport, 3);
    // Names, five settings, then 2 inputs and 6 outputs.
    EXPECT_EQ(session.queue().count(), 31 + 5 + 8);
    drain(session, transport);
    EXPECT_TRUE(listener.steps.empty());
    EXPECT_EQ(listener.events, std::vector<std::string>({"busy", "range 7", "idle"}));

    document.links.setOutputGroup(1, 0);
    document.output(0).eq.filter(0).setChanged(1);
    session.onLinkTimer();
    ASSERT_EQ(transport.frames().back(), document.makeOutputEqBand(0, 0).bytes);
    transport.feedReceived(session, withPreamble(answerTo(transport.frames().back())));
    const size_t before = transport.writes.size();
    session.onLinkTimer(); // no idle tick
    EXPECT_GT(transport.writes.size(), before);
}

TEST_F(PacingTest, LateAnswerDoesNotTakeTheNextUnsentFrame)
{
    session.start(transport, 1);
    tick();
    answer();
    const int queued = session.queue().count();
    answer(); // a second answer to the same frame
    EXPECT_EQ(session.queue().count(), queued);
    EXPECT_EQ(tick(), document.makeSystemRead(0x00, 1).bytes);
}

// Guards the fault where any valid reply completed the waiting frame: a unit that answers
// late answers a re-sent frame twice, and the second answer arrived while the next frame,
// lost on the wire, was waiting; that frame was then taken as delivered.
TEST(ReplyMatching, ALateSecondAnswerDoesNotAcknowledgeALostFrame)
{
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "serial");
        CAudio_Data document;
        CRecordingListener listener;
        CFakeTransport transport(network);
        CLinkSession session(document, CLinkScreen::Mdl4x8, &listener);
        const int resendAt = network ? 20 : 40;
        session.start(transport, 1);
        const Bytes first = document.makeSystemRead(0x00, 0).bytes;
        const Bytes second = document.makeSystemRead(0x00, 1).bytes;

        int t = 0;
        while (transport.frames().size() < 2 && t < 200) { // written, then re-sent
            session.onLinkTimer();
            ++t;
        }
        ASSERT_EQ(transport.frames().size(), 2u);
        transport.feedReceived(session, withPreamble(answerTo(first))); // the late first answer
        session.onLinkTimer();
        ASSERT_EQ(transport.frames().back(), second); // written, and lost on the way
        transport.feedReceived(session, withPreamble(answerTo(first))); // the second answer to the first
        EXPECT_EQ(session.queue().head().bytes, second);
        EXPECT_EQ(session.command().strayAnswers(), 1);

        // The lost frame goes out again and only its own answer completes it.
        const size_t written = transport.frames().size();
        for (int n = 0; n < resendAt + 1 && transport.frames().size() == written; ++n)
            session.onLinkTimer();
        ASSERT_EQ(transport.frames().size(), written + 1);
        EXPECT_EQ(transport.frames().back(), second);
        const int queued = session.queue().count();
        transport.feedReceived(session, withPreamble(answerTo(second)));
        EXPECT_EQ(session.queue().count(), queued - 1);
        EXPECT_TRUE(session.isOpen());
    }
}

TEST(ReplyMatching, AnAnswerCompletesOnlyTheFrameWhoseHeaderItEchoes)
{
    CAudio_Data document;
    CFakeTransport transport;
    CLinkSession session(document, CLinkScreen::Mdl4x8);
    session.start(transport, 1);
    session.onLinkTimer();
    const Bytes head = document.makeSystemRead(0x00, 0).bytes;
    struct Case {
        const char *what;
        Bytes reply;
    };
    const Case strays[] = {
        {"another slot", unitFrame(0x51, 1, 3, 0x00, 0, {})},
        {"another block", unitFrame(0x51, 0, 1, 0x00, 0, {})},
        {"another code", unitFrame(0x53, 0, 3, 0x02, 0, Bytes(12, 5))},
        {"another group", unitFrame(0x51, 0, 3, 0x00, 0x77, {})},
    };
    for (const Case &c : strays) {
        SCOPED_TRACE(c.what);
        transport.feedReceived(session, withPreamble(c.reply));
        EXPECT_EQ(session.queue().head().bytes, head);
    }
    EXPECT_EQ(session.command().strayAnswers(), 4);
    EXPECT_EQ(session.levels()[0], 0); // a stray level reply changes nothing either
    transport.feedReceived(session, withPreamble(answerTo(head)));
    EXPECT_NE(session.queue().head().bytes, head);
}

// A parameter edited twice in a row gives two writes with the same header: after the first
// went out twice, one more answer with its header is owed and is not taken for the second
// write's; but when that was the second write's own answer after all, the link does not go
// on expecting copies. Reads are not held back this way: a late copy answers them rightly.
TEST_F(PacingTest, SameHeaderFramesAfterAResend)
{
    connectAndDrain();
    const auto ticksUntilWrite = [this](std::size_t written) {
        int n = 0;
        while (transport.frames().size() == written && n < 100) {
            session.onLinkTimer();
            ++n;
        }
        return n;
    };
    // First write: its first copy is lost, the re-send is answered.
    document.input(1).setGain(250);
    ticksUntilWrite(transport.frames().size());
    ticksUntilWrite(transport.frames().size());
    ASSERT_EQ(transport.frames().back(), document.makeInputMain(1).bytes);
    answer();
    // Second write, same header: its answer looks like a late copy and is set aside.
    document.input(1).setGain(260);
    ticksUntilWrite(transport.frames().size());
    ASSERT_EQ(transport.frames().back(), document.makeInputMain(1).bytes);
    answer();
    EXPECT_EQ(ticksUntilWrite(transport.frames().size()), 40); // written again
    EXPECT_EQ(transport.frames().back(), document.makeInputMain(1).bytes);
    answer();
    // Nothing is owed any more: the next frame's answer completes it at once.
    EXPECT_EQ(ticksUntilWrite(transport.frames().size()), 1);
    const int queued = session.queue().count();
    answer();
    EXPECT_EQ(session.queue().count(), queued - 1);

    // A poll that went out twice: the next poll's answer is taken at once.
    ticksUntilWrite(transport.frames().size());
    ASSERT_TRUE(isLevelPoll(transport.frames().back()));
    ticksUntilWrite(transport.frames().size());
    answer();
    ticksUntilWrite(transport.frames().size());
    ASSERT_TRUE(isLevelPoll(transport.frames().back()));
    const int polls = session.queue().count();
    answer();
    EXPECT_EQ(session.queue().count(), polls - 1);
}

TEST_F(PacingTest, NothingIsReadOrSentOnceTheLinkIsClosed)
{
    connectAndDrain();
    EXPECT_TRUE(session.disconnect());
    EXPECT_FALSE(session.disconnect());
    EXPECT_FALSE(transport.isOpen());
    EXPECT_EQ(session.queue().count(), 0);
    transport.feedReceived(session, withPreamble(unitFrame(0x53, 0, 3, 0x02, 0, Bytes(12, 7))));
    session.onLinkTimer();
    EXPECT_TRUE(listener.events.empty());
    EXPECT_TRUE(transport.writes.empty());
    EXPECT_EQ(session.levels()[0], 0);
}

} // namespace
