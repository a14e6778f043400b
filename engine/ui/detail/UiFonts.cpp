#include "engine/ui/detail/UiFonts.h"

#include <imgui.h>

#include <cfloat>
#include <filesystem>

#include "engine/core/Log.h"
#include "engine/render/ImGuiRenderer.h"
#include "engine/render/Texture2D.h"

namespace engine::ui_detail {

namespace {

constexpr const char* kRegularPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr const char* kBoldPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans-Bold.ttf";
// Two bakes keep both small labels and big titles crisp under bilinear scaling.
constexpr float kBakeSizes[] = {20.0f, 40.0f};
// Latin-1 and Latin Extended (A, B, Additional), punctuation and currency
// signs, and U+FFFD, which the atlas draws for anything it lacks, so a
// character no range holds still shows as a mark instead of vanishing.
constexpr ImWchar kGlyphRanges[] = {
    0x0020, 0x024F, 0x1E00, 0x1EFF, 0x2000, 0x206F, 0x20A0, 0x20CF, 0xFFFD, 0xFFFD, 0,
};

// Length in bytes of the UTF-8 sequence starting at p (1 for a stray byte).
int utf8Length(const char* p, const char* end) {
  auto c = static_cast<unsigned char>(*p);
  int n = c < 0x80 ? 1 : (c >> 5) == 0x6 ? 2 : (c >> 4) == 0xE ? 3 : (c >> 3) == 0x1E ? 4 : 1;
  return static_cast<int>(std::min<std::ptrdiff_t>(n, end - p));
}

bool isBlank(char c) { return c == ' ' || c == '\t' || c == '\r'; }

}  // namespace

UiFonts& UiFonts::get() {
  static std::unique_ptr<UiFonts> fonts(new UiFonts());
  return *fonts;
}

UiFonts::UiFonts() {
  atlas_ = IM_NEW(ImFontAtlas)();
  // Our own context owns nothing but the atlas; we never start an ImGui frame.
  ImGuiContext* previous = ImGui::GetCurrentContext();
  context_ = ImGui::CreateContext(atlas_);
  ImGuiIO& io = ImGui::GetIO();
  io.IniFilename = nullptr;
  io.LogFilename = nullptr;
  ImGui::SetCurrentContext(previous);

  atlas_->TexGlyphPadding = 2;
  bool haveRegular = std::filesystem::exists(kRegularPath);
  bool haveBold = std::filesystem::exists(kBoldPath);
  ImFontConfig cfg;
  cfg.OversampleH = 2;
  cfg.OversampleV = 1;
  if (haveRegular) {
    for (float s : kBakeSizes) {
      ImFont* r = atlas_->AddFontFromFileTTF(kRegularPath, s, &cfg, kGlyphRanges);
      ImFont* b = haveBold ? atlas_->AddFontFromFileTTF(kBoldPath, s, &cfg, kGlyphRanges) : r;
      if (!r || !b) break;
      regular_.push_back(r);
      bold_.push_back(b);
    }
  }
  if (regular_.empty()) {
    log::warning("DejaVu Sans was not found; the UI uses the built-in font");
    atlas_->Clear();
    ImFont* f = atlas_->AddFontDefault();
    regular_.assign(1, f);
    bold_.assign(1, f);
    fallback_ = true;
  } else if (!haveBold) {
    log::warning("DejaVu Sans Bold was not found; bold text uses the regular face");
  }
  if (!atlas_->Build()) log::error("The UI font atlas could not be built");
  texture_ = uploadImGuiFontAtlas(*atlas_);
  // The texture has the pixels now and layout needs only the baked glyphs:
  // the atlas's own pixel copies and the font files it read can go.
  atlas_->ClearTexData();
  atlas_->ClearInputData();
}

UiFonts::~UiFonts() {
  if (context_) ImGui::DestroyContext(context_);
  IM_DELETE(atlas_);
}

ImFont* UiFonts::font(float size, bool bold) const {
  const auto& set = bold ? bold_ : regular_;
  for (ImFont* f : set)
    if (f->FontSize >= size) return f;
  return set.back();
}

float UiFonts::lineHeight(float size, bool) const { return size; }

float UiFonts::width(std::string_view line, float size, bool bold) const {
  if (line.empty()) return 0;
  ImFont* f = font(size, bold);
  return f->CalcTextSizeA(size, FLT_MAX, 0.0f, line.data(), line.data() + line.size()).x;
}

std::vector<TextLine> UiFonts::layout(std::string_view text, float size, bool bold,
                                      float wrapWidth) const {
  std::vector<TextLine> lines;
  layout(text, size, bold, wrapWidth, lines);
  return lines;
}

std::vector<TextLine>& UiFonts::scratch() {
  thread_local std::vector<TextLine> lines;
  return lines;
}

void UiFonts::layout(std::string_view text, float size, bool bold, float wrapWidth,
                     std::vector<TextLine>& lines) const {
  lines.clear();
  ImFont* f = font(size, bold);
  const float scale = size / f->FontSize;
  const char* p = text.data();
  const char* end = p + text.size();
  auto push = [&](const char* a, const char* b) {
    const char* trimmed = b;
    while (trimmed > a && isBlank(trimmed[-1])) --trimmed;
    std::string_view s(a, static_cast<std::size_t>(b - a));
    lines.push_back({s, width(std::string_view(a, static_cast<std::size_t>(trimmed - a)), size, bold)});
  };
  while (true) {
    const char* eol = p;
    while (eol < end && *eol != '\n') ++eol;
    // One paragraph: [p, eol).
    if (wrapWidth <= 0) {
      push(p, eol);
    } else {
      const char* s = p;
      if (s == eol) push(s, eol);
      while (s < eol) {
        const char* brk = f->CalcWordWrapPositionA(scale, s, eol, wrapWidth);
        if (brk <= s) brk = s + utf8Length(s, eol);  // a glyph wider than the width
        if (brk > eol) brk = eol;
        push(s, brk);
        s = brk;
        while (s < eol && isBlank(*s)) ++s;  // blanks at a wrap belong to neither line
      }
    }
    if (eol >= end) break;
    p = eol + 1;
  }
}

}  // namespace engine::ui_detail
