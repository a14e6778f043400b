#pragma once
// A SQLite file layer over the default one that fails the way a sick disk or
// a locked-down folder does, for the store's fault tests. While installed it is
// the default, so every connection opened without a named layer goes through
// it; the faults hit only files under `folder`.

#include <sqlite3.h>

#include <string>

namespace testing_vfs {

struct Faults {
  int failedReads = 0;         // the next reads of a database file fail with EIO
  bool diskFull = false;       // every write fails as on a full disk
  bool readOnlyFile = false;   // the database file opens for reading only
  bool readOnlyFolder = false; // no new file can be made, none removed
};

class FaultyVfs {
 public:
  explicit FaultyVfs(std::string folder);
  ~FaultyVfs();
  FaultyVfs(const FaultyVfs&) = delete;
  FaultyVfs& operator=(const FaultyVfs&) = delete;

  Faults faults;
};

}  // namespace testing_vfs
