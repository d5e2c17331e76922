/*
 * Checks what the platform layer reports about display modes, pixel formats and OpenGL when SDL
 * runs on a chosen video driver. A `VideoDriver` has to exist before the platform call, since SDL
 * picks its driver from the environment when video starts.
 */
#include <cstdlib>

#include <gtest/gtest.h>

#include "platform/display/DisplayModes.h"
#include "platform/display/OpenGLCheck.h"

namespace {

// SDL's video driver for the length of a test.
class VideoDriver {
public:
    // The old value is copied because the pointer from `getenv` may no longer be valid after
    // `setenv`.
    explicit VideoDriver(const char* name) {
        if (const char* previous = std::getenv("SDL_VIDEODRIVER")) m_previous = previous;
        setenv("SDL_VIDEODRIVER", name, 1);
    }
    ~VideoDriver() {
        // An empty saved value counts as not set, so the variable is removed instead of being set
        // to an empty string.
        if (m_previous.empty())
            unsetenv("SDL_VIDEODRIVER");
        else
            setenv("SDL_VIDEODRIVER", m_previous.c_str(), 1);
    }

private:
    std::string m_previous;
};

// SDL's pixel format numbers (SDL_pixels.h), written out: only platform/ sees SDL.
constexpr std::uint32_t Xrgb8888 = 0x16161804;
constexpr std::uint32_t Argb8888 = 0x16362004;
constexpr std::uint32_t Rgb565 = 0x15151002;
constexpr std::uint32_t Bgr565 = 0x15551002;
constexpr std::uint32_t Rgb555 = 0x15130f02;
constexpr std::uint32_t Rgb24 = 0x17101803;
constexpr std::uint32_t Argb2101010 = 0x16372004;

}  // namespace

// The second-lowest byte of SDL's number is the bit count, and it misleads both ways. Xrgb8888 and
// Rgb24 both say 0x18, 24 bits, yet only the first gives 32; Argb2101010 says 32 and gives 0. Zero
// marks a layout that is not accepted.
TEST(DisplayModesTest, DepthComesFromThePixelLayoutNotTheBitCount) {
    EXPECT_EQ(platform::DepthOfPixelFormat(Xrgb8888), 32);
    EXPECT_EQ(platform::DepthOfPixelFormat(Argb8888), 32);
    EXPECT_EQ(platform::DepthOfPixelFormat(Rgb565), 16);
    EXPECT_EQ(platform::DepthOfPixelFormat(Bgr565), 0);
    EXPECT_EQ(platform::DepthOfPixelFormat(Rgb555), 0);
    EXPECT_EQ(platform::DepthOfPixelFormat(Rgb24), 0);
    EXPECT_EQ(platform::DepthOfPixelFormat(Argb2101010), 0);
    EXPECT_EQ(platform::DepthOfPixelFormat(0), 0);
}

TEST(DisplayModesTest, TheDummyDisplayReportsItsDesktopMode) {
    VideoDriver driver("dummy");
    const platform::DisplayModeList list = platform::EnumerateDisplayModes();
    ASSERT_TRUE(list.hasDesktop);
    EXPECT_EQ(list.desktop.width, 1024);
    EXPECT_EQ(list.desktop.height, 768);
    EXPECT_EQ(list.desktop.depth, 32);
}

// An unknown driver name makes SDL's video start fail, which has to show as an empty list and no
// desktop mode.
TEST(DisplayModesTest, NoVideoDriverGivesNoModes) {
    VideoDriver driver("no-such-driver");
    const platform::DisplayModeList list = platform::EnumerateDisplayModes();
    EXPECT_TRUE(list.modes.empty());
    EXPECT_FALSE(list.hasDesktop);
}

TEST(OpenGLCheckTest, ADisplayWithoutOpenGLFailsTheCheckCleanly) {
    VideoDriver driver("dummy");
    const platform::OpenGLCheckResult result = platform::CheckOpenGL21();
    EXPECT_FALSE(result.ok);
    EXPECT_EQ(result.major, 0);
    // The failure also has to carry a text, so that the caller has something to show.
    EXPECT_FALSE(result.error.empty());
}
