/*
 * Reads single pixels out of a tightly packed RGBA buffer and saves the whole buffer as a PNG
 * through stb_image_write.
 */
#include "engine/render/PixelImage.h"

#include <stb_image_write.h>

#include "engine/core/Log.h"

namespace engine {

Color PixelImage::pixel(int x, int y) const {
  if (x < 0 || y < 0 || x >= width || y >= height) return Color::clear();
  // The cast widens before multiplying, so a large picture does not overflow int; at width 4, (1,
  // 2) starts at byte 36.
  const std::uint8_t* p = &rgba[(static_cast<std::size_t>(y) * width + x) * 4];
  return Color::rgb8(p[0], p[1], p[2], p[3]);
}

bool writePng(const std::string& path, const PixelImage& image) {
  if (image.empty() || image.rgba.size() != static_cast<std::size_t>(image.width) * image.height * 4) {
    log::error("Screenshot: no picture to write to " + path);
    return false;
  }
  if (!stbi_write_png(path.c_str(), image.width, image.height, 4, image.rgba.data(), image.width * 4)) {
    log::error("Screenshot: cannot write " + path);
    return false;
  }
  return true;
}

}  // namespace engine
