#pragma once

#include "platform/gfx/GfxDevice.h"
#include "platform/math/Vec2.h"
#include "platform/math/Vec4.h"

#include <cstddef>
#include <cstdint>

namespace platform {

// Creates a texture from an image file (format recognised by content) at the file's own
// size. colourKey 0 means no key; otherwise texels whose ARGB equals the key exactly
// become 0x00000000 and the texture is A8R8G8B8 whatever format asks. Without a key,
// A8R8G8B8 keeps the image's alpha and X8R8G8B8/R5G6B5 force it to 255 (Unknown picks
// A8R8G8B8). The file is opened through the case-insensitive path rules.
GfxResult CreateTextureFromFile(GfxDevice& device, const char* path, std::uint32_t colourKey,
                                GfxFormat format, GfxPool pool, GfxTexture** out);

// The same from an image held in memory.
GfxResult CreateTextureFromMemory(GfxDevice& device, const void* bytes, std::size_t size,
                                  std::uint32_t colourKey, GfxFormat format, GfxPool pool,
                                  GfxTexture** out);

// Colour of one texel: out as (r, g, b, a) 0..1, texCoord the texel's centre in 0..1,
// texelSize (1/width, 1/height).
using TextureFillFunction = void (*)(Vec4* out, const Vec2* texCoord, const Vec2* texelSize,
                                     void* data);

// Fills level 0 of a lockable texture by calling fill for every texel.
GfxResult FillTexture(GfxTexture& texture, TextureFillFunction fill, void* data);

}  // namespace platform
