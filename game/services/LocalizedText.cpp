#include "game/services/LocalizedText.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "engine/ui/Text.h"
#include "game/services/CompositeFormat.h"

namespace game {

void LocalizedText::Describe(eng::Fields& f) {
  f("text", text);
  f("localizationKey", localizationKey);
  f("caseType", caseType);
  f("_values", _values);
}

void LocalizedText::OnCreated() { Refresh(); }

void LocalizedText::OnEnabled() {
  if (LocalizationManager* manager = LocalizationManager::I())
    _updated = manager->LocalizationUpdated.Add([this] { Refresh(); });
  Refresh();
}

void LocalizedText::OnDisabled() { _updated.Reset(); }

void LocalizedText::AddValues(std::vector<std::string> values) {
  _values = std::move(values);
  Refresh();
}

void LocalizedText::SetLocalizationKey(std::string key) {
  localizationKey = std::move(key);
  Refresh();
}

void LocalizedText::SetCaseType(CaseType type) {
  caseType = type;
  Refresh();
}

void LocalizedText::Refresh() {
  eng::Text* label = text.Get();
  if (!label) label = GetNode().GetComponent<eng::Text>();
  if (!label) return;
  LocalizationManager* manager = LocalizationManager::I();
  std::string value = manager ? manager->GetString(localizationKey, caseType) : localizationKey;
  if (!_values.empty()) value = FormatComposite(value, _values);
  label->SetText(std::move(value));
}

ENG_COMPONENT(LocalizedText);

}  // namespace game
