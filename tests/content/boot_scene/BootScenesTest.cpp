/*
 * Runs the boot, loading and splash scenes in a real engine, frame by frame, up to an empty
 * Garage. The fixture registers the scenes, points the consent and analytics services at a
 * temporary folder, and records the name and time of each scene load. The tests then step the
 * engine until a named scene is active and look at the recorded visits, the captured log and the
 * live objects. Scripted service outcomes must be set before the frames that would meet them.
 */
#include "content/boot_scene/BootScenes.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <string>
#include <unistd.h>
#include <vector>

#include "engine/core/Engine.h"
#include "engine/core/GameObject.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/services/AdvertisingService.h"
#include "engine/services/AnalyticsService.h"
#include "engine/services/ConsentService.h"
#include "engine/services/FullScreenAd.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"
#include "engine/ui/UiModule.h"
#include "game/ads/AdMobAdsManager.h"
#include "game/ads/AdSafetyManager.h"
#include "game/ads/AdsAdapter.h"
#include "game/boot/ConsentController.h"
#include "game/boot/PluginInitController.h"
#include "game/startup/FirebaseManager.h"
#include "game/startup/MainThreadDispatcher.h"

using engine::GameObject;
using engine::LogLevel;

namespace {

class BootScenes : public ::testing::Test {
 protected:
  // One scene load: the active scene's name and the engine's real time at that moment. The
  // differences between neighbouring visits give how long a scene lasted.
  struct Visit {
    std::string scene;
    float at;
  };

  void SetUp() override {
    engine::log::setConsoleEnabled(false);
    // The process id keeps test processes that run side by side out of each other's folder.
    dir = std::filesystem::temp_directory_path() / ("racer-boot-scenes-" + std::to_string(::getpid()));
    // A folder left by a run that ended early would otherwise bring in old consent answers; a
    // missing folder is no error for remove_all.
    std::filesystem::remove_all(dir);
    engine::installUi(eng);
    engine::ConsentService::instance().setStoreFile(dir / "consent.json");
    engine::AnalyticsService::instance().setEventFile(dir / "analytics.jsonl");
    auto& scenes = eng.scenes();
    scenes.registerScene(content::kBootSceneName, content::buildBootScene);
    scenes.registerScene(content::kLoadingSceneName, content::buildLoadingScene);
    scenes.registerScene(content::kSplashSceneName, content::buildSplashScene);
    scenes.registerScene(content::kSplashScreenSceneName, content::buildSplashScreenScene);
    // The Garage is an empty scene, as these tests end on reaching it.
    scenes.registerScene("Garage", [](engine::Scene&) {});
    // Added before the first load, so that Boot itself becomes visits[0] and the indices in the
    // timing checks hold.
    scenes.addSceneLoadedListener([this](engine::Scene&) {
      visits.push_back({eng.scenes().activeSceneName(), engine::Time::realtimeSinceStartup()});
    });
    scenes.loadScene(0);
  }
  void TearDown() override {
    EXPECT_TRUE(engine::AnalyticsService::instance().flushEvents());  // its writer would put the file back
    std::filesystem::remove_all(dir);
    engine::log::setConsoleEnabled(true);
  }
  // Frames until `scene` is active, at most `seconds` of real time.
  void runUntil(const std::string& scene, float seconds = 12) {
    while (eng.scenes().activeSceneName() != scene && engine::Time::realtimeSinceStartup() < seconds) eng.step();
  }
  // An object of the active scene by exact name, inactive ones included.
  static GameObject* named(const std::string& name) {
    GameObject* found = nullptr;
    for (GameObject* root : engine::Engine::current()->activeScene().roots()) {
      // The callback returns true on a match to end the walk, and the check after it ends the loop
      // over the roots, so the first match in root order wins. No match gives null.
      root->visit(true, [&](const GameObject& g) {
        if (g.name() != name) return false;
        found = const_cast<GameObject*>(&g);
        return true;
      });
      if (found) break;
    }
    return found;
  }
  template <class T>
  static T* find() {
    // The true argument takes in inactive objects; without it the adapter on the sleeping ads root
    // would not be found.
    return engine::findObjectOfType<T>(true);
  }

  engine::Engine eng;
  engine::LogCapture log;
  std::filesystem::path dir;
  std::vector<Visit> visits;
};

}  // namespace

TEST_F(BootScenes, TheBootSceneHoldsTheBootItsServicesAndASleepingAdsRoot) {
  eng.step();
  auto* boot = find<game::PluginInitController>();
  auto* consent = find<game::ConsentController>();
  ASSERT_NE(boot, nullptr);
  ASSERT_NE(consent, nullptr);
  // The boot controller holds this consent controller and runs the consent step itself, so the
  // controller must not start a flow of its own.
  EXPECT_FALSE(consent->autoFlowOnStart);
  EXPECT_EQ(boot->consentController.get(), consent);
  EXPECT_EQ(boot->firebaseManager.get(), find<game::FirebaseManager>());
  EXPECT_NE(find<game::MainThreadDispatcher>(), nullptr);
  EXPECT_NE(find<game::AdSafetyManager>(), nullptr);
  GameObject* ads = named("Ads Root");
  ASSERT_NE(ads, nullptr);
  // Compared by address: the boot must hold this very object, as it is the one it will switch on
  // later.
  EXPECT_EQ(boot->adsAdapterRoot.get(), ads);
  EXPECT_FALSE(ads->activeSelf());  // until the boot's ads step
  auto* adapter = find<game::AdsAdapter>();
  ASSERT_NE(adapter, nullptr);
  EXPECT_EQ(&adapter->gameObject(), ads);
  EXPECT_NE(ads->transform().findDeep("AdMobAdsManager"), nullptr);
}

