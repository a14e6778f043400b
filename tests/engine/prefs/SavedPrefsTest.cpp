/*
 * Checks the preference functions from path to disk: the file location comes from the environment,
 * typed values go through free functions to one store, and a file carries them from one engine to
 * the next. Tests that touch values create an Engine first, since a new engine starts with an
 * empty store in memory. Values reach a later engine when the store is opened on a file, flushed,
 * and opened on that file again.
 */
#include "engine/prefs/SavedPrefs.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <optional>

#include "engine/core/Engine.h"

namespace fs = std::filesystem;
namespace SavedPrefs = engine::SavedPrefs;

namespace {

// Sets an environment variable for one scope (tests run on one thread).
class ScopedEnv {
 public:
  ScopedEnv(const char* name, const char* value) : name_(name) {
    // Copied before setenv or unsetenv runs, as either may invalidate the pointer from getenv.
    if (const char* old = std::getenv(name)) old_ = old;
    if (value)
      setenv(name, value, 1);
    else
      unsetenv(name);
  }
  ~ScopedEnv() {
    if (old_)
      setenv(name_, old_->c_str(), 1);
    else
      unsetenv(name_);
  }

 private:
  // Not copied, so the name must outlive the guard; string literals do.
  const char* name_;
  // Empty means the variable was unset, so the destructor unsets it again.
  std::optional<std::string> old_;
};

struct PathCase {
  const char* xdg;
  const char* home;
  const char* expected;
};

TEST(SavedPrefs, DefaultPathFollowsTheDataHome) {
  // An empty or relative XDG_DATA_HOME counts as unset, and the path falls back to HOME.
  const PathCase cases[] = {
      {"/data/xdg", "/home/p", "/data/xdg/racer/prefs.sqlite"},
      {nullptr, "/home/p", "/home/p/.local/share/racer/prefs.sqlite"},
      {"", "/home/p", "/home/p/.local/share/racer/prefs.sqlite"},
      {"relative/dir", "/home/p", "/home/p/.local/share/racer/prefs.sqlite"},
  };
  for (const auto& c : cases) {
    ScopedEnv xdg("XDG_DATA_HOME", c.xdg);
    ScopedEnv home("HOME", c.home);
    EXPECT_EQ(SavedPrefs::defaultPath(), fs::path(c.expected)) << (c.xdg ? c.xdg : "(unset)");
  }
  EXPECT_EQ(SavedPrefs::pathInDataDir("/tmp/d"), fs::path("/tmp/d/prefs.sqlite"));
}

TEST(SavedPrefs, FunctionsReachTheOneStore) {
  engine::Engine eng;
  SavedPrefs::setInt("TotalScores", 150);
  SavedPrefs::setFloat("Music", 0.5f);
  SavedPrefs::setString("PlayerName", "Ace");
  EXPECT_EQ(SavedPrefs::store().getInt("TotalScores"), 150);
  EXPECT_EQ(SavedPrefs::getFloat("Music"), 0.5f);
  EXPECT_EQ(SavedPrefs::getString("PlayerName"), "Ace");
  EXPECT_EQ(SavedPrefs::getInt("Missing", 3), 3);
  SavedPrefs::deleteKey("Music");
  EXPECT_FALSE(SavedPrefs::hasKey("Music"));
  EXPECT_TRUE(SavedPrefs::flush());
  eng.scenes().registerScene("Next", [](engine::Scene&) {});
  eng.scenes().loadScene("Next");
  eng.step();
  EXPECT_EQ(SavedPrefs::getInt("TotalScores"), 150) << "the store outlives the scene";
  SavedPrefs::deleteAll();
  EXPECT_TRUE(SavedPrefs::store().keys().empty());
}

TEST(SavedPrefs, OpensInTheDataFolder) {
  // mkdtemp replaces the X's in place, so the string then names the real directory.
  std::string pattern = (fs::temp_directory_path() / "savedprefs-XXXXXX").string();
  ASSERT_NE(mkdtemp(pattern.data()), nullptr);
  fs::path file = SavedPrefs::pathInDataDir(fs::path(pattern) / "data");
  {
    engine::Engine eng;
    ASSERT_TRUE(SavedPrefs::open(file));
    SavedPrefs::setInt("Level2", 3);
    ASSERT_TRUE(SavedPrefs::flush());
  }
  {
    engine::Engine eng;
    EXPECT_FALSE(SavedPrefs::hasKey("Level2")) << "a new engine starts with an empty store in memory";
    ASSERT_TRUE(SavedPrefs::open(file));
    EXPECT_EQ(SavedPrefs::getInt("Level2"), 3);
    EXPECT_EQ(SavedPrefs::store().path(), file);
  }
  fs::remove_all(pattern);
}

}  // namespace
