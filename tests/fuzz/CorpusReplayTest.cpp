// Replays every committed corpus file through the fuzz entry functions, so that what the
// fuzzers once found, and the seeds themselves, stay checked in every build.
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include "tests/fuzz/FuzzTargets.h"

namespace {

const std::filesystem::path kCorpus =
    std::filesystem::path(KORVANE_SOURCE_DIR) / "tests/fuzz/corpus";

std::vector<std::filesystem::path> FilesIn(const std::filesystem::path& folder) {
    std::vector<std::filesystem::path> files;
    if (!std::filesystem::is_directory(folder)) return files;
    for (const auto& e : std::filesystem::directory_iterator(folder)) {
        if (e.is_regular_file()) files.push_back(e.path());
    }
    std::sort(files.begin(), files.end());
    return files;
}

std::vector<std::uint8_t> Read(const std::filesystem::path& path) {
    std::ifstream f(path, std::ios::binary);
    return std::vector<std::uint8_t>(std::istreambuf_iterator<char>(f), {});
}

void Replay(const std::filesystem::path& folder, FuzzEntry entry, const char* name) {
    const auto files = FilesIn(folder);
    ASSERT_FALSE(files.empty()) << "no corpus in " << folder;
    for (const auto& file : files) {
        const std::vector<std::uint8_t> bytes = Read(file);
        const char* failure = entry(bytes.data(), bytes.size());
        EXPECT_EQ(failure, nullptr) << name << " on " << file << ": " << failure;
    }
}

TEST(FuzzCorpusTest, EveryDecoderTakesEveryPayloadSafely) {
    for (const FuzzTarget& t : DecoderFuzzTargets()) Replay(kCorpus / "decode", t.entry, t.name);
}

TEST(FuzzCorpusTest, TheDispatchingDecoderTakesItsCorpus) {
    Replay(kCorpus / "decode-any", FuzzDecodeAny, "decode-any");
}

TEST(FuzzCorpusTest, HostAndClientTakeEveryPacketSequence) {
    Replay(kCorpus / "session", FuzzSessionReceive, "session");
}

// Files the fuzzers found (crashes and slow inputs), kept under the target's name.
TEST(FuzzCorpusTest, FoundInputsStayFixed) {
    for (const FuzzTarget& t : AllFuzzTargets()) {
        for (const auto& file : FilesIn(kCorpus / "found" / t.name)) {
            const std::vector<std::uint8_t> bytes = Read(file);
            const char* failure = t.entry(bytes.data(), bytes.size());
            EXPECT_EQ(failure, nullptr) << t.name << " on " << file << ": " << failure;
        }
    }
}

// A valid message of every type is taken by its own decoder, so that the seeds reach past
// the first checks, and the edge cases are taken by none but those named
// "<message>-ok-...".
TEST(FuzzCorpusTest, EverySeedMessageIsTakenByItsOwnDecoderOnly) {
    for (const FuzzTarget& t : DecoderFuzzTargets()) {
        const std::string message = t.name + std::string("decode-").size();
        const auto seed = kCorpus / "decode" / message;
        ASSERT_TRUE(std::filesystem::is_regular_file(seed)) << message;
        const std::vector<std::uint8_t> bytes = Read(seed);
        EXPECT_TRUE(t.accepts(bytes.data(), bytes.size())) << message;
    }
    for (const auto& file : FilesIn(kCorpus / "decode")) {
        const std::vector<std::uint8_t> bytes = Read(file);
        const std::string name = file.filename().string();
        for (const FuzzTarget& t : DecoderFuzzTargets()) {
            const std::string message = t.name + std::string("decode-").size();
            const bool own = name == message || name.rfind(message + "-ok-", 0) == 0;
            EXPECT_EQ(t.accepts(bytes.data(), bytes.size()), own) << t.name << " on " << name;
        }
    }
}

}  // namespace
