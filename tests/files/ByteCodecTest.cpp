/*
 * Tests the byte codec pair. CByteWriter appends fixed-width little-endian fields and
 * length-prefixed strings, and CByteReader reads them back in the same order. Most tests write
 * with one and read with the other, so each layout is checked both ways. On short or inconsistent
 * input, the reader returns false and records a CFileResult with a status, an offset and a detail.
 * The tests also check the reader's failure rules: the target is left untouched, the first failure
 * is kept, and expectEnd reports bytes left over.
 */
#include "files/ByteReader.h"
#include "files/ByteWriter.h"

#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

TEST(ByteWriter, WritesFieldsLittleEndian)
{
    CByteWriter w;
    w.u8(0xAB);
    w.u16(0x1234);
    w.u32(0xDEADBEEF);
    w.i32(-2);
    w.f64(1.0);
    // The low byte comes first in each field: 0x1234 is written as 34 12, and -2 as FE FF FF FF in
    // two's complement.
    const Bytes expected = {0xAB, 0x34, 0x12, 0xEF, 0xBE, 0xAD, 0xDE, 0xFE, 0xFF, 0xFF, 0xFF,
                            0x00, 0x00, 0x00, 0x00, 0x00, 0x00, 0xF0, 0x3F};
    EXPECT_EQ(w.bytes(), expected);

    CByteReader r(w.bytes());
    uint8_t a = 0;
    uint16_t b = 0;
    uint32_t c = 0;
    int32_t d = 0;
    double e = 0.0;
    // The chain stops at the first false, so this passes only if every field reads from input of
    // exactly the written length.
    EXPECT_TRUE(r.u8(a) && r.u16(b) && r.u32(c) && r.i32(d) && r.f64(e));
    EXPECT_EQ(a, 0xAB);
    EXPECT_EQ(b, 0x1234);
    EXPECT_EQ(c, 0xDEADBEEFu);
    EXPECT_EQ(d, -2);
    EXPECT_EQ(e, 1.0);
    EXPECT_TRUE(r.expectEnd("test"));
}

// Strings up to 254 bytes take a one-byte length. Longer strings take a 0xFF escape and then a
// 16-bit length up to 0xFFFD. From 0xFFFE on, the prefix is FF FF FF followed by a 32-bit length;
// for example, 256 becomes FF 00 01.
TEST(ByteWriter, StringPrefixTakesTheFormItsLengthNeeds)
{
    struct Case {
        std::size_t length;
        Bytes prefix;
    };
    const Case cases[] = {
        {0, {0x00}},
        {254, {0xFE}},                                    // the largest one-byte length
        {255, {0xFF, 0xFF, 0x00}},                        // 255 itself would be the escape
        {256, {0xFF, 0x00, 0x01}},
        {0xFFFD, {0xFF, 0xFD, 0xFF}},                     // the largest 16-bit length
        {0xFFFE, {0xFF, 0xFF, 0xFF, 0xFE, 0xFF, 0x00, 0x00}}, // 0xFFFE is a marker, not a length
        {0xFFFF, {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0x00, 0x00}},
        {0x10000, {0xFF, 0xFF, 0xFF, 0x00, 0x00, 0x01, 0x00}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.length);
        // Cycling through the alphabet makes a shifted or shortened copy compare unequal, which a
        // run of one letter would not.
        std::string text(c.length, 'a');
        for (std::size_t i = 0; i < text.size(); ++i)
            text[i] = static_cast<char>('a' + i % 26);
        CByteWriter w;
        w.string(text);
        ASSERT_EQ(w.size(), c.prefix.size() + c.length);
        // prefixSize must agree with the number of prefix bytes string actually writes, so callers
        // can size records without writing them.
        EXPECT_EQ(CByteWriter::prefixSize(c.length), c.prefix.size());
        EXPECT_EQ(Bytes(w.bytes().begin(), w.bytes().begin() + static_cast<std::ptrdiff_t>(c.prefix.size())),
                  c.prefix);

        CByteReader r(w.bytes());
        std::string back;
        EXPECT_TRUE(r.string(back));
        EXPECT_EQ(back, text);
        EXPECT_TRUE(r.expectEnd("string"));
    }
}

TEST(ByteWriter, StringWithLimitWritesAtMostThatMany)
{
    CByteWriter w;
    // With a limit of 8, the 12-character string is cut to 8 with prefix 8, while "abc" is written
    // whole with prefix 3.
    w.string("ABCDEFGHIJKL", 8);
    w.string("abc", 8);
    const Bytes expected = {8, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 3, 'a', 'b', 'c'};
    EXPECT_EQ(w.bytes(), expected);
}

