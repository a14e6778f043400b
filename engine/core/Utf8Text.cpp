/*
 * Validates, filters and counts UTF-8 byte by byte. sequenceLength is the single judge of what is
 * well-formed; cleaned steps through the text with it and drops whatever leftOut names. countChars
 * and leadingChars only look for bytes that start a character, so they expect text that is already
 * well-formed.
 */
#include "engine/core/Utf8Text.h"

namespace engine::utf8 {
namespace {

bool isContinuation(unsigned char c) { return (c & 0xC0) == 0x80; }

// The bounds check makes a sequence cut off at the end of the text fail instead of reading past
// it.
bool continues(std::string_view s, std::size_t i, unsigned char lo = 0x80, unsigned char hi = 0xBF) {
  if (i >= s.size()) return false;
  auto c = static_cast<unsigned char>(s[i]);
  return c >= lo && c <= hi;
}

unsigned char byteAt(std::string_view s, std::size_t i) { return static_cast<unsigned char>(s[i]); }

// Controls are keys, not text; the bidirectional controls reorder what
// follows them on screen.
bool leftOut(std::string_view s, std::size_t i, std::size_t len) {
  const unsigned char c = byteAt(s, i);
  // Tab and line breaks are below 0x20, so they go as well.
  if (len == 1) return c < 0x20 || c == 0x7F;
  if (len == 2) return c == 0xC2 && byteAt(s, i + 1) < 0xA0;
  if (len == 3 && c == 0xE2) {
    const unsigned char b = byteAt(s, i + 1), d = byteAt(s, i + 2);
    // E2 80 AA to E2 80 AE encode U+202A to U+202E, and E2 81 A6 to E2 81 A9 encode U+2066 to
    // U+2069.
    return (b == 0x80 && d >= 0xAA && d <= 0xAE) || (b == 0x81 && d >= 0xA6 && d <= 0xA9);
  }
  return false;
}

}  // namespace

std::size_t sequenceLength(std::string_view s, std::size_t i) {
  if (i >= s.size()) return 0;
  const unsigned char c = byteAt(s, i);
  if (c < 0x80) return 1;
  // C0 and C1 could only start overlong forms, so they fall through to 0.
  if (c >= 0xC2 && c <= 0xDF) return continues(s, i + 1) ? 2 : 0;
  if (c >= 0xE0 && c <= 0xEF) {
    // The second byte's range shuts out overlong forms after E0 and surrogates after ED.
    const unsigned char lo = c == 0xE0 ? 0xA0 : 0x80, hi = c == 0xED ? 0x9F : 0xBF;
    return continues(s, i + 1, lo, hi) && continues(s, i + 2) ? 3 : 0;
  }
  if (c >= 0xF0 && c <= 0xF4) {
    const unsigned char lo = c == 0xF0 ? 0x90 : 0x80, hi = c == 0xF4 ? 0x8F : 0xBF;
    return continues(s, i + 1, lo, hi) && continues(s, i + 2) && continues(s, i + 3) ? 4 : 0;
  }
  return 0;
}

std::string cleaned(std::string_view text) {
  std::string out;
  out.reserve(text.size());
  for (std::size_t i = 0; i < text.size();) {
    const std::size_t len = sequenceLength(text, i);
    if (len == 0) {  // one bad byte goes; what follows may still be text
      ++i;
      continue;
    }
    if (!leftOut(text, i, len)) out.append(text.substr(i, len));
    i += len;
  }
  return out;
}

int countChars(std::string_view text) {
  int n = 0;
  for (unsigned char c : text)
    if (!isContinuation(c)) ++n;
  return n;
}

std::string leadingChars(std::string_view text, int limit) {
  if (limit <= 0) return std::string(text);
  int n = 0;
  for (std::size_t i = 0; i < text.size(); ++i) {
    // Cuts at the lead byte after the last wanted character. For "aéb" and limit 2, the lead bytes
    // are at 0, 1 and 3, so the first 3 bytes are kept.
    if (!isContinuation(byteAt(text, i)) && n++ == limit) return std::string(text.substr(0, i));
  }
  return std::string(text);
}

}  // namespace engine::utf8
