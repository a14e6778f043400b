#pragma once
// A picture (a texture, or flat colour without one), drawn whole or filled.
// Filled images show a part of the rectangle set by fillAmount (0..1):
//   Horizontal  origin 0 left, 1 right
//   Vertical    origin 0 bottom, 1 top
//   Radial360   origin 0 bottom, 1 right, 2 top, 3 left; a sector swept from
//               the origin's edge about the centre, clockwise by default.

#include <memory>

#include "engine/ui/Graphic.h"

namespace engine {

class Texture2D;

enum class ImageType { Simple, Filled };
enum class FillMethod { Horizontal, Vertical, Radial360 };

class Image : public Graphic {
 public:
  Image();

  const std::shared_ptr<Texture2D>& sprite() const { return sprite_; }
  void setSprite(std::shared_ptr<Texture2D> texture) { sprite_ = std::move(texture); }

  ImageType type() const { return type_; }
  void setType(ImageType t) { type_ = t; }
  FillMethod fillMethod() const { return fillMethod_; }
  void setFillMethod(FillMethod m) { fillMethod_ = m; }
  // Clamped to 0..1.
  float fillAmount() const { return fillAmount_; }
  void setFillAmount(float amount);
  // Clamped to the method's origins (0..1 linear, 0..3 radial).
  int fillOrigin() const { return fillOrigin_; }
  void setFillOrigin(int origin);
  bool fillClockwise() const { return fillClockwise_; }
  void setFillClockwise(bool on) { fillClockwise_ = on; }

  void paint(UiPainter& painter) const override;

 private:
  std::shared_ptr<Texture2D> sprite_;
  ImageType type_ = ImageType::Simple;
  FillMethod fillMethod_ = FillMethod::Radial360;
  float fillAmount_ = 1.0f;
  int fillOrigin_ = 0;
  bool fillClockwise_ = true;
};

}  // namespace engine
