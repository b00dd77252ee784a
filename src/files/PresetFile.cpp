#include "files/PresetFile.h"

#include "files/ByteReader.h"
#include "files/ByteWriter.h"
#include "files/FieldLoader.h"
#include "files/FieldSaver.h"
#include "files/FileIo.h"
#include "model/Audio_Data.h"

#include <istream>
#include <ostream>
#include <string>

namespace {

// One field list serves writing and reading: Fields is a CFieldSaver over const records or
// a CFieldLoader over live ones.

// Bounds far beyond the unit's ranges (20..20000 Hz, -30..+15 dB, 0.05..3 octaves) that
// still keep every response finite and every handle on a pixel grid: a device record can
// carry any 16-bit frequency, so those are accepted too.
constexpr int32_t kMinFreqHz = 1;
constexpr int32_t kMaxFreqHz = 65535;
constexpr double kMaxGainDb = 1000.0;
constexpr double kMaxBandwidthOct = 100.0;
// The channel gain code shifts the drawn curve (0.1 dB per step); the unit holds 0..460.
constexpr int32_t kMaxGainCode = 100000;

template <class Fields, class Filter>
void transferFilter(Fields &f, Filter &filter)
{
    f.i32(filter.type);
    f.i32(filter.freq, kMinFreqHz, kMaxFreqHz, "filter frequency");
    f.i32(filter.freqShadow);
    f.f64(filter.gain, -kMaxGainDb, kMaxGainDb, "filter gain");
    f.i32(filter.bypass);
    f.f64(filter.bandwidth, 0.0, kMaxBandwidthOct, "filter bandwidth");
    f.i32(filter.family);
    f.i32(filter.slope);
    f.i32(filter.bandId);
}

template <class Fields, class Input>
void transferInput(Fields &f, Input &in, int position)
{
    f.channelName(in.name);
    f.u8(in.onFlag);
    f.u8(in.polarity);
    f.u32(in.delay);
    f.i32(in.gain, -kMaxGainCode, kMaxGainCode, "channel gain");
    f.u8(in.inSelect);
    f.i32(in.inAux);
    f.u8(in.gateThreshold);
    f.u8(in.gateOff);
    f.u8(in.mainCode);
    f.index(in.index, position);
    for (int i = 0; i < DataDefine::kInputFilters; ++i)
        transferFilter(f, in.eq.filter(i));
}

template <class Fields, class Output>
void transferOutput(Fields &f, Output &out, int position)
{
    f.channelName(out.name);
    f.i32(out.outAux);
    f.u8(out.nameCode);
    f.u8(out.onFlag);
    f.i32(out.gain, -kMaxGainCode, kMaxGainCode, "channel gain");
    f.u8(out.polarity);
    f.u8(out.sourceMask);
    f.i32(out.delay);
    f.u8(out.mainCode);
    f.i32(out.outAux2);
    f.i32(out.limThreshold);
    f.u8(out.limAttack);
    f.u8(out.limRelease);
    f.i32(out.clipLimit);
    f.i32(out.compRatio);
    f.i32(out.dynType);
    f.i32(out.dynTiming);
    f.u8(out.dynCode);
    f.index(out.index, position);
    for (int i = 0; i < DataDefine::kOutputFilters; ++i)
        transferFilter(f, out.eq.filter(i));
}

template <class Fields, class Program>
void transferProgram(Fields &f, Program &program)
{
    f.text(program.name);
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        transferInput(f, program.input(n), n);
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        transferOutput(f, program.output(n), n);
}

template <class Channel>
void recomputeChannel(Channel &channel)
{
    for (int i = 0; i < channel.eq.count(); ++i)
        channel.eq.filter(i).recompute();
}

} // namespace

std::vector<uint8_t> CPresetFile::toBytes(const CAudio_Data &program)
{
    CByteWriter writer;
    writer.reserve(kFactorySize + program.name.size());
    CFieldSaver fields(writer);
    transferProgram(fields, program);
    return writer.take();
}

CFileResult CPresetFile::fromBytes(const std::vector<uint8_t> &bytes, CAudio_Data &program)
{
    {
        CByteReader check(bytes);
        CFieldLoader fields(check, false);
        transferProgram(fields, program);
        check.expectEnd("program");
        if (!check.ok())
            return check.result();
    }
    // The same bytes decoded the same way cannot fail now.
    CByteReader reader(bytes);
    CFieldLoader fields(reader, true);
    transferProgram(fields, program);

    for (int n = 0; n < DataDefine::kInputCount; ++n)
        recomputeChannel(program.input(n));
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        recomputeChannel(program.output(n));
    return reader.result();
}

CFileResult CPresetFile::write(std::ostream &out, const CAudio_Data &program)
{
    return CFileIo::writeStream(out, toBytes(program));
}

CFileResult CPresetFile::read(std::istream &in, CAudio_Data &program)
{
    std::vector<uint8_t> bytes;
    CFileResult result = CFileIo::readStream(in, bytes, kMaxFileSize);
    if (!result)
        return result;
    return fromBytes(bytes, program);
}

CFileResult CPresetFile::save(const std::filesystem::path &path, const CAudio_Data &program)
{
    return CFileIo::writePath(path, toBytes(program));
}

CFileResult CPresetFile::load(const std::filesystem::path &path, CAudio_Data &program)
{
    std::vector<uint8_t> bytes;
    CFileResult result = CFileIo::readPath(path, bytes, kMaxFileSize);
    if (!result)
        return result;
    return fromBytes(bytes, program);
}
