/*
 * Implements the response and curve commands, which print dB levels on the fixed frequency grid.
 * response checks each option against the unit's ranges, fills one CFilter, recomputes it and
 * prints its response. curve loads a preset and prints the summed EQ of an input, or the summed EQ
 * and crossover of an output. Both pass their arrays to formatResponse, which writes one
 * tab-separated line per grid point.
 */
#include "ResponseCommands.h"

#include "CliCommandTable.h"
#include "CliFiles.h"
#include "CliParser.h"

#include "dsp/Filter.h"
#include "model/Audio_Data.h"

#include <QLocale>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <memory>

namespace {

// Ranges the unit accepts for one filter.
constexpr int kMaxType = CFilter::LowPass;
constexpr int kMinFreqHz = 20;
constexpr int kMaxFreqHz = 20000;
constexpr double kMinGainDb = -30.0;
constexpr double kMaxGainDb = 15.0;
constexpr double kMinBandwidthOct = 0.05;
constexpr double kMaxBandwidthOct = 3.0;
constexpr int kMaxFamily = CFilter::Butterworth;
constexpr int kMaxCrossoverSlope = 3; // 12, 18, 24, 48 dB per octave
constexpr int kMaxShelfSlope = 1;     // 6, 12 dB per octave

/// The bandwidth index nearest to oct on the model's scale: a typed 0.29 is 0.29, where the
/// unit's truncating rule would give 0.28 for a value stored as 0.28999...
int nearestBandwidthIndex(double oct, int modelCode)
{
    // Coarse scale: index k is 0.05·(k+1) octaves. For 0.29, 0.29 / 0.05 = 5.8 rounds to 6, and
    // minus 1 gives index 5, that is 0.30; 3.0 gives 59, the top index.
    if (DataDefine::usesCoarseScale(modelCode))
        return std::clamp(static_cast<int>(std::lround(oct / 0.05)) - 1, 0, 59);
    // Fine scale: index k is 0.05 + 0.01·k. For 0.29, (0.29 - 0.05) / 0.01 comes to about 24, and
    // rounding rather than truncating keeps a quotient like 23.9999 at 24; 3.0 gives 295.
    return std::clamp(static_cast<int>(std::lround((oct - 0.05) / 0.01)), 0, 295);
}

} // namespace

void CResponseCommands::registerInto(CCliCommandTable &table)
{
    table.add(QStringLiteral("response"), QStringLiteral("print the response of one filter"),
              [this](const QStringList &a) { return runResponse(a); });
    table.add(QStringLiteral("curve"), QStringLiteral("print the summed response of a channel of a preset"),
              [this](const QStringList &a) { return runCurve(a); });
}

std::string CResponseCommands::formatResponse(const Response &levels)
{
    std::string text;
    // Reserved up front at about 20 characters per line, so appending rarely reallocates.
    text.reserve(levels.size() * 20);
    for (std::size_t i = 0; i < levels.size(); ++i) {
        // The shortest form that reads back as the same double, in 'f' notation, so 1000 prints
        // with no fraction or exponent.
        text += QString::number(DataDefine::kFreqGrid[i], 'f', QLocale::FloatingPointShortest).toStdString();
        const std::string level = DataDefine::format("%.6f", levels[i]);
        // a level that rounds to zero from below is zero, not "-0.000000"
        text += '\t';
        // A level such as -0.0000004 formats as "-0.000000"; comparing the finished text catches
        // every such case.
        text += level == "-0.000000" ? "0.000000" : level;
        text += '\n';
    }
    return text;
}

