// The preset reader on any bytes: it never crashes, a load is all or nothing, and a file
// it takes comes back byte for byte, loads again, and builds every channel's frames.

#include "FuzzCheck.h"

#include "files/PresetFile.h"
#include "model/Audio_Data.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    auto program = std::make_unique<CAudio_Data>();
    const std::vector<uint8_t> before = CPresetFile::toBytes(*program);
    const CFileResult result = CPresetFile::fromBytes(bytes, *program);
    if (!result.ok()) {
        FUZZ_CHECK(!result.detail.empty());
        FUZZ_CHECK(CPresetFile::toBytes(*program) == before); // nothing of a refused file is kept
        return 0;
    }
    const std::vector<uint8_t> again = CPresetFile::toBytes(*program);
    if (result.warnings.empty()) {
        FUZZ_CHECK(again == bytes);
    } else { // what was clamped loads again without a word
        auto reloaded = std::make_unique<CAudio_Data>();
        const CFileResult second = CPresetFile::fromBytes(again, *reloaded);
        FUZZ_CHECK(second.ok() && second.warnings.empty());
    }

    for (int n = 0; n < DataDefine::kInputCount; ++n) {
        checkFiniteResponses(program->input(n));
        for (int f = 0; f < DataDefine::kInputFilters; ++f)
            FUZZ_CHECK(program->makeInputEqBand(n, f).bytes.size() == 19);
        FUZZ_CHECK(program->makeInputImage(0, n).bytes.size() == 107);
    }
    for (int n = 0; n < DataDefine::kOutputCount; ++n) {
        checkFiniteResponses(program->output(n));
        FUZZ_CHECK(program->makeOutputImage(1, n).bytes.size() == 91);
        FUZZ_CHECK(program->makeOutputLimiter(n).bytes.size() == 19);
    }
    return 0;
}
