// "corvane-cli copy": one channel's settings onto others in a preset, as the copy dialog does.
#include "CliRunner.h"

#include "files/PresetFile.h"
#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A 4x8 preset whose input A and output 2 differ from every other channel.
void writeSource(const CCliRunner &cli, const QString &name)
{
    // Inputs are indexed from 0, so input(0) is the channel called A and input(2), input(3) are C
    // and D; outputs are numbered from 1 on the command line, so output(1) is 2 and output(6) is
    // 7.
    auto p = std::make_unique<CAudio_Data>();
    p->input(0).setGain(180);
    p->input(0).setPolarity(1);
    p->input(0).setGateThreshold(60);
    p->input(0).eq.filter(4).setFrequency(2500);
    p->input(2).setName("Keys");
    p->input(3).setOnFlag(0);
    p->output(1).setGain(90);
    p->output(1).setLimThreshold(12);
    p->output(1).eq.filter(7).setFrequency(120);
    p->output(1).setSourceMask(0x1);
    p->output(6).setSourceMask(0x8);
    p->output(6).setName("Sub");
    // ASSERT in a void helper returns only from the helper; the calling test goes on and then
    // fails on what it reads.
    ASSERT_TRUE(CPresetFile::save(cli.path(name).toStdString(), *p).ok());
}

std::unique_ptr<CAudio_Data> readBack(const CCliRunner &cli, const QString &name)
{
    auto p = std::make_unique<CAudio_Data>();
    // EXPECT rather than ASSERT because this helper returns a value; after a failed load the
    // caller gets default data.
    EXPECT_TRUE(CPresetFile::load(cli.path(name).toStdString(), *p).ok());
    return p;
}

} // namespace

TEST(CliCopy, CopiesAnInputOntoOthersKeepingNameAndMute)
{
    CCliRunner cli;
    writeSource(cli, "in.dia1");
    // The source letter is given in lower case and the targets as a comma list.
    const CCliRun run = cli.run({"copy", "in.dia1", "--from", "a", "--to", "C,D", "-o", "out.dia1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    EXPECT_EQ(run.out, "copied input A onto input C, input D in out.dia1\n");
    const auto p = readBack(cli, "out.dia1");
    for (int n : {2, 3}) {
        SCOPED_TRACE(n);
        EXPECT_EQ(p->input(n).gain, 180);
        EXPECT_EQ(p->input(n).polarity, 1);
        EXPECT_EQ(p->input(n).gateThreshold, 60);
        EXPECT_EQ(p->input(n).eq.filter(4).freq, 2500);
    }
    EXPECT_EQ(p->input(2).name, "Keys");
    // Targets keep their own name and on flag: input C stays "Keys" and input D stays off.
    EXPECT_EQ(p->input(3).onFlag, 0);
    EXPECT_NE(p->input(1).gain, 180); // not a target
    // the source preset is left as it was
    EXPECT_EQ(readBack(cli, "in.dia1")->input(2).gain, readBack(cli, "in.dia1")->input(1).gain);
}

TEST(CliCopy, CopiesAnOutputKeepingItsSourcesAndName)
{
    CCliRunner cli;
    writeSource(cli, "in.dia1");
    const CCliRun run = cli.run({"copy", "in.dia1", "--from", "2", "--to", "7", "-o", "out.dia1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto p = readBack(cli, "out.dia1");
    EXPECT_EQ(p->output(6).gain, 90);
    EXPECT_EQ(p->output(6).limThreshold, 12);
    EXPECT_EQ(p->output(6).eq.filter(7).freq, 120);
    // Output 7 keeps its own source mask 0x8, not output 2's 0x1.
    EXPECT_EQ(p->output(6).sourceMask, 0x8);
    EXPECT_EQ(p->output(6).name, "Sub");
}

TEST(CliCopy, RefusesWhatTheDialogCannotDo)
{
    struct Case {
        const char *what;
        QStringList arguments;
        int exitCode;
        const char *says;
    };
    const Case cases[] = {
        {"input onto output", {"copy", "in.dia1", "--from", "A", "--to", "3", "-o", "out.dia1"}, 2,
         "inputs copy onto inputs"},
        {"no such channel", {"copy", "in.dia1", "--from", "E", "--to", "A", "-o", "out.dia1"}, 2, "'E' is no channel"},
        {"beyond the preset's model", {"copy", "small.dia24", "--from", "1", "--to", "5", "-o", "out.dia24"}, 2,
         "output 5 is not on the 2x4 model"},
        {"no output file", {"copy", "in.dia1", "--from", "A", "--to", "B"}, 2, "-o OUT"},
        {"missing preset", {"copy", "gone.dia1", "--from", "A", "--to", "B", "-o", "out.dia1"}, 1, "gone.dia1"},
    };
    // A fresh runner per case, so a file left by one case cannot satisfy the next; usage errors
    // exit 2, a preset that cannot be read exits 1.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CCliRunner cli;
        writeSource(cli, "in.dia1");
        // Same bytes as in.dia1 under a .dia24 name; output 5 is refused there while in.dia1 takes
        // output 7, so the model follows the file name.
        cli.writeFile("small.dia24", cli.readFile("in.dia1"));
        const CCliRun run = cli.run(c.arguments);
        EXPECT_EQ(run.exitCode, c.exitCode);
        EXPECT_NE(run.err.find(c.says), std::string::npos) << run.err;
        // No case may leave either output file behind.
        EXPECT_FALSE(cli.exists("out.dia1"));
        EXPECT_FALSE(cli.exists("out.dia24"));
    }
}
