#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

namespace platform {

// One blocking HTTP GET on the calling thread, over libcurl's easy interface. Only http and
// https are spoken, on the first request and on every redirect (at most MaxRedirects);
// libcurl's own handling of the proxy environment applies.

struct HttpLimits {
    int connectTimeoutMs = 10000;
    // The transfer fails when it moves fewer than lowSpeedBytes bytes per second for
    // lowSpeedSeconds seconds in a row (a stalled or trickling answer).
    int lowSpeedBytes = 256;
    int lowSpeedSeconds = 10;
    // The whole request, connection included; 0 for no limit beyond the two above.
    int totalTimeoutMs = 0;
    // The body may hold at most this many bytes.
    std::uint64_t maxBytes = 1 << 20;
};

enum class HttpError {
    None,
    BadAddress,  // not an http or https address
    Connect,     // no connection (name look-up, refused, connect time-out)
    Timeout,     // too slow or past the total time-out
    Status,      // the final answer's status was not 2xx
    TooLarge,    // the body passed maxBytes
    Redirect,    // a redirect to another scheme, or too many redirects
    Transfer,    // the transfer broke off (cut short, protocol error)
    Aborted,     // the piece receiver asked to stop
};

struct HttpResult {
    HttpError error = HttpError::None;
    long status = 0;          // the final answer's HTTP status, 0 when none arrived
    std::uint64_t bytes = 0;  // body bytes handed to the receiver
    std::string message;      // libcurl's description of a failure

    bool ok() const { return error == HttpError::None; }
};

// Receives the body of a 2xx answer in order, in pieces of at most HttpPieceSize bytes; false
// stops the transfer (HttpError::Aborted).
using HttpPieceReceiver = std::function<bool(std::string_view piece)>;

constexpr std::size_t HttpPieceSize = 1024;
constexpr int HttpMaxRedirects = 5;

// GETs the address (which must begin with "http://" or "https://"). The body of an answer
// that is not 2xx never reaches the receiver.
HttpResult HttpGet(const std::string& url, const HttpLimits& limits,
                   const HttpPieceReceiver& receive);

// GETs the whole body into memory (bounded by limits.maxBytes); `body` is emptied on failure.
HttpResult HttpGetText(const std::string& url, const HttpLimits& limits, std::string& body);

// Percent-encodes every byte except the unreserved [A-Za-z0-9._~-].
std::string PercentEncode(std::string_view text);

}  // namespace platform
