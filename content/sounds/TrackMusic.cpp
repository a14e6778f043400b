/*
 * Renders a music style into one mono loop. musicLoop gives drums, bass, pad and lead a buffer of
 * the loop's full length, then walks the bars in order while the voice functions add their notes
 * sample by sample. The four buffers are summed only at the end, where the level is matched to the
 * engine loop. One Dice seeded by the style feeds the motif, its variations and the noise of the
 * drums and plucked strings, so adding, dropping or moving a draw changes what follows it.
 */
#include "content/sounds/TrackMusic.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <numbers>

#include "content/sounds/CarSounds.h"

namespace content::sounds {

namespace {

using Samples = std::vector<float>;
constexpr double kTwoPi = 2.0 * std::numbers::pi;
constexpr double kFs = kSampleRate;
constexpr int kStepsPerBar = 16;

// A xorshift generator with a multiplied output; the same seed gives the same numbers on every
// run. The constant added to the seed keeps seed 0 from giving state 0, which the shifts could
// never leave.
class Dice {
 public:
  explicit Dice(std::uint64_t seed) : s_(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
  double next() {
    s_ ^= s_ >> 12;
    s_ ^= s_ << 25;
    s_ ^= s_ >> 27;
    // The top 53 bits over 2^53 give a value from 0 up to but not including 1, at a double's full
    // precision.
    return static_cast<double>((s_ * 0x2545F4914F6CDD1Dull) >> 11) / 9007199254740992.0;
  }
  // Gives 0..n-1 and needs n of at least 1; with n = 0 the cap would return -1.
  int below(int n) { return std::min(n - 1, static_cast<int>(next() * n)); }
  double noise() { return next() * 2.0 - 1.0; }

 private:
  std::uint64_t s_;
};

double hz(double midi) { return 440.0 * std::pow(2.0, (midi - 69.0) / 12.0); }

const std::array<int, 7>& scaleOf(MusicMode mode) {
  static const std::array<int, 7> major{0, 2, 4, 5, 7, 9, 11}, minor{0, 2, 3, 5, 7, 8, 10}, dorian{0, 2, 3, 5, 7, 9, 10};
  return mode == MusicMode::Major ? major : mode == MusicMode::Dorian ? dorian : minor;
}

// Semitones above the root of scale degree d (any integer; 7 is an octave up).
int degree(const std::array<int, 7>& scale, int d) {
  // Rounds down, so the index below stays in 0..6 for negative degrees too. For d = -1 the octave
  // is -1 and the index 6, in minor 10 - 12 = -2 semitones.
  const int octave = d >= 0 ? d / 7 : -((-d + 6) / 7);
  return scale[static_cast<std::size_t>(d - octave * 7)] + 12 * octave;
}

// Everything is written into the loop at index mod its length, so tails that
// run past the end come back in at the start.
struct Loop {
  Samples s;
  void add(long i, double v) {
    const long n = static_cast<long>(s.size());
    // In C++ a negative i leaves a negative remainder, hence the second mod. The buffer must not
    // be empty.
    s[static_cast<std::size_t>(((i % n) + n) % n)] += static_cast<float>(v);
  }
};

// length is where the release starts, not where the note ends; the level reaches zero at length +
// release. Voices using this render slightly past that point, so their notes don't break off with
// a click.
double envelope(double t, double attack, double length, double release) {
  if (t < attack) return t / attack;
  if (t < length) return 1.0;
  return std::max(0.0, 1.0 - (t - length) / release);
}

void bassNote(Loop& out, long at, double seconds, double f, double gain) {
  const int n = static_cast<int>((seconds + 0.06) * kFs);
  double phase = 0, y1 = 0, y2 = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    phase += f / kFs;
    const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
    // A two-pole low pass that closes after the pluck.
    const double cutoff = 220.0 + 900.0 * std::exp(-t / 0.08);
    // Worked out again for each sample because the cutoff slides from 1120 Hz towards 220 Hz; the
    // pad and lead filters are fixed and need it once.
    const double a = 1.0 - std::exp(-kTwoPi * cutoff / kFs);
    y1 += a * (saw - y1);
    y2 += a * (y1 - y2);
    const double env = envelope(t, 0.004, seconds, 0.05) * (0.7 + 0.3 * std::exp(-t / 0.15));
    out.add(at + i, gain * env * (y2 + 0.35 * std::sin(kTwoPi * f * t)));
  }
}

void padChord(Loop& out, long at, double seconds, const std::vector<double>& freqs, double gain) {
  const int n = static_cast<int>((seconds + 0.5) * kFs);
  // Each note is two saws 0.3% either side of its pitch, which beat slowly: 220 Hz gives 219.34
  // and 220.66, about 1.3 beats a second.
  for (double f : freqs)
    for (double detune : {0.997, 1.003}) {
      double phase = detune * 0.37, y = 0;
      const double a = 1.0 - std::exp(-kTwoPi * 1400.0 / kFs);
      for (int i = 0; i < n; ++i) {
        const double t = i / kFs;
        phase += f * detune / kFs;
        const double saw = 2.0 * (phase - std::floor(phase)) - 1.0;
        y += a * (saw - y);
        out.add(at + i, gain * envelope(t, 0.25, seconds, 0.45) * y);
      }
    }
}

void leadNote(Loop& out, long at, double seconds, double f, MusicLead kind, double gain, Dice& dice) {
  const double tail = kind == MusicLead::Bell ? 0.9 : kind == MusicLead::Pluck ? 0.5 : 0.08;
  const int n = static_cast<int>((seconds + tail) * kFs);
  if (kind == MusicLead::Pluck) {
    // A plucked string: a burst of noise round a delay line that softens.
    const int period = std::max(2, static_cast<int>(std::lround(kFs / f)));
    // The period is in whole samples, 100 for 440 Hz, so the pitch is only as close as that
    // rounding. A minimum of 2 keeps the two neighbours averaged below distinct.
    std::vector<double> line(static_cast<std::size_t>(period));
    for (double& v : line) v = dice.noise();
    for (int i = 0; i < n; ++i) {
      const std::size_t k = static_cast<std::size_t>(i % period), k1 = static_cast<std::size_t>((i + 1) % period);
      const double v = line[k];
      // Averaging neighbours wears off the high partials first, and 0.996 makes the whole string
      // fade a little with each round.
      line[k] = 0.996 * 0.5 * (line[k] + line[k1]);
      out.add(at + i, gain * 1.4 * v * std::min(1.0, i / 40.0));
    }
    return;
  }
  double phase = 0, y = 0;
  const double a = 1.0 - std::exp(-kTwoPi * 3200.0 / kFs);
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    double v = 0;
    if (kind == MusicLead::Bell) {
      // The modulator runs at 3.5 times the note and dies away faster than the note itself, so a
      // bright strike settles into a nearly pure sine.
      const double mod = 2.2 * std::exp(-t / 0.25) * std::sin(kTwoPi * 3.5 * f * t);
      v = std::sin(kTwoPi * f * t + mod) * std::exp(-t / 0.5) * std::min(1.0, t / 0.003);
    } else {
      // The pitch wavers by up to 0.4%, easing in over 0.2 s. Adding up the phase step by step
      // keeps the wave unbroken while the frequency moves.
      const double vibrato = 1.0 + 0.004 * std::sin(kTwoPi * 5.5 * t) * std::min(1.0, t / 0.2);
      phase += f * vibrato / kFs;
      const double p = phase - std::floor(phase);
      const double raw = kind == MusicLead::Square ? (p < 0.3 ? 1.0 : -1.0) * 0.7 : 2.0 * p - 1.0;
      y += a * (raw - y);
      v = y * envelope(t, 0.006, seconds, 0.07) * (0.75 + 0.25 * std::exp(-t / 0.2));
    }
    out.add(at + i, gain * v);
  }
}

void kick(Loop& out, long at, double gain) {
  const int n = static_cast<int>(0.35 * kFs);
  double phase = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    // The pitch drops from 138 Hz towards 48 Hz, which makes the thump.
    phase += (48.0 + 90.0 * std::exp(-t / 0.035)) / kFs;
    out.add(at + i, gain * std::sin(kTwoPi * phase) * std::exp(-t / 0.2) * std::min(1.0, i / 20.0));
  }
}

