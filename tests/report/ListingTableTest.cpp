/*
 * Checks CListingTable, which turns a program into a text table of labelled rows and titled
 * channel columns for a chosen report variant and layout code. Variant 3 (Report4x8) gives the
 * full listing, whose inputs, outputs and row labels depend on the layout. Variants 0 to 2 give
 * short listings with fixed channels and 41 fixed rows. Helpers find rows and columns by their
 * text, so cells can be checked by label and title. The tests cover columns, labels, value
 * formatting, empty cells, headers and the rejection of bad variants.
 */
#include "report/ListingTable.h"

#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <set>
#include <stdexcept>
#include <string>
#include <vector>

namespace {

using Strings = std::vector<std::string>;

// Linear search by label that returns -1 when no row has it, which callers treat as missing; with
// duplicate labels, the first row wins.
int rowOf(const CListingTable &table, const std::string &label)
{
    for (int r = 0; r < table.rowCount(); ++r)
        if (table.label(r) == label)
            return r;
    return -1;
}

int columnOf(const CListingTable &table, const std::string &title)
{
    for (int c = 0; c < table.columnCount(); ++c)
        if (table.columns()[c].title == title)
            return c;
    return -1;
}

/// The cell in the row labelled `label` and the column titled `title`; fails the test
/// (and returns a marker) when either is missing.
std::string at(const CListingTable &table, const std::string &label, const std::string &title)
{
    const int r = rowOf(table, label);
    const int c = columnOf(table, title);
    EXPECT_GE(r, 0) << "no row " << label;
    EXPECT_GE(c, 0) << "no column " << title;
    // The marker keeps the test running past a missing row or column instead of calling cell()
    // with -1.
    if (r < 0 || c < 0)
        return "<missing>";
    return table.cell(r, c);
}

Strings titles(const CListingTable &table)
{
    Strings out;
    for (const auto &column : table.columns())
        out.push_back(column.title);
    return out;
}

Strings channelTitles(const std::string &prefix, const Strings &names)
{
    Strings out;
    for (const auto &name : names)
        out.push_back(prefix + name);
    return out;
}

// a is taken by value, so the caller's list is left as it was and the joined copy is returned.
Strings concat(Strings a, const Strings &b)
{
    a.insert(a.end(), b.begin(), b.end());
    return a;
}

const Strings kInputs4x8 = channelTitles("Input ", {"A", "B", "C", "D"});
// Output titles have no space before the number, unlike input titles.
const Strings kOutputs4x8 = channelTitles("Output", {"1", "2", "3", "4", "5", "6", "7", "8"});

} // namespace

