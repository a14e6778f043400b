/*
 * Keeps preferences in a map in memory and mirrors them to a SQLite table. Opening goes through
 * tryOpen, which configures and checks the database, loads its rows into values_ and prepares the
 * three write statements; a damaged file is moved aside and the attempt repeated once. Setters and
 * deletes touch only memory and note the key in changed_, or set clearAll_, and flush() turns
 * those notes into one transaction. Notes are dropped only after a commit, so a failed flush can
 * be repeated.
 */
#include "engine/prefs/PrefStore.h"

#include <sqlite3.h>

#include <cfloat>
#include <cmath>
#include <limits>
#include <system_error>

#include "engine/core/Log.h"

namespace engine {
namespace {

namespace fs = std::filesystem;

static_assert(sizeof(int) == sizeof(std::int32_t), "preference ints are 32-bit");

// Stored next to each value, because SQLite turns a NaN into NULL and its own
// storage classes could not tell a float NaN from a missing value.
enum ValueType : int { kTypeInt = 1, kTypeFloat = 2, kTypeText = 3 };

// Another process holding the file (a second copy of the game, a tool) makes
// a flush fail after this long rather than stall the frame.
constexpr int kBusyTimeoutMs = 100;

// The value column has no declared type, so SQLite stores what is bound without converting it, and
// loadRows can compare the storage class with the type tag.
const char* kCreateTable =
    "CREATE TABLE IF NOT EXISTS prefs ("
    "key TEXT PRIMARY KEY NOT NULL, type INTEGER NOT NULL, value) WITHOUT ROWID";

std::string describe(const fs::path& p) { return "'" + p.string() + "'"; }

// Rollback journal with full syncs: a commit is atomic and durable, and a
// hot journal left by a crash is rolled back by the next open.
bool configure(sqlite3* db, std::string& why, int& code) {
  // SQLite reads the file lazily, so a file that is no database usually fails at these first
  // statements rather than at sqlite3_open_v2.
  for (const char* sql : {"PRAGMA journal_mode=DELETE", "PRAGMA synchronous=FULL"}) {
    code = sqlite3_exec(db, sql, nullptr, nullptr, nullptr);
    if (code != SQLITE_OK) {
      why = sqlite3_errmsg(db);
      return false;
    }
  }
  // quick_check answers with a row reading "ok" or with rows describing damage. Only the first row
  // matters here, and its text decides whether code becomes SQLITE_OK or SQLITE_CORRUPT, the value
  // that makes open() set the file aside.
  sqlite3_stmt* check = nullptr;
  code = sqlite3_prepare_v2(db, "PRAGMA quick_check", -1, &check, nullptr);
  if (code == SQLITE_OK) {
    code = sqlite3_step(check);
    if (code == SQLITE_ROW) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(check, 0));
      std::string result = text ? text : "";
      if (result == "ok") {
        code = SQLITE_OK;
      } else {
        code = SQLITE_CORRUPT;
        why = "integrity check failed: " + result;
      }
    } else {
      why = sqlite3_errmsg(db);
    }
  } else {
    why = sqlite3_errmsg(db);
  }
  sqlite3_finalize(check);
  if (code != SQLITE_OK) return false;

  code = sqlite3_exec(db, kCreateTable, nullptr, nullptr, nullptr);
  if (code != SQLITE_OK) {
    why = sqlite3_errmsg(db);
    return false;
  }
  return true;
}

// Steps a statement that returns no rows and resets it for the next use.
bool runOnce(sqlite3_stmt* stmt) {
  // The reset makes the statement ready for new bindings, which SQLite refuses on one that is
  // still running. The verdict comes from the step: SQLITE_DONE means it ran to its end.
  int rc = sqlite3_step(stmt);
  sqlite3_reset(stmt);
  sqlite3_clear_bindings(stmt);
  return rc == SQLITE_DONE;
}

// The key is parameter 1 in both the upsert and the erase statement, so one helper serves both.
bool bindKey(sqlite3_stmt* stmt, std::string_view key) {
  // SQLITE_TRANSIENT: SQLite copies the bytes, the view may not outlive the call.
  return sqlite3_bind_text64(stmt, 1, key.data(), key.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
         SQLITE_OK;
}

// First free "<file>.corrupt-<n>".
fs::path asidePath(const fs::path& file) {
  for (int n = 1;; ++n) {
    fs::path candidate = file;
    candidate += ".corrupt-" + std::to_string(n);
    std::error_code ec;
    // A failed existence check counts as taken, so the search goes on to the next number. With
    // "p.corrupt-1" present, "p.corrupt-2" is returned.
    if (!fs::exists(candidate, ec) && !ec) return candidate;
    if (n > 10000) return candidate;  // give up searching; rename reports the clash
  }
}

}  // namespace

