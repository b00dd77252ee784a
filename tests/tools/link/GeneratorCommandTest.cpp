// corvane-cli generator against the virtual unit served in the same event loop: the unit's
// generator state after each mode, the exit code when the unit does not answer, and bad
// arguments refused before any link is opened.
#include "CliStreams.h"
#include "GeneratorCommand.h"
#include "VirtualUnitServer.h"

#include <gtest/gtest.h>

#include <sstream>

namespace {

// Result of one in-process run: the exit code, plus everything the command wrote to its out and
// err streams, captured as strings so the tests can compare exact text.
struct GeneratorRun {
    int code;
    std::string out, err;
};

// Builds the command on two string streams and runs it to completion. The command's name goes in
// front of the arguments, where argv[0] would sit, and that is also the text every error line must
// start with (see the check on the first error line below). The exit code and both captured
// streams are returned together.
GeneratorRun runGenerator(QStringList arguments)
{
    std::ostringstream out, err;
    CGeneratorCommand command(CCliStreams{out, err});
    arguments.prepend(QStringLiteral("corvane-cli generator"));
    const int code = command.run(arguments);
    return {code, out.str(), err.str()};
}

// With no newline, find returns npos and substr takes the whole text, so a one-line message
// without a trailing newline is still checked.
std::string firstLine(const std::string &text) { return text.substr(0, text.find('\n')); }

} // namespace

TEST(CliGenerator, SetsTheUnitsGenerator)
{
    struct Case {
        const char *what;
        QStringList arguments;
        int mode, hz;
    };
    // Expected mode per case: tone 2, pink 1, normal 0. Where --freq is absent the expected
    // frequency is 1000 even though the unit starts at 77, so the command must send its default
    // frequency with every mode, not only with tone.
    const Case cases[] = {
        {"a tone of 440 Hz", {QStringLiteral("tone"), QStringLiteral("--freq"), QStringLiteral("440")}, 2, 440},
        {"a tone at the default frequency", {QStringLiteral("tone")}, 2, 1000},
        {"pink noise", {QStringLiteral("pink")}, 1, 1000},
        {"back to the inputs", {QStringLiteral("normal")}, 0, 1000},
        {"the top of the range", {QStringLiteral("tone"), QStringLiteral("--freq"), QStringLiteral("20000")}, 2, 20000},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // A fresh unit per case, so no generator state carries over from the case before.
        CVirtualUnitServer unit;
        unit.setPacing(false);
        ASSERT_TRUE(unit.startPty()) << unit.errorString().toStdString();
        // the unit starts elsewhere, so that every case changes something
        unit.state().generatorMode = c.mode == 1 ? 2 : 1;
        // 77 lies outside 20..20000 and matches no expected hz, so a run that leaves the frequency
        // untouched fails the check below.
        unit.state().generatorFreq = 77;
        // The mode words come first and --port is appended last; for "tone --freq 440" the full
        // argument list becomes the tone words, then "--port", then the PTY path.
        const GeneratorRun run = runGenerator(c.arguments + QStringList{QStringLiteral("--port"), unit.ptyPath()});
        EXPECT_EQ(run.code, CliExit::kOk) << run.err;
        EXPECT_EQ(unit.state().generatorMode, c.mode);
        EXPECT_EQ(unit.state().generatorFreq, c.hz);
    }
}

TEST(CliGenerator, OverTheNetwork)
{
    CVirtualUnitServer unit;
    unit.setPacing(false);
    ASSERT_TRUE(unit.startTcp()) << unit.errorString().toStdString();
    const GeneratorRun run = runGenerator({QStringLiteral("pink"), QStringLiteral("--host"),
                                  QStringLiteral("127.0.0.1:%1").arg(unit.tcpPort())});
    EXPECT_EQ(run.code, CliExit::kOk) << run.err;
    EXPECT_EQ(unit.state().generatorMode, 1);
}

TEST(CliGenerator, AUnitThatDoesNotAnswerIsNoSuccess)
{
    // Guards a command that reports success once the frame is written: the unit answers
    // the connect reads, then falls silent before the generator frame.
    CVirtualUnitServer unit;
    unit.setPacing(false);
    ASSERT_TRUE(unit.startPty()) << unit.errorString().toStdString();
    unit.engine().setFrameObserver([&](const CUnitFrame &request, const CUnitFrame &) {
        // the last connect read is output 8 of the running program
        if (request.kind == CUnitFrame::kRead && request.block == CUnitFrame::kOutputBlock && request.code == 7
            && request.program == 0)
            unit.faults().silentAfter = 1;
    });
    const GeneratorRun run = runGenerator({QStringLiteral("tone"), QStringLiteral("--freq"), QStringLiteral("440"),
                                  QStringLiteral("--port"), unit.ptyPath()});
    EXPECT_EQ(run.code, CliExit::kNoAnswer) << run.err;
    // Mode 0 here shows that the tone frame, written but never answered, was not applied by the
    // unit.
    EXPECT_EQ(unit.state().generatorMode, 0);
    // Even when the unit does not answer, the error output still names the command.
    EXPECT_NE(run.err.find("corvane-cli generator: "), std::string::npos) << run.err;
}

TEST(CliGenerator, BadArgumentsAreRefusedWithOneLine)
{
    struct Case {
        const char *what;
        QStringList arguments;
        const char *says;
    };
    const Case cases[] = {
        {"an unknown mode", {QStringLiteral("sweep"), QStringLiteral("--port"), QStringLiteral("/dev/null")},
         "unknown mode 'sweep'"},
        {"a frequency above the range",
         {QStringLiteral("tone"), QStringLiteral("--freq"), QStringLiteral("20001"), QStringLiteral("--port"),
          QStringLiteral("/dev/null")},
         "--freq: 20001 is out of range (20..20000)"},
        {"a frequency that is no number",
         {QStringLiteral("tone"), QStringLiteral("--freq"), QStringLiteral("1k"), QStringLiteral("--port"),
          QStringLiteral("/dev/null")},
         "--freq: '1k' is not a whole number"},
        {"a frequency for pink noise",
         {QStringLiteral("pink"), QStringLiteral("--freq"), QStringLiteral("440"), QStringLiteral("--port"),
          QStringLiteral("/dev/null")},
         "--freq goes with tone only"},
        {"no mode", {QStringLiteral("--port"), QStringLiteral("/dev/null")}, "missing argument"},
        {"no port or host", {QStringLiteral("normal")}, "--port"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // The /dev/null port and the missing target are never opened, because each case must be
        // refused before any link exists.
        const GeneratorRun run = runGenerator(c.arguments);
        EXPECT_EQ(run.code, CliExit::kUsage);
        EXPECT_TRUE(run.out.empty());
        const std::string line = firstLine(run.err);
        // rfind with start position 0 only matches at the very beginning, so this checks the
        // prefix and not merely that the text occurs somewhere.
        EXPECT_EQ(line.rfind("corvane-cli generator: ", 0), 0u) << run.err;
        EXPECT_NE(line.find(c.says), std::string::npos) << run.err;
        // the one line, then only the pointer to the help
        EXPECT_EQ(run.err.substr(line.size() + 1), "Try 'corvane-cli generator --help'.\n");
    }
}
