#include "platform/window/SingleInstance.h"

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

#include <cerrno>
#include <cstdlib>
#include <cstring>

namespace platform {
namespace {

// Sent without its terminating zero, hence the sizeof - 1 at both ends.
constexpr char kRaiseRequest[] = "raise";

// A folder only this user can reach: ours, a real folder (no link), no access for others.
bool IsPrivateFolder(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0 && S_ISDIR(st.st_mode) && st.st_uid == ::getuid() &&
           (st.st_mode & 077) == 0;
}

std::string PrivateFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    if (runtime && runtime[0] == '/' && IsPrivateFolder(runtime)) return runtime;
    const std::string fallback = "/tmp/korvane-" + std::to_string(::getuid());
    // An existing folder is accepted here because IsPrivateFolder below still checks its owner,
    // type and mode.
    if (::mkdir(fallback.c_str(), 0700) != 0 && errno != EEXIST) return std::string();
    return IsPrivateFolder(fallback) ? fallback : std::string();
}

bool SocketAddress(const std::string& path, sockaddr_un& addr) {
    std::memset(&addr, 0, sizeof addr);
    addr.sun_family = AF_UNIX;
    // The terminating zero must fit too: with the 108-byte sun_path of Linux, 107 characters is
    // the longest path.
    if (path.size() >= sizeof addr.sun_path) return false;
    std::memcpy(addr.sun_path, path.c_str(), path.size() + 1);
    return true;
}

// Best effort: the send does not wait and its result is ignored, so a busy or absent listener
// cannot hold up the caller.
void AskToRaise(const std::string& socketPath) {
    sockaddr_un addr;
    if (!SocketAddress(socketPath, addr)) return;
    const int fd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_CLOEXEC, 0);
    if (fd < 0) return;
    ::sendto(fd, kRaiseRequest, sizeof kRaiseRequest - 1, MSG_DONTWAIT | MSG_NOSIGNAL,
             reinterpret_cast<const sockaddr*>(&addr), sizeof addr);
    ::close(fd);
}

}  // namespace

SingleInstance::~SingleInstance() {
    Release();
}

SingleInstance::Result SingleInstance::Claim(const char* name) {
    Release();
    m_folder = PrivateFolder();
    if (m_folder.empty() || !name || !*name || std::strchr(name, '/')) return Result::Unavailable;
    const std::string base = m_folder + "/" + name;
    m_socketPath = base + ".sock";

    m_lockFd = ::open((base + ".lock").c_str(), O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
    if (m_lockFd < 0) return Result::Unavailable;
    if (::flock(m_lockFd, LOCK_EX | LOCK_NB) != 0) {
        const bool held = errno == EWOULDBLOCK;
        ::close(m_lockFd);
        m_lockFd = -1;
        if (!held) return Result::Unavailable;
        AskToRaise(m_socketPath);
        return Result::AlreadyRuns;
    }

    // The lock is ours, so any socket file left by an earlier run is stale.
    sockaddr_un addr;
    if (SocketAddress(m_socketPath, addr)) {
        ::unlink(m_socketPath.c_str());
        m_socketFd = ::socket(AF_UNIX, SOCK_DGRAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
        if (m_socketFd >= 0 &&
            ::bind(m_socketFd, reinterpret_cast<const sockaddr*>(&addr), sizeof addr) != 0) {
            ::close(m_socketFd);
            m_socketFd = -1;
        }
    }
    return Result::Claimed;
}

bool SingleInstance::TakeRaiseRequest() {
    if (m_socketFd < 0) return false;
    bool raise = false;
    char buffer[16];
    // Drains the queue, so several requests since the last call count as one. A datagram longer
    // than the buffer is cut to 16 bytes and fails the length test.
    for (;;) {
        const ssize_t n = ::recv(m_socketFd, buffer, sizeof buffer, MSG_DONTWAIT);
        if (n < 0) break;
        if (static_cast<size_t>(n) == sizeof kRaiseRequest - 1 &&
            std::memcmp(buffer, kRaiseRequest, sizeof kRaiseRequest - 1) == 0)
            raise = true;
    }
    return raise;
}

// The socket file is unlinked while the lock is still held; after the lock is closed, a new owner
// could already have bound its own socket at that path. The lock file itself stays on disk.
void SingleInstance::Release() {
    if (m_socketFd >= 0) {
        ::close(m_socketFd);
        m_socketFd = -1;
        ::unlink(m_socketPath.c_str());
    }
    if (m_lockFd >= 0) {
        ::close(m_lockFd);
        m_lockFd = -1;
    }
}

}  // namespace platform
