// Codes the unit cannot hold go out as the nearest one it can, never wrapped.

#include "model/Audio_Data.h"

#include <gtest/gtest.h>

#include <functional>
#include <vector>

namespace {

using Bytes = std::vector<uint8_t>;

// Reads the 16-bit value at byte 9 + dataOffset of a frame, low byte first; the rows count
// dataOffset from byte 9, so offset 2 reads bytes 11 and 12.
int word(const Bytes &frame, int dataOffset)
{
    return frame[9 + dataOffset] | (frame[10 + dataOffset] << 8);
}

// One out-of-range field: set writes the bad value into a program of the given modelCode, and
// frame builds the bytes that carry it. The value read at dataOffset must equal expected, read as
// a word when isWord is true and as the single byte otherwise.
struct Case {
    const char *what;
    int modelCode;
    std::function<void(CAudio_Data &)> set;
    std::function<Bytes(CAudio_Data &)> frame;
    int dataOffset;
    bool isWord;
    int expected;
};

// Each builder takes channel 0, and band 0 where it needs a band, and keeps only the frame's
// bytes.
Bytes inputMain(CAudio_Data &p) { return p.makeInputMain(0).bytes; }
Bytes outputMain(CAudio_Data &p) { return p.makeOutputMain(0).bytes; }
Bytes inputBand(CAudio_Data &p) { return p.makeInputEqBand(0, 0).bytes; }
Bytes outputBand(CAudio_Data &p) { return p.makeOutputEqBand(0, 0).bytes; }
Bytes limiter(CAudio_Data &p) { return p.makeOutputLimiter(0).bytes; }
Bytes inputImage(CAudio_Data &p) { return p.makeInputImage(0, 0).bytes; }
Bytes outputImage(CAudio_Data &p) { return p.makeOutputImage(0, 0).bytes; }

// Sets the gain and clears bypass, so the row tests a band that is not bypassed.
void bandGain(CFilter &f, double db)
{
    f.gain = db;
    f.bypass = 0;
}

} // namespace

