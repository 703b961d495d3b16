/*
 * Runs the daily missions: restores today's saved set or draws a new one, adds progress by type,
 * and swaps each claimed mission for another type when one is free. A mission only changes its own
 * numbers and raises events; the manager subscribes to them and does the saving, relaying and
 * replacing. The settings asset is not saved with a mission but found again by its type key, which
 * also keys the active set. Initialize comes first, since it fills the set that progress and
 * claims look up.
 */
#include "game/meta/missions/DailyMissionManager.h"

#include <algorithm>

#include <nlohmann/json.hpp>

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/DeviceClock.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/platform/SaveStore.h"
#include "engine/scene/Node.h"
#include "game/meta/missions/DailyMissionReporter.h"
#include "game/ui/UiTexts.h"

namespace game {

void DailyMissionSettings::Describe(eng::Fields& f) {
  f("DailyMissionType", DailyMissionType);
  f("DailyMissionTarget", DailyMissionTarget);
  f("MinValue", MinValue);
  f("MaxValue", MaxValue);
  f("Reward", Reward);
}

void DailyMissionBase::StartMission(int32_t target) {
  currentValue = 0;
  targetValue = std::max(1, target);  // a target of 0 would be done before it starts
  isCompleted = false;
}

void DailyMissionBase::Restore(int32_t current, int32_t target, bool completed) {
  targetValue = std::max(1, target);
  // The target is set first because it bounds the progress: a saved 7 of 5 becomes 5 of 5 and
  // counts as completed.
  currentValue = std::clamp(current, 0, targetValue);
  isCompleted = completed || currentValue >= targetValue;
}

// The completed flag is set before OnCompleted is raised, so listeners already see it and the
// event is not raised again for this mission. The progress event comes last, so the save it
// triggers includes the completion.
void DailyMissionBase::SetCurrentValue(int32_t value) {
  currentValue = value;
  if (currentValue >= targetValue && !isCompleted) {
    isCompleted = true;
    OnCompleted.Raise();
  }
  OnMissionProgressChanged.Raise();
}

void DailyMissionBase::AddValue(int32_t value) {
  if (isCompleted || value <= 0) return;
  // Progress past the target reads as the target.
  SetCurrentValue(static_cast<int32_t>(std::min<int64_t>(int64_t(currentValue) + value, targetValue)));
}

void DailyMissionBase::SkipMission() {
  // With the flag already set, SetCurrentValue raises the progress event but not OnCompleted.
  isCompleted = true;
  SetCurrentValue(targetValue);
}

// The reward is collected before the event, whose handler in the manager takes the mission out of
// the active set, so a second claim by type no longer finds it. A mission without settings or a
// reward still raises the event and returns true.
bool DailyMissionBase::ClaimRewardMission() {
  if (!isCompleted) return false;
  if (DailyMissionSettings* settings = missionSettings.Get())
    if (RewardSO* reward = settings->Reward.Get()) reward->Collect();
  OnRewardClaimed.Raise(*this);
  return true;
}

// A fraction for progress bars: 2 of 5 gives 0.4.
float DailyMissionBase::CurrentProgress() const {
  return targetValue > 0 ? static_cast<float>(currentValue) / static_cast<float>(targetValue) : 0.0f;
}

std::string DailyMissionBase::CurrentProgressText() const {
  return std::to_string(currentValue) + "/" + std::to_string(targetValue);
}

std::string DailyMissionBase::ToString() const {
  std::string text = missionSettings ? UiTexts::Format(UiTexts::Get(missionSettings->DailyMissionTarget), targetValue) : "";
  return "Current: " + std::to_string(currentValue) + ". Target: " + std::to_string(targetValue) + "\n" +
         "IsCompleted: " + (isCompleted ? "True" : "False") + ". Text: " + text;
}

void DailyMissionManager::Describe(eng::Fields& f) {
  f("dailyMissionsCount", dailyMissionsCount);
  f("availableMissionsSettings", availableMissionsSettings);
}

void DailyMissionManager::Initialize() {
  // Equal numbers warn too: with 3 types and 3 a day, every type is active and none is left to
  // take a claimed one's place.
  if (static_cast<int32_t>(availableMissionsSettings.size()) <= dailyMissionsCount)
    eng::Log::Warning("DailyMissionManager: " + std::to_string(availableMissionsSettings.size()) +
                      " mission types for " + std::to_string(dailyMissionsCount) +
                      " a day; a claimed mission may have no replacement");
  StartMissions();
  // Listen is called only on a reporter added here, so a second Initialize does not add another.
  if (!GetNode().GetComponent<DailyMissionReporter>()) GetNode().AddComponent<DailyMissionReporter>()->Listen();
}

// The first entry with the type wins; empty entries are skipped.
DailyMissionSettings* DailyMissionManager::SettingsOf(std::string_view type) const {
  for (const auto& settings : availableMissionsSettings)
    if (settings && settings->DailyMissionType == type) return settings.Get();
  return nullptr;
}

// A call on the same day reads the set back from the store and builds new mission objects, so raw
// mission pointers taken before the call must not be kept.
void DailyMissionManager::StartMissions() {
  eng::SaveStore& store = eng::SaveStore::Shared();
  const eng::DateTime saved = store.Load(LastDateKey, eng::DateTime::Min());
  const eng::DateTime now = eng::DeviceClock::Now();
  const bool sameDay = saved.year == now.year && saved.month == now.month && saved.day == now.day;
  // A set from today that cannot be loaded falls through to a new draw; the stored date is already
  // today's and stays.
  if (sameDay && LoadSaved()) return;
  if (!sameDay) store.Save(LastDateKey, now);
  DrawNewSet();
}

bool DailyMissionManager::LoadSaved() {
  auto saved = eng::SaveStore::Shared().Load(MissionsKey, std::map<std::string, nlohmann::json>{});
  // A set of another size is refused, so changing dailyMissionsCount in the content leads to a new
  // draw. The empty default of a first run is refused the same way.
  if (static_cast<int32_t>(saved.size()) != dailyMissionsCount) return false;
  // Built aside, so a bad record halfway through leaves the active set and its subscriptions
  // untouched.
  std::map<std::string, std::shared_ptr<DailyMissionBase>, std::less<>> loaded;
  for (const auto& [type, record] : saved) {
    DailyMissionSettings* settings = SettingsOf(type);
    if (!settings || !record.is_object()) {
      eng::Log::Warning("DailyMissionManager: saved mission '" + type + "' is unknown; a new set is drawn");
      return false;
    }
    auto mission = std::make_shared<DailyMissionBase>();
    // Absent fields read as 0 of 1, not completed.
    mission->Restore(record.value("current", 0), record.value("target", 1), record.value("completed", false));
    mission->ApplySettings(settings);
    loaded.emplace(type, std::move(mission));
  }
  // The old subscriptions go while the missions whose events they belong to still exist.
  _subscriptions.clear();
  activeMissions = std::move(loaded);
  for (auto& [type, mission] : activeMissions) Subscribe(*mission);
  OnMissionsChanged.Raise();
  return true;
}

void DailyMissionManager::DrawNewSet() {
  _subscriptions.clear();
  activeMissions.clear();
  std::vector<std::string> types;
  // Each type enters once, however many settings share it, because the active set holds one
  // mission per type.
  for (const auto& settings : availableMissionsSettings)
    if (settings && std::find(types.begin(), types.end(), settings->DailyMissionType) == types.end())
      types.push_back(settings->DailyMissionType);
  eng::Random& random = eng::Random::Shared();
  // A Fisher-Yates shuffle: with 4 types, one of indices 0 to 3 is swapped into place 3, then one
  // of 0 to 2 into place 2, then one of 0 to 1 into place 1. The first dailyMissionsCount types
  // are then taken, so none repeats.
  for (size_t n = types.size(); n >= 2; --n) std::swap(types[static_cast<size_t>(random.Range(0, int(n)))], types[n - 1]);
  for (size_t i = 0; i < types.size() && static_cast<int32_t>(i) < dailyMissionsCount; ++i) ActivateType(types[i]);
  // Saved here explicitly because starting a mission raises no event that would do it.
  SaveMissions();
  OnMissionsChanged.Raise();
}

DailyMissionBase* DailyMissionManager::ActivateType(const std::string& type) {
  DailyMissionSettings* settings = SettingsOf(type);
  if (!settings) return nullptr;
  // Equal bounds would leave Range nothing to draw from, as its upper end is excluded: 3 and 6
  // give 3, 4 or 5.
  const int32_t target = settings->MinValue == settings->MaxValue ? settings->MinValue
                                                                   : eng::Random::Shared().Range(settings->MinValue, settings->MaxValue);
  auto mission = std::make_shared<DailyMissionBase>();
  mission->StartMission(target);
  mission->ApplySettings(settings);
  DailyMissionBase* raw = mission.get();
  activeMissions[type] = std::move(mission);
  Subscribe(*raw);
  return raw;
}

void DailyMissionManager::Subscribe(DailyMissionBase& mission) {
  std::vector<eng::Subscription>& subs = _subscriptions[&mission];
  // Subscribing the same mission again replaces its handlers instead of doubling them.
  subs.clear();
  subs.push_back(mission.OnCompleted.Add([this] { OnAnyMissionCompleted.Raise(); }));
  // Runs after the completion relay above, so OnAnyMissionCompleted listeners are called before
  // the new state is saved.
  subs.push_back(mission.OnMissionProgressChanged.Add([this] {
    SaveMissions();
    OnMissionsChanged.Raise();
  }));
  subs.push_back(mission.OnRewardClaimed.Add([this](DailyMissionBase& m) { ActiveMissionOnRewardClaimed(m); }));
}

// Progress for a type that is not in today's set is dropped.
void DailyMissionManager::AddValueToMission(std::string_view type, int32_t additionalValue) {
  auto it = activeMissions.find(type);
  if (it == activeMissions.end() || it->second->IsCompleted()) return;
  it->second->AddValue(additionalValue);
}

bool DailyMissionManager::ClaimMission(std::string_view type) {
  // Emptied before a claim starts and not at the end of the handler, which still runs inside the
  // claimed mission's own event.
  _retired.clear();
  auto it = activeMissions.find(type);
  return it != activeMissions.end() && it->second->ClaimRewardMission();
}

void DailyMissionManager::ActiveMissionOnRewardClaimed(DailyMissionBase& claimedMission) {
  // Gathered while the claimed mission is still in the set, so its type cannot be drawn again at
  // once: with A, B and C active out of A to D, claiming A leaves only D.
  std::vector<std::string> candidates;
  for (const auto& settings : availableMissionsSettings)
    if (settings && !activeMissions.count(settings->DailyMissionType) &&
        std::find(candidates.begin(), candidates.end(), settings->DailyMissionType) == candidates.end())
      candidates.push_back(settings->DailyMissionType);
  auto claimed = std::find_if(activeMissions.begin(), activeMissions.end(),
                              [&](const auto& entry) { return entry.second.get() == &claimedMission; });
  if (claimed == activeMissions.end()) return;
  // The claimed mission is still raising its event: it stays alive until the next claim.
  _retired.push_back(std::move(claimed->second));
  _subscriptions.erase(&claimedMission);
  activeMissions.erase(claimed);
  // Replaced whether or not a screen listens, so the day keeps its full set.
  if (!candidates.empty()) {
    const auto pick = candidates[static_cast<size_t>(eng::Random::Shared().Range(0, int(candidates.size())))];
    if (DailyMissionBase* added = ActivateType(pick)) OnNewMissionAdded.Raise(*added);
  }
  SaveMissions();
  OnMissionsChanged.Raise();
}

void DailyMissionManager::SaveMissions() {
  std::map<std::string, nlohmann::json> saved;
  // The keys here must match those LoadSaved reads.
  for (const auto& [type, mission] : activeMissions)
    saved[type] = {{"current", mission->CurrentValue()}, {"target", mission->TargetValue()}, {"completed", mission->IsCompleted()}};
  eng::SaveStore::Shared().Save(MissionsKey, saved);
}

std::string DailyMissionManager::PrintActiveMissions() const {
  std::string text = "ActiveMissions:\n";
  for (const auto& [type, mission] : activeMissions) text += type + ": " + mission->ToString() + "\n==================\n";
  return text;
}

// The map sorts by type key, so the order is taken from the settings list instead; an active type
// listed twice appears once, at its first place.
std::vector<DailyMissionBase*> DailyMissionManager::MissionsInOrder() const {
  std::vector<DailyMissionBase*> result;
  for (const auto& settings : availableMissionsSettings)
    if (settings)
      if (auto it = activeMissions.find(settings->DailyMissionType); it != activeMissions.end())
        if (std::find(result.begin(), result.end(), it->second.get()) == result.end()) result.push_back(it->second.get());
  return result;
}

bool DailyMissionManager::HasClaimableMission() const {
  // A claimed mission leaves the set, so a completed one found here is still waiting for its
  // claim.
  return std::any_of(activeMissions.begin(), activeMissions.end(), [](const auto& e) { return e.second->IsCompleted(); });
}

ENG_ASSET(DailyMissionSettings);
ENG_COMPONENT(DailyMissionManager);

}  // namespace game
