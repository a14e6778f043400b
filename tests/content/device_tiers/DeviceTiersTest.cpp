/*
 * Checks the stored quality profiles and the component that picks one of them for a device. The
 * first test compares neighbouring tiers, so a change to one profile must keep the order of cost.
 * The second sets up the facts of a device, adds the component and reads back the tier, the saved
 * preference and the live quality settings.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "content/device_tiers/DeviceTiers.h"
#include "engine/core/Application.h"
#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/prefs/SavedPrefs.h"
#include "engine/render/QualitySettings.h"
#include "game/settings/DeviceQuality3Bootstrap.h"

namespace {

using Drelmark::BuiltInQuality3Profile;
using Drelmark::DeviceQuality3Bootstrap;
using Drelmark::ThreeTier;
namespace QS = engine::QualitySettings;

TEST(DeviceTierConfig, EachTierCostsMoreThanTheOneBelow) {
  const auto config = content::deviceTierConfig();
  ASSERT_TRUE(config && config->low && config->mid && config->high);
  const BuiltInQuality3Profile* tiers[] = {&*config->low, &*config->mid, &*config->high};
  // The tiers use quality levels 0, 2 and 4, so a tier's number in the list is not its quality
  // level.
  const int levels[] = {0, 2, 4};
  for (int i = 0; i < 3; ++i) {
    SCOPED_TRACE(tiers[i]->id);
    EXPECT_EQ(tiers[i]->qualityIndex, levels[i]);
    if (i == 0) continue;
    const BuiltInQuality3Profile& below = *tiers[i - 1];
    // The shadow distance must really grow from tier to tier, while the settings after it may stay
    // equal. The texture limit runs the other way and may not rise.
    EXPECT_GT(tiers[i]->shadowDistance, below.shadowDistance);
    EXPECT_GE(tiers[i]->antiAliasing, below.antiAliasing);
    EXPECT_GE(tiers[i]->pixelLightCount, below.pixelLightCount);
    EXPECT_GE(tiers[i]->lodBias, below.lodBias);
    EXPECT_LE(tiers[i]->masterTextureLimit, below.masterTextureLimit);
  }
  EXPECT_EQ(config->low->antiAliasing, 0);
  EXPECT_EQ(config->low->shadowDistance, 0);  // no shadow map at all
  EXPECT_GE(config->high->antiAliasing, 2);   // multisampled
  EXPECT_EQ(config->targetFPS, 60);
}

// The launch arguments and memory of a device, then what must come out: the tier, the quality
// level and the number of antialiasing samples.
struct DeviceCase {
  std::vector<std::string> args;
  int memMB;
  ThreeTier tier;
  int level;
  int samples;
};

TEST(DeviceTierComponent, AppliesTheStoredProfileOfTheDevicesTier) {
  // Memory alone decides the first three rows. The last has the memory of a High device, yet its
  // argument forces Low.
  const DeviceCase cases[] = {
      {{"racer"}, 3000, ThreeTier::Low, 0, 0},
      {{"racer"}, 4500, ThreeTier::Mid, 2, 0},
      {{"racer"}, 8000, ThreeTier::High, 4, 4},
      {{"racer", "-dq3=low"}, 8000, ThreeTier::Low, 0, 0},
  };
  for (const DeviceCase& c : cases) {
    SCOPED_TRACE(std::to_string(c.memMB) + " MB " + c.args.back());
    engine::Engine eng;
    engine::Application::setCommandLineArgs(c.args);
    // Set before the component is added, because the tier is read back straight afterwards with no
    // frame in between. The other facts stay the same for each row.
    auto& facts = engine::Device::mutableFacts();
    facts.systemMemoryMB = c.memMB;
    facts.processorCount = 8;
    facts.graphicsMemoryMB = 2048;
    facts.graphicsDeviceName = "Test GPU";
    engine::GameObject* g = content::addDeviceTier();
    EXPECT_EQ(g->name(), "Device Tier");
    auto* b = g->getComponent<DeviceQuality3Bootstrap>();
    ASSERT_NE(b, nullptr);
    EXPECT_TRUE(b->enabled());
    EXPECT_EQ(DeviceQuality3Bootstrap::Current(), c.tier);
    // The fallback of -1 tells a tier that was not saved from one that was.
    EXPECT_EQ(engine::SavedPrefs::getInt("DQ3_Tier", -1), static_cast<int>(c.tier));
    EXPECT_EQ(QS::getQualityLevel(), c.level);
    EXPECT_EQ(QS::antiAliasing(), c.samples);
  }
}

}  // namespace
