/*
 * Tests CDataFile, which turns a CDeviceStore holding 30 programs into the data-file byte layout
 * and back, through byte vectors, streams and file paths. Tests pin field offsets in a file whose
 * names are all empty and round-trip a store from makeOddStore. They also check that fromBytes
 * either loads a whole file or leaves the store exactly as it was when the file is short, too
 * long, malformed or out of range. Some out-of-range values are clamped with a warning instead of
 * refused. Error results map to each view's own message through CFileFormats::messageFor.
 */
#include "FileFixtures.h"

#include "files/DataFile.h"
#include "files/FileFormats.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <sstream>

namespace {

using Bytes = std::vector<uint8_t>;

// Offsets in a file whose names are all empty.
constexpr std::size_t kInputRecord = 82 + 1;
// Each record is its fixed fields plus a one-byte empty-name prefix, and a program is one name
// byte, four inputs and eight outputs. That gives 1 + 4×83 + 8×73 = 917 bytes, and 30 programs
// make 27510.
constexpr std::size_t kOutputRecord = 72 + 1;
constexpr std::size_t kProgram = 1 + 4 * kInputRecord + 8 * kOutputRecord;
// kOutput0 = 333: the first output record starts after the program name byte and the four input
// records.
constexpr std::size_t kOutput0 = 1 + 4 * kInputRecord;

TEST(DataFile, EmptyNamedStoreIs27510BytesInFileOrder)
{
    CDeviceStore store;
    // Each field gets a distinct value, so a misplaced or swapped field shows up at the wrong
    // offset. Bytes in the expectations below that are not set here come from a fresh store.
    store.slot(1).inputs[0].bands[0] = {0x0102, 0x0304, 0x0506, 0x07, 0x08};
    store.slot(1).inputs[0].highPass = {0x0A0B, 0x0C, 0x0D};
    store.slot(1).inputs[0].gateOff = 0x0E;
    store.slot(1).outputs[0].sourceMask = 0x0F;
    store.slot(1).outputs[0].spare = 0xA5;
    store.slot(1).outputs[0].dynTiming = 0x11;
    store.slot(2).outputs[7].lowPass = {0x2122, 0x23, 0x24};
    const Bytes bytes = CDataFile::toBytes(store);
    ASSERT_EQ(bytes.size(), CDataFile::kEmptyNamesSize);
    ASSERT_EQ(bytes.size(), 27510u);
    ASSERT_EQ(kProgram, CDataFile::kEmptyProgramSize);

    struct Case {
        const char *what;
        std::size_t offset;
        Bytes expected;
    };
    // A band is 8 bytes, with 16-bit fields stored low byte first, so eight bands end at 1+64. The
    // slot 2 case lands at 917 + 333 + 7×73 + 60.
    const Case cases[] = {
        {"program name", 0, {0x00}},
        {"band 1: gain, freq, bandwidth, slope, type", 1, {0x02, 0x01, 0x04, 0x03, 0x06, 0x05, 0x07, 0x08}},
        {"switches and levels after 8 bands", 1 + 64, {0x00, 0x00, 0x00, 0x00, 0x90, 0x01, 0x00, 0x00}},
        {"high-pass then low-pass", 1 + 72, {0x0B, 0x0A, 0x0C, 0x0D, 0x20, 0x4E, 0x00, 0x00}},
        {"gate threshold, gate off, empty name", 1 + 80, {120, 0x0E, 0x00}},
        {"output switches, source mask, spare", kOutput0 + 48, {0x00, 0x00, 0x00, 0x00, 0x90, 0x01, 0x0F, 0xA5}},
        {"output dynamics and empty name", kOutput0 + 64, {0xF4, 0x01, 56, 4, 20, 0, 0, 0x11, 0x00}},
        {"slot 2, output 8 low-pass", kProgram + kOutput0 + 7 * kOutputRecord + 60, {0x22, 0x21, 0x23, 0x24}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(Bytes(bytes.begin() + static_cast<std::ptrdiff_t>(c.offset),
                        bytes.begin() + static_cast<std::ptrdiff_t>(c.offset + c.expected.size())),
                  c.expected);
    }
}

TEST(DataFile, StoreWithNamesAndSpareBytesRoundTripsByteForByte)
{
    auto store = makeOddStore();
    const Bytes bytes = CDataFile::toBytes(*store);
    auto back = std::make_unique<CDeviceStore>();
    const CFileResult result = CDataFile::fromBytes(bytes, *back);
    ASSERT_TRUE(result.ok()) << result.detail;
    EXPECT_EQ(CDataFile::toBytes(*back), bytes);
    // A 260-character name needs the 3-byte escaped prefix, so this exercises the longer string
    // form inside a full file.
    EXPECT_EQ(back->slot(7).name, std::string(260, 'x'));
    EXPECT_EQ(back->slot(30).outputs[7].name, "Out7/30");
    EXPECT_EQ(back->slot(12).outputs[5].spare, 0xA5);

    std::stringstream stream;
    ASSERT_TRUE(CDataFile::write(stream, *store).ok());
    auto fromStream = std::make_unique<CDeviceStore>();
    ASSERT_TRUE(CDataFile::read(stream, *fromStream).ok());
    EXPECT_EQ(CDataFile::toBytes(*fromStream), bytes);

    const auto dir = std::filesystem::temp_directory_path() / "corvane_data_test";
    std::filesystem::create_directories(dir);
    ASSERT_TRUE(CDataFile::save(dir / "all.add", *store).ok());
    auto fromPath = std::make_unique<CDeviceStore>();
    ASSERT_TRUE(CDataFile::load(dir / "all.add", *fromPath).ok());
    EXPECT_EQ(CDataFile::toBytes(*fromPath), bytes);
    std::filesystem::remove_all(dir);
}

// Loading an empty file overwrites the program name and the output spare byte. The program spare
// keeps 9, so only the output spare is stored in the file.
TEST(DataFile, ProgramSpareByteIsNotInTheFileAndKeepsItsValue)
{
    auto store = makeOddStore();
    CDeviceStore empty;
    ASSERT_TRUE(CDataFile::fromBytes(CDataFile::toBytes(empty), *store).ok());
    EXPECT_EQ(store->slot(9).spare, 9);
    EXPECT_EQ(store->slot(9).name, "");
    EXPECT_EQ(store->slot(9).outputs[0].spare, 0);
}

// A file shorter than 30 programs used to leave the programs read so far in their slots.
TEST(DataFile, TruncatedFileLeavesStoreUnchanged)
{
    auto store = makeOddStore();
    const Bytes before = CDataFile::toBytes(*store);
    CDeviceStore empty;
    const Bytes file = CDataFile::toBytes(empty);
    // every cut point of the first two programs, then every 13th byte to the end
    for (std::size_t cut = 0; cut < file.size(); cut += cut < 2 * kProgram ? 1 : 13) {
        const Bytes shortFile(file.begin(), file.begin() + static_cast<std::ptrdiff_t>(cut));
        const CFileResult result = CDataFile::fromBytes(shortFile, *store);
        ASSERT_FALSE(result.ok()) << "cut at " << cut;
        ASSERT_TRUE(result.status == CFileResult::EndsEarly || result.status == CFileResult::LengthBeyondEnd)
            << "cut at " << cut;
        // The store must still equal its state before the load, so no program read before the cut
        // may reach it.
        ASSERT_EQ(CDataFile::toBytes(*store), before) << "cut at " << cut;
    }
    const Bytes lastByteMissing(file.begin(), file.end() - 1);
    EXPECT_FALSE(CDataFile::fromBytes(lastByteMissing, *store).ok());
    EXPECT_EQ(CDataFile::toBytes(*store), before);
}

TEST(DataFile, MalformedFileLeavesStoreUnchanged)
{
    CDeviceStore empty;
    const Bytes file = CDataFile::toBytes(empty);
    struct Case {
        const char *what;
        Bytes bytes;
        CFileResult::Status status;
    };
    // The cases are one byte past program 30, slot 1's empty name replaced by a 32-bit-form prefix
    // claiming 0xFFFFFFFF bytes, and the final name byte turned into a length of 200 with nothing
    // after it.
    const Case cases[] = {
        {"a byte after program 30", [&] { Bytes b = file; b.push_back(1); return b; }(), CFileResult::TrailingBytes},
        {"slot name claims 4 GiB", splice(file, 0, 1, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF}),
         CFileResult::LengthBeyondEnd},
        {"last channel name claims 200 bytes", splice(file, file.size() - 1, 1, {200}),
         CFileResult::LengthBeyondEnd},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto store = makeOddStore();
        const Bytes before = CDataFile::toBytes(*store);
        const CFileResult result = CDataFile::fromBytes(c.bytes, *store);
        EXPECT_EQ(result.status, c.status) << result.detail;
        EXPECT_EQ(CDataFile::toBytes(*store), before);
    }
}

// A file of zeros used to load bands at 0 Hz (NaN in the graph mapping, then a signed
// overflow), and band gain codes up to 65535 passed as they were.
TEST(DataFile, ValuesOutsideTheUnitsRangeAreRefusedOrClampedWithTheirOffset)
{
    CDeviceStore empty;
    const Bytes file = CDataFile::toBytes(empty);
    // The offsets are worked from the constants: band0 is 1, hp0 is 1+64+8 = 73, and dyn0 is
    // 333+64 = 397. So the clip limit at dyn0+4 is byte 401, and a band's frequency at band0+2 is
    // byte 3, as the expected messages say.
    const std::size_t band0 = 1;                   // after the empty name of slot 1
    const std::size_t hp0 = 1 + 64 + 8;            // input A's high-pass record
    const std::size_t dyn0 = kOutput0 + 48 + 8 + 8; // output 1's limiter threshold
    struct Case {
        const char *what;
        Bytes bytes;
        const char *says;
        bool refused;
    };
    const Case cases[] = {
        {"a file of zeros", Bytes(file.size(), 0), "band frequency 0 at byte 3", true},
        {"band gain code 65535", splice(file, band0, 2, {0xFF, 0xFF}),
         "band gain index 65535 at byte 1 is outside the unit's range 0..450", true},
        {"bandwidth code 296", splice(file, band0 + 4, 2, {0x28, 0x01}), "bandwidth index 296 at byte 5", true},
        {"band type 3", splice(file, band0 + 7, 1, {3}), "band type 3 at byte 8", true},
        {"a high-pass at 0 Hz", splice(file, hp0, 2, {0, 0}), "crossover frequency 0 at byte 73", true},
        {"crossover type 3", splice(file, hp0 + 2, 1, {3}), "crossover type 3", true},
        {"input delay 60000", splice(file, 1 + 66, 2, {0x60, 0xEA}), "delay 60000 at byte 67", true},
        {"output gain 600", splice(file, kOutput0 + 52, 2, {0x58, 0x02}), "output gain 600", true},
        {"limiter release 6", splice(file, dyn0 + 3, 1, {6}), "limiter release 6", true},
        {"clip limit 200", splice(file, dyn0 + 4, 1, {200}), "clip limit 200 at byte 401", false},
        {"gate threshold 255", splice(file, 1 + 80, 1, {255}), "gate threshold 255 at byte 81", false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto store = makeOddStore();
        const Bytes before = CDataFile::toBytes(*store);
        const CFileResult result = CDataFile::fromBytes(c.bytes, *store);
        // A refused value gives Malformed, a detail naming the value and its byte, and an
        // unchanged store. A clamped value loads with exactly one warning.
        if (c.refused) {
            EXPECT_EQ(result.status, CFileResult::Malformed);
            EXPECT_NE(result.detail.find(c.says), std::string::npos) << result.detail;
            EXPECT_EQ(CDataFile::toBytes(*store), before);
        } else {
            ASSERT_TRUE(result.ok()) << result.detail;
            ASSERT_EQ(result.warnings.size(), 1u);
            EXPECT_NE(result.warnings[0].find(c.says), std::string::npos) << result.warnings[0];
        }
    }

    CDeviceStore store;
    ASSERT_TRUE(CDataFile::fromBytes(splice(file, dyn0 + 4, 1, {200}), store).ok());
    // The clip limit of 200 was accepted as 100.
    EXPECT_EQ(store.slot(1).outputs[0].clipLimit, 100);
    // the unit keeps a stored program's limiter threshold as it was stored
    ASSERT_TRUE(CDataFile::fromBytes(splice(file, dyn0, 2, {0xFF, 0xFF}), store).ok());
    EXPECT_EQ(store.slot(1).outputs[0].limThreshold, 0xFFFF);
}

TEST(DataFile, ChannelNamesKeepTheirFirstEightCharacters)
{
    CDeviceStore empty;
    Bytes file = CDataFile::toBytes(empty);
    file = splice(file, kOutput0 + 72, 1, prefixed("Loudspeaker1"));
    file = splice(file, 1 + 82, 1, prefixed("ABCDEFGHIJKL"));
    file = splice(file, 0, 1, prefixed("A program name longer than eight"));
    CDeviceStore store;
    ASSERT_TRUE(CDataFile::fromBytes(file, store).ok());
    EXPECT_EQ(store.slot(1).inputs[0].name, "ABCDEFGH");
    EXPECT_EQ(store.slot(1).outputs[0].name, "Loudspea");
    EXPECT_EQ(store.slot(1).name, "A program name longer than eight"); // program names are whole
    // Reading the next input's gain correctly shows the 12-character name was consumed whole
    // rather than shifting the fields after it.
    EXPECT_EQ(store.slot(1).inputs[1].gain, 400);

    store.slot(2).outputs[3].name = "ABCDEFGHIJKL";
    // The input and output names drop from 12 to 8 characters, 4 bytes each. The 12-character name
    // set on slot 2's output 3 is written as 8 characters in place of an empty name.
    EXPECT_EQ(CDataFile::toBytes(store).size(), file.size() - 4 - 4 + 8); // names cut to 8, one more written
}

TEST(DataFile, FailuresGiveTheViewsMessages)
{
    CDeviceStore store;
    // The parent directory does not exist, so load fails as CannotOpen and save fails as
    // CannotCreate. Each view then words the failure differently.
    const auto missing = std::filesystem::temp_directory_path() / "corvane_no_such_dir" / "all.add";
    const CFileResult read = CDataFile::load(missing, store);
    EXPECT_EQ(read.status, CFileResult::CannotOpen);
    EXPECT_EQ(CFileFormats::messageFor(CFileFormats::View4x8, CFileFormats::Data, read), "File read Error!");
    EXPECT_EQ(CFileFormats::messageFor(CFileFormats::View2x6, CFileFormats::Data, read), "File read Error");
    const CFileResult write = CDataFile::save(missing, store);
    EXPECT_EQ(write.status, CFileResult::CannotCreate);
    EXPECT_EQ(CFileFormats::messageFor(CFileFormats::View4x8, CFileFormats::Data, write), "File Write Error!");
    EXPECT_EQ(CFileFormats::messageFor(CFileFormats::View3x6, CFileFormats::Data, write), "MusicFile Write Error");
}

} // namespace
