#pragma once
// Every saved-preference key of the game, and the builders of the per-car and
// per-track keys. Composed keys join a word and decimal numbers with nothing
// between and no leading zeros; a negative number keeps its "-".

#include <string>
#include <string_view>

namespace game::PrefKeys {

// Flags are ints: this value means yes, anything else no.
inline constexpr int kYes = 3;

inline constexpr std::string_view kFirstRun = "FirstRun";
inline constexpr std::string_view kTotalScores = "TotalScores";
inline constexpr std::string_view kCarID = "CarID";
inline constexpr std::string_view kLevelID = "LevelID";
inline constexpr std::string_view kDifficultyLevel = "Difficulty Level";
inline constexpr std::string_view kRaceLapCount = "RaceLapCount";
inline constexpr std::string_view kRaceOpponentCount = "RaceOpponentCount";
inline constexpr std::string_view kPlayerName = "PlayerName";
inline constexpr std::string_view kPlayerNameEntered = "PlayerNameEntered";
inline constexpr std::string_view kControlType = "ControlType";
inline constexpr std::string_view kAccelSensibility = "accelSensibility";    // float
inline constexpr std::string_view kSteeringWheelSens = "SteeringWheelSens";  // float, degrees
inline constexpr std::string_view kMusic = "Music";                          // float, 0..1
inline constexpr std::string_view kShowLocalPosition = "ShowLocalPosition";
inline constexpr std::string_view kRenderTrees = "RenderTrees";  // hidden only at 0
inline constexpr std::string_view kDynamicCamera = "Dynamic Camera";
inline constexpr std::string_view kShowFPS = "Show FPS";
inline constexpr std::string_view kMotionBlur = "MotionBlur";      // 0 off, 1 on
inline constexpr std::string_view kDepthOfField = "DepthOfField";  // 0 off, 1 on
inline constexpr std::string_view kSSR = "SSR";                    // 0 off, 1 on
inline constexpr std::string_view kMotionBlurDefaultOffApplied = "MotionBlurDefaultOffApplied";
inline constexpr std::string_view kQualityLevel = "QualityLevel";
inline constexpr std::string_view kQualityManuallySelected = "QualityManuallySelected";
inline constexpr std::string_view kTargetFPS = "Target FPS";
inline constexpr std::string_view kDQ3Tier = "DQ3_Tier";
inline constexpr std::string_view kReflection = "Reflection";
inline constexpr std::string_view kAdsProvider = "ads_provider";  // text
inline constexpr std::string_view kTruckID = "TruckID";

// Part categories of a car.
inline constexpr std::string_view kSpoiler = "Spoiler";
inline constexpr std::string_view kRoof = "Roof";
inline constexpr std::string_view kRing = "Ring";
inline constexpr std::string_view kNeon = "Neon";
inline constexpr std::string_view kSuspension = "Suspension";  // float offset

// "Car" + car: car owned (flag).
std::string carOwned(int car);
// "CarColor" + car: paint colour index.
std::string carColor(int car);
// "Car" + car + category: chosen part (or an item group's chosen object).
std::string carPart(int car, std::string_view category);
// "Car" + car + category + item + "Unlocked": priced item unlocked (flag).
std::string carItemUnlocked(int car, std::string_view category, int item);
// "Level" + track: track unlocked (flag).
std::string levelUnlocked(int track);
// "Award_Level_" + track: best placing, 0..2, 3 for none.
std::string awardLevel(int track);
// "TruckColor" + n: colour index of the older colour components.
std::string truckColor(int n);

}  // namespace game::PrefKeys
