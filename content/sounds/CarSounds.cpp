/*
 * Synthesizes the car's sounds as mono clips from sines, filtered noise and exponential decays,
 * with no audio files. Each make function fills a float buffer, balances its layers by scaling
 * them to a known peak before mixing, sets the final loudness with a last scaleToPeak and wraps
 * the result through finish. One-shots get faded ends. Loops instead use whole cycles, wrapped
 * writes and lowPassLoop, so that their end runs on into their start. The public functions at the
 * bottom build their clip on the first call and keep it, and fixed seeds make the noise the same
 * on every run.
 */
#include "content/sounds/CarSounds.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <numbers>
#include <vector>

namespace content::sounds {
namespace {

using Samples = std::vector<float>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFs = kSampleRate;

int samplesFor(double seconds) { return static_cast<int>(std::lround(seconds * kFs)); }

// Our own generator, so making a sound never moves the game's random source.
class Noise {
 public:
  // The state must not be zero, because the shifts and the multiplication would then give zero for
  // ever. The + 1 keeps seed 0 usable.
  explicit Noise(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 1) {}
  // Uniform in [-1, 1].
  float next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    const std::uint64_t r = s_ * 0x2545F4914F6CDD1Dull;
    // The top 53 bits fit a double exactly, and the divisor is 2^53. So r >> 11 = 0 gives -1 and
    // 2^52 gives 0.
    return static_cast<float>(static_cast<double>(r >> 11) * (2.0 / 9007199254740992.0) - 1.0);
  }
  float uniform(float lo, float hi) { return lo + (hi - lo) * 0.5f * (next() + 1.0f); }
  Samples white(int n) {
    Samples s(static_cast<std::size_t>(n));
    for (float& v : s) v = next();
    return s;
  }

