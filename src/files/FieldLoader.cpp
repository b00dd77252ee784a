#include "files/FieldLoader.h"

#include <cmath>
#include <utility>

void CFieldLoader::f64(double &value)
{
    double read = 0.0;
    if (!m_r.f64(read))
        return;
    if (!std::isfinite(read)) {
        m_r.fail(CFileResult::Malformed,
                 "a value that is not a finite number at byte " + std::to_string(m_r.position() - 8));
        return;
    }
    if (m_store)
        value = read;
}

void CFieldLoader::index(uint8_t &value, int position)
{
    uint8_t read = 0;
    if (!m_r.u8(read))
        return;
    if (read != position) {
        m_r.fail(CFileResult::Malformed, "channel index " + std::to_string(read) + " at byte "
                     + std::to_string(m_r.position() - 1) + " where " + std::to_string(position) + " belongs");
        return;
    }
    if (m_store)
        value = read;
}

void CFieldLoader::takeString(std::string &value, std::size_t keep)
{
    std::string read;
    if (m_r.string(read, keep) && m_store)
        value = std::move(read);
}
