#pragma once
// One race track, as read from content/data/tracks/*.json: the closed centre
// line, the road, the places the race needs, and the look (palette, sky, sun,
// terrain, scenery, landmark, lights) and music of its setting. The list is
// in file-name order; a track's number is its index in it and its name is
// its scene's name. Metres and degrees; positions along the lap are
// fractions of the lap from the start/finish line (0..1).

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include "engine/core/JsonReader.h"
#include "engine/math/Color.h"

namespace content {

using ColorData = std::vector<float>;  // r, g, b in 0..1

// A stretch of the lap where the cars must slow down (the zone itself comes
// with the race).
struct TrackZoneData {
  float at = 0.0f;      // start, fraction of the lap
  float length = 60.0f;  // metres
  float speed = 40.0f;   // top speed inside, mph

  void describe(engine::JsonFields& f) {
    f.field("at", at);
    f.field("length", length);
    f.field("speed", speed);
  }
};

// Walls along a stretch of the lap, on top of the ones the builder puts
// wherever two parts of the road come close.
struct TrackBarrierData {
  float from = 0.0f;
  float to = 0.0f;
  std::string side = "both";  // "left", "right" or "both", seen in the driving direction

  void describe(engine::JsonFields& f) {
    f.field("from", from);
    f.field("to", to);
    f.field("side", side);
  }
};

struct TrackPaletteData {
  ColorData asphalt{0.23f, 0.23f, 0.25f};
  ColorData shoulder{0.55f, 0.5f, 0.42f};
  std::vector<ColorData> ground;  // two or three tones of the ground
  ColorData hills{0.4f, 0.45f, 0.4f};  // the far hills
  ColorData rock{0.5f, 0.47f, 0.44f};
  std::vector<ColorData> foliage;
  ColorData trunk{0.36f, 0.25f, 0.16f};
  std::vector<ColorData> buildings;
  ColorData roof{0.55f, 0.22f, 0.16f};
  ColorData barrier{0.75f, 0.76f, 0.78f};
  ColorData kerb{0.85f, 0.12f, 0.1f};    // the coloured blocks of the kerbs
  ColorData accent{0.85f, 0.12f, 0.1f};  // gantry, signs, stripes
  ColorData water{0.12f, 0.32f, 0.45f};
  ColorData glow{1.0f, 0.82f, 0.5f};  // lit windows and lamps

  void describe(engine::JsonFields& f) {
    f.field("asphalt", asphalt);
    f.field("shoulder", shoulder);
    f.field("ground", ground);
    f.field("hills", hills);
    f.field("rock", rock);
    f.field("foliage", foliage);
    f.field("trunk", trunk);
    f.field("buildings", buildings);
    f.field("roof", roof);
    f.field("barrier", barrier);
    f.field("kerb", kerb);
    f.field("accent", accent);
    f.field("water", water);
    f.field("glow", glow);
  }
};

struct TrackSkyData {
  ColorData top{0.3f, 0.5f, 0.85f};
  ColorData horizon{0.78f, 0.84f, 0.9f};
  ColorData below{0.45f, 0.45f, 0.42f};
  ColorData ambient{0.36f, 0.38f, 0.44f};
  float fogDensity = 0.0012f;  // squared exponential fog in the horizon's colour
  int clouds = 0;              // how many clouds drift round the track
  ColorData cloud{0.98f, 0.98f, 1.0f};

  void describe(engine::JsonFields& f) {
    f.field("top", top);
    f.field("horizon", horizon);
    f.field("below", below);
    f.field("ambient", ambient);
    f.field("fogDensity", fogDensity);
    f.field("clouds", clouds);
    f.field("cloud", cloud);
  }
};

struct TrackSunData {
  float elevation = 30.0f;  // above the horizon
  float azimuth = 135.0f;   // compass bearing of the sun, 0 = +z, 90 = +x
  ColorData color{1.0f, 0.94f, 0.82f};
  float intensity = 1.0f;
  float size = 0.05f;  // disc radius, radians

  void describe(engine::JsonFields& f) {
    f.field("elevation", elevation);
    f.field("azimuth", azimuth);
    f.field("color", color);
    f.field("intensity", intensity);
    f.field("size", size);
  }
};

// A channel carved into the ground (a river, a gorge under a bridge).
struct TrackValleyData {
  std::vector<std::vector<float>> points;  // x, z
  float width = 40.0f;   // across the floor
  float floor = -10.0f;  // height of the floor
  float slope = 1.2f;    // of the walls, metres up per metre out

  void describe(engine::JsonFields& f) {
    f.field("points", points);
    f.field("width", width);
    f.field("floor", floor);
    f.field("slope", slope);
  }
};

struct TrackTerrainData {
  float base = 0.0f;           // height of the ground far from everything else
  float follow = 1.0f;         // how much the land rises and falls with the road (0..1)
  float noise = 3.0f;          // height of the rolling ground near the road
  float noiseScale = 160.0f;   // its feature size
  float hills = 60.0f;         // height the ground rises to far from the road
  float hillsFrom = 120.0f;    // distance from the road where it starts rising
  float hillsWidth = 400.0f;   // distance over which it rises
  std::vector<float> tilt;     // x, z slope of the whole ground (m per m)
  std::optional<float> water;  // sea or lake level
  std::vector<TrackValleyData> valleys;
  std::vector<std::vector<float>> mounds;  // x, z, radius, height: a hill where the landmark stands
  int seed = 1;