 private:
  std::uint64_t s_;
};

// For a positive cutoff the result lies between 0 and 1, so the filter moves part of the way to
// its input at each step and cannot overshoot. A higher cutoff gives a value nearer 1.
float onePoleCoefficient(double cutoffHz) {
  return static_cast<float>(1.0 - std::exp(-kTwoPi * cutoffHz / kFs));
}

// Starts from silence, so the first samples are still settling. That suits one-shots; loops need
// lowPassLoop.
Samples lowPass(const Samples& in, double cutoffHz) {
  const float a = onePoleCoefficient(cutoffHz);
  Samples out(in.size());
  float y = 0;
  for (std::size_t i = 0; i < in.size(); ++i) out[i] = y += a * (in[i] - y);
  return out;
}

// Runs over the buffer twice and keeps the second pass, so the filter's state
// wraps around and a looping clip has no seam.
Samples lowPassLoop(const Samples& in, double cutoffHz) {
  const float a = onePoleCoefficient(cutoffHz);
  Samples out(in.size());
  float y = 0;
  // The first pass only brings y to the value it has at the end of the buffer; the second
  // overwrites out, starting from that value.
  for (int pass = 0; pass < 2; ++pass)
    for (std::size_t i = 0; i < in.size(); ++i) out[i] = y += a * (in[i] - y);
  return out;
}

// Subtracting a low-passed copy leaves the highs, and subtracting two low-passes of the same noise
// leaves the band between them. b must be at least as long as a.
Samples minus(const Samples& a, const Samples& b) {
  Samples r(a.size());
  for (std::size_t i = 0; i < a.size(); ++i) r[i] = a[i] - b[i];
  return r;
}

// Makes later mix weights independent of how much a filter weakened the signal. A silent buffer is
// left as it is, which avoids dividing by zero.
void scaleToPeak(Samples& s, float peak) {
  float m = 0;
  for (float v : s) m = std::max(m, std::fabs(v));
  if (m <= 0) return;
  const float k = peak / m;
  for (float& v : s) v *= k;
}

void addScaled(Samples& into, const Samples& from, float k) {
  for (std::size_t i = 0; i < into.size() && i < from.size(); ++i) into[i] += k * from[i];
}

// Short ramps at both ends keep a one-shot from clicking.
void fadeEnds(Samples& s, double seconds = 0.002) {
  // At most half the buffer, so the two ramps never overlap. The outermost samples are multiplied
  // by 0.
  const int n = std::min(samplesFor(seconds), static_cast<int>(s.size() / 2));
  for (int i = 0; i < n; ++i) {
    const float g = static_cast<float>(i) / static_cast<float>(n);
    s[static_cast<std::size_t>(i)] *= g;
    s[s.size() - 1 - static_cast<std::size_t>(i)] *= g;
  }
}

// Zero before the start, so decay(t - t2, tau) keeps a delayed event silent until t2; the bare
// exponential would be greater than 1 there.
double decay(double t, double tau) { return t < 0 ? 0.0 : std::exp(-t / tau); }

engine::AudioClipPtr finish(const char* name, Samples s) {
  return engine::AudioClip::fromSamples(name, std::move(s), 1, kSampleRate);
}

engine::AudioClipPtr makeEngineLoop() {
  // 294 samples per firing; 144 firings are 36 whole four-stroke cycles, so
  // every component of the mix ends where it began.
  const int period = samplesFor(1.0 / kEngineFiringHz);
  const int firings = 144;
  const int n = period * firings;
  // Taken from the rounded period rather than from kEngineFiringHz, so one cycle is exactly period
  // samples and the harmonics close at the loop's end.
  const double f0 = kFs / period;
  Samples s(static_cast<std::size_t>(n), 0.0f);

  static constexpr float kHarmonics[] = {1.0f, 0.8f, 0.55f, 0.45f, 0.3f, 0.22f, 0.15f, 0.1f, 0.07f, 0.05f};
  static constexpr float kPhases[] = {0.0f, 0.9f, 2.1f, 0.4f, 1.7f, 2.8f, 1.2f, 0.3f, 2.4f, 1.9f};
  for (int i = 0; i < n; ++i) {
    const double ph = kTwoPi * f0 * i / kFs;
    double v = 0;
    for (int k = 0; k < 10; ++k) v += kHarmonics[k] * std::sin((k + 1) * ph + kPhases[k]);
    // Half- and quarter-rate burble: the cylinders are never quite equal.
    v += 0.35 * std::sin(ph / 4 + 0.3) + 0.2 * std::sin(ph / 2 + 1.1);
    s[static_cast<std::size_t>(i)] = static_cast<float>(0.5 * v);
  }

  // Exhaust pulses, one per firing, louder on some cylinders than others.
  static constexpr float kCylinder[] = {1.0f, 0.82f, 0.94f, 0.78f};
  Noise rng(11);
  Samples pulses(static_cast<std::size_t>(n), 0.0f);
  // The floor of 0.15 keeps some hiss between firings.
  Samples noiseEnvelope(static_cast<std::size_t>(n), 0.15f);
  const int pulseLength = samplesFor(0.02);
  for (int f = 0; f < firings; ++f) {
    // The pattern repeats every 4 firings and 144 is a multiple of 4, so it carries on across the
    // seam. Firing 5 uses 0.82, varied by up to 8 percent.
    const double amp = kCylinder[f % 4] * (1.0 + 0.08 * rng.next());
    for (int j = 0; j < pulseLength; ++j) {
      const double tau = j / kFs;
      // Tails that run past the end wrap to the start, where the next repeat would sound them.
      // Writes add up, so a tail may overlap the next pulse.
      const auto at = static_cast<std::size_t>((f * period + j) % n);
      pulses[at] += static_cast<float>(amp * decay(tau, 0.0018) *
                                       (std::sin(kTwoPi * 520 * tau) + 0.5 * std::sin(kTwoPi * 1300 * tau)));
      noiseEnvelope[at] += static_cast<float>(amp * decay(tau, 0.003));
    }
  }
  addScaled(s, pulses, 0.6f);

  Samples hiss = rng.white(n);
  for (int i = 0; i < n; ++i) hiss[static_cast<std::size_t>(i)] *= noiseEnvelope[static_cast<std::size_t>(i)];
  hiss = lowPassLoop(hiss, 2500);
  scaleToPeak(hiss, 1.0f);
  addScaled(s, hiss, 0.35f);

  scaleToPeak(s, 0.85f);
  // No fadeEnds here: it would make a dip at every repeat.
  return finish("engine_loop", std::move(s));
}

engine::AudioClipPtr makeGearShift() {
  const int n = samplesFor(0.3);
  Noise rng(23);
  Samples click = rng.white(n);
  // Keeps roughly the band from 250 to 3000 Hz: the lows are subtracted first, then the highs are
  // filtered off.
  click = lowPass(minus(click, lowPass(click, 250)), 3000);
  Samples s(static_cast<std::size_t>(n));
  const double t2 = 0.11;  // the next gear engages
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    const auto k = static_cast<std::size_t>(i);
    double v = 0.7 * decay(t, 0.04) * std::sin(kTwoPi * 70 * t);
    v += 3.0 * click[k] * decay(t, 0.004);
    v += 1.5 * click[k] * decay(t - t2, 0.006);
    // The sine also counts from t2, so the second clunk starts at phase zero without a jump.
    v += 0.3 * decay(t - t2, 0.03) * std::sin(kTwoPi * 110 * (t - t2));
    s[k] = static_cast<float>(v);
  }
  scaleToPeak(s, 0.8f);
  fadeEnds(s);
  return finish("gear_shift", std::move(s));
}

