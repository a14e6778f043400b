/*
 * Runs the engine's frame loop and owns the lifetime of scenes, objects and components.
 * Engine::step loads a pending scene, advances the clocks, then runs starts, fixed steps, updates,
 * waiting sequences, delayed calls, late updates and rendering before it destroys what was queued.
 * New objects are gathered in construction scopes and woken together when the outermost scope
 * closes. Destruction has two stages: callbacks run and things are marked dead first, and
 * collectGarbage frees the memory later, so pointers held during a frame stay readable.
 */
#include "engine/core/Engine.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <thread>

#include "engine/core/Application.h"
#include "engine/core/Component.h"
#include "engine/core/Log.h"
#include "engine/core/MainThread.h"
#include "engine/core/Time.h"
#include "engine/core/detail/EngineImpl.h"
#include "engine/core/detail/TimeState.h"

namespace engine {
namespace {
// Read by worker threads (services reach their engine through it).
std::atomic<Engine*> gCurrent{nullptr};

// Keeps an exception in one callback from ending the frame. The component may be null, as it is
// for posted jobs.
template <class F>
void guarded(Component* c, F&& f) {
  try {
    f();
  } catch (const std::exception& e) {
    log::exception(e, c);
  } catch (...) {
    log::exception("Unknown exception in a callback", c);
  }
}

using Clock = std::chrono::steady_clock;

// Microseconds since mark, and moves mark to now.
double lap(Clock::time_point& mark) {
  const Clock::time_point now = Clock::now();
  const double us = std::chrono::duration<double, std::micro>(now - mark).count();
  mark = now;
  return us;
}

// Reads the component's memory, which works for one destroyed earlier in the frame because
// collectGarbage has not yet freed it.
bool runnable(const Component* c) {
  return c->alive() && c->enabled() && c->isActiveAndEnabled();
}
}  // namespace

Engine::Engine(EngineSettings settings)
    : settings_(settings), mainThread_(std::this_thread::get_id()), impl_(std::make_unique<Impl>()) {
  // Set before the scenes are made, so code that runs under the constructor and asks for the
  // current engine gets this one.
  gCurrent = this;
  log::setRunClock(0, 0);
  scenes_ = std::make_unique<SceneManager>(*this);
  active_ = std::make_unique<Scene>("Untitled", -1);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1);
}

Engine::~Engine() {
  // Callbacks during teardown look up the current engine, so it must be this one even if another
  // was made current since.
  gCurrent = this;
  // Modules shut down in reverse order of their place in the list, so a later one can still use an
  // earlier one.
  for (auto it = modules_.rbegin(); it != modules_.rend(); ++it) (*it)->shutdown();
  // Tear down the scene and persistent objects with their callbacks.
  for (Scene* s : {active_.get(), persistent_.get()}) {
    // A copy, because destroying a tree takes its root out of the scene while this loop runs.
    auto roots = s->roots();
    for (GameObject* r : roots) destroyObjectTree(r);
  }
  collectGarbage();
  impl_->frameWaiters.clear();
  impl_->fixedWaiters.clear();
  impl_->endWaiters.clear();
  impl_->invokes.clear();
  active_.reset();
  persistent_.reset();
  while (!modules_.empty()) modules_.pop_back();
  // Last, so that objects and modules could use them while going.
  states_.clear();
  Engine* self = this;
  // Clears the pointer only if it still names this engine, so another engine that has become
  // current is left in place.
  gCurrent.compare_exchange_strong(self, nullptr);
}

Engine* Engine::current() { return gCurrent.load(); }

Scene& Engine::activeScene() { return *active_; }

Scene& Engine::creationScene() {
  // The innermost scope with a scene wins, and a null scope defers to the one around it. With
  // scopes A and then null the answer is A; with null alone it is the active scene.
  for (auto it = construction_.rbegin(); it != construction_.rend(); ++it)
    if (*it) return **it;
  return *active_;
}

bool Engine::quitRequested() const { return Application::quitRequested(); }

void Engine::beginConstruction(Scene* target) { construction_.push_back(target); }

