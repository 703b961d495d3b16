/*
 * Holds the fixed texts as compile-time constants, grouped by feature: event names sit directly in
 * a feature's namespace, with parameter names and values in namespaces nested inside it. The views
 * point at string literals, so they stay valid for the whole run and can be passed straight to
 * SendEvent or AnalyticsDictionary::Add. The back ends write these texts unchanged, so editing one
 * changes what readers of the log and the JSON lines must look for.
 */
#pragma once
// Every analytics event name, parameter name and fixed value the game sends.
#include <string_view>

namespace game::AnalyticsKeys {

inline constexpr std::string_view Default = "default";

namespace Levels {
inline constexpr std::string_view LevelStart = "level_start";
inline constexpr std::string_view LevelFinish = "level_finish";
namespace Parameters {
// The constant names do not always mirror the texts: Level is "level_name", while Result, Time and
// Progress carry no "level_" prefix. Search for both forms when tracing a parameter.
inline constexpr std::string_view Level = "level_name";
inline constexpr std::string_view Number = "level_number";
inline constexpr std::string_view Count = "level_count";
inline constexpr std::string_view Loop = "level_loop";
inline constexpr std::string_view Type = "level_type";
inline constexpr std::string_view Diff = "level_diff";
inline constexpr std::string_view Random = "level_random";
inline constexpr std::string_view GameMode = "game_mode";
inline constexpr std::string_view Result = "result";
inline constexpr std::string_view Time = "time";
inline constexpr std::string_view Progress = "progress";
inline constexpr std::string_view Score = "score";  // declared; no event carries it
inline constexpr std::string_view FinishType = "finish_type";
}  // namespace Parameters
namespace Values {
// Same text as LevelFinishTypes::Win but a separate constant, so changing one leaves the other as
// it was.
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view Lose = "lose";
}  // namespace Values
namespace LevelFinishTypes {
// Finer than Values above: one win, and five texts that tell apart the ways to lose.
inline constexpr std::string_view Win = "win";
inline constexpr std::string_view DefaultLose = "default_lose";
inline constexpr std::string_view CameraLose = "camera_lose";
inline constexpr std::string_view ElectroLockLose = "electro_lock_lose";
inline constexpr std::string_view SimpleLockLose = "simple_lock_lose";
inline constexpr std::string_view FingerprintLockLose = "fingerprint_lock_lose";
}  // namespace LevelFinishTypes
}  // namespace Levels

namespace RateUs {
inline constexpr std::string_view RateUsEvent = "rate_us";
namespace Parameters {
inline constexpr std::string_view Reason = "show_reason";
// Differs from the "result" used under Levels and Ads, so the parameter can be told apart by name
// alone.
inline constexpr std::string_view Result = "rate_result";
}  // namespace Parameters
namespace Values {
inline constexpr std::string_view CloseMark = "";
inline constexpr std::string_view IdleShow = "idle_show";
}  // namespace Values
}  // namespace RateUs

namespace Ads {
inline constexpr std::string_view VideoAdsAvailable = "video_ads_available";
inline constexpr std::string_view VideoAdsStarted = "video_ads_started";
inline constexpr std::string_view VideoAdsWatch = "video_ads_watch";
namespace Parameters {
// Shares its name with the enum game::AdType. Inside this namespace a plain AdType means this
// text; the enum needs its qualified name.
inline constexpr std::string_view AdType = "ad_type";
inline constexpr std::string_view Placement = "placement";
inline constexpr std::string_view Result = "result";
inline constexpr std::string_view Connection = "connection";
}  // namespace Parameters
namespace AdTryShowResult {
inline constexpr std::string_view Success = "success";
inline constexpr std::string_view NotAvailable = "not_available";
}  // namespace AdTryShowResult
namespace AdShowedResult {
inline constexpr std::string_view Watched = "watched";
inline constexpr std::string_view Canceled = "canceled";
inline constexpr std::string_view Start = "start";
}  // namespace AdShowedResult
}  // namespace Ads

}  // namespace game::AnalyticsKeys