TEST(ByteReader, StringIsReadWholeAndKeptToItsLimit)
{
    const Bytes bytes = {12, 'A', 'B', 'C', 'D', 'E', 'F', 'G', 'H', 'I', 'J', 'K', 'L', 0x07};
    CByteReader r(bytes);
    std::string name;
    uint8_t next = 0;
    // The reader consumes all 12 stored bytes but keeps only the first 8, so the following u8
    // lands on 0x07.
    EXPECT_TRUE(r.string(name, 8));
    EXPECT_TRUE(r.u8(next));
    EXPECT_EQ(name, "ABCDEFGH");
    EXPECT_EQ(next, 0x07); // the rest of the name was skipped, not taken as the next field
}

TEST(ByteReader, BadInputStopsWithItsReason)
{
    struct Case {
        const char *what;
        Bytes bytes;
        CFileResult::Status status;
        std::size_t offset;
    };
    // EndsEarly reports where the missing piece would begin: 1 after a lone escape, 3 after FF FF
    // FF. LengthBeyondEnd and Malformed report the string's start, 0. Any length larger than the
    // bytes remaining is LengthBeyondEnd, 0xFFFFFFFF included.
    const Case cases[] = {
        {"empty", {}, CFileResult::EndsEarly, 0},
        {"escape without its 16-bit length", {0xFF, 0x10}, CFileResult::EndsEarly, 1},
        {"32-bit form without its length", {0xFF, 0xFF, 0xFF, 0x01}, CFileResult::EndsEarly, 3},
        {"one-byte length past the end", {5, 'a', 'b'}, CFileResult::LengthBeyondEnd, 0},
        {"16-bit length past the end", {0xFF, 0x00, 0x10, 'a'}, CFileResult::LengthBeyondEnd, 0},
        {"4 GiB length", {0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 0xFF, 'a'}, CFileResult::LengthBeyondEnd, 0},
        {"wide-string marker", {0xFF, 0xFE, 0xFF, 0x01, 'a'}, CFileResult::Malformed, 0},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CByteReader r(c.bytes);
        // The sentinel shows that a failed read leaves the target string as it was.
        std::string text = "unchanged";
        EXPECT_FALSE(r.string(text));
        EXPECT_EQ(text, "unchanged");
        EXPECT_EQ(r.result().status, c.status);
        EXPECT_EQ(r.result().offset, c.offset);
        EXPECT_FALSE(r.result().detail.empty());
    }
}

TEST(ByteReader, FirstFailureSticks)
{
    const Bytes bytes = {0x01, 0x02, 0x03};
    CByteReader r(bytes);
    uint32_t word = 0;
    uint8_t byte = 0xEE;
    // Four bytes are needed and three remain, so EndsEarly is recorded at offset 0. Every later
    // read then fails, and a later fail call keeps the first status and offset.
    EXPECT_FALSE(r.u32(word));
    EXPECT_FALSE(r.u8(byte)); // a byte is left, but reading has stopped
    EXPECT_EQ(byte, 0xEE);
    r.fail(CFileResult::Malformed, "later");
    EXPECT_EQ(r.result().status, CFileResult::EndsEarly);
    EXPECT_EQ(r.result().offset, 0u);
}

TEST(ByteReader, ExpectEndReportsTrailingBytes)
{
    const Bytes bytes = {0x01, 0x02, 0x03};
    CByteReader r(bytes);
    uint8_t byte = 0;
    r.u8(byte);
    // After one byte is read, two remain, so expectEnd reports TrailingBytes at offset 1, the
    // first unread byte.
    EXPECT_FALSE(r.expectEnd("record"));
    EXPECT_EQ(r.result().status, CFileResult::TrailingBytes);
    EXPECT_EQ(r.result().offset, 1u);
}

TEST(ByteCodec, DoublesKeepEveryBit)
{
    // EXPECT_EQ treats 0.0 and -0.0 as equal, so the signbit check is what catches a lost sign.
    // back starts at 1.5 so that an unwritten result cannot pass by chance.
    const double values[] = {0.0, -0.0, 0.05, -30.0, 1e-300, std::numeric_limits<double>::max(),
                             std::numeric_limits<double>::denorm_min()};
    for (double v : values) {
        CByteWriter w;
        w.f64(v);
        CByteReader r(w.bytes());
        double back = 1.5;
        ASSERT_TRUE(r.f64(back));
        EXPECT_EQ(std::signbit(back), std::signbit(v));
        EXPECT_EQ(back, v);
    }
}

} // namespace
