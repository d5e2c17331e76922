#pragma once

#include <string>
#include <string_view>

namespace platform {

// A new file written beside its final name and renamed over it only when complete. It is
// created with O_CREAT | O_EXCL | O_NOFOLLOW and mode 0600, so it never follows or reuses
// an entry that someone else put there. Destroying the object removes the temporary file
// unless CommitAs moved it into place.
class TempFile {
public:
    TempFile() = default;
    ~TempFile();
    TempFile(const TempFile&) = delete;
    TempFile& operator=(const TempFile&) = delete;

    // Creates ".<baseName>.part-<pid>-<n>" in `folder` (the current directory when empty),
    // discarding any file this object held before. False when no file could be created.
    bool Create(const std::string& folder, const std::string& baseName);

    bool Write(std::string_view bytes);
    // Sets the mode to 0700: readable, writable and executable by the owner only.
    bool MakeOwnerExecutable();
    // Flushes the file to disk, closes it and renames it over `target` (a path; an entry
    // there, a symbolic link included, is replaced, never followed). On failure the
    // temporary file is removed.
    bool CommitAs(const std::string& target);
    // Closes and removes the temporary file.
    void Discard();

    bool IsOpen() const { return m_fd >= 0; }
    const std::string& Path() const { return m_path; }

private:
    int m_fd = -1;
    std::string m_path;
};

// True when an entry of any kind (file, folder, FIFO, symbolic link, dangling or not) has
// that name; looked up with lstat, so nothing is opened or followed.
bool EntryExists(const std::string& path);

}  // namespace platform
