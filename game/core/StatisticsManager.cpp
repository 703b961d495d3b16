/*
 * Reads and writes player progress, name and the blood switch straight through the shared save
 * store, one key per value. Counters go through two small integer helpers, while the name and the
 * blood switch add rules of their own: the name falls back to a default from a replaceable source,
 * and the switch also depends on the container's game settings.
 */
#include "game/core/StatisticsManager.h"

#include "engine/platform/SaveStore.h"
#include "engine/scene/Scene.h"
#include "game/core/GameContainer.h"
#include "game/core/GameSettings.h"

namespace game {
namespace {

// A counter that was never saved reads as 0.
int32_t ReadInt(std::string_view key) { return eng::SaveStore::Shared().Load<int32_t>(key, 0); }
void WriteInt(std::string_view key, int32_t value) { eng::SaveStore::Shared().Save<int32_t>(key, value); }

}  // namespace

int32_t StatisticsManager::CompletedLevelsCount() const { return ReadInt(CompletedLevelsCountKey); }
void StatisticsManager::SetCompletedLevelsCount(int32_t value) { WriteInt(CompletedLevelsCountKey, value); }
int32_t StatisticsManager::CompletedBonusLevelsCount() const { return ReadInt(CompletedBonusLevelsCountKey); }
void StatisticsManager::SetCompletedBonusLevelsCount(int32_t value) {
  WriteInt(CompletedBonusLevelsCountKey, value);
}
// Worked out from the two stored counters at each call, so it has no key of its own: 12 regular
// and 3 bonus levels give 15.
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

// The default is worked out on every read, even when a name is stored, and is not written to the
// store here.
std::string StatisticsManager::PlayerName() const {
  return eng::SaveStore::Shared().Load<std::string>(PlayerNameKey, DefaultPlayerName());
}

// Saves before raising, so a handler that calls PlayerName reads the new value. The event is
// raised even if the name is unchanged.
void StatisticsManager::SetPlayerName(const std::string& value) {
  eng::SaveStore::Shared().Save<std::string>(PlayerNameKey, value);
  OnPlayerNameChanged.Raise();
}

bool StatisticsManager::BloodEnabled() const {
  // Read without making a container: one that does not exist yet allows nothing.
  GameContainer* container = GameContainer::TryGetInstance();
  // The container's setting overrides the stored switch, which is left as it was.
  if (!container || !container->GetGameSettings().BloodAllowed) return false;
  return eng::SaveStore::Shared().Load<bool>(BloodEnabledKey, false);
}

// Stores the choice even while blood is not allowed; BloodEnabled applies that condition on
// reading.
void StatisticsManager::SetBloodEnabled(bool value) { eng::SaveStore::Shared().Save<bool>(BloodEnabledKey, value); }

namespace {
// A function-local static is built on first use, so the source can be installed or read at any
// point during start-up.
std::function<std::string()>& NameSource() {
  static std::function<std::string()> source;
  return source;
}
}  // namespace

void StatisticsManager::SetDefaultNameSource(std::function<std::string()> source) { NameSource() = std::move(source); }

// Tries the installed source first, then the declared default when there is no scene, and only
// then the container.
std::string StatisticsManager::DefaultPlayerName() {
  if (NameSource()) return NameSource()();
  if (!eng::Scene::Current()) return TextsSettings{}.PlayerDefaultName;
  return GameContainer::Instance().GetTextsSettings().PlayerDefaultName;
}

}  // namespace game
