#pragma once
// StatisticsManager: the player's progress counters and name. Nothing is cached: every read
// goes to the save store's default file and every write goes to it at once, so the values
// survive a crash between two frames. Callers that change several counters at once (a won
// level, a new location) open an eng::SaveStore::Batch so they reach the disk together.
//
// The counters are read clamped to 0..MaxProgress and the indices to -MaxProgress..MaxProgress, so a damaged or edited save
// can neither send the level flow into negative indices nor overflow its "+ 1"s; the first
// clamp of each key is logged (once per data folder).
//
// The default player name is the scene container's TextsSettings.PlayerDefaultName.
#include <cstdint>
#include <functional>
#include <string>
#include <string_view>

#include "engine/scene/Event.h"
#include "game/core/Singleton.h"

namespace game {

class StatisticsManager : public Singleton<StatisticsManager> {
 public:
  static constexpr std::string_view CompletedLevelsCountKey = "completed_levels_count";
  static constexpr std::string_view CompletedBonusLevelsCountKey = "completed_bonus_levels_count";
  static constexpr std::string_view StartedLevelsCountKey = "started_levels_count";
  static constexpr std::string_view BattlesCountKey = "battles_count";
  static constexpr std::string_view CurrentLocationIndexKey = "current_location_index";
  static constexpr std::string_view CurrentLocationLevelIndexKey = "current_location_level_index";
  static constexpr std::string_view PlayerNameKey = "player_name";
  static constexpr std::string_view BloodEnabledKey = "blood_enabled";

  // Far beyond any real play, and far enough below the int32 limit for the sums and + 1s
  // made from these values.
  static constexpr int32_t MaxProgress = 1'000'000'000;

  // Raised after every write of the player name.
  eng::Event<> OnPlayerNameChanged;

  int32_t CompletedLevelsCount() const;
  void SetCompletedLevelsCount(int32_t value);
  int32_t CompletedBonusLevelsCount() const;
  void SetCompletedBonusLevelsCount(int32_t value);
  // Regular plus bonus levels won.
  int32_t FullCompletedLevelsCount() const;
  int32_t StartedLevelsCount() const;
  void SetStartedLevelsCount(int32_t value);
  int32_t BattlesCount() const;
  void SetBattlesCount(int32_t value);
  int32_t CurrentLocationIndex() const;
  void SetCurrentLocationIndex(int32_t value);
  int32_t CurrentLocationLevelIndex() const;
  void SetCurrentLocationLevelIndex(int32_t value);

  std::string PlayerName() const;
  void SetPlayerName(const std::string& value);

  // The stored switch, where the scene container's game settings allow blood (the shipped
  // settings do, so the settings screen's switch shows what it stored); a build whose settings
  // refuse blood reads false whatever was stored, and so does a scene whose container is not
  // made yet.
  bool BloodEnabled() const;
  void SetBloodEnabled(bool value);

  // The scene container's default name (the settings' declared default without a scene).
  static std::string DefaultPlayerName();
  // Installed by the scene container so reading the name never creates it; an empty
  // function goes back to asking the container itself.
  static void SetDefaultNameSource(std::function<std::string()> source);
};

}  // namespace game
