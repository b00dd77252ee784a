/*
 * Builds and parses the byte image of one frame: start byte, seven header bytes, a length byte,
 * the data, an XOR checksum and the end byte. encode and decode share checksumOf, which takes its
 * byte range from the total size, so both sides agree on which bytes the checksum covers.
 */
#include "UnitFrame.h"

std::vector<uint8_t> CUnitFrame::encode() const
{
    // The length travels in one byte, so data past 255 bytes is dropped; 3 data bytes give a
    // 14-byte frame.
    const int n = static_cast<int>(data.size() > 255 ? 255 : data.size());
    std::vector<uint8_t> bytes;
    bytes.reserve(static_cast<size_t>(n + kOverhead));
    bytes.push_back(kStart);
    bytes.push_back(kind);
    bytes.push_back(deviceId);
    bytes.push_back(program);
    bytes.push_back(block);
    bytes.push_back(code);
    bytes.push_back(param);
    bytes.push_back(link);
    bytes.push_back(static_cast<uint8_t>(n));
    bytes.insert(bytes.end(), data.begin(), data.begin() + n);
    bytes.push_back(0); // checksum, filled below
    bytes.push_back(kEnd);
    // The checksum is computed only once the end byte is in place, because checksumOf derives its
    // range from the full size: for 14 bytes it XORs bytes 1..11 and skips the start, checksum and
    // end bytes.
    bytes[bytes.size() - 2] = checksumOf(bytes.data(), static_cast<int>(bytes.size()));
    return bytes;
}

uint8_t CUnitFrame::checksumOf(const uint8_t *frame, int size)
{
    uint8_t sum = 0;
    for (int i = 1; i <= size - 3; ++i)
        sum ^= frame[i];
    return sum;
}

bool CUnitFrame::decode(const uint8_t *frame, int size, CUnitFrame &out)
{
    if (size < kOverhead || frame[0] != kStart || frame[size - 1] != kEnd)
        return false;
    // The length byte must account for the size exactly, so an image with trailing bytes is
    // rejected rather than trimmed.
    if (frame[8] + kOverhead != size || frame[size - 2] != checksumOf(frame, size))
        return false;
    out.kind = frame[1];
    out.deviceId = frame[2];
    out.program = frame[3];
    out.block = frame[4];
    out.code = frame[5];
    out.param = frame[6];
    out.link = frame[7];
    out.data.assign(frame + kHeaderSize, frame + size - 2);
    return true;
}
