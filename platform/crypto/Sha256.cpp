/*
 * Computes SHA-256 digests through OpenSSL and checks digests given as text. The context's ok flag
 * drops at the first OpenSSL failure and stays down until Restart; meanwhile Add does nothing, and
 * the failure shows only when FinishHex answers an empty string.
 */
#include "platform/crypto/Sha256.h"

#include <cctype>

#include <openssl/evp.h>

namespace platform {

struct Sha256::Context {
    EVP_MD_CTX* md = nullptr;
    bool ok = false;

    Context() : md(EVP_MD_CTX_new()) { Restart(); }
    ~Context() { EVP_MD_CTX_free(md); }
    void Restart() { ok = md && EVP_DigestInit_ex(md, EVP_sha256(), nullptr) == 1; }
};

Sha256::Sha256() : m_context(std::make_unique<Context>()) {}

Sha256::~Sha256() = default;

void Sha256::Add(std::string_view bytes) {
    if (m_context->ok && !bytes.empty())
        m_context->ok = EVP_DigestUpdate(m_context->md, bytes.data(), bytes.size()) == 1;
}

std::string Sha256::FinishHex() {
    unsigned char digest[EVP_MAX_MD_SIZE];
    unsigned int length = 0;
    const bool ok = m_context->ok && EVP_DigestFinal_ex(m_context->md, digest, &length) == 1;
    // Runs whether or not the digest succeeded, because a finalised context takes no more data
    // until it is initialised again.
    m_context->Restart();
    // A failed digest matches nothing.
    if (!ok || length != 32) return std::string();
    static const char* const digits = "0123456789abcdef";
    std::string hex;
    for (unsigned int i = 0; i < length; ++i) {
        // High half first: byte 0xA7 becomes "a7".
        hex += digits[digest[i] >> 4];
        hex += digits[digest[i] & 15];
    }
    return hex;
}

std::string Sha256::Hex(std::string_view bytes) {
    Sha256 digest;
    digest.Add(bytes);
    return digest.FinishHex();
}

namespace {

std::string_view Trimmed(std::string_view text) {
    // The cast matters for bytes above 0x7F: passing a negative char to isspace is undefined.
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.front())))
        text.remove_prefix(1);
    while (!text.empty() && std::isspace(static_cast<unsigned char>(text.back())))
        text.remove_suffix(1);
    return text;
}

}  // namespace

bool IsDigestText(std::string_view text) {
    text = Trimmed(text);
    if (text.size() != 64) return false;
    for (const char c : text) {
        if (!std::isxdigit(static_cast<unsigned char>(c))) return false;
    }
    return true;
}

bool DigestMatches(std::string_view text, std::string_view hex) {
    text = Trimmed(text);
    if (text.size() != 64 || hex.size() != 64) return false;
    for (std::size_t i = 0; i < 64; ++i) {
        const auto c = static_cast<unsigned char>(text[i]);
        // Only the text's side is lowered, so a hex argument with upper-case letters does not
        // match.
        if (!std::isxdigit(c) || std::tolower(c) != static_cast<unsigned char>(hex[i]))
            return false;
    }
    return true;
}

}  // namespace platform
