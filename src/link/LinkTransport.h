#pragma once

#include <cstdint>

/// What the link needs of an open transport: write one piece of a frame, drop what the
/// driver holds, close. Received bytes are pushed into the link by the transport's owner.
class CLinkTransport {
public:
    virtual ~CLinkTransport() = default;
    /// The network link sends the preamble in one piece and re-sends at once; serial
    /// writes the preamble a byte at a time.
    virtual bool isNetwork() const = 0;
    virtual bool isOpen() const = 0;
    /// One write; a serial write that has not drained within 150 ms is abandoned.
    virtual void write(const uint8_t *data, int size) = 0;
    /// Clears the driver's input and output buffers (nothing to do on a socket).
    virtual void purge() = 0;
    virtual void close() = 0;
};