void Engine::endConstruction() {
  if (construction_.empty()) return;
  construction_.pop_back();
  // Inner scopes wake nothing. Objects built in nested scopes wait for the outermost one to close,
  // so the whole batch exists before the first awake.
  if (!construction_.empty()) return;
  // Taken out before waking, since an awake may create objects and open new scopes that fill
  // constructed_ again.
  auto built = std::move(constructed_);
  constructed_.clear();
  std::vector<GameObject*> live;
  for (GameObject* g : built) {
    if (!g->alive()) continue;
    if (g->scene() && g->scene()->buildIndex() == -2) continue;  // templates never wake
    g->constructing_ = false;
    live.push_back(g);
  }
  // Wake from the top of each built tree down, in creation order.
  for (GameObject* g : live) {
    // Checked again because the awake of an earlier object in this loop may have destroyed this
    // one.
    if (!g->alive() || g->destroying()) continue;
    Transform* p = g->transform().parent();
    bool parentBuilt = p && std::find(live.begin(), live.end(), &p->gameObject()) != live.end();
    // A parent from the same batch brings its children along in its own activation pass, so they
    // are not woken separately.
    if (parentBuilt) continue;
    // A parent from outside the batch is already settled, and its state decides whether this tree
    // becomes active.
    bool parentActive = p ? p->gameObject().activeInHierarchy() : true;
    g->activeInHierarchy_ = false;  // force a fresh activation pass
    // Children were built with flags that follow their parents; reset them so
    // the pass reaches every object of the tree.
    g->visit(true, [](const GameObject& c) {
      const_cast<GameObject&>(c).activeInHierarchy_ = false;
      return false;
    });
    g->refreshActive(parentActive);
  }
}

// Ties construction to a block, so it also ends on an early return or an exception. Awake calls
// can run in the destructor, hence code after the block sees woken objects.
ConstructionScope::ConstructionScope(Scene* target) {
  if (Engine* e = Engine::current()) e->beginConstruction(target);
}
ConstructionScope::~ConstructionScope() {
  if (Engine* e = Engine::current()) e->endConstruction();
}

// Registration order is call order within each list. A component enters a hook list only if its
// bit is set: hooks_ of 6 means update and lateUpdate but no fixedUpdate.
void Engine::registerComponent(Component* c) {
  impl_->components.push_back(c);
  if (c->hooks_ & Component::kFixedUpdateHook) impl_->fixedUpdates.push_back(c);
  if (c->hooks_ & Component::kUpdateHook) impl_->updates.push_back(c);
  if (c->hooks_ & Component::kLateUpdateHook) impl_->lateUpdates.push_back(c);
}

void Engine::queueStart(Component* c) {
  // The two flags keep start to one call per component, however often it is switched off and on.
  if (c->started_ || c->startQueued_) return;
  c->startQueued_ = true;
  impl_->pendingStart.push_back(c);
}

void Engine::runStarts() {
  // A start may add components that need their own start. Repeating until the queue is empty lets
  // those run in the same frame.
  while (!impl_->pendingStart.empty()) {
    auto batch = std::move(impl_->pendingStart);
    impl_->pendingStart.clear();
    for (Component* c : batch) {
      if (!c->alive() || c->destroyed_) continue;
      c->startQueued_ = false;
      if (c->started_) continue;
      if (!runnable(c)) continue;  // queued again when enabled
      // Set before the call, so a start that disables and enables its own component does not queue
      // a second one.
      c->started_ = true;
      guarded(c, [&] { c->start(); });
    }
  }
}

void Engine::forEachRunnable(std::vector<Component*>& list, void (Component::*hook)()) {
  // The size is fixed up front, so components added by a hook wait for the next pass. Access is by
  // index because such additions may move the vector's storage.
  const size_t n = list.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = list[i];
    // Components that have not had start are skipped, so one created during an update gets no
    // update ahead of its start.
    if (!c->started_ || !runnable(c)) continue;
    guarded(c, [&] { (c->*hook)(); });
  }
}

