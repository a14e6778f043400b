/*
 * Queues lines under a mutex and lets one writer thread take them in batches and append them to
 * their files. wake_ tells the writer of new lines or of the stop, and drained_ tells flush() that
 * nothing is left.
 */
#include "engine/services/AnalyticsEventLog.h"

#include <chrono>
#include <fstream>
#include <system_error>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

AnalyticsEventLog::~AnalyticsEventLog() {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  if (writer_.joinable()) writer_.join();
}

void AnalyticsEventLog::setPath(const std::filesystem::path& file) {
  std::lock_guard<std::mutex> hold(mutex_);
  path_ = file;
}

std::filesystem::path AnalyticsEventLog::path() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return path_;
}

void AnalyticsEventLog::append(std::string line) {
  {
    std::lock_guard<std::mutex> hold(mutex_);
    // Each line carries the path current at this moment, so a later setPath() does not redirect
    // it.
    lines_.push_back({path_, std::move(line)});
    // The thread starts with the first line; testing under the lock keeps two callers from both
    // starting one.
    if (!writer_.joinable()) writer_ = std::thread([this] { writerLoop(); });
  }
  wake_.notify_one();
}

bool AnalyticsEventLog::flush(double timeoutSeconds) {
  std::unique_lock<std::mutex> hold(mutex_);
  // An empty queue is not enough: a batch already taken may still be on its way to the file.
  return drained_.wait_for(hold, std::chrono::duration<double>(timeoutSeconds),
                           [this] { return lines_.empty() && !writing_; });
}

void AnalyticsEventLog::writerLoop() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return stopping_ || !lines_.empty(); });
    // Empty after the wait means stopping; queued lines are written first even then.
    if (lines_.empty()) return;
    // Take the whole batch so the lock is free while the disk works.
    std::deque<Line> batch;
    batch.swap(lines_);
    writing_ = true;
    hold.unlock();
    std::filesystem::path open;
    std::ofstream out;
    for (const Line& line : batch) {
      if (line.file.empty()) continue;  // no file chosen: the event is only counted as sent
      // Reopens only when the file changes: lines for a, a, b open two files.
      if (!out.is_open() || line.file != open) {
        out.close();
        std::error_code ec;
        if (line.file.has_parent_path()) std::filesystem::create_directories(line.file.parent_path(), ec);
        out.open(line.file, std::ios::app | std::ios::binary);
        open = line.file;
        if (!out) log::error("Cannot open the analytics event file " + line.file.string());
      }
      if (out) out << line.text << '\n';
    }
    out.close();
    hold.lock();
    writing_ = false;
    if (lines_.empty()) drained_.notify_all();
  }
}

}  // namespace engine