  void describe(engine::JsonFields& f) {
    f.field("base", base);
    f.field("follow", follow);
    f.field("noise", noise);
    f.field("noiseScale", noiseScale);
    f.field("hills", hills);
    f.field("hillsFrom", hillsFrom);
    f.field("hillsWidth", hillsWidth);
    f.field("tilt", tilt);
    f.field("water", water);
    f.field("valleys", valleys);
    f.field("mounds", mounds);
    f.field("seed", seed);
  }
};

// Objects of one kind along the road ("pine", "house", ...), or scattered
// over the land when count is set.
struct TrackSceneryData {
  std::string kind;
  float from = 0.0f;
  float to = 1.0f;
  std::string side = "both";
  float nearest = 10.0f;  // lateral distance from the road's centre line
  float farthest = 30.0f;
  float spacing = 10.0f;  // along the road, per side
  int count = 0;          // scattered over the land instead, this many
  float scale = 1.0f;

  void describe(engine::JsonFields& f) {
    f.field("kind", kind);
    f.field("from", from);
    f.field("to", to);
    f.field("side", side);
    f.field("near", nearest);
    f.field("far", farthest);
    f.field("spacing", spacing);
    f.field("count", count);
    f.field("scale", scale);
  }
};

struct TrackLandmarkData {
  std::string kind;  // "lighthouse", "windmills", "bridge", ...
  std::vector<float> position;  // x, z
  float yaw = 0.0f;
  float scale = 1.0f;
  int count = 1;       // for kinds that stand in a row (windmills, cranes)
  float along = 0.0f;  // for kinds that sit on the road (bridge, gallery): fraction of the lap
  float length = 0.0f;  // and their length in metres

  void describe(engine::JsonFields& f) {
    f.field("kind", kind);
    f.field("position", position);
    f.field("yaw", yaw);
    f.field("scale", scale);
    f.field("count", count);
    f.field("along", along);
    f.field("length", length);
  }
};

// Street lights along the road (none when spacing is 0).
struct TrackLightsData {
  float spacing = 0.0f;
  std::string side = "both";
  float from = 0.0f;
  float to = 1.0f;
  float range = 22.0f;
  float intensity = 1.6f;

  void describe(engine::JsonFields& f) {
    f.field("spacing", spacing);
    f.field("side", side);
    f.field("from", from);
    f.field("to", to);
    f.field("range", range);
    f.field("intensity", intensity);
  }
};

struct TrackMusicData {
  float bpm = 110.0f;
  int root = 45;             // MIDI note of the key's root
  std::string mode = "minor";  // "major", "minor" or "dorian"
  std::vector<int> chords{0, 5, 3, 4};  // scale degrees from 0, one per bar pair
  std::string lead = "square";          // "square", "saw", "pluck" or "bell"
  std::string drums = "rock";           // "rock", "four", "broken" or "soft"
  int seed = 1;

  void describe(engine::JsonFields& f) {
    f.field("bpm", bpm);
    f.field("root", root);
    f.field("mode", mode);
    f.field("chords", chords);
    f.field("lead", lead);
    f.field("drums", drums);
    f.field("seed", seed);
  }
};

struct TrackData {
  int id = -1;  // must match the track's place in the list
  std::string name = "Track";
  std::string setting;  // the scenery style: "countryside", "coast", "city", ...
  float roadWidth = 12.0f;
  int lanes = 2;
  float banking = 4.0f;  // bank of the tightest corners, degrees
  std::string barrierStyle = "rail";  // "rail", "concrete" or "tyres"
  bool night = false;  // windows lit, lamps glowing
  std::vector<std::vector<float>> points;  // x, z, height: the closed centre line
  std::vector<float> checkpoints;          // driving order; the first is the start/finish line (0)
  float raceSpeed = 72.0f;  // mph: the computer drivers' top speed here
  std::vector<TrackZoneData> speedLimits;  // before and through the corners too fast for raceSpeed
  std::vector<float> wrongWay;             // blocker places, driving order
  std::vector<TrackBarrierData> barriers;
  TrackPaletteData palette;
  TrackSkyData sky;
  TrackSunData sun;
  TrackTerrainData terrain;
  std::vector<TrackSceneryData> scenery;
  TrackLandmarkData landmark;
  TrackLightsData lights;
  TrackMusicData music;

  void describe(engine::JsonFields& f) {
    f.field("id", id);
    f.field("name", name);
    f.field("setting", setting);
    f.field("roadWidth", roadWidth);
    f.field("lanes", lanes);
    f.field("banking", banking);
    f.field("barrierStyle", barrierStyle);
    f.field("night", night);
    f.field("points", points);
    f.field("checkpoints", checkpoints);
    f.field("raceSpeed", raceSpeed);
    f.field("speedLimits", speedLimits);
    f.field("wrongWay", wrongWay);
    f.field("barriers", barriers);
    f.field("palette", palette);
    f.field("sky", sky);
    f.field("sun", sun);
    f.field("terrain", terrain);
    f.field("scenery", scenery);
    f.field("landmark", landmark);
    f.field("lights", lights);
    f.field("music", music);
  }
};

// A colour of the data (grey when it has fewer than three numbers).
engine::Color colorOf(const ColorData& c, engine::Color fallback = engine::Color::gray());

// Reads one track; false (with an error naming the source) when the text is
// no track.
bool readTrackData(std::string_view json, TrackData& out, std::string_view sourceName = "track");

// Every track, read once from the data built into the program.
const std::vector<TrackData>& trackList();
// The track with this number, or null (with an error) outside the list.
const TrackData* findTrack(int index);

}  // namespace content
