/*
 * Checks that one process-wide name can be claimed once at a time and that a later claimant makes
 * the holder see a raise request. Each test points XDG_RUNTIME_DIR at a private folder, where
 * Claim puts a lock file and a socket. Several SingleInstance objects in one process stand for
 * separate runs of a program, so their scopes and the order of claims matter.
 */
#include "platform/window/SingleInstance.h"

#include <gtest/gtest.h>

#include <unistd.h>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace fs = std::filesystem;

namespace {

class SingleInstanceTest : public ::testing::Test {
protected:
    void SetUp() override {
        runtime_ = fs::temp_directory_path() /
                   ("korvane_si_" + std::to_string(::getpid()) + "_" +
                    ::testing::UnitTest::GetInstance()->current_test_info()->name());
        fs::remove_all(runtime_);
        fs::create_directories(runtime_);
        // Creation leaves the mode to the umask, which may let others in. Claim passes over a
        // folder that others can reach, so the mode is set to owner only.
        fs::permissions(runtime_, fs::perms::owner_all, fs::perm_options::replace);
        const char* old = std::getenv("XDG_RUNTIME_DIR");
        // Kept apart from the text because a variable that is set but empty must be restored
        // differently from one that was unset.
        hadOld_ = old != nullptr;
        // Copied now, since the setenv below may invalidate the pointer that getenv returned.
        if (old) old_ = old;
        ::setenv("XDG_RUNTIME_DIR", runtime_.c_str(), 1);
    }
    void TearDown() override {
        if (hadOld_)
            ::setenv("XDG_RUNTIME_DIR", old_.c_str(), 1);
        else
            ::unsetenv("XDG_RUNTIME_DIR");
        fs::remove_all(runtime_);
    }
    fs::path runtime_;
    std::string old_;
    bool hadOld_ = false;
};

TEST_F(SingleInstanceTest, SecondClaimFailsAndAsksTheFirstToComeForward) {
    using R = platform::SingleInstance::Result;
    platform::SingleInstance first;
    ASSERT_EQ(first.Claim("KorvaneTest"), R::Claimed);
    EXPECT_EQ(first.Folder(), runtime_.string());
    EXPECT_TRUE(fs::exists(runtime_ / "KorvaneTest.lock"));
    EXPECT_TRUE(fs::exists(runtime_ / "KorvaneTest.sock"));
    EXPECT_FALSE(first.TakeRaiseRequest());

    {
        // The inner scope destroys the second object before the request is read, so the request
        // has to outlast the one who made it.
        platform::SingleInstance second;
        EXPECT_EQ(second.Claim("KorvaneTest"), R::AlreadyRuns);
    }
    EXPECT_TRUE(first.TakeRaiseRequest());
    EXPECT_FALSE(first.TakeRaiseRequest());  // one request, taken once

    // Another name is another instance.
    platform::SingleInstance other;
    EXPECT_EQ(other.Claim("OtherGame"), R::Claimed);

    // The first object is still alive at the next claim, so Release itself must free the name, not
    // just the destructor.
    first.Release();
    platform::SingleInstance third;
    EXPECT_EQ(third.Claim("KorvaneTest"), R::Claimed);  // free again after release
}

TEST_F(SingleInstanceTest, StaleSocketFromACrashedRunIsReplaced) {
    using R = platform::SingleInstance::Result;
    {
        platform::SingleInstance crashed;
        ASSERT_EQ(crashed.Claim("KorvaneTest"), R::Claimed);
    }
    // The first object was destroyed normally, so a plain file is put where the socket belongs to
    // imitate the leftover. Its presence alone must not count as a running instance.
    std::FILE* f = std::fopen((runtime_ / "KorvaneTest.sock").c_str(), "w");  // leftover file
    ASSERT_NE(f, nullptr);
    std::fclose(f);
    platform::SingleInstance next;
    ASSERT_EQ(next.Claim("KorvaneTest"), R::Claimed);
    platform::SingleInstance second;
    // Claiming is not proof enough that the leftover was replaced: the raise request has to get
    // through to the new holder as well.
    EXPECT_EQ(second.Claim("KorvaneTest"), R::AlreadyRuns);
    EXPECT_TRUE(next.TakeRaiseRequest());
}

TEST_F(SingleInstanceTest, RuntimeFolderOthersCanReachIsNotUsed) {
    fs::permissions(runtime_,
                    fs::perms::owner_all | fs::perms::others_read | fs::perms::others_exec,
                    fs::perm_options::replace);
    platform::SingleInstance instance;
    const auto result = instance.Claim("KorvaneTest");
    EXPECT_NE(instance.Folder(), runtime_.string());
    // The fallback folder lies outside the test's own tree, so the claim may fail for reasons the
    // test does not control. Its path is checked only on success.
    if (result == platform::SingleInstance::Result::Claimed) {
        EXPECT_EQ(instance.Folder(), "/tmp/korvane-" + std::to_string(::getuid()));
    }
    EXPECT_FALSE(fs::exists(runtime_ / "KorvaneTest.lock"));
}

TEST_F(SingleInstanceTest, NamesThatAreNotPlainFileNamesAreRefused) {
    platform::SingleInstance instance;
    // With this name the lock and socket paths would climb out of the chosen folder.
    EXPECT_EQ(instance.Claim("../escape"), platform::SingleInstance::Result::Unavailable);
    EXPECT_EQ(instance.Claim(""), platform::SingleInstance::Result::Unavailable);
}

}  // namespace