TEST(ListingTable, ColumnsAndRowCountOfEveryVariantAndLayout)
{
    struct Case {
        int variant;
        int layout;
        Strings titles;
        int rows;
        const char *guards;
    };
    // The reduced layouts keep the first two inputs and the first four or six outputs of the full
    // lists.
    const Strings in2 = {kInputs4x8[0], kInputs4x8[1]};
    const Strings out4(kOutputs4x8.begin(), kOutputs4x8.begin() + 4);
    const Strings out6(kOutputs4x8.begin(), kOutputs4x8.begin() + 6);
    // Short listings title their channels CH_ plus a letter for inputs or a digit for outputs,
    // after an untitled first column.
    const Strings short24 = {"", "CH_A", "CH_B", "CH_1", "CH_2", "CH_3", "CH_4"};
    const Strings short26 = {"", "CH_A", "CH_B", "CH_1", "CH_2", "CH_3", "CH_4", "CH_5", "CH_6"};
    const Strings short36 = {"", "CH_A", "CH_B", "CH_C", "CH_1", "CH_2", "CH_3", "CH_4", "CH_5", "CH_6"};
    const std::vector<Case> cases = {
        {3, 0x48, concat(concat({"Args"}, kInputs4x8), kOutputs4x8), 73, "full 4x8 listing"},
        {3, 0x26, concat(concat({"Args"}, in2), out6), 72, "2x6 layout on the 4x8 screen"},
        {3, 0x24, concat(concat({"Args"}, in2), out4), 72, "2x4 layout on the 4x8 screen"},
        // the short listings have fixed channels whatever layout the program holds
        {0, 0x24, short24, 41, "2x4"}, {0, 0x26, short24, 41, "2x4"}, {0, 0x48, short24, 41, "2x4"},
        {1, 0x24, short26, 41, "2x6"}, {1, 0x26, short26, 41, "2x6"}, {1, 0x48, short26, 41, "2x6"},
        {2, 0x24, short36, 41, "3x6"}, {2, 0x26, short36, 41, "3x6"}, {2, 0x48, short36, 41, "3x6"},
    };
    const CAudio_Data program;
    for (const Case &c : cases) {
        SCOPED_TRACE(std::string(c.guards) + " layout " + std::to_string(c.layout));
        // Column 0 holds the labels and is 100 wide; every channel column is 80 wide, and every
        // row has one cell per column.
        const CListingTable table(program, c.variant, c.layout);
        EXPECT_EQ(titles(table), c.titles);
        EXPECT_EQ(table.rowCount(), c.rows);
        EXPECT_EQ(table.columns()[0].width, 100);
        for (int col = 1; col < table.columnCount(); ++col)
            EXPECT_EQ(table.columns()[col].width, 80) << table.columns()[col].title;
        for (const auto &row : table.rows())
            ASSERT_EQ(static_cast<int>(row.size()), table.columnCount());
    }
}

TEST(ListingTable, FullListingLabelsFollowTheUnitsRowOrder)
{
    struct Case {
        int layout;
        int row;
        const char *label;
    };
    const std::vector<Case> cases = {
        {0x48, 0, "Name"},       {0x48, 1, "InPut Source"}, {0x48, 6, "Noisegate"},
        {0x48, 7, "EQ1 Type"},   {0x48, 10, "EQ1 BW"},      {0x48, 11, "EQ1 Q"},
        {0x48, 12, ""},          {0x48, 13, "EQ2 Type"},    {0x48, 49, "EQ8 Type"},
        {0x48, 53, "EQ8 Q"},     {0x48, 54, ""},            {0x48, 55, "Src CHA"},
        {0x48, 58, "Src CHD"},   {0x48, 59, "XType_HPF"},   {0x48, 61, "XSLope_HPF"},
        {0x48, 64, "XSLope_LPF"}, {0x48, 65, ""},           {0x48, 66, "Mode"},
        {0x48, 67, "CompSwi"},   {0x48, 68, "Clip Lim"},    {0x48, 72, "Release"},
        // without inputs C and D the crossover rows move up by two
        {0x24, 56, "Src CHB"},   {0x24, 57, "XType_HPF"},   {0x24, 64, "Mode"},
        {0x24, 70, "Release"},   {0x24, 71, ""},            {0x26, 57, "XType_HPF"},
        {0x26, 71, ""},
    };
    const CAudio_Data program;
    for (const Case &c : cases) {
        const CListingTable table(program, CListingTable::Report4x8, c.layout);
        EXPECT_EQ(table.label(c.row), c.label) << "layout " << c.layout << " row " << c.row;
    }
    // fullRowLabels gives 73 labels for layout 0x48 and 71 for each of the two reduced layouts.
    EXPECT_EQ(CListingTable::fullRowLabels(0x48).size(), 73u);
    EXPECT_EQ(CListingTable::fullRowLabels(0x24).size(), 71u);
    EXPECT_EQ(CListingTable::fullRowLabels(0x26).size(), 71u);
}

