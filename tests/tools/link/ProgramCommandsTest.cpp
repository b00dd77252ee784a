// "names", "recall" and "delete" as a user runs them: corvane-cli against corvane-unit,
// both as processes.
#include "CliRunner.h"
#include "UnitProcess.h"

#include "files/PresetFile.h"
#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

/// The lines of `run` split at tabs.
std::vector<std::vector<std::string>> tabbed(const CCliRun &run)
{
    std::vector<std::vector<std::string>> rows;
    for (const std::string &line : run.lines()) {
        std::vector<std::string> row;
        std::istringstream in(line);
        for (std::string cell; std::getline(in, cell, '\t');)
            row.push_back(cell);
        if (!line.empty() && line.back() == '\t')
            row.emplace_back();
        rows.push_back(row);
    }
    return rows;
}

std::unique_ptr<CAudio_Data> loaded(const CCliRunner &cli, const QString &name)
{
    auto program = std::make_unique<CAudio_Data>();
    if (!CPresetFile::load(cli.path(name).toStdString(), *program).ok())
        return nullptr;
    return program;
}

} // namespace

TEST(CliPrograms, NamesRecallAndDeleteAgainstTheUnitsMemory)
{
    CUnitProcess unit({QStringLiteral("--no-pace"), QStringLiteral("--sample-slots"), QStringLiteral("4")});
    ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
    CCliRunner cli;
    const QStringList target{QStringLiteral("--port"), unit.ptyPath()};

    CCliRun run = cli.run(QStringList{"names"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto names = tabbed(run);
    ASSERT_EQ(names.size(), 31u) << run.out;
    for (int slot = 0; slot <= 30; ++slot) {
        SCOPED_TRACE(slot);
        ASSERT_EQ(names[slot].size(), 2u);
        EXPECT_EQ(names[slot][0], std::to_string(slot));
        if (slot > 0)
            EXPECT_FALSE(names[slot][1].empty()); // every sample slot has a name
    }
    const std::string slot6Name = names[6][1];

    // recall: -o keeps what was read; the unit runs it from then on
    run = cli.run(QStringList{"recall", "6", "-o", "six.dia1"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.err, "");
    auto recalled = loaded(cli, "six.dia1");
    ASSERT_TRUE(recalled);
    EXPECT_EQ(recalled->name, slot6Name.substr(0, 8));
    run = cli.run(QStringList{"pull", "-o", "running.dia1"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto running = loaded(cli, "running.dia1");
    ASSERT_TRUE(running);
    running->name = recalled->name; // the running program keeps its own name field
    EXPECT_EQ(CPresetFile::toBytes(*running), CPresetFile::toBytes(*recalled));
    auto factory = std::make_unique<CAudio_Data>();
    factory->name = recalled->name;
    EXPECT_NE(CPresetFile::toBytes(*factory), CPresetFile::toBytes(*recalled)); // it is a sample, not the factory

    // delete: slot 6 has no name any more, the others keep theirs
    run = cli.run(QStringList{"delete", "6"} + target);
    ASSERT_EQ(run.exitCode, 0) << run.err;
    run = cli.run(QStringList{"names", "--host", unit.tcpAddress()});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    auto after = tabbed(run);
    ASSERT_EQ(after.size(), 31u);
    EXPECT_EQ(after[6][1], "");
    EXPECT_EQ(after[7][1], names[7][1]);
}

TEST(CliPrograms, SlotsOutsideOneToThirtyAreRefusedBeforeAnyLink)
{
    struct Case {
        QStringList arguments;
        const char *says;
    };
    // no unit is running: a usage error must come before the port is tried
    const Case cases[] = {
        {{"recall", "0", "--port", "/nonexistent/tty"}, "SLOT must be a stored program 1..30, not '0'"},
        {{"recall", "31", "--port", "/nonexistent/tty"}, "not '31'"},
        {{"delete", "six", "--port", "/nonexistent/tty"}, "not 'six'"},
        {{"delete", "--port", "/nonexistent/tty"}, "missing argument"},
        {{"names"}, "--port"},
    };
    CCliRunner cli;
    for (const Case &c : cases) {
        SCOPED_TRACE(c.arguments.join(' ').toStdString());
        const CCliRun run = cli.run(c.arguments);
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        EXPECT_FALSE(cli.exists("out.dia1"));
    }
}

TEST(CliPrograms, AUnitThatFallsSilentDuringARecallSaysWhatWasNotRead)
{
    // The connect flow takes 48 frames and a poll or two; the recall's 12 reads stop part-way.
    CUnitProcess unit({QStringLiteral("--no-pace"), QStringLiteral("--silent-after"), QStringLiteral("55")});
    ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
    CCliRunner cli;
    const CCliRun run = cli.run(QStringList{"recall", "3", "-o", "out.dia1", "--port", unit.ptyPath(), "--retries", "0"});
    EXPECT_EQ(run.exitCode, 4) << run.err;
    EXPECT_EQ(run.err.rfind("corvane-cli recall: Unable to Open COM-Port!", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Not read from the unit: slot 3"), std::string::npos) << run.err;
    EXPECT_FALSE(cli.exists("out.dia1"));
}

TEST(CliPrograms, ADeleteTheUnitDoesNotAnswerFailsWithNoAnswer)
{
    // Silent right after the connect flow: the delete frame is never answered.
    CUnitProcess unit({QStringLiteral("--no-pace"), QStringLiteral("--silent-after"), QStringLiteral("48")});
    ASSERT_TRUE(unit.isReady()) << unit.banner().toStdString();
    CCliRunner cli;
    const CCliRun run = cli.run(QStringList{"delete", "5", "--port", unit.ptyPath(), "--retries", "0"});
    EXPECT_EQ(run.exitCode, 5) << run.err;
    EXPECT_EQ(run.err.rfind("corvane-cli delete: Unable to Open COM-Port!", 0), 0u) << run.err;
    EXPECT_NE(run.err.find("Not deleted in the unit: slot 5."), std::string::npos) << run.err;
}
