#pragma once
// Which ads provider the facade runs.

namespace game {

enum class AdsProvider { Auto = 0, AdMob = 1, CAS = 2 };

}  // namespace game
