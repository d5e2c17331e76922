#pragma once

#include <memory>
#include <string>
#include <string_view>

namespace platform {

// SHA-256 over bytes fed in any number of pieces (OpenSSL's EVP digest).
class Sha256 {
public:
    Sha256();
    ~Sha256();
    Sha256(const Sha256&) = delete;
    Sha256& operator=(const Sha256&) = delete;

    void Add(std::string_view bytes);
    // The digest as 64 lower-case hexadecimal digits; the object starts over afterwards.
    std::string FinishHex();

    // The digest of one whole text.
    static std::string Hex(std::string_view bytes);

private:
    struct Context;
    std::unique_ptr<Context> m_context;
};

// True when `text`, without leading and trailing blanks, is 64 hexadecimal digits (any
// case).
bool IsDigestText(std::string_view text);

// True when `text`, without leading and trailing blanks, is 64 hexadecimal digits (any
// case) equal to the lower-case digest `hex`.
bool DigestMatches(std::string_view text, std::string_view hex);

}  // namespace platform
