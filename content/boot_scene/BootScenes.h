#pragma once
// The start-up scenes, in the order the game plays them: the boot scene
// (consent, analytics and remote configuration, the ads root), the loading
// scene whose bar leads to "Splash Scene", which waits for the remote
// configuration and leads to "Scenes/splashscreen", which asks for the
// splash interstitial and then opens the "Garage". All share the game's
// backdrop, badge and title.

namespace engine {
class Scene;
}

namespace content {

inline constexpr const char* kBootSceneName = "Boot";
inline constexpr const char* kLoadingSceneName = "Loading";
inline constexpr const char* kSplashSceneName = "Splash Scene";
inline constexpr const char* kSplashScreenSceneName = "Scenes/splashscreen";

void buildBootScene(engine::Scene& scene);
void buildLoadingScene(engine::Scene& scene);
void buildSplashScene(engine::Scene& scene);
void buildSplashScreenScene(engine::Scene& scene);

}  // namespace content
