#pragma once
// The game's name, one spelling for the start-up screens and the main menu.

namespace content {

inline constexpr const char* kGameTitle = "KERBSPARK";
inline constexpr const char* kGameTagline = "ARCADE RACING";

}  // namespace content
