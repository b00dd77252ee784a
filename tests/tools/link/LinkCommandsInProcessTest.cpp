// The link commands against the virtual unit served in the same event loop, where the test
// can watch and steer every frame; and the commands' small pure helpers.
#include "CliLinkTarget.h"
#include "CliProgress.h"
#include "CliStreams.h"
#include "LinkCommands.h"
#include "ShapedPrograms.h"
#include "VirtualUnitServer.h"

#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/DeviceStore.h"
#include "model/Audio_Data.h"

#include <QTemporaryDir>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <vector>

namespace {

using Image = std::vector<uint8_t>;

/// The data bytes of a channel image frame.
Image payload(const CSendData &frame)
{
    return Image(frame.bytes.begin() + 9, frame.bytes.end() - 2);
}

template <std::size_t N>
Image imageOf(const std::array<uint8_t, N> &stored)
{
    return Image(stored.begin(), stored.end());
}

} // namespace

TEST(CliLinkInProcess, PushReturnsOnlyOnceTheLastFrameIsAnswered)
{
    // Guards a push that reports success once its last frame is written: the unit takes
    // the frame but never answers it, so nothing says it was stored.
    constexpr int kSlot = 5;
    for (const bool lastUnanswered : {false, true}) {
        SCOPED_TRACE(lastUnanswered ? "last frame unanswered" : "every frame answered");
        CVirtualUnitServer unit;
        unit.setPacing(false);
        ASSERT_TRUE(unit.startPty()) << unit.errorString().toStdString();
        unit.engine().setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &) {
            // The input images go last, A to D; after input C the unit goes silent.
            if (lastUnanswered && request.kind == CUnitFrame::kWrite && request.program == kSlot
                && request.block == CUnitFrame::kInputBlock && request.code == 2)
                unit.faults().silentAfter = 1;
        });
        QTemporaryDir dir;
        auto shaped = std::make_unique<CAudio_Data>();
        ShapedPrograms::shape(*shaped, 9);
        const QString path = dir.filePath(QStringLiteral("shaped.dia1"));
        ASSERT_TRUE(CPresetFile::save(path.toStdString(), *shaped).ok());

        std::ostringstream out;
        std::ostringstream err;
        CLinkCommands commands(CCliStreams{out, err});
        const int code = commands.runPush({QStringLiteral("corvane-cli push"), path, QStringLiteral("--port"),
                                           unit.ptyPath(), QStringLiteral("--slot"), QString::number(kSlot),
                                           QStringLiteral("--retries"), QStringLiteral("1")});

        const CUnitProgram &stored = unit.state().program(kSlot);
        for (int i = 0; i < 3; ++i)
            EXPECT_EQ(imageOf(stored.inputs[i]), payload(shaped->makeInputImage(kSlot, i))) << i;
        for (int o = 0; o < 8; ++o)
            EXPECT_EQ(imageOf(stored.outputs[o]), payload(shaped->makeOutputImage(kSlot, o))) << o;
        EXPECT_EQ(stored.nameText(), "Prog9");
        // The running program is left alone: the store goes to the slot only.
        EXPECT_EQ(unit.state().current().nameText(), "NewProgram");
        if (lastUnanswered) {
            // Still silent when resumed: the one input that did not arrive is named twice.
            EXPECT_EQ(code, CliExit::kIncomplete);
            const std::string lost = "corvane-cli push: Unable to Open COM-Port!\nThe unit stopped answering (unit id 1 on "
                                     + unit.ptyPath().toStdString() + ").\nNot stored in the unit: slot 5 (input D).\n";
            // Resumed, the unit answers nothing at all.
            const std::string silent = "corvane-cli push: Unable to Open COM-Port!\nNo answer from unit id 1 on "
                                       + unit.ptyPath().toStdString()
                                       + " within 2.4 s. Check the unit id, the cable, and that the unit is switched "
                                         "on and set to 57600 baud.\nNot stored in the unit: slot 5 (input D).\n";
            EXPECT_EQ(err.str(), lost + "corvane-cli push: resuming from the first of 1 unanswered frames (retry 1 of 1)\n"
                                     + silent + "corvane-cli push: gave up after 1 retry in a row that got no further (more with --retries N)\n");
            EXPECT_NE(imageOf(stored.inputs[3]), payload(shaped->makeInputImage(kSlot, 3)));
        } else {
            EXPECT_EQ(code, CliExit::kOk) << err.str();
            EXPECT_EQ(err.str(), "");
            EXPECT_EQ(imageOf(stored.inputs[3]), payload(shaped->makeInputImage(kSlot, 3)));
        }
        unit.stop();
    }
}

