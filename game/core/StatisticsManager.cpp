/*
 * Moves the player's counters, location indices, name and blood switch between callers and the
 * shared save store. The integer getters and setters go through ReadInt and WriteInt, which apply
 * one per-key clamp in both directions, so a getter stays in range whatever the file holds. The
 * name and the blood switch bypass that clamp: the first falls back to DefaultPlayerName, the
 * second also depends on the container's settings. The default name comes from a process-wide
 * source that can be replaced at run time.
 */
#include "game/core/StatisticsManager.h"

#include <algorithm>
#include <mutex>
#include <set>

#include "engine/platform/DataFolder.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Scene.h"
#include "game/core/GameContainer.h"
#include "game/core/GameSettings.h"

namespace game {
namespace {

// Counts start at 0. The indices keep their sign: a negative level index picks its level by
// its magnitude, as the level flow's remainder rule does.
int32_t Clamped(std::string_view key, int32_t value) {
  // The key decides the lower bound: -3 stays -3 for "current_location_index" but becomes 0 for
  // "battles_count".
  const bool signedIndex =
      key == StatisticsManager::CurrentLocationIndexKey || key == StatisticsManager::CurrentLocationLevelIndexKey;
  const int32_t low = signedIndex ? -StatisticsManager::MaxProgress : 0;
  return std::clamp(value, low, StatisticsManager::MaxProgress);
}

int32_t ReadInt(std::string_view key) {
  const int32_t stored = eng::SaveStore::Shared().Load<int32_t>(key, 0);
  const int32_t value = Clamped(key, stored);
  // The corrected value is only returned, not saved, so the store keeps the bad number until a
  // setter replaces it.
  if (value != stored) {
    static std::mutex mutex;
    static std::set<std::string, std::less<>> reported;
    std::lock_guard lock(mutex);
    // Once per key and data folder: tests and a changed --data-dir start afresh.
    if (reported.emplace(std::to_string(eng::DataFolder::Generation()) + ":" + std::string(key)).second) {
      // Clamping INT32_MIN yields the key's lower bound for the message: -1000000000 for an index,
      // 0 for a count.
      eng::Log::Warning("StatisticsManager: the saved '" + std::string(key) + "' is " + std::to_string(stored) +
                        ", outside " + std::to_string(Clamped(key, INT32_MIN)) + ".." +
                        std::to_string(StatisticsManager::MaxProgress) + "; using " +
                        std::to_string(value));
    }
  }
  return value;
}

// Clamps without a warning, so saving -5 battles stores 0.
void WriteInt(std::string_view key, int32_t value) { eng::SaveStore::Shared().Save<int32_t>(key, Clamped(key, value)); }

}  // namespace

int32_t StatisticsManager::CompletedLevelsCount() const { return ReadInt(CompletedLevelsCountKey); }
void StatisticsManager::SetCompletedLevelsCount(int32_t value) { WriteInt(CompletedLevelsCountKey, value); }
int32_t StatisticsManager::CompletedBonusLevelsCount() const { return ReadInt(CompletedBonusLevelsCountKey); }
void StatisticsManager::SetCompletedBonusLevelsCount(int32_t value) {
  WriteInt(CompletedBonusLevelsCountKey, value);
}
// Each term is at most 1,000,000,000, so the sum peaks at 2,000,000,000 and still fits in int32_t.
int32_t StatisticsManager::FullCompletedLevelsCount() const {
  return CompletedLevelsCount() + CompletedBonusLevelsCount();
}
int32_t StatisticsManager::StartedLevelsCount() const { return ReadInt(StartedLevelsCountKey); }
void StatisticsManager::SetStartedLevelsCount(int32_t value) { WriteInt(StartedLevelsCountKey, value); }
int32_t StatisticsManager::BattlesCount() const { return ReadInt(BattlesCountKey); }
void StatisticsManager::SetBattlesCount(int32_t value) { WriteInt(BattlesCountKey, value); }
int32_t StatisticsManager::CurrentLocationIndex() const { return ReadInt(CurrentLocationIndexKey); }
void StatisticsManager::SetCurrentLocationIndex(int32_t value) { WriteInt(CurrentLocationIndexKey, value); }
int32_t StatisticsManager::CurrentLocationLevelIndex() const { return ReadInt(CurrentLocationLevelIndexKey); }
void StatisticsManager::SetCurrentLocationLevelIndex(int32_t value) {
  WriteInt(CurrentLocationLevelIndexKey, value);
}

std::string StatisticsManager::PlayerName() const {
  // The fallback is an ordinary argument, so DefaultPlayerName() runs on every read, even when a
  // name is stored.
  return eng::SaveStore::Shared().Load<std::string>(PlayerNameKey, DefaultPlayerName());
}

void StatisticsManager::SetPlayerName(const std::string& value) {
  eng::SaveStore::Shared().Save<std::string>(PlayerNameKey, value);
  // Raised after the save, so a handler that calls PlayerName() reads the store with the new name
  // already written; an unchanged name raises it too.
  OnPlayerNameChanged.Raise();
}

bool StatisticsManager::BloodEnabled() const {
  // Read without making a container: one that does not exist yet allows nothing.
  GameContainer* container = GameContainer::TryGetInstance();
  if (!container || !container->GetGameSettings().BloodAllowed) return false;
  return eng::SaveStore::Shared().Load<bool>(BloodEnabledKey, false);
}

void StatisticsManager::SetBloodEnabled(bool value) { eng::SaveStore::Shared().Save<bool>(BloodEnabledKey, value); }

namespace {
// Built on first use, so a source can be installed during static initialisation whatever the
// order.
std::function<std::string()>& NameSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

void StatisticsManager::SetDefaultNameSource(std::function<std::string()> source) { NameSource() = std::move(source); }

std::string StatisticsManager::DefaultPlayerName() {
  // An empty std::function tests false, and calling one would throw, hence the check.
  if (NameSource()) return NameSource()();
  if (!eng::Scene::Current()) return TextsSettings{}.PlayerDefaultName;
  return GameContainer::Instance().GetTextsSettings().PlayerDefaultName;
}

}  // namespace game
