/*
 * Passes each entry through write(), which counts it and then, under the state mutex, hands it to
 * the registered captures, the console and the file. The functions for single levels only forward
 * to it. A LogCapture registers itself when built and unregisters when destroyed, and guards its
 * own list with a second mutex. Where both locks are held, the state's is taken first and the
 * capture's second; keep that order, or two threads could block each other.
 */
#include "engine/core/Log.h"

#include <spdlog/sinks/stdout_color_sinks.h>
#include <spdlog/spdlog.h>

#include <algorithm>
#include <array>
#include <atomic>
#include <cstdio>
#include <memory>

#include "engine/core/Object.h"

namespace engine {
namespace {

// The mutex guards the captures, the file and the console settings. The clock and the counts are
// atomic because setRunClock() and count() touch them without it. counts is indexed by the
// LogLevel value, so a new level needs a larger array.
struct LogState {
  std::mutex mutex;
  std::vector<LogCapture*> captures;
  std::shared_ptr<spdlog::logger> console;
  std::FILE* file = nullptr;
  std::atomic<double> clockSeconds{0};
  std::atomic<int> clockFrame{0};
  bool consoleEnabled = true;
  LogLevel consoleLevel = LogLevel::Info;
  std::array<std::atomic<std::uint64_t>, 4> counts{};
};

LogState& state() {
  static LogState* s = [] {
    auto* st = new LogState();  // never destroyed: worker threads may log at exit
    st->console = std::make_shared<spdlog::logger>(
        "racer", std::make_shared<spdlog::sinks::stderr_color_sink_mt>());
    st->console->set_pattern("[%H:%M:%S.%e] [%^%l%$] %v");
    // Lets every level through, because write() does the filtering with consoleLevel.
    st->console->set_level(spdlog::level::trace);
    return st;
  }();
  return *s;
}

spdlog::level::level_enum toSpd(LogLevel l) {
  switch (l) {
    case LogLevel::Info: return spdlog::level::info;
    case LogLevel::Warning: return spdlog::level::warn;
    case LogLevel::Error: return spdlog::level::err;
    case LogLevel::Exception: return spdlog::level::critical;
  }
  return spdlog::level::info;
}

}  // namespace

const char* toString(LogLevel level) {
  switch (level) {
    case LogLevel::Info: return "info";
    case LogLevel::Warning: return "warning";
    case LogLevel::Error: return "error";
    case LogLevel::Exception: return "exception";
  }
  return "?";
}

namespace log {

void write(LogLevel level, std::string_view message, const Object* context) {
  LogEntry e;
  e.level = level;
  e.message = std::string(message);
  if (context) {
    e.contextName = context->name();
    e.contextId = context->instanceId();
  }
  LogState& s = state();
  s.counts[static_cast<int>(level)]++;
  // Held until the last sink is done, so captures, console and file see entries in the same order.
  // The mutex is not recursive: nothing called from here on may log.
  std::lock_guard lock(s.mutex);
  for (LogCapture* c : s.captures) c->add(e);
  // Message "No clip" with a context named "Door" gives "No clip (Door)"; captures get the message
  // without the suffix.
  std::string line = e.contextName.empty() ? e.message : e.message + " (" + e.contextName + ")";
  if (s.consoleEnabled && level >= s.consoleLevel) s.console->log(toSpd(level), line);
  if (s.file) {
    // Flushed per entry, so the file holds everything up to a crash.
    std::fprintf(s.file, "[%.3f s, frame %d] [%s] %s\n", s.clockSeconds.load(), s.clockFrame.load(), toString(level),
                 line.c_str());
    std::fflush(s.file);
  }
}

void info(std::string_view m, const Object* c) { write(LogLevel::Info, m, c); }
void warning(std::string_view m, const Object* c) { write(LogLevel::Warning, m, c); }
void error(std::string_view m, const Object* c) { write(LogLevel::Error, m, c); }
void exception(const std::exception& e, const Object* c) { write(LogLevel::Exception, e.what(), c); }
void exception(std::string_view what, const Object* c) { write(LogLevel::Exception, what, c); }

void setConsoleLevel(LogLevel minimum) {
  std::lock_guard lock(state().mutex);
  state().consoleLevel = minimum;
}

void setConsoleEnabled(bool on) {
  std::lock_guard lock(state().mutex);
  state().consoleEnabled = on;
}

bool setFile(const std::string& path) {
  LogState& s = state();
  std::lock_guard lock(s.mutex);
  if (s.file) std::fclose(s.file);
  s.file = nullptr;
  if (path.empty()) return true;
  // Mode "w" empties an existing file. If opening fails, file stays null and write() skips this
  // sink.
  s.file = std::fopen(path.c_str(), "w");
  return s.file != nullptr;
}

void setRunClock(double seconds, int frame) {
  state().clockSeconds = seconds;
  state().clockFrame = frame;
}

std::uint64_t count(LogLevel level) { return state().counts[static_cast<int>(level)].load(); }

}  // namespace log

LogCapture::LogCapture() {
  std::lock_guard lock(state().mutex);
  state().captures.push_back(this);
}

// Waits for a write() in progress, so none can still reach this capture once it is off the list.
LogCapture::~LogCapture() {
  std::lock_guard lock(state().mutex);
  auto& v = state().captures;
  v.erase(std::remove(v.begin(), v.end(), this), v.end());
}

void LogCapture::add(const LogEntry& e) {
  std::lock_guard lock(mutex_);
  entries_.push_back(e);
}

// Returns a copy, which the caller can walk while other threads keep adding.
std::vector<LogEntry> LogCapture::entries() const {
  std::lock_guard lock(mutex_);
  return entries_;
}

std::vector<LogEntry> LogCapture::entries(LogLevel level) const {
  std::lock_guard lock(mutex_);
  std::vector<LogEntry> r;
  for (const auto& e : entries_)
    if (e.level == level) r.push_back(e);
  return r;
}

int LogCapture::count(LogLevel level, std::string_view text) const {
  std::lock_guard lock(mutex_);
  int n = 0;
  for (const auto& e : entries_)
    if (e.level == level && e.message.find(text) != std::string::npos) ++n;
  return n;
}

bool LogCapture::contains(std::string_view text) const {
  std::lock_guard lock(mutex_);
  for (const auto& e : entries_)
    if (e.message.find(text) != std::string::npos) return true;
  return false;
}

void LogCapture::clear() {
  std::lock_guard lock(mutex_);
  entries_.clear();
}

}  // namespace engine