TEST_F(BootScenes, TheGameGoesFromTheBootThroughTheLoadingBarAndTheSplashToTheGarage) {
  runUntil(content::kLoadingSceneName);
  // The logged line goes on with a measured time, so just its fixed beginning is matched. A count
  // of 1 also shows that the step did not run twice.
  EXPECT_EQ(log.count(LogLevel::Info, "[PluginInit] Consent step done in"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "[PluginInit] Firebase step done in"), 1);
  EXPECT_EQ(log.count(LogLevel::Info, "[PluginInit] Ads SDK step done in"), 1);
  EXPECT_TRUE(game::AdMobAdsManager::SdkInitialized());
  EXPECT_TRUE(game::FirebaseManager::IsInitialized());
  auto* bar = find<engine::Slider>();
  ASSERT_NE(bar, nullptr);
  float last = 0;  // the bar goes with its scene
  // The value is copied into a local on each change, because the slider is destroyed with the
  // loading scene before the check can read it.
  bar->onValueChanged.addListener([&last](float v) { last = v; });
  runUntil(content::kSplashSceneName);
  EXPECT_EQ(last, 1.0f);
  // The splash interstitial holds the splash until the player closes it.
  runUntil(content::kSplashScreenSceneName);
  auto& advertising = engine::AdvertisingService::instance();
  while (!advertising.showingAd() && engine::Time::realtimeSinceStartup() < 12) eng.step();
  // The loop above also ends at its 12 s limit, so this assertion tells a shown ad from a timeout
  // before the ad is used.
  ASSERT_NE(advertising.showingAd(), nullptr);
  EXPECT_EQ(advertising.showingAd()->kind(), engine::AdKind::Interstitial);
  const float shownAt = engine::Time::realtimeSinceStartup();
  // Thirty frames at 60 a second are half a second, time in which a splash that ignored the ad
  // would have moved on.
  eng.runFrames(30);
  EXPECT_EQ(eng.scenes().activeSceneName(), content::kSplashScreenSceneName);
  EXPECT_TRUE(advertising.closeShowingAd());
  runUntil("Garage");

  std::vector<std::string> order;
  for (const Visit& v : visits) order.push_back(v.scene);
  EXPECT_EQ(order, (std::vector<std::string>{"Boot", "Loading", "Splash Scene", "Scenes/splashscreen", "Garage"}));
  ASSERT_EQ(visits.size(), 5u);
  EXPECT_NEAR(visits[1].at, 1.0f, 0.1f);                  // the boot's least display time
  // A wait of 0.02 s is longer than one frame of 0.0167 s, so a tick takes two frames: 90 x 2 / 60
  // = 3 s, not the 1.8 s that 90 x 0.02 would give.
  EXPECT_NEAR(visits[2].at - visits[1].at, 3.0f, 0.2f);   // 90 ticks of 0.02 s at 60 frames a second
  EXPECT_NEAR(visits[3].at - visits[2].at, 0.5f, 0.1f);   // the remote configuration was ready already
  EXPECT_GT(visits[4].at, shownAt + 0.4f);                // the Garage waited for the close
  // The singletons came along.
  EXPECT_NE(find<game::MainThreadDispatcher>(), nullptr);
  EXPECT_NE(find<game::FirebaseManager>(), nullptr);
  EXPECT_NE(find<game::AdsAdapter>(), nullptr);
  // Errors must be zero. Warnings are handled differently below: the total must equal the sum of
  // the two expected messages, so a warning of another kind breaks the equality.
  EXPECT_EQ(log.count(LogLevel::Error), 0);
  // No remote ads settings in the remote configuration: the stored ones hold.
  EXPECT_EQ(log.count(LogLevel::Warning), log.count(LogLevel::Warning, "Remote config json empty: ads_config_json") +
                                              log.count(LogLevel::Warning, "Failed loading AdsRemoteConfig"));
}

TEST_F(BootScenes, AConsentErrorShowsOnTheBootScreenAndTheBootGoesOn) {
  // Scripted before a single frame has run, so the boot's first consent update already meets the
  // failure.
  engine::ConsentService::instance().scriptUpdate(engine::ScriptedOutcome::Fail, "The consent service is offline.");
  eng.runFrames(3);
  GameObject* popup = named("Consent Error");
  ASSERT_NE(popup, nullptr);
  EXPECT_TRUE(popup->activeSelf());
  EXPECT_EQ(popup->transform().findDeep("Message")->gameObject().getComponent<engine::Text>()->text(),
            "The consent service is offline.");
  // The limit is measured from the engine's start, not from this call, so the three frames above
  // count towards the 3 s.
  runUntil(content::kLoadingSceneName, 3);
  // runUntil returns quietly at its limit, so the scene has to be checked here to tell arrival
  // from timeout.
  EXPECT_EQ(eng.scenes().activeSceneName(), content::kLoadingSceneName);
}
