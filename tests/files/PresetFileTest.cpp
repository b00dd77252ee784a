/*
 * Tests CPresetFile, which writes a CAudio_Data program as a byte image and reads one back,
 * through bytes, streams and paths. Fields walks an image as little-endian fields to check the
 * factory layout offset by offset, and the odd program from FileFixtures must round-trip byte for
 * byte. Truncated, malformed and out-of-range images must be refused with a status, offset and
 * detail, leaving the program's image unchanged; some out-of-range fields are instead clamped with
 * one warning. A good load recomputes filter responses and keeps the state the file does not hold.
 */
#include "AllocationProbe.h"
#include "FileFixtures.h"

#include "files/FileFormats.h"
#include "files/PresetFile.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <filesystem>
#include <limits>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

// Byte offsets in a file of the factory program.
constexpr std::size_t kInput0 = 11;                 // after the 1 + 10 bytes of "NewProgram"
// Each input is a six-byte name (1 + 5), 19 bytes of fields and ten 44-byte filter records: 465
// bytes.
constexpr std::size_t kInputSize = 6 + 19 + 440;    // with a five-character name
// The input's index is the last of its 19 field bytes, 24 bytes after its start.
constexpr std::size_t kInput0Index = kInput0 + 6 + 18;
constexpr std::size_t kInput0Filter0 = kInput0 + 6 + 19;
// 11 + 4 * 465 = 1871.
constexpr std::size_t kOutput0 = kInput0 + 4 * kInputSize;
// Each output is a six-byte name, 45 bytes of fields and eight 44-byte records: 403 bytes. 11 + 4
// * 465 + 8 * 403 = 5095, the factory size.
constexpr std::size_t kOutputSize = 6 + 45 + 352;

// Reads little-endian fields from an image, advancing pos. bytes.at throws past the end, which
// fails the test instead of reading outside the image.
struct Fields {
    explicit Fields(const Bytes &b, std::size_t at) : bytes(b), pos(at) {}
    const Bytes &bytes;
    std::size_t pos;
    uint32_t take(int width)
    {
        uint32_t v = 0;
        for (int i = 0; i < width; ++i)
            v |= static_cast<uint32_t>(bytes.at(pos + i)) << (8 * i);
        pos += width;
        return v;
    }
    double f64()
    {
        uint64_t raw = 0;
        for (int i = 0; i < 8; ++i)
            raw |= static_cast<uint64_t>(bytes.at(pos + i)) << (8 * i);
        pos += 8;
        double v;
        std::memcpy(&v, &raw, 8);
        return v;
    }
    // Handles only the one-byte length prefix, which the factory names use.
    std::string name()
    {
        const std::size_t n = bytes.at(pos++);
        std::string s(bytes.begin() + pos, bytes.begin() + pos + n);
        pos += n;
        return s;
    }
};

/// What the graph draws for an output: the summed level of its filters at every grid
/// point, moved by its gain.
std::vector<double> drawnLevels(const CAudio_OutData &output)
{
    std::vector<double> out;
    // baselineGainDb turns the gain code and the model into the shift in dB.
    const double shiftDb = DataDefine::baselineGainDb(output.gain, output.modelCode);
    for (double db : output.eq.sumAll())
        out.push_back(db + shiftDb);
    return out;
}

std::unique_ptr<CAudio_Data> loadedOddProgram()
{
    // Round-trips the odd program, so the result is exactly what a load yields; tests take its
    // image as the state a refused load must keep.
    auto odd = makeOddProgram();
    auto program = std::make_unique<CAudio_Data>();
    EXPECT_TRUE(CPresetFile::fromBytes(CPresetFile::toBytes(*odd), *program).ok());
    return program;
}

