#pragma once
// How a simulated service answers: inside the call, on its own worker thread,
// or held until a test releases the answers. A job is the service's work plus
// the caller's callback; an exception from it is logged and the next job runs.

#include <condition_variable>
#include <deque>
#include <functional>
#include <mutex>
#include <thread>

namespace engine {

enum class CallbackMode { Inline, WorkerThread, Held };

// What a scripted operation does: answer with success, answer with a failure,
// or never answer at all.
enum class ScriptedOutcome { Succeed, Fail, Never };

class ServiceCallbacks {
 public:
  using Job = std::function<void()>;

  ServiceCallbacks() = default;
  ~ServiceCallbacks();
  ServiceCallbacks(const ServiceCallbacks&) = delete;
  ServiceCallbacks& operator=(const ServiceCallbacks&) = delete;

  // Any thread. Changing the mode leaves jobs already posted where they are.
  void setMode(CallbackMode mode);
  CallbackMode mode() const;

  // Any thread. Runs the job now, hands it to the worker, or holds it.
  void post(Job job);

  // Runs every held job on the calling thread, oldest first, including jobs
  // held by those jobs. Returns how many ran.
  int releaseHeld();
  int heldCount() const;
  // Forgets the held jobs without running them.
  void dropHeld();

  // Waits until the worker has nothing left to run, at most `timeoutSeconds`
  // (real time). Returns whether it became idle.
  bool waitIdle(double timeoutSeconds = 10.0);

 private:
  static void run(const Job& job);
  void workerLoop();

  mutable std::mutex mutex_;
  std::condition_variable wake_;
  std::condition_variable idle_;
  CallbackMode mode_ = CallbackMode::Inline;
  std::deque<Job> held_;
  std::deque<Job> work_;
  bool busy_ = false;
  bool stopping_ = false;
  std::thread worker_;  // started on the first job it gets
};

}  // namespace engine
