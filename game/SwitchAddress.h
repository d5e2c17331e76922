#pragma once

#include <string>
#include <string_view>

// What a switch text names. Host name and port text are cut to 127 characters; hasPort
// when a "-port" with a port text follows.
struct SwitchAddress {
    std::string hostName;
    std::string portText;
    bool hasPort = false;
};

// The text of "-server": the host name runs up to the blank before the first "-port";
// the port text starts after the separator that follows "-port". Without "-port" the
// whole text is the host name.
SwitchAddress ParseServerSwitch(std::string_view text);

// The text of "-host": only the optional "-port" and its port text.
SwitchAddress ParseHostSwitch(std::string_view text);

// The port a port text names: its leading decimal number (C atoi, saturating) masked to
// 16 bits.
int PortFromText(std::string_view portText);

// NetworkPort becomes the switch's port when it names one; true then.
bool ApplySwitchPort(const SwitchAddress& address);
