#include "platform/http/HttpClient.h"

#include <algorithm>
#include <memory>

#include <curl/curl.h>

namespace platform {
namespace {

// libcurl's global set-up, once per process before the first handle.
void InitCurlOnce() {
    static const bool initialised = curl_global_init(CURL_GLOBAL_DEFAULT) == CURLE_OK;
    (void)initialised;
}

struct Transfer {
    CURL* curl = nullptr;
    const HttpLimits* limits = nullptr;
    const HttpPieceReceiver* receive = nullptr;
    HttpResult* result = nullptr;
    HttpError stop = HttpError::None;
};

size_t OnBody(char* data, size_t size, size_t count, void* user) {
    auto* transfer = static_cast<Transfer*>(user);
    const size_t length = size * count;
    long status = 0;
    curl_easy_getinfo(transfer->curl, CURLINFO_RESPONSE_CODE, &status);
    if (status < 200 || status > 299) {
        transfer->stop = HttpError::Status;
        return 0;
    }
    if (transfer->result->bytes + length > transfer->limits->maxBytes) {
        transfer->stop = HttpError::TooLarge;
        return 0;
    }
    for (size_t at = 0; at < length; at += HttpPieceSize) {
        const size_t piece = std::min(HttpPieceSize, length - at);
        if (!(*transfer->receive)(std::string_view(data + at, piece))) {
            transfer->stop = HttpError::Aborted;
            return 0;
        }
        transfer->result->bytes += piece;
    }
    return length;
}

HttpError ErrorOf(CURLcode code) {
    switch (code) {
        case CURLE_OK:
            return HttpError::None;
        case CURLE_URL_MALFORMAT:
        case CURLE_UNSUPPORTED_PROTOCOL:
            return HttpError::BadAddress;
        case CURLE_COULDNT_RESOLVE_HOST:
        case CURLE_COULDNT_RESOLVE_PROXY:
        case CURLE_COULDNT_CONNECT:
            return HttpError::Connect;
        case CURLE_OPERATION_TIMEDOUT:
            return HttpError::Timeout;
        case CURLE_TOO_MANY_REDIRECTS:
            return HttpError::Redirect;
        case CURLE_FILESIZE_EXCEEDED:
            return HttpError::TooLarge;
        default:
            return HttpError::Transfer;
    }
}

}  // namespace

HttpResult HttpGet(const std::string& url, const HttpLimits& limits,
                   const HttpPieceReceiver& receive) {
    HttpResult result;
    if (url.rfind("http://", 0) != 0 && url.rfind("https://", 0) != 0) {
        result.error = HttpError::BadAddress;
        result.message = "only http and https addresses are fetched";
        return result;
    }
    InitCurlOnce();
    std::unique_ptr<CURL, void (*)(CURL*)> curl(curl_easy_init(), curl_easy_cleanup);
    if (!curl) {
        result.error = HttpError::Transfer;
        result.message = "cannot start a transfer";
        return result;
    }
    Transfer transfer{curl.get(), &limits, &receive, &result, HttpError::None};
    char errorText[CURL_ERROR_SIZE] = {};
    CURL* handle = curl.get();
    curl_easy_setopt(handle, CURLOPT_URL, url.c_str());
    curl_easy_setopt(handle, CURLOPT_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_REDIR_PROTOCOLS_STR, "http,https");
    curl_easy_setopt(handle, CURLOPT_FOLLOWLOCATION, 1L);
    curl_easy_setopt(handle, CURLOPT_MAXREDIRS, static_cast<long>(HttpMaxRedirects));
    curl_easy_setopt(handle, CURLOPT_NOSIGNAL, 1L);
    curl_easy_setopt(handle, CURLOPT_BUFFERSIZE, static_cast<long>(HttpPieceSize));
    curl_easy_setopt(handle, CURLOPT_CONNECTTIMEOUT_MS, static_cast<long>(limits.connectTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_LIMIT, static_cast<long>(limits.lowSpeedBytes));
    curl_easy_setopt(handle, CURLOPT_LOW_SPEED_TIME, static_cast<long>(limits.lowSpeedSeconds));
    if (limits.totalTimeoutMs > 0)
        curl_easy_setopt(handle, CURLOPT_TIMEOUT_MS, static_cast<long>(limits.totalTimeoutMs));
    curl_easy_setopt(handle, CURLOPT_MAXFILESIZE_LARGE,
                     static_cast<curl_off_t>(std::min<std::uint64_t>(limits.maxBytes, INT64_MAX)));
    curl_easy_setopt(handle, CURLOPT_WRITEFUNCTION, OnBody);
    curl_easy_setopt(handle, CURLOPT_WRITEDATA, &transfer);
    curl_easy_setopt(handle, CURLOPT_ERRORBUFFER, errorText);
    curl_easy_setopt(handle, CURLOPT_USERAGENT, "Korvane Launcher");
    // Fresh every time: no cached answer, no connection kept from an earlier request.
    curl_easy_setopt(handle, CURLOPT_FRESH_CONNECT, 1L);
    curl_easy_setopt(handle, CURLOPT_FORBID_REUSE, 1L);

    const CURLcode code = curl_easy_perform(handle);
    curl_easy_getinfo(handle, CURLINFO_RESPONSE_CODE, &result.status);
    if (code == CURLE_OK) {
        // A 2xx answer without a body never reached the status test of OnBody.
        if (result.status < 200 || result.status > 299) {
            result.error = HttpError::Status;
            result.message = "the server answered " + std::to_string(result.status);
        }
        return result;
    }
    result.error = transfer.stop != HttpError::None ? transfer.stop : ErrorOf(code);
    if (code == CURLE_UNSUPPORTED_PROTOCOL && result.status >= 300 && result.status <= 399)
        result.error = HttpError::Redirect;
    result.message = errorText[0] ? errorText : curl_easy_strerror(code);
    if (result.error == HttpError::Status)
        result.message = "the server answered " + std::to_string(result.status);
    return result;
}

HttpResult HttpGetText(const std::string& url, const HttpLimits& limits, std::string& body) {
    body.clear();
    HttpResult result = HttpGet(url, limits, [&body](std::string_view piece) {
        body.append(piece);
        return true;
    });
    if (!result.ok()) body.clear();
    return result;
}

std::string PercentEncode(std::string_view text) {
    static const char* const digits = "0123456789ABCDEF";
    std::string encoded;
    for (const char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if ((byte >= '0' && byte <= '9') || (byte >= 'A' && byte <= 'Z') ||
            (byte >= 'a' && byte <= 'z') || byte == '.' || byte == '_' || byte == '~' ||
            byte == '-') {
            encoded += c;
        } else {
            encoded += '%';
            encoded += digits[byte >> 4];
            encoded += digits[byte & 15];
        }
    }
    return encoded;
}

}  // namespace platform
