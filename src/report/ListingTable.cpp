/*
 * Builds a printable listing of one program as a grid of text: a label column followed by one
 * column per shown input and output, a two-line header, and one row per field. Row layouts come
 * from two row-spec builders, the full one for the 4x8 variant and the short one for the others;
 * each row names a field and, for bands and sources, an index. The constructor fixes the columns
 * first, because row building walks the channel list they fill, then writes each cell by asking
 * the input or output record for that field's text. Fields a channel lacks give empty cells.
 */
#include "report/ListingTable.h"

#include "model/Audio_Data.h"

#include <stdexcept>

namespace {

/// What a row shows; the same kind may appear in both listings at different rows.
enum class Field {
    Blank,
    Name,
    InputSource,
    Gain,
    Polarity,
    Delay,
    Mute,
    Noisegate,
    BandType,
    BandGain,
    BandFreq,
    BandBandwidth,   // empty for a shelving band
    BandQ,           // empty for a shelving band
    BandSlopeOrBandwidth, // shelf slope for a shelving band, else the bandwidth
    Source,
    HighPassType,
    HighPassFreq,
    HighPassSlope,
    LowPassType,
    LowPassFreq,
    LowPassSlope,
    DynMode,
    DynTiming,
    ClipLimit,
    Ratio,
    Threshold,
    Attack,
    Release,
};

// One row of a listing: the text of its label cell, the field its channel cells show and the index
// that field needs.
struct RowSpec {
    std::string label;
    Field field;
    int arg; // EQ band (0-based) or source input (0-based); 0 otherwise
};

// Band indexes are shown from one: band 0 with Gain gives EQ1 Gain.
std::string bandLabel(int band, const char *what)
{
    return "EQ" + std::to_string(band + 1) + " " + what;
}

const char *const kSourceLabels[DataDefine::kInputCount] = {"Src CHA", "Src CHB", "Src CHC", "Src CHD"};

/// The 4x8 listing: main rows, six rows per input band, the sources, the crossover pair
/// and the dynamics, with an empty separator row after each band and after the crossovers.
std::vector<RowSpec> fullRows(int layoutCode)
{
    std::vector<RowSpec> rows = {
        {"Name", Field::Name, 0},         {"InPut Source", Field::InputSource, 0},
        {"Gain", Field::Gain, 0},         {"Polarity", Field::Polarity, 0},
        {"Delay", Field::Delay, 0},       {"Mute", Field::Mute, 0},
        {"Noisegate", Field::Noisegate, 0},
    };
    // Six rows per input band, the last of them the blank separator, so each band starts six rows
    // after the one before it.
    for (int band = 0; band < DataDefine::kInputBands; ++band) {
        rows.push_back({bandLabel(band, "Type"), Field::BandType, band});
        rows.push_back({bandLabel(band, "Gain"), Field::BandGain, band});
        rows.push_back({bandLabel(band, "Freq"), Field::BandFreq, band});
        rows.push_back({bandLabel(band, "BW"), Field::BandBandwidth, band});
        rows.push_back({bandLabel(band, "Q"), Field::BandQ, band});
        rows.push_back({"", Field::Blank, 0});
    }
    // Only the 48 layout lists the C and D sources; other layouts get the CHA and CHB rows alone,
    // which buildRows makes up for with one blank row at the end.
    const int sources = layoutCode == DataDefine::kLayout48 ? 4 : 2;
    for (int input = 0; input < sources; ++input)
        rows.push_back({kSourceLabels[input], Field::Source, input});
    const std::vector<RowSpec> tail = {
        {"XType_HPF", Field::HighPassType, 0}, {"XFreq_HPF", Field::HighPassFreq, 0},
        {"XSLope_HPF", Field::HighPassSlope, 0}, {"XType_LPF", Field::LowPassType, 0},
        {"XFreq_LPF", Field::LowPassFreq, 0},  {"XSLope_LPF", Field::LowPassSlope, 0},
        {"", Field::Blank, 0},
        {"Mode", Field::DynMode, 0},           {"CompSwi", Field::DynTiming, 0},
        {"Clip Lim", Field::ClipLimit, 0},     {"Ratio", Field::Ratio, 0},
        {"Threshold", Field::Threshold, 0},    {"Attack", Field::Attack, 0},
        {"Release", Field::Release, 0},
    };
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

/// The 2x4, 2x6 and 3x6 listings: 41 rows in a fixed order without separators; the
/// units show only six bands per channel here.
std::vector<RowSpec> shortRows()
{
    // With six output bands, 4 main rows, 24 band rows, 4 source rows and 9 tail rows give the 41
    // rows.
    std::vector<RowSpec> rows = {
        {"Name", Field::Name, 0},
        {"Gain", Field::Gain, 0},
        {"Polarity", Field::Polarity, 0},
        {"Delay", Field::Delay, 0},
    };
    for (int band = 0; band < DataDefine::kOutputBands; ++band) {
        rows.push_back({bandLabel(band, "Type"), Field::BandType, band});
        rows.push_back({bandLabel(band, "Gain"), Field::BandGain, band});
        rows.push_back({bandLabel(band, "Freq"), Field::BandFreq, band});
        rows.push_back({bandLabel(band, "Slope/BW"), Field::BandSlopeOrBandwidth, band});
    }
    // All four source rows appear whatever the variant's input column count, since they are filled
    // by the output columns.
    for (int input = 0; input < DataDefine::kInputCount; ++input)
        rows.push_back({kSourceLabels[input], Field::Source, input});
    const std::vector<RowSpec> tail = {
        {"XType_HPF", Field::HighPassType, 0}, {"XFreq_HPF", Field::HighPassFreq, 0},
        {"XSLope_HPF", Field::HighPassSlope, 0}, {"XType_LPF", Field::LowPassType, 0},
        {"XFreq_LPF", Field::LowPassFreq, 0},  {"XSLope_LPF", Field::LowPassSlope, 0},
        {"Threshold", Field::Threshold, 0},    {"Attack", Field::Attack, 0},
        {"Release", Field::Release, 0},
    };
    rows.insert(rows.end(), tail.begin(), tail.end());
    return rows;
}

std::vector<std::string> labelsOf(const std::vector<RowSpec> &rows)
{
    std::vector<std::string> labels;
    labels.reserve(rows.size());
    for (const RowSpec &row : rows)
        labels.push_back(row.label);
    return labels;
}

// Shelving bands have no bandwidth or Q of their own, so the band rows leave those cells empty or
// show the shelf slope instead.
bool isShelf(const CFilter &band)
{
    return band.type == CFilter::LowShelf || band.type == CFilter::HighShelf;
}

/// The texts of an EQ band row; empty for bands the channel does not have.
std::string bandCell(const CEQ &eq, const RowSpec &row)
{
    // A band index past the channel's band count, such as the full listing's EQ7 and EQ8 on an
    // output, gives an empty cell.
    if (row.arg >= eq.bandCount())
        return {};
    const CFilter &band = eq.filter(row.arg);
    switch (row.field) {
    case Field::BandType: return band.typeText();
    case Field::BandGain: return band.gainText();
    case Field::BandFreq: return band.freqText();
    case Field::BandBandwidth: return isShelf(band) ? std::string() : band.bandwidthText();
    case Field::BandQ: return isShelf(band) ? std::string() : band.qText();
    case Field::BandSlopeOrBandwidth: return isShelf(band) ? band.shelfSlopeText() : band.bandwidthText();
    default: return {};
    }
}

/// Inputs fill the main rows and their bands; the source, crossover and dynamics rows
/// belong to the outputs.
std::string inputCell(const CAudio_Data &program, int n, const RowSpec &row)
{
    const CAudio_InData &in = program.input(n);
    switch (row.field) {
    case Field::Name: return in.nameText();
    // The input type is kept by the program rather than the channel record, so it is asked of the
    // program by index.
    case Field::InputSource: return program.inputTypeText(n);
    case Field::Gain: return in.gainText();
    case Field::Polarity: return in.polarityText();
    case Field::Delay: return in.delayText();
    case Field::Mute: return in.muteText();
    case Field::Noisegate: return in.gateText();
    case Field::BandType:
    case Field::BandGain:
    case Field::BandFreq:
    case Field::BandBandwidth:
    case Field::BandQ:
    case Field::BandSlopeOrBandwidth: return bandCell(in.eq, row);
    // Source, crossover and dynamics rows fall here and stay empty in input columns.
    default: return {};
    }
}

/// Outputs have no input type and no noise gate; their EQ7 and EQ8 rows stay empty.
std::string outputCell(const CAudio_OutData &out, const RowSpec &row)
{
    switch (row.field) {
    case Field::Name: return out.nameText();
    case Field::Gain: return out.gainText();
    case Field::Polarity: return out.polarityText();
    case Field::Delay: return out.delayText();
    case Field::Mute: return out.muteText();
    case Field::BandType:
    case Field::BandGain:
    case Field::BandFreq:
    case Field::BandBandwidth:
    case Field::BandQ:
    case Field::BandSlopeOrBandwidth: return bandCell(out.eq, row);
    // The source rows pass the input index they carry, 0 for CHA up to 3 for CHD.
    case Field::Source: return out.sourceText(row.arg);
    case Field::HighPassType: return out.eq.highPass().familyText();
    case Field::HighPassFreq: return out.eq.highPass().freqText();
    case Field::HighPassSlope: return out.eq.highPass().crossoverSlopeText();
    case Field::LowPassType: return out.eq.lowPass().familyText();
    case Field::LowPassFreq: return out.eq.lowPass().freqText();
    case Field::LowPassSlope: return out.eq.lowPass().crossoverSlopeText();
    case Field::DynMode: return out.dynTypeText();
    case Field::DynTiming: return out.dynTimingText();
    case Field::ClipLimit: return out.clipText();
    case Field::Ratio: return out.ratioText();
    case Field::Threshold: return out.thresholdText();
    case Field::Attack: return out.attackText();
    case Field::Release: return out.releaseText();
    // InputSource, Noisegate and Blank rows end here with an empty cell.
    default: return {};
    }
}

} // namespace

CListingTable::CListingTable(const CAudio_Data &program, int variant, int layoutCode)
    : m_variant(variant),
      m_layoutCode(DataDefine::isLayoutCode(layoutCode) ? layoutCode : DataDefine::kLayout48)
{
    // A variant outside the range throws std::invalid_argument before any column or row is built.
    if (variant < Report2x4 || variant > Report4x8)
        throw std::invalid_argument("CListingTable: report variant " + std::to_string(variant));
    // Columns go first: buildRows sizes each row by m_columns and walks m_channels, both filled
    // here.
    buildColumns();
    buildHeader(program);
    buildRows(program);
}

// These are the labels of the full rows without the extra blank row that buildRows appends for
// layouts other than 48.
std::vector<std::string> CListingTable::fullRowLabels(int layoutCode)
{
    return labelsOf(fullRows(layoutCode));
}

std::vector<std::string> CListingTable::shortRowLabels()
{
    return labelsOf(shortRows());
}

void CListingTable::buildColumns()
{
    int inputs = 0;
    int outputs = 0;
    // The 4x8 variant takes its channel counts from the layout code; in the short variants 2x4 has
    // two inputs and four outputs, 2x6 two and six, and 3x6 three and six.
    if (m_variant == Report4x8) {
        inputs = DataDefine::layoutInputs(m_layoutCode);
        outputs = DataDefine::layoutOutputs(m_layoutCode);
        m_columns.push_back({"Args", kLabelWidth, Align::Left});
    } else {
        inputs = m_variant == Report3x6 ? 3 : 2;
        outputs = m_variant == Report2x4 ? 4 : 6;
        m_columns.push_back({"", kLabelWidth, Align::Left});
    }
    for (int n = 0; n < inputs; ++n) {
        const std::string title = m_variant == Report4x8 ? "Input " + DataDefine::inputLetter(n)
                                                         : "CH_" + DataDefine::inputLetter(n);
        m_columns.push_back({title, kChannelWidth, Align::Centre});
        // m_channels lists the channel columns in the same order as m_columns after its label
        // column, inputs first, so cell n+1 of a row belongs to m_channels[n].
        m_channels.push_back({true, n});
    }
    for (int n = 0; n < outputs; ++n) {
        const std::string title = m_variant == Report4x8 ? "Output" + DataDefine::outputDigit(n)
                                                         : "CH_" + DataDefine::outputDigit(n);
        m_columns.push_back({title, kChannelWidth, Align::Centre});
        m_channels.push_back({false, n});
    }
}

void CListingTable::buildHeader(const CAudio_Data &program)
{
    // Indexed by the variant number, for the short variants only; the 4x8 header takes the
    // layout's window title instead.
    static const char *const kShortModels[] = {"QV_24", "QV_26", "QV_36"};
    std::string firstLine;
    if (m_variant == Report4x8)
        firstLine = std::string("Driver Type") + kFullWidthColon + DataDefine::windowTitle(m_layoutCode);
    else
        firstLine = std::string("QVDriver Type") + kFullWidthColon + kShortModels[m_variant];
    // The header's two lines are joined with CR LF.
    m_header = firstLine + "\r\n" + "Program Name:" + program.name;
}

void CListingTable::buildRows(const CAudio_Data &program)
{
    std::vector<RowSpec> specs = m_variant == Report4x8 ? fullRows(m_layoutCode) : shortRows();
    // Without the C/D source rows the 4x8 listing keeps one more, unlabelled row at the end.
    if (m_variant == Report4x8 && m_layoutCode != DataDefine::kLayout48)
        specs.push_back({"", Field::Blank, 0});

    m_rows.reserve(specs.size());
    // Each row starts with its label cell, then one cell per channel column, so every row has as
    // many cells as m_columns has columns.
    for (const RowSpec &spec : specs) {
        std::vector<std::string> cells;
        cells.reserve(m_columns.size());
        cells.push_back(spec.label);
        for (const Channel &channel : m_channels)
            cells.push_back(channel.isInput ? inputCell(program, channel.index, spec)
                                            : outputCell(program.output(channel.index), spec));
        m_rows.push_back(std::move(cells));
    }
}
