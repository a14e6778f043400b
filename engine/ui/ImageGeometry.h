#pragma once
// The triangles of an image in its own rectangle (local canvas units), with
// texture coordinates (0,0 top-left). Separate from drawing so it can be
// checked without a canvas.

#include <vector>

#include "engine/math/Vector.h"
#include "engine/ui/Image.h"
#include "engine/ui/Rect.h"

namespace engine {

struct ImageVertex {
  Vector2 position;
  Vector2 uv;
};

struct ImageFill {
  ImageType type = ImageType::Simple;
  FillMethod method = FillMethod::Radial360;
  float amount = 1.0f;
  int origin = 0;
  bool clockwise = true;
};

// Three vertices per triangle; empty when nothing shows.
std::vector<ImageVertex> buildImageGeometry(const Rect& rect, const ImageFill& fill);
// The same into out, emptied first (its storage is reused).
void buildImageGeometry(const Rect& rect, const ImageFill& fill, std::vector<ImageVertex>& out);

}  // namespace engine
