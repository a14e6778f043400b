#pragma once
// The game's one preference store: the current engine's, kept across scene
// loads; a new engine starts with an empty store in memory. Game code reads
// and writes through these functions; the application opens the store in its
// data folder at start-up. Main thread only.

#include <filesystem>
#include <string>
#include <string_view>

#include "engine/prefs/PrefStore.h"

namespace engine::SavedPrefs {

PrefStore& store();

bool open(const std::filesystem::path& file);
void openInMemory();

// $XDG_DATA_HOME/racer/prefs.sqlite, else ~/.local/share/racer/prefs.sqlite.
std::filesystem::path defaultPath();
// dir/prefs.sqlite, for a data folder given on the command line.
std::filesystem::path pathInDataDir(const std::filesystem::path& dir);

int getInt(std::string_view key, int def = 0);
float getFloat(std::string_view key, float def = 0.0f);
std::string getString(std::string_view key, std::string_view def = "");
void setInt(std::string_view key, int value);
void setFloat(std::string_view key, float value);
void setString(std::string_view key, std::string_view value);
bool hasKey(std::string_view key);
void deleteKey(std::string_view key);
void deleteAll();
bool flush();

}  // namespace engine::SavedPrefs
