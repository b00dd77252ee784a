// The data-file reader on any bytes: it never crashes, a load is all or nothing, a file it
// takes without warnings comes back byte for byte, and a stored program loads into an
// editable program with finite responses.

#include "FuzzCheck.h"

#include "files/DataFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    const std::vector<uint8_t> bytes(data, data + size);
    auto store = std::make_unique<CDeviceStore>();
    const std::vector<uint8_t> before = CDataFile::toBytes(*store);
    const CFileResult result = CDataFile::fromBytes(bytes, *store);
    if (!result.ok()) {
        FUZZ_CHECK(!result.detail.empty());
        FUZZ_CHECK(CDataFile::toBytes(*store) == before);
        return 0;
    }
    const std::vector<uint8_t> again = CDataFile::toBytes(*store);
    if (result.warnings.empty()) {
        FUZZ_CHECK(again == bytes);
    } else { // what was clamped loads again without a word
        auto reloaded = std::make_unique<CDeviceStore>();
        const CFileResult second = CDataFile::fromBytes(again, *reloaded);
        FUZZ_CHECK(second.ok() && second.warnings.empty());
    }

    // the first and last slots as the editor takes them up, on both bandwidth scales
    for (int slot : {1, CDeviceStore::kSlots}) {
        auto program = std::make_unique<CAudio_Data>();
        program->modelCode = slot == 1 ? DataDefine::kModelDefault : DataDefine::kModel2x4;
        const CDeviceProgram &stored = store->slot(slot);
        for (int n = 0; n < DataDefine::kInputCount; ++n) {
            program->input(n).setModelCode(program->modelCode);
            program->input(n).loadFromDevice(stored.inputs[n]);
            checkFiniteResponses(program->input(n));
            FUZZ_CHECK(program->makeInputImage(slot, n).bytes.size() == 107);
        }
        for (int n = 0; n < DataDefine::kOutputCount; ++n) {
            program->output(n).setModelCode(program->modelCode);
            program->output(n).loadFromDevice(stored.outputs[n]);
            checkFiniteResponses(program->output(n));
            FUZZ_CHECK(program->makeOutputImage(slot, n).bytes.size() == 91);
        }
    }
    return 0;
}
