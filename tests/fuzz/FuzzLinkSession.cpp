// The link's receive side on any bytes: frame synchronisation, reply dispatch and pacing,
// driven only through the session's public calls. The input is a run of records
//   control byte, length byte, that many received bytes
// where the control byte's low three bits are the timer ticks that follow the chunk,
// bit 3 queues an edit, bit 4 a bulk transfer and bit 5 drops and re-opens the link. The
// first byte picks a network or serial transport and the unit id.

#include "FuzzCheck.h"

#include "FakeTransport.h"

#include "link/LinkSession.h"
#include "model/Audio_Data.h"

#include <cstddef>
#include <cstdint>
#include <memory>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t *data, std::size_t size)
{
    if (size < 1)
        return 0;
    const bool network = data[0] & 1;
    const int deviceId = 1 + (data[0] >> 1) % 250;
    auto document = std::make_unique<CAudio_Data>();
    CLinkSession session(*document);
    auto transport = std::make_unique<CFakeTransport>(network);
    session.start(*transport, deviceId);

    std::size_t pos = 1;
    int edits = 0;
    while (pos + 2 <= size) {
        const uint8_t control = data[pos];
        const std::size_t length = data[pos + 1];
        pos += 2;
        const std::size_t take = length < size - pos ? length : size - pos;
        if (control & 0x20) {
            session.disconnect();
            transport = std::make_unique<CFakeTransport>(network);
            session.start(*transport, deviceId);
        }
        if (control & 0x08)
            document->input(edits++ % DataDefine::kInputCount).setGain(static_cast<int32_t>(length) * 3);
        if (control & 0x10)
            session.queueProgramRead(length % 31);
        session.receiveChunk(data + pos, static_cast<int>(take));
        pos += take;
        for (int tick = 0; tick < (control & 0x07); ++tick)
            session.onLinkTimer();

        for (int level : session.levels())
            FUZZ_CHECK(level >= 0 && level <= 25);
        FUZZ_CHECK(session.queue().count() < 100000);
    }
    // every frame the link wrote is whole: start, length, checksum and end agree
    for (const auto &frame : transport->frames()) {
        FUZZ_CHECK(frame.size() >= 11 && frame.size() == static_cast<std::size_t>(frame[8]) + 11);
        uint8_t sum = 0;
        for (std::size_t i = 1; i + 2 < frame.size(); ++i)
            sum ^= frame[i];
        FUZZ_CHECK(frame[frame.size() - 2] == sum && frame.back() == 0xAA);
    }
    return 0;
}
