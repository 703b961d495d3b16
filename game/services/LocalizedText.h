#pragma once
// LocalizedText: fills a label from the localization table by key, in the chosen case, and
// formats it with values when it has some ("Level {0}" with "3", through the interface's composite formatter). It refreshes when created,
// when enabled and whenever the table reloads while it is enabled. A scene without a
// manager gets the shipped one on the first label; without a scene the label shows its key.
#include <string>
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "engine/scene/Subscription.h"
#include "game/services/LocalizationManager.h"

namespace eng {
class Text;
}

namespace game {

class LocalizedText : public eng::Component {
 public:
  void Describe(eng::Fields& f) override;
  void OnCreated() override;
  void OnEnabled() override;
  void OnDisabled() override;

  // Stores the format arguments and refreshes.
  void AddValues(std::vector<std::string> values);
  void SetLocalizationKey(std::string key);
  void SetCaseType(CaseType type);
  void Refresh();

  const std::string& LocalizationKey() const { return localizationKey; }
  const std::vector<std::string>& Values() const { return _values; }

  eng::Ref<eng::Text> text;  // the label; empty: the Text on this node
  std::string localizationKey;
  CaseType caseType = CaseType::Original;

 private:
  std::vector<std::string> _values;  // empty: shown without formatting
  eng::Subscription _updated;
};

}  // namespace game