engine::AudioClipPtr makeBackfire() {
  const int n = samplesFor(0.45);
  Noise rng(37);
  Samples bang = lowPass(rng.white(n), 1800);
  scaleToPeak(bang, 1.0f);
  Samples s(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    const double f = 40 + 55 * std::exp(-t / 0.05);  // the boom drops in pitch
    // The phase is summed up because the pitch moves, from 95 Hz at the start to about 60 Hz after
    // 0.05 s and on towards 40. Multiplying t by the current f would give a wrong pitch.
    phase += kTwoPi * f / kFs;
    const double boom = (1 - std::exp(-t / 0.001)) * decay(t, 0.09) * std::sin(phase);
    s[static_cast<std::size_t>(i)] = static_cast<float>(0.9 * boom + 0.8 * bang[static_cast<std::size_t>(i)] * decay(t, 0.008));
  }
  // Unburnt fuel crackling on after the bang.
  Samples grain = rng.white(samplesFor(0.01));
  // The seven crackles reuse one 10 ms grain at random times and strengths. The latest ends near
  // 0.33 s, inside the 0.45 s buffer.
  for (int p = 0; p < 7; ++p) {
    const int at = samplesFor(rng.uniform(0.04f, 0.32f));
    const float amp = rng.uniform(0.2f, 0.5f);
    for (int j = 0; j < static_cast<int>(grain.size()) && at + j < n; ++j)
      s[static_cast<std::size_t>(at + j)] += static_cast<float>(amp * grain[static_cast<std::size_t>(j)] * decay(j / kFs, 0.0015));
  }
  scaleToPeak(s, 0.9f);
  fadeEnds(s);
  return finish("backfire", std::move(s));
}

// A squealing tyre: a wavering tone with overtones over a hiss.
Samples squeal(int n, double centreHz, bool loopable, std::uint64_t seed) {
  Noise rng(seed);
  Samples wander;
  if (!loopable) {
    wander = lowPass(rng.white(n), 4);
    scaleToPeak(wander, 1.0f);
  }
  Samples s(static_cast<std::size_t>(n));
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    // The loop form needs a clip of one second and a whole centreHz, so that the 6 Hz and 2 Hz
    // wobbles, the 11 Hz tremolo and the tone itself all end on whole cycles. The derivative of
    // the phase is centreHz plus swings of 70 and 35 Hz.
    if (loopable) {
      // Closed form with whole cycles of every term in the loop.
      phase = kTwoPi * centreHz * t - (70.0 / 6.0) * std::cos(kTwoPi * 6 * t) -
              (35.0 / 2.0) * std::cos(kTwoPi * 2 * t + 0.7);
    } else {
      // For a centre of 950 Hz the pitch stays within 770 to 1130 Hz. The slow random wander has
      // no matching ends, which is why loops do without it.
      const double f = centreHz + 120 * std::sin(kTwoPi * 5.3 * t) + 60 * wander[static_cast<std::size_t>(i)];
      phase += kTwoPi * f / kFs;
    }
    const double am = 0.85 + 0.15 * std::sin(kTwoPi * 11 * t);
    s[static_cast<std::size_t>(i)] =
        static_cast<float>(am * (std::sin(phase) + 0.3 * std::sin(2 * phase + 0.5) + 0.12 * std::sin(3 * phase + 1.3)));
  }
  Samples noise = rng.white(n);
  Samples hiss = loopable ? minus(noise, lowPassLoop(noise, 1500)) : minus(noise, lowPass(noise, 1500));
  scaleToPeak(hiss, 1.0f);
  addScaled(s, hiss, 0.25f);
  return s;
}

