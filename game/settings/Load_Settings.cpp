/*
 * Brings saved preferences into the scene at start and offers the same setters for live changes.
 * start() sends the quality level and the three effect switches through those setters, so a saved
 * value and a later change act alike. The effect setters meet in setEffectActive, which edits the
 * profile of the first volume found. No preference is written here, so a change made through a
 * setter lasts only if the caller saves it. Coin formatting needs no scene: it scales the number,
 * then twoDecimals rounds it as text.
 */
#include "game/settings/Load_Settings.h"

#include <array>
#include <cstdio>
#include <cstdlib>
#include <string_view>

#include "engine/audio/AudioSource.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/Camera.h"
#include "engine/render/PostProcessVolume.h"
#include "engine/render/QualitySettings.h"
#include "engine/render/RenderSettings.h"
#include "game/common/PrefKeys.h"

namespace game {
namespace {

engine::PostProcessVolume* firstVolume() { return engine::findObjectOfType<engine::PostProcessVolume>(); }

template <class Effect>
void setEffectActive(bool enabled, std::string_view what, const engine::Object* context) {
  engine::PostProcessVolume* volume = firstVolume();
  if (!volume || !volume->profile) {
    engine::log::info("Load_Settings: no post-processing volume, " + std::string(what) + " left as it is", context);
    return;
  }
  Effect* effect = volume->profile->tryGet<Effect>();
  if (!effect) {
    engine::log::info("Load_Settings: the volume has no " + std::string(what) + ", nothing to switch", context);
    return;
  }
  effect->active = enabled;
}

// 0 switches off, 1 on; any other saved value keeps what the scene has.
void applySwitch(std::string_view key, Load_Settings& loader, void (Load_Settings::*set)(bool)) {
  const int v = engine::SavedPrefs::getInt(key);
  if (v == 0) (loader.*set)(false);
  else if (v == 1) (loader.*set)(true);
}

// The index is the number of divisions by 1000, so two divisions give "M". The last entry also
// caps the scaling loop.
constexpr std::array<std::string_view, 6> kSuffixes = {"", "k", "M", "B", "T", "Q"};

// x (at least 1) with at most two decimals and no trailing zeros. Rounds the
// decimal text of x at 15 significant digits, half away from zero, so 1.005
// (stored as 1.00499999...) still gives "1.01".
std::string twoDecimals(double x) {
  char buf[32];
  // One digit before the point and 14 after it make the 15 significant digits that get rounded.
  std::snprintf(buf, sizeof buf, "%.14e", x);  // d.dddddddddddddde+XX
  const std::string_view text(buf);
  const std::size_t e = text.find('e');
  const int exponent = std::atoi(buf + e + 1);
  std::string digits;
  for (std::size_t i = 0; i < e; ++i)
    if (text[i] != '.') digits += text[i];

  // The digits that stay: the integer part and two decimals, as one number.
  const int kept = exponent + 3;
  // For 1.005 the exponent is 0, so three digits stay and scaled becomes 100; the next digit is 5,
  // which lifts it to 101, printed as "1.01".
  long long scaled = 0;
  for (int i = 0; i < kept; ++i)
    scaled = scaled * 10 + (i < static_cast<int>(digits.size()) ? digits[i] - '0' : 0);
  // Rounding on the whole number lets a carry run through by itself: 999.999 gives 99999, then
  // 100000, printed as "1000".
  if (kept < static_cast<int>(digits.size()) && digits[kept] >= '5') ++scaled;

  std::string out = std::to_string(scaled / 100);
  const int cents = static_cast<int>(scaled % 100);
  // 40 cents print as ".4" and 5 cents as ".05"; the tens digit must stay even when it is zero.
  if (cents != 0) {
    out += '.';
    out += static_cast<char>('0' + cents / 10);
    if (cents % 10 != 0) out += static_cast<char>('0' + cents % 10);
  }
  return out;
}

}  // namespace

void Load_Settings::start() {
  const int quality = engine::SavedPrefs::getInt(PrefKeys::kQualityLevel);

  if (skyBox && (quality == 0 || quality == 1)) engine::RenderSettings::current().skybox = skyBox;

  // Trees are only ever hidden here; with any other saved value they keep the state the scene gave
  // them.
  if (engine::SavedPrefs::getInt(PrefKeys::kRenderTrees) == 0) {
    // The first entry decides for the whole list, while a missing later entry is merely skipped.
    if (!trees.empty() && trees.front()) {
      for (auto& tree : trees)
        if (tree) tree->setActive(false);
    } else if (!trees.empty()) {
      engine::log::info("Load_Settings: the first tree is missing, trees left as they are", this);
    }
  }

  if (music) music->setVolume(engine::SavedPrefs::getFloat(PrefKeys::kMusic));
  else engine::log::info("Load_Settings: no music source, music volume not set", this);

  if (auto* race = engine::findObjectOfType<LocalPositionSwitch>())
    race->setShowLocalPosition(engine::SavedPrefs::getInt(PrefKeys::kShowLocalPosition) == PrefKeys::kYes);

  Set_QualityLevel(quality);
  applySwitch(PrefKeys::kMotionBlur, *this, &Load_Settings::Set_MotionBlur);
  applySwitch(PrefKeys::kDepthOfField, *this, &Load_Settings::Set_DepthOfField);
  applySwitch(PrefKeys::kSSR, *this, &Load_Settings::Set_SSR);
}

void Load_Settings::Set_QualityLevel(int level) {
  // The engine receives the level before the range test, which guards only the camera part below.
  engine::QualitySettings::setQualityLevel(level, true);
  if (level < 0 || level > 4) return;
  for (engine::Camera* camera : engine::Camera::allCameras()) {
    auto* data = camera->getComponent<engine::CameraRenderData>();
    if (!data) continue;
    if (level <= 1) {
      data->antialiasing = engine::AntialiasingMode::None;
    } else {
      data->antialiasing = engine::AntialiasingMode::Temporal;
      data->taaQuality = level == 2 ? engine::TemporalAAQuality::High : engine::TemporalAAQuality::VeryHigh;
    }
  }
}

void Load_Settings::Set_MotionBlur(bool enabled) { setEffectActive<engine::MotionBlur>(enabled, "motion blur", this); }

void Load_Settings::Set_DepthOfField(bool enabled) {
  setEffectActive<engine::DepthOfField>(enabled, "depth of field", this);
}

void Load_Settings::Set_SSR(bool enabled) {
  setEffectActive<engine::ScreenSpaceReflections>(enabled, "screen-space reflections", this);
}

void Load_Settings::Update_MusicVolume(float volume) {
  if (music) music->setVolume(volume);
}

std::string Load_Settings::FormatCoinText(std::int64_t CoinTextValue) {
  // Negating as a double keeps the smallest 64-bit value defined.
  double x = CoinTextValue < 0 ? -static_cast<double>(CoinTextValue) : static_cast<double>(CoinTextValue);
  // Prints the original integer, sign included, so -999 stays "-999".
  if (x < 1000.0) return std::to_string(CoinTextValue);
  std::size_t n = 0;
  while (n < kSuffixes.size() - 1) {
    x /= 1000.0;
    ++n;
    // Tested before rounding, so 999999 stops at 999.999 with "k" and then rounds up to "1000k"
    // instead of moving on to "M".
    if (x < 1000.0) break;
  }
  // x holds the magnitude, so the sign is put back as text: -1500 gives "-1.5k".
  std::string out = CoinTextValue < 0 ? "-" : "";
  out += twoDecimals(x);
  out += kSuffixes[n];
  return out;
}

std::string Load_Settings::FormatCoinText(int CoinTextValue) {
  return FormatCoinText(static_cast<std::int64_t>(CoinTextValue));
}

}  // namespace game
