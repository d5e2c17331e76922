#pragma once

#include <cstdint>

namespace platform {

// The IPv4 address of `name` in network byte order: a dotted address is taken as it stands,
// anything else is looked up (first IPv4 answer). False, with *address untouched, when the
// name is empty or neither works; "255.255.255.255" is a valid answer, not a failure. The
// look-up may block for as long as the system resolver takes.
bool LookUpIPv4(const char* name, std::uint32_t* address);

}  // namespace platform
