/*
 * Encodes the lock password as one length-prefixed string of at most kMaxLength characters and
 * decodes it back. The stream and path functions move only the whole byte image through CFileIo,
 * with kMaxFileSize as the read cap, so decoding always works on a complete buffer. A save goes
 * through CFileIo::writePath, which replaces the file whole.
 */
#include "files/PasswordFile.h"

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/FileIo.h"

std::filesystem::path CPasswordFile::pathIn(const std::filesystem::path &directory)
{
    return directory / kFileName;
}

std::vector<uint8_t> CPasswordFile::toBytes(const std::string &password)
{
    CByteWriter writer;
    writer.string(password, kMaxLength);
    return writer.take();
}

CFileResult CPasswordFile::fromBytes(const std::vector<uint8_t> &bytes, std::string &password)
{
    CByteReader reader(bytes);
    std::string read;
    // A stored string longer than kMaxLength is cut to its first kMaxLength characters rather than
    // refused.
    reader.string(read, kMaxLength);
    reader.expectEnd("password");
    // On any error the caller's password stays as it was, because it is assigned only below.
    if (!reader.ok())
        return reader.result();
    password = std::move(read);
    return CFileResult::success();
}

CFileResult CPasswordFile::write(std::ostream &out, const std::string &password)
{
    return CFileIo::writeStream(out, toBytes(password));
}

CFileResult CPasswordFile::read(std::istream &in, std::string &password)
{
    std::vector<uint8_t> bytes;
    CFileResult result = CFileIo::readStream(in, bytes, kMaxFileSize);
    if (!result)
        return result;
    return fromBytes(bytes, password);
}

CFileResult CPasswordFile::save(const std::filesystem::path &path, const std::string &password)
{
    return CFileIo::writePath(path, toBytes(password));
}

CFileResult CPasswordFile::load(const std::filesystem::path &path, std::string &password)
{
    std::vector<uint8_t> bytes;
    CFileResult result = CFileIo::readPath(path, bytes, kMaxFileSize);
    if (!result)
        return result;
    return fromBytes(bytes, password);
}
