/*
 * Checks that the fixed input and output route sets come up with default names, curve colours,
 * indices and flags. It also checks that copying one set onto another moves the channel settings,
 * while each destination channel keeps its own index, its colours and its cleared change flags.
 * Each test builds route objects directly and reads their records through at(n).
 */
#include "model/Audio_InRoute.h"
#include "model/Audio_OutRoute.h"

#include <gtest/gtest.h>

TEST(Audio_Route, SetsNameColourAndIndexTheirRecords)
{
    CAudio_InRoute inputs;
    const char *inputNames[] = {"Box_A", "Box_B", "Box_C", "Box_D"};
    const uint32_t inputColours[] = {0x0000FF, 0x990099, 0x00FF00, 0xD3BC22};
    // count() is static, so the loop bound holds for every CAudio_InRoute; the ASSERT stops the
    // test before at(n) could be read past the end of the set.
    ASSERT_EQ(CAudio_InRoute::count(), 4);
    for (int n = 0; n < 4; ++n) {
        const CAudio_InData &in = inputs.at(n);
        EXPECT_EQ(in.name, inputNames[n]);
        EXPECT_EQ(in.curveColour, inputColours[n]);
        EXPECT_EQ(in.curveStyle, 0u);
        EXPECT_EQ(in.index, n);
        EXPECT_EQ(in.nameDirty, 1) << "naming raises the name flag";
    }

    CAudio_OutRoute outputs;
    const uint32_t outputColours[] = {0xDD6406, 0xFF00FF, 0x4CB122, 0x8080FF,
                                      0xFFFF80, 0x3962B7, 0xC080FF, 0x4080FF};
    ASSERT_EQ(CAudio_OutRoute::count(), 8);
    for (int n = 0; n < 8; ++n) {
        const CAudio_OutData &out = outputs.at(n);
        // Output names are built from the 1-based position, so record 0 is expected as Box_1 and
        // record 7 as Box_8.
        EXPECT_EQ(out.name, "Box_" + std::to_string(n + 1));
        EXPECT_EQ(out.curveColour, outputColours[n]);
        // Both curve colours of an output start out equal to the same table entry.
        EXPECT_EQ(out.curveColour2, outputColours[n]);
        EXPECT_EQ(out.index, n);
        EXPECT_EQ(out.nameDirty, 1);
        EXPECT_EQ(out.sourceMask, 1) << "every output is fed by input A only";
    }
}

TEST(Audio_Route, CopyingASetLeavesIndexColourAndFlagsOfTheDestination)
{
    CAudio_InRoute srcIn, dstIn;
    CAudio_OutRoute srcOut, dstOut;
    for (int n = 0; n < 4; ++n) {
        srcIn.at(n).setName("In" + std::to_string(n));
        srcIn.at(n).setGain(300 + n);
        // Reversing the indices in the source (3, 2, 1, 0) makes a copied index visible, because
        // the destination is expected to keep 0 to 3.
        srcIn.at(n).index = static_cast<uint8_t>(3 - n);
        srcIn.at(n).curveColour = 0x123456;
        // Clearing the destination's flags first means any flag seen after copyFrom was raised by
        // the copy itself.
        dstIn.at(n).clearChangeFlags();
    }
    for (int n = 0; n < 8; ++n) {
        srcOut.at(n).setName("Out" + std::to_string(n));
        srcOut.at(n).setSourceMask(0x0F);
        srcOut.at(n).setLimThreshold(100 + n);
        srcOut.at(n).curveColour = srcOut.at(n).curveColour2 = 0x654321;
        dstOut.at(n).clearChangeFlags();
    }

    dstIn.copyFrom(srcIn);
    dstOut.copyFrom(srcOut);

    for (int n = 0; n < 4; ++n) {
        const CAudio_InData &in = dstIn.at(n);
        EXPECT_EQ(in.name, "In" + std::to_string(n));
        EXPECT_EQ(in.gain, 300 + n);
        EXPECT_EQ(in.index, n);
        // The destination keeps its default colour from the shared table, even though every source
        // record was set to one other colour.
        EXPECT_EQ(in.curveColour, DataDefine::kInputColours[n]);
        EXPECT_FALSE(in.anyChanged()) << "input " << n;
    }
    for (int n = 0; n < 8; ++n) {
        const CAudio_OutData &out = dstOut.at(n);
        EXPECT_EQ(out.name, "Out" + std::to_string(n));
        EXPECT_EQ(out.sourceMask, 0x0F);
        EXPECT_EQ(out.limThreshold, 100 + n);
        EXPECT_EQ(out.index, n);
        EXPECT_EQ(out.curveColour, DataDefine::kOutputColours[n]);
        EXPECT_EQ(out.curveColour2, DataDefine::kOutputColours[n]);
        EXPECT_FALSE(out.anyChanged()) << "output " << n;
    }
}
