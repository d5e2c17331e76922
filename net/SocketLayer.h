#pragma once

#include <cstdint>
#include <optional>

// The socket layer needs no start-up here; both answer true. The ENet transport keeps its
// own use count, so ENet's start and stop stay paired however often these are called.
bool Windows_Startup();
bool Windows_Cleanup();

// The IPv4 address of a dotted address or host name, in network byte order; none when the
// name cannot be resolved. 255.255.255.255 written out is an address like any other.
std::optional<std::uint32_t> ResolveHostAddress(const char* hostName);
