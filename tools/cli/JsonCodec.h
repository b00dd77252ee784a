#pragma once

#include <QJsonObject>
#include <QString>
#include <QStringList>

class CAudio_Data;
class CDeviceStore;

/// A preset (one program) or a device data file (30 stored programs) as JSON: every field
/// the file holds, under the record's own field names, so that restoring a dump writes
/// the same bytes back. Names are byte strings; each byte is the character of the same
/// number (Latin-1). Restoring checks every field against the width it has in the file
/// and reports each problem as "path: problem".
class CJsonCodec {
public:
    static constexpr const char *kPresetFormat = "preset";
    static constexpr const char *kDataFormat = "data";

    static QJsonObject presetToJson(const CAudio_Data &program);
    static QJsonObject dataToJson(const CDeviceStore &store);

    /// Fills the program's file fields and recomputes its filters. Returns the problems
    /// found; the program is only complete when the list is empty.
    static QStringList presetFromJson(const QJsonObject &json, CAudio_Data &program,
                                      QStringList *warnings = nullptr);
    static QStringList dataFromJson(const QJsonObject &json, CDeviceStore &store, QStringList *warnings = nullptr);

    /// The "format" member of a dump: "preset", "data", or empty when it has none.
    static QString formatOf(const QJsonObject &json);
};
