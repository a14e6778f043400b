/*
 * Tests the preference store against real SQLite files, each test in its own temporary folder.
 * Most tests set values, flush, open the file again and compare, so both the values in memory and
 * those on disk are checked. Forked children stand in for other runs of the game, including one
 * killed in the middle of a flush. The last tests damage the file, lock it or inject faults
 * through FaultyVfs, and use LogCapture to check that the trouble is reported.
 */
#include "engine/prefs/PrefStore.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sqlite3.h>
#include <sys/wait.h>
#include <unistd.h>

#include <cfloat>
#include <cmath>
#include <cstring>
#include <fstream>
#include <iterator>
#include <limits>

#include "FaultyVfs.h"
#include "engine/core/Log.h"

namespace fs = std::filesystem;
using engine::LogCapture;
using engine::LogLevel;
using engine::PrefStore;

namespace {

class PrefStoreTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // mkdtemp replaces the XXXXXX in place, so it needs a writable buffer, and dir_ may be set
    // only after the call.
    std::string pattern = (fs::temp_directory_path() / "prefs-test-XXXXXX").string();
    ASSERT_NE(mkdtemp(pattern.data()), nullptr);
    dir_ = pattern;
    // The folder "sub" is not made here, so a successful open also shows that the store creates
    // missing folders.
    file_ = dir_ / "sub" / "prefs.sqlite";
  }
  void TearDown() override {
    std::error_code ec;
    fs::remove_all(dir_, ec);
  }

  static std::string readBytes(const fs::path& p) {
    std::ifstream in(p, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), {}};
  }
  static void writeBytes(const fs::path& p, const std::string& bytes, std::streamoff at = 0) {
    // Opening for both reading and writing keeps the existing bytes, so a write at an offset
    // changes just that range. This mode fails when the file is missing, and the second open then
    // creates it.
    std::fstream out(p, std::ios::binary | std::ios::in | std::ios::out);
    if (!out) out.open(p, std::ios::binary | std::ios::out);
    out.seekp(at);
    out.write(bytes.data(), static_cast<std::streamsize>(bytes.size()));
  }

  // Runs `body` in a child process that ends without any clean-up, as a
  // killed or crashed game would; returns its exit status.
  template <class F>
  static int inChild(F body) {
    pid_t pid = fork();
    // Objects local to the body are destroyed before it returns. _exit then skips exit handlers
    // and static destructors, so the child does not run the test program's own shutdown.
    if (pid == 0) _exit(body());
    int status = 0;
    waitpid(pid, &status, 0);
    // -1 stands for a child that did not exit by itself, such as one ended by a signal; it cannot
    // be mistaken for an exit status, which is 0 to 255.
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
  }

  fs::path dir_;
  fs::path file_;
};

enum class Kind { Int, Float, Text };

// One stored value and what all three getters must return for it. The "int" row stores 42, so
// getInt gives 42 while getFloat and getString give the defaults passed in, -1.5 and "def".
struct TypedCase {
  const char* name;
  Kind setAs;
  int expectInt;
  float expectFloat;
  const char* expectText;
};

TEST_F(PrefStoreTest, TypedReadsGiveTheDefaultForAnotherType) {
  const TypedCase cases[] = {
      {"int", Kind::Int, 42, -1.5f, "def"},
      {"float", Kind::Float, -7, 2.25f, "def"},
      {"text", Kind::Text, -7, -1.5f, "hello"},
  };
  // The first pass reads the values back from the live store, the second after a flush and a fresh
  // open, so the type must survive in the file too.
  for (bool reopen : {false, true}) {
    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    // Clears whatever the earlier pass may have left in the file.
    store.deleteAll();
    for (const auto& c : cases) {
      if (c.setAs == Kind::Int) store.setInt(c.name, 42);
      if (c.setAs == Kind::Float) store.setFloat(c.name, 2.25f);
      if (c.setAs == Kind::Text) store.setString(c.name, "hello");
    }
    if (reopen) {
      ASSERT_TRUE(store.flush());
      ASSERT_TRUE(store.open(file_));
    }
    for (const auto& c : cases) {
      SCOPED_TRACE(std::string(c.name) + (reopen ? " reopened" : ""));
      EXPECT_TRUE(store.hasKey(c.name));
      EXPECT_EQ(store.getInt(c.name, -7), c.expectInt);
      EXPECT_EQ(store.getFloat(c.name, -1.5f), c.expectFloat);
      EXPECT_EQ(store.getString(c.name, "def"), c.expectText);
    }
  }
  // Without a default argument, a missing key reads as zero or as an empty string.
  PrefStore store;
  store.openInMemory();
  EXPECT_EQ(store.getInt("missing"), 0);
  EXPECT_EQ(store.getFloat("missing"), 0.0f);
  EXPECT_EQ(store.getString("missing"), "");
  EXPECT_FALSE(store.hasKey("missing"));
}

