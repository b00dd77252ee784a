/*
 * Tests CPasswordFile's format of one length byte followed by at most eight characters, through
 * paths, streams and byte images. Damaged or oversize input must leave the caller's string as it
 * was.
 */
#include "FileFixtures.h"

#include "files/PasswordFile.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(PasswordFile, RoundTripsThroughAFileInTheDirectory)
{
    const auto dir = std::filesystem::temp_directory_path() / "corvane_password_test";
    std::filesystem::create_directories(dir);
    const auto path = CPasswordFile::pathIn(dir);
    EXPECT_EQ(path.filename().string(), "sn.dia");

    ASSERT_TRUE(CPasswordFile::save(path, "s3cr3t").ok());
    // Six characters plus the length byte make 7 bytes.
    EXPECT_EQ(std::filesystem::file_size(path), 7u);
    std::string password;
    ASSERT_TRUE(CPasswordFile::load(path, password).ok());
    EXPECT_EQ(password, "s3cr3t");
    std::filesystem::remove_all(dir);

    // The folder was removed above, so this load cannot open the file and must not touch kept.
    std::string kept = "old";
    EXPECT_EQ(CPasswordFile::load(path, kept).status, CFileResult::CannotOpen);
    EXPECT_EQ(kept, "old");
}

TEST(PasswordFile, HoldsAtMostEightCharacters)
{
    // Twelve characters are cut to the first eight, both when written and when read.
    EXPECT_EQ(CPasswordFile::toBytes("123456789012"), prefixed("12345678"));
    std::string password;
    ASSERT_TRUE(CPasswordFile::fromBytes(prefixed("123456789012"), password).ok());
    EXPECT_EQ(password, "12345678");
    ASSERT_TRUE(CPasswordFile::fromBytes(prefixed(""), password).ok());
    EXPECT_EQ(password, "");

    std::stringstream stream;
    ASSERT_TRUE(CPasswordFile::write(stream, "7").ok());
    ASSERT_TRUE(CPasswordFile::read(stream, password).ok());
    EXPECT_EQ(password, "7");
}

TEST(PasswordFile, DamagedFileKeepsThePassword)
{
    struct Case {
        const char *what;
        Bytes bytes;
        CFileResult::Status status;
    };
    // {5, '1', '2'} claims five characters with only two present; {1, '1', '2'} leaves one byte
    // after the string.
    const Case cases[] = {
        {"empty file", {}, CFileResult::EndsEarly},
        {"length past the end", {5, '1', '2'}, CFileResult::LengthBeyondEnd},
        {"bytes after the string", {1, '1', '2'}, CFileResult::TrailingBytes},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        std::string password = "keep";
        EXPECT_EQ(CPasswordFile::fromBytes(c.bytes, password).status, c.status);
        EXPECT_EQ(password, "keep");
    }
}

TEST(PasswordFile, StreamLongerThanAnyPasswordFileIsRefusedUnread)
{
    // One byte more than kMaxFileSize is refused as TooLarge, and the password is kept.
    std::stringstream stream(std::string(CPasswordFile::kMaxFileSize + 1, '\x01'));
    std::string password = "keep";
    const CFileResult result = CPasswordFile::read(stream, password);
    EXPECT_EQ(result.status, CFileResult::TooLarge);
    EXPECT_EQ(password, "keep");
}

} // namespace
