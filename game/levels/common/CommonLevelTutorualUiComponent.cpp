/*
 * Switches a screen's tutorial objects on or off by comparing their types with that of the current
 * common level.
 */
#include "game/levels/common/CommonLevelTutorualUiComponent.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"

namespace game {

void CommonLevelTutorialInfo::Describe(eng::Fields& f) {
  f("Type", Type);
  f("Tutorial", Tutorial);
}

void CommonLevelTutorualUiComponent::Describe(eng::Fields& f) { f("_levelTutorialInfos", _levelTutorialInfos); }

void CommonLevelTutorualUiComponent::Show() {
  const CommonLevel* level = CommonLevel::Current();
  // Entries without an object are skipped. Testing `level` first turns the objects off when no
  // level is played and avoids reading through null.
  for (const CommonLevelTutorialInfo& info : _levelTutorialInfos)
    if (eng::Node* tutorial = info.Tutorial.Get()) tutorial->SetActive(level && info.Type == level->TutorialType());
}

ENG_COMPONENT(CommonLevelTutorualUiComponent);

}  // namespace game