namespace {
void resumeWaiters(std::vector<Engine::Impl::Waiter>& list, bool checkFrame,
                   const detail::TimeState& ts) {
  // Compacts in place; waits registered while resuming are appended and kept.
  const size_t n = list.size();
  size_t write = 0;
  for (size_t i = 0; i < n; ++i) {
    // Taken out of the list before anything runs, because a resumed sequence may register a new
    // wait and move the storage.
    Engine::Impl::Waiter w = std::move(list[i]);
    SequenceRunner* r = w.runner.get();
    if (r->stopped || r->done) continue;
    // With checkFrame, a wait registered in frame 10 is not looked at until frame 11, so a
    // sequence that waits again cannot resume twice in one frame.
    bool ready = !(checkFrame && w.frame >= ts.frameCount);
    if (ready) {
      switch (w.request.kind) {
        // The small allowance keeps rounding in the summed time from holding a wait back for an
        // extra frame.
        case WaitKind::ScaledTime: ready = ts.time >= w.due - 1e-9; break;
        case WaitKind::RealTime: ready = ts.realtime >= w.due - 1e-9; break;
        case WaitKind::Until: {
          bool v = false;
          try {
            v = w.request.predicate ? w.request.predicate() : true;
          } catch (const std::exception& e) {
            log::exception(e);
            v = true;
          }
          ready = w.request.invert ? !v : v;
          break;
        }
        default: break;
      }
    }
    if (ready)
      r->resume();
    else
      list[write++] = std::move(w);
  }
  // Entries from n onwards were added during the loop. They slide down behind the kept ones, and
  // the resize drops the emptied tail.
  for (size_t j = n; j < list.size(); ++j) list[write++] = std::move(list[j]);
  list.resize(write);
}
}  // namespace

void Engine::runFixedSteps() {
  auto& ts = state<detail::TimeState>();
  // Cleared here and then added to, because one frame may run several fixed steps or none.
  times_.fixedUpdate = times_.fixedModules = 0;
  Clock::time_point mark = Clock::now();
  // Runs as many whole steps as fit. With a step of 0.02, fixedTime at 1.00 and time at 1.05,
  // steps run for 1.02 and 1.04, and the rest carries over to a later frame.
  while (ts.fixedTime + ts.fixedDeltaTime <= ts.time + 1e-7) {
    ts.fixedTime += ts.fixedDeltaTime;
    ts.inFixedStep = true;
    forEachRunnable(impl_->fixedUpdates, &Component::fixedUpdate);
    times_.fixedUpdate += lap(mark);
    for (auto& m : modules_) m->fixedStep(ts.fixedDeltaTime);
    times_.fixedModules += lap(mark);
    ts.inFixedStep = false;
    // Moved out so that a sequence which waits for a fixed step again joins the next step instead
    // of this loop.
    auto waiting = std::move(impl_->fixedWaiters);
    impl_->fixedWaiters.clear();
    for (auto& w : waiting) w.runner->resume();
    times_.fixedUpdate += lap(mark);
  }
}

void Engine::step() { step(settings_.frameDt); }

