#include "platform/image/Image.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>
#include <vector>

using platform::Image;

namespace {

void Put16(std::vector<std::uint8_t>& b, std::uint32_t v) {
    b.push_back(v & 0xFF);
    b.push_back((v >> 8) & 0xFF);
}

void Put32(std::vector<std::uint8_t>& b, std::uint32_t v) {
    Put16(b, v & 0xFFFF);
    Put16(b, v >> 16);
}

// 24-bit bottom-up BMP of 2 x 2 texels given as ARGB rows from the top (alpha ignored).
std::vector<std::uint8_t> Bmp24(const std::uint32_t (&rows)[2][2]) {
    std::vector<std::uint8_t> b = {'B', 'M'};
    const std::uint32_t rowBytes = 8;  // 6 bytes padded to 4
    Put32(b, 54 + rowBytes * 2);
    Put32(b, 0);
    Put32(b, 54);
    Put32(b, 40);
    Put32(b, 2);
    Put32(b, 2);
    Put16(b, 1);
    Put16(b, 24);
    Put32(b, 0);
    Put32(b, rowBytes * 2);
    Put32(b, 2835);
    Put32(b, 2835);
    Put32(b, 0);
    Put32(b, 0);
    for (int y = 1; y >= 0; --y) {
        for (int x = 0; x < 2; ++x) {
            const std::uint32_t c = rows[y][x];
            b.push_back(c & 0xFF);
            b.push_back((c >> 8) & 0xFF);
            b.push_back((c >> 16) & 0xFF);
        }
        b.push_back(0);
        b.push_back(0);
    }
    return b;
}

// 32-bit top-down TGA (uncompressed or RLE) of 2 x 1 texels.
std::vector<std::uint8_t> Tga32(std::uint32_t a, std::uint32_t c, bool rle) {
    std::vector<std::uint8_t> b = {
        0, 0, static_cast<std::uint8_t>(rle ? 10 : 2), 0, 0, 0, 0, 0, 0, 0, 0, 0};
    Put16(b, 2);
    Put16(b, 1);
    b.push_back(32);
    b.push_back(0x28);  // top-left origin, 8 alpha bits
    auto texel = [&](std::uint32_t v) {
        b.push_back(v & 0xFF);
        b.push_back((v >> 8) & 0xFF);
        b.push_back((v >> 16) & 0xFF);
        b.push_back(v >> 24);
    };
    if (rle) {
        b.push_back(0x81);  // run of two
        texel(a);
        (void)c;
    } else {
        texel(a);
        texel(c);
    }
    return b;
}

}  // namespace

TEST(Image, DecodesBmpByContentWithOpaqueAlpha) {
    const std::uint32_t rows[2][2] = {{0x00FF0000, 0x0000FF00}, {0x000000FF, 0x00123456}};
    const auto bytes = Bmp24(rows);
    Image img;
    ASSERT_TRUE(Image::Decode(bytes.data(), bytes.size(), img));
    ASSERT_EQ(img.Width(), 2u);
    ASSERT_EQ(img.Height(), 2u);
    EXPECT_EQ(img.At(0, 0), 0xFFFF0000u);
    EXPECT_EQ(img.At(1, 0), 0xFF00FF00u);
    EXPECT_EQ(img.At(0, 1), 0xFF0000FFu);
    EXPECT_EQ(img.At(1, 1), 0xFF123456u);
    EXPECT_FALSE(img.SourceHadAlpha());
}

TEST(Image, TgaKeepsAlphaAndReadsRle) {
    for (const bool rle : {false, true}) {
        const auto bytes = Tga32(0x80102030, 0x00405060, rle);
        Image img;
        ASSERT_TRUE(Image::Decode(bytes.data(), bytes.size(), img)) << rle;
        EXPECT_TRUE(img.SourceHadAlpha());
        EXPECT_EQ(img.At(0, 0), 0x80102030u);
        EXPECT_EQ(img.At(1, 0), rle ? 0x80102030u : 0x00405060u);
    }
}

TEST(Image, ColourKeyComparesFullArgb) {
    Image img(3, 1);
    img.Set(0, 0, 0xFFFF00FF);
    img.Set(1, 0, 0x80FF00FF);  // same colour, other alpha: not keyed
    img.Set(2, 0, 0xFF00FF00);
    Image keyed = img;
    keyed.ApplyColourKey(0xFFFF00FF);
    EXPECT_EQ(keyed.At(0, 0), 0u);
    EXPECT_EQ(keyed.At(1, 0), 0x80FF00FFu);
    EXPECT_EQ(keyed.At(2, 0), 0xFF00FF00u);
    // A key with alpha 0 matches nothing.
    Image none = img;
    none.ApplyColourKey(0x00FF00FF);
    EXPECT_EQ(none.Texels(), img.Texels());
    none.ForceOpaque();
    EXPECT_EQ(none.At(1, 0), 0xFFFF00FFu);
}

TEST(Image, RejectsGarbageAndMissingFiles) {
    const std::string junk = "this is not a picture at all";
    Image img;
    std::string error;
    EXPECT_FALSE(Image::Decode(junk.data(), junk.size(), img, &error));
    EXPECT_FALSE(error.empty());
    EXPECT_FALSE(Image::Decode(nullptr, 0, img));
    // A truncated BMP.
    const std::uint32_t rows[2][2] = {{1, 2}, {3, 4}};
    auto bytes = Bmp24(rows);
    bytes.resize(40);
    EXPECT_FALSE(Image::Decode(bytes.data(), bytes.size(), img));
    EXPECT_FALSE(Image::Load("no/such/file.bmp", img));
    EXPECT_TRUE(img.Empty());
}