TEST(PresetFile, FactoryProgramIs5095BytesInFileOrder)
{
    CAudio_Data program;
    const Bytes bytes = CPresetFile::toBytes(program);
    ASSERT_EQ(bytes.size(), CPresetFile::kFactorySize);
    ASSERT_EQ(bytes.size(), 5095u);

    Fields f(bytes, 0);
    EXPECT_EQ(f.name(), "NewProgram");
    // input A: name, on, polarity, delay u32, gain i32, select, aux i32, gate, gate off, codes
    EXPECT_EQ(f.name(), "Box_A");
    EXPECT_EQ(f.take(1), 0u);
    EXPECT_EQ(f.take(1), 0u);
    EXPECT_EQ(f.take(4), 0u);
    EXPECT_EQ(f.take(4), 400u);
    EXPECT_EQ(f.take(1), 0u);
    EXPECT_EQ(f.take(4), 0u);
    EXPECT_EQ(f.take(1), 120u);
    EXPECT_EQ(f.take(1), 120u);
    EXPECT_EQ(f.take(1), 8u);
    EXPECT_EQ(f.take(1), 0u);
    // its first band: type, freq, shadow, gain, bypass, bandwidth, family, slope, band id
    ASSERT_EQ(f.pos, kInput0Filter0);
    EXPECT_EQ(f.take(4), 0u);
    EXPECT_EQ(f.take(4), 43u);
    // The shadow frequency is skipped unchecked.
    f.take(4);
    EXPECT_EQ(f.f64(), 0.0);
    EXPECT_EQ(f.take(4), 1u);
    EXPECT_EQ(f.f64(), 0.05);
    EXPECT_EQ(f.take(4), 0u);
    EXPECT_EQ(f.take(4), 0u);
    EXPECT_EQ(f.take(4), 0u);
    // its high-pass record: type 3, band id 9
    f.pos = kInput0Filter0 + 8 * 44;
    EXPECT_EQ(f.take(4), 3u);
    // The band id sits 40 bytes into a record: 4 + 4 + 4 + 8 + 4 + 8 + 4 + 4 bytes come before it.
    f.pos = kInput0Filter0 + 8 * 44 + 40;
    EXPECT_EQ(f.take(4), 9u);
    // Jumps one input size ahead to input B, which also checks kInputSize.
    f.pos = kInput0 + kInputSize;
    EXPECT_EQ(f.name(), "Box_B");

    f.pos = kOutput0;
    EXPECT_EQ(f.name(), "Box_1");
    EXPECT_EQ(f.take(4), 0u);   // outAux
    EXPECT_EQ(f.take(1), 9u);   // name code
    EXPECT_EQ(f.take(1), 0u);   // on
    EXPECT_EQ(f.take(4), 400u); // gain
    EXPECT_EQ(f.take(1), 0u);   // polarity
    EXPECT_EQ(f.take(1), 1u);   // source mask: input A
    EXPECT_EQ(f.take(4), 0u);   // delay
    EXPECT_EQ(f.take(1), 6u);   // main code
    EXPECT_EQ(f.take(4), 0u);   // outAux2
    EXPECT_EQ(f.take(4), 500u); // limiter threshold
    EXPECT_EQ(f.take(1), 56u);  // attack
    EXPECT_EQ(f.take(1), 4u);   // release
    EXPECT_EQ(f.take(4), 20u);  // clip limit
    EXPECT_EQ(f.take(4), 0u);   // ratio
    EXPECT_EQ(f.take(4), 0u);   // type
    EXPECT_EQ(f.take(4), 0u);   // timing
    EXPECT_EQ(f.take(1), 8u);   // dynamics code
    EXPECT_EQ(f.take(1), 0u);   // index
    // Skips six band records and the high-pass record to reach the low-pass record's type.
    f.pos += 6 * 44 + 44;
    EXPECT_EQ(f.take(4), 4u); // low-pass type
    // The eighth output begins seven output sizes in.
    f.pos = kOutput0 + 7 * kOutputSize;
    EXPECT_EQ(f.name(), "Box_8");
}