// Closes without flushing: changes still pending are lost with the object.
PrefStore::~PrefStore() { close(); }

void PrefStore::close() {
  // Statements go before the connection, because sqlite3_close refuses to close while any are
  // left. Finalizing null does nothing, so close() may be called repeatedly or on a half-opened
  // store.
  sqlite3_finalize(upsert_);
  sqlite3_finalize(erase_);
  sqlite3_finalize(clear_);
  upsert_ = erase_ = clear_ = nullptr;
  if (db_) sqlite3_close(db_);
  db_ = nullptr;
}

// Drops pending changes without writing them and without telling the listener, which stays
// installed.
void PrefStore::openInMemory() {
  close();
  values_.clear();
  changed_.clear();
  clearAll_ = false;
  path_.clear();
  fileBacked_ = false;
}

bool PrefStore::open(const fs::path& file) {
  openInMemory();
  // Set before the attempt, so that after a failed open flush() reports an error instead of
  // succeeding as a plain in-memory store would.
  path_ = file;
  fileBacked_ = true;

  std::error_code ec;
  // A bare file name has no parent and skips this, leaving ec clear; folders that already exist
  // are no error either.
  if (file.has_parent_path()) fs::create_directories(file.parent_path(), ec);
  if (ec) {
    log::error("Cannot create the folder for saved preferences " + describe(file.parent_path()) +
               ": " + ec.message());
    return false;
  }

  std::string why;
  int code = SQLITE_OK;
  if (tryOpen(why, code)) return true;

  // Only a file SQLite has read and found to be no database, or damaged, is
  // set aside. Anything else (an I/O error, a full disk, a file or folder that
  // cannot be written, a folder in the file's place) says nothing about the
  // saved values, so the file stays as it is and the next launch tries again.
  const int primary = code & 0xff;
  // The low byte of an extended result code is its primary code: SQLITE_CORRUPT_VTAB is 267, and
  // 267 & 0xff is 11, SQLITE_CORRUPT.
  if (primary != SQLITE_NOTADB && primary != SQLITE_CORRUPT) {
    log::error("Cannot open saved preferences " + describe(file) + " (" + why +
               "); this session keeps its preferences in memory and leaves the file as it is");
    return false;
  }

  fs::path aside = asidePath(file);
  // The failed tryOpen has already closed its connection, so nothing here still holds the file
  // being renamed.
  fs::rename(file, aside, ec);
  if (ec) {
    log::error("Saved preferences " + describe(file) + " are corrupt (" + why +
               ") and cannot be moved aside: " + ec.message());
    return false;
  }
  // A journal left next to the old file would be rolled into the new one.
  for (const char* suffix : {"-journal", "-wal", "-shm"}) {
    fs::path side = file;
    side += suffix;
    if (!fs::exists(side, ec)) continue;
    fs::path sideAside = aside;
    sideAside += suffix;
    fs::rename(side, sideAside, ec);
    if (ec) fs::remove(side, ec);
  }
  log::error("Saved preferences " + describe(file) + " are corrupt (" + why + "); kept as " +
             describe(aside) + ", starting with empty preferences");

  // The old file is out of the way, so this attempt creates an empty database under the original
  // name.
  if (tryOpen(why, code)) return true;
  log::error("Cannot create saved preferences " + describe(file) + ": " + why);
  return false;
}

bool PrefStore::tryOpen(std::string& why, int& code) {
  // SQLite usually hands back a connection even when opening fails. It carries the error message
  // and still has to be closed, which the failure branch at the end does; db_ is null only when
  // there was no memory for it.
  code = sqlite3_open_v2(path_.c_str(), &db_, SQLITE_OPEN_READWRITE | SQLITE_OPEN_CREATE, nullptr);
  bool ok = code == SQLITE_OK;
  if (!ok) why = db_ ? sqlite3_errmsg(db_) : sqlite3_errstr(code);
  if (ok) {
    // Set first, so that the statements in configure() already wait for a lock held by another
    // process.
    sqlite3_busy_timeout(db_, kBusyTimeoutMs);
    ok = configure(db_, why, code) && loadRows(why, code);
  }
  if (ok) {
    const char* statements[] = {
        "INSERT OR REPLACE INTO prefs (key, type, value) VALUES (?1, ?2, ?3)",
        "DELETE FROM prefs WHERE key = ?1",
        "DELETE FROM prefs",
    };
    // Must stay in the same order as the SQL texts above, since the loop pairs them by index.
    sqlite3_stmt** targets[] = {&upsert_, &erase_, &clear_};
    for (int i = 0; i < 3 && ok; ++i) {
      code = sqlite3_prepare_v2(db_, statements[i], -1, targets[i], nullptr);
      ok = code == SQLITE_OK;
      if (!ok) why = sqlite3_errmsg(db_);
    }
  }
  // loadRows may have added some rows before failing, so the map is emptied too. path_ and
  // fileBacked_ stay as open() set them.
  if (!ok) {
    close();
    values_.clear();
  }
  return ok;
}