void Engine::step(float realDt) {
  gCurrent = this;
  auto& ts = state<detail::TimeState>();
  log::setRunClock(ts.unscaledTime, ts.frameCount + 1);  // a scene load belongs to the frame it starts
  loadPending();

  // Written as a negated comparison so that NaN, which fails it, becomes 0 along with negative
  // values. A NaN added to the clocks would never leave them.
  if (!(realDt >= 0) || !std::isfinite(realDt)) realDt = 0;
  ts.frameCount++;
  ts.realtime += realDt;
  ts.realDeltaTime = realDt;
  // Caps what one long frame can add to game time, which also limits the number of fixed steps it
  // causes. The realtime clock above gets the full amount.
  ts.unscaledDeltaTime = std::min(realDt, ts.maximumDeltaTime);
  ts.unscaledTime += ts.unscaledDeltaTime;
  // At a timeScale of 0, time stands still while unscaledTime goes on, so scaled waits and delayed
  // calls pause.
  ts.deltaTime = ts.unscaledDeltaTime * ts.timeScale;
  ts.time += ts.deltaTime;
  log::setRunClock(ts.unscaledTime, ts.frameCount);

  Clock::time_point mark = Clock::now();
  // Starts come before the fixed steps and updates, which pass over components that have not
  // started.
  runStarts();
  times_.starts = lap(mark);
  runFixedSteps();
  // Marked anew because runFixedSteps has already timed its own work, which must not count as
  // input.
  mark = Clock::now();
  for (auto& m : modules_) m->input();
  times_.input = lap(mark);
  forEachRunnable(impl_->updates, &Component::update);
  runPosted();
  resumeWaiters(impl_->frameWaiters, true, ts);

  // Delayed calls.
  {
    // Calls scheduled while this loop runs lie beyond n and wait for the next frame, even with no
    // delay.
    const size_t n = impl_->invokes.size();
    for (size_t i = 0; i < n && i < impl_->invokes.size(); ++i) {
      auto& inv = impl_->invokes[i];
      if (inv.cancelled || !*inv.life) {
        inv.cancelled = true;
        continue;
      }
      if (ts.time + 1e-9 < inv.due) continue;
      // The entry is updated before its function runs, so a cancel made inside that function is
      // not overwritten. A repeat counts from its due time, not from now: due at 1.0 with an
      // interval of 0.5 and run at 1.7, it is next due at 1.5 and runs again in the following
      // frame.
      if (inv.repeat > 0)
        inv.due += inv.repeat;
      else
        inv.cancelled = true;
      auto fn = inv.fn;  // the list may grow during the call
      Component* owner = inv.owner;
      guarded(owner, fn);
    }
    std::erase_if(impl_->invokes, [](const Impl::Invoke& i) { return i.cancelled || !*i.life; });
  }

  times_.update = lap(mark);
  forEachRunnable(impl_->lateUpdates, &Component::lateUpdate);
  times_.lateUpdate = lap(mark);
  for (auto& m : modules_) m->render();
  times_.render = lap(mark);
  {
    // Moved out so that a sequence waiting for the frame's end again is kept for the next frame.
    auto waiting = std::move(impl_->endWaiters);
    impl_->endWaiters.clear();
    for (auto& w : waiting)
      if (!w.runner->stopped && !w.runner->done) w.runner->resume();
  }

  // Deferred destruction.
  {
    // A destroy requested from a callback in this loop lands in the fresh queue and is handled
    // next frame.
    auto queue = std::move(impl_->destroyQueue);
    impl_->destroyQueue.clear();
    for (auto& d : queue) {
      // The flag is shared and outlives the object, so it is tested before the object pointer is
      // touched.
      if (!*d.life) continue;
      if (d.due > ts.time + 1e-9) {
        impl_->destroyQueue.push_back(d);
        continue;
      }
      destroyNow(d.object);
    }
  }
  collectGarbage();
  for (auto& m : modules_) m->frameEnd();
  times_.end = lap(mark);
}

void Engine::runPosted() {
  std::vector<std::function<void()>> jobs;
  {
    std::lock_guard<std::mutex> hold(impl_->postedMutex);
    // Jobs are swapped out under the lock and run without it, so a job can post another without
    // blocking on itself. The new one runs next frame.
    jobs.swap(impl_->posted);
  }
  for (auto& job : jobs) guarded(nullptr, job);
}

void Engine::runFrames(int frames) {
  for (int i = 0; i < frames && !quitRequested(); ++i) step();
}

void Engine::runSeconds(float seconds) {
  const auto& ts = state<detail::TimeState>();
  // Measured in unscaled time, so timeScale does not alter the length. The small allowance keeps
  // rounding from adding a frame.
  double end = ts.unscaledTime + seconds - 1e-6;
  while (ts.unscaledTime < end && !quitRequested()) step();
}

