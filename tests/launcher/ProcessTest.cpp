/*
 * Starts real programs through platform::SpawnDetached and platform::RunAndCapture and checks what
 * they received, printed and returned. The fixture supplies a scratch folder, which is the working
 * folder of the programs and is deleted afterwards. A detached program hands back no output, so
 * its test reads the record the stub game leaves in that folder, while captured programs are
 * judged by the returned CapturedRun.
 */
#include <chrono>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>
#include <thread>

#include <gtest/gtest.h>

#include "platform/process/Process.h"

namespace {

class ProcessTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() /
                   ("korvane-process-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        // The error_code overload keeps a failed deletion from throwing out of the teardown.
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    // Waits for the stub game's record and gives its lines.
    std::vector<std::string> StubRecord() const {
        const auto file = m_folder / "stub_game_record.txt";
        // Waits at most 500 times 10 ms, about 5 seconds. If the file never appears, the stream
        // does not open and the result is empty, which the caller's size check reports.
        for (int i = 0; i < 500 && !std::filesystem::exists(file); ++i)
            std::this_thread::sleep_for(std::chrono::milliseconds(10));
        std::ifstream in(file);
        std::vector<std::string> lines;
        for (std::string line; std::getline(in, line);) lines.push_back(line);
        return lines;
    }

    std::filesystem::path m_folder;
};

}  // namespace

TEST_F(ProcessTest, DetachedStartRunsTheProgramInTheFolderWithExactlyItsArguments) {
    std::filesystem::copy_file(STUB_GAME_PATH, m_folder / "korvane");
    std::string error;
    // An argument with shell characters reaches the program unchanged.
    ASSERT_TRUE(
        platform::SpawnDetached({"./korvane", "-host", "a b;$(x)"}, m_folder.string(), &error))
        << error;
    const auto lines = StubRecord();
    // Working folder, argument count without the program name, then the two arguments: four lines.
    ASSERT_EQ(lines.size(), 4u);
    // The temporary folder may lie behind a symbolic link, so the expected path is resolved first.
    EXPECT_EQ(std::filesystem::path(lines[0]), std::filesystem::canonical(m_folder));
    EXPECT_EQ(lines[1], "2");
    EXPECT_EQ(lines[2], "-host");
    EXPECT_EQ(lines[3], "a b;$(x)");
}

TEST_F(ProcessTest, DetachedStartReportsAProgramThatCannotStart) {
    std::string error;
    EXPECT_FALSE(platform::SpawnDetached({"./korvane"}, m_folder.string(), &error));
    EXPECT_NE(error.find("No such file"), std::string::npos) << error;

    // Not searched in PATH: a bare name is not found through it.
    EXPECT_FALSE(platform::SpawnDetached({"true"}, m_folder.string(), &error));

    // The file now exists but is created without execute permission, a different failure from the
    // missing file above.
    std::ofstream(m_folder / "korvane") << "not a program";
    EXPECT_FALSE(platform::SpawnDetached({"./korvane"}, m_folder.string(), &error));
    EXPECT_FALSE(platform::SpawnDetached({}, m_folder.string(), &error));
    EXPECT_FALSE(
        platform::SpawnDetached({STUB_GAME_PATH}, (m_folder / "missing").string(), &error));
}

TEST_F(ProcessTest, CaptureReadsStdoutAndTheExitStatus) {
    // The doubled backslash reaches the shell as \n, which printf turns into the line break. The
    // text sent to stderr must not show up in the output.
    const platform::CapturedRun run = platform::RunAndCapture(
        {"/bin/sh", "-c", "printf 'one\\ntwo'; echo err >&2; exit 3"}, m_folder.string(), 5000);
    EXPECT_TRUE(run.started);
    EXPECT_FALSE(run.timedOut);
    EXPECT_EQ(run.output, "one\ntwo");
    EXPECT_EQ(run.exitStatus, 3);

    const platform::CapturedRun stub =
        platform::RunAndCapture({STUB_GAME_PATH}, m_folder.string(), 5000);
    EXPECT_EQ(stub.output, "stub game started\n");
    EXPECT_EQ(stub.exitStatus, 0);
}

TEST_F(ProcessTest, CaptureKillsAProgramPastTheDeadlineAndCapsItsOutput) {
    const auto start = std::chrono::steady_clock::now();
    // exec replaces the shell with sleep, so the deadline of 300 ms hits the sleeping program
    // itself. Output from before the kill is kept, and the exit status is then -1.
    const platform::CapturedRun slow = platform::RunAndCapture(
        {"/bin/sh", "-c", "echo early; exec sleep 30"}, m_folder.string(), 300);
    EXPECT_TRUE(slow.started);
    EXPECT_TRUE(slow.timedOut);
    EXPECT_EQ(slow.output, "early\n");
    EXPECT_EQ(slow.exitStatus, -1);
    // Far below the 30 seconds of the sleep, so passing means the program was not waited out.
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(20));

    // A program that closes stdout but keeps running is killed at the deadline too.
    const platform::CapturedRun lingering =
        platform::RunAndCapture({"/bin/sh", "-c", "exec >&-; sleep 30"}, m_folder.string(), 300);
    // The output ends at once here, so the deadline must also cover the wait for the exit.
    EXPECT_TRUE(lingering.timedOut);

    // The last argument caps the kept output at 1000 of the 100000 bytes. Status 0 shows that head
    // could still write the rest, so the surplus has to be read and dropped; a closed pipe would
    // make head fail.
    const platform::CapturedRun big = platform::RunAndCapture(
        {"/bin/sh", "-c", "head -c 100000 /dev/zero"}, m_folder.string(), 5000, 1000);
    EXPECT_EQ(big.output.size(), 1000u);
    EXPECT_EQ(big.exitStatus, 0);

    const platform::CapturedRun missing =
        platform::RunAndCapture({"./nothing"}, m_folder.string(), 1000);
    EXPECT_FALSE(missing.started);
    EXPECT_FALSE(missing.error.empty());
}

TEST(OpenUrlTest, OnlyWebAddressesAreOpened) {
    EXPECT_FALSE(platform::OpenUrl("file:///etc/passwd"));
    EXPECT_FALSE(platform::OpenUrl("-version"));
    EXPECT_FALSE(platform::OpenUrl(""));
}

TEST_F(ProcessTest, AStartedProgramInheritsOnlyTheStandardDescriptors) {
    // Descriptors without close-on-exec, as a library might leave them (fopen sets none).
    std::vector<std::FILE*> open;
    for (int i = 0; i < 4; ++i) open.push_back(std::fopen(STUB_GAME_PATH, "rb"));
    const platform::CapturedRun run =
        platform::RunAndCapture({"/bin/sh", "-c", "ls /proc/self/fd"}, m_folder.string(), 5000);
    // The files stay open until the run is over, otherwise there would be nothing to inherit.
    // fopen may have given null, which fclose must not receive.
    for (std::FILE* file : open) {
        if (file) std::fclose(file);
    }
    // 0, 1, 2 and the one ls opens to read the folder.
    EXPECT_EQ(run.output, "0\n1\n2\n3\n");
}
