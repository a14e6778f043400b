#pragma once
// UTF-8 text as the game keeps and shows it: well-formed, with no control
// characters and no bidirectional embedding, override or isolate characters
// (which could make a name read as something else), counted in code points.

#include <cstddef>
#include <string>
#include <string_view>

namespace engine::utf8 {

// Bytes of the well-formed sequence at text[i] (no overlong forms, no
// surrogates, nothing past U+10FFFF), or 0 for a malformed one.
std::size_t sequenceLength(std::string_view text, std::size_t i);

// The text without malformed bytes (a stray continuation byte, an invalid
// lead byte, a cut sequence), C0, DEL and C1 controls, and U+202A..U+202E and
// U+2066..U+2069.
std::string cleaned(std::string_view text);

// Code points of well-formed text.
int countChars(std::string_view text);

// The first `limit` code points of well-formed text; all of it when limit <= 0.
std::string leadingChars(std::string_view text, int limit);

}  // namespace engine::utf8
