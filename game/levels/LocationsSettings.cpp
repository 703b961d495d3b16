/*
 * Turns the ever-growing saved location and level indices into a concrete location and level, and
 * lends out the level templates. Each look-up reads StatisticsManager afresh, so these objects
 * hold no place of their own; CurrentLocation also writes to it when it moves past used-up
 * locations. Callers get pointers into the lists, which stay valid only while those lists are not
 * resized or reloaded. LevelNumber depends on that as well, since it recognises a location and a
 * level by address.
 */
#include "game/levels/LocationsSettings.h"

#include <filesystem>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"
#include "game/core/ListUtills.h"
#include "game/core/StatisticsManager.h"

namespace game {

// The strings here and in the other Describe methods are the keys of the content data, so they
// must keep matching it even when a member is renamed.
void FogConfiguration::Describe(eng::Fields& f) {
  f("IsFog", IsFog);
  f("Color", Color);
  f("Mode", Mode);
  f("Density", Density);
  f("Start", Start);
  f("End", End);
}

void SkyboxInfo::Describe(eng::Fields& f) {
  f("Top", Top);
  f("Horizon", Horizon);
  f("Bottom", Bottom);
  f("Sharpness", Sharpness);
}

// Loads on the first call and keeps the result. When a load gives nothing the cache stays empty,
// so the next call tries again.
eng::Template* LevelInfo::LevelTemplate() {
  if (eng::Template* cached = _levelTemplate.Get()) return cached;
  if (LevelTemplateAsset.empty()) {
    eng::Log::Error("A level entry names no level template");
    return nullptr;
  }
  _levelTemplate = eng::Resources::Load<eng::Template>(LevelTemplateAsset);
  return _levelTemplate.Get();
}

// Works from the path alone, so searching by name loads no template. Only the last extension goes:
// "Levels/Level_1.b.prefab" gives "Level_1.b".
std::string LevelInfo::TemplateName() const {
  return std::filesystem::path(LevelTemplateAsset).stem().string();
}

// Unload needs the pointer, so it comes before the reset. The path is kept, and a later
// LevelTemplate call loads the template again.
void LevelInfo::Dispose() {
  if (eng::Template* loaded = _levelTemplate.Get()) eng::Resources::Unload(loaded);
  _levelTemplate.Reset();
}

void LocationInfo::Describe(eng::Fields& f) {
  f("LocationName", LocationName);
  f("LocationSprite", LocationSprite);
  f("EnvironmentColor", EnvironmentColor);
  f("SkyboxMaterial", SkyboxMaterial);
  f("FogConfiguration", Fog);
  f("LocationLevels", LocationLevels);
  f("CameraColor", CameraColor);
}

void LocationsSettings::Describe(eng::Fields& f) {
  f("_tutorialLocationInfos", _tutorialLocationInfos);
  f("_locationInfos", _locationInfos);
  // Loading may replace the lists the total was counted from, so it must be counted anew. This is
  // the one place that drops the cached total.
  if (f.IsLoading()) _levelsCount.reset();
}

// With 2 tutorial and 3 regular locations, index 1 is the second tutorial one, while index 6
// becomes 6 - 2 = 4 and then 4 mod 3 = 1, the second regular one. A negative index is not taken as
// a tutorial one and goes to the regular list too.
LocationInfo* LocationsSettings::LocationByIndex(int32_t index) {
  int32_t tutorials = static_cast<int32_t>(_tutorialLocationInfos.size());
  if (index >= 0 && index < tutorials) return &_tutorialLocationInfos[static_cast<size_t>(index)];
  if (_locationInfos.empty()) return nullptr;
  int regular = ListUtills::ClampIndexByRemainder(_locationInfos, index - tutorials);
  return &_locationInfos[static_cast<size_t>(regular)];
}

LocationInfo* LocationsSettings::CurrentLocation() {
  // Every location is looked at once at most before the search gives up: with no level in
  // any regular location the indices would otherwise climb for ever.
  size_t budget = _tutorialLocationInfos.size() + _locationInfos.size() + 1;
  // Each step stores the level index 0 and the next location: the pair goes to disk as one.
  eng::SaveStore::Batch progress(eng::SaveStore::Shared());
  // The one extra step in the budget matters when the search must come back to where it began.
  // With a single regular location of 3 levels and a saved level index of 3, the first step finds
  // it used up and moves on, and the second returns the same location with level index 0.
  for (size_t step = 0; step < budget; ++step) {
    // Read again on each pass, because the previous pass has moved it.
    int32_t locationIndex = StatisticsManager::Instance().CurrentLocationIndex();
    LocationInfo* location = LocationByIndex(locationIndex);
    if (!location) break;
    // The level index is used up once it equals the level count. A location without levels fails
    // this even at index 0 and is skipped the same way.
    if (StatisticsManager::Instance().CurrentLocationLevelIndex() < static_cast<int32_t>(location->LocationLevels.size()))
      return location;
    StatisticsManager::Instance().SetCurrentLocationLevelIndex(0);
    StatisticsManager::Instance().SetCurrentLocationIndex(locationIndex + 1);
    // The move is stored, so the wrap past the last regular location is told once, not on
    // every later look-up.
    int32_t regularIndex = locationIndex + 1 - static_cast<int32_t>(_tutorialLocationInfos.size());
    // With 2 tutorial and 3 regular locations, leaving index 4 gives 5 - 2 = 3, and 3 mod 3 = 0
    // reports the wrap. Leaving the last tutorial location gives 0, which the first test keeps
    // from being reported.
    if (regularIndex > 0 && !_locationInfos.empty() && regularIndex % static_cast<int32_t>(_locationInfos.size()) == 0)
      eng::Log::Info("Every level has been played: the regular locations start again from '" +
                     _locationInfos.front().LocationName + "'; the tutorial locations are not replayed");
  }
  eng::Log::Error("LocationsSettings: no regular location holds a level");
  return nullptr;
}

// Only peeks: it stores nothing and, unlike CurrentLocation, may return a location that has no
// levels.
LocationInfo* LocationsSettings::NextLocation() { return LocationByIndex(StatisticsManager::Instance().CurrentLocationIndex() + 1); }

LevelInfo* LocationsSettings::CurrentLevelInfo() {
  LocationInfo* location = CurrentLocation();
  if (!location || location->LocationLevels.empty()) return nullptr;
  // The level index must be read after CurrentLocation, which may just have set it to 0.
  // CurrentLocation only makes sure that the index is below the level count; the remainder also
  // brings a negative one into range.
  int index = ListUtills::ClampIndexByRemainder(location->LocationLevels, StatisticsManager::Instance().CurrentLocationLevelIndex());
  return &location->LocationLevels[static_cast<size_t>(index)];
}

// Compares the stored index as it stands, so a tutorial location with all its levels used up still
// counts until CurrentLocation moves the index on.
bool LocationsSettings::IsTutorialSequence() const {
  return StatisticsManager::Instance().CurrentLocationIndex() < static_cast<int32_t>(_tutorialLocationInfos.size());
}

int32_t LocationsSettings::LevelsCount() {
  if (!_levelsCount) {
    int32_t total = 0;
    for (const auto& location : _tutorialLocationInfos) total += static_cast<int32_t>(location.LocationLevels.size());
    for (const auto& location : _locationInfos) total += static_cast<int32_t>(location.LocationLevels.size());
    _levelsCount = total;
  }
  return *_levelsCount;
}

namespace {

// Levels before `location` in the list, plus the level's position when it is found there.
int32_t CountUpTo(const std::vector<LocationInfo>& locations, const LocationInfo* location, const LevelInfo* level,
                  bool& found) {
  // Both matches are by address, so a copy of a location or level is not recognised. If the
  // location is not in this list, the sum covers the whole list and `found` stays false.
  int32_t sum = 0;
  for (const auto& candidate : locations) {
    if (&candidate != location) {
      sum += static_cast<int32_t>(candidate.LocationLevels.size());
      continue;
    }
    for (size_t i = 0; i < candidate.LocationLevels.size(); ++i)
      if (&candidate.LocationLevels[i] == level) {
        sum += static_cast<int32_t>(i);
        found = true;
        break;
      }
    break;
  }
  return sum;
}

}  // namespace

int32_t LocationsSettings::LevelNumber(const LocationInfo* location, const LevelInfo* level) const {
  bool found = false;
  // A regular level is not found here, so this becomes the count of all tutorial levels. With 3 of
  // them, the second level of a regular location that follows one of 5 levels is 3 + (5 + 1) + 1 =
  // 10.
  int32_t tutorial = CountUpTo(_tutorialLocationInfos, location, level, found);
  if (found) return tutorial + 1;
  int32_t regular = CountUpTo(_locationInfos, location, level, found);
  return tutorial + regular + 1;
}

LevelInfo* LocationsSettings::LevelInfoByName(const std::string& levelName, LocationInfo** location) {
  // Cleared before the search, so a miss never leaves the caller with an old location. The caller
  // may pass nullptr when it needs only the level.
  if (location) *location = nullptr;
  for (auto& candidate : _locationInfos)
    for (auto& level : candidate.LocationLevels)
      if (level.TemplateName() == levelName) {
        if (location) *location = &candidate;
        return &level;
      }
  return nullptr;
}

LevelInfo* LevelsSettings::GetCurrentLevelInfo() {
  // Checked first because a remainder by an empty list's size is undefined. Otherwise 7 completed
  // levels in a list of 5 give entry 2.
  if (_levelInfos.empty()) return nullptr;
  int index = ListUtills::ClampIndexByRemainder(_levelInfos, StatisticsManager::Instance().CompletedLevelsCount());
  return &_levelInfos[static_cast<size_t>(index)];
}

LevelInfo* LevelsSettings::LevelInfoByName(const std::string& levelName) {
  for (auto& level : _levelInfos)
    if (level.TemplateName() == levelName) return &level;
  return nullptr;
}

ENG_ASSET(LocationsSettings);
ENG_ASSET(LevelsSettings);

}  // namespace game
