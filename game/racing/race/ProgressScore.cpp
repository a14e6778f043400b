/*
 * Packs lap, checkpoint and distance into one digit string, and reads such a string back only if
 * it is a number to its last character.
 */
#include "game/racing/race/ProgressScore.h"

#include <charconv>
#include <cstdio>
#include <system_error>

namespace game::ProgressScore {

std::string format(int lap, int checkpoint, float distance) {
  char head[32];
  std::snprintf(head, sizeof head, "%02d%03d", lap, checkpoint);
  char tail[32];
  // Lap 2, checkpoint 5 and 40 m to go give "02005" and "99960", together 0200599960.
  const float rest = 100000.0f - distance;
  auto [end, ec] = std::to_chars(tail, tail + sizeof tail, rest, std::chars_format::general, 7);
  if (ec != std::errc()) return head;
  return std::string(head) + std::string(tail, end);
}

std::optional<float> parse(std::string_view text) {
  if (text.empty()) return std::nullopt;
  float value = 0;
  const char* first = text.data();
  const char* last = first + text.size();
  auto [end, ec] = std::from_chars(first, last, value, std::chars_format::general);
  if (ec != std::errc() || end != last) return std::nullopt;
  return value;
}

}  // namespace game::ProgressScore
