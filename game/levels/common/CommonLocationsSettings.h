#pragma once
// CommonLocationsSettings: the locations of the second kind of level (the bonus levels
// played from the features hub). Same rules as LocationsSettings - tutorial locations once,
// then the regular ones by remainder, locations without levels skipped - but the levels
// carry their type ("Default", "Bonus", "Boss") and the place in them is kept apart from the
// main levels' (CommonLevelProgress), so a bonus run never moves the main progress.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "game/levels/LocationsSettings.h"

namespace game {

// One common level: its type and its template.
struct CommonLevelInfo {
  std::string Type = "Default";  // one of LevelTypes
  LevelInfo Level;                // content key "LevelTemplateAsset"
  void Describe(eng::Fields& f);
};

struct CommonLocationInfo {
  std::string LocationName;
  std::string LocationSprite;
  eng::Color EnvironmentColor{0.45f, 0.45f, 0.5f, 1.0f};
  SkyboxInfo SkyboxMaterial;
  FogConfiguration Fog;  // content key "FogConfiguration"
  eng::Color CameraColor{0.5f, 0.6f, 0.8f, 1.0f};
  std::vector<CommonLevelInfo> LevelInfos;

  void Describe(eng::Fields& f);
  // The look as the level manager lights the scene with it (no levels).
  LocationInfo AsLocation() const;
};

// Where the player is among the common levels, saved apart from the main levels' place.
struct CommonLevelProgress {
  static constexpr std::string_view LocationIndexKey = "common_location_index";
  static constexpr std::string_view LevelIndexKey = "common_location_level_index";
  static int32_t LocationIndex();
  static int32_t LevelIndex();
  static void SetLocationIndex(int32_t value);
  static void SetLevelIndex(int32_t value);
};

class CommonLocationsSettings : public eng::Asset {
 public:
  static constexpr const char* DefaultPath = "Meta/CommonLocationsSettings";
  void Describe(eng::Fields& f) override;

  // The location at the saved index, moving the saved place past locations whose levels are
  // used up and past locations without levels; nullptr (logged) when none holds a level.
  CommonLocationInfo* CurrentLocation();
  // The location after the current one; nullptr when none holds a level.
  CommonLocationInfo* NextLocation();
  // The current location's entry at the saved level index reduced by remainder.
  CommonLevelInfo* CurrentLevelInfo();
  bool IsTutorialSequence() const;
  int32_t LevelsCount();
  // 1-based over every tutorial level, then every regular one; 0 when not found.
  int32_t LevelNumber(const CommonLocationInfo* location, const CommonLevelInfo* level) const;
  CommonLevelInfo* LevelInfoByName(const std::string& levelName, CommonLocationInfo** location);
  CommonLocationInfo* LocationByIndex(int32_t index);

  std::vector<CommonLocationInfo>& TutorialLocationInfos() { return _tutorialLocationInfos; }
  std::vector<CommonLocationInfo>& LocationInfos() { return _locationInfos; }

 private:
  bool HasAnyRegularLevel() const;
  std::vector<CommonLocationInfo> _tutorialLocationInfos;
  std::vector<CommonLocationInfo> _locationInfos;
  std::optional<int32_t> _levelsCount;
};

}  // namespace game
