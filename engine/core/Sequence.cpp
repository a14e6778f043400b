/*
 * Runs nested coroutines through one shared runner. Awaiting a child makes it the runner's leaf,
 * and the child's final suspend hands control back to its parent, so resume continues the
 * innermost frame. A wait files the runner in one of the engine's waiter lists, chosen by kind. A
 * stop during a resume only sets a flag; the frame is destroyed once control is back in the
 * runner.
 */
#include "engine/core/Sequence.h"

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineImpl.h"
#include "engine/core/detail/TimeState.h"

namespace engine {

Sequence& Sequence::operator=(Sequence&& o) noexcept {
  if (this != &o) {
    if (handle_) handle_.destroy();
    handle_ = o.handle_;
    o.handle_ = {};
  }
  return *this;
}

Sequence::~Sequence() {
  if (handle_) handle_.destroy();
}

std::coroutine_handle<> Sequence::promise_type::FinalAwaiter::await_suspend(
    std::coroutine_handle<promise_type> h) noexcept {
  auto& p = h.promise();
  if (p.continuation) {
    // The parent becomes the leaf before it continues, so a stale handle to the finished child is
    // not resumed later.
    if (p.runner) p.runner->leaf = p.continuation;
    return p.continuation;
  }
  return std::noop_coroutine();
}

std::coroutine_handle<> Sequence::ChildAwaiter::await_suspend(Handle parent) noexcept {
  SequenceRunner* r = parent.promise().runner;
  child.promise().runner = r;
  child.promise().continuation = parent;
  if (r) r->leaf = child;
  return child;
}

void Sequence::ChildAwaiter::await_resume() {
  // An exception kept in the child's promise surfaces here, at the parent's co_await. An empty
  // child skips suspension and gets here too, hence the null check.
  if (child && child.promise().error) std::rethrow_exception(child.promise().error);
}

bool SequenceHandle::running() const { return runner_ && !runner_->stopped && !runner_->done; }

void SequenceHandle::stop() {
  if (runner_) runner_->stop();
}

void SequenceRunner::stop() {
  if (stopped || done) return;
  stopped = true;
  // While running is above zero the coroutine is still executing, so destruction is left to the
  // end of resume.
  if (running == 0) destroyFrame();
}

void SequenceRunner::resume() {
  if (stopped || done || !top || !leaf) return;
  ++running;
  leaf.resume();
  --running;
  if (top && top.done()) {
    done = true;
    if (auto err = top.promise().error) {
      try {
        std::rethrow_exception(err);
      } catch (const std::exception& e) {
        log::exception(e, *ownerLife ? owner : nullptr);
      } catch (...) {
        log::exception("Unknown exception in a sequence", *ownerLife ? owner : nullptr);
      }
    }
    if (running == 0) destroyFrame();
  } else if (stopped && running == 0) {
    destroyFrame();
  }
}

void suspendSequence(Sequence::Handle h, WaitRequest request) {
  SequenceRunner* r = h.promise().runner;
  Engine* e = Engine::current();
  if (!r || !e) return;  // never resumes
  r->leaf = h;
  // A sequence that stopped itself and then waits is not queued; resume destroys its frame when
  // control returns.
  if (r->stopped) return;
  std::shared_ptr<SequenceRunner> owner = r->self.lock();
  if (!owner) return;
  Engine::Impl::Waiter w{owner, std::move(request), detail::timeState().frameCount, 0};
  auto& ts = detail::timeState();
  switch (w.request.kind) {
    case WaitKind::ScaledTime:
      // At time 10, a wait of 1.5 s falls due at 11.5.
      w.due = ts.time + w.request.seconds;
      e->impl().frameWaiters.push_back(std::move(w));
      break;
    case WaitKind::RealTime:
      w.due = ts.realtime + w.request.seconds;
      e->impl().frameWaiters.push_back(std::move(w));
      break;
    case WaitKind::NextFrame:
    case WaitKind::Until:
      e->impl().frameWaiters.push_back(std::move(w));
      break;
    case WaitKind::EndOfFrame:
      e->impl().endWaiters.push_back(std::move(w));
      break;
    case WaitKind::FixedUpdate:
      e->impl().fixedWaiters.push_back(std::move(w));
      break;
  }
}

}  // namespace engine