TEST(ListingTable, ShortListingLabelsNameEveryRow)
{
    const Strings labels = CListingTable::shortRowLabels();
    ASSERT_EQ(labels.size(), 41u);
    // Putting the labels in a set checks that they are distinct: the short listing has no blank
    // separator rows.
    const std::set<std::string> distinct(labels.begin(), labels.end());
    EXPECT_EQ(distinct.size(), labels.size()) << "labels must tell the rows apart";
    EXPECT_EQ(distinct.count(""), 0u);
    const std::vector<std::pair<int, const char *>> expected = {
        {0, "Name"},       {1, "Gain"},       {2, "Polarity"},     {3, "Delay"},
        {4, "EQ1 Type"},   {5, "EQ1 Gain"},   {6, "EQ1 Freq"},     {7, "EQ1 Slope/BW"},
        {24, "EQ6 Type"},  {27, "EQ6 Slope/BW"}, {28, "Src CHA"},  {31, "Src CHD"},
        {32, "XType_HPF"}, {34, "XSLope_HPF"}, {35, "XType_LPF"},  {37, "XSLope_LPF"},
        {38, "Threshold"}, {39, "Attack"},     {40, "Release"},
    };
    for (const auto &[row, label] : expected)
        EXPECT_EQ(labels[row], label) << "row " << row;
    const CAudio_Data program;
    // The short listing keeps the same fixed rows whatever the layout; here a 2x6 report of a 0x48
    // program still ends with Release.
    EXPECT_EQ(CListingTable(program, CListingTable::Report2x6, 0x48).label(40), "Release");
}

TEST(ListingTable, FourByEightWithLayout24ListsTwoSourcesPerOutput)
{
    CAudio_Data program;
    program.output(0).setSourceMask(0x2);  // input B only
    program.output(3).setSourceMask(0xF);  // all four, though only A and B are listed
    const CListingTable table(program, CListingTable::Report4x8, 0x24);

    EXPECT_EQ(table.columnCount(), 7);
    EXPECT_EQ(table.rowCount(), 72);
    EXPECT_EQ(rowOf(table, "Src CHC"), -1);
    EXPECT_EQ(rowOf(table, "Src CHD"), -1);
    // The row after Src CHB is the first crossover row, so no source rows for inputs C or D are
    // hidden in between.
    EXPECT_EQ(table.label(rowOf(table, "Src CHB") + 1), "XType_HPF");

    EXPECT_EQ(at(table, "Src CHA", "Output1"), "Off");
    EXPECT_EQ(at(table, "Src CHB", "Output1"), "On");
    EXPECT_EQ(at(table, "Src CHA", "Output2"), "On");  // a new output hears input A
    EXPECT_EQ(at(table, "Src CHB", "Output2"), "Off");
    EXPECT_EQ(at(table, "Src CHA", "Output4"), "On");
    EXPECT_EQ(at(table, "Src CHB", "Output4"), "On");
    for (const std::string &cell : table.rows().back())
        EXPECT_EQ(cell, "") << "the unlabelled last row stays empty";
}

TEST(ListingTable, FourByEightWithLayout48ListsAllFourSources)
{
    CAudio_Data program;
    program.output(7).setSourceMask(0xA); // inputs B and D
    const CListingTable table(program, CListingTable::Report4x8, 0x48);
    const Strings expected = {"Off", "On", "Off", "On"};
    const Strings labels = {"Src CHA", "Src CHB", "Src CHC", "Src CHD"};
    for (size_t i = 0; i < labels.size(); ++i)
        EXPECT_EQ(at(table, labels[i], "Output8"), expected[i]) << labels[i];
}

