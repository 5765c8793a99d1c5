#pragma once
// A minimal PNG encoder for screenshots: 8-bit RGB, no filtering, deflate stored blocks
// (uncompressed). Large files, but no compression library needed.
#include <cstdint>
#include <string>
#include <vector>

#include "platform/media/bitmap.h"

// The PNG file's bytes; empty for an empty bitmap (PNG has no 0-pixel images).
std::vector<std::uint8_t> EncodePng(const platform::Bitmap& bitmap);
// Throws platform::Error (EncodeFailed for an empty bitmap, FileFailed) when no file is written.
void WritePngFile(const platform::Bitmap& bitmap, const std::string& path);

std::uint32_t Crc32(const std::uint8_t* data, std::size_t size, std::uint32_t crc = 0);
std::uint32_t Adler32(const std::uint8_t* data, std::size_t size);
