/*
 * Implements the parts of a component that need the engine: switching it on and off, running its
 * step sequences and scheduling delayed calls. Sequences are owned by the component's own list,
 * while delayed calls go into the engine's invoke list, where Engine::step runs them when due.
 * Both carry the component's life flag, so they can be told apart from work whose owner has died.
 */
#include "engine/core/Component.h"

#include <algorithm>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineImpl.h"
#include "engine/core/detail/TimeState.h"

namespace engine {

Component::Component() : Object("") {}

Component::~Component() {
  // Runners are shared, so dropping the list would not by itself end one that is still held
  // elsewhere.
  for (auto& r : sequences_) r->stop();
}

Transform& Component::transform() const { return gameObject_->transform(); }

const std::string& Component::tag() const { return gameObject_->tag(); }
bool Component::compareTag(std::string_view t) const { return gameObject_->compareTag(t); }

bool Component::isActiveAndEnabled() const {
  return alive() && !destroyed_ && enabled_ && gameObject_ && gameObject_->activeInHierarchy() &&
         !gameObject_->destroying();
}

void Component::setEnabled(bool on) {
  if (!mainThreadCall("Component::setEnabled")) return;
  if (enabled_ == on) return;
  enabled_ = on;
  // The new flag is already stored, but the hooks do not run yet. Cloning relies on this: it sets
  // the flag on a copy that has no game object.
  if (!gameObject_ || destroyed_ || !awoken_ || gameObject_->constructing_ ||
      !gameObject_->activeInHierarchy() || gameObject_->destroying())
    return;
  if (on && !enabledCalled_) {
    // Set before the hook runs, so an onEnable that switches the component off again gets its
    // matching onDisable.
    enabledCalled_ = true;
    try {
      onEnable();
    } catch (const std::exception& e) {
      log::exception(e, this);
    }
    if (Engine* e = Engine::current()) e->queueStart(this);
  } else if (!on && enabledCalled_) {
    enabledCalled_ = false;
    try {
      onDisable();
    } catch (const std::exception& e) {
      log::exception(e, this);
    }
  }
}

SequenceHandle Component::startSequence(Sequence sequence) {
  if (!mainThreadCall("Component::startSequence")) return {};
  if (!sequence.valid()) return {};
  if (!gameObject_ || destroyed_ || !alive() || !gameObject_->activeInHierarchy()) {
    log::error("A sequence cannot start on an inactive or destroyed object", gameObject_);
    return {};  // the Sequence's destructor frees the frame
  }
  auto runner = std::make_shared<SequenceRunner>();
  runner->owner = this;
  runner->ownerLife = lifeFlag();
  runner->self = runner;
  runner->top = sequence.release();
  runner->top.promise().runner = runner.get();
  runner->leaf = runner->top;
  // Finished runners are dropped here, so the list does not keep growing on a component that
  // starts many sequences.
  std::erase_if(sequences_, [](const auto& r) { return r->done || r->stopped; });
  sequences_.push_back(runner);
  // Runs the sequence up to its first wait inside this call. The runner is already listed, so a
  // stopAllSequences made from the sequence itself finds it.
  runner->resume();
  return SequenceHandle(runner);
}

void Component::stopAllSequences() {
  // Moved out first, so code that runs while a sequence is being stopped can change sequences_
  // without upsetting the loop.
  auto list = std::move(sequences_);
  sequences_.clear();
  for (auto& r : list) r->stop();
}

void Component::scheduleInvoke(std::string key, std::function<void()> fn, float delay,
                               float repeat) {
  if (!mainThreadCall("Component::invoke")) return;
  Engine* e = Engine::current();
  if (!e) return;
  // A negative interval, as invoke passes, means a single call; a positive one repeats. Zero is
  // refused.
  if (repeat == 0.0f) {
    log::error("A repeating call needs a positive interval", this);
    return;
  }
  e->impl().invokes.push_back({this, lifeFlag(), std::move(key), std::move(fn),
                               detail::timeState().time + std::max(0.0f, delay), repeat});
}

void Component::cancelInvokeKey(const std::string& key) {
  if (!mainThreadCall("Component::cancelInvoke")) return;
  Engine* e = Engine::current();
  if (!e) return;
  // Entries are marked, not erased, because Engine::step may be walking this list when a delayed
  // call cancels another. An empty key matches all calls of this component.
  for (auto& i : e->impl().invokes)
    if (i.owner == this && (key.empty() || i.key == key)) i.cancelled = true;
}

bool Component::isInvokingKey(const std::string& key) const {
  Engine* e = Engine::current();
  if (!e) return false;
  for (auto& i : e->impl().invokes)
    if (i.owner == this && !i.cancelled && *i.life && (key.empty() || i.key == key)) return true;
  return false;
}

}  // namespace engine