void snare(Loop& out, long at, double gain, Dice& dice) {
  const int n = static_cast<int>(0.25 * kFs);
  double low = 0;
  for (int i = 0; i < n; ++i) {
    const double t = i / kFs;
    const double w = dice.noise();
    low += 0.3 * (w - low);
    out.add(at + i, gain * ((w - low) * std::exp(-t / 0.09) + 0.5 * std::sin(kTwoPi * 185.0 * t) * std::exp(-t / 0.04)));
  }
}

void hat(Loop& out, long at, double gain, double decaySeconds, Dice& dice) {
  // Five decay times: by then the level is e^-5, under 1%, so little is left to cut off.
  const int n = static_cast<int>(decaySeconds * 5 * kFs);
  double low = 0;
  for (int i = 0; i < n; ++i) {
    const double w = dice.noise();
    low += 0.6 * (w - low);
    out.add(at + i, gain * (w - low) * std::exp(-(i / kFs) / decaySeconds));
  }
}

struct Pattern {
  std::uint16_t kick, snare, hat, openHat;  // bit k: step k of the bar's sixteen
};

Pattern patternOf(MusicDrums d) {
  // Steps must lie in 0..15 to fit the mask: {0, 4, 8, 12} gives 0x1111.
  auto bits = [](std::initializer_list<int> steps) {
    std::uint16_t b = 0;
    for (int s : steps) b = static_cast<std::uint16_t>(b | (1u << s));
    return b;
  };
  switch (d) {
    case MusicDrums::Rock: return {bits({0, 7, 8, 10}), bits({4, 12}), bits({0, 2, 4, 6, 8, 10, 12, 14}), 0};
    case MusicDrums::Four: return {bits({0, 4, 8, 12}), bits({4, 12}), bits({1, 3, 5, 7, 9, 11, 13, 15}), bits({2, 6, 10, 14})};
    case MusicDrums::Broken: return {bits({0, 6, 10}), bits({4, 12, 15}), bits({0, 2, 3, 4, 6, 8, 10, 11, 12, 14}), bits({7})};
    case MusicDrums::Soft: return {bits({0, 10}), bits({12}), bits({0, 4, 8, 12}), bits({6, 14})};
  }
  return {};
}

