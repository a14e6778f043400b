/*
 * Checks how coroutines started on a component wait, resume and stop, and how delayed calls and
 * the frame clock behave. Seq writes each event with its frame number, as in "next@2", so a test
 * can run some frames and then ask both whether and when something happened. The frame length is
 * set through EngineSettings where a test counts seconds, which turns frame numbers into times.
 * Starting a sequence runs it at once up to its first wait; the rest needs further frames.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/core/Engine.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"

using namespace engine;

namespace {
struct Seq : Component {
  std::vector<std::string> log;
  int frame() const { return Time::frameCount(); }
  void mark(const std::string& s) { log.push_back(s + "@" + std::to_string(frame())); }

  Sequence scaled(float s) {
    mark("begin");
    co_await WaitForSeconds{s};
    mark("scaled");
  }
  Sequence real(float s) {
    co_await WaitForSecondsRealtime{s};
    mark("real");
  }
  Sequence nextFrame() {
    co_await NextFrame{};
    mark("next");
  }
  Sequence endOfFrame() {
    co_await WaitForEndOfFrame{};
    mark("end");
  }
  Sequence child() {
    co_await NextFrame{};
    mark("child");
  }
  Sequence parent() {
    co_await child();
    mark("parent");
  }
  // Filled from the result of startSequence, which returns only after the first stretch has run;
  // the body may use it only past its first wait.
  SequenceHandle self;
  Sequence stopsItself() {
    mark("a");
    co_await NextFrame{};
    self.stop();
    mark("after-stop");  // runs to the next wait, then never again
    co_await NextFrame{};
    mark("never");
  }
  Sequence forever() {
    while (true) {
      co_await NextFrame{};
      mark("tick");
    }
  }
  Sequence throws() {
    co_await NextFrame{};
    throw std::runtime_error("boom");
  }
  bool flag = false;
  Sequence until() {
    co_await WaitUntil{[this] { return flag; }};
    mark("until");
  }
  Sequence fixed() {
    co_await WaitForFixedUpdate{};
    mark("fixed");
  }
  void update() override { mark("update"); }
};

Seq* makeSeq() { return GameObject::create("s")->addComponent<Seq>(); }
bool has(const Seq* s, const std::string& what) {
  return std::find(s->log.begin(), s->log.end(), what) != s->log.end();
}
// Frame number times frame length: "scaled@5" at 0.1 s gives 0.5. An event that never came gives
// -1, which the case with time scale 0 expects.
float timeOf(const Seq* s, const std::string& what, float frameDt) {
  for (auto& l : s->log)
    if (l.rfind(what + "@", 0) == 0) return std::stoi(l.substr(what.size() + 1)) * frameDt;
  return -1;
}
}  // namespace

TEST(Sequences, StartRunsSynchronouslyToFirstWait) {
  Engine eng;
  Seq* s = makeSeq();
  s->startSequence(s->scaled(1));
  EXPECT_EQ(s->log, (std::vector<std::string>{"begin@0"}));
}

TEST(Sequences, ScaledAndRealWaitsAtTimeScales) {
  struct Case { float scale; float scaledAt; float realAt; };
  // Frames of 0.1 s: a 1 s scaled wait takes 1 s / scale; real waits ignore the scale.
  const Case cases[] = {{1, 1.0f, 1.0f}, {2, 0.5f, 1.0f}, {0, -1, 1.0f}};
  for (const auto& c : cases) {
    EngineSettings es;
    es.frameDt = 0.1f;
    Engine eng(es);
    Time::setTimeScale(c.scale);
    Seq* s = makeSeq();
    s->startSequence(s->scaled(1));
    s->startSequence(s->real(1));
    eng.runFrames(30);
    // Just over half a frame of tolerance, so only the exact frame passes: at scale 2 that is
    // frame 5, for 0.5 s.
    EXPECT_NEAR(timeOf(s, "scaled", 0.1f), c.scaledAt, 0.051f) << "scale " << c.scale;
    EXPECT_NEAR(timeOf(s, "real", 0.1f), c.realAt, 0.051f) << "scale " << c.scale;
  }
}

TEST(Sequences, EndOfFrameVersusNextFrameAndZeroWait) {
  Engine eng;
  Seq* s = makeSeq();
  eng.step();  // frame 1: start + update
  s->startSequence(s->endOfFrame());
  s->startSequence(s->nextFrame());
  // A wait of zero still gives up control; if it ran on inside startSequence, the mark would read
  // scaled@1.
  s->startSequence(s->scaled(0));
  eng.step();  // frame 2
  // End of frame comes after this frame's update; next frame and a zero wait after the next update.
  EXPECT_TRUE(has(s, "end@2"));
  EXPECT_TRUE(has(s, "next@2"));
  EXPECT_TRUE(has(s, "scaled@2"));
  auto upd = std::find(s->log.begin(), s->log.end(), "update@2");
  auto next = std::find(s->log.begin(), s->log.end(), "next@2");
  auto end = std::find(s->log.begin(), s->log.end(), "end@2");
  // Also fails if update@2 is missing, since upd would then be the end iterator.
  EXPECT_LT(upd, next);
  EXPECT_LT(next, end);
}

TEST(Sequences, WaitingOnAChildAndUntil) {
  Engine eng;
  Seq* s = makeSeq();
  s->startSequence(s->parent());
  s->startSequence(s->until());
  eng.runFrames(3);
  EXPECT_TRUE(has(s, "child@1"));
  // The parent goes on in the same frame its child ends, with no frame lost between them.
  EXPECT_TRUE(has(s, "parent@1"));
  EXPECT_FALSE(has(s, "until@3"));
  s->flag = true;
  eng.step();
  EXPECT_TRUE(has(s, "until@4"));
}

TEST(Sequences, StopFromInsideAndByHandle) {
  Engine eng;
  Seq* s = makeSeq();
  s->self = s->startSequence(s->stopsItself());
  EXPECT_TRUE(s->self.running());
  eng.runFrames(5);
  EXPECT_TRUE(has(s, "after-stop@1"));
  EXPECT_FALSE(has(s, "never@2"));
  EXPECT_FALSE(s->self.running());
  auto h = s->startSequence(s->forever());
  eng.runFrames(2);
  h.stop();
  // update keeps adding lines, so the check looks only at those after this point and only for
  // ticks.
  size_t n = s->log.size();
  eng.runFrames(3);
  EXPECT_EQ(std::count_if(s->log.begin() + static_cast<long>(n), s->log.end(),
                          [](auto& l) { return l.rfind("tick", 0) == 0; }),
            0);
}

TEST(Sequences, StopOnDeactivateAndDestroy) {
  Engine eng;
  Seq* a = makeSeq();
  Seq* b = makeSeq();
  auto ha = a->startSequence(a->forever());
  auto hb = b->startSequence(b->forever());
  eng.step();
  // Deactivating ends the sequences for good: switching the object on again below brings no tick
  // back.
  a->gameObject().setActive(false);
  destroy(&b->gameObject());
  eng.step();
  EXPECT_FALSE(ha.running());
  EXPECT_FALSE(hb.running());
  a->gameObject().setActive(true);
  size_t n = a->log.size();
  eng.runFrames(2);
  for (size_t i = n; i < a->log.size(); ++i) EXPECT_EQ(a->log[i].rfind("tick", 0), std::string::npos);
  // Starting on an inactive object is refused.
  LogCapture cap;
  a->gameObject().setActive(false);
  EXPECT_FALSE(a->startSequence(a->forever()).running());
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}

TEST(Sequences, ExceptionIsLoggedAndStopsOnlyThatSequence) {
  Engine eng;
  LogCapture cap;
  Seq* s = makeSeq();
  auto bad = s->startSequence(s->throws());
  auto good = s->startSequence(s->forever());
  eng.runFrames(3);
  EXPECT_EQ(cap.count(LogLevel::Exception, "boom"), 1);
  EXPECT_FALSE(bad.running());
  EXPECT_TRUE(good.running());
}

TEST(Sequences, FixedUpdateWaitFollowsPhysicsSteps) {
  EngineSettings es;
  es.frameDt = 0.01f;  // a fixed step (0.02) every second frame
  Engine eng(es);
  Seq* s = makeSeq();
  s->startSequence(s->fixed());
  eng.step();
  EXPECT_FALSE(has(s, "fixed@1"));
  eng.step();
  EXPECT_TRUE(has(s, "fixed@2"));
}

namespace {
struct Invoker : Component {
  int once = 0, repeats = 0;
  void a() { ++once; }
  void b() { ++repeats; }
};
}  // namespace

TEST(DelayedCalls, OnceRepeatingAndCancelled) {
  EngineSettings es;
  es.frameDt = 0.1f;
  Engine eng(es);
  auto* c = GameObject::create("i")->addComponent<Invoker>();
  c->invoke(&Invoker::a, 0.5f);
  c->invokeRepeating(&Invoker::b, 0.0f, 0.25f);
  EXPECT_TRUE(c->isInvoking(&Invoker::a));
  // 0.4 s is before the 0.5 s delay and the next two frames reach 0.6 s; staying a frame clear of
  // the due time leaves room for rounding.
  eng.runFrames(4);
  EXPECT_EQ(c->once, 0);
  eng.runFrames(2);
  EXPECT_EQ(c->once, 1);
  EXPECT_FALSE(c->isInvoking(&Invoker::a));
  int before = c->repeats;
  // By 0.6 s the calls due at 0, 0.25 and 0.5 s can have run; two are enough here.
  EXPECT_GE(before, 2);
  c->cancelInvoke(&Invoker::b);
  eng.runFrames(5);
  EXPECT_EQ(c->repeats, before);
  // Destroyed with the component.
  c->invoke(&Invoker::a, 0.1f);
  destroy(c);
  // The call is still pending when its component goes, and these frames run past its due time. c
  // must not be read any more.
  eng.runFrames(3);
}

TEST(DelayedCalls, ScaledTime) {
  EngineSettings es;
  es.frameDt = 0.1f;
  Engine eng(es);
  auto* c = GameObject::create("i")->addComponent<Invoker>();
  Time::setTimeScale(0);
  c->invoke(&Invoker::a, 0.1f);
  // One real second passes, but scaled time stands still, so the 0.1 s never runs out.
  eng.runFrames(10);
  EXPECT_EQ(c->once, 0);
  Time::setTimeScale(1);
  eng.runFrames(2);
  EXPECT_EQ(c->once, 1);
}

TEST(Time, FrameLoopFigures) {
  EngineSettings es;
  es.frameDt = 0.5f;
  Engine eng(es);
  eng.step();
  EXPECT_FLOAT_EQ(Time::unscaledDeltaTime(), 1.0f / 3.0f);  // capped
  EXPECT_FLOAT_EQ(Time::realDeltaTime(), 0.5f);              // not capped
  EXPECT_FLOAT_EQ(Time::realtimeSinceStartup(), 0.5f);
  EXPECT_EQ(Time::frameCount(), 1);
  Time::setTimeScale(2);
  eng.step();
  EXPECT_FLOAT_EQ(Time::realDeltaTime(), 0.5f);  // nor scaled
  // The capped 1/3 s doubled by the time scale; added to the first frame's 1/3 s it makes the 1.0
  // s of time() below.
  EXPECT_NEAR(Time::deltaTime(), 2.0f / 3.0f, 1e-6);
  EXPECT_NEAR(Time::time(), 1.0f, 1e-6);
  EXPECT_NEAR(Time::fixedTime(), 1.0f, 1e-4);
  LogCapture cap;
  Time::setTimeScale(-1);
  // The negative scale is refused with an error and the earlier 2 stays.
  EXPECT_FLOAT_EQ(Time::timeScale(), 2.0f);
  EXPECT_EQ(cap.count(LogLevel::Error), 1);
}