engine::AudioClipPtr makeLaunchSkid() {
  const int n = samplesFor(2.5);
  Samples s = squeal(n, 950, false, 41);
  Noise rng(43);
  Samples rumble = lowPass(rng.white(n), 300);
  scaleToPeak(rumble, 1.0f);
  addScaled(s, rumble, 0.35f);
  const double fadeStart = 1.8;
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    double g = 1 - std::exp(-t / 0.04);
    // A raised cosine from 1 at 1.8 s through 0.5 at 2.15 s to 0 at 2.5 s, the end of the clip.
    // The min stops the cosine from rising again.
    if (t > fadeStart) g *= 0.5 * (1 + std::cos(std::numbers::pi * std::min(1.0, (t - fadeStart) / 0.7)));
    s[static_cast<std::size_t>(i)] *= static_cast<float>(g);
  }
  scaleToPeak(s, 0.64f);
  fadeEnds(s);
  return finish("launch_skid", std::move(s));
}

engine::AudioClipPtr makeAsphaltSkid() {
  // One second and a whole 880 Hz, as the loop form of squeal requires.
  Samples s = squeal(samplesFor(1.0), 880, true, 47);
  scaleToPeak(s, 0.52f);
  return finish("asphalt_skid", std::move(s));
}

engine::AudioClipPtr makeGrassSkid() {
  const int n = samplesFor(1.0);
  Noise rng(53);
  // Two passes cut the highs more steeply than one.
  Samples rumble = lowPassLoop(lowPassLoop(rng.white(n), 350), 350);
  scaleToPeak(rumble, 1.0f);
  // Grit: tiny bursts of stones and twigs, wrapped around the loop.
  Samples grit(static_cast<std::size_t>(n), 0.0f);
  // About 8 ms, four time constants of the 2 ms decay, so a burst is down to roughly 2 percent
  // when it is cut off.
  const int burst = samplesFor(0.002) * 4;
  for (int g = 0; g < 60; ++g) {
    const int at = static_cast<int>(rng.uniform(0.0f, 1.0f) * static_cast<float>(n - 1));
    const float amp = rng.uniform(0.3f, 1.0f);
    for (int j = 0; j < burst; ++j)
      grit[static_cast<std::size_t>((at + j) % n)] += static_cast<float>(amp * rng.next() * decay(j / kFs, 0.002));
  }
  grit = lowPassLoop(grit, 2500);
  scaleToPeak(grit, 1.0f);
  Samples noise = rng.white(n);
  // The same noise goes into both filters, so the difference is the band between about 800 and
  // 3000 Hz.
  Samples mid = minus(lowPassLoop(noise, 3000), lowPassLoop(noise, 800));
  scaleToPeak(mid, 1.0f);
  Samples s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const auto k = static_cast<std::size_t>(i);
    const double am = 0.8 + 0.2 * std::sin(kTwoPi * 9 * i / kFs);
    s[k] = static_cast<float>(am * (0.7 * rumble[k] + 0.5 * grit[k] + 0.15 * mid[k]));
  }
  scaleToPeak(s, 0.82f);
  return finish("grass_skid", std::move(s));
}

