/*
 * Reads image files into RGBA8 pixels and writes such pixels as PNG, through stb. The libraries'
 * implementations are compiled here with internal linkage, so they cannot clash with another copy
 * in the program.
 */
#include "engine/ui/UiStbImage.h"

#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wold-style-cast"
#pragma GCC diagnostic ignored "-Wshadow"
#pragma GCC diagnostic ignored "-Wunused-function"
#pragma GCC diagnostic ignored "-Wmissing-field-initializers"
#pragma GCC diagnostic ignored "-Wsign-compare"
#pragma GCC diagnostic ignored "-Wunused-parameter"
#include <stb_image.h>
#include <stb_image_write.h>
#pragma GCC diagnostic pop

#include <cstring>

namespace eng {

bool DecodeImageFile(const std::string& path, int& width, int& height, std::vector<uint8_t>& rgba,
                     std::string& error) {
  int channels = 0;
  // The 4 makes stb convert to RGBA whatever the file holds; channels receives the file's own
  // count, which is not needed.
  unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
  if (!data) {
    const char* reason = stbi_failure_reason();
    error = reason ? reason : "unknown error";
    return false;
  }
  // The cast comes first so the product is computed in size_t, not int. The pixels are copied
  // before stb's buffer is freed; on failure rgba keeps its old contents.
  rgba.assign(data, data + static_cast<size_t>(width) * height * 4);
  stbi_image_free(data);
  return true;
}

bool EncodePngFile(const std::string& path, int width, int height, const uint8_t* rgba) {
  // A stride of width * 4 means rows follow each other without padding.
  return stbi_write_png(path.c_str(), width, height, 4, rgba, width * 4) != 0;
}

}  // namespace eng
