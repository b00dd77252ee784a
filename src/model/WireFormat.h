#pragma once

#include <cstdint>

/// The unit's frame format in one place: every frame is B1, kind, unit address, program
/// slot, block, code, param, link, N, N data bytes, the XOR of everything from kind to the
/// last data byte, AA; the PC puts three 0x5B before each frame it sends. The builders, the
/// decoder, the synchroniser and the pacing all take their numbers from here.
namespace Wire {

constexpr uint8_t kPreamble = 0x5B;
constexpr int kPreambleBytes = 3;
constexpr uint8_t kStart = 0xB1;
constexpr uint8_t kEnd = 0xAA;

// kind
constexpr uint8_t kWrite = 0xA1;
constexpr uint8_t kRead = 0xA2;
constexpr uint8_t kAck1 = 0x51;
constexpr uint8_t kAck2 = 0x52;
constexpr uint8_t kReply = 0x53;

// header byte offsets
constexpr int kKindAt = 1;
constexpr int kAddressAt = 2;
constexpr int kProgramAt = 3;
constexpr int kBlockAt = 4;
constexpr int kCodeAt = 5;
constexpr int kParamAt = 6;
constexpr int kLinkAt = 7;
constexpr int kLengthAt = 8;
constexpr int kHeaderBytes = 9;  // start byte to length byte
constexpr int kOverhead = 11;    // header, checksum and end byte

// block
constexpr uint8_t kBlockInput = 1;
constexpr uint8_t kBlockOutput = 2;
constexpr uint8_t kBlockSystem = 3;

/// `param` of a channel read whose reply goes to the stored-program library.
constexpr int kLibraryParam = 0x77;

// system codes (block 3)
constexpr uint8_t kSysProgramName = 0x00;
constexpr uint8_t kSysInputs = 0x01; // the input types and the generator share it
constexpr uint8_t kSysLevels = 0x02;
constexpr uint8_t kSysProgramCount = 0x04;
constexpr uint8_t kSysInterface = 0x10;
constexpr uint8_t kSysAuxTexts = 0x11;
constexpr uint8_t kSysShortText = 0x12;
constexpr uint8_t kSysBacklight = 0x14;
constexpr uint8_t kSysUnitId = 0x15;
constexpr uint8_t kSysTemperature = 0x16;
constexpr uint8_t kSysLayout = 0x19;
constexpr uint8_t kSysNotice = 0x59;

// data sizes
constexpr int kInputImageSize = 96;
constexpr int kOutputImageSize = 80;
constexpr int kProgramNameField = 15;   // written
constexpr int kNameReplyBytes = 14;     // read back, of which the unit's names use the first 8
constexpr int kInterfaceLine = 20;
constexpr int kShortText = 7;
constexpr int kLastSlot = 30;

} // namespace Wire
