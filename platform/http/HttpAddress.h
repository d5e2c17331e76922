#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace platform {

// An http or https address split into its parts. The host is a name or an IPv4 address
// of [A-Za-z0-9.-] (no leading '-'); the port, when the address names one, is 1..65535.
struct HttpAddress {
    std::string scheme;  // "http" or "https"
    std::string host;
    int port = 0;      // 0: the scheme's default
    std::string path;  // from the first '/' on (query included); "/" when the address has none

    // The whole address, as libcurl takes it.
    std::string Text() const;
    // The host, with ":port" when a port was given.
    std::string HostAndPort() const;
};

// Parses "scheme://host[:port][/path]" or, without a scheme, "host[:port][/path]" (plain
// http). Any other scheme, user information, an empty or malformed host or port, or a
// control character or blank anywhere gives nothing.
std::optional<HttpAddress> ParseHttpAddress(std::string_view text);

// True for a host (a name or IPv4 address, no port) of [A-Za-z0-9.-] that does not begin
// with '-'.
bool IsHostName(std::string_view host);

// Parses a port 1..65535 written in decimal digits only; nothing otherwise.
std::optional<int> ParsePort(std::string_view text);

}  // namespace platform
