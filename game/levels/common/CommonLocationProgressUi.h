#pragma once
// The location progress strip: one cell per level of the current common location (done,
// current, still closed), the location's name at its start and the next location's at its
// end. Long locations shrink their cells, never below a floor.
#include <cstdint>
#include <string>
#include <vector>

#include "engine/content/Color.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Image;
class Node;
class Text;
}  // namespace eng

namespace game {

struct CommonLocationInfo;

enum class CommonLocationProgressType : int32_t { Current = 0, Completed = 1, Disabled = 2 };

// The cells' scale for a location of `levels` levels: 1 up to `maxNormal`, then smaller by
// `downScalePerElement` a level, but never below `minScale` (a long location would
// otherwise shrink its cells to nothing, or mirror them).
float StripCellScale(int32_t levels, int32_t maxNormal, float downScalePerElement, float minScale);
// A location's name as the strip shows it: translated when the table has its key.
std::string ShownLocationName(const std::string& locationName);
CommonLocationProgressType CellProgressType(int32_t index, int32_t currentIndex);

struct CommonLocationElementLevelInfo {
  std::string LevelType = "Default";
  std::string LevelImageSprite;  // resource path; none: no picture
  void Describe(eng::Fields& f);
};

struct CommonLocationElementProgressInfo {
  CommonLocationProgressType ProgressType = CommonLocationProgressType::Current;
  eng::Color ImageColor{1, 1, 1, 1};
  std::vector<eng::Ref<eng::Node>> EnabledObjects;
  void Describe(eng::Fields& f);
};

class CommonLocationProgressUiElement : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void Initialize(const std::string& levelType, int32_t index, int32_t currentIndex);
  CommonLocationProgressType ProgressType() const { return _progressType; }

  std::vector<CommonLocationElementLevelInfo> _elementLevelInfos;
  std::vector<CommonLocationElementProgressInfo> _elementProgressInfos;
  eng::Ref<eng::Node> _levelImageRoot;
  eng::Ref<eng::Image> _levelImage;
  eng::Ref<eng::Image> _mainImage;

 private:
  CommonLocationProgressType _progressType = CommonLocationProgressType::Disabled;
};

class CommonLocationProgressUiController : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  // Shows the location's levels, `currentIndex` being the one played now.
  void Show(const CommonLocationInfo& location, const CommonLocationInfo* next, int32_t currentIndex);
  const std::vector<eng::Ref<CommonLocationProgressUiElement>>& Cells() const { return _createdElements; }
  float CellScale() const { return _cellScale; }

  eng::Ref<eng::Node> _progressUiElementTemplate;
  eng::Ref<eng::Node> _progressElementsRoot;
  eng::Ref<eng::Text> _currentLocationText;
  eng::Ref<eng::Text> _nextLocationText;
  int32_t _maxNormalELementsCount = 8;
  float _downScalePerElement = 0.05f;
  float _minElementScale = 0.35f;

 private:
  std::vector<eng::Ref<CommonLocationProgressUiElement>> _createdElements;
  float _cellScale = 1.0f;
};

}  // namespace game

template <>
struct eng::EnumNames<game::CommonLocationProgressType> {
  static constexpr eng::EnumName<game::CommonLocationProgressType> Items[] = {
      {"Current", game::CommonLocationProgressType::Current},
      {"Completed", game::CommonLocationProgressType::Completed},
      {"Disabled", game::CommonLocationProgressType::Disabled}};
};