// Fills values_ directly rather than through setValue, so loaded rows are neither marked as
// changed nor reported to the listener.
bool PrefStore::loadRows(std::string& why, int& code) {
  sqlite3_stmt* select = nullptr;
  code = sqlite3_prepare_v2(db_, "SELECT key, type, value FROM prefs", -1, &select, nullptr);
  if (code != SQLITE_OK) {
    why = sqlite3_errmsg(db_);
    return false;
  }
  int skipped = 0;
  while ((code = sqlite3_step(select)) == SQLITE_ROW) {
    const auto* keyText = reinterpret_cast<const char*>(sqlite3_column_text(select, 0));
    // The byte count is passed along so that a key containing a zero byte is not cut short.
    std::string key(keyText ? keyText : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 0)));
    int type = sqlite3_column_int(select, 1);
    // Asked before the value is fetched, because fetching may convert it and the reported storage
    // class is then undefined.
    int storage = sqlite3_column_type(select, 2);
    if (type == kTypeInt && storage == SQLITE_INTEGER) {
      sqlite3_int64 v = sqlite3_column_int64(select, 2);
      // An integer such as 2147483648 does not fit 32 bits; it falls through to the skipped count
      // instead of wrapping.
      if (v >= std::numeric_limits<std::int32_t>::min() &&
          v <= std::numeric_limits<std::int32_t>::max()) {
        values_.emplace(std::move(key), static_cast<std::int32_t>(v));
        continue;
      }
    } else if (type == kTypeFloat && storage == SQLITE_NULL) {
      values_.emplace(std::move(key), std::numeric_limits<float>::quiet_NaN());
      continue;
    } else if (type == kTypeFloat && (storage == SQLITE_FLOAT || storage == SQLITE_INTEGER)) {
      // Infinities are kept, while a finite 1e39, above the float limit of about 3.4e38, is
      // skipped.
      double v = sqlite3_column_double(select, 2);
      // Converting a finite double beyond float range is undefined.
      if (!std::isfinite(v) || std::fabs(v) <= FLT_MAX) {
        values_.emplace(std::move(key), static_cast<float>(v));
        continue;
      }
    } else if (type == kTypeText && storage == SQLITE_TEXT) {
      const auto* text = reinterpret_cast<const char*>(sqlite3_column_text(select, 2));
      std::string value(text ? text : "", static_cast<std::size_t>(sqlite3_column_bytes(select, 2)));
      values_.emplace(std::move(key), std::move(value));
      continue;
    }
    // A skipped row remains in the table until a flush writes the same key or clears everything.
    ++skipped;
  }
  if (code != SQLITE_DONE) why = sqlite3_errmsg(db_);
  sqlite3_finalize(select);
  if (code != SQLITE_DONE) return false;
  // The loop ends with SQLITE_DONE, which is not SQLITE_OK, so code is normalised for the caller.
  code = SQLITE_OK;
  if (skipped > 0)
    log::warning("Ignored " + std::to_string(skipped) + " unreadable entries in saved preferences " +
                 describe(path_));
  return true;
}

int PrefStore::getInt(std::string_view key, int defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  // No conversion between types: a key holding the float 3 reads as the default here.
  const auto* v = std::get_if<std::int32_t>(&it->second);
  return v ? *v : defaultValue;
}

float PrefStore::getFloat(std::string_view key, float defaultValue) const {
  auto it = values_.find(key);
  if (it == values_.end()) return defaultValue;
  const auto* v = std::get_if<float>(&it->second);
  return v ? *v : defaultValue;
}

std::string PrefStore::getString(std::string_view key, std::string_view defaultValue) const {
  auto it = values_.find(key);
  if (it != values_.end()) {
    if (const auto* v = std::get_if<std::string>(&it->second)) return *v;
  }
  return std::string(defaultValue);
}

void PrefStore::setInt(std::string_view key, int value) { setValue(key, static_cast<std::int32_t>(value)); }
void PrefStore::setFloat(std::string_view key, float value) { setValue(key, value); }
void PrefStore::setString(std::string_view key, std::string_view value) {
  setValue(key, std::string(value));
}

// All setters end here. Writing an equal value still marks the key as changed and calls the
// listener.
void PrefStore::setValue(std::string_view key, Value value) {
  auto it = values_.find(key);
  if (it == values_.end())
    it = values_.emplace(std::string(key), std::move(value)).first;
  else
    it->second = std::move(value);
  markChanged(key);
  // Called last, when the store already holds the new value; the pointer refers to the entry in
  // values_, not to a copy.
  if (writeListener_) writeListener_(key, &it->second);
}

