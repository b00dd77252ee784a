/*
 * Reads one JSON object field by field into a record, checking each value against the width of the
 * field it fills. Every read first fetches the key through take(), which marks it as seen, then
 * checks type and range. On a problem it appends "path: problem" to the shared error list and
 * leaves the target field as it was. Child readers for nested objects and array elements share the
 * parent's error and warning lists, and their paths are built from the parent's, so each message
 * points to its value in the document. Clamped values go to the optional warning list rather than
 * to the errors. finish() has to run after all reads, because it reports as unknown every key that
 * no read took.
 */
#include "JsonObjectReader.h"

#include <cmath>

CJsonObjectReader::CJsonObjectReader(const QJsonValue &value, QString path, QStringList &errors,
                                     QStringList *warnings)
    : m_path(std::move(path)), m_errors(errors), m_warnings(warnings)
{
    // A non-object is reported once, here. After that take() returns false without adding
    // anything, so every read on this reader fails quietly and finish() adds nothing.
    m_isObject = value.isObject();
    if (m_isObject)
        m_object = value.toObject();
    else
        m_errors << (m_path.isEmpty() ? QStringLiteral("document") : m_path) + QStringLiteral(": expected an object");
}

QString CJsonObjectReader::fieldPath(const QString &key) const
{
    // The document's reader has an empty path, so its fields show bare ("gain"). A child at
    // "inputs[2]" gives "inputs[2].gain".
    return m_path.isEmpty() ? key : m_path + QLatin1Char('.') + key;
}

QString CJsonObjectReader::elementPath(const QString &arrayPath, int index)
{
    // For example ("inputs", 2) gives "inputs[2]", which then prefixes that element's field paths.
    return QStringLiteral("%1[%2]").arg(arrayPath).arg(index);
}

void CJsonObjectReader::fail(const QString &key, const QString &problem)
{
    m_errors << fieldPath(key) + QStringLiteral(": ") + problem;
}

bool CJsonObjectReader::take(const char *key, QJsonValue &value)
{
    if (!m_isObject)
        return false;
    const QString name = QString::fromLatin1(key);
    // The key counts as seen even when it turns out missing or of the wrong type. That way
    // finish() never reports it a second time as an unknown field.
    m_seen << name;
    const auto it = m_object.constFind(name);
    if (it == m_object.constEnd()) {
        fail(name, QStringLiteral("missing"));
        return false;
    }
    value = *it;
    return true;
}

bool CJsonObjectReader::readInteger(const char *key, int64_t min, int64_t max, int64_t &value)
{
    QJsonValue v;
    if (!take(key, v))
        return false;
    // QJsonValue keeps every JSON number as a double, so integers are checked through the double
    // too.
    if (!v.isDouble()) {
        fail(QString::fromLatin1(key), QStringLiteral("expected a number"));
        return false;
    }
    const double d = v.toDouble();
    // Refuses NaN, infinities and fractions: 3.5 fails, while 3.0 passes as 3.
    if (!std::isfinite(d) || d != std::floor(d)) {
        fail(QString::fromLatin1(key), QStringLiteral("not a whole number"));
        return false;
    }
    // The bounds come from the target type's limits through read(). For an unsigned 8-bit field
    // the range is 0..255, so 256 is "out of range".
    if (d < static_cast<double>(min) || d > static_cast<double>(max)) {
        fail(QString::fromLatin1(key), QStringLiteral("out of range"));
        return false;
    }
    // The value is whole and within [min, max] at this point, so the conversion keeps it exactly.
    value = static_cast<int64_t>(d);
    return true;
}

bool CJsonObjectReader::checkRange(const char *key, CUnitRanges::Field range, int64_t &value)
{
    // Checks against the widest range over all models.
    const CUnitRanges::Range r = CUnitRanges::anyModel(range);
    if (r.holds(value))
        return true;
    const QString problem = QStringLiteral("%1 is outside the unit's range %2..%3 for the %4")
                                .arg(value)
                                .arg(r.min)
                                .arg(r.max)
                                .arg(QLatin1String(CUnitRanges::name(range)));
    // A Refuse field gets an error and keeps its old value. Any other field is clamped and stored.
    // For example, with a range of 0..100 a value of 120 becomes 100, and the warning ends "; 100
    // is used". The warning is written only when a warning list was given.
    if (CUnitRanges::policy(range) == CUnitRanges::Refuse) {
        fail(QString::fromLatin1(key), problem);
        return false;
    }
    value = r.clamp(value);
    if (m_warnings)
        *m_warnings << fieldPath(QString::fromLatin1(key)) + QStringLiteral(": ") + problem
                           + QStringLiteral("; %1 is used").arg(value);
    return true;
}

void CJsonObjectReader::bandGain(const char *key, double &field)
{
    double value = 0.0;
    if (!readDouble(key, value))
        return;
    // Unlike ranged fields, a band gain is never clamped. A value outside the range is an error
    // and the field is left unchanged.
    if (!CUnitRanges::holdsBandGainDb(value)) {
        fail(QString::fromLatin1(key), QStringLiteral("%1 is outside the unit's range -30..+15 dB").arg(value));
        return;
    }
    field = value;
}