TEST_F(PrefStoreTest, SettingUnderANewTypeReplacesTheValue) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  store.setInt("k", 3);
  store.setString("k", "three");
  // The key now holds text, so the integer getter returns its default and not the old 3.
  EXPECT_EQ(store.getInt("k", -1), -1);
  EXPECT_EQ(store.getString("k"), "three");
  store.setFloat("k", 3.5f);
  ASSERT_TRUE(store.flush());
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getString("k", "none"), "none");
  EXPECT_EQ(store.getFloat("k"), 3.5f);
  // Three sets under three types must leave one key, not one for each type.
  EXPECT_EQ(store.keys(), std::vector<std::string>{"k"});
}

TEST_F(PrefStoreTest, ExtremeValuesRoundTrip) {
  const int ints[] = {0, -1, std::numeric_limits<int>::min(), std::numeric_limits<int>::max()};
  const float floats[] = {0.1f, -0.0f, FLT_MAX, -FLT_MAX, FLT_TRUE_MIN,
                          std::numeric_limits<float>::infinity()};
  {
    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    // The loop bounds 4 and 6 must follow the sizes of the two arrays above.
    for (int i = 0; i < 4; ++i) store.setInt("i" + std::to_string(i), ints[i]);
    for (int i = 0; i < 6; ++i) store.setFloat("f" + std::to_string(i), floats[i]);
    // NaN is kept out of the array because SQLite turns a NaN bound as a double into NULL; the
    // store has to bring it back as NaN in spite of that.
    store.setFloat("nan", std::numeric_limits<float>::quiet_NaN());
    ASSERT_TRUE(store.flush());
  }
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  // The default of 1 is in neither array, so a lost key cannot pass for a stored value.
  for (int i = 0; i < 4; ++i) EXPECT_EQ(store.getInt("i" + std::to_string(i), 1), ints[i]);
  for (int i = 0; i < 6; ++i) {
    float got = store.getFloat("f" + std::to_string(i), 1.0f);
    // Bytes are compared because -0.0f == 0.0f is true, and a lost sign would otherwise go
    // unnoticed.
    EXPECT_EQ(std::memcmp(&got, &floats[i], sizeof got), 0) << i << ": " << got;
  }
  EXPECT_TRUE(std::isnan(store.getFloat("nan")));
}

TEST_F(PrefStoreTest, HasDeleteAndDeleteAll) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  for (const char* k : {"a", "b", "c"}) store.setInt(k, 1);
  ASSERT_TRUE(store.flush());
  EXPECT_FALSE(store.dirty());

  store.deleteKey("b");
  // Deleting a key that was never set must be harmless and leave the other keys alone.
  store.deleteKey("never-set");
  EXPECT_TRUE(store.dirty());
  EXPECT_FALSE(store.hasKey("b"));
  // The whole vector is compared, so the order of keys() counts as well.
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));
  ASSERT_TRUE(store.flush());
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.keys(), (std::vector<std::string>{"a", "c"}));

  // Keys set after deleteAll survive it in the same flush.
  store.deleteAll();
  EXPECT_TRUE(store.keys().empty());
  store.setString("z", "after");
  ASSERT_TRUE(store.flush());
  ASSERT_TRUE(store.open(file_));
  // Only "z" may be left: "a" and "c" were in the file before, so the flush has to write the
  // deletion, and write it before the new key.
  EXPECT_EQ(store.keys(), std::vector<std::string>{"z"});
  EXPECT_EQ(store.getString("z"), "after");
}

