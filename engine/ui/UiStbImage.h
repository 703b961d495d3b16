#pragma once
// Internal: PNG decoding and encoding for the UI module (stb stays in the .cpp).
#include <cstdint>
#include <string>
#include <vector>

namespace eng {

// RGBA8, top row first.
bool DecodeImageFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error);
// RGBA8, top row first.
bool EncodePngFile(const std::string& path, int width, int height, const uint8_t* rgba);

}  // namespace eng
