#pragma once

#include <QJsonArray>
#include <QJsonObject>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include "scales/UnitRanges.h"

#include <cstdint>
#include <limits>
#include <string>
#include <type_traits>

/// Reads the fields of one JSON object into a record, checking each against the width of
/// the field it fills. Every problem is added to a shared list as "path: problem"
/// ("inputs[2].gain: out of range"); reading goes on past a problem so that one pass
/// reports all of them. finish() reports the keys that no read asked for.
class CJsonObjectReader {
public:
    /// path: where the object sits ("" for the document, "inputs[2]" for a channel).
    /// warnings, when given, collects the values that were clamped rather than refused.
    CJsonObjectReader(const QJsonValue &value, QString path, QStringList &errors, QStringList *warnings = nullptr);

    bool isObject() const { return m_isObject; }
    QString fieldPath(const QString &key) const;
    static QString elementPath(const QString &arrayPath, int index);

    /// An integral number within [min, max].
    bool readInteger(const char *key, int64_t min, int64_t max, int64_t &value);
    template <typename T>
    bool read(const char *key, T &field)
    {
        static_assert(std::is_integral_v<T>, "integer fields only");
        int64_t value = 0;
        if (!readInteger(key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
            return false;
        field = static_cast<T>(value);
        return true;
    }
    /// Any finite number.
    bool readDouble(const char *key, double &field);
    /// A string of characters U+0000..U+00FF, one byte each in the file, of at most maxChars
    /// characters (no limit when negative).
    bool readBytes(const char *key, std::string &field, int maxChars);
    /// A string equal to expected.
    bool expectString(const char *key, const QString &expected);
    /// An array of exactly count elements.
    bool readArray(const char *key, int count, QJsonArray &array);
    /// A value for a nested object.
    bool readValue(const char *key, QJsonValue &value);

    // ---- the field interface shared with CJsonObjectWriter, so that one list of fields
    //      per record serves both directions ----
    template <typename T>
    void integer(const char *key, T &field) { read(key, field); }
    void real(const char *key, double &field) { readDouble(key, field); }
    void bytes(const char *key, std::string &field, int maxChars) { readBytes(key, field, maxChars); }
    /// A text of any length of which the unit shows (and reads back) only the first
    /// `shownChars`: a longer one is taken whole, with a warning saying how it will read back.
    void shownText(const char *key, std::string &field, int shownChars);
    /// An integer within the unit's range for its field (the widest of the models): outside
    /// it refused, or clamped with a warning where the unit hands such values back.
    template <typename T>
    void ranged(const char *key, T &field, CUnitRanges::Field range)
    {
        static_assert(std::is_integral_v<T>, "integer fields only");
        int64_t value = 0;
        if (!readInteger(key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
            return;
        if (checkRange(key, range, value))
            field = static_cast<T>(value);
    }
    /// A band gain (-30..+15 dB) and a bandwidth (0.05..3.00 octaves).
    void bandGain(const char *key, double &field);
    void bandwidth(const char *key, double &field);
    /// A field that must hold one value (a band id or parameter-group code).
    template <typename T>
    void fixed(const char *key, T &field, T expected)
    {
        int64_t value = 0;
        if (!readInteger(key, std::numeric_limits<T>::min(), std::numeric_limits<T>::max(), value))
            return;
        if (value != static_cast<int64_t>(expected)) {
            fail(QString::fromLatin1(key), QStringLiteral("must be %1").arg(static_cast<qint64>(expected)));
            return;
        }
        field = static_cast<T>(value);
    }
    /// A nested object: visit(reader) fills it from a reader on the object at key.
    template <typename Visit>
    void object(const char *key, Visit visit)
    {
        QJsonValue value;
        if (!readValue(key, value))
            return;
        CJsonObjectReader child(value, fieldPath(QString::fromLatin1(key)), m_errors, m_warnings);
        if (child.isObject())
            visit(child);
        child.finish();
    }
    /// An array of count objects: visit(reader, i) fills record i.
    template <typename Visit>
    void objects(const char *key, int count, Visit visit)
    {
        QJsonArray array;
        if (!readArray(key, count, array))
            return;
        for (int i = 0; i < count; ++i) {
            CJsonObjectReader child(array.at(i), elementPath(fieldPath(QString::fromLatin1(key)), i), m_errors,
                                    m_warnings);
            if (child.isObject())
                visit(child, i);
            child.finish();
        }
    }

    /// Reports every key of the object that no read asked for.
    void finish();

    /// Bytes as JSON text: each byte becomes the character of the same number (Latin-1),
    /// so any byte string survives the round trip.
    static QString bytesToText(const std::string &bytes);

private:
    bool take(const char *key, QJsonValue &value);
    void fail(const QString &key, const QString &problem);
    /// True when value may be stored (perhaps clamped); false after a refusal.
    bool checkRange(const char *key, CUnitRanges::Field range, int64_t &value);

    QJsonObject m_object;
    QString m_path;
    QStringList &m_errors;
    QStringList *m_warnings;
    QStringList m_seen;
    bool m_isObject = false;
};