TEST(ListingTable, ShelvingBandHidesBandwidthAndQ)
{
    CAudio_Data program;
    CFilter &shelf = program.input(0).eq.filter(2); // EQ3 of input A
    shelf.setType(CFilter::LowShelf);
    shelf.setFrequency(250);
    // Band gain indices read as tenths of a dB around 300 in the cells below: 360 gives 6.0dB, 330
    // gives 3.0dB and 250 gives -5.0dB.
    shelf.setGainIndex(360); // +6.0 dB
    shelf.setSlope(1);       // 12 dB
    CFilter &peak = program.input(0).eq.filter(0); // EQ1 of input A stays peaking
    peak.setGainIndex(330);  // +3.0 dB
    peak.setFrequency(1000);
    peak.setBandwidthIndex(95); // 1.00 octave on the fine scale, Q = sqrt(2)
    CFilter &outShelf = program.output(1).eq.filter(0); // EQ1 of output 2
    outShelf.setType(CFilter::HighShelf);
    outShelf.setFrequency(8000);
    outShelf.setGainIndex(250); // -5.0 dB
    outShelf.setSlope(0);

    // In the full listing, a shelving band shows its type, gain and frequency but leaves BW and Q
    // blank, while a peaking band fills both.
    const CListingTable full(program, CListingTable::Report4x8, 0x48);
    struct Case {
        const char *label;
        const char *column;
        const char *text;
    };
    const std::vector<Case> fullCases = {
        {"EQ3 Type", "Input A", "Lo_Shf"}, {"EQ3 Gain", "Input A", "6.0dB"},
        {"EQ3 Freq", "Input A", "250Hz"},  {"EQ3 BW", "Input A", ""},
        {"EQ3 Q", "Input A", ""},
        {"EQ1 Type", "Input A", "PEQ"},    {"EQ1 Gain", "Input A", "3.0dB"},
        {"EQ1 Freq", "Input A", "1000Hz"}, {"EQ1 BW", "Input A", "1.00Oct"},
        {"EQ1 Q", "Input A", "1.414Q"},
        {"EQ1 Type", "Output2", "Hi_Shf"}, {"EQ1 Gain", "Output2", "-5.0dB"},
        {"EQ1 Freq", "Output2", "8000Hz"}, {"EQ1 BW", "Output2", ""},
        {"EQ1 Q", "Output2", ""},
        // an untouched band of another channel still shows its width
        {"EQ3 BW", "Input B", "0.05Oct"},  {"EQ3 Q", "Input B", "28.852Q"},
    };
    for (const Case &c : fullCases)
        EXPECT_EQ(at(full, c.label, c.column), c.text) << c.label << " / " << c.column;

    // The short listing has one Slope/BW row per band: a shelving band shows its slope (1 gives
    // 12dB, 0 gives 6dB), and a peaking band shows its bandwidth.
    const CListingTable brief(program, CListingTable::Report2x6, 0x48);
    const std::vector<Case> shortCases = {
        {"EQ3 Type", "CH_A", "Lo_Shf"},     {"EQ3 Gain", "CH_A", "6.0dB"},
        {"EQ3 Freq", "CH_A", "250Hz"},      {"EQ3 Slope/BW", "CH_A", "12dB"},
        {"EQ1 Slope/BW", "CH_A", "1.00Oct"}, {"EQ1 Slope/BW", "CH_2", "6dB"},
        {"EQ1 Type", "CH_2", "Hi_Shf"},
    };
    for (const Case &c : shortCases)
        EXPECT_EQ(at(brief, c.label, c.column), c.text) << c.label << " / " << c.column;
    // the fixed order puts band 3's fourth row at row 4 + 2 x 4 + 3
    EXPECT_EQ(brief.cell(15, columnOf(brief, "CH_A")), "12dB");
}

TEST(ListingTable, RowsAChannelDoesNotHaveStayEmpty)
{
    const CAudio_Data program;
    const CListingTable table(program, CListingTable::Report4x8, 0x48);
    const std::set<std::string> outputEmpty = {"InPut Source", "Noisegate"};
    const std::set<std::string> inputFilled = {"Name", "InPut Source", "Gain", "Polarity", "Delay",
                                               "Mute", "Noisegate"};
    for (int r = 0; r < table.rowCount(); ++r) {
        const std::string &label = table.label(r);
        // rfind(prefix, 0) == 0 tests whether the label starts with the prefix.
        const bool isBandRow = label.rfind("EQ", 0) == 0;
        const bool isHighBand = label.rfind("EQ7", 0) == 0 || label.rfind("EQ8", 0) == 0;
        // Column 0 holds the labels, so the checks start at column 1.
        for (int c = 1; c < table.columnCount(); ++c) {
            const std::string &title = table.columns()[c].title;
            const bool isInput = title.rfind("Input", 0) == 0;
            const std::string &text = table.cell(r, c);
            SCOPED_TRACE(label + " / " + title);
            if (label.empty())
                EXPECT_EQ(text, "") << "separator rows stay empty";
            else if (isInput)
                EXPECT_EQ(text.empty(), !(isBandRow || inputFilled.count(label)))
                    << "inputs fill their main and band rows only: " << text;
            else
                EXPECT_EQ(text.empty(), isHighBand || outputEmpty.count(label) > 0)
                    << "outputs leave EQ7, EQ8, InPut Source and Noisegate empty: " << text;
        }
    }
    // Two default cells show that the filled band rows hold real values, not just non-empty text.
    EXPECT_EQ(at(table, "EQ8 Freq", "Input D"), "17219Hz");
    EXPECT_EQ(at(table, "EQ7 Type", "Input A"), "PEQ");
}

