/*
 * Fills a strip with one cell per level of a location. The controller clones cells from a template
 * until there are enough, gives them all one scale, and hands each visible cell its level type and
 * its position against the level being played. The cell looks both up in its content tables and
 * sets its picture, tint and enabled objects. Cells stay alive between calls, so every call must
 * bring old cells fully up to date.
 */
#include "game/levels/common/CommonLocationProgressUi.h"

#include <algorithm>
#include <cctype>

#include "engine/content/Clone.h"
#include "engine/content/Fields.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"
#include "game/levels/common/CommonLocationsSettings.h"
#include "game/meta/MetaUi.h"
#include "game/services/LocalizationManager.h"

namespace game {

float StripCellScale(int32_t levels, int32_t maxNormal, float downScalePerElement, float minScale) {
  // The floor is itself held between 0.05 and 1, so a zero or negative value in the content cannot
  // make the cells vanish.
  const float floor = std::clamp(minScale, 0.05f, 1.0f);
  if (levels <= maxNormal) return 1.0f;
  // With the defaults (8 normal, 0.05 a level, floor 0.35), 12 levels give 1 - 0.05 * 4 = 0.8,
  // while 30 levels give -0.1, which is raised to 0.35. A negative step counts as 0, so cells
  // never grow.
  const float scale = 1.0f - std::max(0.0f, downScalePerElement) * static_cast<float>(levels - maxNormal);
  return std::clamp(scale, floor, 1.0f);
}

// With level 2 being played, cells 0 and 1 are Completed, cell 2 is Current and cell 3 onwards is
// Disabled.
CommonLocationProgressType CellProgressType(int32_t index, int32_t currentIndex) {
  if (index == currentIndex) return CommonLocationProgressType::Current;
  return index < currentIndex ? CommonLocationProgressType::Completed : CommonLocationProgressType::Disabled;
}

void CommonLocationElementLevelInfo::Describe(eng::Fields& f) {
  f("LevelType", LevelType);
  f("LevelImageSprite", LevelImageSprite);
}

void CommonLocationElementProgressInfo::Describe(eng::Fields& f) {
  f("ProgressType", ProgressType);
  f("ImageColor", ImageColor);
  f("EnabledObjects", EnabledObjects);
}

void CommonLocationProgressUiElement::Describe(eng::Fields& f) {
  f("_elementLevelInfos", _elementLevelInfos);
  f("_elementProgressInfos", _elementProgressInfos);
  f("_levelImageRoot", _levelImageRoot);
  f("_levelImage", _levelImage);
  f("_mainImage", _mainImage);
}

void CommonLocationProgressUiElement::Initialize(const std::string& levelType, int32_t index, int32_t currentIndex) {
  _progressType = CellProgressType(index, currentIndex);
  const CommonLocationElementLevelInfo* levelInfo = nullptr;
  // The search runs to the end, so of two entries with the same type the last one wins. No match
  // leaves the pointer null, which hides the picture below.
  for (const auto& entry : _elementLevelInfos)
    if (entry.LevelType == levelType) levelInfo = &entry;
  const CommonLocationElementProgressInfo* progressInfo = nullptr;
  for (const auto& entry : _elementProgressInfos)
    if (entry.ProgressType == _progressType) progressInfo = &entry;
  const bool hasPicture = levelInfo && !levelInfo->LevelImageSprite.empty();
  if (eng::Node* root = _levelImageRoot.Get()) root->SetActive(hasPicture);
  if (hasPicture) meta_ui::SetSprite(_levelImage.Get(), levelInfo->LevelImageSprite);
  if (eng::Image* main = _mainImage.Get(); main && progressInfo) main->SetColor(progressInfo->ImageColor);
  // Switch off the objects of every state first, then switch on those of the matching one. In a
  // single pass, an object listed under two states could be turned off again by the later entry.
  for (const auto& entry : _elementProgressInfos)
    for (const auto& object : entry.EnabledObjects)
      if (eng::Node* node = object.Get()) node->SetActive(false);
  if (progressInfo)
    for (const auto& object : progressInfo->EnabledObjects)
      if (eng::Node* node = object.Get()) node->SetActive(true);
}

void CommonLocationProgressUiController::Describe(eng::Fields& f) {
  f("_progressUiElementTemplate", _progressUiElementTemplate);
  f("_progressElementsRoot", _progressElementsRoot);
  f("_currentLocationText", _currentLocationText);
  f("_nextLocationText", _nextLocationText);
  f("_maxNormalELementsCount", _maxNormalELementsCount);
  f("_downScalePerElement", _downScalePerElement);
  f("_minElementScale", _minElementScale);
}

void CommonLocationProgressUiController::Show(const CommonLocationInfo& location, const CommonLocationInfo* next,
                                              int32_t currentIndex) {
  eng::Node* templ = _progressUiElementTemplate.Get();
  eng::Node* root = _progressElementsRoot.Get();
  if (!templ || !root) return;
  templ->SetActive(false);
  const auto levels = static_cast<int32_t>(location.LevelInfos.size());
  // The list only grows. An entry whose clone lacks the component still counts here, so the loop
  // ends, and the pass below skips it.
  while (static_cast<int32_t>(_createdElements.size()) < levels) {
    eng::Node* cell = eng::Clone(*templ, root);
    _createdElements.emplace_back(cell->GetComponent<CommonLocationProgressUiElement>());
  }
  _cellScale = StripCellScale(levels, _maxNormalELementsCount, _downScalePerElement, _minElementScale);
  // Goes over all cells, not just the needed ones: after a location of 10 levels, one of 6 must
  // hide cells 6 to 9.
  for (int32_t i = 0; i < static_cast<int32_t>(_createdElements.size()); ++i) {
    CommonLocationProgressUiElement* cell = _createdElements[static_cast<size_t>(i)].Get();
    if (!cell) continue;
    cell->GetNode().SetActive(i < levels);
    cell->GetNode().SetLocalScale(glm::vec3(_cellScale, _cellScale, 1.0f));
    if (i < levels) cell->Initialize(location.LevelInfos[static_cast<size_t>(i)].Type, i, currentIndex);
  }
  if (eng::Text* text = _currentLocationText.Get()) text->SetText(ShownLocationName(location.LocationName));
  // One location played round and round has no next one to name.
  if (eng::Text* text = _nextLocationText.Get())
    text->SetText(next && next != &location ? ShownLocationName(next->LocationName) : std::string());
}

std::string ShownLocationName(const std::string& locationName) {
  // The name stays the content's (analytics send it as it is); the strip shows it translated
  // under "location.<name in lower case, spaces as underscores>" when the table has that key.
  std::string key = "location.";
  // "Snow Park" becomes "location.snow_park". The cast to unsigned char is needed because
  // std::tolower is undefined for negative values, which bytes outside ASCII can have.
  for (char c : locationName) key += c == ' ' ? '_' : static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  LocalizationManager* manager = LocalizationManager::Shared();
  return manager && manager->HasKey(key) ? manager->GetString(key) : locationName;
}

ENG_COMPONENT(CommonLocationProgressUiElement);
ENG_COMPONENT(CommonLocationProgressUiController);

}  // namespace game
