#include "platform/http/HttpAddress.h"

#include <cctype>

namespace platform {
namespace {

bool EqualsNoCase(std::string_view a, std::string_view b) {
    if (a.size() != b.size()) return false;
    for (std::size_t i = 0; i < a.size(); ++i) {
        if (std::tolower(static_cast<unsigned char>(a[i])) !=
            std::tolower(static_cast<unsigned char>(b[i])))
            return false;
    }
    return true;
}

}  // namespace

std::string HttpAddress::HostAndPort() const {
    return port ? host + ":" + std::to_string(port) : host;
}

std::string HttpAddress::Text() const {
    return scheme + "://" + HostAndPort() + path;
}

bool IsHostName(std::string_view host) {
    if (host.empty() || host.size() > 253 || host.front() == '-') return false;
    for (const char c : host) {
        if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '-') return false;
    }
    return true;
}

std::optional<int> ParsePort(std::string_view text) {
    if (text.empty() || text.size() > 5) return std::nullopt;
    int port = 0;
    for (const char c : text) {
        if (c < '0' || c > '9') return std::nullopt;
        port = port * 10 + (c - '0');
    }
    if (port < 1 || port > 65535) return std::nullopt;
    return port;
}

std::optional<HttpAddress> ParseHttpAddress(std::string_view text) {
    for (const char c : text) {
        if (static_cast<unsigned char>(c) <= ' ' || c == 0x7F) return std::nullopt;
    }
    HttpAddress address;
    std::string_view rest = text;
    if (const std::size_t mark = rest.find("://"); mark != std::string_view::npos) {
        const std::string_view scheme = rest.substr(0, mark);
        if (EqualsNoCase(scheme, "http"))
            address.scheme = "http";
        else if (EqualsNoCase(scheme, "https"))
            address.scheme = "https";
        else
            return std::nullopt;
        rest.remove_prefix(mark + 3);
    } else {
        // "file:/x", "ftp:x" and the like name a scheme without the slashes.
        const std::size_t colon = rest.find(':');
        const std::size_t slash = rest.find('/');
        if (colon != std::string_view::npos && (slash == std::string_view::npos || colon < slash)) {
            const std::string_view after = rest.substr(colon + 1);
            const std::size_t end = after.find('/');
            if (!ParsePort(after.substr(0, end))) return std::nullopt;
        }
        address.scheme = "http";
    }
    const std::size_t slash = rest.find('/');
    std::string_view authority = rest.substr(0, slash);
    address.path = slash == std::string_view::npos ? "/" : std::string(rest.substr(slash));
    if (authority.find('@') != std::string_view::npos) return std::nullopt;
    if (const std::size_t colon = authority.find(':'); colon != std::string_view::npos) {
        const std::optional<int> port = ParsePort(authority.substr(colon + 1));
        if (!port) return std::nullopt;
        address.port = *port;
        authority = authority.substr(0, colon);
    }
    if (!IsHostName(authority)) return std::nullopt;
    address.host = std::string(authority);
    return address;
}

}  // namespace platform