TEST(ListingTable, ShortListingsFillInputsToRow27AndOutputsToRow40)
{
    const CAudio_Data program;
    for (int variant : {0, 1, 2}) {
        const CListingTable table(program, variant, 0x48);
        for (int r = 0; r < table.rowCount(); ++r)
            for (int c = 1; c < table.columnCount(); ++c) {
                // Input columns are told apart by title: CH_A to CH_C end in a letter, while CH_1
                // to CH_6 end in a digit, which sorts below 'A'.
                const bool isInput = table.columns()[c].title.size() == 4
                                     && table.columns()[c].title[3] >= 'A';
                const bool filled = !table.cell(r, c).empty();
                // Inputs fill rows 0 to 27, up to EQ6 Slope/BW; outputs fill every row up to 40.
                EXPECT_EQ(filled, !isInput || r <= 27)
                    << "variant " << variant << " row " << r << " " << table.columns()[c].title;
            }
    }
}

TEST(ListingTable, HeaderNamesTheModelAndTheProgram)
{
    CAudio_Data program;
    program.name = "Club Night";
    const std::string colon = "\xEF\xBC\x9A";
    struct Case {
        int variant;
        int layout;
        std::string header;
    };
    // The model text in the full listing depends on the layout code, and in the short listings on
    // the variant alone; the program name follows after CRLF.
    const std::vector<Case> cases = {
        {3, 0x48, "Driver Type" + colon + "Arden-D Ver3.6\r\nProgram Name:Club Night"},
        {3, 0x26, "Driver Type" + colon + "Arden-B Ver3.6\r\nProgram Name:Club Night"},
        {3, 0x24, "Driver Type" + colon + "Arden-A Ver3.6\r\nProgram Name:Club Night"},
        {0, 0x48, "QVDriver Type" + colon + "QV_24\r\nProgram Name:Club Night"},
        {1, 0x24, "QVDriver Type" + colon + "QV_26\r\nProgram Name:Club Night"},
        {2, 0x26, "QVDriver Type" + colon + "QV_36\r\nProgram Name:Club Night"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(CListingTable(program, c.variant, c.layout).header(), c.header)
            << "variant " << c.variant << " layout " << c.layout;

    // the colon is U+FF1A in UTF-8, not a code-page byte pair
    const std::string header = CListingTable(program, 3, 0x48).header();
    const std::string expectedStart = {'D', 'r', 'i', 'v', 'e', 'r', ' ', 'T', 'y', 'p', 'e',
                                       '\xEF', '\xBC', '\x9A', 'A'};
    EXPECT_EQ(header.substr(0, expectedStart.size()), expectedStart);
    const std::string fresh = CListingTable(CAudio_Data(), 1, 0x26).header();
    // A fresh program carries the default name NewProgram.
    EXPECT_EQ(fresh.substr(fresh.find("\r\n")), "\r\nProgram Name:NewProgram");
}

TEST(ListingTable, InputSourceShowsThePairsTypeFlag)
{
    CAudio_Data program;
    program.inputTypeAB = 1;
    program.inputTypeCD = 0;
    // Each pair's type flag sets the source cell of both its inputs: 1 shows Digital and 0 shows
    // Analog.
    const CListingTable digitalAB(program, CListingTable::Report4x8, 0x48);
    EXPECT_EQ(at(digitalAB, "InPut Source", "Input A"), "Digital");
    EXPECT_EQ(at(digitalAB, "InPut Source", "Input B"), "Digital");
    EXPECT_EQ(at(digitalAB, "InPut Source", "Input C"), "Analog");
    EXPECT_EQ(at(digitalAB, "InPut Source", "Input D"), "Analog");

    program.inputTypeAB = 0;
    program.inputTypeCD = 1;
    const CListingTable digitalCD(program, CListingTable::Report4x8, 0x48);
    EXPECT_EQ(at(digitalCD, "InPut Source", "Input A"), "Analog");
    EXPECT_EQ(at(digitalCD, "InPut Source", "Input B"), "Analog");
    EXPECT_EQ(at(digitalCD, "InPut Source", "Input C"), "Digital");
    EXPECT_EQ(at(digitalCD, "InPut Source", "Input D"), "Digital");
}

// The fixture edits input A and output 3 (index 2) away from their defaults; the other channels
// keep theirs for comparison.
class ListingTableEdited : public ::testing::Test {
protected:
    void SetUp() override
    {
        CAudio_InData &in = program.input(0);
        in.setName("Kick");
        in.setGain(350);
        in.setPolarity(1);
        // A delay of 9648 is expected to read 101.0000ms in the listing, and output 3's 9616 reads
        // 100.0064ms.
        in.setDelay(9648);
        in.setOnFlag(1);
        in.setGateOff(0);
        in.setGateThreshold(100);

        CAudio_OutData &out = program.output(2);
        out.setName("Sub L");
        out.setGain(350);
        out.setPolarity(1);
        out.setOnFlag(1);
        out.setDelay(9616);
        out.eq.highPass().setFamily(CFilter::Butterworth);
        out.eq.highPass().setFrequency(80);
        out.eq.highPass().setSlope(2);
        out.eq.lowPass().setFamily(CFilter::Bessel);
        out.eq.lowPass().setFrequency(12000);
        out.eq.lowPass().setSlope(3);
        out.setDynType(1);
        out.setClipLimit(30);
        out.setCompRatio(7);
        out.setLimThreshold(450);
        out.setLimAttack(7);
        out.setLimRelease(0);
    }
    CAudio_Data program;
    struct Case {
        const char *label;
        const char *column;
        const char *text;
    };
};

TEST_F(ListingTableEdited, FullListingShowsEditedValues)
{
    const CListingTable table(program, CListingTable::Report4x8, 0x48);
    // The untouched output 1 is listed too, so its dynamics and crossover defaults can be compared
    // with the edited output 3.
    const std::vector<Case> cases = {
        {"Name", "Input A", "Kick"},        {"Gain", "Input A", "-5.0dB"},
        {"Polarity", "Input A", "Pol-"},    {"Delay", "Input A", "101.0000ms"},
        {"Mute", "Input A", "On"},          {"Noisegate", "Input A", "-20.0dBu"},
        // an untouched input keeps its defaults
        {"Name", "Input B", "Box_B"},       {"Gain", "Input B", "0.0dB"},
        {"Polarity", "Input B", "Pol+"},    {"Delay", "Input B", "0.0000ms"},
        {"Mute", "Input B", "Mute"},        {"Noisegate", "Input B", "Disable"},
        {"Name", "Output3", "Sub L"},       {"Gain", "Output3", "-5.0dB"},
        {"Polarity", "Output3", "Pol-"},    {"Mute", "Output3", "On"},
        {"Delay", "Output3", "100.0064ms"},
        {"XType_HPF", "Output3", "BTWorth"}, {"XFreq_HPF", "Output3", "80Hz"},
        {"XSLope_HPF", "Output3", "24dB"},  {"XType_LPF", "Output3", "Bessel"},
        {"XFreq_LPF", "Output3", "12000Hz"}, {"XSLope_LPF", "Output3", "48dB"},
        {"Mode", "Output3", "Compressor"},  {"CompSwi", "Output3", "Manual"},
        {"Clip Lim", "Output3", "5.0dB"},   {"Ratio", "Output3", "1:maximum"},
        {"Threshold", "Output3", "15.0dBu"}, {"Attack", "Output3", "1ms"},
        {"Release", "Output3", "2X"},
        {"Name", "Output1", "Box_1"},       {"Mode", "Output1", "Limit"},
        {"Clip Lim", "Output1", "4.0dB"},   {"Ratio", "Output1", "1:1"},
        {"Threshold", "Output1", "20.0dBu"}, {"Attack", "Output1", "50ms"},
        {"Release", "Output1", "16X"},      {"XType_HPF", "Output1", "L_R"},
        {"XFreq_HPF", "Output1", "20Hz"},   {"XFreq_LPF", "Output1", "20000Hz"},
    };
    for (const Case &c : cases)
        EXPECT_EQ(at(table, c.label, c.column), c.text) << c.label << " / " << c.column;
}

TEST_F(ListingTableEdited, ShortListingPutsEditedValuesInTheFixedRows)
{
    // Report3x6 puts the same edits in fixed rows: 0 to 3 are name, gain, polarity and delay, 28
    // to 31 the four sources, 32 to 37 the crossover, and 38 to 40 threshold, attack and release.
    const CListingTable table(program, CListingTable::Report3x6, 0x48);
    struct RowCase {
        int row;
        const char *column;
        const char *text;
    };
    const std::vector<RowCase> cases = {
        {0, "CH_A", "Kick"},     {1, "CH_A", "-5.0dB"},    {2, "CH_A", "Pol-"},
        {3, "CH_A", "101.0000ms"}, {4, "CH_A", "PEQ"},     {6, "CH_A", "43Hz"},
        {0, "CH_3", "Sub L"},    {1, "CH_3", "-5.0dB"},    {3, "CH_3", "100.0064ms"},
        {28, "CH_3", "On"},      {29, "CH_3", "Off"},      {30, "CH_3", "Off"},
        {31, "CH_3", "Off"},     {32, "CH_3", "BTWorth"},  {33, "CH_3", "80Hz"},
        {34, "CH_3", "24dB"},    {35, "CH_3", "Bessel"},   {36, "CH_3", "12000Hz"},
        {37, "CH_3", "48dB"},    {38, "CH_3", "15.0dBu"},  {39, "CH_3", "1ms"},
        {40, "CH_3", "2X"},      {26, "CH_3", "7445Hz"},
    };
    for (const RowCase &c : cases)
        EXPECT_EQ(table.cell(c.row, columnOf(table, c.column)), c.text)
            << "row " << c.row << " / " << c.column;
}

TEST(ListingTable, RejectsUnknownVariantsAndListsUnknownLayoutsInFull)
{
    const CAudio_Data program;
    // Variants outside 0 to 3 make the constructor throw invalid_argument.
    EXPECT_THROW(CListingTable(program, -1, 0x48), std::invalid_argument);
    EXPECT_THROW(CListingTable(program, 4, 0x48), std::invalid_argument);

    // The unknown layout code 0x36 falls back to the full 0x48 listing: 13 columns, 73 rows and
    // the same model text in the header.
    const CListingTable table(program, CListingTable::Report4x8, 0x36);
    EXPECT_EQ(table.layoutCode(), 0x48);
    EXPECT_EQ(table.columnCount(), 13);
    EXPECT_EQ(table.rowCount(), 73);
    EXPECT_NE(table.header().find("Arden-D Ver3.6"), std::string::npos);
    // cell() checks both indices and throws out_of_range one past the last row or column.
    EXPECT_THROW(table.cell(73, 0), std::out_of_range);
    EXPECT_THROW(table.cell(0, 13), std::out_of_range);
}
