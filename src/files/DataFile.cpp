/*
 * Converts the device store's 30 programs to and from a data file's bytes through one templated
 * field list. transferStore and its helpers run over a CFieldSaver to write and over a
 * CFieldLoader to read, so the field order is set in one place. Reading decodes into a heap copy
 * of the store and requires the reader to end exactly after the last program. Only on success does
 * the copy replace the store. The stream and path entry points wrap toBytes and fromBytes in
 * CFileIo, which caps reads at kMaxFileSize.
 */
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

using Field = CUnitRanges::Field;

// The order of these calls is the file's byte order. Moving or adding a call changes the format
// for both writing and reading at once.
template <class Fields, class Band>
void transferBand(Fields &f, Band &band)
{
    f.ranged(band.gainCode, Field::BandGainIndex);
    f.ranged(band.freqHz, Field::BandFreq);
    f.ranged(band.bandwidthCode, Field::BandwidthIndex);
    f.ranged(band.slope, Field::BandSlope);
    f.ranged(band.type, Field::BandType);
}

template <class Fields, class Crossover>
void transferCrossover(Fields &f, Crossover &crossover)
{
    f.ranged(crossover.freqHz, Field::CrossoverFreq);
    f.ranged(crossover.family, Field::CrossoverFamily);
    f.ranged(crossover.slope, Field::CrossoverSlope);
}

template <class Fields, class Input>
void transferInput(Fields &f, Input &in)
{
    // Every band of the channel comes first, each as five ranged fields, before the channel's own
    // settings.
    for (auto &band : in.bands)
        transferBand(f, band);
    f.u8(in.onFlag);
    f.u8(in.polarity);
    f.ranged(in.delay, Field::Delay);
    f.ranged(in.gain, Field::InputGain);
    f.u8(in.inSelect);
    f.u8(in.inAux);
    transferCrossover(f, in.highPass);
    transferCrossover(f, in.lowPass);
    f.ranged(in.gateThreshold, Field::GateThreshold);
    f.u8(in.gateOff);
    // The channel name is the last field of an input, so a name's variable length only shifts the
    // fields that follow it.
    f.channelName(in.name);
}

template <class Fields, class Output>
void transferOutput(Fields &f, Output &out)
{
    for (auto &band : out.bands)
        transferBand(f, band);
    f.u8(out.onFlag);
    f.u8(out.polarity);
    f.ranged(out.delay, Field::Delay);
    f.ranged(out.gain, Field::OutputGain);
    f.u8(out.sourceMask);
    f.u8(out.spare);
    transferCrossover(f, out.highPass);
    transferCrossover(f, out.lowPass);
    // The unit keeps a stored program's limiter threshold as it was stored; only a program
    // it is sent in is limited to the threshold's range.
    f.u16(out.limThreshold);
    f.ranged(out.limAttack, Field::LimAttack);
    f.ranged(out.limRelease, Field::LimRelease);
    f.ranged(out.clipLimit, Field::ClipLimit);
    f.ranged(out.compRatio, Field::CompRatio);
    f.ranged(out.dynType, Field::DynType);
    f.ranged(out.dynTiming, Field::DynTiming);
    f.channelName(out.name);
}

// Slots are numbered from 1 to kSlots. Each slot holds its whole name, then its inputs, then its
// outputs, with nothing between slots.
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
    // An estimate of room for 13 names of up to 8 characters in each of the 30 programs. A longer
    // program name only makes the vector grow.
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
    // Storing is on because the target is the scratch copy, not the store itself.
    CFieldLoader fields(reader, true);
    transferStore(fields, *scratch);
    // A file longer than 30 programs fails here with TrailingBytes and the store stays untouched.
    reader.expectEnd("30th program");
    // On any failure the scratch copy is discarded. The result carries the first failure's status
    // and byte offset.
    if (!reader.ok())
        return reader.result();
    store = std::move(*scratch);
    return reader.result(); // a success, with the warnings of clamped values
}

CFileResult CDataFile::write(std::ostream &out, const CDeviceStore &store)
{
    return CFileIo::writeStream(out, toBytes(store));
}

CFileResult CDataFile::read(std::istream &in, CDeviceStore &store)
{
    std::vector<uint8_t> bytes;
    // Reading stops at kMaxFileSize (16 MiB) before any decoding.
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
