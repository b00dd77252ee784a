/*
 * Builds two heavily filled test objects and two byte helpers for the file tests. makeOddProgram
 * and makeOddStore each return a fresh heap-owned object whose fields vary with channel, band and
 * slot index. Tests serialise that object, read it back and compare the images byte for byte.
 * splice edits a copy of an image and prefixed builds a string behind a one-byte length, which
 * tests use to build altered or damaged files. Nothing is shared between calls.
 */
#pragma once

#include "model/Audio_Data.h"
#include "model/DeviceStore.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// Programs and stores whose saved fields differ from their defaults wherever the unit's
// range leaves room (the group codes and band ids have one value each), so that a field the
// reader skips or the writer drops shows up in a byte comparison.

inline std::unique_ptr<CAudio_Data> makeOddProgram()
{
    auto p = std::make_unique<CAudio_Data>();
    // The name comes to 306 characters, more than one length byte can count (255).
    p->name = std::string(300, 'P') + "rogram"; // long enough for the 16-bit length prefix
    // Covers an empty name and one of exactly eight characters; the array is indexed by n, so
    // kInputCount must not exceed these four entries.
    const char *inNames[] = {"Kick", "", "12345678", "Vox"};
    for (int n = 0; n < DataDefine::kInputCount; ++n) {
        CAudio_InData &in = p->input(n);
        in.name = inNames[n];
        in.onFlag = 1;
        in.polarity = static_cast<uint8_t>(0xF0 + n);
        in.delay = 12345u + static_cast<uint32_t>(n);
        in.gain = 5 + n;
        in.inSelect = 1;
        in.inAux = 0x1234ABCD; // the file keeps the whole word
        in.gateThreshold = static_cast<uint8_t>(77 + n);
        in.gateOff = 0;
        for (int i = 0; i < in.eq.count(); ++i) {
            CFilter &f = in.eq.filter(i);
            // Only the first eight records get a cycled type (0, 1, 2); later records keep the
            // type they were built with.
            f.type = i < 8 ? i % 3 : f.type;
            f.freq = 100 + 37 * i + n;
            f.freqShadow = 999 + i; // differs from freq: only the file carries it
            f.gain = -12.3 + 0.7 * i;
            f.bypass = (i + n) % 2;
            f.bandwidth = 0.37 + 0.01 * i;
            f.family = i % 3;
            f.slope = i < 8 ? i % 2 : i % 4;
            // The first eight records take their own index as band id; every later record takes 9.
            f.bandId = i < 8 ? i : 9;
        }
    }
    // Eight entries, one per output, indexed by n, so kOutputCount must not exceed eight.
    const char *outNames[] = {"Sub L", "Sub R", "Top", "", "Fill", "Delay 1", "Mon", "ABCDEFGH"};
    for (int n = 0; n < DataDefine::kOutputCount; ++n) {
        CAudio_OutData &out = p->output(n);
        out.name = outNames[n];
        out.outAux = -7 - n;
        out.onFlag = 1;
        out.gain = 460 - n;
        out.polarity = 1;
        out.sourceMask = static_cast<uint8_t>(0x0F - n);
        out.delay = 30000 + n;
        out.outAux2 = 0x7FFFFFFF - n;
        out.limThreshold = 497 - n;
        out.limAttack = static_cast<uint8_t>(99 + n);
        out.limRelease = 5;
        out.clipLimit = 90 + n;
        out.compRatio = 7;
        out.dynType = 1;
        out.dynTiming = 1;
        for (int i = 0; i < out.eq.count(); ++i) {
            CFilter &f = out.eq.filter(i);
            f.type = i < 6 ? (i + 1) % 3 : f.type;
            f.freq = 20000 - 111 * i - n;
            f.freqShadow = -i;
            f.gain = 14.9 - 1.3 * i;
            f.bypass = (i + n + 1) % 2;
            f.bandwidth = 3.0 - 0.11 * i;
            f.family = (i + 1) % 3;
            f.slope = i < 6 ? (i + 1) % 2 : (i + 2) % 4;
            // Outputs have six bands; records from index 6 on get band id 7 and slope (i + 2) % 4,
            // e.g. i = 7 gives slope 1.
            f.bandId = i < 6 ? i : 7;
        }
    }
    return p;
}

