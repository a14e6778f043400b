#pragma once
// Inside the UI library: the font atlas (DejaVu Sans regular and bold, each
// baked at a few sizes, or the built-in font when the files are missing), its
// texture, and text layout in canvas units. One per process, made on first use.
// DejaVu is baked for Latin-1 and Latin Extended; a character outside what
// was baked draws as the replacement mark U+FFFD (the built-in font: '?').

#include <memory>
#include <string_view>
#include <vector>

#include "engine/math/Vector.h"

struct ImFont;
struct ImFontAtlas;
struct ImGuiContext;

namespace engine {
class Texture2D;
}

namespace engine::ui_detail {

struct TextLine {
  std::string_view text;
  float width = 0;  // canvas units, trailing blanks left out
};

class UiFonts {
 public:
  static UiFonts& get();
  ~UiFonts();

  // The baked font that serves this size best.
  ImFont* font(float size, bool bold) const;
  ImFontAtlas& atlas() { return *atlas_; }
  const Texture2D* texture() const { return texture_.get(); }
  bool usingFallback() const { return fallback_; }

  // Lines of text at this size; with wrapWidth > 0 lines break between
  // words to fit (a word longer than the width breaks where it must).
  std::vector<TextLine> layout(std::string_view text, float size, bool bold, float wrapWidth) const;
  // The same into lines, emptied first (its storage is reused).
  void layout(std::string_view text, float size, bool bold, float wrapWidth, std::vector<TextLine>& lines) const;
  // A buffer of lines for the caller's layout of the moment (the UI runs on one thread).
  static std::vector<TextLine>& scratch();
  float lineHeight(float size, bool bold) const;
  float width(std::string_view line, float size, bool bold) const;

 private:
  UiFonts();
  ImGuiContext* context_ = nullptr;
  ImFontAtlas* atlas_ = nullptr;
  std::vector<ImFont*> regular_;  // by bake size, ascending
  std::vector<ImFont*> bold_;
  std::shared_ptr<Texture2D> texture_;
  bool fallback_ = false;
};

}  // namespace engine::ui_detail