// Guards a store of all programs that failed for good on one lost stretch of frames and
// left the unit half-written: the command opens the link again and goes on from the first
// frame the unit did not answer, and every slot ends up stored.
TEST(CliLinkInProcess, PushAllResumesWhereTheUnitStoppedAnswering)
{
    CVirtualUnitServer unit;
    ASSERT_TRUE(unit.startTcp()) << unit.errorString().toStdString();
    // The unit goes quiet in the middle of slot 12, and comes back for the next connection.
    bool silenced = false;
    unit.engine().setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &) {
        if (!silenced && request.kind == CUnitFrame::kWrite && request.program == 12
            && request.block == CUnitFrame::kOutputBlock && request.code == 4) {
            silenced = true;
            unit.faults().silentAfter = 1;
        }
    });
    int connections = 0;
    QObject::connect(&unit, &CVirtualUnitServer::clientConnected, &unit, [&] {
        if (++connections > 1)
            unit.faults().silentAfter = 0;
    });
    QTemporaryDir dir;
    auto library = std::make_unique<CDeviceStore>();
    ShapedPrograms::shapeStore(*library);
    const QString path = dir.filePath(QStringLiteral("library.add"));
    ASSERT_TRUE(CDataFile::save(path.toStdString(), *library).ok());

    std::ostringstream out;
    std::ostringstream err;
    CLinkCommands commands(CCliStreams{out, err});
    const int code = commands.runPushAll({QStringLiteral("corvane-cli push-all"), path, QStringLiteral("--host"),
                                          QStringLiteral("127.0.0.1:%1").arg(unit.tcpPort())});
    EXPECT_EQ(code, CliExit::kOk) << err.str();
    EXPECT_EQ(connections, 2);
    EXPECT_NE(err.str().find("Not stored in the unit: slot 12 (outputs 6-8, inputs A-D), slots 13-30."),
              std::string::npos)
        << err.str();
    auto scratch = std::make_unique<CAudio_Data>();
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot) {
        scratch->loadFromDevice(library->slot(slot));
        const CUnitProgram &stored = unit.state().program(slot);
        for (int o = 0; o < 8; ++o)
            ASSERT_EQ(imageOf(stored.outputs[o]), payload(scratch->makeOutputImage(slot, o))) << slot << ' ' << o;
        for (int i = 0; i < 4; ++i)
            ASSERT_EQ(imageOf(stored.inputs[i]), payload(scratch->makeInputImage(slot, i))) << slot << ' ' << i;
    }
    unit.stop();
}

TEST(CliProgress, RendersLabelBarAndCount)
{
    struct Case {
        const char *what;
        int step;
        int lastStep;
        const char *expected;
    };
    const Case cases[] = {
        {"nothing written yet", -1, 42, "connect   [..........]  0/43"},
        {"first frame written", 0, 42, "connect   [..........]  1/43"},
        {"half", 21, 43, "connect   [#####.....] 22/44"},
        {"last frame written", 42, 42, "connect   [##########] 43/43"},
        {"a step beyond the range is shown full", 50, 42, "connect   [##########] 43/43"},
        {"a one-frame transfer", 0, 0, "connect   [##########] 1/1"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(CCliProgress::render("connect", c.step, c.lastStep, 10), c.expected);
    }
}

TEST(CliProgress, DrawsInPlaceOnlyWhenEnabledAndEndsItsLine)
{
    std::ostringstream shown;
    CCliProgress bar(shown, true);
    bar.begin("store");
    bar.setStep(0); // no range yet: nothing to draw
    EXPECT_EQ(shown.str(), "");
    bar.setRange(11);
    bar.setStep(5);
    bar.finish(true);
    const std::string text = shown.str();
    EXPECT_EQ(text.front(), '\r');
    EXPECT_NE(text.find("6/12"), std::string::npos);
    EXPECT_EQ(text.substr(text.size() - 6), "12/12\n"); // finished full, then the line ends
    EXPECT_EQ(text.back(), '\n');
    EXPECT_EQ(text.find('\n'), text.size() - 1); // one line, redrawn with carriage returns

    std::ostringstream quiet;
    CCliProgress off(quiet, false);
    off.begin("store");
    off.setRange(11);
    off.setStep(5);
    off.finish(true);
    EXPECT_EQ(quiet.str(), "");
}

TEST(CliLinkTarget, SplitsAddressAndPort)
{
    struct Case {
        const char *text;
        bool ok;
        const char *address;
        quint16 port;
    };
    const Case cases[] = {
        {"192.168.1.20", true, "192.168.1.20", 8899},
        {"192.168.1.20:9000", true, "192.168.1.20", 9000},
        {"unit.local:1", true, "unit.local", 1},
        {"[::1]:8900", true, "::1", 8900},
        {"[::1]", true, "::1", 8899},
        {"::1", true, "::1", 8899}, // a bare IPv6 address has no port
        {"host:0", false, "", 0},
        {"host:65536", false, "", 0},
        {"host:", false, "", 0},
        {":8899", false, "", 0},
        {"[::1]x", false, "", 0},
        {"", false, "", 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.text);
        QString address;
        quint16 port = 0;
        ASSERT_EQ(CCliLinkTarget::parseHost(QString::fromLatin1(c.text), address, port), c.ok);
        if (c.ok) {
            EXPECT_EQ(address.toStdString(), c.address);
            EXPECT_EQ(port, c.port);
        }
    }
}
