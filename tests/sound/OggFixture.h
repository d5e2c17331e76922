#pragma once

#include <cstdint>
#include <string>
#include <vector>

// Small Ogg Vorbis songs written by the test itself (libvorbisenc): a sine tone of the
// given length, channel count and rate.
bool WriteToneOgg(const std::string& path, int channels, int rate, double seconds,
                  double frequency = 440.0);

// The whole song decoded as the game decodes it (16-bit signed little-endian); empty when
// it cannot be read.
std::vector<std::uint8_t> DecodeOgg(const std::string& path);
