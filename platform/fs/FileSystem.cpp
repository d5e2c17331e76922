/*
 * Gives file access to paths in the game's own spelling. The public calls pass their path through
 * ResolvePath, which looks at the disk afresh each time, and then use the ordinary POSIX or C
 * functions on the result. Failures come back as false or null, not as exceptions.
 */
#include "platform/fs/FileSystem.h"

#include <dirent.h>
#include <fcntl.h>
#include <strings.h>
#include <sys/stat.h>
#include <unistd.h>

#include <atomic>
#include <cerrno>
#include <vector>

namespace platform {
namespace {

bool Exists(const std::string& path) {
    struct stat st;
    // lstat examines the entry itself, so even a symbolic link with no target counts as existing
    // and keeps its spelling.
    return ::lstat(path.c_str(), &st) == 0;
}

// The entry of folder dir whose name equals name without regard to case; when several
// do, the one that sorts first byte-wise, so the choice does not depend on readdir order.
bool FindCaseInsensitive(const std::string& dir, const std::string& name, std::string& found) {
    DIR* d = ::opendir(dir.empty() ? "." : dir.c_str());
    if (!d) return false;
    bool any = false;
    while (const dirent* e = ::readdir(d)) {
        if (::strcasecmp(e->d_name, name.c_str()) != 0) continue;
        // With "Readme" and "README" both present, "README" wins, since 'E' sorts before 'e'.
        if (!any || found.compare(e->d_name) > 0) found = e->d_name;
        any = true;
    }
    ::closedir(d);
    return any;
}

std::string Join(const std::string& dir, const std::string& name) {
    if (dir.empty()) return name;
    if (dir.back() == '/') return dir + name;
    return dir + "/" + name;
}

}  // namespace

std::string ResolvePath(std::string_view path) {
    std::string p(path);
    for (char& c : p)
        if (c == '\\') c = '/';
    // An exact match skips the folder scans and wins over names differing only in case.
    if (p.empty() || Exists(p)) return p;

    std::vector<std::string> parts;
    size_t start = 0;
    while (start <= p.size()) {
        size_t slash = p.find('/', start);
        if (slash == std::string::npos) slash = p.size();
        parts.emplace_back(p.substr(start, slash - start));
        start = slash + 1;
    }

    // The split turns a leading '/' into an empty part, which the loop skips, so the root is put
    // in here.
    std::string out = p[0] == '/' ? "/" : "";
    bool matching = true;
    for (size_t i = 0; i < parts.size(); ++i) {
        const std::string& part = parts[i];
        if (part.empty()) continue;  // leading, doubled or trailing '/'
        // With "data/maps" on disk, "Data\Maps\new.txt" becomes "data/maps/new.txt": two elements
        // are matched, and the third finds nothing and stays as written.
        if (matching && part != "." && part != "..") {
            std::string candidate = Join(out, part);
            if (!Exists(candidate)) {
                std::string found;
                if (FindCaseInsensitive(out, part, found))
                    candidate = Join(out, found);
                else
                    matching = false;
            }
            out = candidate;
        } else {
            out = Join(out, part);
        }
    }
    if (p.size() > 1 && p.back() == '/') out += '/';
    return out;
}

FILE* OpenFile(std::string_view path, const char* mode) {
    return std::fopen(ResolvePath(path).c_str(), mode);
}

bool ReadFile(std::string_view path, std::string& out) {
    out.clear();
    FILE* f = OpenFile(path, "rb");
    if (!f) return false;
    char buf[65536];
    size_t n;
    while ((n = std::fread(buf, 1, sizeof buf, f)) > 0) out.append(buf, n);
    // fread returns 0 both at the end and on an error; ferror tells them apart, so a partly read
    // file is not passed off as whole.
    const bool ok = !std::ferror(f);
    std::fclose(f);
    if (!ok) out.clear();
    return ok;
}

bool WriteFileAtomic(std::string_view path, std::string_view bytes) {
    const std::string target = ResolvePath(path);
    if (target.empty()) return false;

    // A name unique to this process and call; O_EXCL keeps an existing file untouched.
    static std::atomic<unsigned> counter{0};
    std::string temp;
    int fd = -1;
    for (int attempt = 0; attempt < 100 && fd < 0; ++attempt) {
        temp = target + ".tmp." + std::to_string(::getpid()) + "." + std::to_string(counter++);
        fd = ::open(temp.c_str(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
        if (fd < 0 && errno != EEXIST) return false;
    }
    if (fd < 0) return false;

    bool ok = true;
    const char* data = bytes.data();
    size_t left = bytes.size();
    while (ok && left > 0) {
        // write may accept fewer bytes than asked, so the loop moves on by the count it returns.
        const ssize_t n = ::write(fd, data, left);
        if (n < 0) {
            if (errno == EINTR) continue;
            ok = false;
        } else {
            data += n;
            left -= static_cast<size_t>(n);
        }
    }
    // Must come before the rename: otherwise the new name could reach the disk ahead of the data,
    // and a crash could leave an incomplete file under it.
    if (ok && ::fsync(fd) != 0) ok = false;
    if (::close(fd) != 0) ok = false;
    if (ok && ::rename(temp.c_str(), target.c_str()) != 0) ok = false;
    if (!ok) {
        ::unlink(temp.c_str());
        return false;
    }

    // Make the rename itself durable.
    const size_t slash = target.rfind('/');
    const std::string dir =
        slash == std::string::npos ? "." : (slash == 0 ? "/" : target.substr(0, slash));
    const int dfd = ::open(dir.c_str(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    // A failure from here on does not change the answer, as the new contents already stand under
    // the target name.
    if (dfd >= 0) {
        ::fsync(dfd);
        ::close(dfd);
    }
    return true;
}

bool FileExists(std::string_view path) {
    struct stat st;
    // stat follows symbolic links, so a link to a file counts as a file and one without a target
    // does not exist.
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && !S_ISDIR(st.st_mode);
}

bool DirectoryExists(std::string_view path) {
    struct stat st;
    return ::stat(ResolvePath(path).c_str(), &st) == 0 && S_ISDIR(st.st_mode);
}

bool MakeDirectory(std::string_view path) {
    const std::string p = ResolvePath(path);
    if (::mkdir(p.c_str(), 0777) == 0) return true;
    // EEXIST is also reported when a plain file has that name, hence the folder check.
    return errno == EEXIST && DirectoryExists(p);
}

}  // namespace platform