TEST(PresetFile, OddProgramRoundTripsByteForByte)
{
    auto odd = makeOddProgram();
    const Bytes bytes = CPresetFile::toBytes(*odd);
    // The program name is 306 characters, 296 more than "NewProgram", with two more prefix bytes.
    // Input names of 4, 0, 8 and 3 characters replace four of 5, and output names totalling 35
    // replace eight of 5: 5095 + 298 - 5 - 5 = 5383.
    EXPECT_EQ(bytes.size(), CPresetFile::kFactorySize + 296 + 2 // program name, 16-bit prefix
                                + (4 + 0 + 8 + 3 - 4 * 5)         // input names
                                + (5 + 5 + 3 + 0 + 4 + 7 + 3 + 8 - 8 * 5));

    auto back = std::make_unique<CAudio_Data>();
    const CFileResult result = CPresetFile::fromBytes(bytes, *back);
    ASSERT_TRUE(result.ok()) << result.detail;
    // Writing the loaded program again gives the same bytes, so every field the writer emits came
    // back, the shadow frequencies and the whole 32-bit inAux among them.
    EXPECT_EQ(CPresetFile::toBytes(*back), bytes);
    EXPECT_EQ(back->name, odd->name);
    EXPECT_EQ(back->input(2).inAux, 0x1234ABCD);
    EXPECT_EQ(back->output(3).eq.filter(2).freqShadow, -2);
    EXPECT_EQ(back->output(7).name, "ABCDEFGH");
}

TEST(PresetFile, StreamsAndPathsCarryTheSameBytes)
{
    auto odd = makeOddProgram();
    std::stringstream stream;
    // A fresh stringstream reads from its beginning, so read sees what write put there.
    ASSERT_TRUE(CPresetFile::write(stream, *odd).ok());
    auto fromStream = std::make_unique<CAudio_Data>();
    ASSERT_TRUE(CPresetFile::read(stream, *fromStream).ok());
    EXPECT_EQ(CPresetFile::toBytes(*fromStream), CPresetFile::toBytes(*odd));

    const auto dir = std::filesystem::temp_directory_path() / "corvane_preset_test";
    std::filesystem::create_directories(dir);
    const auto path = dir / "show.dia1";
    ASSERT_TRUE(CPresetFile::save(path, *odd).ok());
    EXPECT_EQ(std::filesystem::file_size(path), CPresetFile::toBytes(*odd).size());
    auto fromPath = std::make_unique<CAudio_Data>();
    ASSERT_TRUE(CPresetFile::load(path, *fromPath).ok());
    EXPECT_EQ(CPresetFile::toBytes(*fromPath), CPresetFile::toBytes(*odd));
    std::filesystem::remove_all(dir);
}

TEST(PresetFile, MissingOrUncreatableFileGivesTheViewsMessage)
{
    CAudio_Data program;
    program.name = "Before";
    const auto missing = std::filesystem::temp_directory_path() / "corvane_no_such_dir" / "x.dia24";
    // The folder does not exist, so this load cannot open the file and the save below cannot
    // create it.
    const CFileResult read = CPresetFile::load(missing, program);
    EXPECT_EQ(read.status, CFileResult::CannotOpen);
    EXPECT_EQ(program.name, "Before");
    EXPECT_EQ(CFileFormats::messageFor(CFileFormats::View2x4, CFileFormats::Preset, read), "  File read Error!  ");

    const CFileResult write = CPresetFile::save(missing, program);
    EXPECT_EQ(write.status, CFileResult::CannotCreate);
    EXPECT_EQ(CFileFormats::messageFor(CFileFormats::View4x8, CFileFormats::Preset, write),
              "MusicFile Write Error!");
}

