// corvane-cli restore's JSON reader on any text: it never crashes, and JSON it takes
// without a problem gives a file that the file reader takes as well.

#include "FuzzCheck.h"

#include "JsonCodec.h"

#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <QByteArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <QJsonParseError>

#include <cstddef>
#include <cstdint>
#include <memory>

// The input is taken as UTF-8 JSON text; the pointer cast and the qsizetype length hand the
// fuzzer's bytes to Qt unchanged.
extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    QJsonParseError error;
    const QJsonDocument document =
        QJsonDocument::fromJson(QByteArray(reinterpret_cast<const char *>(data), static_cast<qsizetype>(size)), &error);
    // Only text that parses without error into a top-level object goes on; broken text, arrays and
    // bare values end the run with nothing checked.
    if (error.error != QJsonParseError::NoError || !document.isObject())
        return 0;
    const QJsonObject json = document.object();
    QStringList warnings;
    // An object whose format names the data layout takes the device-store path; any other object,
    // including one with no format at all, is read as a preset.
    if (CJsonCodec::formatOf(json) == QLatin1String(CJsonCodec::kDataFormat)) {
        auto store = std::make_unique<CDeviceStore>();
        // A non-empty result means the codec refused the JSON, so only JSON it accepted is held to
        // the round trip.
        if (!CJsonCodec::dataFromJson(json, *store, &warnings).isEmpty())
            return 0;
        auto check = std::make_unique<CDeviceStore>();
        // The store is written to file bytes and read into a fresh store, which must succeed with
        // no warnings, so no value the codec lets through may fall outside the file reader's
        // ranges.
        const CFileResult reread = CDataFile::fromBytes(CDataFile::toBytes(*store), *check);
        FUZZ_CHECK(reread.ok() && reread.warnings.empty());
        return 0;
    }
    auto program = std::make_unique<CAudio_Data>();
    // Same rule for presets: a non-empty result ends the run without checks.
    if (!CJsonCodec::presetFromJson(json, *program, &warnings).isEmpty())
        return 0;
    auto check = std::make_unique<CAudio_Data>();
    const CFileResult reread = CPresetFile::fromBytes(CPresetFile::toBytes(*program), *check);
    FUZZ_CHECK(reread.ok() && reread.warnings.empty());
    // Every filter response of an accepted preset must also be finite on each input and output
    // channel.
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        checkFiniteResponses(program->input(n));
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        checkFiniteResponses(program->output(n));
    return 0;
}