TEST_F(PrefStoreTest, OddKeysAndValuesRoundTrip) {
  // Covers the empty key, SQL quotes and parameter marks, text outside ASCII, spaces at the ends
  // and a very long key. The key with a NUL is built with its length, 3 + 1 + 6 = 10 bytes,
  // because a plain literal would stop at "nul".
  const std::string odd[] = {
      "",
      "it's",
      "\"quoted\"",
      "x'); DROP TABLE prefs; --",
      "?1 :name @p $v",
      "ключ",
      "日本語のキー",
      "🏎️ car",
      std::string("nul\0inside", 10),
      "  spaced  ",
      std::string(10000, 'k'),
  };
  {
    PrefStore store;
    ASSERT_TRUE(store.open(file_));
    // The value contains the key, so the same odd bytes are tested as a value too.
    for (const auto& k : odd) store.setString(k, k + "|value");
    ASSERT_TRUE(store.flush());
  }
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  // The count would fall short if two keys were merged, for example by cutting one at its NUL or
  // trimming spaces.
  EXPECT_EQ(store.keys().size(), std::size(odd));
  for (const auto& k : odd) {
    EXPECT_TRUE(store.hasKey(k)) << k.substr(0, 40);
    EXPECT_EQ(store.getString(k), k + "|value") << k.substr(0, 40);
  }
}

TEST_F(PrefStoreTest, InMemoryStoreFlushesWithoutAFile) {
  PrefStore store;
  store.openInMemory();
  store.setInt("a", 1);
  EXPECT_TRUE(store.dirty());
  // With no file to write, flush still succeeds and clears the dirty flag.
  EXPECT_TRUE(store.flush());
  EXPECT_FALSE(store.dirty());
  EXPECT_TRUE(store.path().empty());
  EXPECT_EQ(store.getInt("a"), 1);
}

TEST_F(PrefStoreTest, FlushedSurvivesANewProcessAndUnflushedDoesNot) {
  // Each failing step returns its own code, so the status tells which call went wrong in the
  // child.
  int status = inChild([this] {
    PrefStore store;
    if (!store.open(file_)) return 1;
    store.setInt("coins", 1500);
    store.setFloat("volume", 0.75f);
    store.setString("name", "Driver");
    store.setInt("gone", 1);
    if (!store.flush()) return 2;
    // The key is already in the file from the first flush, so this second flush has to remove a
    // saved row and not just forget a pending one.
    store.deleteKey("gone");
    if (!store.flush()) return 3;
    store.setInt("coins", 99);  // never flushed
    store.setInt("unsaved", 1);
    return 0;
  });
  ASSERT_EQ(status, 0);

  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(store.getInt("coins"), 1500);
  EXPECT_EQ(store.getFloat("volume"), 0.75f);
  EXPECT_EQ(store.getString("name"), "Driver");
  EXPECT_FALSE(store.hasKey("gone"));
  EXPECT_FALSE(store.hasKey("unsaved"));

  // And the other way round: what this process flushed, a new one reads.
  store.setInt("coins", 2000);
  ASSERT_TRUE(store.flush());
  // The store in this process stays open while the child reads, so a flush may not leave a lock
  // behind that shuts out other readers.
  EXPECT_EQ(inChild([this] {
              PrefStore reader;
              return reader.open(file_) && reader.getInt("coins") == 2000 ? 0 : 1;
            }),
            0);
}

