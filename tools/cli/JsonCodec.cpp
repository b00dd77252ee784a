/*
 * Converts presets (CAudio_Data) and device stores to and from JSON with one visit template per
 * record type. Each template is instantiated with a CJsonObjectWriter to read a const record into
 * JSON, or with a CJsonObjectReader to fill a mutable record from JSON and collect errors. Because
 * the same function drives both directions, field names, order and range fields match exactly in
 * dump and restore. Decoding first checks the "format" string, then visits the fields and calls
 * finish on the reader. For presets it then checks each channel's index and recomputes every
 * filter only if no error was found. An empty returned list means success.
 */
#include "JsonCodec.h"

#include "JsonObjectReader.h"
#include "JsonObjectWriter.h"

#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

namespace {

// Width of every name field, in bytes, for channels and programs alike.
constexpr int kNameChars = DataDefine::kChannelNameLength;
using Field = CUnitRanges::Field;

// The band ids and parameter-group codes address the unit's parameters in every frame a
// channel sends; each has one value per place.
constexpr uint8_t kInputMainCode = 8;
constexpr uint8_t kOutputNameCode = 9;
constexpr uint8_t kOutputMainCode = 6;
constexpr uint8_t kOutputDynCode = 8;
// Crossover filters carry these ids in bandId in place of a band position: 9 on inputs and 7 on
// outputs.
constexpr int kInputCrossoverId = 9;
constexpr int kOutputCrossoverId = 7;

// One list of fields per record, in file order; V is a CJsonObjectWriter (R const) or a
// CJsonObjectReader (R mutable).

/// An EQ band (bandId its position) or a crossover filter (type 3 or 4, the channel's id).
template <typename V, typename R>
void visitFilter(V &v, R &f, int position, int bands, int crossoverId)
{
    // bands is the filter count less two, so with 12 filters positions 0..9 are EQ bands, 10 is
    // the high-pass and 11 is the low-pass crossover.
    const bool band = position < bands;
    if (band)
        v.ranged("type", f.type, Field::BandType);
    else
        v.fixed("type", f.type, position == bands ? int{CFilter::HighPass} : int{CFilter::LowPass});
    // Bands and crossovers are checked against different frequency ranges.
    v.ranged("freq", f.freq, band ? Field::BandFreq : Field::CrossoverFreq);
    v.integer("freqShadow", f.freqShadow);
    v.bandGain("gain", f.gain);
    v.integer("bypass", f.bypass);
    v.bandwidth("bandwidth", f.bandwidth);
    v.ranged("family", f.family, Field::CrossoverFamily);
    v.ranged("slope", f.slope, band ? Field::BandSlope : Field::CrossoverSlope);
    // A band's id is fixed to its position in the list and a crossover's id to the channel's
    // crossover id.
    v.fixed("bandId", f.bandId, band ? position : crossoverId);
}

template <typename V, typename R>
void visitFilters(V &v, R &eq, int crossoverId)
{
    // The number of filters comes from the record's own eq, not from the JSON.
    v.objects("filters", eq.count(),
              [&](auto &child, int i) { visitFilter(child, eq.filter(i), i, eq.count() - 2, crossoverId); });
}

template <typename V, typename R>
void visitInput(V &v, R &in)
{
    // In preset channels the name comes first; in device records it comes last, following each
    // record's file order.
    v.bytes("name", in.name, kNameChars);
    v.integer("onFlag", in.onFlag);
    v.integer("polarity", in.polarity);
    v.ranged("delay", in.delay, Field::Delay);
    v.ranged("gain", in.gain, Field::InputGain);
    v.integer("inSelect", in.inSelect);
    v.integer("inAux", in.inAux);
    v.ranged("gateThreshold", in.gateThreshold, Field::GateThreshold);
    v.integer("gateOff", in.gateOff);
    v.fixed("mainCode", in.mainCode, kInputMainCode);
    v.integer("index", in.index);
    visitFilters(v, in.eq, kInputCrossoverId);
}

template <typename V, typename R>
void visitOutput(V &v, R &out)
{
    v.bytes("name", out.name, kNameChars);
    v.integer("outAux", out.outAux);
    v.fixed("nameCode", out.nameCode, kOutputNameCode);
    v.integer("onFlag", out.onFlag);
    v.ranged("gain", out.gain, Field::OutputGain);
    v.integer("polarity", out.polarity);
    v.integer("sourceMask", out.sourceMask);
    v.ranged("delay", out.delay, Field::Delay);
    v.fixed("mainCode", out.mainCode, kOutputMainCode);
    v.integer("outAux2", out.outAux2);
    v.ranged("limThreshold", out.limThreshold, Field::LimThreshold);
    v.ranged("limAttack", out.limAttack, Field::LimAttack);
    v.ranged("limRelease", out.limRelease, Field::LimRelease);
    v.ranged("clipLimit", out.clipLimit, Field::ClipLimit);
    v.ranged("compRatio", out.compRatio, Field::CompRatio);
    v.ranged("dynType", out.dynType, Field::DynType);
    v.ranged("dynTiming", out.dynTiming, Field::DynTiming);
    v.fixed("dynCode", out.dynCode, kOutputDynCode);
    v.integer("index", out.index);
    visitFilters(v, out.eq, kOutputCrossoverId);
}

template <typename V, typename P>
void visitProgram(V &v, P &program)
{
    v.shownText("name", program.name, kNameChars);
    // Channel counts come from DataDefine, so the JSON arrays must have exactly these lengths for
    // the records to line up.
    v.objects("inputs", DataDefine::kInputCount, [&](auto &child, int i) { visitInput(child, program.input(i)); });
    v.objects("outputs", DataDefine::kOutputCount, [&](auto &child, int i) { visitOutput(child, program.output(i)); });
}

// ---- device data file records ----

template <typename V, typename R>
void visitBand(V &v, R &band)
{
    // Device bands store gain and bandwidth as index codes, unlike the preset filters, which use
    // bandGain and bandwidth.
    v.ranged("gainCode", band.gainCode, Field::BandGainIndex);
    v.ranged("freqHz", band.freqHz, Field::BandFreq);
    v.ranged("bandwidthCode", band.bandwidthCode, Field::BandwidthIndex);
    v.ranged("slope", band.slope, Field::BandSlope);
    v.ranged("type", band.type, Field::BandType);
}

template <typename V, typename R>
void visitCrossover(V &v, R &crossover)
{
    v.ranged("freqHz", crossover.freqHz, Field::CrossoverFreq);
    v.ranged("family", crossover.family, Field::CrossoverFamily);
    v.ranged("slope", crossover.slope, Field::CrossoverSlope);
}

template <typename V, typename Bands>
void visitBands(V &v, Bands &bands)
{
    v.objects("bands", static_cast<int>(bands.size()), [&](auto &child, int i) { visitBand(child, bands[i]); });
}

template <typename V, typename R>
void visitDeviceInput(V &v, R &in)
{
    visitBands(v, in.bands);
    v.integer("onFlag", in.onFlag);
    v.integer("polarity", in.polarity);
    v.ranged("delay", in.delay, Field::Delay);
    v.ranged("gain", in.gain, Field::InputGain);
    v.integer("inSelect", in.inSelect);
    v.integer("inAux", in.inAux);
    v.object("highPass", [&](auto &child) { visitCrossover(child, in.highPass); });
    v.object("lowPass", [&](auto &child) { visitCrossover(child, in.lowPass); });
    v.ranged("gateThreshold", in.gateThreshold, Field::GateThreshold);
    v.integer("gateOff", in.gateOff);
    v.bytes("name", in.name, kNameChars);
}

template <typename V, typename R>
void visitDeviceOutput(V &v, R &out)
{
    visitBands(v, out.bands);
    v.integer("onFlag", out.onFlag);
    v.integer("polarity", out.polarity);
    v.ranged("delay", out.delay, Field::Delay);
    v.ranged("gain", out.gain, Field::OutputGain);
    v.integer("sourceMask", out.sourceMask);
    v.integer("spare", out.spare);
    v.object("highPass", [&](auto &child) { visitCrossover(child, out.highPass); });
    v.object("lowPass", [&](auto &child) { visitCrossover(child, out.lowPass); });
    v.integer("limThreshold", out.limThreshold); // a stored program's, kept as it was stored
    v.ranged("limAttack", out.limAttack, Field::LimAttack);
    v.ranged("limRelease", out.limRelease, Field::LimRelease);
    v.ranged("clipLimit", out.clipLimit, Field::ClipLimit);
    v.ranged("compRatio", out.compRatio, Field::CompRatio);
    v.ranged("dynType", out.dynType, Field::DynType);
    v.ranged("dynTiming", out.dynTiming, Field::DynTiming);
    v.bytes("name", out.name, kNameChars);
}

template <typename V, typename P>
void visitDeviceProgram(V &v, P &program)
{
    v.shownText("name", program.name, kNameChars);
    v.objects("inputs", DataDefine::kInputCount,
              [&](auto &child, int i) { visitDeviceInput(child, program.inputs[i]); });
    v.objects("outputs", DataDefine::kOutputCount,
              [&](auto &child, int i) { visitDeviceOutput(child, program.outputs[i]); });
}

/// A channel's index byte must name its own position: the preset reader refuses others.
template <typename Channel>
void checkIndex(const Channel &channel, int position, const char *side, QStringList &errors)
{
    // For example, output 3 with any other index adds "outputs[3].index: must be 3".
    if (channel.index != position)
        errors << QStringLiteral("%1[%2].index: must be %2").arg(QLatin1String(side)).arg(position);
}

} // namespace

