/*
 * Draws an image in three steps: the fill settings become triangles in local space, the Transform
 * carries them to world space, and the painter gets them with the drawn colour and the texture.
 */
#include "engine/ui/Image.h"

#include <algorithm>

#include "engine/ui/ImageGeometry.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"

namespace engine {

Image::Image() { setName("Image"); }

void Image::setFillAmount(float amount) { fillAmount_ = math::clamp01(amount); }

void Image::setFillOrigin(int origin) {
  // The limit follows the fill method held at this moment, so set the method first: 3 stays 3
  // under Radial360 but becomes 1 under Horizontal.
  fillOrigin_ = std::clamp(origin, 0, fillMethod_ == FillMethod::Radial360 ? 3 : 1);
}

void Image::paint(UiPainter& painter) const {
  const RectTransform& rt = rectTransform();
  ImageFill fill{type_, fillMethod_, fillAmount_, fillOrigin_, fillClockwise_};
  // Buffers kept from one paint to the next (the UI runs on one thread).
  thread_local std::vector<ImageVertex> verts;
  thread_local std::vector<Vector2> pos, uv;
  buildImageGeometry(rt.rect(), fill, verts);
  // A fill amount of 0 on a Filled image, or a rectangle without width or height, ends here.
  if (verts.empty()) return;
  pos.resize(verts.size());
  uv.resize(verts.size());
  const Transform& t = rt.transform();
  for (std::size_t i = 0; i < verts.size(); ++i) {
    Vector3 w = t.transformPoint(Vector3(verts[i].position.x, verts[i].position.y, 0));
    pos[i] = {w.x, w.y};
    uv[i] = verts[i].uv;
  }
  painter.triangles(pos.data(), uv.data(), static_cast<int>(pos.size()), drawColor(), sprite_.get());
}

}  // namespace engine
