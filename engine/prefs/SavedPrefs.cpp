/*
 * Forwards each preference call to the PrefStore that store() fetches from the engine state, and
 * works out where the database file belongs. Nothing is cached here, so every call reaches the
 * store of the engine current at that moment.
 */
#include "engine/prefs/SavedPrefs.h"

#include <pwd.h>
#include <unistd.h>

#include <cstdlib>

#include "engine/core/Engine.h"

namespace engine::SavedPrefs {
namespace {

constexpr const char* kGameFolder = "racer";
constexpr const char* kFileName = "prefs.sqlite";

// An empty HOME counts as unset, and the user database is asked next. If that has no entry either,
// the result is an empty path, which makes defaultPath() relative to the working directory.
std::filesystem::path homeFolder() {
  const char* home = std::getenv("HOME");
  if (home && *home) return home;
  if (const passwd* pw = getpwuid(getuid()); pw && pw->pw_dir) return pw->pw_dir;
  return {};
}

}  // namespace

PrefStore& store() { return engineState<PrefStore>(); }

bool open(const std::filesystem::path& file) { return store().open(file); }
void openInMemory() { store().openInMemory(); }

std::filesystem::path defaultPath() {
  // A relative XDG_DATA_HOME is invalid and ignored, as the base-directory rules say.
  std::filesystem::path data;
  if (const char* xdg = std::getenv("XDG_DATA_HOME"); xdg && *xdg && xdg[0] == '/') {
    data = xdg;
  } else {
    data = homeFolder() / ".local" / "share";
  }
  // With XDG_DATA_HOME=/data this gives /data/racer/prefs.sqlite.
  return data / kGameFolder / kFileName;
}

// Adds no game folder, unlike defaultPath(): the given folder is used directly.
std::filesystem::path pathInDataDir(const std::filesystem::path& dir) { return dir / kFileName; }

int getInt(std::string_view key, int def) { return store().getInt(key, def); }
float getFloat(std::string_view key, float def) { return store().getFloat(key, def); }
std::string getString(std::string_view key, std::string_view def) { return store().getString(key, def); }
void setInt(std::string_view key, int value) { store().setInt(key, value); }
void setFloat(std::string_view key, float value) { store().setFloat(key, value); }
void setString(std::string_view key, std::string_view value) { store().setString(key, value); }
bool hasKey(std::string_view key) { return store().hasKey(key); }
void deleteKey(std::string_view key) { store().deleteKey(key); }
void deleteAll() { store().deleteAll(); }
bool flush() { return store().flush(); }

}  // namespace engine::SavedPrefs