double rms(const Samples& s) {
  double sum = 0;
  for (float v : s) sum += static_cast<double>(v) * v;
  return s.empty() ? 0.0 : std::sqrt(sum / static_cast<double>(s.size()));
}

}  // namespace

int samplesPerBeat(float bpm) { return static_cast<int>(std::lround(kFs * 60.0 / std::max(1.0f, bpm))); }

engine::AudioClipPtr musicLoop(const MusicStyle& style, const std::string& name) {
  const int beat = samplesPerBeat(style.bpm);
  // Rounds down: at 110 bpm a beat is 24055 samples and a step 6013, so sixteen steps fall 12
  // samples short of the bar. Bars are placed by barLength, so this never adds up.
  const int step = beat / 4;
  const long barLength = static_cast<long>(beat) * 4;
  Loop drums{Samples(static_cast<std::size_t>(barLength * kMusicBars), 0.0f)};
  // Copied while still silent, just to get the same length.
  Loop bass = drums, pad = drums, lead = drums;
  Dice dice(style.seed);
  const auto& scale = scaleOf(style.mode);
  const std::vector<int> chords = style.chords.empty() ? std::vector<int>{0} : style.chords;
  const double stepSeconds = static_cast<double>(step) / kFs;

  // A two-bar motif of eighth notes as scale steps above the chord's root;
  // -100 is a rest.
  std::array<int, 16> motif{};
  // About 22% rests, 53% chord tones (root, third or fifth, perhaps an octave up) and 25% any step
  // from 0 to 8.
  for (int k = 0; k < 16; ++k) {
    const double r = dice.next();
    motif[static_cast<std::size_t>(k)] = r < 0.22 ? -100 : r < 0.75 ? std::array<int, 3>{0, 2, 4}[static_cast<std::size_t>(dice.below(3))] + 7 * dice.below(2)
                                                                    : dice.below(9);
  }
  const Pattern drumPattern = patternOf(style.drums);

  for (int bar = 0; bar < kMusicBars; ++bar) {
    const long at = bar * barLength;
    // Four chords fill the eight bars exactly; three come out as 0, 1, 2, 0, and a fifth would not
    // be reached.
    const int chord = chords[static_cast<std::size_t>((bar / 2) % static_cast<int>(chords.size()))];
    const double rootNote = style.root + degree(scale, chord);
    // Pad: the chord's triad, two octaves up, held for the bar.
    std::vector<double> triad;
    // Every other scale step makes the triad, so the scale decides its kind: in minor, degree 0
    // gives 0, 3, 7 (minor) and degree 5 gives 8, 12, 15 (major).
    for (int k : {0, 2, 4}) triad.push_back(hz(style.root + 12 + degree(scale, chord + k)));
    padChord(pad, at, static_cast<double>(barLength) / kFs, triad, 0.05);
    // Bass: eighths on the root, the fifth on the last one of each half bar.
    for (int e = 0; e < 8; ++e) {
      // Soft drums leave the bass on quarter notes, which also drops the fifths, as these fall on
      // odd eighths.
      if (style.drums == MusicDrums::Soft && e % 2 == 1) continue;
      const double note = rootNote - 12 + (e % 4 == 3 ? 7 : 0);
      bassNote(bass, at + e * 2 * step, stepSeconds * 1.6, hz(note), 0.42);
    }
    // Lead: the motif on this chord; the second half of the loop varies its end.
    for (int e = 0; e < 8; ++e) {
      int d = motif[static_cast<std::size_t>((bar % 2) * 8 + e)];
      // The draws happen only for the last three eighths of the later bars. A new step can also
      // land where the motif rests.
      if (bar >= kMusicBars / 2 && e >= 5 && dice.next() < 0.5) d = dice.below(8);
      if (d <= -100) continue;
      const double note = style.root + 24 + degree(scale, chord + d);
      const double length = stepSeconds * (dice.next() < 0.3 ? 3.5 : 1.6);
      leadNote(lead, at + e * 2 * step, length, hz(note), style.lead, 0.2, dice);
    }
    for (int k = 0; k < kStepsPerBar; ++k) {
      const long t = at + k * step;
      if (drumPattern.kick >> k & 1u) kick(drums, t, 0.9);
      if (drumPattern.snare >> k & 1u) snare(drums, t, k == 15 ? 0.18 : 0.45, dice);
      if (drumPattern.hat >> k & 1u) hat(drums, t, k % 4 == 0 ? 0.16 : 0.1, 0.018, dice);
      if (drumPattern.openHat >> k & 1u) hat(drums, t, 0.1, 0.09, dice);
    }
  }

  Samples mix(drums.s.size());
  for (std::size_t i = 0; i < mix.size(); ++i) mix[i] = drums.s[i] + bass.s[i] + pad.s[i] + lead.s[i];
  // To its level under the engine, with a soft limit on the peaks.
  const double target = rms(engineLoop()->floatSamples()) * std::pow(10.0, -kMusicUnderEngineDb / 20.0);
  // tanh holds peaks under 1 / 1.1, about 0.91, but squashing them also lowers the loudness, so
  // each pass scales up to the target again. The floor of 1e-9 avoids dividing by zero on a silent
  // mix.
  for (int pass = 0; pass < 3; ++pass) {
    const double k = target / std::max(1e-9, rms(mix));
    for (float& v : mix) v = static_cast<float>(std::tanh(v * k * 1.1) / 1.1);
  }
  // A last plain scaling makes up what the final tanh took away; the clamp bounds any peak this
  // lifts past full scale.
  const double k = target / std::max(1e-9, rms(mix));
  for (float& v : mix) v = static_cast<float>(std::clamp(v * k, -1.0, 1.0));
  return engine::AudioClip::fromSamples(name, std::move(mix), 1, kSampleRate);
}

}  // namespace content::sounds
