// What the commands print and write: the factory preset, the listing's shape, filter
// responses and channel curves.
#include "CliRunner.h"

#include "files/PresetFile.h"
#include "model/Audio_Data.h"

#include <QFile>

#include <gtest/gtest.h>

#include <memory>
#include <sstream>

namespace {

// Splits at every tab and keeps empty cells, so a line with n tabs gives n+1 cells. For example,
// "a\t\tb" gives "a", "" and "b", a line with no tab gives the whole line as one cell, and an
// empty line gives one empty cell.
std::vector<std::string> splitTabs(const std::string &line)
{
    std::vector<std::string> cells;
    std::size_t start = 0;
    while (true) {
        const std::size_t tab = line.find('\t', start);
        // At the last cell `tab` is npos, and substr then takes everything to the end of the line;
        // otherwise the cell runs from `start` up to the tab.
        cells.push_back(line.substr(start, tab == std::string::npos ? std::string::npos : tab - start));
        if (tab == std::string::npos)
            return cells;
        start = tab + 1;
    }
}

/// The level printed for one grid frequency; NaN when the line is missing.
double levelAt(const CCliRun &run, const std::string &freq)
{
    // Matching compares text, so `freq` must be spelled exactly as printed, such as "19.7" or
    // "1000". The first line with exactly two cells and that first cell wins.
    for (const std::string &line : run.lines()) {
        const auto cells = splitTabs(line);
        if (cells.size() == 2 && cells[0] == freq)
            return std::stod(cells[1]);
    }
    // NaN makes every EXPECT_NEAR and EXPECT_LT that uses it fail, so a missing grid line shows up
    // as a failure instead of passing.
    return std::nan("");
}

TEST(CliNew, WritesTheFactoryPresetForEveryModel)
{
    CCliRunner cli;
    // Each model code rewrites the same factory.dia1, and every one must give the same 5095-byte
    // file; code 1 is refused in CliUsage.
    for (const char *model : {"0", "2", "3"}) {
        SCOPED_TRACE(model);
        const CCliRun run = cli.run({"new", "--model", model, "factory.dia1"});
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const QByteArray bytes = cli.readFile("factory.dia1");
        EXPECT_EQ(bytes.size(), 5095);
        // it loads back as the factory program
        auto program = std::make_unique<CAudio_Data>();
        // Set before loading so the "NewProgram" check can only pass if load replaced the name
        // from the file.
        program->name = "changed";
        ASSERT_TRUE(CPresetFile::load(cli.path("factory.dia1").toStdString(), *program).ok());
        EXPECT_EQ(program->name, "NewProgram");
        // Outputs are indexed from 0, so output(7) is the eighth output and its factory name is
        // "Box_8".
        EXPECT_EQ(program->output(7).name, "Box_8");
    }
}

TEST(CliListing, HasHeaderEmptyLineTitlesAndOneLinePerRow)
{
    CCliRunner cli;
    ASSERT_EQ(cli.run({"new", "factory.dia1"}).exitCode, 0);
    struct Case {
        QStringList options;
        const char *firstLine;
        std::size_t columns;
        std::size_t rows;
    } cases[] = {
        {{}, "Driver Type\xEF\xBC\x9A" "Arden-D Ver3.6", 13, 73}, // the defaults: variant 3, layout 0x48
        {{"--variant", "3", "--layout", "0x48"}, "Driver Type\xEF\xBC\x9A" "Arden-D Ver3.6", 13, 73},
        {{"--variant", "3", "--layout", "0x26"}, "Driver Type\xEF\xBC\x9A" "Arden-B Ver3.6", 9, 72},
        {{"--layout", "0x24"}, "Driver Type\xEF\xBC\x9A" "Arden-A Ver3.6", 7, 72},
        {{"--variant", "0"}, "QVDriver Type\xEF\xBC\x9A" "QV_24", 7, 41},
        {{"--variant", "1"}, "QVDriver Type\xEF\xBC\x9A" "QV_26", 9, 41},
        {{"--variant", "2"}, "QVDriver Type\xEF\xBC\x9A" "QV_36", 10, 41},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.options.join(' ').toStdString());
        const CCliRun run = cli.run(QStringList{"listing", "factory.dia1"} + c.options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        // Lines must end with a bare "\n"; a '\r' left in would also break the cell comparisons.
        EXPECT_EQ(run.out.find('\r'), std::string::npos);
        const auto lines = run.lines();
        // Three header lines (driver type, program name, empty line), one titles line, then one
        // line per row; for example, 73 rows give 77 lines.
        ASSERT_EQ(lines.size(), 4 + c.rows);
        EXPECT_EQ(lines[0], c.firstLine);
        EXPECT_EQ(lines[1], "Program Name:NewProgram");
        EXPECT_EQ(lines[2], "");
        // Starting at index 3 covers the titles line and every row, each needing columns-1 tabs.
        for (std::size_t i = 3; i < lines.size(); ++i)
            EXPECT_EQ(splitTabs(lines[i]).size(), c.columns) << "line " << i << ": " << lines[i];
    }
}

TEST(CliListing, ShowsTheFileNotTheFactoryProgram)
{
    CCliRunner cli;
    auto program = std::make_unique<CAudio_Data>();
    program->name = "Stage Left";
    // input(1) is Input B, so in the first row after the titles its name lands in cell 2, after
    // the row label and Input A.
    program->input(1).setName("Vox");
    // output(2) is the third output; its raw gain 460 is expected to print as "6.0dB" in cell 7 of
    // the Gain row.
    program->output(2).setGain(460);
    ASSERT_TRUE(CPresetFile::save(cli.path("show.dia1").toStdString(), *program).ok());

    const CCliRun run = cli.run({"listing", "show.dia1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.lines();
    EXPECT_EQ(lines.at(1), "Program Name:Stage Left");
    EXPECT_EQ(lines.at(3).substr(0, 12), "Args\tInput A");
    EXPECT_EQ(splitTabs(lines.at(4)).at(2), "Vox");
    EXPECT_EQ(splitTabs(lines.at(6)).at(7), "6.0dB"); // Gain row, column "Output3"
}

TEST(CliResponse, PeakingBandPeaksAtItsGain)
{
    CCliRunner cli;
    const CCliRun run = cli.run({"response", "--type", "0", "--freq", "1000", "--gain", "6", "--bandwidth", "1"});
    ASSERT_EQ(run.exitCode, 0) << run.err;
    const auto lines = run.lines();
    // The grid is a fixed list of 241 frequencies from 19.7 to 20000 Hz, checked by its first,
    // 77th and last entries.
    ASSERT_EQ(lines.size(), 241u);
    EXPECT_EQ(splitTabs(lines.front()).at(0), "19.7");
    EXPECT_EQ(splitTabs(lines.at(76)).at(0), "179"); // the grid as listed, not a computed 1/24 octave
    EXPECT_EQ(splitTabs(lines.back()).at(0), "20000");
    // 5e-7 is half of the sixth decimal place that the level is printed to.
    EXPECT_NEAR(levelAt(run, "1000"), 6.0, 5e-7);
    EXPECT_LT(levelAt(run, "500"), levelAt(run, "1000"));
    EXPECT_LT(levelAt(run, "19.7"), 0.1);
    for (const std::string &line : lines) {
        const auto cells = splitTabs(line);
        ASSERT_EQ(cells.size(), 2u) << line;
        // Every level carries exactly six digits after the point, for example "6.000000".
        const std::size_t dot = cells[1].find('.');
        ASSERT_NE(dot, std::string::npos) << line;
        EXPECT_EQ(cells[1].size() - dot - 1, 6u) << line;
    }
}

TEST(CliResponse, BandsOffAndCrossoversAtTheirEdgesAreFlat)
{
    CCliRunner cli;
    const QStringList flat[] = {
        {"--type", "0", "--freq", "1000"},                                   // 0 dB: the band is off
        {"--type", "0", "--freq", "1000", "--gain", "6", "--bypass", "1"},  // switched off
        {"--type", "3", "--freq", "20", "--slope", "3"},                    // high-pass at 20 Hz is off
        {"--type", "4", "--freq", "20000", "--family", "1"},                // low-pass at 20 kHz is off
    };
    for (const QStringList &options : flat) {
        SCOPED_TRACE(options.join(' ').toStdString());
        const CCliRun run = cli.run(QStringList{"response"} + options);
        ASSERT_EQ(run.exitCode, 0) << run.err;
        const auto lines = run.lines();
        ASSERT_EQ(lines.size(), 241u);
        // Compared as text, so a level printed as "-0.000000" or "0.000001" also counts as not
        // flat.
        for (const std::string &line : lines)
            ASSERT_EQ(splitTabs(line).at(1), "0.000000") << line;
    }
    // the same band with the bypass cleared is not flat
    const CCliRun on = cli.run({"response", "--type", "0", "--freq", "1000", "--gain", "6", "--bypass", "0"});
    EXPECT_NEAR(levelAt(on, "1000"), 6.0, 5e-7);
}

TEST(CliCurve, InputsSumTheirBandsOutputsTheirCrossoverToo)
{
    CCliRunner cli;
    auto program = std::make_unique<CAudio_Data>();
    // Input B and output 2 carry the same +6 dB band at 1000 Hz and a 1000 Hz high-pass.
    for (CEQ *eq : {&program->input(1).eq, &program->output(1).eq}) {
        eq->filter(3).setFrequency(1000);
        eq->filter(3).setBandwidthIndex(95); // 1 octave
        eq->filter(3).setGainIndex(360);     // +6 dB
        eq->highPass().setFrequency(1000);
    }
    ASSERT_TRUE(CPresetFile::save(cli.path("curve.dia1").toStdString(), *program).ok());

    const CCliRun input = cli.run({"curve", "curve.dia1", "--input", "b"});
    const CCliRun output = cli.run({"curve", "curve.dia1", "--output", "2"});
    // The CLI numbers outputs from 1, so "--output 1" is output(0), which this program leaves at
    // its defaults and must print flat.
    const CCliRun untouched = cli.run({"curve", "curve.dia1", "--output", "1"});
    ASSERT_EQ(input.exitCode, 0) << input.err;
    ASSERT_EQ(output.exitCode, 0) << output.err;
    ASSERT_EQ(input.lines().size(), 241u);
    EXPECT_NEAR(levelAt(input, "1000"), 6.0, 5e-7);
    EXPECT_NEAR(levelAt(input, "19.7"), 0.0, 0.1); // the input's high-pass is not in its curve
    EXPECT_LT(levelAt(output, "99.2"), -20.0);     // the output's is
    // At 1000 Hz the output's high-pass adds its own cut to the same +6 dB band, so it stays below
    // the input's level.
    EXPECT_LT(levelAt(output, "1000"), levelAt(input, "1000"));
    for (const std::string &line : untouched.lines())
        EXPECT_EQ(splitTabs(line).at(1), "0.000000");
}

} // namespace
