#pragma once

#include <cstdint>
#include <string>

/// A unit's network address as the operator types it: an IPv4 address, a host name or a
/// bracketed IPv6 address, with an optional ":port" (8899 when none is given). Nothing is
/// rewritten: what cannot be taken is refused with the reason, so the address dialled is
/// the one typed.
struct CNetworkAddress {
    static constexpr uint16_t kDefaultPort = 8899;

    std::string host;
    uint16_t port = kDefaultPort;

    /// False with `error` saying what is wrong ("300 is not a number from 0 to 255").
    static bool parse(const std::string &text, CNetworkAddress &address, std::string &error);
    /// "host:port", or "[v6]:port".
    std::string text() const;
};
