/*
 * Copies a track's music numbers into the synthesiser's style and turns its three names into enum
 * values through small tables searched by one shared lookup.
 */
#include "content/tracks/TrackMusicStyle.h"

#include "content/tracks/TrackData.h"
#include "engine/core/Log.h"

namespace content {

namespace {

// A straight scan with exact, case-sensitive comparison: "minor" finds its row, "Minor" does not.
// A miss logs what and the name, then returns the fallback, so the caller gets a usable value
// either way.
template <class E, std::size_t N>
E lookup(const std::string& name, const std::pair<const char*, E> (&table)[N], E fallback, const std::string& what) {
  for (const auto& [n, e] : table)
    if (name == n) return e;
  engine::log::error(what + " '" + name + "' is not known");
  return fallback;
}

}  // namespace

sounds::MusicStyle musicStyleOf(const TrackMusicData& music, const std::string& trackName) {
  using namespace sounds;
  static const std::pair<const char*, MusicMode> modes[] = {{"major", MusicMode::Major}, {"minor", MusicMode::Minor}, {"dorian", MusicMode::Dorian}};
  static const std::pair<const char*, MusicLead> leads[] = {
      {"square", MusicLead::Square}, {"saw", MusicLead::Saw}, {"pluck", MusicLead::Pluck}, {"bell", MusicLead::Bell}};
  static const std::pair<const char*, MusicDrums> drums[] = {
      {"rock", MusicDrums::Rock}, {"four", MusicDrums::Four}, {"broken", MusicDrums::Broken}, {"soft", MusicDrums::Soft}};
  MusicStyle s;
  s.bpm = music.bpm;
  s.root = music.root;
  s.chords = music.chords;
  s.seed = static_cast<unsigned>(music.seed);
  // The track's name goes into the label, so a logged error tells which track's data holds the
  // unknown word.
  s.mode = lookup(music.mode, modes, MusicMode::Minor, trackName + ": music mode");
  s.lead = lookup(music.lead, leads, MusicLead::Square, trackName + ": music lead");
  s.drums = lookup(music.drums, drums, MusicDrums::Rock, trackName + ": music drums");
  return s;
}

}  // namespace content
