/*
 * Checks the game's preference wrappers against the engine's store beneath them, first in memory
 * and then through a file. Values written through the wrappers are read back from the store
 * itself, so a wrapper that changed a key or a value would show. The file test opens a second
 * store on the same path to tell what has been flushed from what is still only in memory.
 */
#include "game/common/Prefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <filesystem>
#include <string>

#include "engine/core/Engine.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SavedPrefs.h"

using game::Prefs;
namespace fs = std::filesystem;

namespace {

fs::path freshFile(const std::string& name) {
  const char* data = std::getenv("XDG_DATA_HOME");
  // An empty XDG_DATA_HOME counts as unset and falls back to the temporary directory.
  fs::path dir = (data && *data ? fs::path(data) : fs::temp_directory_path()) / "startup_tests";
  fs::create_directories(dir);
  fs::path file = dir / (name + ".sqlite");
  fs::remove(file);
  return file;
}

// What a fresh reader of the file sees, i.e. what has been flushed.
int onDisk(const fs::path& file, const char* key) {
  engine::PrefStore disk;
  disk.open(file);
  // The -1 stands for a key that has not reached the file, so tests using this helper must not
  // store -1 themselves.
  return disk.getInt(key, -1);
}

TEST(Prefs, GetBoolIsTrueOnlyForTheInt1) {
  struct Case {
    const char* what;
    void (*store)();
    bool def;
    bool expected;
  };
  const Case cases[] = {
      {"3 means no here", [] { engine::SavedPrefs::setInt("k", 3); }, true, false},
      {"1", [] { engine::SavedPrefs::setInt("k", 1); }, false, true},
      {"0", [] { engine::SavedPrefs::setInt("k", 0); }, true, false},
      {"absent, def true", [] {}, true, true},
      {"absent, def false", [] {}, false, false},
      {"a float reads the default", [] { engine::SavedPrefs::setFloat("k", 1.0f); }, true, true},
  };
  for (const auto& c : cases) {
    // A new engine for each case; the absent cases need the "k" stored by earlier ones to be gone.
    engine::Engine eng;
    c.store();
    EXPECT_EQ(Prefs::GetBool("k", c.def), c.expected) << c.what;
  }
}

TEST(Prefs, WrappersPassStraightToTheStore) {
  engine::Engine eng;
  EXPECT_EQ(Prefs::GetInt("i", 7), 7);
  EXPECT_EQ(Prefs::GetFloat("f", 0.25f), 0.25f);
  EXPECT_EQ(Prefs::GetString("s", "dflt"), "dflt");
  Prefs::SetInt("i", 5, false);
  Prefs::SetFloat("f", 1.5f, false);
  Prefs::SetString("s", "text", false);
  Prefs::SetBool("yes", true, false);
  Prefs::SetBool("no", false, false);
  EXPECT_EQ(engine::SavedPrefs::getInt("i"), 5);
  EXPECT_EQ(engine::SavedPrefs::getFloat("f"), 1.5f);
  EXPECT_EQ(engine::SavedPrefs::getString("s"), "text");
  EXPECT_EQ(engine::SavedPrefs::getInt("yes", -1), 1);
  // The default of -1 tells a stored 0 from a missing key.
  EXPECT_EQ(engine::SavedPrefs::getInt("no", -1), 0);
  EXPECT_TRUE(Prefs::HasKey("yes"));
  Prefs::DeleteKey("yes");
  EXPECT_FALSE(Prefs::HasKey("yes"));
  Prefs::DeleteAll();
  EXPECT_FALSE(Prefs::HasKey("i"));
  EXPECT_FALSE(Prefs::HasKey("no"));
}

TEST(Prefs, AutoSaveFlushesAtOnce) {
  engine::Engine eng;
  const fs::path file = freshFile("autosave");
  ASSERT_TRUE(engine::SavedPrefs::open(file));
  Prefs::SetBool("later", true, false);
  EXPECT_EQ(engine::SavedPrefs::getInt("later"), 1);
  EXPECT_EQ(onDisk(file, "later"), -1);
  EXPECT_TRUE(engine::SavedPrefs::store().dirty());

  Prefs::SetBool("now", true, true);
  EXPECT_EQ(onDisk(file, "now"), 1);
  EXPECT_FALSE(engine::SavedPrefs::store().dirty());

  Prefs::SetInt("int", 9, true);
  EXPECT_EQ(onDisk(file, "int"), 9);
  Prefs::SetFloat("float", 2.0f, true);
  Prefs::SetString("text", "x", true);
  {
    // Its own scope closes this second reader before the deletion below is saved.
    engine::PrefStore disk;
    disk.open(file);
    EXPECT_EQ(disk.getFloat("float"), 2.0f);
    EXPECT_EQ(disk.getString("text"), "x");
  }
  Prefs::DeleteKey("int");
  // DeleteKey gets no save flag here, so the removal is written out explicitly before the file is
  // read.
  Prefs::Save();
  EXPECT_EQ(onDisk(file, "int"), -1);
}

}  // namespace
