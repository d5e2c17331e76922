#pragma once

#include <string>

namespace platform {

// One running copy per user and name. The first copy holds a lock file "<name>.lock" in
// $XDG_RUNTIME_DIR (or, without a usable one, in a private per-user folder under /tmp)
// and listens on the socket "<name>.sock" beside it; a later copy finds the lock taken,
// asks the first through the socket to bring its window to the front, and gives up.
// Needs no display, so it can run before anything else.
class SingleInstance {
public:
    enum class Result {
        Claimed,      // this is the first copy
        AlreadyRuns,  // another copy holds the name (and was asked to come forward)
        Unavailable,  // no private folder or lock could be had: run without the check
    };

    SingleInstance() = default;
    ~SingleInstance();
    SingleInstance(const SingleInstance&) = delete;
    SingleInstance& operator=(const SingleInstance&) = delete;

    Result Claim(const char* name);

    // True when another copy asked this one to come forward since the last call (the
    // first copy calls this once per pass of its main loop). Never blocks.
    bool TakeRaiseRequest();

    // Gives the name up (also done by the destructor).
    void Release();

    // The folder of the lock and socket (empty before Claim).
    const std::string& Folder() const { return m_folder; }

private:
    int m_lockFd = -1;
    int m_socketFd = -1;
    std::string m_folder;
    std::string m_socketPath;
};

}  // namespace platform
