/*
 * Holds one constant table of link parameters per processor screen, indexed by CLinkScreen::Kind.
 * It also decides which setting's reply closes the connect reads.
 */
#include "link/LinkScreen.h"

#include "scales/DataDefine.h"

namespace {

constexpr const char *kComLost = "Unable to Open COM-Port";
constexpr const char *kComLost48 = "Unable to Open COM-Port!";
constexpr const char *kNetLost = "Unable to Open NetWork!";
// Pacing row for screens without a network link. It is never resend (0) and its give-up limit is
// 0; the pacer only picks the network row when hasNetwork is set.
constexpr CLinkPacing kNoNetwork = {0, 0, false, ""};

} // namespace

const CLinkScreen &CLinkScreen::of(Kind kind)
{
    using namespace DataDefine;
    // The rows must stay in the enum's order, because of() indexes the array with the kind.
    static const CLinkScreen kScreens[] = {
        {Mdl2x4, "2x4", 1, 200, kModel2x4, kLayout24, 2, 4, {20, 40, false, kComLost}, false, kNoNetwork,
         false, false, "UnConnect", false, {0x01, 0x10, 0x14, 0x16}, 4, 0},
        {Mdl2x6, "2x6", 2, 200, kModelDefault, kLayout26, 2, 6, {0, 10, false, kComLost}, false, kNoNetwork,
         false, false, "UnConnect", false, {0x01, 0x10, 0x11, 0x14, 0x16}, 5, 0},
        {Mdl3x6, "3x6", 4, 200, kModelDefault, kLayout48, 3, 6, {20, 40, false, kComLost}, false, kNoNetwork,
         false, false, "UnConnect", false, {0x01, 0x10, 0x14}, 3, 0},
        {Mdl4x8, "4x8", 2, 30, kModelDefault, kLayout48, 4, 8, {40, 80, false, kComLost48}, true,
         {20, 40, true, kNetLost}, true, true, nullptr, true, {0x10, 0x01, 0x14, 0x16, 0x19}, 5, 0x77},
    };
    return kScreens[kind];
}

int CLinkScreen::settingsEndCode() const
{
    constexpr int kTemperature = 0x16;
    for (int i = 0; i < settingsReadCount; ++i)
        if (settingsReads[i] == kTemperature)
            return kTemperature;
    // Example: 3x6 reads {0x01, 0x10, 0x14} and so ends on 0x14. 4x8 ends on 0x16 even though 0x19
    // is read after it. A screen with no reads gets 0x16.
    return settingsReadCount > 0 ? settingsReads[settingsReadCount - 1] : kTemperature;
}
