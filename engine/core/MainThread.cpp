/*
 * Queues jobs for the engine's main thread under postedMutex and, in debug builds, refuses calls
 * made from other threads.
 */
#include "engine/core/MainThread.h"

#include <mutex>
#include <string>
#include <thread>
#include <utility>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/detail/EngineImpl.h"

namespace engine {

void postToMainThread(std::function<void()> job) {
  if (!job) return;
  Engine* e = Engine::current();
  if (!e) return;
  Engine::Impl& impl = e->impl();
  std::lock_guard<std::mutex> hold(impl.postedMutex);
  impl.posted.push_back(std::move(job));
}

#ifndef NDEBUG
// Without an engine there is no main thread to compare with, so the call is allowed.
bool mainThreadCall(const char* call) {
  Engine* e = Engine::current();
  if (!e || std::this_thread::get_id() == e->mainThread()) return true;
  log::error(std::string(call) + " is main-thread only and was refused on another thread");
  return false;
}
#endif

}  // namespace engine
