#pragma once

#include <cstdint>
#include <memory>
#include <string>

namespace platform {

// A host-name look-up that never blocks the caller: a dotted address answers at once, a
// name goes to the system resolver in the background and is polled. One look-up at a time;
// starting another abandons the one in flight.
class AsyncLookup {
public:
    enum class State { Idle, Pending, Done, Failed };

    AsyncLookup();
    ~AsyncLookup();
    AsyncLookup(const AsyncLookup&) = delete;
    AsyncLookup& operator=(const AsyncLookup&) = delete;

    void Start(const std::string& name);
    // Where the look-up stands now.
    State Poll();
    // The first IPv4 address found, network byte order (after Done).
    std::uint32_t Address() const { return address_; }
    const std::string& Name() const { return name_; }

private:
    struct Request;
    void Abandon();

    std::unique_ptr<Request> request_;
    State state_ = State::Idle;
    std::uint32_t address_ = 0;
    std::string name_;
};

}  // namespace platform
