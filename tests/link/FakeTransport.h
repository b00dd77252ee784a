#pragma once

#include "link/LinkSession.h"
#include "link/LinkTransport.h"

#include <cstdint>
#include <vector>

/// Records every write; the test plays the unit by feeding bytes back into the session.
class CFakeTransport : public CLinkTransport {
public:
    explicit CFakeTransport(bool network = false) : m_network(network) {}
    bool isNetwork() const override { return m_network; }
    bool isOpen() const override { return m_open; }
    void write(const uint8_t *data, int size) override { writes.emplace_back(data, data + size); }
    void purge() override { ++purges; }
    void close() override { m_open = false; }

    void feedReceived(CLinkSession &session, const std::vector<uint8_t> &bytes)
    {
        session.receiveChunk(bytes.data(), static_cast<int>(bytes.size()));
    }
    /// The frames written so far (every write that is not preamble).
    std::vector<std::vector<uint8_t>> frames() const
    {
        std::vector<std::vector<uint8_t>> out;
        for (const auto &w : writes)
            if (!w.empty() && w[0] == 0xB1)
                out.push_back(w);
        return out;
    }

    std::vector<std::vector<uint8_t>> writes;
    int purges = 0;

private:
    bool m_network;
    bool m_open = true;
};
