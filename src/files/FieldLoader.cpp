#include "files/FieldLoader.h"

#include <utility>

void CFieldLoader::i32(int32_t &value, int32_t min, int32_t max, const char *what)
{
    int32_t read = 0;
    if (!m_r.i32(read))
        return;
    if (read < min || read > max) {
        m_r.fail(CFileResult::Malformed, std::string(what) + " " + std::to_string(read) + " at byte "
                     + std::to_string(m_r.position() - 4) + " is out of range");
        return;
    }
    if (m_store)
        value = read;
}

void CFieldLoader::f64(double &value, double min, double max, const char *what)
{
    double read = 0.0;
    if (!m_r.f64(read))
        return;
    if (!(read >= min && read <= max)) { // also refuses NaN
        m_r.fail(CFileResult::Malformed, std::string(what) + " " + std::to_string(read) + " at byte "
                     + std::to_string(m_r.position() - 8) + " is out of range");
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
