#pragma once
// What a graphic draws with. Positions are in screen pixels (origin
// lower-left, y up, as the canvas's world space); the painter turns them into
// the draw lists' frame. Used by the widgets and by other overlays (minimap).

#include <string_view>

#include "engine/math/Color.h"
#include "engine/math/Vector.h"
#include "engine/ui/Rect.h"

struct ImDrawList;

namespace engine {

class Texture2D;
namespace ui_detail {
struct DrawTarget;
}

class UiPainter {
 public:
  // Made by the UI module for each canvas it draws.
  UiPainter(ui_detail::DrawTarget& target, float canvasScale);

  // Triangles: count vertices (a multiple of 3), with texture coordinates
  // (0,0 top-left of the texture); a null texture draws flat colour.
  void triangles(const Vector2* positions, const Vector2* uvs, int count, const Color& color,
                 const Texture2D* texture = nullptr);
  // A quad from its corners in the order lower-left, upper-left, upper-right,
  // lower-right, with the whole texture (or flat colour).
  void quad(const Vector2 corners[4], const Color& color, const Texture2D* texture = nullptr);
  void rect(const Rect& screenRect, const Color& color);
  void rectOutline(const Rect& screenRect, const Color& color, float thickness);
  void circle(Vector2 center, float radius, const Color& color);
  void circleOutline(Vector2 center, float radius, const Color& color, float thickness);
  // Text of one line at a top-left screen point; size in pixels.
  void text(std::string_view text, Vector2 topLeft, float pixelSize, bool bold, const Color& color);

  // Clipping, in screen pixels; nested clips intersect.
  void pushClip(const Rect& screenRect);
  void popClip();

  // Screen pixels per canvas unit of the canvas being drawn.
  float canvasScale() const { return canvasScale_; }
  float screenHeight() const;

 private:
  // Makes room for this many vertices (a fresh draw list when the current
  // one would overflow its 16-bit indices) and selects the texture.
  ImDrawList& reserve(int vertices, const Texture2D* texture);

  ui_detail::DrawTarget* target_;
  float canvasScale_;
};

}  // namespace engine
