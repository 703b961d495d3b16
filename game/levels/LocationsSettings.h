#pragma once
// LocationsSettings: the ordered locations the level flow plays. Tutorial locations are
// played once, first; the regular locations follow and repeat forever. Which location and
// level is current comes from the player's saved indices (LevelStatistics); the location
// index keeps growing and is reduced here, never wrapped in the store. Each location carries
// how the scene is lit while one of its levels is played (ambient colour, sky, fog) and its
// levels in play order. Read-only at run time except for the cached total and the lazily
// loaded level templates.
#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include <glm/vec4.hpp>

#include "engine/content/Asset.h"
#include "engine/content/Color.h"
#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"

namespace eng {
class Template;
}

namespace game {

enum class LocationFogMode : int32_t { Linear = 0, Exponential = 1, ExponentialSquared = 2 };

struct FogConfiguration {
  bool IsFog = false;
  eng::Color Color{0.7f, 0.75f, 0.8f, 1.0f};
  LocationFogMode Mode = LocationFogMode::Linear;
  float Density = 0.01f;  // exponential modes, per unit; usually 0.005 to 0.05
  float Start = 20.0f;    // linear mode: metres from the camera where fog begins
  float End = 120.0f;     // linear mode: metres where fog is complete

  void Describe(eng::Fields& f);
};

// The location's sky: a gradient from the top through the horizon to the bottom.
struct SkyboxInfo {
  eng::Color Top{0.35f, 0.55f, 0.90f, 1.0f};
  eng::Color Horizon{0.80f, 0.88f, 0.95f, 1.0f};
  eng::Color Bottom{0.55f, 0.55f, 0.60f, 1.0f};
  float Sharpness = 1.0f;  // higher narrows the horizon band; usually 1 to 3

  void Describe(eng::Fields& f);
};

// One level of a location: the resource path of its template ("Levels/Level_1.prefab"),
// loaded on first use and released by Dispose.
class LevelInfo {
 public:
  std::string LevelTemplateAsset;

  // The loaded template, or nullptr (logged) when the path names none.
  eng::Template* LevelTemplate();
  // The template's name: the file name without folder and extension ("Level_1").
  std::string TemplateName() const;
  // Drops the cached template and releases it from the resource folder.
  void Dispose();

  void Describe(eng::Fields& f) { f("LevelTemplateAsset", LevelTemplateAsset); }

 private:
  eng::Ref<eng::Template> _levelTemplate;
};

struct LocationInfo {
  std::string LocationName;
  std::string LocationSprite;  // resource path of the location's picture; not read by the flow
  eng::Color EnvironmentColor{0.45f, 0.45f, 0.5f, 1.0f};  // the scene's ambient light
  SkyboxInfo SkyboxMaterial;
  FogConfiguration Fog;  // content key "FogConfiguration"
  std::vector<LevelInfo> LocationLevels;  // in play order
  eng::Color CameraColor{0.5f, 0.6f, 0.8f, 1.0f};  // carried in the data; not read by the flow

  void Describe(eng::Fields& f);
};

class LocationsSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override;

  // The location at the saved location index, after skipping every location whose levels
  // are used up or missing (the saved indices are moved on as that happens). nullptr (logged)
  // when no regular location holds a level.
  LocationInfo* CurrentLocation();
  LocationInfo* NextLocation();
  // Entry |saved level index| mod (level count) of the current location.
  LevelInfo* CurrentLevelInfo();
  bool IsTutorialSequence() const;
  // Total of levels over every tutorial and regular location; cached on first use.
  int32_t LevelsCount();
  // The level's 1-based position in all tutorial levels followed by all regular levels.
  int32_t LevelNumber(const LocationInfo* location, const LevelInfo* level) const;
  // The first level among the regular locations whose template name equals `levelName`.
  LevelInfo* LevelInfoByName(const std::string& levelName, LocationInfo** location);

  // Tutorial locations once, then the regular ones by remainder; nullptr when the index is
  // past the tutorial and there are no regular locations.
  LocationInfo* LocationByIndex(int32_t index);

  std::vector<LocationInfo>& TutorialLocationInfos() { return _tutorialLocationInfos; }
  std::vector<LocationInfo>& LocationInfos() { return _locationInfos; }

 private:
  std::vector<LocationInfo> _tutorialLocationInfos;
  std::vector<LocationInfo> _locationInfos;
  std::optional<int32_t> _levelsCount;
};

// Levels as one flat list; the game's flow does not use it.
class LevelsSettings : public eng::Asset {
 public:
  void Describe(eng::Fields& f) override { f("_levelInfos", _levelInfos); }

  std::vector<LevelInfo>& LevelInfos() { return _levelInfos; }
  // Entry |completed levels| mod (list size); nullptr for an empty list.
  LevelInfo* GetCurrentLevelInfo();
  LevelInfo* LevelInfoByName(const std::string& levelName);

 private:
  std::vector<LevelInfo> _levelInfos;
};

// Level type names of the common level framework.
struct LevelTypes {
  static constexpr const char* Default = "Default";
  static constexpr const char* Bonus = "Bonus";
  static constexpr const char* Boss = "Boss";
};

}  // namespace game

template <>
struct eng::EnumNames<game::LocationFogMode> {
  static constexpr eng::EnumName<game::LocationFogMode> Items[] = {
      {"Linear", game::LocationFogMode::Linear},
      {"Exponential", game::LocationFogMode::Exponential},
      {"ExponentialSquared", game::LocationFogMode::ExponentialSquared}};
};
