/*
 * Tests CLockPassword, which reads the lock password from the password file in a folder and checks
 * what the user types. The first open of a folder writes the factory default to a new file but
 * keeps the empty password for that run. opensLock accepts the password or the master code only on
 * an exact match. change needs the old password and a matching confirm before it saves. A file
 * that does not parse is left as it is, and a change whose save fails still holds in memory.
 */
#include "files/LockPassword.h"
#include "files/PasswordFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <unistd.h>

namespace {

namespace fs = std::filesystem;

/// A fresh folder per test, removed afterwards.
class LockPasswordTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        const auto *info = ::testing::UnitTest::GetInstance()->current_test_info();
        // The process id and the test name keep runs and tests in separate folders.
        m_dir = fs::temp_directory_path() / ("corvane_lock_" + std::to_string(::getpid()) + "_" + info->name());
        fs::remove_all(m_dir);
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }

    // Reads the file through CPasswordFile, apart from CLockPassword; a failed load marks the test
    // failed and returns an empty string.
    std::string stored() const
    {
        std::string password;
        EXPECT_TRUE(CPasswordFile::load(CPasswordFile::pathIn(m_dir), password).ok());
        return password;
    }

    fs::path m_dir;
};

TEST_F(LockPasswordTest, FirstStartCreatesTheFileAndKeepsTheEmptyPasswordForThisRun)
{
    CLockPassword first;
    ASSERT_TRUE(first.open(m_dir).ok());
    EXPECT_TRUE(first.created());
    EXPECT_EQ(first.path(), m_dir / "sn.dia");
    EXPECT_EQ(first.password(), "");
    EXPECT_TRUE(first.opensLock(""));
    // The default is what the file now holds, yet during this first run it does not open the lock.
    EXPECT_FALSE(first.opensLock(CLockPassword::factoryDefault()));
    EXPECT_EQ(stored(), CLockPassword::factoryDefault());

    // From the next start the factory default is in force.
    CLockPassword next;
    ASSERT_TRUE(next.open(m_dir).ok());
    EXPECT_FALSE(next.created());
    EXPECT_EQ(next.password(), CLockPassword::factoryDefault());
    EXPECT_FALSE(next.opensLock(""));
}

TEST_F(LockPasswordTest, CodesAreSixAndOneDecimalDigits)
{
    const std::string master = CLockPassword::masterCode();
    const std::string factory = CLockPassword::factoryDefault();
    EXPECT_EQ(master.size(), 6u);
    EXPECT_EQ(factory.size(), 1u);
    for (char c : master + factory)
        EXPECT_TRUE(c >= '0' && c <= '9') << master << " " << factory;
}

TEST_F(LockPasswordTest, LockOpensWithThePasswordOrTheMasterCodeExactly)
{
    // The file exists before open, so open reads "Stage1" instead of creating the file.
    CPasswordFile::save(CPasswordFile::pathIn(m_dir), "Stage1");
    CLockPassword lock;
    ASSERT_TRUE(lock.open(m_dir).ok());
    struct Case {
        std::string typed;
        bool opens;
    };
    const Case cases[] = {
        {"Stage1", true},
        {CLockPassword::masterCode(), true},
        {"stage1", false}, // case matters
        {"Stage", false},
        {"Stage12", false},
        {"", false},
    };
    for (const Case &c : cases)
        EXPECT_EQ(lock.opensLock(c.typed), c.opens) << c.typed;
}

TEST_F(LockPasswordTest, ChangeChecksOldAndConfirmThenRewritesTheFile)
{
    CPasswordFile::save(CPasswordFile::pathIn(m_dir), "abc");
    CLockPassword lock;
    ASSERT_TRUE(lock.open(m_dir).ok());
    using C = CLockPassword::Change;
    // the master code opens the lock but is no old password
    EXPECT_EQ(lock.change(CLockPassword::masterCode(), "new1", "new1"), C::OldWrong);
    // A correct old password with a differing confirm is refused, and neither memory nor the file
    // changes.
    EXPECT_EQ(lock.change("abc", "new1", "new2"), C::ConfirmWrong);
    EXPECT_EQ(lock.password(), "abc");
    EXPECT_EQ(stored(), "abc");

    EXPECT_EQ(lock.change("abc", "new1", "new1"), C::Saved);
    EXPECT_EQ(lock.password(), "new1");
    EXPECT_EQ(stored(), "new1");
    CLockPassword next;
    ASSERT_TRUE(next.open(m_dir).ok());
    EXPECT_EQ(next.password(), "new1");

    // Two empty boxes agree: the empty password.
    EXPECT_EQ(lock.change("new1", "", ""), C::Saved);
    EXPECT_EQ(stored(), "");
}

TEST_F(LockPasswordTest, AFileThatIsNoPasswordFileIsLeftAlone)
{
    const fs::path path = CPasswordFile::pathIn(m_dir);
    {
        std::ofstream out(path, std::ios::binary);
        // The literal is split so that 'a', 'b' and 'c', being hex digits, do not join the \x
        // escape; the file holds length 3, "abc" and five extra bytes.
        out << "\x03" "abcEXTRA";
    }
    const auto size = fs::file_size(path);
    CLockPassword lock;
    const CFileResult result = lock.open(m_dir);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(lock.created());
    EXPECT_EQ(lock.password(), "");
    EXPECT_EQ(fs::file_size(path), size); // not overwritten with the default
}

TEST_F(LockPasswordTest, AChangeThatCannotBeSavedSaysSoAndHoldsForThisRun)
{
    CLockPassword lock;
    ASSERT_TRUE(lock.open(m_dir).ok());
    // the file's place is taken by a folder: the rename over it fails
    fs::remove(lock.path());
    // The entry inside makes the folder non-empty, so it cannot be replaced by a file.
    fs::create_directories(lock.path() / "in-the-way");
    CFileResult result;
    EXPECT_EQ(lock.change("", "pw", "pw", &result), CLockPassword::Change::SaveFailed);
    EXPECT_FALSE(result.ok());
    EXPECT_FALSE(result.detail.empty());
    // The new password holds in memory even though it was not saved.
    EXPECT_EQ(lock.password(), "pw");
}

} // namespace