void Engine::run() {
  const auto clock = [this] { return realSeconds(); };
  const double start = clock();
  double last = start;
  bool first = true;
  while (!quitRequested()) {
    // With a simulated clock, frames follow each other without sleeping, and each advances by
    // settings_.frameDt.
    if (settings_.simulatedClock) {
      step();
      continue;
    }
    const double now = clock();
    // The first frame has no frame before it to be timed from.
    const float dt = first ? 0.0f : static_cast<float>(now - last);
    first = false;
    const unsigned loads = loads_;
    step(dt);
    // A scene load runs at the start of its frame: the next frame is timed
    // from the load's end, so the load does not pass for a frame.
    last = loads_ != loads ? lastLoadEnd_ : now;
    if (pacer_) {
      pacer_(now - start);
    } else {
      int fps = Application::targetFrameRate();
      // Sleeps for what is left of the frame, counted from its start: at 50 fps, a frame that took
      // 5 ms leaves 15 ms. A late frame gives a negative duration, which does not sleep.
      if (fps > 0) std::this_thread::sleep_for(std::chrono::duration<double>(now + 1.0 / fps - clock()));
    }
  }
}

void Engine::addReportWriter(const Object& owner, std::function<void(nlohmann::json&)> writer) {
  // Stores the owner's life flag with the writer, so the writer is dropped once its owner is dead.
  reportWriters_.emplace_back(owner.lifeFlag(), std::move(writer));
}

void Engine::fillReport() {
  for (auto& m : modules_) m->report(report_);
  runReportWriters();
}

void Engine::runReportWriters() {
  std::erase_if(reportWriters_, [](const auto& w) { return !*w.first; });
  for (auto& [life, writer] : reportWriters_) {
    try {
      writer(report_);
    } catch (const std::exception& e) {
      log::exception(e);
    }
  }
}

void Engine::loadPending() {
  int idx = scenes_->takePending();
  if (idx < 0) return;
  auto next = std::make_unique<Scene>(scenes_->sceneNameAt(idx), idx);
  swapScene(std::move(next));
}

void Engine::swapScene(std::unique_ptr<Scene> next) {
  for (auto& m : modules_) m->sceneUnloading(*active_);
  // Must come before the old objects are destroyed, since writers whose owners die with the scene
  // would not be called afterwards.
  runReportWriters();
  auto roots = active_->roots();
  for (GameObject* r : roots) destroyObjectTree(r);
  collectGarbage();
  active_ = std::move(next);
  auto& ts = state<detail::TimeState>();
  ts.levelLoadTime = ts.time;
  const int idx = active_->buildIndex();
  // Naming the new scene as target sends the builder's objects there and holds back their awake
  // until the whole scene is built.
  beginConstruction(active_.get());
  try {
    // If the builder throws, the load goes on with whatever it had made by then, and those objects
    // still wake.
    if (const SceneBuilder* b = scenes_->builderAt(idx); b && *b) (*b)(*active_);
  } catch (const std::exception& e) {
    log::exception(e);
  }
  endConstruction();
  for (auto& m : modules_) m->sceneLoaded(*active_);
  scenes_->notifyLoaded(*active_);
  // The changed count tells run() to time the next frame from lastLoadEnd_.
  ++loads_;
  lastLoadEnd_ = realSeconds();
}

double Engine::realSeconds() const {
  if (settings_.realClock) return settings_.realClock();
  return std::chrono::duration<double>(std::chrono::steady_clock::now().time_since_epoch()).count();
}

void Engine::scheduleDestroy(Object* o, float delay) {
  if (!o || !o->alive()) return;
  if (delay <= 0) {
    if (auto* g = dynamic_cast<GameObject*>(o)) {
      // Marks the whole tree at once, so its components stop getting per-frame calls although the
      // destruction waits for the frame's end. With a positive delay nothing is marked and the
      // object runs on until due.
      g->visit(true, [](const GameObject& c) {
        const_cast<GameObject&>(c).destroying_ = true;
        return false;
      });
    }
  }
  impl_->destroyQueue.push_back({o, o->lifeFlag(), state<detail::TimeState>().time + std::max(0.0f, delay)});
}

void Engine::destroyNow(Object* o) {
  if (!o || !o->alive()) return;
  if (auto* g = dynamic_cast<GameObject*>(o))
    destroyObjectTree(g);
  else if (auto* c = dynamic_cast<Component*>(o))
    destroyComponent(c);
}

