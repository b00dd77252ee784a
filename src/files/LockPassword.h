#pragma once

#include "files/FileResult.h"

#include <filesystem>
#include <string>

/// The editor's lock password and the file "sn.dia" that keeps it between runs. Opened
/// once at start in the folder the editor keeps its files in: a missing file is created
/// holding the factory default, which takes effect from the next start (until then the
/// empty password is in force); a file that is there but cannot be read is left alone and
/// the empty password is in force. The master code opens the lock whatever the password.
class CLockPassword {
public:
    /// What a change of password came to.
    enum class Change { Saved, OldWrong, ConfirmWrong, SaveFailed };

    /// Reads or creates the file in `directory`; the result says what went wrong with an
    /// existing file or with creating a new one (the password is then empty).
    CFileResult open(const std::filesystem::path &directory);
    const std::filesystem::path &path() const { return m_path; }
    const std::string &password() const { return m_password; }
    /// True when the file did not exist and open() created it.
    bool created() const { return m_created; }

    /// Opens and closes the lock: the password or the master code, exactly.
    bool opensLock(const std::string &text) const;
    /// The old password must be the stored one (the master code is not taken here), the new
    /// one typed twice alike; then it is in force and the file is rewritten. SaveFailed
    /// keeps the new password for this run; `result` says why the file was not written.
    Change change(const std::string &oldText, const std::string &newText, const std::string &confirmText,
                  CFileResult *result = nullptr);

    /// The six-digit master code and the one-digit factory default, built from their numbers.
    static std::string masterCode();
    static std::string factoryDefault();

private:
    std::filesystem::path m_path;
    std::string m_password;
    bool m_created = false;
};
