#pragma once
// An 8-bit RGBA picture, top row first (a read-back frame or a screenshot).

#include <cstdint>
#include <string>
#include <vector>

#include "engine/math/Color.h"

namespace engine {

struct PixelImage {
  int width = 0;
  int height = 0;
  std::vector<std::uint8_t> rgba;

  bool empty() const { return width <= 0 || height <= 0; }
  // (0, 0) is the top-left pixel; out of range reads transparent black.
  Color pixel(int x, int y) const;
};

// Writes a PNG; false (and an error in the log) when it cannot.
bool writePng(const std::string& path, const PixelImage& image);

}  // namespace engine