engine::AudioClipPtr makeCollision() {
  const int n = samplesFor(0.8);
  Noise rng(59);
  Samples thudNoise = lowPass(rng.white(n), 400);
  scaleToPeak(thudNoise, 1.0f);
  Samples crunch = lowPass(rng.white(n), 4000);
  scaleToPeak(crunch, 1.0f);
  // Crumpling metal comes in grains of about 5 ms.
  const int grainLength = samplesFor(0.005);
  float grainGain = 1;
  // The three tables run in parallel, one entry per partial. Higher partials are quieter and die
  // away sooner.
  static constexpr double kPartials[] = {523, 1187, 1931, 2870, 3650, 4410};
  static constexpr double kAmps[] = {0.5, 0.4, 0.35, 0.25, 0.2, 0.12};
  static constexpr double kDecays[] = {0.25, 0.18, 0.12, 0.09, 0.07, 0.05};
  Samples s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    const auto k = static_cast<std::size_t>(i);
    // Also true at i = 0, so the first grain gets a random gain too and the initial 1 is never
    // heard.
    if (i % grainLength == 0) grainGain = rng.uniform(0.2f, 1.0f);
    double v = 0.8 * decay(t, 0.06) * std::sin(kTwoPi * 55 * t) + 0.9 * thudNoise[k] * decay(t, 0.02);
    // The added p shifts each partial's phase by p radians, so they do not all start together.
    for (int p = 0; p < 6; ++p) v += kAmps[p] * decay(t, kDecays[p]) * std::sin(kTwoPi * kPartials[p] * t + p);
    v += 0.6 * grainGain * crunch[k] * decay(t, 0.12);
    s[k] = static_cast<float>(v * (1 - std::exp(-t / 0.001)));
  }
  // Squashed like a hit that overloads the ear: the crunch after the first
  // thud stays as loud as a crash should be beside the engine.
  scaleToPeak(s, 1.0f);
  // Depends on the peak being 1 beforehand: a peak becomes tanh(2) = 0.96 while 0.25 becomes
  // tanh(0.5) = 0.46, so quiet parts rise from a quarter to nearly half of the peak.
  for (float& v : s) v = static_cast<float>(std::tanh(2.0 * v));
  scaleToPeak(s, 0.95f);
  fadeEnds(s);
  return finish("collision", std::move(s));
}

engine::AudioClipPtr makeFlame() {
  const int n = samplesFor(1.0);
  Noise rng(61);
  Samples noise = rng.white(n);
  Samples roar = lowPassLoop(lowPassLoop(noise, 700), 700);
  scaleToPeak(roar, 1.0f);
  Samples hiss = minus(noise, lowPassLoop(noise, 1200));
  scaleToPeak(hiss, 1.0f);
  Samples s(static_cast<std::size_t>(n));
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    const auto k = static_cast<std::size_t>(i);
    // Both rates are whole numbers of cycles in the one-second loop. The product swings between
    // 0.4 and 1.
    const double flutter = (0.75 + 0.25 * std::sin(kTwoPi * 14 * t)) * (0.9 + 0.1 * std::sin(kTwoPi * 3 * t));
    s[k] = static_cast<float>(flutter * (roar[k] + 0.15 * hiss[k]));
  }
  scaleToPeak(s, 0.8f);
  return finish("flame", std::move(s));
}

}  // namespace

// The static is initialized once, on the first call and safely across threads, so that call pays
// for the synthesis and later ones return the same clip. The functions below work the same way.
engine::AudioClipPtr engineLoop() {
  static const engine::AudioClipPtr clip = makeEngineLoop();
  return clip;
}
engine::AudioClipPtr gearShift() {
  static const engine::AudioClipPtr clip = makeGearShift();
  return clip;
}
engine::AudioClipPtr backfire() {
  static const engine::AudioClipPtr clip = makeBackfire();
  return clip;
}
engine::AudioClipPtr launchSkid() {
  static const engine::AudioClipPtr clip = makeLaunchSkid();
  return clip;
}
engine::AudioClipPtr asphaltSkid() {
  static const engine::AudioClipPtr clip = makeAsphaltSkid();
  return clip;
}
engine::AudioClipPtr grassSkid() {
  static const engine::AudioClipPtr clip = makeGrassSkid();
  return clip;
}
engine::AudioClipPtr collision() {
  static const engine::AudioClipPtr clip = makeCollision();
  return clip;
}
engine::AudioClipPtr flame() {
  static const engine::AudioClipPtr clip = makeFlame();
  return clip;
}

}  // namespace content::sounds