TEST_F(PrefStoreTest, KilledDuringALargeFlushLeavesOldOrNewStore) {
  constexpr int kKeys = 4000;
  // The pipe is made before the fork so that both processes hold its ends.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  fs::path journal = file_;
  journal += "-journal";

  pid_t pid = fork();
  if (pid == 0) {
    close(ready[0]);
    PrefStore store;
    if (!store.open(file_)) _exit(1);
    // Every generation rewrites all keys; the parent kills one of them midway.
    for (int gen = 1; gen <= 200; ++gen) {
      store.setInt("gen", gen);
      // The letter follows the generation, 'b' for 1 and 'c' for 2, so text left from a
      // neighbouring generation shows up.
      std::string payload(500, static_cast<char>('a' + gen % 26));
      for (int i = 0; i < kKeys; ++i) {
        store.setInt("n" + std::to_string(i), gen);
        store.setString("s" + std::to_string(i), payload);
      }
      char g = static_cast<char>(gen);
      // Sent just before the flush. The byte for generation 2 therefore also proves that the flush
      // of generation 1 succeeded. At most 200 bytes are sent, which fit in the pipe, so the child
      // does not block once the parent stops reading.
      if (write(ready[1], &g, 1) != 1) _exit(2);
      if (!store.flush()) _exit(3);
    }
    _exit(0);
  }
  // The parent must drop its own write end, or the read below would wait forever if the child died
  // early.
  close(ready[1]);
  // Wait until generation 2's flush is under way (its journal exists), then kill.
  char g = 0;
  while (g < 2 && read(ready[0], &g, 1) == 1) {
  }
  // The loop that follows polls without sleeping to catch the journal while it exists. It also
  // ends when waitpid reports that the child has gone.
  bool sawJournal = false;
  int status = 0;
  while (!sawJournal && waitpid(pid, &status, WNOHANG) == 0) sawJournal = fs::exists(journal);
  kill(pid, SIGKILL);
  waitpid(pid, &status, 0);
  close(ready[0]);
  EXPECT_TRUE(sawJournal);
  // The child must have died by the signal; a normal exit would mean that no flush was
  // interrupted.
  ASSERT_TRUE(WIFSIGNALED(status));

  LogCapture capture;
  PrefStore store;
  // Opening has to cope with the journal left behind, from which SQLite restores the pages of the
  // unfinished transaction.
  ASSERT_TRUE(store.open(file_));
  EXPECT_EQ(capture.count(LogLevel::Error), 0);
  // Either generation is acceptable, so the expected values are derived from the one found, and
  // every other key must agree with it.
  int gen = store.getInt("gen");
  EXPECT_GE(gen, 1);
  std::string payload(500, static_cast<char>('a' + gen % 26));
  int mismatches = 0;
  for (int i = 0; i < kKeys; ++i) {
    if (store.getInt("n" + std::to_string(i)) != gen) ++mismatches;
    if (store.getString("s" + std::to_string(i)) != payload) ++mismatches;
  }
  EXPECT_EQ(mismatches, 0) << "torn store at generation " << gen;
  // One "n" and one "s" key per index plus "gen": 2 * 4000 + 1 = 8001.
  EXPECT_EQ(store.keys().size(), 2u * kKeys + 1);
}

TEST_F(PrefStoreTest, FailedFlushKeepsChangesForTheNextOne) {
  PrefStore store;
  ASSERT_TRUE(store.open(file_));
  store.setInt("a", 1);

  sqlite3* other = nullptr;
  ASSERT_EQ(sqlite3_open(file_.c_str(), &other), SQLITE_OK);
  // A second connection holds the exclusive lock, so the store's flush cannot write until the
  // rollback below.
  ASSERT_EQ(sqlite3_exec(other, "BEGIN EXCLUSIVE", nullptr, nullptr, nullptr), SQLITE_OK);
  {
    LogCapture capture;
    EXPECT_FALSE(store.flush());
    EXPECT_EQ(capture.count(LogLevel::Error, "Cannot save preferences"), 1);
  }
  EXPECT_TRUE(store.dirty());
  sqlite3_exec(other, "ROLLBACK", nullptr, nullptr, nullptr);
  sqlite3_close(other);

  // Nothing is set again in between, so this flush must write the change kept from the failed one.
  EXPECT_TRUE(store.flush());
  PrefStore reader;
  ASSERT_TRUE(reader.open(file_));
  EXPECT_EQ(reader.getInt("a"), 1);
}

