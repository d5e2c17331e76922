// mkdata writes the same bytes on every run.
#include <gtest/gtest.h>

#include <sys/wait.h>
#include <unistd.h>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <map>
#include <string>

#include "DataPaths.h"
#include "tests/support/ScopedWorkDir.h"

namespace {
// The bytes of every file below root, by path relative to it.
std::map<std::string, std::string> ReadFilesUnder(const std::string& root) {
    std::map<std::string, std::string> out;
    for (const std::string& p : FilesUnder(root)) {
        std::ifstream f(root + "/" + p, std::ios::binary);
        out[p] = std::string(std::istreambuf_iterator<char>(f), {});
    }
    return out;
}

// Answers mkdata's exit code, 127 when the exec failed, or -1 when the fork or the wait failed or
// a signal ended the child, so comparing with 0 covers all of these.
int RunMkdata(const std::string& out) {
    pid_t pid = fork();
    if (pid == 0) {
        execl(KORVANE_MKDATA, KORVANE_MKDATA, out.c_str(), KORVANE_FONT_FILE,
              static_cast<char*>(nullptr));
        // Reached only when execl fails. _exit skips the exit handlers and stdio buffers the child
        // copied from the test process.
        _exit(127);
    }
    int status = 0;
    if (pid < 0 || waitpid(pid, &status, 0) != pid) return -1;
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

TEST(Determinism, TwoRunsWriteIdenticalFolders) {
    ScopedWorkDir scratch("mkdata");
    const std::string base = scratch.Path().string();
    ASSERT_EQ(RunMkdata(base + "/a"), 0);
    ASSERT_EQ(RunMkdata(base + "/b"), 0);
    const std::map<std::string, std::string> a = ReadFilesUnder(base + "/a");
    const std::map<std::string, std::string> b = ReadFilesUnder(base + "/b");
    // Two empty maps would compare equal, so a run that wrote little or nothing has to fail here.
    ASSERT_GT(a.size(), 150u);
    // With equal sizes, finding each name of a in b proves that both folders hold the same names.
    ASSERT_EQ(a.size(), b.size());
    for (const auto& [name, bytes] : a) {
        auto it = b.find(name);
        ASSERT_NE(it, b.end()) << name;
        EXPECT_TRUE(bytes == it->second) << name << " differs between runs";
    }
}
