// dump and restore: a restored dump is the same file byte for byte, and restore refuses
// any field that does not fit the file, naming it, without writing anything.
#include "CliRunner.h"

#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QVariant>

#include <gtest/gtest.h>

#include <memory>

namespace {

/// A program with every kind of field away from its default: names with bytes above 127
/// and a program name long enough for the 0xFF length prefix, odd doubles, words the unit
/// keeps, dynamics, crossovers and shelves.
std::unique_ptr<CAudio_Data> showProgram()
{
    auto p = std::make_unique<CAudio_Data>();
    p->name = std::string(300, 'x') + "\xB2\xE2\xCA\xD4";
    for (int i = 0; i < DataDefine::kInputCount; ++i) {
        CAudio_InData &in = p->input(i);
        in.name = i == 0 ? "\xC7\xB0\xD6\xC3\xD2\xF4\xCF\xE4" : "";
        in.onFlag = 1;
        // Polarity alternates across inputs and the delay counts down from 52800, so channels
        // restored in the wrong place would not match byte for byte.
        in.polarity = static_cast<uint8_t>(i & 1);
        in.delay = 52800u - static_cast<uint32_t>(i);
        in.gain = 123 + i;
        in.inSelect = 1;
        // 0x7FFFFFFF, the largest int32 value, must come back unchanged.
        in.inAux = 0x7FFFFFFF;
        in.gateThreshold = 90;
        in.gateOff = 0;
        CFilter &band = in.eq.filter(i);
        band.type = CFilter::HighShelf;
        band.freq = 12345;
        band.gain = 0.1 + 0.2; // not a short decimal
        band.bypass = 0;
        // 1/3 has no exact decimal form, so a byte-for-byte round trip needs the dump to carry the
        // double's full precision.
        band.bandwidth = 1.0 / 3.0;
        band.slope = 1;
        in.eq.highPass().freq = 80;
        in.eq.highPass().family = CFilter::Bessel;
        in.eq.highPass().slope = 3;
    }
    for (int i = 0; i < DataDefine::kOutputCount; ++i) {
        CAudio_OutData &out = p->output(i);
        out.name = "Out " + std::to_string(i);
        // A negative word that must come back negative.
        out.outAux = -5;
        out.onFlag = 1;
        out.gain = 1;
        out.polarity = 1;
        out.sourceMask = 0xFF;
        out.delay = 52800 - i; // the unit's longest, and just below it
        out.outAux2 = 42;
        out.limThreshold = 1;
        out.limAttack = 106;
        out.limRelease = 5;
        out.clipLimit = 100;
        out.compRatio = 7;
        out.dynType = 1;
        out.dynTiming = 1;
        // Band 5 of each output at −29.9 dB, just inside the −30..+15 dB range restore checks.
        out.eq.filter(5).gain = -29.9;
        out.eq.filter(5).bypass = 0;
        out.eq.filter(5).freqShadow = 999;
        // Differs per output: output index 7 gets 2507, the value the dump test reads for output
        // 7.
        out.eq.lowPass().freq = 2500 + i;
        out.eq.lowPass().family = CFilter::Butterworth;
    }
    return p;
}

std::unique_ptr<CDeviceStore> showStore()
{
    auto store = std::make_unique<CDeviceStore>();
    // Slots are numbered from 1 to kSlots while the dump lists them from index 0, so slot 30 is
    // programs[29].
    for (int k = 1; k <= CDeviceStore::kSlots; ++k) {
        CDeviceProgram &slot = store->slot(k);
        // Odd slots get a plain name, even slots a name of bytes above 127.
        slot.name = k % 2 ? "Slot " + std::to_string(k) : std::string("\xD2\xF4\xC0\xD6");
        for (int i = 0; i < DataDefine::kInputCount; ++i) {
            CDeviceInRecord &in = slot.inputs[i];
            in.name = "In" + std::to_string(k);
            // Gain code 450 is the top of the 0..450 range restore accepts for band gain codes.
            in.bands[i].gainCode = 450;
            in.bands[i].freqHz = static_cast<uint16_t>(100 * k);
            in.bands[i].bandwidthCode = 295;
            in.bands[i].type = 2;
            in.bands[i].slope = 1;
            in.delay = 52800;
            in.gain = static_cast<uint16_t>(k);
            in.inAux = 0xAB;
            in.highPass = {250, 2, 3};
            in.gateOff = 0;
        }
        for (int i = 0; i < DataDefine::kOutputCount; ++i) {
            CDeviceOutRecord &out = slot.outputs[i];
            out.name = "Box_" + std::to_string(i + 1);
            out.spare = static_cast<uint8_t>(0xF0 + i); // kept through every round trip
            out.sourceMask = static_cast<uint8_t>(i);
            // 65535, the largest uint16 value.
            out.limThreshold = 65535;
            out.dynTiming = 1;
            // 3000 plus the slot number, so slot 30 reads 3030 in the dump test.
            out.lowPass = {static_cast<uint16_t>(3000 + k), 1, 2};
        }
    }
    return store;
}

/// Replaces (or removes, with an invalid value) the member at a path of keys and indices.
QJsonValue edited(const QJsonValue &node, const QVariantList &path, const QJsonValue &value, int depth = 0)
{
    // Recursion ends once every step of the path is used, and value takes the node's place.
    if (depth == path.size())
        return value;
    const QVariant &step = path.at(depth);
    // An int step indexes an array; any other step is an object key. Each level is rebuilt from a
    // copy and returned, so the caller's JSON is left as it was.
    if (step.typeId() == QMetaType::Int) {
        QJsonArray array = node.toArray();
        array[step.toInt()] = edited(array.at(step.toInt()), path, value, depth + 1);
        return array;
    }
    QJsonObject object = node.toObject();
    const QString key = step.toString();
    // An Undefined value at the last key deletes the member instead of storing it, which is how a
    // case makes a field missing.
    if (depth + 1 == path.size() && value.isUndefined())
        object.remove(key);
    else
        object[key] = edited(object.value(key), path, value, depth + 1);
    return object;
}

// gtest builds a new fixture for each test, so every test has its own CCliRunner.
class CliDumpRestore : public ::testing::Test {
protected:
    /// dump, then restore into another file of the same kind; returns the restored bytes.
    QByteArray roundTrip(const QString &file, const QString &restored)
    {
        // The dump's standard output becomes dump.json for restore; EXPECT is used because the
        // helper returns a value.
        const CCliRun dump = cli.run({"dump", file});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        cli.writeFile("dump.json", QByteArray::fromStdString(dump.out));
        const CCliRun restore = cli.run({"restore", "dump.json", restored});
        EXPECT_EQ(restore.exitCode, 0) << restore.err;
        return cli.readFile(restored);
    }
    QJsonObject dumpOf(const QString &file)
    {
        const CCliRun dump = cli.run({"dump", file});
        EXPECT_EQ(dump.exitCode, 0) << dump.err;
        // A parse failure gives an empty object, which makes the callers' field checks fail.
        return QJsonDocument::fromJson(QByteArray::fromStdString(dump.out)).object();
    }
    CCliRunner cli;
};

TEST_F(CliDumpRestore, PresetComesBackByteForByte)
{
    ASSERT_TRUE(CPresetFile::save(cli.path("show.dia1").toStdString(), *showProgram()).ok());
    const QByteArray original = cli.readFile("show.dia1");
    ASSERT_GT(original.size(), 5095);
    // The restored bytes must equal the file saved straight from the model.
    EXPECT_EQ(roundTrip("show.dia1", "back.dia1"), original);
    // the factory preset too, and through another preset extension
    ASSERT_EQ(cli.run({"new", "factory.dia36"}).exitCode, 0);
    // The bytes must match factory.dia36 though the name ends in upper-case .DIA24, so restore
    // takes either case and another preset extension.
    EXPECT_EQ(roundTrip("factory.dia36", "back.DIA24"), cli.readFile("factory.dia36"));
}

TEST_F(CliDumpRestore, DataFileComesBackByteForByte)
{
    ASSERT_TRUE(CDataFile::save(cli.path("store.add").toStdString(), *showStore()).ok());
    const QByteArray original = cli.readFile("store.add");
    ASSERT_GT(original.size(), static_cast<qsizetype>(CDataFile::kEmptyNamesSize));
    // A .add file restored under a .dat26 name must come back identical.
    EXPECT_EQ(roundTrip("store.add", "back.dat26"), original);
}

TEST_F(CliDumpRestore, DumpShowsTheFieldsByName)
{
    ASSERT_TRUE(CPresetFile::save(cli.path("show.dia1").toStdString(), *showProgram()).ok());
    const QJsonObject preset = dumpOf("show.dia1");
    EXPECT_EQ(preset["format"].toString(), "preset");
    const QJsonObject input = preset["inputs"].toArray().at(0).toObject();
    // Each name byte appears as the character of the same number, which is how bytes above 127
    // pass through the JSON.
    EXPECT_EQ(input["name"].toString(), QString::fromLatin1("\xC7\xB0\xD6\xC3\xD2\xF4\xCF\xE4"));
    EXPECT_EQ(input["delay"].toInteger(), 52800);
    EXPECT_EQ(input["filters"].toArray().size(), 10);
    EXPECT_DOUBLE_EQ(input["filters"].toArray().at(0).toObject()["gain"].toDouble(), 0.1 + 0.2);
    const QJsonObject output = preset["outputs"].toArray().at(7).toObject();
    // Output index 7's delay, 52800 − 7.
    EXPECT_EQ(output["delay"].toInteger(), 52793);
    EXPECT_EQ(output["filters"].toArray().at(7).toObject()["freq"].toInt(), 2507);

    ASSERT_TRUE(CDataFile::save(cli.path("store.dat24").toStdString(), *showStore()).ok());
    const QJsonObject data = dumpOf("store.dat24");
    EXPECT_EQ(data["format"].toString(), "data");
    // 30 programs, one per slot; slot 30's fourth output has spare 0xF0 + 3 and low-pass 3000 +
    // 30.
    ASSERT_EQ(data["programs"].toArray().size(), 30);
    const QJsonObject slot30 = data["programs"].toArray().at(29).toObject();
    EXPECT_EQ(slot30["outputs"].toArray().at(3).toObject()["spare"].toInt(), 0xF3);
    EXPECT_EQ(slot30["outputs"].toArray().at(3).toObject()["lowPass"].toObject()["freqHz"].toInt(), 3030);
}

TEST_F(CliDumpRestore, RestoreRefusesFieldsThatDoNotFitNamingThem)
{
    ASSERT_TRUE(CPresetFile::save(cli.path("show.dia1").toStdString(), *showProgram()).ok());
    ASSERT_TRUE(CDataFile::save(cli.path("store.add").toStdString(), *showStore()).ok());
    const QJsonObject preset = dumpOf("show.dia1");
    const QJsonObject data = dumpOf("store.add");
    const QJsonValue removed(QJsonValue::Undefined); // the member is taken out

    // Each case changes one member of a dump and restore must refuse it by path. 2147483648 is
    // 2^31, one past the largest int32; 256 and 65536 are one past u8 and u16. Fractions, text, a
    // ninth character, a character above U+00FF, an extra or removed member and a wrong array
    // length are refused too. The later rows fit the field's width but not the unit's range, such
    // as an input gain of −800 against 0..560.
    struct Case {
        const char *what;
        // A reference, so the loop can tell by address which dump a case edits.
        const QJsonObject &json;
        // Keys and array indices in the form edited() walks.
        QVariantList path;
        // removed (Undefined) makes edited() delete the member.
        QJsonValue value;
        const char *message;
    } cases[] = {
        {"i32 one past its top", preset, {"inputs", 2, "gain"}, 2147483648.0, "inputs[2].gain: out of range"},
        {"u32 below zero", preset, {"inputs", 0, "delay"}, -1, "inputs[0].delay: out of range"},
        {"u8 one past its top", preset, {"outputs", 0, "onFlag"}, 256, "outputs[0].onFlag: out of range"},
        {"i32 filter field", preset, {"outputs", 5, "filters", 7, "slope"}, 1e10,
         "outputs[5].filters[7].slope: out of range"},
        {"fraction in an integer", preset, {"inputs", 1, "gateOff"}, 1.5, "inputs[1].gateOff: not a whole number"},
        {"text for a number", preset, {"inputs", 0, "filters", 3, "gain"}, "loud",
         "inputs[0].filters[3].gain: expected a number"},
        {"name of nine characters", preset, {"inputs", 1, "name"}, "123456789",
         "inputs[1].name: longer than 8 characters"},
        {"character beyond a byte", preset, {"name"}, QString::fromUtf8("\xE2\x82\xAC"), "name: character U+20ac"},
        {"unknown field", preset, {"outputs", 3, "colour"}, 5, "outputs[3].colour: unknown field"},
        {"missing field", preset, {"outputs", 7, "dynCode"}, removed, "outputs[7].dynCode: missing"},
        {"channel index out of place", preset, {"inputs", 3, "index"}, 2, "inputs[3].index: must be 3"},
        {"too few filters", preset, {"inputs", 0, "filters"}, QJsonArray{}, "inputs[0].filters: expected 10 entries"},
        {"u16 band code", data, {"programs", 3, "outputs", 1, "bands", 0, "gainCode"}, 65536,
         "programs[3].outputs[1].bands[0].gainCode: out of range"},
        {"u8 crossover slope", data, {"programs", 0, "inputs", 0, "highPass", "slope"}, 256,
         "programs[0].inputs[0].highPass.slope: out of range"},
        {"u8 spare byte", data, {"programs", 29, "outputs", 7, "spare"}, -1,
         "programs[29].outputs[7].spare: out of range"},
        {"device channel name", data, {"programs", 2, "inputs", 3, "name"}, "ninechars",
         "programs[2].inputs[3].name: longer than 8 characters"},
        {"too few programs", data, {"programs"}, QJsonArray{}, "programs: expected 30 entries"},
        // values that fit the file's width but not the unit: a channel gain of -120 dB went
        // out as gain word 65436, a band gain code of 65535 arrived as -30 dB
        {"input gain of -120 dB", preset, {"inputs", 0, "gain"}, -800,
         "inputs[0].gain: -800 is outside the unit's range 0..560 for the input gain"},
        {"a -38 dB band", preset, {"inputs", 1, "filters", 1, "gain"}, -38,
         "inputs[1].filters[1].gain: -38 is outside the unit's range -30..+15 dB"},
        {"a band id of another band", preset, {"outputs", 2, "filters", 1, "bandId"}, 4,
         "outputs[2].filters[1].bandId: must be 1"},
        {"the EQ's group code for the limiter", preset, {"outputs", 0, "dynCode"}, 0, "outputs[0].dynCode: must be 8"},
        {"band gain code 65535", data, {"programs", 3, "outputs", 1, "bands", 0, "gainCode"}, 65535,
         "programs[3].outputs[1].bands[0].gainCode: 65535 is outside the unit's range 0..450"},
        {"a band at 0 Hz", data, {"programs", 0, "inputs", 0, "bands", 2, "freqHz"}, 0,
         "programs[0].inputs[0].bands[2].freqHz: 0 is outside the unit's range 20..20000"},
        {"format of the other kind", data, {"format"}, "preset", "format"},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        // Each case edits the unchanged dump, so only one field is wrong at a time.
        const QJsonValue json = edited(c.json, c.path, c.value);
        cli.writeFile("edited.json", QJsonDocument(json.toObject()).toJson());
        // The preset dump restores to a preset file, the data dump to a data file.
        const QString out = &c.json == &preset ? "out.dia1" : "out.add";
        const CCliRun run = cli.run({"restore", "edited.json", out});
        // Exit code 2, the message with its path, and no output file at all.
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(cli.exists(out));
    }
}

TEST_F(CliDumpRestore, RestoreClampsWhatTheUnitHandsBackUncheckedAndSaysSo)
{
    ASSERT_TRUE(CPresetFile::save(cli.path("show.dia1").toStdString(), *showProgram()).ok());
    // Both values are past what the unit takes, yet restore holds them at the top with a warning,
    // exits 0 and writes the file.
    QJsonValue json = edited(dumpOf("show.dia1"), {"outputs", 0, "compRatio"}, 9);
    json = edited(json, {"inputs", 2, "gateThreshold"}, 200);
    cli.writeFile("edited.json", QJsonDocument(json.toObject()).toJson());
    const CCliRun run = cli.run({"restore", "edited.json", "out.dia1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("restore: warning: outputs[0].compRatio: 9 is outside the unit's range 0..7 for the "
                           "compressor ratio; 7 is used"),
              std::string::npos)
        << run.err;
    EXPECT_NE(run.err.find("restore: warning: inputs[2].gateThreshold: 200"), std::string::npos) << run.err;
    CAudio_Data restored;
    ASSERT_TRUE(CPresetFile::load(cli.path("out.dia1").toStdString(), restored).ok());
    EXPECT_EQ(restored.output(0).compRatio, 7);
    // Held at 130, though the warning is matched only up to the value given.
    EXPECT_EQ(restored.input(2).gateThreshold, 130);
}

// Guards a 40-character program name taken without a word, though the unit shows and
// reads back its first 8 characters only.
TEST_F(CliDumpRestore, RestoreWarnsOfAProgramNameTheUnitCuts)
{
    ASSERT_TRUE(CPresetFile::save(cli.path("show.dia1").toStdString(), *showProgram()).ok());
    // A long program name is written with only a warning, while a channel name past 8 characters
    // is refused.
    const QJsonValue json = edited(dumpOf("show.dia1"), {"name"}, QStringLiteral("FrontOfHouseMainsLeftAndRightDelays0123"));
    cli.writeFile("edited.json", QJsonDocument(json.toObject()).toJson());
    const CCliRun run = cli.run({"restore", "edited.json", "out.dia1"});
    EXPECT_EQ(run.exitCode, 0) << run.err;
    EXPECT_NE(run.err.find("restore: warning: name: \"FrontOfHouseMainsLeftAndRightDelays0123\" is longer than the 8 "
                           "characters the unit shows; it will read back as \"FrontOfH\""),
              std::string::npos)
        << run.err;
}

TEST_F(CliDumpRestore, RestoreRefusesJsonThatIsNotADump)
{
    const struct {
        const char *what;
        QByteArray text;
        const char *message;
    } cases[] = {
        {"not JSON", "{\"format\": \"preset\",", "not valid JSON"},
        {"an array", "[1, 2]", "expected a JSON object"},
        {"no format", "{}", "format"},
    };
    // Truncated JSON, a top-level array and an object without "format" each exit 2 and write
    // nothing.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.what);
        cli.writeFile("bad.json", c.text);
        const CCliRun run = cli.run({"restore", "bad.json", "out.dia1"});
        EXPECT_EQ(run.exitCode, 2);
        EXPECT_NE(run.err.find(c.message), std::string::npos) << run.err;
        EXPECT_FALSE(cli.exists("out.dia1"));
    }
}

TEST_F(CliDumpRestore, RestoreReadsStandardInput)
{
    ASSERT_EQ(cli.run({"new", "factory.dia1"}).exitCode, 0);
    const CCliRun dump = cli.run({"dump", "factory.dia1"});
    // "-" names standard input; run's second argument is piped in as that input.
    const CCliRun restore = cli.run({"restore", "-", "piped.dia1"}, QByteArray::fromStdString(dump.out));
    ASSERT_EQ(restore.exitCode, 0) << restore.err;
    // The file restored from the pipe must match factory.dia1 byte for byte.
    EXPECT_EQ(cli.readFile("piped.dia1"), cli.readFile("factory.dia1"));
}

} // namespace