void Engine::destroyComponent(Component* c) {
  if (c->destroyed_) return;
  GameObject* g = c->gameObject_;
  if (c->enabledCalled_) {
    c->enabledCalled_ = false;
    guarded(c, [&] { c->onDisable(); });
  }
  c->stopAllSequences();
  // onDestroy is paired with awake: a component that never woke does not get it.
  if (c->awoken_) guarded(c, [&] { c->onDestroy(); });
  c->destroyed_ = true;
  // Repeated because onDestroy may have started a sequence. With destroyed_ set, no further one
  // can start.
  c->stopAllSequences();
  c->cancelInvoke();
  c->markDead();
  impl_->componentsDirty = true;
  auto& list = g->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == c) {
      // Kept for collectGarbage instead of freed, because the component may be destroying itself
      // from one of its own methods.
      impl_->deadComponents.push_back(std::move(*it));
      list.erase(it);
      break;
    }
}

void Engine::destroyObjectTree(GameObject* root) {
  if (!root->alive()) return;
  // The tree is listed once, before any callback runs, so both passes cover the same objects even
  // if a callback changes the hierarchy.
  std::vector<GameObject*> tree;
  root->visit(true, [&](const GameObject& g) {
    tree.push_back(const_cast<GameObject*>(&g));
    return false;
  });
  for (GameObject* g : tree) g->destroying_ = true;
  // Disable everything first, then destroy, so onDestroy sees a quiet tree.
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      c->stopAllSequences();
      if (c->enabledCalled_) {
        c->enabledCalled_ = false;
        guarded(c, [&] { c->onDisable(); });
      }
    }
  for (GameObject* g : tree)
    for (size_t i = 0; i < g->components_.size(); ++i) {
      Component* c = g->components_[i].get();
      if (c->destroyed_) continue;
      if (c->awoken_) guarded(c, [&] { c->onDestroy(); });
      c->destroyed_ = true;
      c->stopAllSequences();
      c->cancelInvoke();
      c->markDead();
    }
  // Unlinks the tree from a parent that lives on, which would otherwise keep a pointer to freed
  // memory.
  root->transform().detachFromParentList();
  for (GameObject* g : tree) {
    g->activeInHierarchy_ = false;
    g->markDead();
  }
  impl_->componentsDirty = true;
  Scene* s = root->scene();
  for (GameObject* g : tree)
    if (s)
      if (auto p = s->release(g)) impl_->deadObjects.push_back(std::move(p));
}

void Engine::collectGarbage() {
  // The lists hold plain pointers, so dead entries must go before the memory is freed below. The
  // flag spares the scan when nothing was destroyed.
  if (impl_->componentsDirty) {
    auto gone = [](Component* c) { return !c->alive() || c->destroyed_; };
    std::erase_if(impl_->components, gone);
    std::erase_if(impl_->fixedUpdates, gone);
    std::erase_if(impl_->updates, gone);
    std::erase_if(impl_->lateUpdates, gone);
    std::erase_if(impl_->pendingStart, [](Component* c) { return !c->alive() || c->destroyed_; });
    impl_->componentsDirty = false;
  }
  // Children before parents do not matter here: trees were unlinked already.
  impl_->deadComponents.clear();
  impl_->deadObjects.clear();
}

void destroy(Object* object, float delaySeconds) {
  if (!mainThreadCall("destroy")) return;
  if (Engine* e = Engine::current()) e->scheduleDestroy(object, delaySeconds);
}

// Runs the callbacks inside this call instead of at the frame's end. The memory still waits for
// collectGarbage.
void destroyImmediate(Object* object) {
  if (!mainThreadCall("destroyImmediate")) return;
  if (Engine* e = Engine::current()) e->destroyNow(object);
}

void dontDestroyOnLoad(GameObject* root) {
  if (!mainThreadCall("dontDestroyOnLoad")) return;
  Engine* e = Engine::current();
  if (!e || !root || !root->alive()) return;
  if (root->transform().parent()) {
    log::warning("Only root objects can be kept across scene loads", root);
    return;
  }
  e->keepAcrossLoads(root);
}

void Engine::keepAcrossLoads(GameObject* root) {
  if (root->scene() == persistent_.get()) return;
  Scene* from = root->scene();
  // Moves the tree's ownership and its root entry to the persistent scene, which swapScene does
  // not tear down.
  from->removeRoot(root);
  from->transferTo(root, *persistent_);
  persistent_->addRoot(root);
  root->persistent_ = true;
}

