#pragma once
// Step sequences: C++20 coroutines owned by a component.
//
//   engine::Sequence Intro::play() {
//     co_await engine::WaitForSeconds{1.5f};
//     co_await fadeOut();            // awaiting another sequence
//   }
//   startSequence(play());           // runs synchronously to its first wait
//
// A sequence stops when its component is destroyed or its object deactivated,
// or by its handle (also from inside itself); a stopped sequence never
// resumes. A wait of 0 s resumes on the next frame. Coroutines must be member
// functions or free functions: a capturing lambda must not be a coroutine.

#include <coroutine>
#include <exception>
#include <functional>
#include <memory>

namespace engine {

class Component;
struct SequenceRunner;

class Sequence {
 public:
  struct promise_type {
    SequenceRunner* runner = nullptr;
    std::coroutine_handle<> continuation;
    std::exception_ptr error;

    Sequence get_return_object() {
      return Sequence(std::coroutine_handle<promise_type>::from_promise(*this));
    }
    std::suspend_always initial_suspend() noexcept { return {}; }
    struct FinalAwaiter {
      bool await_ready() noexcept { return false; }
      std::coroutine_handle<> await_suspend(std::coroutine_handle<promise_type> h) noexcept;
      void await_resume() noexcept {}
    };
    FinalAwaiter final_suspend() noexcept { return {}; }
    void return_void() {}
    void unhandled_exception() { error = std::current_exception(); }
  };
  using Handle = std::coroutine_handle<promise_type>;

  Sequence() = default;
  explicit Sequence(Handle h) : handle_(h) {}
  Sequence(Sequence&& o) noexcept : handle_(o.handle_) { o.handle_ = {}; }
  Sequence& operator=(Sequence&& o) noexcept;
  Sequence(const Sequence&) = delete;
  ~Sequence();

  bool valid() const { return static_cast<bool>(handle_); }
  Handle release() {
    Handle h = handle_;
    handle_ = {};
    return h;
  }

  // co_await on a child sequence runs it inside the parent's runner.
  struct ChildAwaiter {
    Handle child;
    bool await_ready() const noexcept { return !child || child.done(); }
    std::coroutine_handle<> await_suspend(Handle parent) noexcept;
    void await_resume();
  };
  ChildAwaiter operator co_await() & { return ChildAwaiter{handle_}; }
  ChildAwaiter operator co_await() && { return ChildAwaiter{handle_}; }

 private:
  Handle handle_;
};

// Handle to a started sequence. Empty handles are fine to stop.
class SequenceHandle {
 public:
  SequenceHandle() = default;
  explicit SequenceHandle(std::shared_ptr<SequenceRunner> r) : runner_(std::move(r)) {}
  // True while started and neither finished nor stopped.
  bool running() const;
  void stop();
  bool operator==(const SequenceHandle& o) const { return runner_ == o.runner_; }
  explicit operator bool() const { return running(); }

 private:
  std::shared_ptr<SequenceRunner> runner_;
};

// Where a waiting sequence resumes in the frame.
enum class WaitKind { ScaledTime, RealTime, NextFrame, EndOfFrame, FixedUpdate, Until };

struct WaitRequest {
  WaitKind kind = WaitKind::NextFrame;
  float seconds = 0;
  std::function<bool()> predicate;
  bool invert = false;
  static WaitRequest of(WaitKind k, float s = 0) {
    WaitRequest r;
    r.kind = k;
    r.seconds = s;
    return r;
  }
};

// Registers the running sequence with the scheduler of the current engine.
void suspendSequence(Sequence::Handle h, WaitRequest request);

struct WaitBase {
  bool await_ready() const noexcept { return false; }
  void await_resume() const noexcept {}
};

// Scaled game seconds: never completes while the time scale is 0.
struct WaitForSeconds : WaitBase {
  float seconds = 0;
  explicit WaitForSeconds(float s) : seconds(s) {}
  void await_suspend(Sequence::Handle h) const { suspendSequence(h, WaitRequest::of(WaitKind::ScaledTime, seconds)); }
};
// Real (unscaled) seconds: keeps running while the game is paused.
struct WaitForSecondsRealtime : WaitBase {
  float seconds = 0;
  explicit WaitForSecondsRealtime(float s) : seconds(s) {}
  void await_suspend(Sequence::Handle h) const { suspendSequence(h, WaitRequest::of(WaitKind::RealTime, seconds)); }
};
// After Update of the next frame.
struct NextFrame : WaitBase {
  void await_suspend(Sequence::Handle h) const { suspendSequence(h, WaitRequest::of(WaitKind::NextFrame)); }
};
// After drawing of this frame.
struct WaitForEndOfFrame : WaitBase {
  void await_suspend(Sequence::Handle h) const { suspendSequence(h, WaitRequest::of(WaitKind::EndOfFrame)); }
};
// After the physics of the next fixed step.
struct WaitForFixedUpdate : WaitBase {
  void await_suspend(Sequence::Handle h) const { suspendSequence(h, WaitRequest::of(WaitKind::FixedUpdate)); }
};
// Checked after Update every frame from the next one on.
struct WaitUntil : WaitBase {
  std::function<bool()> predicate;
  explicit WaitUntil(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Sequence::Handle h) const {
    suspendSequence(h, {WaitKind::Until, 0, predicate, false});
  }
};
struct WaitWhile : WaitBase {
  std::function<bool()> predicate;
  explicit WaitWhile(std::function<bool()> p) : predicate(std::move(p)) {}
  void await_suspend(Sequence::Handle h) const {
    suspendSequence(h, {WaitKind::Until, 0, predicate, true});
  }
};

}  // namespace engine
