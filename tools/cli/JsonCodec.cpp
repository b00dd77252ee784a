#include "JsonCodec.h"

#include "JsonObjectReader.h"
#include "JsonObjectWriter.h"

#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

namespace {

constexpr int kNameChars = DataDefine::kChannelNameLength;
constexpr int kAnyLength = -1;

// One list of fields per record, in file order; V is a CJsonObjectWriter (R const) or a
// CJsonObjectReader (R mutable).

template <typename V, typename R>
void visitFilter(V &v, R &f)
{
    v.integer("type", f.type);
    v.integer("freq", f.freq);
    v.integer("freqShadow", f.freqShadow);
    v.real("gain", f.gain);
    v.integer("bypass", f.bypass);
    v.real("bandwidth", f.bandwidth);
    v.integer("family", f.family);
    v.integer("slope", f.slope);
    v.integer("bandId", f.bandId);
}

template <typename V, typename R>
void visitFilters(V &v, R &eq)
{
    v.objects("filters", eq.count(), [&](auto &child, int i) { visitFilter(child, eq.filter(i)); });
}

template <typename V, typename R>
void visitInput(V &v, R &in)
{
    v.bytes("name", in.name, kNameChars);
    v.integer("onFlag", in.onFlag);
    v.integer("polarity", in.polarity);
    v.integer("delay", in.delay);
    v.integer("gain", in.gain);
    v.integer("inSelect", in.inSelect);
    v.integer("inAux", in.inAux);
    v.integer("gateThreshold", in.gateThreshold);
    v.integer("gateOff", in.gateOff);
    v.integer("mainCode", in.mainCode);
    v.integer("index", in.index);
    visitFilters(v, in.eq);
}

template <typename V, typename R>
void visitOutput(V &v, R &out)
{
    v.bytes("name", out.name, kNameChars);
    v.integer("outAux", out.outAux);
    v.integer("nameCode", out.nameCode);
    v.integer("onFlag", out.onFlag);
    v.integer("gain", out.gain);
    v.integer("polarity", out.polarity);
    v.integer("sourceMask", out.sourceMask);
    v.integer("delay", out.delay);
    v.integer("mainCode", out.mainCode);
    v.integer("outAux2", out.outAux2);
    v.integer("limThreshold", out.limThreshold);
    v.integer("limAttack", out.limAttack);
    v.integer("limRelease", out.limRelease);
    v.integer("clipLimit", out.clipLimit);
    v.integer("compRatio", out.compRatio);
    v.integer("dynType", out.dynType);
    v.integer("dynTiming", out.dynTiming);
    v.integer("dynCode", out.dynCode);
    v.integer("index", out.index);
    visitFilters(v, out.eq);
}

template <typename V, typename P>
void visitProgram(V &v, P &program)
{
    v.bytes("name", program.name, kAnyLength);
    v.objects("inputs", DataDefine::kInputCount, [&](auto &child, int i) { visitInput(child, program.input(i)); });
    v.objects("outputs", DataDefine::kOutputCount, [&](auto &child, int i) { visitOutput(child, program.output(i)); });
}

// ---- device data file records ----

template <typename V, typename R>
void visitBand(V &v, R &band)
{
    v.integer("gainCode", band.gainCode);
    v.integer("freqHz", band.freqHz);
    v.integer("bandwidthCode", band.bandwidthCode);
    v.integer("slope", band.slope);
    v.integer("type", band.type);
}

template <typename V, typename R>
void visitCrossover(V &v, R &crossover)
{
    v.integer("freqHz", crossover.freqHz);
    v.integer("family", crossover.family);
    v.integer("slope", crossover.slope);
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
    v.integer("delay", in.delay);
    v.integer("gain", in.gain);
    v.integer("inSelect", in.inSelect);
    v.integer("inAux", in.inAux);
    v.object("highPass", [&](auto &child) { visitCrossover(child, in.highPass); });
    v.object("lowPass", [&](auto &child) { visitCrossover(child, in.lowPass); });
    v.integer("gateThreshold", in.gateThreshold);
    v.integer("gateOff", in.gateOff);
    v.bytes("name", in.name, kNameChars);
}

template <typename V, typename R>
void visitDeviceOutput(V &v, R &out)
{
    visitBands(v, out.bands);
    v.integer("onFlag", out.onFlag);
    v.integer("polarity", out.polarity);
    v.integer("delay", out.delay);
    v.integer("gain", out.gain);
    v.integer("sourceMask", out.sourceMask);
    v.integer("spare", out.spare);
    v.object("highPass", [&](auto &child) { visitCrossover(child, out.highPass); });
    v.object("lowPass", [&](auto &child) { visitCrossover(child, out.lowPass); });
    v.integer("limThreshold", out.limThreshold);
    v.integer("limAttack", out.limAttack);
    v.integer("limRelease", out.limRelease);
    v.integer("clipLimit", out.clipLimit);
    v.integer("compRatio", out.compRatio);
    v.integer("dynType", out.dynType);
    v.integer("dynTiming", out.dynTiming);
    v.bytes("name", out.name, kNameChars);
}

template <typename V, typename P>
void visitDeviceProgram(V &v, P &program)
{
    v.bytes("name", program.name, kAnyLength);
    v.objects("inputs", DataDefine::kInputCount,
              [&](auto &child, int i) { visitDeviceInput(child, program.inputs[i]); });
    v.objects("outputs", DataDefine::kOutputCount,
              [&](auto &child, int i) { visitDeviceOutput(child, program.outputs[i]); });
}

/// A channel's index byte must name its own position: the preset reader refuses others.
template <typename Channel>
void checkIndex(const Channel &channel, int position, const char *side, QStringList &errors)
{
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
    writer.objects("programs", CDeviceStore::kSlots,
                   [&](CJsonObjectWriter &child, int i) { visitDeviceProgram(child, store.slot(i + 1)); });
    return writer.json();
}

QStringList CJsonCodec::presetFromJson(const QJsonObject &json, CAudio_Data &program)
{
    QStringList errors;
    CJsonObjectReader reader(json, QString(), errors);
    reader.expectString("format", QLatin1String(kPresetFormat));
    visitProgram(reader, program);
    reader.finish();
    for (int i = 0; i < DataDefine::kInputCount; ++i)
        checkIndex(program.input(i), i, "inputs", errors);
    for (int i = 0; i < DataDefine::kOutputCount; ++i)
        checkIndex(program.output(i), i, "outputs", errors);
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

QStringList CJsonCodec::dataFromJson(const QJsonObject &json, CDeviceStore &store)
{
    QStringList errors;
    CJsonObjectReader reader(json, QString(), errors);
    reader.expectString("format", QLatin1String(kDataFormat));
    reader.objects("programs", CDeviceStore::kSlots,
                   [&](CJsonObjectReader &child, int i) { visitDeviceProgram(child, store.slot(i + 1)); });
    reader.finish();
    return errors;
}

QString CJsonCodec::formatOf(const QJsonObject &json)
{
    return json.value(QLatin1String("format")).toString();
}
