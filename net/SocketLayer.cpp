/*
 * Passes name lookups to the platform's IPv4 lookup and turns a failure into an empty optional.
 */
#include "net/SocketLayer.h"

#include "platform/net/NameLookup.h"

bool Windows_Startup() {
    return true;
}

bool Windows_Cleanup() {
    return true;
}

std::optional<std::uint32_t> ResolveHostAddress(const char* hostName) {
    std::uint32_t address = 0;
    if (!platform::LookUpIPv4(hostName, &address)) return std::nullopt;
    return address;
}
