#include "game/SwitchAddress.h"

#include <climits>
#include <cstdlib>

#include "core/NetworkPort.h"

namespace {

constexpr size_t kMaxSwitchText = 127;

std::string Cut(std::string_view text) {
    return std::string(text.substr(0, kMaxSwitchText));
}

// The port part of a switch text: "-port", one separator character, the port text. A
// "-port" with nothing after it names no port: the configured one stays.
void ReadPort(std::string_view text, size_t at, SwitchAddress& out) {
    const size_t start = at + 6;  // "-port" and its separator
    out.portText = start < text.size() ? Cut(text.substr(start)) : std::string();
    out.hasPort = !out.portText.empty();
}

}  // namespace

SwitchAddress ParseServerSwitch(std::string_view text) {
    SwitchAddress out;
    const size_t at = text.find("-port");
    if (at == std::string_view::npos) {
        out.hostName = Cut(text);
        return out;
    }
    // The host name ends one character before "-port" (the blank in front of it).
    out.hostName = at > 0 ? Cut(text.substr(0, at - 1)) : std::string();
    ReadPort(text, at, out);
    return out;
}

SwitchAddress ParseHostSwitch(std::string_view text) {
    SwitchAddress out;
    const size_t at = text.find("-port");
    if (at != std::string_view::npos) ReadPort(text, at, out);
    return out;
}

int PortFromText(std::string_view portText) {
    const std::string text(portText);
    long n = std::strtol(text.c_str(), nullptr, 10);
    if (n > INT_MAX) n = INT_MAX;
    if (n < INT_MIN) n = INT_MIN;
    return static_cast<int>(n) & 0xFFFF;
}

bool ApplySwitchPort(const SwitchAddress& address) {
    if (!address.hasPort) return false;
    NetworkPort = PortFromText(address.portText);
    return true;
}