struct CorruptCase {
  const char* name;
  bool garbageFile;  // else a valid store with damaged pages
};

TEST_F(PrefStoreTest, CorruptFileIsKeptAsideAndReplaced) {
  const CorruptCase cases[] = {{"garbage bytes", true}, {"damaged pages", false}};
  // The folder is not emptied between the cases, so the second corrupt file has to get the name
  // ending in 2 and may not replace the first.
  int n = 0;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    if (c.garbageFile) {
      fs::create_directories(file_.parent_path());
      std::string garbage;
      for (int i = 0; i < 3000; ++i) garbage.push_back(static_cast<char>((i * 7919 + 13) & 0xff));
      writeBytes(file_, garbage);
    } else {
      // The store goes out of scope before the pages are damaged, so no connection is open while
      // the bytes change.
      PrefStore store;
      ASSERT_TRUE(store.open(file_));
      for (int i = 0; i < 2000; ++i) store.setString("key" + std::to_string(i), std::string(100, 'v'));
      ASSERT_TRUE(store.flush());
    }
    // Overwrites 16384 bytes from offset 12288 on. The start of the file, with SQLite's header,
    // stays intact, so the damage lies beyond what a check of the header would see.
    if (!c.garbageFile) writeBytes(file_, std::string(4096 * 4, '\xa5'), 4096 * 3);
    std::string before = readBytes(file_);

    LogCapture capture;
    PrefStore store;
    EXPECT_TRUE(store.open(file_));
    EXPECT_EQ(capture.count(LogLevel::Error, "are corrupt"), 1);
    // Nothing is salvaged from a damaged file: the new store starts empty even if some pages were
    // still readable.
    EXPECT_TRUE(store.keys().empty());

    fs::path aside = file_;
    aside += ".corrupt-" + std::to_string(++n);
    ASSERT_TRUE(fs::exists(aside));
    EXPECT_EQ(readBytes(aside), before);

    store.setInt("fresh", 1);
    ASSERT_TRUE(store.flush());
    PrefStore reader;
    ASSERT_TRUE(reader.open(file_));
    EXPECT_EQ(reader.getInt("fresh"), 1);
    // Still the one error from opening; saving to the new file and reading it back add none.
    EXPECT_EQ(capture.count(LogLevel::Error), 1);
  }
}

// What the disk or the folder does at start-up, and what the store must do
// about it: only a file SQLite finds to be no database or damaged is set
// aside; after any other fault the file stays as it was and the next launch
// reads it again.
struct FaultCase {
  const char* name;
  bool existing;  // a store holding "name" = "Ana" is there first
  testing_vfs::Faults faults;
  bool folderInPlace;  // a folder where the file should be
  bool garbage;        // the file holds bytes that are no database
  bool opens;          // open() succeeds
  bool keepsName;      // "name" reads back in the faulty session
  bool flushes;        // a change in the faulty session is written
  const char* why;     // in the error logged in the faulty session
};

