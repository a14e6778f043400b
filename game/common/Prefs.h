#pragma once
// Thin static wrappers over the saved preferences, with a bool stored as the
// int 1 or 0 and an optional flush after each write. Main thread only.
// The game's own yes/no keys use 3 for yes and go to the store directly.

#include <string>
#include <string_view>

namespace game {

class Prefs {
 public:
  Prefs() = delete;

  static int GetInt(std::string_view key, int def);
  static void SetInt(std::string_view key, int value, bool autoSave);
  static float GetFloat(std::string_view key, float def);
  static void SetFloat(std::string_view key, float value, bool autoSave);
  static std::string GetString(std::string_view key, std::string_view def);
  static void SetString(std::string_view key, std::string_view value, bool autoSave);
  // True exactly when the stored int is 1; an absent key reads def.
  static bool GetBool(std::string_view key, bool def);
  static void SetBool(std::string_view key, bool value, bool autoSave);
  static bool HasKey(std::string_view key);
  static void DeleteKey(std::string_view key);
  static void DeleteAll();
  // Writes the store to disk.
  static void Save();
};

}  // namespace game
