// The link commands as a user runs them: corvane-cli against corvane-unit, both as
// processes, over the unit's pseudo-terminal and over loopback TCP.
#include "CliRunner.h"
#include "ShapedPrograms.h"
#include "UnitProcess.h"

#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <QTcpServer>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// Picks the transport. Network gives --host with the unit's TCP address; serial gives --port with
// its pseudo-terminal path.
QStringList targetOf(const CUnitProcess &unit, bool network)
{
    return network ? QStringList{QStringLiteral("--host"), unit.tcpAddress()}
                   : QStringList{QStringLiteral("--port"), unit.ptyPath()};
}

// Shapes a program from the seed and writes it as a preset in the runner's working folder. With
// asTheUnitKeepsIt the file holds the form a pull should return after a push. The ASSERT ends only
// this helper, not the calling test.
void savePreset(const CCliRunner &cli, const QString &name, int seed, bool asTheUnitKeepsIt = false)
{
    auto program = std::make_unique<CAudio_Data>();
    ShapedPrograms::shape(*program, seed);
    if (asTheUnitKeepsIt)
        ShapedPrograms::asTheUnitKeepsIt(*program);
    ASSERT_TRUE(CPresetFile::save(cli.path(name).toStdString(), *program).ok());
}

/// Every line of the output split at tabs or blanks.
std::vector<std::vector<std::string>> fields(const CCliRun &run, char separator)
{
    // A line that ends in the separator gives no empty last cell (getline stops at the end), so a
    // blank trailing field shortens that row.
    std::vector<std::vector<std::string>> rows;
    for (const std::string &line : run.lines()) {
        std::vector<std::string> row;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, separator);)
            row.push_back(cell);
        rows.push_back(row);
    }
    return rows;
}

quint16 closedTcpPort()
{
    QTcpServer probe;
    if (!probe.listen(QHostAddress::LocalHost, 0))
        return 0;
    return probe.serverPort(); // closed again when probe goes
}

} // namespace

TEST(CliLink, PullPushPullGivesTheSamePresetBytesOverBothTransports)
{
    // Each transport gets its own unit process, so the second pass does not start from what the
    // first pass stored.
    for (const bool network : {false, true}) {
        SCOPED_TRACE(network ? "network" : "serial");
        CUnitProcess unit({QStringLiteral("--no-pace")});
        ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
        CCliRunner cli;
        const QStringList target = targetOf(unit, network);

        CCliRun run = cli.run(QStringList{"pull", "-o", "factory.dia1"} + target);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        EXPECT_EQ(run.err, ""); // no progress bar into a pipe
        auto factory = std::make_unique<CAudio_Data>();
        ASSERT_TRUE(CPresetFile::load(cli.path("factory.dia1").toStdString(), *factory).ok());
        // Output index 3 is the fourth output, hence "Box_4" in the factory program.
        EXPECT_EQ(factory->output(3).name, "Box_4");

        // A shaped program into the running program, read back: push really stored it.
        savePreset(cli, "shaped.dia1", 5);
        // The same seed 5, converted to how the unit keeps it. A push followed by a pull must
        // match this file, not shaped.dia1.
        savePreset(cli, "expected.dia1", 5, true);
        run = cli.run(QStringList{"push", "shaped.dia1"} + target);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        run = cli.run(QStringList{"pull", "-o", "first.dia1"} + target);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QByteArray first = cli.readFile("first.dia1");
        EXPECT_EQ(first, cli.readFile("expected.dia1"));
        // Differing from the factory pull shows the second pull read the pushed program and not
        // the untouched unit.
        EXPECT_NE(first, cli.readFile("factory.dia1"));

        // And what was pulled goes back and comes back byte for byte.
        run = cli.run(QStringList{"push", "first.dia1"} + target);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        run = cli.run(QStringList{"pull", "-o", "second.dia1"} + target);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Pushing pulled bytes and pulling again changes nothing: the unit's form is stable under
        // a round trip.
        EXPECT_EQ(cli.readFile("second.dia1"), first);
    }
}

