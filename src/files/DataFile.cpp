#include "files/DataFile.h"

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/FieldLoader.h"
#include "files/FieldSaver.h"
#include "files/FileIo.h"
#include "model/DeviceStore.h"

#include <memory>

namespace {

// One field list serves writing and reading: Fields is a CFieldSaver over const records or
// a CFieldLoader over a scratch store.

template <class Fields, class Band>
void transferBand(Fields &f, Band &band)
{
    f.u16(band.gainCode);
    f.u16(band.freqHz);
    f.u16(band.bandwidthCode);
    f.u8(band.slope);
    f.u8(band.type);
}

template <class Fields, class Crossover>
void transferCrossover(Fields &f, Crossover &crossover)
{
    f.u16(crossover.freqHz);
    f.u8(crossover.family);
    f.u8(crossover.slope);
}

template <class Fields, class Input>
void transferInput(Fields &f, Input &in)
{
    for (auto &band : in.bands)
        transferBand(f, band);
    f.u8(in.onFlag);
    f.u8(in.polarity);
    f.u16(in.delay);
    f.u16(in.gain);
    f.u8(in.inSelect);
    f.u8(in.inAux);
    transferCrossover(f, in.highPass);
    transferCrossover(f, in.lowPass);
    f.u8(in.gateThreshold);
    f.u8(in.gateOff);
    f.channelName(in.name);
}

template <class Fields, class Output>
void transferOutput(Fields &f, Output &out)
{
    for (auto &band : out.bands)
        transferBand(f, band);
    f.u8(out.onFlag);
    f.u8(out.polarity);
    f.u16(out.delay);
    f.u16(out.gain);
    f.u8(out.sourceMask);
    f.u8(out.spare);
    transferCrossover(f, out.highPass);
    transferCrossover(f, out.lowPass);
    f.u16(out.limThreshold);
    f.u8(out.limAttack);
    f.u8(out.limRelease);
    f.u8(out.clipLimit);
    f.u8(out.compRatio);
    f.u8(out.dynType);
    f.u8(out.dynTiming);
    f.channelName(out.name);
}

template <class Fields, class Store>
void transferStore(Fields &f, Store &store)
{
    for (int k = 1; k <= CDeviceStore::kSlots; ++k) {
        auto &program = store.slot(k);
        f.text(program.name);
        for (auto &in : program.inputs)
            transferInput(f, in);
        for (auto &out : program.outputs)
            transferOutput(f, out);
    }
}

} // namespace

std::vector<uint8_t> CDataFile::toBytes(const CDeviceStore &store)
{
    CByteWriter writer;
    writer.reserve(kEmptyNamesSize + 30 * 13 * DataDefine::kChannelNameLength);
    CFieldSaver fields(writer);
    transferStore(fields, store);
    return writer.take();
}

CFileResult CDataFile::fromBytes(const std::vector<uint8_t> &bytes, CDeviceStore &store)
{
    // The scratch starts as the store itself so that what the file does not hold stays.
    auto scratch = std::make_unique<CDeviceStore>(store);
    CByteReader reader(bytes);
    CFieldLoader fields(reader, true);
    transferStore(fields, *scratch);
    reader.expectEnd("30th program");
    if (!reader.ok())
        return reader.result();
    store = std::move(*scratch);
    return CFileResult::success();
}

CFileResult CDataFile::write(std::ostream &out, const CDeviceStore &store)
{
    return CFileIo::writeStream(out, toBytes(store));
}

CFileResult CDataFile::read(std::istream &in, CDeviceStore &store)
{
    std::vector<uint8_t> bytes;
    CFileResult result = CFileIo::readStream(in, bytes, kMaxFileSize);
    if (!result)
        return result;
    return fromBytes(bytes, store);
}

CFileResult CDataFile::save(const std::filesystem::path &path, const CDeviceStore &store)
{
    return CFileIo::writePath(path, toBytes(store));
}

CFileResult CDataFile::load(const std::filesystem::path &path, CDeviceStore &store)
{
    std::vector<uint8_t> bytes;
    CFileResult result = CFileIo::readPath(path, bytes, kMaxFileSize);
    if (!result)
        return result;
    return fromBytes(bytes, store);
}
