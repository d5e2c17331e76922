#include <filesystem>
#include <fstream>
#include <random>
#include <sstream>

#include <sys/stat.h>
#include <sys/types.h>

#include <gtest/gtest.h>

#include "platform/crypto/Sha256.h"
#include "platform/fs/TempFile.h"

namespace {

class DownloadFilesTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::random_device random;
        m_folder = std::filesystem::temp_directory_path() /
                   ("korvane-download-" + std::to_string(random()));
        std::filesystem::create_directories(m_folder);
    }
    void TearDown() override {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }
    std::string Read(const std::filesystem::path& path) const {
        std::ifstream in(path, std::ios::binary);
        std::ostringstream bytes;
        bytes << in.rdbuf();
        return bytes.str();
    }
    std::size_t EntryCount() const {
        return static_cast<std::size_t>(std::distance(std::filesystem::directory_iterator(m_folder),
                                                      std::filesystem::directory_iterator()));
    }

    std::filesystem::path m_folder;
};

}  // namespace

TEST(Sha256Test, KnownDigestsWholeAndInPieces) {
    EXPECT_EQ(platform::Sha256::Hex(""),
              "e3b0c44298fc1c149afbf4c8996fb92427ae41e4649b934ca495991b7852b855");
    EXPECT_EQ(platform::Sha256::Hex("abc"),
              "ba7816bf8f01cfea414140de5dae2223b00361a396177a9cb410ff61f20015ad");
    platform::Sha256 pieces;
    pieces.Add("a");
    pieces.Add("");
    pieces.Add("bc");
    EXPECT_EQ(pieces.FinishHex(), platform::Sha256::Hex("abc"));
    // It starts over after finishing.
    pieces.Add("abc");
    EXPECT_EQ(pieces.FinishHex(), platform::Sha256::Hex("abc"));
}

TEST(Sha256Test, ADigestTextMatchesInAnyCaseWithBlanksAroundOnly) {
    const std::string hex = platform::Sha256::Hex("abc");
    std::string upper = hex;
    for (char& c : upper) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    EXPECT_TRUE(platform::DigestMatches(hex, hex));
    EXPECT_TRUE(platform::DigestMatches("  " + upper + "\r\n", hex));
    EXPECT_TRUE(platform::IsDigestText(" " + upper + "\n"));
    for (const std::string& text :
         {std::string(), hex.substr(0, 63), hex + "0", hex.substr(0, 62) + "zz",
          hex.substr(0, 32) + " " + hex.substr(32), platform::Sha256::Hex("abd")}) {
        EXPECT_FALSE(platform::DigestMatches(text, hex)) << text;
    }
    EXPECT_FALSE(platform::IsDigestText(hex.substr(0, 62) + "zz"));
    // An empty digest (a failed hash) matches nothing.
    EXPECT_FALSE(platform::DigestMatches(hex, ""));
}

TEST_F(DownloadFilesTest, ATempFileIsOwnerOnlyAndReplacesItsTargetOnlyOnCommit) {
    const std::filesystem::path target = m_folder / "au.xml";
    std::ofstream(target) << "old";
    {
        platform::TempFile temp;
        ASSERT_TRUE(temp.Create(m_folder.string(), "au.xml"));
        struct stat st;
        ASSERT_EQ(::stat(temp.Path().c_str(), &st), 0);
        EXPECT_EQ(st.st_mode & 0777, 0600u);
        EXPECT_TRUE(temp.Write("new "));
        EXPECT_TRUE(temp.Write("bytes"));
        EXPECT_EQ(Read(target), "old");
        // Dropped without a commit: the temporary file goes, the target stays.
    }
    EXPECT_EQ(Read(target), "old");
    EXPECT_EQ(EntryCount(), 1u);

    platform::TempFile temp;
    ASSERT_TRUE(temp.Create(m_folder.string(), "au.xml"));
    ASSERT_TRUE(temp.Write("new bytes"));
    ASSERT_TRUE(temp.CommitAs(target.string()));
    EXPECT_EQ(Read(target), "new bytes");
    EXPECT_EQ(EntryCount(), 1u);
    EXPECT_FALSE(temp.IsOpen());
}

TEST_F(DownloadFilesTest, AnExecutableCommitReplacesASymbolicLinkWithoutFollowingIt) {
    const std::filesystem::path outside = m_folder / "outside";
    std::filesystem::create_directories(outside);
    const std::filesystem::path victim = outside / "victim";
    std::ofstream(victim) << "keep";
    const std::filesystem::path target = m_folder / "update.bin";
    std::filesystem::create_symlink(victim, target);

    platform::TempFile temp;
    ASSERT_TRUE(temp.Create(m_folder.string(), "update.bin"));
    ASSERT_TRUE(temp.Write("#!/bin/sh\n"));
    ASSERT_TRUE(temp.MakeOwnerExecutable());
    ASSERT_TRUE(temp.CommitAs(target.string()));

    EXPECT_EQ(Read(victim), "keep");
    EXPECT_FALSE(std::filesystem::is_symlink(target));
    struct stat st;
    ASSERT_EQ(::stat(target.c_str(), &st), 0);
    EXPECT_EQ(st.st_mode & 0777, 0700u);
}

TEST_F(DownloadFilesTest, ACreateFailsWhereNoFileCanBeMade) {
    platform::TempFile temp;
    EXPECT_FALSE(temp.Create((m_folder / "missing").string(), "x"));
    EXPECT_FALSE(temp.IsOpen());
    EXPECT_FALSE(temp.Write("x"));
    EXPECT_FALSE(temp.CommitAs((m_folder / "x").string()));
    EXPECT_FALSE(std::filesystem::exists(m_folder / "x"));
}

TEST_F(DownloadFilesTest, EntryExistsSeesEveryKindOfEntryWithoutOpeningIt) {
    std::ofstream(m_folder / "file") << "x";
    std::filesystem::create_directories(m_folder / "folder");
    std::filesystem::create_symlink(m_folder / "nowhere", m_folder / "dangling");
    ASSERT_EQ(::mkfifo((m_folder / "fifo").c_str(), 0600), 0);
    for (const char* name : {"file", "folder", "dangling", "fifo"})
        EXPECT_TRUE(platform::EntryExists((m_folder / name).string())) << name;
    EXPECT_FALSE(platform::EntryExists((m_folder / "absent").string()));
}
