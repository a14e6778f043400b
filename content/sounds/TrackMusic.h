#pragma once
// A race's music loop, synthesised by code: drums, a bass line, a pad of the
// chords and a lead that follows them, eight bars of four beats that loop
// without a seam. Mono, 44.1 kHz. Its level sits about 6.5 dB under the
// engine at full throttle, so at the saved music volume it stays 6-10 dB under.

#include <string>
#include <vector>

#include "engine/audio/AudioClip.h"

namespace content::sounds {

enum class MusicMode { Major, Minor, Dorian };
enum class MusicLead { Square, Saw, Pluck, Bell };
enum class MusicDrums { Rock, Four, Broken, Soft };

struct MusicStyle {
  float bpm = 110.0f;
  int root = 45;  // MIDI note of the key
  MusicMode mode = MusicMode::Minor;
  std::vector<int> chords{0, 5, 3, 4};  // scale degrees, two bars each
  MusicLead lead = MusicLead::Square;
  MusicDrums drums = MusicDrums::Rock;
  unsigned seed = 1;
};

inline constexpr int kMusicBars = 8;
// How far under the engine loop the music sits at full volume, dB.
inline constexpr float kMusicUnderEngineDb = 6.5f;

// Made fresh on every call (a track makes its own once per scene).
engine::AudioClipPtr musicLoop(const MusicStyle& style, const std::string& name);
// Samples per beat at this tempo (whole samples, so the loop is exact).
int samplesPerBeat(float bpm);

}  // namespace content::sounds