namespace {
// Builds a prefab's tree in one construction scope, so it wakes as a whole
// once placed.
GameObject* buildPrefab(const Prefab& prefab, Transform* parent, const Vector3* position,
                        const Quaternion* rotation) {
  if (!Engine::current()) return nullptr;
  if (!prefab.valid()) {
    log::error("Cannot instantiate an empty template");
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    // Objects go to the parent's scene. Without a parent, the enclosing scope or the active scene
    // decides.
    ConstructionScope scope(parent ? parent->gameObject().scene() : nullptr);
    try {
      root = prefab.builder()();
    } catch (const std::exception& ex) {
      log::exception(ex);
    }
    if (!root) {
      log::error("Template '" + prefab.name() + "' built nothing");
      return nullptr;
    }
    if (parent) root->transform().setParent(parent, false);
    // Placed while the scope is open, so awake already sees the final position and parent.
    if (position && rotation) root->transform().setPositionAndRotation(*position, *rotation);
  }
  // An awake run at the end of the scope may have destroyed the new object, so it is checked
  // before being returned.
  return root->alive() ? root : nullptr;
}
}  // namespace

GameObject* instantiate(const Prefab& prefab, const Vector3& position, const Quaternion& rotation,
                        Transform* parent) {
  if (!mainThreadCall("instantiate")) return nullptr;
  return buildPrefab(prefab, parent, &position, &rotation);
}

GameObject* instantiate(const Prefab& prefab, Transform* parent) {
  if (!mainThreadCall("instantiate")) return nullptr;
  return buildPrefab(prefab, parent, nullptr, nullptr);
}

namespace {
GameObject* cloneTree(const GameObject& src, Transform* parent) {
  GameObject* g = GameObject::create(src.name());
  g->setTag(src.tag());
  g->setLayer(src.layer());
  g->setActive(src.activeSelf());
  if (parent) g->transform().setParent(parent, false);
  g->transform().setLocalPosition(src.transform().localPosition());
  g->transform().setLocalRotation(src.transform().localRotation());
  g->transform().setLocalScale(src.transform().localScale());
  for (auto& c : src.components()) {
    auto copy = c->clone();
    if (!copy) {
      log::warning("A component cannot be cloned and was left out", &src);
      continue;
    }
    bool en = c->enabled();
    // The copy has no game object yet, so this stores the flag without running onEnable or
    // onDisable.
    copy->setEnabled(en);
    g->addExisting(std::move(copy));
  }
  // Children are created after their parent and attached to it, repeating the source's hierarchy
  // level by level.
  for (Transform* child : src.transform().children()) cloneTree(child->gameObject(), &g->transform());
  return g;
}
}  // namespace

GameObject* instantiate(const GameObject& original, const Vector3& position,
                        const Quaternion& rotation, Transform* parent) {
  if (!mainThreadCall("instantiate")) return nullptr;
  if (!original.alive()) {
    log::error("Cannot clone a destroyed object");
    return nullptr;
  }
  GameObject* root = nullptr;
  {
    ConstructionScope scope(parent ? parent->gameObject().scene() : nullptr);
    root = cloneTree(original, parent);
    // Replaces the position and rotation copied from the original's root. Children keep their
    // copied local values and move with it.
    root->transform().setPositionAndRotation(position, rotation);
  }
  return root;
}

void forEachComponent(bool includeInactive, const std::function<bool(Component&)>& f) {
  Engine* e = Engine::current();
  if (!e) return;
  // Visits the active scene first, then the persistent one. When f returns true the whole search
  // ends, not just the current object. f must not add or remove components on the object being
  // visited, since its list is being walked.
  for (Scene* s : {&e->activeScene(), &e->persistentScene()})
    for (GameObject* r : s->roots()) {
      bool stop = r->visit(includeInactive, [&](const GameObject& g) {
        if (!g.alive()) return false;
        for (auto& c : g.components())
          if (c->alive() && f(*c)) return true;
        return false;
      });
      if (stop) return;
    }
}

}  // namespace engine
