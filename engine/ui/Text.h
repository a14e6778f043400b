#pragma once
// A text label. The text is shown as it stands: plain text, never markup.
// Lines break at '\n' and, with wrapping on, between words at the
// rectangle's width; lines that do not fit below run over the rectangle.
// Font sizes are in canvas units (DejaVu Sans, regular or bold).

#include <string>
#include <string_view>

#include "engine/ui/Graphic.h"

namespace engine {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight
};

class Text : public Graphic {
 public:
  Text();

  const std::string& text() const { return text_; }
  void setText(std::string text) { text_ = std::move(text); }
  // At least 1.
  int fontSize() const { return fontSize_; }
  void setFontSize(int size);
  bool bold() const { return bold_; }
  void setBold(bool on) { bold_ = on; }
  TextAnchor alignment() const { return alignment_; }
  void setAlignment(TextAnchor a) { alignment_ = a; }
  bool wrap() const { return wrap_; }
  void setWrap(bool on) { wrap_ = on; }

  // Width of the text with no width limit (its longest line).
  float preferredWidth() const;
  // Height of the text wrapped at the rectangle's width.
  float preferredHeight() const;
  // Size that text needs in this label's font within a width limit (lines
  // wrap there when wrapping is on); the height limit does not cut lines.
  Vector2 preferredValues(std::string_view text, float widthLimit, float heightLimit) const;
  // Height of one line in canvas units.
  float lineHeight() const;

  void paint(UiPainter& painter) const override;

 private:
  std::string text_;
  int fontSize_ = 14;
  bool bold_ = false;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool wrap_ = true;
};

}  // namespace engine