int CResponseCommands::runResponse(const QStringList &arguments)
{
    CCliParser parser(
        m_io, QStringLiteral("response"),
        QStringLiteral("--type N --freq HZ [--gain DB] [--bandwidth OCT] [--family N] [--slope N] [--bypass 0|1] [--model N]"),
        QStringLiteral("Prints the magnitude response of one filter: 241 lines of grid frequency and level in dB.\n"
                       "Gain and bandwidth are taken to the unit's steps (0.1 dB; 0.01 octave, or 0.05 with models 0 and 2)."));
    parser.addOption({QStringLiteral("type"),
                      QStringLiteral("0 peaking (PEQ), 1 low shelf, 2 high shelf, 3 high-pass, 4 low-pass."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("freq"), QStringLiteral("Frequency in Hz, 20..20000."), QStringLiteral("HZ")});
    parser.addOption({QStringLiteral("gain"), QStringLiteral("Band gain in dB, -30..15 (default 0: the band is off)."),
                      QStringLiteral("DB")});
    parser.addOption({QStringLiteral("bandwidth"),
                      QStringLiteral("Peaking bandwidth in octaves, 0.05..3 (default 0.05)."), QStringLiteral("OCT")});
    parser.addOption({QStringLiteral("family"),
                      QStringLiteral("Crossover: 0 L_R (default), 1 Bessel, 2 BTWorth."), QStringLiteral("N")});
    parser.addOption({QStringLiteral("slope"),
                      QStringLiteral("Crossover: 0..3 = 12, 18, 24, 48 dB/oct; shelf: 0 = 6, 1 = 12 dB/oct (default 0)."),
                      QStringLiteral("N")});
    parser.addOption({QStringLiteral("bypass"),
                      QStringLiteral("1 switches a band off; a band at 0 dB is always off."), QStringLiteral("0|1")});
    parser.addOption({QStringLiteral("model"),
                      QStringLiteral("Model code 0, 2 or 3 (default); selects the bandwidth steps."), QStringLiteral("N")});
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;

    // type and freq have no defaults, so their absence is checked before the range checks below.
    if (!parser.isSet(QStringLiteral("type")))
        return parser.usageError(QStringLiteral("--type is required"));
    if (!parser.isSet(QStringLiteral("freq")))
        return parser.usageError(QStringLiteral("--freq is required"));
    // Each default stands for an option not given. The chain below stops at the first option out
    // of range and returns the usage code.
    int type = 0, freq = 0, family = 0, slope = 0, bypass = 0, model = DataDefine::kModelDefault;
    double gainDb = 0.0, bandwidthOct = kMinBandwidthOct;
    if (!parser.intOption(QStringLiteral("type"), 0, kMaxType, type)
        || !parser.intOption(QStringLiteral("freq"), kMinFreqHz, kMaxFreqHz, freq)
        || !parser.doubleOption(QStringLiteral("gain"), kMinGainDb, kMaxGainDb, gainDb)
        || !parser.doubleOption(QStringLiteral("bandwidth"), kMinBandwidthOct, kMaxBandwidthOct, bandwidthOct)
        || !parser.intOption(QStringLiteral("family"), 0, kMaxFamily, family)
        || !parser.intOption(QStringLiteral("slope"), 0, kMaxCrossoverSlope, slope)
        || !parser.intOption(QStringLiteral("bypass"), 0, 1, bypass)
        || !parser.intOption(QStringLiteral("model"), 0, DataDefine::kModelDefault, model))
        return CliExit::kUsage;
    // Model 1 passes the 0..kModelDefault range check but is not a model code, so it is refused
    // separately.
    if (model == 1)
        return parser.usageError(QStringLiteral("--model: 1 is not a model code (0, 2 or 3)"));
    const bool shelf = type == CFilter::LowShelf || type == CFilter::HighShelf;
    // The slope check above allows 0..3 for every type. A shelf has only two steps, so 2 and 3 are
    // refused for it here.
    if (shelf && slope > kMaxShelfSlope)
        return parser.usageError(QStringLiteral("--slope: a shelf takes 0 (6 dB) or 1 (12 dB), not %1").arg(slope));

    CFilter filter;
    filter.setModelCode(model);
    filter.setType(type);
    // High-pass and low-pass are marked as not a band; the other types keep CFilter's default.
    if (type == CFilter::HighPass || type == CFilter::LowPass)
        filter.setIsBand(0);
    filter.setFrequency(freq);
    filter.setFamily(family);
    filter.setSlope(slope);
    // Bandwidth is rounded to the model's step before computing. For example, --bandwidth 0.123
    // with model 3 gives (0.123 - 0.05) / 0.01 = 7.3, so index 7, which is 0.12 octaves.
    filter.setBandwidthIndex(nearestBandwidthIndex(bandwidthOct, model));
    filter.setGainIndex(DataDefine::bandGainIndex(gainDb, false));
    // Bypass is written only when the option is given, so an unset option leaves the filter's own
    // bypass state.
    if (parser.isSet(QStringLiteral("bypass")))
        filter.setBypass(bypass);
    filter.recompute();
    m_io.out << formatResponse(filter.response);
    return CliExit::kOk;
}

int CResponseCommands::runCurve(const QStringList &arguments)
{
    CCliParser parser(m_io, QStringLiteral("curve"), QStringLiteral("FILE (--input A..D | --output 1..8)"),
                      QStringLiteral("Prints the summed filter response of one channel of a preset: the EQ bands "
                                     "of an input, the EQ bands and crossover of an output."));
    parser.addOption({QStringLiteral("input"), QStringLiteral("Input channel A, B, C or D."), QStringLiteral("A..D")});
    parser.addOption({QStringLiteral("output"), QStringLiteral("Output channel 1..8."), QStringLiteral("1..8")});
    parser.addPositional(QStringLiteral("FILE"), QStringLiteral("The preset (.dia24, .dia26, .dia36, .dia1)."));
    int exitCode = CliExit::kOk;
    if (!parser.parse(arguments, exitCode))
        return exitCode;

    const bool isInput = parser.isSet(QStringLiteral("input"));
    // Equal flags mean both or neither were given; exactly one must be.
    if (isInput == parser.isSet(QStringLiteral("output")))
        return parser.usageError(QStringLiteral("give one of --input and --output"));
    int channel = 0;
    if (isInput) {
        // Case and surrounding spaces are ignored, so " b " selects input B.
        const QString letter = parser.value(QStringLiteral("input")).trimmed().toUpper();
        if (letter.size() != 1 || letter.at(0) < QLatin1Char('A') || letter.at(0) > QLatin1Char('D'))
            return parser.usageError(QStringLiteral("--input: '%1' is not an input (A..D)").arg(parser.value(QStringLiteral("input"))));
        channel = letter.at(0).unicode() - 'A';
    } else {
        int output = 1;
        if (!parser.intOption(QStringLiteral("output"), 1, DataDefine::kOutputCount, output))
            return CliExit::kUsage;
        // Outputs are 1-based on the command line and 0-based in the model, so --output 8 is
        // channel 7.
        channel = output - 1;
    }
    const QString path = parser.positional().at(0);
    // A data file is rejected by its kind before loading; every other path is left to loadPreset.
    if (CCliFiles::kindOf(path) == CCliFiles::Kind::Data)
        return parser.usageError(QStringLiteral("%1 is a %2, not a preset")
                                     .arg(path, CCliFiles::kindDescription(CCliFiles::Kind::Data)));

    auto program = std::make_unique<CAudio_Data>();
    QString message;
    QStringList warnings;
    if (!CCliFiles::loadPreset(path, *program, message, &warnings))
        return parser.fileError(message);
    // Warnings do not stop the command: they are reported on standard error and the curve is still
    // printed.
    CCliFiles::reportWarnings(m_io.err, "curve", warnings);
    // An input sums only its EQ bands; an output sums everything, EQ and crossover.
    const Response levels = isInput ? program->input(channel).eq.sumBands() : program->output(channel).eq.sumAll();
    m_io.out << formatResponse(levels);
    return CliExit::kOk;
}