inline std::unique_ptr<CDeviceStore> makeOddStore()
{
    auto store = std::make_unique<CDeviceStore>();
    // Slots are numbered from 1 to kSlots inclusive.
    for (int k = 1; k <= CDeviceStore::kSlots; ++k) {
        CDeviceProgram &prog = store->slot(k);
        // Slot 7's 260-character name is too long for a one-byte length, like the program name
        // above.
        prog.name = k == 7 ? std::string(260, 'x') : "Slot " + std::to_string(k);
        prog.spare = static_cast<uint8_t>(k);
        for (int n = 0; n < DataDefine::kInputCount; ++n) {
            CDeviceInRecord &in = prog.inputs[n];
            // Each band's values encode slot and band: slot 2, band 3 gives 23, 1520, 21, 1, 0.
            for (std::size_t b = 0; b < in.bands.size(); ++b)
                in.bands[b] = {static_cast<uint16_t>(k * 10 + b), static_cast<uint16_t>(20 + 500 * b),
                               static_cast<uint16_t>(b * 7), static_cast<uint8_t>(b % 2),
                               static_cast<uint8_t>(b % 3)};
            in.onFlag = 1;
            in.polarity = static_cast<uint8_t>(n);
            in.delay = static_cast<uint16_t>(52800 - k);
            in.gain = static_cast<uint16_t>(k + n);
            in.inSelect = 1;
            in.inAux = 0xAB;
            in.highPass = {static_cast<uint16_t>(30 + k), 1, 2};
            in.lowPass = {static_cast<uint16_t>(18000 - k), 2, 3};
            in.gateThreshold = 33;
            in.gateOff = 0;
            // Input B's name is empty in every slot; the others get "In" plus k * 10 + n, e.g.
            // "In22" for slot 2, input C.
            in.name = n == 1 ? "" : "In" + std::to_string(k * 10 + n);
        }
        for (int n = 0; n < DataDefine::kOutputCount; ++n) {
            CDeviceOutRecord &out = prog.outputs[n];
            for (std::size_t b = 0; b < out.bands.size(); ++b)
                out.bands[b] = {static_cast<uint16_t>(450 - b), static_cast<uint16_t>(19999 - b),
                                static_cast<uint16_t>(295 - b), 1, 2};
            out.onFlag = 1;
            out.polarity = 1;
            out.delay = static_cast<uint16_t>(1000 * n + k);
            out.gain = static_cast<uint16_t>(460);
            out.sourceMask = static_cast<uint8_t>(n & 0x0F);
            out.spare = static_cast<uint8_t>(0xA0 + n); // read, kept and written only
            out.highPass = {static_cast<uint16_t>(80 + n), 0, 3};
            out.lowPass = {static_cast<uint16_t>(12000 + n), 1, 1};
            out.limThreshold = static_cast<uint16_t>(300 + k);
            out.limAttack = 9;
            out.limRelease = 2;
            out.clipLimit = 95;
            out.compRatio = 6;
            out.dynType = 1;
            out.dynTiming = 1;
            out.name = "Out" + std::to_string(n) + "/" + std::to_string(k);
        }
    }
    return store;
}

/// Replaces count bytes at offset with the given bytes.
inline std::vector<uint8_t> splice(std::vector<uint8_t> bytes, std::size_t offset, std::size_t count,
                                   const std::vector<uint8_t> &with)
{
    // Erases before inserting, so offset and count are positions in the original image, and offset
    // + count must not exceed its size. Example: replacing 1 byte with 7 makes the image 6 bytes
    // longer.
    bytes.erase(bytes.begin() + static_cast<std::ptrdiff_t>(offset),
                bytes.begin() + static_cast<std::ptrdiff_t>(offset + count));
    bytes.insert(bytes.begin() + static_cast<std::ptrdiff_t>(offset), with.begin(), with.end());
    return bytes;
}

// Puts one length byte before the characters: "abc" gives 3, 'a', 'b', 'c'. The length is cast to
// 8 bits, so only texts of up to 255 characters get a true count.
inline std::vector<uint8_t> prefixed(const std::string &text)
{
    std::vector<uint8_t> out;
    out.reserve(text.size() + 1);
    out.push_back(static_cast<uint8_t>(text.size()));
    for (char c : text)
        out.push_back(static_cast<uint8_t>(c));
    return out;
}
