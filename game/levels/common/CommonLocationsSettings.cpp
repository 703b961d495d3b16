/*
 * Finds the player's place among the common levels: the tutorial locations once, then the regular
 * ones round and round. The place is two saved integers, a location index that keeps growing and a
 * level index within that location. CurrentLocation moves both past finished or empty locations,
 * and CurrentLevelInfo goes through it, so asking for the current level can write to the save. The
 * pointers returned point into the two location lists and hold only while those lists are not
 * resized.
 */
#include "game/levels/common/CommonLocationsSettings.h"

#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/SaveStore.h"

namespace game {

void CommonLevelInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("LevelTemplateAsset", Level.LevelTemplateAsset);
}

void CommonLocationInfo::Describe(eng::Fields& f) {
  f("LocationName", LocationName);
  f("LocationSprite", LocationSprite);
  f("EnvironmentColor", EnvironmentColor);
  f("SkyboxMaterial", SkyboxMaterial);
  f("FogConfiguration", Fog);
  f("CameraColor", CameraColor);
  f("LevelInfos", LevelInfos);
}

LocationInfo CommonLocationInfo::AsLocation() const {
  LocationInfo look;
  look.LocationName = LocationName;
  look.LocationSprite = LocationSprite;
  look.EnvironmentColor = EnvironmentColor;
  look.SkyboxMaterial = SkyboxMaterial;
  look.Fog = Fog;
  look.CameraColor = CameraColor;
  return look;
}

int32_t CommonLevelProgress::LocationIndex() { return eng::SaveStore::Shared().Load<int32_t>(LocationIndexKey, 0); }
int32_t CommonLevelProgress::LevelIndex() { return eng::SaveStore::Shared().Load<int32_t>(LevelIndexKey, 0); }
void CommonLevelProgress::SetLocationIndex(int32_t value) { eng::SaveStore::Shared().Save(LocationIndexKey, value); }
void CommonLevelProgress::SetLevelIndex(int32_t value) { eng::SaveStore::Shared().Save(LevelIndexKey, value); }

void CommonLocationsSettings::Describe(eng::Fields& f) {
  f("_tutorialLocationInfos", _tutorialLocationInfos);
  f("_locationInfos", _locationInfos);
}

// The saved index is never wrapped back, so once it has passed the tutorials this stays false.
bool CommonLocationsSettings::IsTutorialSequence() const {
  return CommonLevelProgress::LocationIndex() < static_cast<int32_t>(_tutorialLocationInfos.size());
}

bool CommonLocationsSettings::HasAnyRegularLevel() const {
  for (const CommonLocationInfo& location : _locationInfos)
    if (!location.LevelInfos.empty()) return true;
  return false;
}

CommonLocationInfo* CommonLocationsSettings::LocationByIndex(int32_t index) {
  if (index < 0) index = 0;
  const auto tutorials = static_cast<int32_t>(_tutorialLocationInfos.size());
  if (index < tutorials) return &_tutorialLocationInfos[static_cast<size_t>(index)];
  if (_locationInfos.empty()) return nullptr;
  const auto regular = static_cast<int32_t>(_locationInfos.size());
  // With 2 tutorials and 3 regular locations, index 7 gives (7 - 2) % 3 = 2, the third regular
  // one. The empty list was turned away above, as a remainder by zero is undefined.
  return &_locationInfos[static_cast<size_t>((index - tutorials) % regular)];
}

CommonLocationInfo* CommonLocationsSettings::CurrentLocation() {
  if (!HasAnyRegularLevel()) {
    // Without a level among the regular locations the walk below would never end.
    eng::Log::Error("CommonLocationsSettings: no regular location holds a level");
    return nullptr;
  }
  eng::SaveStore::Batch progress(eng::SaveStore::Shared());
  const int32_t limit = static_cast<int32_t>(_tutorialLocationInfos.size() + _locationInfos.size()) + 1;
  // A location of 3 levels is used up at level index 3; the walk then sets the level to 0 and goes
  // one location on. After that first reset only empty locations can be passed over, so the limit
  // covers a full round of both lists with tries to spare.
  for (int32_t step = 0; step <= limit; ++step) {
    CommonLocationInfo* location = LocationByIndex(CommonLevelProgress::LocationIndex());
    if (location && !location->LevelInfos.empty() &&
        CommonLevelProgress::LevelIndex() < static_cast<int32_t>(location->LevelInfos.size()))
      return location;
    CommonLevelProgress::SetLevelIndex(0);
    CommonLevelProgress::SetLocationIndex(CommonLevelProgress::LocationIndex() + 1);
  }
  return nullptr;
}

CommonLocationInfo* CommonLocationsSettings::NextLocation() {
  if (!HasAnyRegularLevel()) return nullptr;
  // Counts from the saved index and writes nothing, so the answer fits the current location only
  // after CurrentLocation has moved the place on. When a single regular location holds levels,
  // this can return that same location.
  int32_t index = CommonLevelProgress::LocationIndex() + 1;
  const int32_t limit = static_cast<int32_t>(_tutorialLocationInfos.size() + _locationInfos.size()) + 1;
  for (int32_t step = 0; step <= limit; ++step, ++index)
    if (CommonLocationInfo* location = LocationByIndex(index); location && !location->LevelInfos.empty()) return location;
  return nullptr;
}

CommonLevelInfo* CommonLocationsSettings::CurrentLevelInfo() {
  // Must come before the level index is read, because this call may reset that index to 0.
  CommonLocationInfo* location = CurrentLocation();
  if (!location || location->LevelInfos.empty()) return nullptr;
  const auto count = static_cast<int32_t>(location->LevelInfos.size());
  int32_t index = CommonLevelProgress::LevelIndex() % count;
  // The remainder keeps the sign in C++: a saved -1 with 3 levels gives -1, and adding 3 makes it
  // 2, the last level.
  if (index < 0) index += count;
  return &location->LevelInfos[static_cast<size_t>(index)];
}

int32_t CommonLocationsSettings::LevelsCount() {
  // Counted on the first call and kept, so later changes to the lists do not alter the number.
  if (!_levelsCount) {
    int32_t total = 0;
    for (const auto* list : {&_tutorialLocationInfos, &_locationInfos})
      for (const CommonLocationInfo& location : *list) total += static_cast<int32_t>(location.LevelInfos.size());
    _levelsCount = total;
  }
  return *_levelsCount;
}

int32_t CommonLocationsSettings::LevelNumber(const CommonLocationInfo* location, const CommonLevelInfo* level) const {
  int32_t number = 0;
  for (const auto* list : {&_tutorialLocationInfos, &_locationInfos})
    for (const CommonLocationInfo& candidate : *list)
      for (const CommonLevelInfo& entry : candidate.LevelInfos) {
        ++number;
        // Compared by address, so both pointers must come from these lists; a copy gives 0. With 3
        // tutorial levels in all, the first regular level is number 4.
        if (&candidate == location && &entry == level) return number;
      }
  return 0;
}

CommonLevelInfo* CommonLocationsSettings::LevelInfoByName(const std::string& levelName, CommonLocationInfo** location) {
  // Only the regular locations are searched, and the first match wins.
  for (CommonLocationInfo& candidate : _locationInfos)
    for (CommonLevelInfo& entry : candidate.LevelInfos)
      if (entry.Level.TemplateName() == levelName) {
        if (location) *location = &candidate;
        return &entry;
      }
  if (location) *location = nullptr;
  return nullptr;
}

ENG_ASSET(CommonLocationsSettings);

}  // namespace game
