/*
 * Turns shapes, text and clips in y-up screen pixels into geometry in y-down ImDrawLists.
 * Rectangles, outlines and quads end in triangles(), which like circles and text asks reserve()
 * for a list with enough index room and the right texture. DrawTarget holds the clip stack and the
 * selected texture, so a list started midway takes over the same clipping.
 */
#include "engine/ui/UiPainter.h"

#include <algorithm>
#include <cmath>

#include "engine/ui/detail/DrawTarget.h"
#include "engine/ui/detail/UiFonts.h"

namespace engine {

namespace ui_detail {

ImDrawList* DrawTarget::current() {
  if (used == 0) return next();
  return (*pool)[static_cast<std::size_t>(used - 1)].get();
}

ImDrawList* DrawTarget::next() {
  if (static_cast<std::size_t>(used) == pool->size())
    pool->push_back(std::make_unique<ImDrawList>(shared));
  ImDrawList* list = (*pool)[static_cast<std::size_t>(used++)].get();
  list->_ResetForNewFrame();
  list->PushClipRect(ImVec2(0, 0), ImVec2(width, height), false);
  // Replayed at the same depth, so later pops stay matched after a change of list.
  for (const ImVec4& c : clips) list->PushClipRect(ImVec2(c.x, c.y), ImVec2(c.z, c.w), true);
  list->PushTextureID(static_cast<ImTextureID>(const_cast<Texture2D*>(fontTexture)));
  texture = fontTexture;
  return list;
}

}  // namespace ui_detail

namespace {

// Clamping keeps a channel within its 8 bits, so it can't spill into its neighbour; 0.5 gives
// 127.5, which lround takes to 128.
ImU32 toImColor(const Color& c) {
  auto ch = [](float v) { return static_cast<ImU32>(std::lround(math::clamp01(v) * 255.0f)); };
  return ch(c.r) << IM_COL32_R_SHIFT | ch(c.g) << IM_COL32_G_SHIFT | ch(c.b) << IM_COL32_B_SHIFT |
         ch(c.a) << IM_COL32_A_SHIFT;
}

// Vertices one draw list may hold with 16-bit indices.
constexpr int kListVertexLimit = 65535;

}  // namespace

UiPainter::UiPainter(ui_detail::DrawTarget& target, float canvasScale)
    : target_(&target), canvasScale_(canvasScale) {}

float UiPainter::screenHeight() const { return target_->height; }

ImDrawList& UiPainter::reserve(int vertices, const Texture2D* texture) {
  ImDrawList* list = target_->current();
  // At 65530 vertices, a quad's 6 would reach 65536, so it starts a new list.
  if (static_cast<int>(list->_VtxCurrentIdx) + vertices > kListVertexLimit) list = target_->next();
  const Texture2D* want = texture ? texture : target_->fontTexture;
  // Compared after the list is chosen, since next() selects the font texture again. Pop and push
  // swap the one texture on the stack.
  if (want != target_->texture) {
    list->PopTextureID();
    list->PushTextureID(static_cast<ImTextureID>(const_cast<Texture2D*>(want)));
    target_->texture = want;
  }
  return *list;
}

void UiPainter::triangles(const Vector2* positions, const Vector2* uvs, int count,
                          const Color& color, const Texture2D* texture) {
  count -= count % 3;
  if (count <= 0 || color.a <= 0.0f) return;
  ImDrawList& list = reserve(count, texture);
  const ImU32 col = toImColor(color);
  // Flat colour samples the font atlas's white pixel, so it shares a texture with text and needs
  // no switch between them.
  const ImVec2 white = target_->shared->TexUvWhitePixel;
  const float h = target_->height;
  list.PrimReserve(count, count);
  for (int i = 0; i < count; ++i) {
    // The index goes first because PrimWriteVtx advances _VtxCurrentIdx.
    list.PrimWriteIdx(static_cast<ImDrawIdx>(list._VtxCurrentIdx));
    ImVec2 uv = (texture && uvs) ? ImVec2(uvs[i].x, uvs[i].y) : white;
    list.PrimWriteVtx(ImVec2(positions[i].x, h - positions[i].y), uv, col);
  }
}

void UiPainter::quad(const Vector2 corners[4], const Color& color, const Texture2D* texture) {
  // Lower-left, upper-left, upper-right, lower-right; uv 0,0 is the top-left.
  const Vector2 p[6] = {corners[0], corners[1], corners[2], corners[0], corners[2], corners[3]};
  const Vector2 uv[6] = {{0, 1}, {0, 0}, {1, 0}, {0, 1}, {1, 0}, {1, 1}};
  triangles(p, uv, 6, color, texture);
}

void UiPainter::rect(const Rect& r, const Color& color) {
  const Vector2 c[4] = {{r.xMin(), r.yMin()}, {r.xMin(), r.yMax()}, {r.xMax(), r.yMax()},
                        {r.xMax(), r.yMin()}};
  quad(c, color);
}

void UiPainter::rectOutline(const Rect& r, const Color& color, float t) {
  rect({r.x, r.y, r.width, t}, color);
  rect({r.x, r.yMax() - t, r.width, t}, color);
  // The sides run between the two strips, so a translucent colour isn't blended twice at the
  // corners: height 40 with thickness 2 leaves 36.
  rect({r.x, r.y + t, t, r.height - 2 * t}, color);
  rect({r.xMax() - t, r.y + t, t, r.height - 2 * t}, color);
}

void UiPainter::circle(Vector2 c, float radius, const Color& color) {
  if (radius <= 0 || color.a <= 0) return;
  // Radius 50 gives 40 segments, while 10 is raised to 12 and 100 is held at 64.
  const int segments = std::clamp(static_cast<int>(radius * 0.8f), 12, 64);
  ImDrawList& list = reserve(segments * 3, nullptr);
  list.AddCircleFilled(ImVec2(c.x, target_->height - c.y), radius, toImColor(color), segments);
}

void UiPainter::circleOutline(Vector2 c, float radius, const Color& color, float thickness) {
  if (radius <= 0 || color.a <= 0) return;
  const int segments = std::clamp(static_cast<int>(radius * 0.8f), 12, 64);
  ImDrawList& list = reserve(segments * 4 + 8, nullptr);
  list.AddCircle(ImVec2(c.x, target_->height - c.y), radius, toImColor(color), segments, thickness);
}

void UiPainter::text(std::string_view s, Vector2 topLeft, float pixelSize, bool bold,
                     const Color& color) {
  if (s.empty() || pixelSize <= 0 || color.a <= 0) return;
  auto& fonts = ui_detail::UiFonts::get();
  ImFont* font = fonts.font(pixelSize, bold);
  // A glyph takes 4 vertices and a UTF-8 character at least one byte, so four per byte is enough:
  // a two-byte letter reserves 8 and uses 4.
  ImDrawList& list = reserve(static_cast<int>(s.size()) * 4, nullptr);
  // Whole pixels keep glyph edges sharp.
  ImVec2 pos(std::round(topLeft.x), std::round(target_->height - topLeft.y));
  list.AddText(font, pixelSize, pos, toImColor(color), s.data(), s.data() + s.size());
}

void UiPainter::pushClip(const Rect& r) {
  ImVec4 c(r.xMin(), target_->height - r.yMax(), r.xMax(), target_->height - r.yMin());
  // Stored already intersected with the clip outside it, so the top entry is the whole effective
  // clip.
  if (!target_->clips.empty()) {
    const ImVec4& o = target_->clips.back();
    c = ImVec4(std::max(c.x, o.x), std::max(c.y, o.y), std::min(c.z, o.z), std::min(c.w, o.w));
  }
  target_->clips.push_back(c);
  target_->current()->PushClipRect(ImVec2(c.x, c.y), ImVec2(c.z, c.w), true);
}

void UiPainter::popClip() {
  // The stack also holds the masks' clips, so a graphic must pop just as often as it pushed.
  if (target_->clips.empty()) return;
  target_->clips.pop_back();
  target_->current()->PopClipRect();
}

}  // namespace engine
