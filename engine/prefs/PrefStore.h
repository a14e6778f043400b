#pragma once
// A persistent key-value store of int32, float32 and text values under text
// keys. Reads and writes go to memory at once; flush() writes every change
// since the last flush to one SQLite database in a single transaction, so a
// crash leaves either the old or the new store on disk. Main thread only.

#include <cstdint>
#include <filesystem>
#include <functional>
#include <map>
#include <set>
#include <string>
#include <string_view>
#include <variant>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace engine {

class PrefStore {
 public:
  // A new store is empty and in memory, as after openInMemory().
  PrefStore() = default;
  ~PrefStore();
  PrefStore(const PrefStore&) = delete;
  PrefStore& operator=(const PrefStore&) = delete;

  // Opens the database at `file` (creating its folders and the file) and
  // loads it, dropping whatever the store held. A file that SQLite reads as no
  // database or as corrupt is logged as an error, renamed to
  // "<file>.corrupt-<n>" and replaced by an empty one. Any other failure (an
  // I/O error, a full disk, no access) is logged and leaves the file as it is
  // for the next open. False when no usable database could be made: the store
  // then works in memory and flush() fails.
  bool open(const std::filesystem::path& file);
  // Empty store without a file: flush() succeeds without writing anything.
  void openInMemory();

  // A key that is missing or holds another type reads as the default.
  int getInt(std::string_view key, int defaultValue = 0) const;
  float getFloat(std::string_view key, float defaultValue = 0.0f) const;
  std::string getString(std::string_view key, std::string_view defaultValue = "") const;

  // Setting a key under another type replaces its old value.
  void setInt(std::string_view key, int value);
  void setFloat(std::string_view key, float value);
  void setString(std::string_view key, std::string_view value);

  bool hasKey(std::string_view key) const;
  void deleteKey(std::string_view key);
  void deleteAll();

  // Writes every change since the last flush in one transaction. On failure
  // logs an error, leaves the file as it was and keeps the changes pending.
  bool flush();
  // Whether there are changes that flush() has not written yet.
  bool dirty() const;

  // The database file; empty for an in-memory store.
  const std::filesystem::path& path() const { return path_; }
  // Every key, in byte order.
  std::vector<std::string> keys() const;

  using Value = std::variant<std::int32_t, float, std::string>;
  // Told of every write as it is made: the key and its new value, or null
  // for a deleted key (deleteAll tells each key it held). Loading a file is
  // no write. One listener; an empty function removes it.
  using WriteListener = std::function<void(std::string_view key, const Value* value)>;
  void setWriteListener(WriteListener listener) { writeListener_ = std::move(listener); }

 private:

  bool tryOpen(std::string& why, int& code);
  bool loadRows(std::string& why, int& code);
  void close();
  void setValue(std::string_view key, Value value);
  void markChanged(std::string_view key);

  std::map<std::string, Value, std::less<>> values_;
  // Keys set or deleted since the last flush; with clearAll_, rows to write
  // after emptying the table.
  std::set<std::string, std::less<>> changed_;
  bool clearAll_ = false;
  WriteListener writeListener_;

  std::filesystem::path path_;
  bool fileBacked_ = false;
  sqlite3* db_ = nullptr;
  sqlite3_stmt* upsert_ = nullptr;
  sqlite3_stmt* erase_ = nullptr;
  sqlite3_stmt* clear_ = nullptr;
};

}  // namespace engine