void CJsonObjectReader::bandwidth(const char *key, double &field)
{
    double value = 0.0;
    if (!readDouble(key, value))
        return;
    // Same rule as the band gain: a value outside the range is refused, not clamped.
    if (!CUnitRanges::holdsBandwidthOct(value)) {
        fail(QString::fromLatin1(key), QStringLiteral("%1 is outside the unit's range 0.05..3.00 octaves").arg(value));
        return;
    }
    field = value;
}

bool CJsonObjectReader::readDouble(const char *key, double &field)
{
    QJsonValue v;
    if (!take(key, v))
        return false;
    // Fractions are accepted here. Only non-numbers and non-finite values fail.
    if (!v.isDouble() || !std::isfinite(v.toDouble())) {
        fail(QString::fromLatin1(key), QStringLiteral("expected a number"));
        return false;
    }
    field = v.toDouble();
    return true;
}

bool CJsonObjectReader::readBytes(const char *key, std::string &field, int maxChars)
{
    QJsonValue v;
    if (!take(key, v))
        return false;
    if (!v.isString()) {
        fail(QString::fromLatin1(key), QStringLiteral("expected a string"));
        return false;
    }
    const QString text = v.toString();
    // Each character must be one Latin-1 code, so toLatin1() below loses nothing. The first
    // character above U+00FF fails, and its code is shown as four lowercase hex digits.
    for (const QChar c : text) {
        if (c.unicode() > 0xFF) {
            fail(QString::fromLatin1(key),
                 QStringLiteral("character U+%1 does not fit a byte").arg(c.unicode(), 4, 16, QLatin1Char('0')));
            return false;
        }
    }
    // Characters and bytes count the same here, since each character is one byte. A maxChars of -1
    // turns the limit off.
    if (maxChars >= 0 && text.size() > maxChars) {
        fail(QString::fromLatin1(key), QStringLiteral("longer than %1 characters").arg(maxChars));
        return false;
    }
    const QByteArray bytes = text.toLatin1();
    // The explicit size keeps any zero bytes inside the string.
    field.assign(bytes.constData(), static_cast<std::size_t>(bytes.size()));
    return true;
}

void CJsonObjectReader::shownText(const char *key, std::string &field, int shownChars)
{
    // The text is taken whole with no limit. A warning follows only when it is longer than
    // shownChars and a warning list exists. For example, with shownChars 4, "Hello" is stored as
    // it is and reported as reading back as "Hell".
    if (!readBytes(key, field, -1) || static_cast<int>(field.size()) <= shownChars || !m_warnings)
        return;
    *m_warnings << fieldPath(QString::fromLatin1(key))
                       + QStringLiteral(": \"%1\" is longer than the %2 characters the unit shows; it will read back "
                                        "as \"%3\"")
                             .arg(QString::fromLatin1(field.c_str()))
                             .arg(shownChars)
                             .arg(QString::fromLatin1(field.substr(0, static_cast<std::size_t>(shownChars)).c_str()));
}

bool CJsonObjectReader::expectString(const char *key, const QString &expected)
{
    QJsonValue v;
    if (!take(key, v))
        return false;
    // A value that is not a string fails with the same message as a wrong string.
    if (v.toString() != expected) {
        fail(QString::fromLatin1(key), QStringLiteral("expected \"%1\"").arg(expected));
        return false;
    }
    return true;
}

bool CJsonObjectReader::readArray(const char *key, int count, QJsonArray &array)
{
    QJsonValue v;
    if (!take(key, v))
        return false;
    if (!v.isArray()) {
        fail(QString::fromLatin1(key), QStringLiteral("expected an array"));
        return false;
    }
    array = v.toArray();
    // The count must match exactly. 29 entries where 30 are expected gives "expected 30 entries,
    // found 29".
    if (array.size() != count) {
        fail(QString::fromLatin1(key), QStringLiteral("expected %1 entries, found %2").arg(count).arg(array.size()));
        return false;
    }
    return true;
}

bool CJsonObjectReader::readValue(const char *key, QJsonValue &value)
{
    // No type check is done here. The child reader that object() builds on the value reports a
    // non-object.
    return take(key, value);
}

void CJsonObjectReader::finish()
{
    if (!m_isObject)
        return;
    // Each extra key is reported at its own path, for example "inputs[2].foo: unknown field".
    for (auto it = m_object.constBegin(); it != m_object.constEnd(); ++it)
        if (!m_seen.contains(it.key()))
            fail(it.key(), QStringLiteral("unknown field"));
}

QString CJsonObjectReader::bytesToText(const std::string &bytes)
{
    // The explicit size makes zero bytes inside the string survive as U+0000.
    return QString::fromLatin1(bytes.data(), static_cast<qsizetype>(bytes.size()));
}
