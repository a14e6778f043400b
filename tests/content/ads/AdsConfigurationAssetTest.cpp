/*
 * Writes the stored ads configuration and a default-constructed one to JSON and compares them
 * field by field, so a field added later is checked without being named here. A second test gives
 * the reader text that is JSON but no object, and expects null with one logged error.
 */
#include <gtest/gtest.h>

#include <set>
#include <string>

#include "content/ads/AdsConfigurationAsset.h"
#include "engine/core/JsonReader.h"
#include "engine/core/Log.h"

TEST(AdsConfigurationAsset, TheStoredAssetCarriesDistinctPlaceholderIdsAndTheCodeDefaults) {
  engine::LogCapture log;
  auto stored = content::storedAdsConfiguration();
  ASSERT_NE(stored, nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Warning), 0);
  nlohmann::json asset = nlohmann::json::parse(engine::writeJson(*stored));
  nlohmann::json defaults = nlohmann::json::parse(engine::writeJson(game::AdsConfiguration{}));
  std::set<std::string> ids;
  int fields = 0;
  for (const auto& [name, value] : asset.items()) {
    if (!value.is_string()) {
      EXPECT_EQ(value, defaults[name]) << name;
      continue;
    }
    ++fields;
    EXPECT_EQ(defaults[name], "") << name;
    // The id goes into a set, whose insert reports false for a value it already holds, so two
    // fields sharing an id fail with the field's name.
    const std::string id = value.get<std::string>();
    EXPECT_TRUE(id.starts_with("placeholder-")) << name << ": " << id;
    EXPECT_TRUE(ids.insert(id).second) << name << " repeats " << id;
  }
  EXPECT_EQ(fields, 28);
}

TEST(AdsConfigurationAsset, AnAssetThatDoesNotReadIsAnErrorAndNoConfiguration) {
  engine::log::setConsoleEnabled(false);
  engine::LogCapture log;
  EXPECT_EQ(content::readAdsConfiguration("[]"), nullptr);
  EXPECT_EQ(log.count(engine::LogLevel::Error, "Ads configuration unreadable: "), 1);
  engine::log::setConsoleEnabled(true);
}
