/*
 * Checks that the platform file functions find files whatever letter case or separator a path is
 * written with, on a small real folder tree. SetUp builds the tree anew for each test and R turns
 * a relative name into a path inside it. The resolver is tested by the strings it returns, and the
 * read, write, existence and folder functions by their effect on the disk.
 */
#include "platform/fs/FileSystem.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>

namespace fs = std::filesystem;

namespace {

class FileSystemTest : public ::testing::Test {
protected:
    void SetUp() override {
        root_ = fs::temp_directory_path() /
                ("korvane_fs_" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
                 "_" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
        // Clears what a run that ended before TearDown may have left; the entry count in the
        // atomic write test depends on a fresh folder.
        fs::remove_all(root_);
        fs::create_directories(root_ / "MS_MODELS" / "Ships");
        std::ofstream(root_ / "MS_MODELS" / "Ships" / "Fighter.MS3D") << "model";
        std::ofstream(root_ / "Readme.TXT") << "hello";
    }
    void TearDown() override { fs::remove_all(root_); }
    // Joins without normalising, so backslashes and odd letter case in rel reach the function
    // under test as written.
    std::string R(const std::string& rel) const { return (root_ / rel).string(); }
    fs::path root_;
};

TEST_F(FileSystemTest, ResolvesCaseAndSeparatorsElementByElement) {
    const struct {
        std::string asWritten;
        std::string expected;
    } cases[] = {
        {"MS_MODELS/Ships/Fighter.MS3D", "MS_MODELS/Ships/Fighter.MS3D"},
        {"ms_models\\ships\\fighter.ms3d", "MS_MODELS/Ships/Fighter.MS3D"},
        {"Ms_Models/SHIPS/fighter.MS3D", "MS_MODELS/Ships/Fighter.MS3D"},
        {"readme.txt", "Readme.TXT"},
        // The folder of a file being created is matched; the new name stays as written.
        {"ms_models\\ships\\New.txt", "MS_MODELS/Ships/New.txt"},
        // Elements after the first that matches nothing stay as written.
        {"ms_models/NoSuch/fighter.ms3d", "MS_MODELS/NoSuch/fighter.ms3d"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(platform::ResolvePath(R(c.asWritten)), R(c.expected)) << c.asWritten;
    }
}

TEST_F(FileSystemTest, RelativePathsAndEmpty) {
    EXPECT_EQ(platform::ResolvePath(""), "");
    const fs::path old = fs::current_path();
    // The working directory belongs to the whole process, so it is put back at the end; TearDown
    // also removes this folder.
    fs::current_path(root_);
    EXPECT_EQ(platform::ResolvePath("ms_models\\SHIPS\\fighter.ms3d"),
              "MS_MODELS/Ships/Fighter.MS3D");
    // The leading dot element is kept, not folded away.
    EXPECT_EQ(platform::ResolvePath("./readme.txt"), "./Readme.TXT");
    EXPECT_TRUE(platform::FileExists("README.txt"));
    fs::current_path(old);
}

TEST_F(FileSystemTest, ReadOpenAndExists) {
    // The old content shows that ReadFile replaces the string instead of appending to it. The
    // failed read below must empty it too, so a caller cannot mistake earlier text for the missing
    // file's.
    std::string text = "stale";
    EXPECT_TRUE(platform::ReadFile(R("ms_models/ships/FIGHTER.ms3d"), text));
    EXPECT_EQ(text, "model");
    EXPECT_FALSE(platform::ReadFile(R("missing.txt"), text));
    EXPECT_TRUE(text.empty());

    EXPECT_TRUE(platform::FileExists(R("READme.txt")));
    EXPECT_FALSE(platform::FileExists(R("ms_models")));  // a folder is not a file
    EXPECT_TRUE(platform::DirectoryExists(R("ms_models")));
    EXPECT_FALSE(platform::FileExists(R("missing.txt")));

    FILE* f = platform::OpenFile(R("README.TXT"), "rb");
    ASSERT_NE(f, nullptr);
    // Zero-filled and larger than the five bytes read, so the text stays terminated for the string
    // comparison.
    char buf[8] = {};
    EXPECT_EQ(std::fread(buf, 1, 5, f), 5u);
    std::fclose(f);
    EXPECT_STREQ(buf, "hello");
}

TEST_F(FileSystemTest, WriteFileAtomicReplacesAndLeavesNoTemporary) {
    // The length is given because the text holds a null byte, at which a plain literal would end:
    // 3 + 1 + 5 = 9 bytes.
    ASSERT_TRUE(platform::WriteFileAtomic(R("readme.txt"), std::string("new\0bytes", 9)));
    std::string text;
    ASSERT_TRUE(platform::ReadFile(R("Readme.TXT"), text));
    EXPECT_EQ(text, std::string("new\0bytes", 9));
    // A second file spelled readme.txt would mean the write missed the existing Readme.TXT. Where
    // the file system ignores case both names exist but lead to one file, which equivalent allows.
    EXPECT_FALSE(fs::exists(root_ / "readme.txt") &&
                 !fs::equivalent(root_ / "readme.txt", root_ / "Readme.TXT"));

    ASSERT_TRUE(platform::WriteFileAtomic(R("ms_models\\created.txt"), ""));
    EXPECT_TRUE(fs::exists(root_ / "MS_MODELS" / "created.txt"));

    int entries = 0;
    for (const auto& e : fs::directory_iterator(root_)) {
        (void)e;
        ++entries;
    }
    // The iterator does not descend, so created.txt inside MS_MODELS is not counted.
    EXPECT_EQ(entries, 2);  // MS_MODELS and Readme.TXT: no temporary left behind

    // A missing parent folder makes the write fail; it is not created on the way.
    EXPECT_FALSE(platform::WriteFileAtomic(R("nosuchdir/x.txt"), "x"));
}

TEST_F(FileSystemTest, MakeDirectory) {
    EXPECT_TRUE(platform::MakeDirectory(R("saves")));
    EXPECT_TRUE(platform::MakeDirectory(R("SAVES")));  // exists already (as "saves")
    EXPECT_FALSE(fs::exists(root_ / "SAVES") && !fs::equivalent(root_ / "SAVES", root_ / "saves"));
    EXPECT_FALSE(platform::MakeDirectory(R("readme.txt")));  // a file is in the way
}

}  // namespace