// A file that ends early used to leave the fields read so far in the program.
TEST(PresetFile, TruncatedFileLeavesProgramUnchanged)
{
    // The program starts from the odd values, so any field a cut read copied from the factory
    // image would change its bytes.
    auto program = loadedOddProgram();
    const Bytes before = CPresetFile::toBytes(*program);
    const auto responseBefore = program->input(0).eq.filter(0).response;
    const auto curveBefore = drawnLevels(program->output(5));

    CAudio_Data factory;
    const Bytes file = CPresetFile::toBytes(factory);
    // Every cut from 0 to 5094 bytes is tried, and none may load.
    for (std::size_t cut = 0; cut < file.size(); ++cut) {
        const Bytes shortFile(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        const CFileResult result = CPresetFile::fromBytes(shortFile, *program);
        ASSERT_FALSE(result.ok()) << "cut at " << cut;
        ASSERT_TRUE(result.status == CFileResult::EndsEarly || result.status == CFileResult::LengthBeyondEnd)
            << "cut at " << cut << ": " << result.detail;
        // The reported offset is where reading stopped, never past the cut.
        ASSERT_LE(result.offset, cut);
        ASSERT_EQ(CPresetFile::toBytes(*program), before) << "cut at " << cut;
    }
    // The cached filter responses and the drawn curve must be unchanged too, not only the saved
    // fields.
    EXPECT_EQ(program->input(0).eq.filter(0).response, responseBefore);
    EXPECT_EQ(drawnLevels(program->output(5)), curveBefore);
}

TEST(PresetFile, MalformedFileLeavesProgramUnchanged)
{
    CAudio_Data factory;
    const Bytes file = CPresetFile::toBytes(factory);
    auto f64Bytes = [](double v) {
        Bytes b(8);
        std::memcpy(b.data(), &v, 8);
        return b;
    };
    auto i32Bytes = [](int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return Bytes{static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                     static_cast<uint8_t>(u >> 24)};
    };
    // Input A's gain follows its six-byte name, the on and polarity bytes and the four-byte delay:
    // 11 + 12 = 23.
    const std::size_t input0Gain = kInput0 + 6 + 6;

    struct Case {
        const char *what;
        Bytes bytes;
        CFileResult::Status status;
    };
    // Each case edits the factory image with splice; the label says what the edited bytes claim.
    const Case cases[] = {
        {"one byte after the last output", [&] { Bytes b = file; b.push_back(0); return b; }(),
         CFileResult::TrailingBytes},
        {"a second program after the first", [&] { Bytes b = file; b.insert(b.end(), file.begin(), file.end()); return b; }(),
         CFileResult::TrailingBytes},
        {"program name claims 4 GiB", splice(file, 0, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         CFileResult::LengthBeyondEnd},
        {"channel name claims 64 KiB", splice(file, kOutput0, 1, {0xFF, 0xFD, 0xFF}),
         CFileResult::LengthBeyondEnd},
        {"wide-string marker", splice(file, kInput0, 1, {0xFF, 0xFE, 0xFF, 0x05}), CFileResult::Malformed},
        {"input A carries index 3", splice(file, kInput0Index, 1, {3}), CFileResult::Malformed},
        // values no writer produces, which would overflow the response and pixel arithmetic
        {"band gain is not a number",
         splice(file, kInput0Filter0 + 12, 8, f64Bytes(std::numeric_limits<double>::quiet_NaN())),
         CFileResult::Malformed},
        {"band gain of 1e300 dB", splice(file, kInput0Filter0 + 12, 8, f64Bytes(1e300)), CFileResult::Malformed},
        {"bandwidth is infinite",
         splice(file, kInput0Filter0 + 24, 8, f64Bytes(std::numeric_limits<double>::infinity())),
         CFileResult::Malformed},
        {"negative bandwidth", splice(file, kInput0Filter0 + 24, 8, f64Bytes(-0.5)), CFileResult::Malformed},
        {"band at 0 Hz", splice(file, kInput0Filter0 + 4, 4, i32Bytes(0)), CFileResult::Malformed},
        {"band at 2^31 - 1 Hz", splice(file, kInput0Filter0 + 4, 4, i32Bytes(0x7FFFFFFF)), CFileResult::Malformed},
        {"channel gain code far out of range", splice(file, input0Gain, 4, i32Bytes(-2000000000)),
         CFileResult::Malformed},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto program = loadedOddProgram();
        const Bytes before = CPresetFile::toBytes(*program);
        // The probe records the largest single allocation during the read; staying under 1 MiB
        // means no buffer the size of a claimed length was allocated.
        resetLargestAllocation();
        const CFileResult result = CPresetFile::fromBytes(c.bytes, *program);
        EXPECT_LT(largestAllocation(), std::size_t{1} << 20);
        EXPECT_EQ(result.status, c.status) << result.detail;
        EXPECT_FALSE(result.detail.empty());
        EXPECT_EQ(CPresetFile::toBytes(*program), before);
    }
}

// Values the unit cannot hold used to pass: a channel gain of -120 dB went out as gain word
// 65436 (+6 dB on the unit), a -38 dB shelf gave NaN at every point. Fields the unit hands
// back unchecked are clamped with a warning instead of refused.
TEST(PresetFile, ValuesOutsideTheUnitsRangeAreRefusedOrClampedWithTheirOffset)
{
    CAudio_Data factory;
    const Bytes file = CPresetFile::toBytes(factory);
    auto f64Bytes = [](double v) {
        Bytes b(8);
        std::memcpy(b.data(), &v, 8);
        return b;
    };
    auto i32Bytes = [](int32_t v) {
        const auto u = static_cast<uint32_t>(v);
        return Bytes{static_cast<uint8_t>(u), static_cast<uint8_t>(u >> 8), static_cast<uint8_t>(u >> 16),
                     static_cast<uint8_t>(u >> 24)};
    };
    // the second band of input A made a 12 dB low shelf, so that only its gain is wrong
    Bytes shelf = splice(file, kInput0Filter0 + 44, 4, i32Bytes(CFilter::LowShelf));
    // Clears the band's bypass (record offset 20) and sets its slope (offset 36) to 1.
    shelf = splice(shelf, kInput0Filter0 + 44 + 20, 4, i32Bytes(0));
    shelf = splice(shelf, kInput0Filter0 + 44 + 36, 4, i32Bytes(1));
    // The high-pass record follows the eight band records.
    const std::size_t hp = kInput0Filter0 + 8 * 44;

    struct Case {
        const char *what;
        Bytes bytes;
        const char *says; // in the refusal, or in the one warning of a clamped value
        bool refused;
    };
    // Offsets in the expected texts follow from the constants: input gain 11 + 12 = 23, delay 11 +
    // 8 = 19, band frequency 36 + 4 = 40, band id 36 + 40 = 76, main group code 11 + 23 = 34, gate
    // threshold 11 + 21 = 32.
    const Case cases[] = {
        {"input gain of -120 dB", splice(file, kInput0 + 12, 4, i32Bytes(-800)),
         "input gain -800 at byte 23 is outside the unit's range 0..560", true},
        {"output gain one step above every model's", splice(file, kOutput0 + 12, 4, i32Bytes(561)),
         "output gain 561 at byte", true},
        {"input delay beyond 1000 ms", splice(file, kInput0 + 8, 4, i32Bytes(52801)), "delay 52801 at byte 19", true},
        {"a -38 dB shelf", splice(shelf, kInput0Filter0 + 44 + 12, 8, f64Bytes(-38.0)), "band gain -38", true},
        {"a band at +15.1 dB", splice(file, kInput0Filter0 + 12, 8, f64Bytes(15.1)), "band gain 15.1", true},
        {"a band at 19 Hz", splice(file, kInput0Filter0 + 4, 4, i32Bytes(19)), "band frequency 19 at byte 40", true},
        {"a high-pass at 20001 Hz", splice(file, hp + 4, 4, i32Bytes(20001)), "crossover frequency 20001", true},
        {"band type 3 among the bands", splice(file, kInput0Filter0, 4, i32Bytes(3)), "band type 3 at byte 36", true},
        {"a low-pass record in the high-pass place", splice(file, hp, 4, i32Bytes(4)), "crossover filter type 4", true},
        {"crossover slope 4", splice(file, hp + 36, 4, i32Bytes(4)), "crossover slope 4", true},
        {"band id of another band", splice(file, kInput0Filter0 + 40, 4, i32Bytes(5)), "band id 5 at byte 76", true},
        {"main group code of the EQ", splice(file, kInput0 + 23, 1, {0}), "input main group code 0 at byte 34", true},
        {"limiter attack 107", splice(file, kOutput0 + 31, 1, {107}), "limiter attack 107", true},
        {"limiter threshold -1", splice(file, kOutput0 + 27, 4, i32Bytes(-1)), "limiter threshold -1", true},
        {"gate threshold 200", splice(file, kInput0 + 21, 1, {200}),
         "gate threshold 200 at byte 32 is outside the unit's range 0..130; 130 is used", false},
        {"compressor ratio 9", splice(file, kOutput0 + 37, 4, i32Bytes(9)), "compressor ratio 9", false},
        {"dynamics type 5", splice(file, kOutput0 + 41, 4, i32Bytes(5)), "dynamics type 5", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto program = loadedOddProgram();
        const Bytes before = CPresetFile::toBytes(*program);
        const CFileResult result = CPresetFile::fromBytes(c.bytes, *program);
        // A refused value must leave the program's image unchanged; a clamped one must load with
        // exactly one warning naming the value, its offset and the replacement.
        if (c.refused) {
            EXPECT_EQ(result.status, CFileResult::Malformed);
            EXPECT_NE(result.detail.find(c.says), std::string::npos) << result.detail;
            EXPECT_EQ(CPresetFile::toBytes(*program), before);
        } else {
            ASSERT_TRUE(result.ok()) << result.detail;
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_NE(result.warnings[0].find(c.says), std::string::npos) << result.warnings[0];
        }
    }

    // A clamped load does change the program: a gate threshold of 200 is stored as 130, and a
    // dynamics type of 5 leaves dynType at 1.
    auto program = loadedOddProgram();
    ASSERT_TRUE(CPresetFile::fromBytes(splice(file, kInput0 + 21, 1, {200}), *program).ok());
    EXPECT_EQ(program->input(0).gateThreshold, 130);
    ASSERT_TRUE(CPresetFile::fromBytes(splice(file, kOutput0 + 41, 4, i32Bytes(5)), *program).ok());
    EXPECT_EQ(program->output(0).dynType, 1); // still a compressor
}

TEST(PresetFile, EdgesOfTheUnitsRangesLoad)
{
    // Each value sits exactly at a limit that the cases above cross by one step, e.g. delay 52800
    // against the refused 52801 and attack 106 against 107. All must load without warnings and
    // write the same bytes back.
    auto odd = makeOddProgram();
    odd->input(0).gain = 0;
    odd->input(1).gain = 560; // a 2x4 program's loudest
    odd->input(0).delay = 52800;
    odd->input(0).eq.filter(0).freq = 20;
    odd->input(0).eq.filter(1).freq = 20000;
    odd->input(0).eq.filter(1).gain = -30.0;
    odd->input(0).eq.filter(2).gain = 15.0;
    odd->input(0).eq.filter(2).bandwidth = 0.05;
    odd->input(0).eq.filter(3).bandwidth = 3.0;
    odd->output(0).limThreshold = 500;
    odd->output(0).limAttack = 106;
    const Bytes file = CPresetFile::toBytes(*odd);
    auto program = std::make_unique<CAudio_Data>();
    const CFileResult result = CPresetFile::fromBytes(file, *program);
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_TRUE(result.warnings.empty());
    EXPECT_EQ(CPresetFile::toBytes(*program), file);
}

TEST(PresetFile, LongChannelNamesAreReadWholeAndKeptAsTheirFirstEight)
{
    CAudio_Data factory;
    Bytes file = CPresetFile::toBytes(factory);
    // output 1 first (later offsets), then input A
    Bytes longName{0xFF, 0x2C, 0x01}; // 300 characters behind the 16-bit prefix
    longName.insert(longName.end(), 300, 'z');
    // Replaces output 1's six-byte entry with three prefix bytes and 300 characters.
    file = splice(file, kOutput0, 6, longName);
    // Input A's entry becomes thirteen bytes: twelve characters behind one length byte.
    file = splice(file, kInput0, 6, prefixed("ABCDEFGHIJKL"));

    auto program = std::make_unique<CAudio_Data>();
    const CFileResult result = CPresetFile::fromBytes(file, *program);
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(program->input(0).name, "ABCDEFGH");
    EXPECT_EQ(program->input(0).gain, 400);    // the fields after the name still line up
    EXPECT_EQ(program->input(1).name, "Box_B");
    // Reading all 300 characters keeps output 1's later fields aligned, as the attack of 56 shows.
    EXPECT_EQ(program->output(0).name, "zzzzzzzz");
    EXPECT_EQ(program->output(0).limAttack, 56);
    EXPECT_EQ(program->output(1).name, "Box_2");
}

TEST(PresetFile, WritesAtMostEightCharactersOfAChannelName)
{
    CAudio_Data program;
    program.input(0).name = "ABCDEFGHIJKL"; // set past the clipping setter
    program.output(7).name = std::string(400, 'q');
    const Bytes bytes = CPresetFile::toBytes(program);
    // Each long name is written as nine bytes instead of the factory's six, 3 more for each of the
    // two channels.
    EXPECT_EQ(bytes.size(), CPresetFile::kFactorySize + 3 + 3);
    EXPECT_EQ(Bytes(bytes.begin() + kInput0, bytes.begin() + kInput0 + 9), prefixed("ABCDEFGH"));
}

TEST(PresetFile, LoadRecomputesResponsesAndKeepsWhatTheFileDoesNotHold)
{
    CAudio_Data source;
    CFilter &band = source.input(1).eq.filter(2);
    band.type = CFilter::Peaking;
    band.freq = 1000;
    band.gain = 6.0;
    band.bypass = 0;
    band.bandwidth = 1.0;
    source.output(2).eq.highPass().freq = 500;
    source.output(2).gain = 300;
    const Bytes file = CPresetFile::toBytes(source);

    auto program = std::make_unique<CAudio_Data>();
    // Model, change flags, a dirty name and a curve colour are set before the load, to show which
    // state the file does not overwrite.
    program->setModel(DataDefine::kModel2x4);
    program->clearChangeFlags();
    program->output(4).nameDirty = 1;
    program->input(0).curveColour = 0x123456;
    const auto outputCurveBefore = drawnLevels(program->output(2));
    // Before the load the band is flat: 0 dB at grid point 120.
    ASSERT_EQ(program->input(1).eq.filter(2).response[120], 0.0);

    ASSERT_TRUE(CPresetFile::fromBytes(file, *program).ok());

    const auto &response = program->input(1).eq.filter(2).response;
    // The recomputed peaking band peaks within 0.05 dB of its 6 dB gain.
    EXPECT_NEAR(*std::max_element(response.begin(), response.end()), 6.0, 0.05);
    // The 500 Hz high-pass is more than 20 dB down at the first grid point.
    EXPECT_LT(program->output(2).eq.highPass().response[0], -20.0);
    EXPECT_NE(drawnLevels(program->output(2)), outputCurveBefore); // the channel curve follows

    // The loaded program keeps its 2x4 model, so input D and output 8 stay switched off, and the
    // loaded band carries the same model.
    EXPECT_EQ(program->modelCode, DataDefine::kModel2x4);
    EXPECT_EQ(program->input(1).eq.filter(2).modelCode, DataDefine::kModel2x4);
    EXPECT_EQ(program->input(3).enabled, 0);
    EXPECT_EQ(program->output(7).enabled, 0);
    EXPECT_EQ(program->output(4).nameDirty, 1);
    EXPECT_EQ(program->output(3).nameDirty, 0);
    // The loaded band is not flagged as changed, and the curve colour, which the file does not
    // hold, is kept.
    EXPECT_EQ(program->input(1).eq.filter(2).changed, 0);
    EXPECT_EQ(program->input(0).curveColour, 0x123456u);
}

// A 2x4 program switches off inputs C, D and outputs 5-8 but still saves all 12 channels.
TEST(PresetFile, SwitchedOffChannelsAreSavedAndRestored)
{
    auto small = makeOddProgram();
    small->setModel(DataDefine::kModel2x4);
    const Bytes file = CPresetFile::toBytes(*small);
    auto big = std::make_unique<CAudio_Data>();
    // A program of its own default model loads the file; output 8 comes back named and enabled,
    // and writing it again gives the same bytes.
    ASSERT_TRUE(CPresetFile::fromBytes(file, *big).ok());
    EXPECT_EQ(big->input(3).name, "Vox");
    EXPECT_EQ(big->output(7).name, "ABCDEFGH");
    EXPECT_EQ(big->output(7).enabled, 1);
    EXPECT_EQ(CPresetFile::toBytes(*big), file);
}

} // namespace
