#pragma once

#include <cstdint>

#include "platform/gfx/GfxTexture.h"
#include "platform/gfx/GfxTypes.h"
#include "platform/gfx/GfxVertexBuffer.h"

// Texture loads and releases of the effects, all through the scene's texture cache.

// TexManager::Load; a failed load of a named texture traces "** Failed to load texture"
// and answers null. A null name answers null without a trace.
platform::GfxTexture* LoadEffectTexture(const char* name, bool permanent, bool colourKeyed,
                                        std::uint32_t colourKey, platform::GfxFormat format);

// Gives one reference back (not forced) and nulls the holder's pointer; null does nothing.
void ReleaseEffectTexture(platform::GfxTexture*& texture);

// The texture a holder binds for drawing (a procedural texture's live one after a reset).
platform::GfxTexture* DrawnTexture(platform::GfxTexture* texture);

// Creates a managed vertex buffer of that many bytes (usage 0); null on failure.
platform::GfxVertexBuffer* CreateEffectBuffer(std::uint32_t bytes, std::uint32_t fvf);

// Releases the buffer and nulls the holder's pointer; null does nothing.
void ReleaseEffectBuffer(platform::GfxVertexBuffer*& buffer);
