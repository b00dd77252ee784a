// Exit codes and messages: 0 on success, 1 for a failed file operation with the screen's
// own text, 2 for bad usage with a message that names what was wrong.
#include "CliRunner.h"

#include <QDir>

#include <gtest/gtest.h>

namespace {

// One row of the exit-code table: a label for the trace, the command line, the expected exit code
// and a piece of stderr text.
struct UsageCase {
    const char *what;
    QStringList arguments;
    int exitCode;
    const char *message; // expected in stderr; "" = not checked
};

class CliUsage : public ::testing::Test {
protected:
    // Every test gets a fresh runner and temporary folder, so these files exist anew each time.
    void SetUp() override
    {
        ASSERT_EQ(cli.run({"new", "factory.dia1"}).exitCode, 0);
        // A directory named like a preset, so reading it fails with a read error and writing to it
        // fails with a write error.
        QDir(cli.path(".")).mkdir("folder.dia1");
        QByteArray truncated = cli.readFile("factory.dia1");
        // Drops the last 100 bytes, so the 5095-byte factory preset becomes 4995 bytes; this copy
        // is stored both as a preset and as a data file.
        truncated.chop(100);
        cli.writeFile("truncated.dia1", truncated);
        cli.writeFile("truncated.add", truncated);
    }
    CCliRunner cli;
};

TEST_F(CliUsage, ExitCodesAndMessages)
{
    const UsageCase cases[] = {
        {"no command", {}, 2, "Usage: corvane-cli <command>"},
        {"unknown command", {"frobnicate"}, 2, "unknown command 'frobnicate'"},
        {"generator mode that does not exist", {"generator", "sweep", "--port", "x"}, 2, "unknown mode 'sweep'"},
        {"missing file argument", {"new"}, 2, "missing argument"},
        {"extra argument", {"new", "a.dia1", "b.dia1"}, 2, "unexpected argument 'b.dia1'"},
        {"unknown option", {"listing", "factory.dia1", "--colour", "red"}, 2, "Unknown option 'colour'"},
        {"model code 1 does not exist", {"new", "--model", "1", "x.dia1"}, 2, "--model"},
        {"new refuses a data file name", {"new", "x.add"}, 2, "not a preset"},
        {"variant beyond 3", {"listing", "factory.dia1", "--variant", "4"}, 2, "--variant"},
        {"layout that is no layout", {"listing", "factory.dia1", "--layout", "0x25"}, 2, "--layout"},
        {"listing of a missing file", {"listing", "missing.dia1"}, 1, "File read Error!"},
        {"listing of a folder", {"listing", "folder.dia1"}, 1, "File read Error!"},
        {"listing of a truncated file", {"listing", "truncated.dia1"}, 1, "File read Error!"},
        {"2x4 preset read error has its own text", {"listing", "missing.dia24"}, 1, "File read Error!"},
        {"2x6 preset read error has its own text", {"listing", "missing.dia26"}, 1, "File read Error"},
        {"dump of a missing data file", {"dump", "missing.add"}, 1, "File read Error!"},
        {"dump of a truncated data file", {"dump", "truncated.add"}, 1, "File read Error!"},
        {"dump of an unknown kind", {"dump", "factory.txt"}, 2, "extension"},
        {"curve of a missing file", {"curve", "missing.dia1", "--input", "A"}, 1, "File read Error!"},
        {"new into a missing folder", {"new", "no/such/folder/x.dia1"}, 1, "MusicFile Write Error!"},
        {"new into a folder", {"new", "folder.dia1"}, 1, "MusicFile Write Error!"},
        {"2x4 preset write error has its own text", {"new", "no/such/x.dia24"}, 1, "MusicFile Write Error"},
        {"restore from a missing JSON", {"restore", "missing.json", "x.dia1"}, 1, "missing.json"},
        {"restore to an unknown kind", {"restore", "missing.json", "x.txt"}, 2, "extension"},
        {"curve needs a channel", {"curve", "factory.dia1"}, 2, "one of --input and --output"},
        {"curve takes one channel", {"curve", "factory.dia1", "--input", "A", "--output", "1"}, 2, "one of"},
        {"input E does not exist", {"curve", "factory.dia1", "--input", "E"}, 2, "--input"},
        {"output 9 does not exist", {"curve", "factory.dia1", "--output", "9"}, 2, "--output"},
        {"success", {"curve", "factory.dia1", "--output", "8"}, 0, ""},
    };
    for (const UsageCase &c : cases) {
        SCOPED_TRACE(c.what);
        const CCliRun run = cli.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        // An empty message always passes, because std::string::find of "" returns 0, never npos.
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        // Failures write only to stderr; stdout must stay empty.
        if (c.exitCode != 0) {
            EXPECT_TRUE(run.out.empty()) << run.out;
        }
    }
}

TEST_F(CliUsage, FailedWriteLeavesNoFile)
{
    // Model code 7 is refused as bad usage before anything is written, so no half-written x.dia1
    // remains.
    EXPECT_EQ(cli.run({"new", "--model", "7", "x.dia1"}).exitCode, 2);
    EXPECT_FALSE(cli.exists("x.dia1"));
}

TEST_F(CliUsage, ResponseRangesAreChecked)
{
    // Each row breaks one range by the smallest step; the message names the option.
    struct Case {
        // Options added after "response"; each row breaks exactly one range.
        QStringList extra;
        // Text that the stderr message must contain, naming the option that was wrong.
        const char *option;
    } cases[] = {
        {{"--type", "5", "--freq", "1000"}, "--type"},
        {{"--type", "-1", "--freq", "1000"}, "--type"},
        {{"--type", "0", "--freq", "19"}, "--freq"},
        {{"--type", "0", "--freq", "20001"}, "--freq"},
        {{"--type", "0", "--freq", "1000.5"}, "--freq"},
        {{"--type", "0", "--freq", "1000", "--gain", "15.1"}, "--gain"},
        {{"--type", "0", "--freq", "1000", "--gain", "-30.01"}, "--gain"},
        {{"--type", "0", "--freq", "1000", "--gain", "loud"}, "--gain"},
        {{"--type", "0", "--freq", "1000", "--bandwidth", "0.04"}, "--bandwidth"},
        {{"--type", "0", "--freq", "1000", "--bandwidth", "3.01"}, "--bandwidth"},
        {{"--type", "3", "--freq", "1000", "--family", "3"}, "--family"},
        {{"--type", "3", "--freq", "1000", "--slope", "4"}, "--slope"},
        {{"--type", "1", "--freq", "1000", "--slope", "2"}, "--slope"}, // a shelf has two slopes
        {{"--type", "0", "--freq", "1000", "--bypass", "2"}, "--bypass"},
        {{"--type", "0", "--freq", "1000", "--model", "1"}, "--model"},
        {{"--freq", "1000"}, "--type"},
        {{"--type", "0"}, "--freq"},
    };
    // Every row must give exit 2, name its option and print nothing on stdout.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.extra.join(' ').toStdString());
        const CCliRun run = cli.run(QStringList{"response"} + c.extra);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.option), std::string::npos) << run.err;
        EXPECT_TRUE(run.out.empty());
    }
    // the edges themselves are accepted
    EXPECT_EQ(cli.run({"response", "--type", "0", "--freq", "20", "--gain", "-30", "--bandwidth", "0.05"}).exitCode, 0);
    EXPECT_EQ(cli.run({"response", "--type", "4", "--freq", "20000", "--family", "2", "--slope", "3"}).exitCode, 0);
    EXPECT_EQ(cli.run({"response", "--type", "2", "--freq", "20000", "--gain", "15", "--bandwidth", "3"}).exitCode, 0);
}

TEST_F(CliUsage, EveryCommandHasHelp)
{
    // rfind with position 0 tests only whether stdout starts with "Usage: corvane-cli <command>".
    for (const char *command : {"new", "listing", "response", "curve", "dump", "restore"}) {
        SCOPED_TRACE(command);
        const CCliRun run = cli.run({command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind(std::string("Usage: corvane-cli ") + command, 0), 0u) << run.out;
        // "help X" must print exactly the same text as "X --help".
        EXPECT_EQ(cli.run({"help", command}).out, run.out);
    }
    const CCliRun overview = cli.run({"--help"});
    EXPECT_EQ(overview.exitCode, 0);
    // The overview lists each command with two leading spaces and one trailing space.
    for (const char *command : {"new", "listing", "response", "curve", "dump", "restore"})
        EXPECT_NE(overview.out.find(std::string("  ") + command + " "), std::string::npos) << command;
}

} // namespace