TEST_F(PrefStoreTest, FaultsLeaveTheFileForTheNextLaunchAndOnlyCorruptionIsSetAside) {
  using testing_vfs::Faults;
  // An existing store opens on a full disk or in a read-only folder because loading needs no
  // write; the fault appears at the flush. A new store has to be written at once, so there open
  // itself fails.
  const FaultCase cases[] = {
      {"EIO on the first read", true, Faults{.failedReads = 1}, false, false, false, false, false, "disk I/O error"},
      {"disk full, new store", false, Faults{.diskFull = true}, false, false, false, false, false, "is full"},
      {"disk full, existing store", true, Faults{.diskFull = true}, false, false, true, true, false, "is full"},
      {"read-only file", true, Faults{.readOnlyFile = true}, false, false, true, true, false, "readonly"},
      {"read-only folder, existing store", true, Faults{.readOnlyFolder = true}, false, false, true, true, false,
       "unable to open"},
      {"read-only folder, new store", false, Faults{.readOnlyFolder = true}, false, false, false, false, false,
       "unable to open"},
      {"a folder in the file's place", false, Faults{}, true, false, false, false, false, "unable to open"},
      {"not a database", false, Faults{}, false, true, true, false, true, "not a database"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.name);
    std::error_code ec;
    // Each case starts from an empty folder, so a file set aside gets the number 1 every time.
    fs::remove_all(file_.parent_path(), ec);
    fs::create_directories(file_.parent_path());
    if (c.existing) {
      PrefStore store;
      ASSERT_TRUE(store.open(file_));
      store.setString("name", "Ana");
      ASSERT_TRUE(store.flush());
    }
    if (c.folderInPlace) fs::create_directories(file_ / "inside");
    if (c.garbage) writeBytes(file_, std::string(3000, '\x5a'));
    // In the folder case there is no regular file to read, and for a new store there is none yet,
    // so both leave this empty.
    const std::string before = fs::is_regular_file(file_) ? readBytes(file_) : std::string();

    {
      // The layer matches paths as text, so the folder is given with its symbolic links resolved.
      // It is declared before the store, so the store is destroyed first, while the layer is still
      // registered.
      testing_vfs::FaultyVfs vfs(fs::canonical(dir_).string());
      vfs.faults = c.faults;
      LogCapture capture;
      PrefStore store;
      EXPECT_EQ(store.open(file_), c.opens);
      EXPECT_EQ(store.getString("name"), c.keepsName ? "Ana" : "");
      store.setInt("fresh", 1);
      EXPECT_EQ(store.flush(), c.flushes);
      EXPECT_EQ(store.getInt("fresh"), 1);  // the session goes on in memory
      bool explained = false;
      // The cause may be logged by open or by flush, so all errors of the session are searched.
      for (const auto& e : capture.entries(LogLevel::Error))
        explained = explained || e.message.find(c.why) != std::string::npos;
      EXPECT_TRUE(explained) << "no error says '" << c.why << "'";
    }

    fs::path aside = file_;
    aside += ".corrupt-1";
    EXPECT_EQ(fs::exists(aside), c.garbage);
    if (c.garbage) {
      EXPECT_TRUE(readBytes(aside) == before) << "the file set aside is not the old one";
    }
    if (c.folderInPlace) {
      EXPECT_TRUE(fs::is_directory(file_ / "inside"));
    }
    if (c.existing && !c.flushes) {
      EXPECT_TRUE(readBytes(file_) == before) << "the file changed";
    }

    // The next launch, with the fault gone, reads the file again.
    LogCapture capture;
    PrefStore next;
    // The folder in the file's place is real and not an injected fault, so it is still there and
    // this open fails too.
    EXPECT_EQ(next.open(file_), !c.folderInPlace);
    EXPECT_EQ(next.getString("name"), c.existing ? "Ana" : "");
    // The change is there only if the faulty session could write it, as in the garbage case, where
    // a new file took the old one's place.
    EXPECT_EQ(next.getInt("fresh"), c.flushes ? 1 : 0);
    EXPECT_EQ(capture.count(LogLevel::Error), c.folderInPlace ? 1 : 0);
  }
}

TEST_F(PrefStoreTest, UnusablePathFailsWithoutCrashing) {
  // A plain file where the folder should be.
  fs::create_directories(dir_);
  // The store's path runs through "sub", so with a file of that name its folder can neither be
  // created nor entered.
  writeBytes(dir_ / "sub", "not a folder");
  LogCapture capture;
  PrefStore store;
  EXPECT_FALSE(store.open(file_));
  EXPECT_GE(capture.count(LogLevel::Error), 1);
  // Values can still be set and read in memory after a failed open, but flush must go on reporting
  // failure, so the caller knows that nothing is saved.
  store.setInt("a", 1);
  EXPECT_EQ(store.getInt("a"), 1);
  EXPECT_FALSE(store.flush());
}

}  // namespace
