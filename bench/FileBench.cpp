/*
 * Times saving and loading a program preset and the whole device store as byte images. Each
 * benchmark builds its input once, before the timed loop, so only the conversion is measured. The
 * load benchmarks encode one image up front and decode that same image into a target object on
 * every iteration. Throughput is reported as iterations times the image size.
 */
#include "files/DataFile.h"
#include "files/PresetFile.h"
#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <benchmark/benchmark.h>

#include <memory>

namespace {

// Gives the program a name, a different gain on each input (350, 351, …) and gain index 360 on
// each output's first filter, so the preset carries values that are not defaults.
std::unique_ptr<CAudio_Data> namedProgram()
{
    auto program = std::make_unique<CAudio_Data>();
    program->name = "Main hall, evening";
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        program->input(n).setGain(350 + n);
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        program->output(n).eq.filter(0).setGainIndex(360);
    return program;
}

// Slots are numbered from 1 to kSlots inclusive. Each slot is named "Program 1", "Program 2" and
// so on, and every one of its outputs is named "Out".
std::unique_ptr<CDeviceStore> namedStore()
{
    auto store = std::make_unique<CDeviceStore>();
    for (int k = 1; k <= CDeviceStore::kSlots; ++k) {
        store->slot(k).name = "Program " + std::to_string(k);
        for (auto &out : store->slot(k).outputs)
            out.name = "Out";
    }
    return store;
}

void BM_PresetSave(benchmark::State &state)
{
    auto program = namedProgram();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto image = CPresetFile::toBytes(*program);
        // Every iteration encodes the same program, so the last size multiplied by the iteration
        // count gives the total bytes produced.
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_PresetSave);

// Decoding twice (check, then store) and recomputing every filter response and curve.
void BM_PresetLoad(benchmark::State &state)
{
    auto source = namedProgram();
    // The image is encoded once from a separate program. The loop then decodes it into another
    // program built the same way, so each pass overwrites values equal to those it reads.
    const auto image = CPresetFile::toBytes(*source);
    auto program = namedProgram();
    for (auto _ : state) {
        auto result = CPresetFile::fromBytes(image, *program);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_PresetLoad);

// A file cut short is refused in the checking pass, before anything is stored.
void BM_PresetLoadTruncated(benchmark::State &state)
{
    auto source = namedProgram();
    auto image = CPresetFile::toBytes(*source);
    // Removing the last byte makes the image one byte short of a complete preset.
    image.pop_back();
    auto program = namedProgram();
    for (auto _ : state) {
        auto result = CPresetFile::fromBytes(image, *program);
        benchmark::DoNotOptimize(result);
    }
}
BENCHMARK(BM_PresetLoadTruncated);

void BM_DataFileSave(benchmark::State &state)
{
    auto store = namedStore();
    std::size_t bytes = 0;
    for (auto _ : state) {
        auto image = CDataFile::toBytes(*store);
        bytes = image.size();
        benchmark::DoNotOptimize(image.data());
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * bytes));
}
BENCHMARK(BM_DataFileSave);

void BM_DataFileLoad(benchmark::State &state)
{
    // The named store exists only long enough to be encoded. The loop decodes into a store left at
    // its defaults.
    const auto image = CDataFile::toBytes(*namedStore());
    auto store = std::make_unique<CDeviceStore>();
    for (auto _ : state) {
        auto result = CDataFile::fromBytes(image, *store);
        benchmark::DoNotOptimize(result);
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * image.size()));
}
BENCHMARK(BM_DataFileLoad);

} // namespace
