#pragma once
// The car's sounds, synthesised by code. Each clip is made on first ask and
// shared after that; the same clip comes out on every run (fixed seeds).
// Mono, 44.1 kHz.

#include "engine/audio/AudioClip.h"

namespace content::sounds {

inline constexpr int kSampleRate = 44100;  // Hz

// Engine loop at pitch 1: firing at 150 Hz (a four-cylinder near 4500 rpm),
// so the car's pitch range 0.43..1.2 sweeps from a 64 Hz idle to 180 Hz.
// Harmonics, per-cylinder firing pulses and a little exhaust noise; loops
// without a seam.
inline constexpr float kEngineFiringHz = 150.0f;
engine::AudioClipPtr engineLoop();
// Gear-shift clunk, about 0.3 s.
engine::AudioClipPtr gearShift();
// Exhaust backfire pop with a short crackle, about 0.45 s.
engine::AudioClipPtr backfire();
// Wheelspin squeal of a launch, 2.5 s, fading at the end.
engine::AudioClipPtr launchSkid();
// Tyre squeal on asphalt; loops.
engine::AudioClipPtr asphaltSkid();
// Tyres scrubbing over grass and dirt; loops.
engine::AudioClipPtr grassSkid();
// Body hit: thud, metal ring and crunch, about 0.8 s.
engine::AudioClipPtr collision();
// Roar of an exhaust flame (nitro); loops.
engine::AudioClipPtr flame();

}  // namespace content::sounds