void PrefStore::markChanged(std::string_view key) {
  // Only the key is noted. flush() looks up the value at that time, so setting a key five times
  // between flushes writes one row.
  if (changed_.find(key) == changed_.end()) changed_.emplace(key);
}

bool PrefStore::hasKey(std::string_view key) const { return values_.find(key) != values_.end(); }

void PrefStore::deleteKey(std::string_view key) {
  auto it = values_.find(key);
  // Deleting a missing key changes nothing: the store stays clean and the listener is not called.
  if (it == values_.end()) return;
  values_.erase(it);
  markChanged(key);
  if (writeListener_) writeListener_(key, nullptr);
}

void PrefStore::deleteAll() {
  // The listener runs while the keys are still present, and it must not delete any, as this loop
  // is walking the map.
  if (writeListener_)
    for (const auto& [key, value] : values_) writeListener_(key, nullptr);
  values_.clear();
  // Emptying the table covers all earlier changes. Set a, deleteAll, set b leaves only b here, and
  // flush() clears the table before writing b.
  changed_.clear();
  clearAll_ = true;
}

bool PrefStore::dirty() const { return clearAll_ || !changed_.empty(); }

std::vector<std::string> PrefStore::keys() const {
  std::vector<std::string> result;
  result.reserve(values_.size());
  for (const auto& [key, value] : values_) result.push_back(key);
  return result;
}

bool PrefStore::flush() {
  if (!dirty()) return true;
  if (!fileBacked_) {
    changed_.clear();
    clearAll_ = false;
    return true;
  }
  if (!db_) {
    log::error("Cannot save preferences: " + describe(path_) + " is not open");
    return false;
  }

  // IMMEDIATE takes the write lock at the start, so a competing process makes this statement fail
  // rather than one halfway through.
  bool ok = sqlite3_exec(db_, "BEGIN IMMEDIATE", nullptr, nullptr, nullptr) == SQLITE_OK;
  if (ok && clearAll_) ok = runOnce(clear_);
  for (auto key = changed_.begin(); ok && key != changed_.end(); ++key) {
    auto it = values_.find(*key);
    // A changed key without a value was deleted. It may never have reached the file, but a DELETE
    // that matches no row still succeeds.
    if (it == values_.end()) {
      ok = bindKey(erase_, *key) && runOnce(erase_);
      continue;
    }
    ok = bindKey(upsert_, *key);
    if (const auto* i = std::get_if<std::int32_t>(&it->second)) {
      ok = ok && sqlite3_bind_int(upsert_, 2, kTypeInt) == SQLITE_OK &&
           sqlite3_bind_int(upsert_, 3, *i) == SQLITE_OK;
    } else if (const auto* f = std::get_if<float>(&it->second)) {
      // Every float fits a double exactly, so the value survives the round trip. A NaN is stored
      // as NULL and recognised on loading by its type tag.
      ok = ok && sqlite3_bind_int(upsert_, 2, kTypeFloat) == SQLITE_OK &&
           sqlite3_bind_double(upsert_, 3, static_cast<double>(*f)) == SQLITE_OK;
    } else {
      const auto& s = std::get<std::string>(it->second);
      ok = ok && sqlite3_bind_int(upsert_, 2, kTypeText) == SQLITE_OK &&
           sqlite3_bind_text64(upsert_, 3, s.data(), s.size(), SQLITE_TRANSIENT, SQLITE_UTF8) ==
               SQLITE_OK;
    }
    ok = ok && runOnce(upsert_);
    // If a bind failed, runOnce was not reached, so the half-bound statement is cleaned here for
    // the next flush.
    if (!ok) {
      sqlite3_reset(upsert_);
      sqlite3_clear_bindings(upsert_);
    }
  }
  if (ok) ok = sqlite3_exec(db_, "COMMIT", nullptr, nullptr, nullptr) == SQLITE_OK;

  if (!ok) {
    // Copied before the rollback, which would overwrite the connection's message.
    std::string why = sqlite3_errmsg(db_);
    // Autocommit is on when no transaction is open, either because BEGIN failed or because SQLite
    // already rolled back by itself; a ROLLBACK would then be an error.
    if (!sqlite3_get_autocommit(db_)) sqlite3_exec(db_, "ROLLBACK", nullptr, nullptr, nullptr);
    log::error("Cannot save preferences to " + describe(path_) + ": " + why);
    return false;
  }
  changed_.clear();
  clearAll_ = false;
  return true;
}

}  // namespace engine
