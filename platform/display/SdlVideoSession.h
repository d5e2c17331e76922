#pragma once

namespace platform {

// SDL's video subsystem for the length of one query: started by the constructor, stopped
// by the destructor (and SDL as a whole when nothing else of it is in use), so a program
// that only asks about the display keeps no X connection open.
class SdlVideoSession {
public:
    SdlVideoSession();
    ~SdlVideoSession();
    SdlVideoSession(const SdlVideoSession&) = delete;
    SdlVideoSession& operator=(const SdlVideoSession&) = delete;

    bool ok() const { return m_ok; }

private:
    bool m_ok = false;
};

}  // namespace platform
