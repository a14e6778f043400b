/*
 * Runs each posted job inline, queues it for one worker thread or holds it, depending on the mode
 * at the time of the post. One mutex guards the mode, both queues and the flags, and it is
 * released before a job runs, so a job may itself call post or setMode.
 */
#include "engine/services/ServiceCallbacks.h"

#include <chrono>
#include <exception>
#include <utility>

#include "engine/core/Log.h"

namespace engine {

ServiceCallbacks::~ServiceCallbacks() {
  {
    // Set under the lock, so the worker cannot test the flag, miss the notify and then sleep for
    // good.
    std::lock_guard<std::mutex> hold(mutex_);
    stopping_ = true;
  }
  wake_.notify_all();
  // Jobs still queued are run before the worker ends, so no answer is lost.
  if (worker_.joinable()) worker_.join();
}

void ServiceCallbacks::setMode(CallbackMode mode) {
  std::lock_guard<std::mutex> hold(mutex_);
  mode_ = mode;
}

CallbackMode ServiceCallbacks::mode() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return mode_;
}

void ServiceCallbacks::run(const Job& job) {
  try {
    job();
  } catch (const std::exception& e) {
    log::exception(e);
  } catch (...) {
    log::exception("Unknown exception in a service callback");
  }
}

void ServiceCallbacks::post(Job job) {
  if (!job) return;
  std::unique_lock<std::mutex> hold(mutex_);
  switch (mode_) {
    case CallbackMode::Inline:
      hold.unlock();
      run(job);
      return;
    case CallbackMode::Held:
      held_.push_back(std::move(job));
      return;
    case CallbackMode::WorkerThread:
      work_.push_back(std::move(job));
      // Tested and started under the lock, so two posts at once cannot start two workers.
      if (!worker_.joinable()) worker_ = std::thread([this] { workerLoop(); });
      hold.unlock();
      wake_.notify_one();
      return;
  }
}

int ServiceCallbacks::releaseHeld() {
  int ran = 0;
  for (;;) {
    // One job is taken per lock, so jobs held meanwhile join this same run: two held jobs, the
    // first of which holds another, return 3.
    Job job;
    {
      std::lock_guard<std::mutex> hold(mutex_);
      if (held_.empty()) return ran;
      job = std::move(held_.front());
      held_.pop_front();
    }
    run(job);
    ++ran;
  }
}

int ServiceCallbacks::heldCount() const {
  std::lock_guard<std::mutex> hold(mutex_);
  return static_cast<int>(held_.size());
}

void ServiceCallbacks::dropHeld() {
  // The jobs are destroyed after the lock is released, since destroying what they captured may run
  // code that calls back in here.
  std::deque<Job> dropped;
  {
    std::lock_guard<std::mutex> hold(mutex_);
    dropped.swap(held_);
  }
}

bool ServiceCallbacks::waitIdle(double timeoutSeconds) {
  std::unique_lock<std::mutex> hold(mutex_);
  // Held jobs do not count. Called from a job on the worker, this waits out the whole timeout,
  // because busy_ is still set.
  return idle_.wait_for(hold, std::chrono::duration<double>(timeoutSeconds),
                        [this] { return work_.empty() && !busy_; });
}

void ServiceCallbacks::workerLoop() {
  std::unique_lock<std::mutex> hold(mutex_);
  for (;;) {
    wake_.wait(hold, [this] { return stopping_ || !work_.empty(); });
    if (work_.empty()) return;  // stopping with nothing left
    Job job = std::move(work_.front());
    work_.pop_front();
    busy_ = true;
    hold.unlock();
    run(job);
    job = nullptr;  // captured state goes before the service looks idle
    hold.lock();
    busy_ = false;
    if (work_.empty()) idle_.notify_all();
  }
}

}  // namespace engine
