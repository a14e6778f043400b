#pragma once
// Helpers for the garage tests: a file-backed preference store per case, what
// reached the disk, and device memory posed for one scope.

#include <gtest/gtest.h>

#include <cctype>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

#include "engine/core/Application.h"
#include "engine/prefs/PrefStore.h"
#include "engine/prefs/SavedPrefs.h"

namespace garage_test {

// Stands for "the key is not stored" in expected values.
inline constexpr int kAbsent = -999999;

struct IntPref {
  std::string key;
  int value;
};

inline void expectInts(const engine::PrefStore& store, const std::vector<IntPref>& prefs) {
  for (const auto& p : prefs) {
    if (p.value == kAbsent)
      EXPECT_FALSE(store.hasKey(p.key)) << p.key;
    else
      EXPECT_EQ(store.getInt(p.key, kAbsent), p.value) << p.key;
  }
}
inline void expectInts(const std::vector<IntPref>& prefs) { expectInts(engine::SavedPrefs::store(), prefs); }

// The current engine's store on a fresh file of its own.
class ScopedFileStore {
 public:
  explicit ScopedFileStore(const std::string& name) {
    const char* data = std::getenv("XDG_DATA_HOME");
    std::filesystem::path dir = std::filesystem::path(data && *data ? data : "/tmp") / "garage-tests";
    std::string file;
    for (char ch : name) file += std::isalnum(static_cast<unsigned char>(ch)) ? ch : '_';
    path_ = dir / (file + ".sqlite");
    std::filesystem::create_directories(dir);
    std::filesystem::remove(path_);
    engine::SavedPrefs::open(path_);
  }
  ScopedFileStore(const ScopedFileStore&) = delete;
  ScopedFileStore& operator=(const ScopedFileStore&) = delete;

  const std::filesystem::path& path() const { return path_; }

  // What a new process would read.
  std::vector<std::string> diskKeys() const { return reopen()->keys(); }
  int diskInt(const std::string& key, int def = kAbsent) const { return reopen()->getInt(key, def); }
  std::string diskString(const std::string& key) const { return reopen()->getString(key, "(absent)"); }
  void expectOnDisk(const std::vector<IntPref>& prefs) const { expectInts(*reopen(), prefs); }

  // Leaves one write unflushed; flushed() tells later whether a flush came.
  void markUnflushed() { engine::SavedPrefs::setInt(kProbe, 1); }
  bool flushed() const { return diskInt(kProbe, 0) == 1; }

 private:
  static constexpr const char* kProbe = "garage-test-probe";
  std::unique_ptr<engine::PrefStore> reopen() const {
    auto s = std::make_unique<engine::PrefStore>();
    s->open(path_);
    return s;
  }
  std::filesystem::path path_;
};

// Poses the current engine's device with this much system memory.
inline void poseMemory(int megabytes) { engine::Device::mutableFacts().systemMemoryMB = megabytes; }

}  // namespace garage_test
