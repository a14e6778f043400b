#pragma once
// An RGBA image for materials, particles and the UI. Pixels live on the CPU
// (8 bits per channel) and go to the GPU at the next draw after apply().

#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

enum class FilterMode { Point, Bilinear, Trilinear };
enum class TextureWrapMode { Repeat, Clamp };

class Texture2D : public std::enable_shared_from_this<Texture2D> {
 public:
  // A white texture of the given size; sizes below 1 become 1.
  Texture2D(int width, int height, bool mipmaps = true);
  static std::shared_ptr<Texture2D> create(int width, int height, bool mipmaps = true) {
    return std::make_shared<Texture2D>(width, height, mipmaps);
  }
  // From 8-bit RGBA rows, top row first; a buffer of the wrong length gives
  // a white texture and an error.
  static std::shared_ptr<Texture2D> fromRgba8(int width, int height, const std::uint8_t* rgba,
                                              std::size_t byteCount, bool mipmaps = true);
  // Filled by f(x, y) for every pixel (y = 0 is the top row).
  static std::shared_ptr<Texture2D> procedural(int width, int height,
                                               const std::function<Color(int x, int y)>& f,
                                               bool mipmaps = true);

  const std::string& name() const { return name_; }
  void setName(std::string n) { name_ = std::move(n); }
  int width() const { return width_; }
  int height() const { return height_; }
  bool mipmaps() const { return mipmaps_; }

  Color getPixel(int x, int y) const;
  // Out-of-range coordinates are ignored.
  void setPixel(int x, int y, const Color& c);
  void setPixels(const std::vector<Color>& pixels);
  const std::vector<std::uint8_t>& rgba() const { return rgba_; }
  // Sends the pixel changes to the GPU at the next draw.
  void apply() { ++version_; }

  FilterMode filterMode = FilterMode::Bilinear;
  TextureWrapMode wrapMode = TextureWrapMode::Repeat;
  int anisoLevel = 1;  // 1..16; the quality level's anisotropic filtering decides

  std::uint64_t id() const { return id_; }
  std::uint64_t version() const { return version_; }

 private:
  std::string name_;
  int width_;
  int height_;
  bool mipmaps_;
  std::uint64_t id_;
  std::uint64_t version_ = 1;
  std::vector<std::uint8_t> rgba_;
};

}  // namespace engine
