/*
 * Turns a name into an IPv4 address in one blocking call, trying the dotted form first so that
 * such input needs no resolver.
 */
#include "platform/net/NameLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>
#include <sys/socket.h>

#include <cstring>

namespace platform {

bool LookUpIPv4(const char* name, std::uint32_t* address) {
    if (!name || !*name || !address) return false;
    in_addr dotted{};
    if (inet_pton(AF_INET, name, &dotted) == 1) {
        *address = dotted.s_addr;
        return true;
    }
    addrinfo hints{};
    hints.ai_family = AF_INET;
    // Naming one socket type keeps the resolver from listing the same address once per type.
    hints.ai_socktype = SOCK_DGRAM;
    addrinfo* list = nullptr;
    if (getaddrinfo(name, nullptr, &hints, &list) != 0 || !list) return false;
    bool found = false;
    for (const addrinfo* a = list; a; a = a->ai_next) {
        if (a->ai_family != AF_INET || !a->ai_addr) continue;
        // Copying the bytes avoids reading a generic sockaddr through another type.
        sockaddr_in in{};
        std::memcpy(&in, a->ai_addr, sizeof in);
        *address = in.sin_addr.s_addr;
        found = true;
        break;
    }
    freeaddrinfo(list);
    return found;
}

}  // namespace platform
