/*
 * Measures and paints a label by having the shared fonts object break the text into lines. The
 * measuring methods and paint pass it the same size and weight, so measured sizes match what is
 * drawn. Each call lays the text out afresh into the buffer from scratch(); finish with its lines
 * before calling another method here that lays out text.
 */
#include "engine/ui/Text.h"

#include <algorithm>

#include "engine/ui/RectTransform.h"
#include "engine/ui/UiPainter.h"
#include "engine/ui/detail/UiFonts.h"

namespace engine {

namespace {

// Both helpers rely on the enumerators running row by row, three to a row: LowerCenter is 7, so
// column 1 and row 2. Reordering TextAnchor breaks alignment.
int column(TextAnchor a) { return static_cast<int>(a) % 3; }  // 0 left, 1 centre, 2 right
int row(TextAnchor a) { return static_cast<int>(a) / 3; }     // 0 upper, 1 middle, 2 lower

}  // namespace

Text::Text() { setName("Text"); }

void Text::setFontSize(int size) { fontSize_ = std::max(1, size); }

float Text::lineHeight() const {
  return ui_detail::UiFonts::get().lineHeight(static_cast<float>(fontSize_), bold_);
}

Vector2 Text::preferredValues(std::string_view text, float widthLimit, float) const {
  auto& fonts = ui_detail::UiFonts::get();
  const float size = static_cast<float>(fontSize_);
  auto& lines = ui_detail::UiFonts::scratch();
  // A width of 0 stands for no limit, so a zero or negative widthLimit gives unwrapped lines even
  // with wrapping on.
  fonts.layout(text, size, bold_, wrap_ ? std::max(widthLimit, 0.0f) : 0.0f, lines);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  return {w, static_cast<float>(lines.size()) * fonts.lineHeight(size, bold_)};
}

float Text::preferredWidth() const {
  auto& fonts = ui_detail::UiFonts::get();
  auto& lines = ui_detail::UiFonts::scratch();
  fonts.layout(text_, static_cast<float>(fontSize_), bold_, 0.0f, lines);
  float w = 0;
  for (const auto& l : lines) w = std::max(w, l.width);
  return w;
}

float Text::preferredHeight() const {
  // Depends on the rectangle's current width, so set the width before asking for the height.
  return preferredValues(text_, rectTransform().rect().width, 0.0f).y;
}

void Text::paint(UiPainter& painter) const {
  if (text_.empty()) return;
  const Color c = drawColor();
  if (c.a <= 0) return;
  auto& fonts = ui_detail::UiFonts::get();
  const RectTransform& rt = rectTransform();
  const Rect r = rt.rect();
  const float size = static_cast<float>(fontSize_);
  const float lh = fonts.lineHeight(size, bold_);
  auto& lines = ui_detail::UiFonts::scratch();
  fonts.layout(text_, size, bold_, wrap_ ? r.width : 0.0f, lines);
  const float total = static_cast<float>(lines.size()) * lh;
  // top is the upper edge of the whole block, and y grows upwards. Three lines of height 16
  // centred on 0 make a total of 48, so the lines start at 24, 8 and -8.
  float top = r.yMax();
  if (row(alignment_) == 1) top = r.center().y + total * 0.5f;
  if (row(alignment_) == 2) top = r.yMin() + total;
  const Transform& t = rt.transform();
  // The painter gets a point and a size rather than a transform, so the vertical scale has to be
  // multiplied in here.
  const float pixelSize = size * t.lossyScale().y;
  for (std::size_t i = 0; i < lines.size(); ++i) {
    float x = r.xMin();
    // Each line is aligned by its own width, not by that of the widest line.
    if (column(alignment_) == 1) x = r.center().x - lines[i].width * 0.5f;
    if (column(alignment_) == 2) x = r.xMax() - lines[i].width;
    const float y = top - static_cast<float>(i) * lh;
    Vector3 w = t.transformPoint(Vector3(x, y, 0));
    painter.text(lines[i].text, {w.x, w.y}, pixelSize, bold_, c);
  }
}

}  // namespace engine
