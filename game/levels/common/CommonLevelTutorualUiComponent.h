#pragma once
// The common level's tutorial on a screen: each entry pairs a tutorial type (one of
// LevelTutorialTypes) with the object that teaches it; on show exactly the objects whose
// type is the current common level's tutorial type are on, the others off (all off with no
// common level being played).
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/levels/common/CommonLevel.h"
#include "game/ui/ScreenTypes.h"

namespace eng {
class Node;
}

namespace game {

struct CommonLevelTutorialInfo {
  std::string Type = LevelTutorialTypes::Default;
  eng::Ref<eng::Node> Tutorial;
  void Describe(eng::Fields& f);
};

class CommonLevelTutorualUiComponent : public eng::Component, public IScreenComponent {
 public:
  void Describe(eng::Fields& f) override;
  void Create() override {}
  void Initialize(const ScreenShowData&) override {}
  void Show() override;
  void Hide() override {}

  std::vector<CommonLevelTutorialInfo> _levelTutorialInfos;
};

}  // namespace game
