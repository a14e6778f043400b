/*
 * Stores a texture as one row-major array of four bytes per pixel and converts to and from float
 * colours at its edges. The factories build a white texture through create and then fill it. Pixel
 * writes leave the version alone, so edits to a texture already in use need apply() afterwards.
 */
#include "engine/render/Texture2D.h"

#include <algorithm>

#include "engine/core/Log.h"
#include "engine/render/Mesh.h"

namespace engine {

namespace {
// Clamps first so the cast stays in range, then adds a half to round to nearest: 0.5 becomes 128
// and 1.0 becomes 255.
std::uint8_t toByte(float v) {
  return static_cast<std::uint8_t>(std::clamp(v, 0.0f, 1.0f) * 255.0f + 0.5f);
}
}  // namespace

// The pixel array is sized from the clamped members, which works because width_ and height_ are
// declared before rgba_.
Texture2D::Texture2D(int width, int height, bool mipmaps)
    : width_(std::max(width, 1)),
      height_(std::max(height, 1)),
      mipmaps_(mipmaps),
      id_(nextRenderResourceId()),
      rgba_(static_cast<std::size_t>(width_) * static_cast<std::size_t>(height_) * 4, 255) {}

std::shared_ptr<Texture2D> Texture2D::fromRgba8(int width, int height, const std::uint8_t* rgba,
                                                std::size_t byteCount, bool mipmaps) {
  auto t = create(width, height, mipmaps);
  // Checked against the clamped size: a request for 0 x 0 makes a 1 x 1 texture and expects 4
  // bytes.
  if (!rgba || byteCount != t->rgba_.size()) {
    log::error("Texture2D: pixel buffer of " + std::to_string(byteCount) + " bytes for a " +
               std::to_string(t->width_) + " x " + std::to_string(t->height_) + " texture");
    return t;
  }
  std::copy(rgba, rgba + byteCount, t->rgba_.begin());
  return t;
}

std::shared_ptr<Texture2D> Texture2D::procedural(int width, int height,
                                                 const std::function<Color(int, int)>& f,
                                                 bool mipmaps) {
  auto t = create(width, height, mipmaps);
  for (int y = 0; y < t->height_; ++y)
    for (int x = 0; x < t->width_; ++x) t->setPixel(x, y, f(x, y));
  return t;
}

// Coordinates outside the image read the nearest edge pixel, whereas setPixel drops them.
Color Texture2D::getPixel(int x, int y) const {
  x = std::clamp(x, 0, width_ - 1);
  y = std::clamp(y, 0, height_ - 1);
  // In a texture 4 wide, pixel (1, 2) starts at byte (2 * 4 + 1) * 4 = 36.
  const std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  return Color::rgb8(p[0], p[1], p[2], p[3]);
}

void Texture2D::setPixel(int x, int y, const Color& c) {
  if (x < 0 || y < 0 || x >= width_ || y >= height_) return;
  std::uint8_t* p = &rgba_[(static_cast<std::size_t>(y) * width_ + x) * 4];
  p[0] = toByte(c.r);
  p[1] = toByte(c.g);
  p[2] = toByte(c.b);
  p[3] = toByte(c.a);
}

// A wrong count is logged and leaves every pixel as it was.
void Texture2D::setPixels(const std::vector<Color>& pixels) {
  if (pixels.size() != static_cast<std::size_t>(width_) * height_) {
    log::error("Texture2D: " + std::to_string(pixels.size()) + " pixels for a " +
               std::to_string(width_) + " x " + std::to_string(height_) + " texture");
    return;
  }
  for (int y = 0; y < height_; ++y)
    for (int x = 0; x < width_; ++x) setPixel(x, y, pixels[static_cast<std::size_t>(y) * width_ + x]);
}

}  // namespace engine