// A channel gain of -120 dB went out as gain word 65436, which the unit reads as +6 dB; a
// band gain index of 65535 arrived as -30 dB. Each row is one field beyond its range.
TEST(Audio_DataFrames, OutOfRangeCodesAreClampedToTheModelsRange)
{
    // Rows with model code 0 show the same input clamped to a different code than on model 3: -800
    // becomes 700 on model 3 but 740 on model 0, and output gain 560 becomes 1250 against 1300.
    // The image frames carry the same fields at their own offsets, such as 66 for input gain and
    // 50 for output gain.
    const Case cases[] = {
        {"input gain -120 dB", 3, [](CAudio_Data &p) { p.input(0).gain = -800; }, inputMain, 2, true, 700},
        {"input gain -120 dB, 2x4", 0, [](CAudio_Data &p) { p.input(0).gain = -800; }, inputMain, 2, true, 740},
        {"input gain above +6 dB", 3, [](CAudio_Data &p) { p.input(0).gain = 470; }, inputMain, 2, true, 1160},
        {"output gain above +15 dB", 3, [](CAudio_Data &p) { p.output(0).gain = 560; }, outputMain, 2, true, 1250},
        {"output gain 560 on a 2x4", 0, [](CAudio_Data &p) { p.output(0).gain = 560; }, outputMain, 2, true, 1300},
        {"input gain in an image", 3, [](CAudio_Data &p) { p.input(0).gain = -800; }, inputImage, 66, true, 700},
        {"output gain in an image", 3, [](CAudio_Data &p) { p.output(0).gain = 70000; }, outputImage, 50, true, 1250},
        {"input delay past 1000 ms", 3, [](CAudio_Data &p) { p.input(0).delay = 70000; }, inputMain, 4, true, 52800},
        {"2x4 delay past 999 ms", 0, [](CAudio_Data &p) { p.input(0).delay = 2000; }, inputMain, 4, true, 1465},
        {"negative output delay", 3, [](CAudio_Data &p) { p.output(0).delay = -1; }, outputMain, 4, true, 0},
        {"band gain index 65535", 3, [](CAudio_Data &p) { bandGain(p.input(0).eq.filter(0), 6523.5); }, inputBand, 2,
         true, 750},
        {"band gain -40 dB", 3, [](CAudio_Data &p) { bandGain(p.output(0).eq.filter(0), -40.0); }, outputBand, 2, true,
         300},
        {"band at 0 Hz", 3, [](CAudio_Data &p) { p.input(0).eq.filter(0).freq = 0; }, inputBand, 0, true, 20},
        {"band at 70000 Hz", 3, [](CAudio_Data &p) { p.input(0).eq.filter(0).freq = 70000; }, inputBand, 0, true,
         20000},
        {"bandwidth of 5 octaves", 3, [](CAudio_Data &p) { p.input(0).eq.filter(0).bandwidth = 5.0; }, inputBand, 4,
         true, 295},
        {"bandwidth of 5 octaves, coarse", 0, [](CAudio_Data &p) { p.input(0).eq.filter(0).bandwidth = 5.0; },
         inputBand, 4, true, 59 * 5},
        {"band type 300", 3, [](CAudio_Data &p) { p.input(0).eq.filter(0).type = 300; }, inputBand, 7, false, 2},
        {"crossover slope 9", 3, [](CAudio_Data &p) { p.input(0).eq.highPass().slope = 9; }, inputImage, 75, false, 3},
        {"crossover at 0 Hz", 3, [](CAudio_Data &p) { p.output(0).eq.lowPass().freq = 0; }, outputImage, 60, true, 20},
        {"gate threshold 200", 3, [](CAudio_Data &p) { p.input(0).gateThreshold = 200; },
         [](CAudio_Data &p) { return p.makeInputGate(0).bytes; }, 0, false, 130},
        {"limiter threshold 600", 3, [](CAudio_Data &p) { p.output(0).limThreshold = 600; }, limiter, 0, true, 500},
        {"limiter threshold -5", 3, [](CAudio_Data &p) { p.output(0).limThreshold = -5; }, limiter, 0, true, 0},
        {"attack 200", 3, [](CAudio_Data &p) { p.output(0).limAttack = 200; }, limiter, 2, false, 106},
        {"release 9", 3, [](CAudio_Data &p) { p.output(0).limRelease = 9; }, limiter, 3, false, 5},
        {"clip limit 300", 3, [](CAudio_Data &p) { p.output(0).clipLimit = 300; }, limiter, 4, false, 100},
        {"ratio 264", 3, [](CAudio_Data &p) { p.output(0).compRatio = 264; }, limiter, 5, false, 7},
        {"compressor as 256", 3, [](CAudio_Data &p) { p.output(0).dynType = 256; }, limiter, 6, false, 1},
        {"attack in an image", 3, [](CAudio_Data &p) { p.output(0).limAttack = 255; }, outputImage, 66, false, 106},
    };
    // A fresh program per row, so a value set by one row cannot reach the next row's frame.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        CAudio_Data program;
        // Every row builds its frames for unit address 1.
        program.unitAddress = 1;
        program.modelCode = c.modelCode;
        // Only the codes are set, on all 4 inputs and 8 outputs; setModel would also switch off
        // the channels model 0 lacks (see ModelSwitchesOffWhatItLacks).
        for (int i = 0; i < 4; ++i)
            program.input(i).setModelCode(c.modelCode);
        for (int i = 0; i < 8; ++i)
            program.output(i).setModelCode(c.modelCode);
        c.set(program);
        const Bytes f = c.frame(program);
        // A byte row compares f[9 + dataOffset] alone, so the byte after it is not checked.
        EXPECT_EQ(c.isWord ? word(f, c.dataOffset) : f[9 + c.dataOffset], c.expected);
    }
}
