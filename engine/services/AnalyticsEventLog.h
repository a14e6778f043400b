#pragma once
// Appends lines to a file on a thread of its own, so that a caller on the main
// thread only takes a short lock to queue a line and never waits for the disk.

#include <condition_variable>
#include <deque>
#include <filesystem>
#include <mutex>
#include <string>
#include <thread>

namespace engine {

class AnalyticsEventLog {
 public:
  AnalyticsEventLog() = default;
  ~AnalyticsEventLog();  // writes what is queued, then stops
  AnalyticsEventLog(const AnalyticsEventLog&) = delete;
  AnalyticsEventLog& operator=(const AnalyticsEventLog&) = delete;

  // Lines queued after this go to the new file; the folder is made if missing.
  void setPath(const std::filesystem::path& file);
  std::filesystem::path path() const;

  // Any thread. `line` has no newline of its own.
  void append(std::string line);

  // Waits until every queued line is written, at most `timeoutSeconds` (real
  // time). Returns whether the queue emptied.
  bool flush(double timeoutSeconds = 10.0);

 private:
  struct Line {
    std::filesystem::path file;
    std::string text;
  };
  void writerLoop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable drained_;
  std::filesystem::path path_;
  std::deque<Line> lines_;
  bool writing_ = false;
  bool stopping_ = false;
  std::thread writer_;
};

}  // namespace engine
