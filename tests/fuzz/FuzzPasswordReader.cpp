// The password reader on any bytes: it never crashes, takes at most 8 characters, leaves
// the password as it was on a refusal, and a password it takes is written back readably.

#include "FuzzCheck.h"

#include "files/PasswordFile.h"

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    std::string password = "before";
    const CFileResult result = CPasswordFile::fromBytes(bytes, password);
    if (!result.ok()) {
        FUZZ_CHECK(password == "before");
        FUZZ_CHECK(!result.detail.empty());
        return 0;
    }
    FUZZ_CHECK(password.size() <= CPasswordFile::kMaxLength);
    std::string again;
    FUZZ_CHECK(CPasswordFile::fromBytes(CPasswordFile::toBytes(password), again).ok());
    FUZZ_CHECK(again == password);
    return 0;
}
