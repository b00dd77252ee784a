#include "files/LockPassword.h"

#include "files/PasswordFile.h"

#include <system_error>

namespace {
// The codes are kept as numbers and spelled out when asked for.
constexpr long kMasterCode = 731904;
constexpr int kFactoryDefault = 8;
} // namespace

std::string CLockPassword::masterCode() { return std::to_string(kMasterCode); }

std::string CLockPassword::factoryDefault() { return std::to_string(kFactoryDefault); }

CFileResult CLockPassword::open(const std::filesystem::path &directory)
{
    m_path = CPasswordFile::pathIn(directory);
    m_password.clear();
    m_created = false;
    std::error_code error;
    if (std::filesystem::exists(m_path, error)) {
        // A file that is there but not a password file is not overwritten: the empty
        // password holds for this run and the file stays for the operator to look at.
        std::string stored;
        CFileResult result = CPasswordFile::load(m_path, stored);
        if (result)
            m_password = stored;
        return result;
    }
    // The default takes effect from the next start; this run keeps the empty password.
    CFileResult result = CPasswordFile::save(m_path, factoryDefault());
    m_created = result.ok();
    return result;
}

bool CLockPassword::opensLock(const std::string &text) const
{
    return text == m_password || text == masterCode();
}

CLockPassword::Change CLockPassword::change(const std::string &oldText, const std::string &newText,
                                            const std::string &confirmText, CFileResult *result)
{
    if (oldText != m_password)
        return Change::OldWrong;
    if (newText != confirmText)
        return Change::ConfirmWrong;
    m_password = newText.substr(0, CPasswordFile::kMaxLength);
    if (m_path.empty())
        return Change::Saved; // a password of this run only (no folder was opened)
    CFileResult saved = CPasswordFile::save(m_path, m_password);
    if (result)
        *result = saved;
    return saved ? Change::Saved : Change::SaveFailed;
}
