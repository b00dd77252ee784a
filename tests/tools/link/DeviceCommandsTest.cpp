// "corvane-cli system" against the virtual unit served in the same event loop, where the
// test watches every frame and reads the unit's memory.
#include "CliStreams.h"
#include "DeviceCommands.h"
#include "VirtualUnitServer.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>
#include <string>
#include <vector>

namespace {

/// The unit on a pseudo-terminal, the command's streams and the system writes it received.
struct SystemRun {
    // A virtual unit in this process, reachable through a pseudo-terminal, whose state and frame
    // counts the test reads directly.
    CVirtualUnitServer unit;
    std::ostringstream out, err;
    std::vector<int> systemWrites; // setting codes, in order
    // Called after each system write is recorded, so a test can change the unit's behaviour
    // partway through a run.
    std::function<void(int code)> onWrite;

    // With pacing off the unit answers at once; the observer sees every request but keeps only
    // writes to the system block.
    SystemRun()
    {
        unit.setPacing(false);
        EXPECT_TRUE(unit.startPty()) << unit.errorString().toStdString();
        unit.engine().setFrameObserver([this](const CUnitFrame &request, const CUnitFrame &) {
            if (request.kind == CUnitFrame::kWrite && request.block == CUnitFrame::kSystemBlock) {
                systemWrites.push_back(request.code);
                if (onWrite)
                    onWrite(request.code);
            }
        });
    }

    // Each prepend goes to the front, so the final order is "corvane-cli system", "--port", the
    // pty path, then the options. The first entry is the name that error messages start with.
    int run(QStringList options)
    {
        CDeviceCommands commands(CCliStreams{out, err});
        options.prepend(unit.ptyPath());
        options.prepend(QStringLiteral("--port"));
        options.prepend(QStringLiteral("corvane-cli system"));
        return commands.runSystem(options);
    }

    // interfaceText holds the four 20-character display lines back to back; n runs from 0 to 3,
    // and line n covers characters n*20 to n*20+19.
    std::string line(int n)
    {
        const auto &text = unit.state().interfaceText;
        return std::string(text.begin() + n * 20, text.begin() + (n + 1) * 20);
    }
};

// Centres text in a 20-character field of spaces. For example, "Balcony" (7 characters) starts at
// (20-7)/2 = 6, leaving 6 spaces before it and 7 after.
std::string centred(const std::string &text)
{
    std::string field(20, ' ');
    field.replace((20 - text.size()) / 2, text.size(), text);
    return field;
}

} // namespace

TEST(CliSystem, SendsOnlyWhatIsGivenAndKeepsTheLinesNotGiven)
{
    SystemRun r;
    // Captured before the run so the test can show afterwards that lines it did not give were left
    // unchanged.
    const std::string line1 = r.line(0), line2 = r.line(1), line4 = r.line(3);
    ASSERT_NE(line1, std::string(20, ' ')); // the unit shows something of its own
    const int code = r.run({QStringLiteral("--temperature"), QStringLiteral("40"), QStringLiteral("--line3"),
                            QStringLiteral("Balcony")});
    EXPECT_EQ(code, CliExit::kOk) << r.err.str();
    EXPECT_EQ(r.unit.state().airTemp, 40);
    EXPECT_EQ(r.unit.state().backlight, 0);
    // no backlight frame: only the temperature and the four lines as one block
    EXPECT_EQ(r.systemWrites, (std::vector<int>{0x16, 0x10}));
    EXPECT_EQ(r.line(0), line1);
    EXPECT_EQ(r.line(1), line2);
    EXPECT_EQ(r.line(2), centred("Balcony"));
    EXPECT_EQ(r.line(3), line4);
}

TEST(CliSystem, EveryValueAtItsLimits)
{
    SystemRun r;
    // Backlight 1, temperature 0, a full 20-character line and an empty line, which must come out
    // as 20 spaces.
    const int code = r.run({QStringLiteral("--backlight"), QStringLiteral("1"), QStringLiteral("--temperature"),
                            QStringLiteral("0"), QStringLiteral("--line1"), QString(20, QLatin1Char('X')),
                            QStringLiteral("--line2"), QString()});
    EXPECT_EQ(code, CliExit::kOk) << r.err.str();
    EXPECT_EQ(r.unit.state().backlight, 1);
    EXPECT_EQ(r.unit.state().airTemp, 0);
    EXPECT_EQ(r.line(0), std::string(20, 'X'));
    EXPECT_EQ(r.line(1), std::string(20, ' '));
}

TEST(CliSystem, AUnitThatStopsAnsweringGivesANonZeroExit)
{
    // Guards a command that reports success once its frames are written: the unit takes
    // the backlight and then answers nothing more.
    SystemRun r;
    // The backlight write, code 0x14, switches the unit to silence after it, so the temperature
    // frame that follows goes unanswered.
    r.onWrite = [&r](int code) {
        if (code == 0x14)
            r.unit.faults().silentAfter = 1;
    };
    const int code = r.run({QStringLiteral("--backlight"), QStringLiteral("1"), QStringLiteral("--temperature"),
                            QStringLiteral("31"), QStringLiteral("--retries"), QStringLiteral("0")});
    EXPECT_EQ(code, CliExit::kNoAnswer);
    // The backlight frame was still applied before the unit fell silent.
    EXPECT_EQ(r.unit.state().backlight, 1);
    // The message begins with the name given first in run, followed by the port error text.
    EXPECT_EQ(r.err.str().rfind("corvane-cli system: Unable to Open COM-Port!", 0), 0u) << r.err.str();
}

TEST(CliSystem, BadValuesAreRefusedBeforeAnyLink)
{
    struct Case {
        const char *what;
        QStringList options;
        const char *says;
    };
    const Case cases[] = {
        {"nothing to set", {}, "give at least one of"},
        {"temperature above 50", {"--temperature", "51"}, "temperature"},
        {"backlight 2", {"--backlight", "2"}, "backlight"},
        {"a line of 21 characters", {"--line4", "abcdefghijklmnopqrstu"}, "--line4 has 21 characters"},
        {"a character the display cannot show", {"--line1", QStringLiteral("caf\u00e9 \u2603")}, "cannot show"},
    };
    // A new SystemRun for each case, so the write list and frame counts start at zero.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        SystemRun r;
        EXPECT_EQ(r.run(c.options), CliExit::kUsage);
        EXPECT_NE(r.err.str().find(c.says), std::string::npos) << r.err.str();
        EXPECT_TRUE(r.systemWrites.empty());
        // No frame at all reached the unit, so each value was checked before the port was opened.
        EXPECT_EQ(r.unit.stats().framesReceived, 0);
    }
}
