/*
 * Resolves a host name to IPv4 through the C library's asynchronous getaddrinfo_a. Start settles
 * dotted and empty names at once and otherwise queues a Request; Poll then checks it, copies the
 * address out and releases it. Abandon is the one place that takes a queued request down, shared
 * by Start, Poll and the destructor.
 */
#include "platform/net/AsyncLookup.h"

#include <arpa/inet.h>
#include <netdb.h>
#include <netinet/in.h>

#include <cstring>

namespace platform {

// The resolver's control block and the answer it writes stay put while it works.
struct AsyncLookup::Request {
    std::string host;
    addrinfo hints{};
    gaicb block{};
    // Points into this same object, so a copied Request would still refer to the original's block.
    gaicb* list[1] = {&block};
};

AsyncLookup::AsyncLookup() = default;

AsyncLookup::~AsyncLookup() {
    Abandon();
}

void AsyncLookup::Abandon() {
    if (!request_) return;
    // A look-up the resolver is still working on cannot be freed under it: wait for it.
    if (::gai_cancel(&request_->block) == EAI_NOTCANCELED) {
        const gaicb* pending[1] = {&request_->block};
        ::gai_suspend(pending, 1, nullptr);
    }
    // The answer list belongs to the C library and needs its own release, which destroying the
    // Request does not do.
    if (request_->block.ar_result) ::freeaddrinfo(request_->block.ar_result);
    request_.reset();
}

void AsyncLookup::Start(const std::string& name) {
    Abandon();
    name_ = name;
    address_ = 0;
    in_addr dotted{};
    if (!name.empty() && ::inet_pton(AF_INET, name.c_str(), &dotted) == 1) {
        address_ = dotted.s_addr;
        state_ = State::Done;
        return;
    }
    if (name.empty()) {
        state_ = State::Failed;
        return;
    }
    request_ = std::make_unique<Request>();
    request_->host = name;
    request_->hints.ai_family = AF_INET;
    request_->hints.ai_socktype = SOCK_STREAM;
    // The block keeps bare pointers to the host text and the hints, so both live in the Request
    // beside it.
    request_->block.ar_name = request_->host.c_str();
    request_->block.ar_request = &request_->hints;
    if (::getaddrinfo_a(GAI_NOWAIT, request_->list, 1, nullptr) != 0) {
        request_.reset();
        state_ = State::Failed;
        return;
    }
    state_ = State::Pending;
}

AsyncLookup::State AsyncLookup::Poll() {
    if (state_ != State::Pending || !request_) return state_;
    const int result = ::gai_error(&request_->block);
    if (result == EAI_INPROGRESS) return state_;
    state_ = State::Failed;
    if (result == 0) {
        for (const addrinfo* a = request_->block.ar_result; a; a = a->ai_next) {
            if (a->ai_family != AF_INET) continue;
            address_ = reinterpret_cast<const sockaddr_in*>(a->ai_addr)->sin_addr.s_addr;
            state_ = State::Done;
            break;
        }
    }
    // Comes after the address has been copied, because it frees the list. It leaves state_ alone,
    // so later polls repeat the outcome.
    Abandon();
    return state_;
}

}  // namespace platform
