#pragma once
// The engine's log: information, warning, error and exception entries, each
// with an optional context object. Thread-safe. Sinks: console and file
// (spdlog) and captures that tests assert on.

#include <cstdint>
#include <exception>
#include <functional>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace engine {

class Object;

enum class LogLevel { Info = 0, Warning = 1, Error = 2, Exception = 3 };

struct LogEntry {
  LogLevel level = LogLevel::Info;
  std::string message;
  std::string contextName;      // name of the context object, empty when none
  std::uint64_t contextId = 0;  // instance id of the context object, 0 when none
};

namespace log {

void info(std::string_view message, const Object* context = nullptr);
void warning(std::string_view message, const Object* context = nullptr);
void error(std::string_view message, const Object* context = nullptr);
void exception(const std::exception& e, const Object* context = nullptr);
void exception(std::string_view what, const Object* context = nullptr);
void write(LogLevel level, std::string_view message, const Object* context = nullptr);

// Where entries go besides captures. Console is on by default; quiet mode
// (tests, benchmarks) keeps only warnings and worse on the console.
void setConsoleLevel(LogLevel minimum);
void setConsoleEnabled(bool on);
// Also writes every entry, of any level, to this file, started afresh: one
// line each, "[<run seconds> s, frame <n>] [<level>] <message>". False, and
// no file, when it cannot be opened; an empty path closes it.
bool setFile(const std::string& path);
// The run's clock the file lines carry (unscaled seconds and frame number),
// so that two runs on the simulated clock give the same lines. The engine
// sets it every frame.
void setRunClock(double seconds, int frame);

// Counts of entries by level since start-up (for reports).
std::uint64_t count(LogLevel level);

}  // namespace log

// Collects every entry written while it lives (on any thread). Nested captures
// each get every entry.
class LogCapture {
 public:
  LogCapture();
  ~LogCapture();
  LogCapture(const LogCapture&) = delete;
  LogCapture& operator=(const LogCapture&) = delete;

  std::vector<LogEntry> entries() const;
  // Entries of one level.
  std::vector<LogEntry> entries(LogLevel level) const;
  // Number of entries of this level whose message contains text.
  int count(LogLevel level, std::string_view text = {}) const;
  bool contains(std::string_view text) const;
  void clear();

  void add(const LogEntry& e);

 private:
  mutable std::mutex mutex_;
  std::vector<LogEntry> entries_;
};

const char* toString(LogLevel level);

}  // namespace engine
