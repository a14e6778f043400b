/*
 * Forwards each call to the engine's preference store and keeps no state of its own. A setter
 * changes the store first and then, with autoSave, flushes it through Save().
 */
#include "game/common/Prefs.h"

#include "engine/prefs/SavedPrefs.h"

namespace game {

namespace SavedPrefs = engine::SavedPrefs;

int Prefs::GetInt(std::string_view key, int def) { return SavedPrefs::getInt(key, def); }

void Prefs::SetInt(std::string_view key, int value, bool autoSave) {
  SavedPrefs::setInt(key, value);
  if (autoSave) Save();
}

float Prefs::GetFloat(std::string_view key, float def) { return SavedPrefs::getFloat(key, def); }

void Prefs::SetFloat(std::string_view key, float value, bool autoSave) {
  SavedPrefs::setFloat(key, value);
  if (autoSave) Save();
}

std::string Prefs::GetString(std::string_view key, std::string_view def) {
  return SavedPrefs::getString(key, def);
}

void Prefs::SetString(std::string_view key, std::string_view value, bool autoSave) {
  SavedPrefs::setString(key, value);
  if (autoSave) Save();
}

bool Prefs::GetBool(std::string_view key, bool def) {
  // The default becomes 1 or 0 first, so an absent key passes the same test as a stored one. A
  // stored 3 reads as false.
  return SavedPrefs::getInt(key, def ? 1 : 0) == 1;
}

void Prefs::SetBool(std::string_view key, bool value, bool autoSave) {
  SetInt(key, value ? 1 : 0, autoSave);
}

bool Prefs::HasKey(std::string_view key) { return SavedPrefs::hasKey(key); }

// Unlike the setters, the two deletes take no autoSave and do not call Save() themselves.
void Prefs::DeleteKey(std::string_view key) { SavedPrefs::deleteKey(key); }

void Prefs::DeleteAll() { SavedPrefs::deleteAll(); }

// A failed flush is logged by the store and keeps the changes pending.
void Prefs::Save() { SavedPrefs::flush(); }

}  // namespace game
