#pragma once

#include <QJsonArray>
#include <QJsonObject>

#include "scales/UnitRanges.h"

#include <cstdint>
#include <string>

/// Builds one JSON object from a record's fields, with the same field interface as
/// CJsonObjectReader so that one list of fields per record serves both directions.
class CJsonObjectWriter {
public:
    const QJsonObject &json() const { return m_object; }

    template <typename T>
    void integer(const char *key, const T &field)
    {
        m_object.insert(QLatin1String(key), static_cast<qint64>(field));
    }
    void real(const char *key, const double &field);
    /// The reader checks these; the writer writes them as they are.
    template <typename T>
    void ranged(const char *key, const T &field, CUnitRanges::Field)
    {
        integer(key, field);
    }
    void bandGain(const char *key, const double &field) { real(key, field); }
    void bandwidth(const char *key, const double &field) { real(key, field); }
    template <typename T>
    void fixed(const char *key, const T &field, T)
    {
        integer(key, field);
    }
    /// Each byte becomes the character of the same number (Latin-1).
    void bytes(const char *key, const std::string &field, int maxChars);
    void shownText(const char *key, const std::string &field, int /*shownChars*/) { bytes(key, field, -1); }
    void text(const char *key, const QString &value);

    template <typename Visit>
    void object(const char *key, Visit visit)
    {
        CJsonObjectWriter child;
        visit(child);
        m_object.insert(QLatin1String(key), child.json());
    }
    template <typename Visit>
    void objects(const char *key, int count, Visit visit)
    {
        QJsonArray array;
        for (int i = 0; i < count; ++i) {
            CJsonObjectWriter child;
            visit(child, i);
            array.append(child.json());
        }
        m_object.insert(QLatin1String(key), array);
    }

private:
    QJsonObject m_object;
};
