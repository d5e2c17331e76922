/*
 * Builds a file under a temporary name and moves it into place only after its data has been
 * flushed. Create opens the file, Write and MakeOwnerExecutable act on the open descriptor, and
 * CommitAs or Discard ends the work. Descriptor and path are set together and cleared together, so
 * a second Discard does nothing.
 */
#include "platform/fs/TempFile.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <utility>

namespace platform {

TempFile::~TempFile() {
    Discard();
}

bool TempFile::Create(const std::string& folder, const std::string& baseName) {
    Discard();
    // Shared by every object in the process, so two of them get different numbers; a name already
    // taken (EEXIST) just moves on to the next.
    static std::atomic<unsigned> counter{0};
    const std::string prefix = folder.empty() ? std::string() : folder + "/";
    for (int attempt = 0; attempt < 100; ++attempt) {
        std::string path = prefix + "." + baseName + ".part-" + std::to_string(::getpid()) + "-" +
                           std::to_string(counter++);
        const int fd =
            ::open(path.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC, 0600);
        if (fd >= 0) {
            // The mode is exactly 0600 whatever the umask.
            ::fchmod(fd, 0600);
            m_fd = fd;
            m_path = std::move(path);
            return true;
        }
        if (errno != EEXIST) return false;
    }
    return false;
}

bool TempFile::Write(std::string_view bytes) {
    if (m_fd < 0) return false;
    const char* data = bytes.data();
    std::size_t left = bytes.size();
    while (left > 0) {
        const ssize_t n = ::write(m_fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            return false;
        }
        // write may take fewer bytes than asked: with 10 left and 4 written, the next round starts
        // 4 bytes on with 6 left.
        data += n;
        left -= static_cast<std::size_t>(n);
    }
    return true;
}

bool TempFile::MakeOwnerExecutable() {
    return m_fd >= 0 && ::fchmod(m_fd, 0700) == 0;
}

bool TempFile::CommitAs(const std::string& target) {
    if (m_fd < 0) return false;
    bool ok = ::fsync(m_fd) == 0;
    if (::close(m_fd) != 0) ok = false;
    m_fd = -1;
    if (ok && ::rename(m_path.c_str(), target.c_str()) == 0) {
        m_path.clear();
        return true;
    }
    ::unlink(m_path.c_str());
    m_path.clear();
    return false;
}

void TempFile::Discard() {
    if (m_fd >= 0) ::close(m_fd);
    m_fd = -1;
    if (!m_path.empty()) ::unlink(m_path.c_str());
    m_path.clear();
}

bool EntryExists(const std::string& path) {
    struct stat st;
    return ::lstat(path.c_str(), &st) == 0;
}

}  // namespace platform
