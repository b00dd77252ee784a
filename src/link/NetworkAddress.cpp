/*
 * Parses an address the operator typed into a host and a port, refusing anything doubtful with a
 * readable reason instead of correcting it. parse trims blanks, then takes one of three paths: a
 * bracketed IPv6 host with an optional ":port", a bare IPv6 host (two or more colons, so no port),
 * or a host with an optional ":port" that checkHost vets. `address` is written only on success, so
 * a refused entry leaves the caller's value as it was. text() formats the result back, so parse
 * reads it again.
 */
#include "link/NetworkAddress.h"

#include <cctype>
#include <vector>

namespace {

// Only spaces and tabs are stripped; an all-blank input becomes empty, which checkHost then
// refuses as "no address".
std::string trimmed(const std::string &text)
{
    const auto first = text.find_first_not_of(" \t");
    if (first == std::string::npos)
        return {};
    const auto last = text.find_last_not_of(" \t");
    return text.substr(first, last - first + 1);
}

bool allDigits(const std::string &text)
{
    if (text.empty())
        return false;
    for (char c : text)
        if (!std::isdigit(static_cast<unsigned char>(c)))
            return false;
    return true;
}

// Keeps empty pieces, so "1.2.3." gives four parts with an empty last one, and "" gives one empty
// part; the callers rely on this to catch stray dots.
std::vector<std::string> split(const std::string &text, char separator)
{
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == separator) {
            parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    parts.push_back(part);
    return parts;
}

bool parsePort(const std::string &text, uint16_t &port, std::string &error)
{
    // The order matters: allDigits rejects empty and signed text before std::stoi could throw, and
    // the five-digit limit keeps stoi from overflowing on something like "99999999999".
    if (!allDigits(text) || text.size() > 5 || std::stoi(text) < 1 || std::stoi(text) > 65535) {
        error = "the port '" + text + "' is not a number from 1 to 65535";
        return false;
    }
    port = static_cast<uint16_t>(std::stoi(text));
    return true;
}

/// Four numbers 0..255 (leading zeros are read as decimal), or a host name of letters,
/// digits, hyphens and dots. Anything made of digits and dots alone must be an address.
bool checkHost(const std::string &host, std::string &error)
{
    if (host.empty()) {
        error = "no address is given";
        return false;
    }
    bool numeric = true;
    for (char c : host)
        if (!std::isdigit(static_cast<unsigned char>(c)) && c != '.')
            numeric = false;
    if (numeric) {
        const auto octets = split(host, '.');
        if (octets.size() != 4) {
            error = "'" + host + "' is not an address of four numbers separated by dots";
            return false;
        }
        for (const std::string &octet : octets) {
            // Each octet is up to three digits, so "0010" is refused while "010" is read as
            // decimal 10.
            if (!allDigits(octet) || octet.size() > 3 || std::stoi(octet) > 255) {
                error = "'" + octet + "' in " + host + " is not a number from 0 to 255";
                return false;
            }
        }
        return true;
    }
    if (host.size() > 253) {
        error = "the host name is longer than 253 characters";
        return false;
    }
    // Each dot-separated label must be 1 to 63 characters and must not begin or end with a hyphen,
    // so "a..b" and "-x.com" are refused.
    for (const std::string &label : split(host, '.')) {
        if (label.empty() || label.size() > 63 || label.front() == '-' || label.back() == '-') {
            error = "'" + host + "' is not a host name (letters, digits and hyphens between dots)";
            return false;
        }
        for (char c : label) {
            if (!std::isalnum(static_cast<unsigned char>(c)) && c != '-') {
                error = "'" + std::string(1, c) + "' cannot stand in a host name or address";
                return false;
            }
        }
    }
    return true;
}

} // namespace

bool CNetworkAddress::parse(const std::string &text, CNetworkAddress &address, std::string &error)
{
    const std::string input = trimmed(text);
    CNetworkAddress result;
    std::string hostPart = input;
    std::string portPart;
    if (!input.empty() && input.front() == '[') {
        const auto close = input.find(']');
        if (close == std::string::npos) {
            error = "the IPv6 address has no closing ']'";
            return false;
        }
        // Any port is parsed before the host is checked, so with both wrong, the port error is the
        // one reported.
        hostPart = input.substr(1, close - 1);
        const std::string rest = input.substr(close + 1);
        if (!rest.empty()) {
            if (rest.front() != ':') {
                error = "only ':port' may follow the IPv6 address";
                return false;
            }
            portPart = rest.substr(1);
            if (!parsePort(portPart, result.port, error))
                return false;
        }
        // Only hex digits, colons and dots are allowed inside the brackets; the address form
        // itself is not checked further.
        if (hostPart.empty() || hostPart.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) {
            error = "'" + hostPart + "' is not an IPv6 address";
            return false;
        }
        result.host = hostPart;
        address = result;
        return true;
    }
    const auto colon = input.find(':');
    if (colon != std::string::npos) {
        // A second colon means IPv6 without brackets: "::1" is taken whole, with the default port.
        if (input.find(':', colon + 1) != std::string::npos) {
            // A bare IPv6 address: it has no port (that needs the brackets).
            if (input.find_first_not_of("0123456789abcdefABCDEF:.") != std::string::npos) {
                error = "'" + input + "' is not an IPv6 address; write [address]:port for one with a port";
                return false;
            }
            result.host = input;
            address = result;
            return true;
        }
        hostPart = input.substr(0, colon);
        portPart = input.substr(colon + 1);
        if (!parsePort(portPart, result.port, error))
            return false;
    }
    if (!checkHost(hostPart, error))
        return false;
    result.host = hostPart;
    address = result;
    return true;
}

std::string CNetworkAddress::text() const
{
    // A host containing a colon is bracketed so the port stays separable: "::1" gives
    // "[::1]:8899".
    const std::string shown = host.find(':') != std::string::npos ? "[" + host + "]" : host;
    return shown + ":" + std::to_string(port);
}
