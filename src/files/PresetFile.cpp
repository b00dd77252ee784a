/*
 * Converts a whole program to and from the flat preset byte image. One set of templates lists
 * every field in file order: run with a CFieldSaver it writes the bytes, and run with a
 * CFieldLoader it reads and checks them, so the two directions share one layout. Loading decodes
 * the bytes twice. The first pass only checks them and stops at the first error, leaving the
 * program untouched. The second pass stores the fields, and then each filter's response is
 * recomputed. The stream and path functions only move the whole image through CFileIo.
 */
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

using Field = CUnitRanges::Field;

// The parameter-group codes and band ids address the unit's parameters in every frame a
// channel sends, so each must be the one of its place.
constexpr uint8_t kInputMainCode = 8;
constexpr uint8_t kOutputNameCode = 9;
constexpr uint8_t kOutputMainCode = 6;
constexpr uint8_t kOutputDynCode = 8;
constexpr int32_t kInputCrossoverId = 9;
constexpr int32_t kOutputCrossoverId = 7;

/// An EQ band (bandId its position) or a crossover filter (type 3 or 4, the channel's
/// crossover id).
template <class Fields, class Filter>
void transferFilter(Fields &f, Filter &filter, int position, int bands, int32_t crossoverId)
{
    // Positions below the band count are EQ bands. With B bands, position B is the high-pass
    // crossover and position B+1 the low-pass one.
    const bool band = position < bands;
    if (band)
        f.ranged(filter.type, Field::BandType);
    else
        f.fixed(filter.type, position == bands ? int32_t{CFilter::HighPass} : int32_t{CFilter::LowPass},
                "crossover filter type");
    // Band and crossover filters share one record layout but are checked against different ranges
    // for frequency and slope.
    f.ranged(filter.freq, band ? Field::BandFreq : Field::CrossoverFreq);
    f.i32(filter.freqShadow); // read and written, used by no computation
    f.bandGain(filter.gain);
    f.i32(filter.bypass);
    f.bandwidth(filter.bandwidth);
    f.ranged(filter.family, Field::CrossoverFamily);
    f.ranged(filter.slope, band ? Field::BandSlope : Field::CrossoverSlope);
    // A band carries its own position as its id, and a crossover carries the channel's crossover
    // id. On load, a stored id that differs refuses the file.
    f.fixed(filter.bandId, band ? position : crossoverId, "band id");
}

template <class Fields, class Input>
void transferInput(Fields &f, Input &in, int position)
{
    // The order of these calls is the byte layout of the file; reordering, adding or removing one
    // changes the format.
    f.channelName(in.name);
    f.u8(in.onFlag);
    f.u8(in.polarity);
    f.ranged(in.delay, Field::Delay);
    f.ranged(in.gain, Field::InputGain);
    f.u8(in.inSelect);
    f.i32(in.inAux);
    f.ranged(in.gateThreshold, Field::GateThreshold);
    f.u8(in.gateOff);
    f.fixed(in.mainCode, kInputMainCode, "input main group code");
    // On load the stored index must equal the channel's position; for example, the third input
    // must carry 2.
    f.index(in.index, position);
    // Bands come first and the crossover filters follow, in one loop over every filter of the
    // channel.
    for (int i = 0; i < DataDefine::kInputFilters; ++i)
        transferFilter(f, in.eq.filter(i), i, DataDefine::kInputBands, kInputCrossoverId);
}

template <class Fields, class Output>
void transferOutput(Fields &f, Output &out, int position)
{
    f.channelName(out.name);
    f.i32(out.outAux);
    f.fixed(out.nameCode, kOutputNameCode, "output name group code");
    f.u8(out.onFlag);
    f.ranged(out.gain, Field::OutputGain);
    f.u8(out.polarity);
    f.u8(out.sourceMask);
    f.ranged(out.delay, Field::Delay);
    f.fixed(out.mainCode, kOutputMainCode, "output main group code");
    f.i32(out.outAux2);
    f.ranged(out.limThreshold, Field::LimThreshold);
    f.ranged(out.limAttack, Field::LimAttack);
    f.ranged(out.limRelease, Field::LimRelease);
    f.ranged(out.clipLimit, Field::ClipLimit);
    f.ranged(out.compRatio, Field::CompRatio);
    f.ranged(out.dynType, Field::DynType);
    f.ranged(out.dynTiming, Field::DynTiming);
    f.fixed(out.dynCode, kOutputDynCode, "output dynamics group code");
    f.index(out.index, position);
    for (int i = 0; i < DataDefine::kOutputFilters; ++i)
        transferFilter(f, out.eq.filter(i), i, DataDefine::kOutputBands, kOutputCrossoverId);
}

template <class Fields, class Program>
void transferProgram(Fields &f, Program &program)
{
    // The name is followed by every input in order, then every output, so the file size depends
    // only on the name lengths.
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
    // This only reserves capacity: a factory program with default names takes kFactorySize bytes,
    // and a longer program name adds its extra length.
    writer.reserve(kFactorySize + program.name.size());
    CFieldSaver fields(writer);
    transferProgram(fields, program);
    return writer.take();
}

CFileResult CPresetFile::fromBytes(const std::vector<uint8_t> &bytes, CAudio_Data &program)
{
    {
        // This checking pass leaves the program untouched, so a bad file changes nothing.
        CByteReader check(bytes);
        CFieldLoader fields(check, false);
        transferProgram(fields, program);
        // Any byte left after the last output is an error here, before anything is stored.
        check.expectEnd("program");
        if (!check.ok())
            return check.result();
    }
    // The same bytes decoded the same way cannot fail now; this pass gathers the warnings.
    CByteReader reader(bytes);
    // This second pass stores into the program; it runs only after the check reached the end
    // cleanly.
    CFieldLoader fields(reader, true);
    transferProgram(fields, program);

    // Responses are recomputed only after every field is stored, so each filter uses its new
    // values.
    for (int n = 0; n < DataDefine::kInputCount; ++n)
        recomputeChannel(program.input(n));
    for (int n = 0; n < DataDefine::kOutputCount; ++n)
        recomputeChannel(program.output(n));
    // The result carries any clamping warnings collected by the storing pass.
    return reader.result();
}

CFileResult CPresetFile::write(std::ostream &out, const CAudio_Data &program)
{
    return CFileIo::writeStream(out, toBytes(program));
}

CFileResult CPresetFile::read(std::istream &in, CAudio_Data &program)
{
    std::vector<uint8_t> bytes;
    // A stream longer than kMaxFileSize is refused here, before any decoding.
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
