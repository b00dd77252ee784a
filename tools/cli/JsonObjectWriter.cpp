/*
 * Writes real and byte-string fields as they are. Bytes go through the reader's Latin-1
 * conversion, so reading them back gives the same bytes.
 */
#include "JsonObjectWriter.h"

#include "JsonObjectReader.h"

void CJsonObjectWriter::real(const char *key, const double &field)
{
    m_object.insert(QLatin1String(key), field);
}

void CJsonObjectWriter::bytes(const char *key, const std::string &field, int /*maxChars*/)
{
    m_object.insert(QLatin1String(key), CJsonObjectReader::bytesToText(field));
}

void CJsonObjectWriter::text(const char *key, const QString &value)
{
    m_object.insert(QLatin1String(key), value);
}