TEST(CliLink, AllProgramsRoundTripAndPushToOneSlot)
{
    CUnitProcess unit({QStringLiteral("--no-pace")});
    ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
    CCliRunner cli;
    const QStringList target = targetOf(unit, true);
    auto library = std::make_unique<CDeviceStore>();
    ShapedPrograms::shapeStore(*library);
    ASSERT_TRUE(CDataFile::save(cli.path("library.add").toStdString(), *library).ok());
    // library.add is already saved in the shaped form, and library itself now holds the converted
    // form. That form is written as expected.add and also supplies the slot names checked further
    // down.
    for (int slot = 1; slot <= CDeviceStore::kSlots; ++slot)
        ShapedPrograms::asTheUnitKeepsIt(library->slot(slot));
    ASSERT_TRUE(CDataFile::save(cli.path("expected.add").toStdString(), *library).ok());

    CCliRun run = cli.run(QStringList{"push-all", "library.add"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = cli.run(QStringList{"pull-all", "-o", "back.add"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    EXPECT_EQ(cli.readFile("back.add"), cli.readFile("expected.add"));

    // One preset into slot 7: the names show it there and nowhere else.
    savePreset(cli, "single.dia1", 40);
    run = cli.run(QStringList{"push", "single.dia1", "--slot", "7"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    // --names prints 31 lines of "slot<TAB>name": slot 0 for the running program, then slots 1 to
    // 30.
    run = cli.run(QStringList{"pull", "--names"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto names = fields(run, '\t');
    ASSERT_EQ(names.size(), 31u) << run.out;
    for (int slot = 0; slot <= 30; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(names[slot].size(), 2u);
        EXPECT_EQ(names[slot][0], std::to_string(slot));
        // the editor keeps the first 8 characters of a name: "NewProgram" reads "NewProgr"
        const std::string expected = slot == 0 ? "NewProgr" : slot == 7 ? "Prog40" : library->slot(slot).name;
        EXPECT_EQ(names[slot][1], expected);
    }
}

TEST(CliLink, LevelsPrintsCountLinesOfTwelveCodes)
{
    struct Case {
        const char *what;
        bool network;
        const char *signal;
        bool silent;
    };
    const Case cases[] = {
        {"-12 dBu on every input, serial", false, "-12", false},
        {"silent inputs, network", true, "off", true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // --steady and --signal set what the unit's inputs report. "-12" gives a level on every
        // input; "off" gives silence.
        CUnitProcess unit({QStringLiteral("--no-pace"), QStringLiteral("--steady"), QStringLiteral("--signal"),
                           QString::fromLatin1(c.signal)});
        ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
        CCliRunner cli;
        // --count 3 asks for exactly three lines of level codes on stdout.
        const CCliRun run = cli.run(QStringList{"levels", "--count", "3"} + targetOf(unit, c.network));
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = fields(run, ' ');
        ASSERT_EQ(lines.size(), 3u) << run.out;
        for (const auto &codes : lines) {
            ASSERT_EQ(codes.size(), 12u);
            for (const std::string &code : codes) {
                // stoi throws on a field that is not a number, and gtest reports that as a failure
                // of this test.
                const int value = std::stoi(code);
                // every output of the factory program is fed by input A
                if (c.silent)
                    EXPECT_EQ(value, 0);
                else
                    EXPECT_GT(value, 0);
            }
            EXPECT_EQ(codes, lines.front()); // a steady source reads the same every time
        }
    }
}

TEST(CliLink, LinkFailuresGiveTheirExitCodeAndTheUnitsMessage)
{
    struct Case {
        const char *what;
        QStringList unitOptions; // empty: no unit
        QStringList arguments;   // PTY, TCP and CLOSED stand for where to reach the unit
        const char *firstLine;   // the unit software's own message comes first
        int exitCode;
        const char *alsoSays;    // what did not arrive, or why
    };
    // Passed as unit options in the first two cases: the unit stops answering after its first
    // frame.
    const QStringList silentAtOnce{"--no-pace", "--silent-after", "1"};
    // Exit codes as these cases expect them: 5 when the unit answers nothing from the start or a
    // wrong id is used, 4 when it stops part-way through a store or read, and 3 when the port or
    // TCP connection cannot be opened at all.
    const Case cases[] = {
        {"unit silent from the first frame, serial", silentAtOnce,
         {"pull", "-o", "out.dia1", "--port", "PTY", "--retries", "0"}, "corvane-cli pull: Unable to Open COM-Port!", 5,
         "Not read from the unit: the program names of slots 1-30"},
        {"unit silent from the first frame, network", silentAtOnce,
         {"pull", "-o", "out.dia1", "--host", "TCP", "--retries", "0"}, "corvane-cli pull: Unable to Open NetWork!", 5,
         "The unit stopped answering (the unit at 127.0.0.1:"},
        // The connect flow takes 48 frames and a level poll or two: the store of 13 stalls.
        {"unit falls silent during the store", {"--no-pace", "--silent-after", "56"},
         {"push", "shaped.dia1", "--port", "PTY", "--retries", "0"}, "corvane-cli push: Unable to Open COM-Port!", 4,
         "Not stored in the unit: the running program (outputs "},
        {"unit falls silent during the store of all programs", {"--no-pace", "--silent-after", "200"},
         {"push-all", "library.add", "--host", "TCP", "--retries", "0"}, "corvane-cli push-all: Unable to Open NetWork!",
         4, "slots 13-30."},
        {"unit falls silent while all programs are read", {"--no-pace", "--silent-after", "200"},
         {"pull-all", "-o", "out.add", "--port", "PTY", "--retries", "0"}, "corvane-cli pull-all: Unable to Open COM-Port!",
         4, "slots 14-30."},
        {"wrong unit id: nothing answers on the line", {"--no-pace", "--id", "9"},
         {"pull", "-o", "out.dia1", "--port", "PTY", "--id", "2", "--retries", "0"},
         "corvane-cli pull: Unable to Open COM-Port!", 5, "No answer from unit id 2 on "},
        {"every reply garbled", {"--no-pace", "--corrupt-every", "1"},
         {"pull", "-o", "out.dia1", "--port", "PTY", "--retries", "0"}, "corvane-cli pull: Unable to Open COM-Port!", 5,
         "checksum failures). Check the baud rate"},
        {"port that does not exist", {},
         {"pull", "-o", "out.dia1", "--port", "/dev/corvane-no-such-port"}, "corvane-cli pull: Unable to open COM-port!", 3,
         "The port /dev/corvane-no-such-port could not be opened (No such file or directory). Check the port's name"},
        {"closed TCP port", {},
         {"levels", "--host", "CLOSED"}, "corvane-cli levels: Unable to Open NetWork!", 3, "was refused"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Only cases with unit options start a unit. The PTY and TCP placeholders appear only in
        // those cases, so the null pointer is never used.
        std::unique_ptr<CUnitProcess> unit;
        if (!c.unitOptions.isEmpty()) {
            unit = std::make_unique<CUnitProcess>(c.unitOptions);
            ASSERT_TRUE(unit->isReady()) << unit->banner().toStdString();
        }
        CCliRunner cli;
        // Both input files are written for every case, so the push and push-all cases always find
        // their file and fail on the link, not on reading.
        savePreset(cli, "shaped.dia1", 3);
        auto library = std::make_unique<CDeviceStore>();
        ShapedPrograms::shapeStore(*library);
        ASSERT_TRUE(CDataFile::save(cli.path("library.add").toStdString(), *library).ok());
        QStringList arguments = c.arguments;
        // Replaces the placeholders with the live unit's pseudo-terminal path or address, or with
        // a loopback port that nothing listens on.
        for (QString &a : arguments) {
            if (a == QLatin1String("PTY"))
                a = unit->ptyPath();
            else if (a == QLatin1String("TCP"))
                a = unit->tcpAddress();
            else if (a == QLatin1String("CLOSED"))
                a = QStringLiteral("127.0.0.1:%1").arg(closedTcpPort());
        }
        const CCliRun run = cli.run(arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        // The first line must match exactly. With no newline, find gives npos and the whole err
        // text is compared.
        EXPECT_EQ(run.err.substr(0, run.err.find('\n')), c.firstLine) << run.err;
        EXPECT_NE(run.err.find(c.alsoSays), std::string::npos) << run.err;
        EXPECT_EQ(run.out, "");
        // A failed transfer must leave neither output file behind.
        EXPECT_FALSE(cli.exists("out.dia1"));
        EXPECT_FALSE(cli.exists("out.add"));
    }
}

TEST(CliLink, UsageAndFileErrorsComeBeforeAnyLink)
{
    CCliRunner cli;
    // Creates the preset that the push cases name, so those cases fail on their arguments rather
    // than on a missing file.
    ASSERT_EQ(cli.run({"new", "factory.dia1"}).exitCode, 0);
    // Every command here would fail with exit 3 if it reached the port.
    const QString port = QStringLiteral("/dev/corvane-no-such-port");
    struct Case {
        const char *what;
        QStringList arguments;
        int exitCode;
        const char *message;
    };
    // Exit 2 marks a refused argument and exit 1 a file that cannot be read or written. None of
    // these cases may reach the port, which would give exit 3.
    const Case cases[] = {
        {"no target", {"pull", "--names"}, 2, "give the unit's --port or --host"},
        {"both targets", {"pull", "--names", "--port", port, "--host", "127.0.0.1"}, 2, "not both"},
        {"an id on the network", {"pull", "--names", "--host", "127.0.0.1", "--id", "3"}, 2, "--id"},
        {"id 0", {"pull", "--names", "--port", port, "--id", "0"}, 2, "--id"},
        {"id 251", {"levels", "--port", port, "--id", "251"}, 2, "--id"},
        {"TCP port beyond 65535", {"pull", "--names", "--host", "127.0.0.1:65536"}, 2, "--host"},
        {"empty host", {"pull", "--names", "--host", ":8899"}, 2, "--host"},
        {"pull with nothing to do", {"pull", "--port", port}, 2, "-o FILE, --names"},
        {"pull into a data file", {"pull", "-o", "x.add", "--port", port}, 2, "not a preset"},
        {"pull into a missing folder", {"pull", "-o", "no/such/x.dia1", "--port", port}, 1, "MusicFile Write Error!"},
        {"push of a missing preset", {"push", "missing.dia1", "--port", port}, 1, "File read Error!"},
        {"push of a data file", {"push", "x.add", "--port", port}, 2, "not a preset"},
        {"push to slot 31", {"push", "factory.dia1", "--port", port, "--slot", "31"}, 2, "--slot"},
        {"push without a file", {"push", "--port", port}, 2, "missing argument"},
        {"pull-all without a file", {"pull-all", "--port", port}, 2, "-o FILE"},
        {"pull-all into a preset", {"pull-all", "-o", "x.dia1", "--port", port}, 2, "not a data file"},
        {"pull-all into a missing folder", {"pull-all", "-o", "no/such/x.add", "--port", port}, 1, "File Write Error!"},
        {"push-all of a missing file", {"push-all", "missing.add", "--port", port}, 1, "File read Error!"},
        {"push-all of a preset", {"push-all", "factory.dia1", "--port", port}, 2, "not a data file"},
        {"negative count", {"levels", "--port", port, "--count", "-1"}, 2, "--count"},
        {"ports takes no argument", {"ports", "extra"}, 2, "unexpected argument"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        const CCliRun run = cli.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode) << run.err;
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
    }
    // Each command's --help goes to stdout and exits 0. The trailing blank in the expected prefix
    // keeps "pull" from also matching "pull-all".
    for (const char *command : {"pull", "push", "pull-all", "push-all", "levels", "ports"}) {
        SCOPED_TRACE(command);
        const CCliRun run = cli.run({command, "--help"});
        EXPECT_EQ(run.exitCode, 0);
        EXPECT_EQ(run.out.rfind(std::string("Usage: corvane-cli ") + command + ' ', 0), 0u) << run.out;
    }
}