QJsonObject CJsonCodec::presetToJson(const CAudio_Data &program)
{
    CJsonObjectWriter writer;
    writer.text("format", QLatin1String(kPresetFormat));
    visitProgram(writer, program);
    return writer.json();
}

QJsonObject CJsonCodec::dataToJson(const CDeviceStore &store)
{
    CJsonObjectWriter writer;
    writer.text("format", QLatin1String(kDataFormat));
    // JSON element i holds store slot i + 1, so slot numbers start at 1.
    writer.objects("programs", CDeviceStore::kSlots,
                   [&](CJsonObjectWriter &child, int i) { visitDeviceProgram(child, store.slot(i + 1)); });
    return writer.json();
}

QStringList CJsonCodec::presetFromJson(const QJsonObject &json, CAudio_Data &program, QStringList *warnings)
{
    QStringList errors;
    CJsonObjectReader reader(json, QString(), errors, warnings);
    reader.expectString("format", QLatin1String(kPresetFormat));
    visitProgram(reader, program);
    // finish runs after every field has been visited, and its errors go to the same list as the
    // index checks below.
    reader.finish();
    for (int i = 0; i < DataDefine::kInputCount; ++i)
        checkIndex(program.input(i), i, "inputs", errors);
    for (int i = 0; i < DataDefine::kOutputCount; ++i)
        checkIndex(program.output(i), i, "outputs", errors);
    // Filters are recomputed only when decoding was clean, so a program with rejected fields is
    // never processed further.
    if (errors.isEmpty()) {
        for (int i = 0; i < DataDefine::kInputCount; ++i)
            for (int f = 0; f < program.input(i).eq.count(); ++f)
                program.input(i).eq.filter(f).recompute();
        for (int i = 0; i < DataDefine::kOutputCount; ++i)
            for (int f = 0; f < program.output(i).eq.count(); ++f)
                program.output(i).eq.filter(f).recompute();
    }
    return errors;
}

QStringList CJsonCodec::dataFromJson(const QJsonObject &json, CDeviceStore &store, QStringList *warnings)
{
    QStringList errors;
    CJsonObjectReader reader(json, QString(), errors, warnings);
    reader.expectString("format", QLatin1String(kDataFormat));
    reader.objects("programs", CDeviceStore::kSlots,
                   [&](CJsonObjectReader &child, int i) { visitDeviceProgram(child, store.slot(i + 1)); });
    reader.finish();
    return errors;
}

QString CJsonCodec::formatOf(const QJsonObject &json)
{
    // A missing or non-string "format" gives an empty string, which matches neither format
    // constant.
    return json.value(QLatin1String("format")).toString();
}
