// mkdata writes the same bytes on every run.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <iterator>
#include <map>
#include <string>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

namespace {
void ListFiles(const std::string& root, const std::string& rel, std::map<std::string, std::string>& out)
{
    DIR* d = opendir((root + "/" + rel).c_str());
    if (!d) return;
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n == "." || n == "..") continue;
        std::string p = rel.empty() ? n : rel + "/" + n;
        struct stat st;
        if (stat((root + "/" + p).c_str(), &st) != 0) continue;
        if (S_ISDIR(st.st_mode)) {
            ListFiles(root, p, out);
        } else {
            std::ifstream f(root + "/" + p, std::ios::binary);
            out[p] = std::string(std::istreambuf_iterator<char>(f), {});
        }
    }
    closedir(d);
}

int RunMkdata(const std::string& out)
{
    pid_t pid = fork();
    if (pid == 0) {
        execl(KORVANE_MKDATA, KORVANE_MKDATA, out.c_str(), KORVANE_FONT_FILE, static_cast<char*>(nullptr));
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

void RemoveTree(const std::string& path)
{
    DIR* d = opendir(path.c_str());
    if (!d) {
        std::remove(path.c_str());
        return;
    }
    while (dirent* e = readdir(d)) {
        std::string n = e->d_name;
        if (n != "." && n != "..") RemoveTree(path + "/" + n);
    }
    closedir(d);
    rmdir(path.c_str());
}
}

TEST(Determinism, TwoRunsWriteIdenticalFolders)
{
    char tmpl[] = "/tmp/korvane-mkdata-XXXXXX";
    ASSERT_NE(mkdtemp(tmpl), nullptr);
    const std::string base = tmpl;
    ASSERT_EQ(RunMkdata(base + "/a"), 0);
    ASSERT_EQ(RunMkdata(base + "/b"), 0);
    std::map<std::string, std::string> a, b;
    ListFiles(base + "/a", "", a);
    ListFiles(base + "/b", "", b);
    RemoveTree(base);
    ASSERT_GT(a.size(), 150u);
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}
