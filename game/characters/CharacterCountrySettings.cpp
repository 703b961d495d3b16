/*
 * Draws random names and flags from two content lists and shows such a pair in the interface. The
 * lists are drawn from independently, so a name is not tied to a certain flag. CharacterCoutryUi
 * only displays the CharacterCountryInfo it is given and skips an element that is not linked.
 */
#include "game/characters/CharacterCountrySettings.h"
#include "engine/content/TypeRegistry.h"

#include <glm/vec4.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/ui/Image.h"
#include "engine/ui/Sprite.h"
#include "engine/ui/Text.h"
#include "game/core/RandomUtils.h"

namespace game {

ENG_ASSET(CharacterCountrySettings);
ENG_COMPONENT(CharacterCoutryUi);

void CharacterCountrySettings::Describe(eng::Fields& f) {
  f("_names", _names);
  f("_availableCountries", _availableCountries);
}

void CharacterCountrySettings::SetContent(std::vector<std::string> names, std::vector<std::string> flagPaths) {
  _names = std::move(names);
  _availableCountries = std::move(flagPaths);
}

std::string CharacterCountrySettings::RandomName() const {
  if (_names.empty()) return {};
  // Relies on Range leaving out its upper bound: three names give indices 0 to 2, and 3 would be
  // past the end.
  return _names[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(_names.size())))];
}

std::shared_ptr<eng::Sprite> CharacterCountrySettings::RandomFlag() const {
  if (_availableCountries.empty()) return nullptr;
  const std::string& path =
      _availableCountries[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(_availableCountries.size())))];
  std::string error;
  std::shared_ptr<eng::Sprite> flag = eng::Sprite::Load(path, glm::vec4(0.0f), error);
  if (!flag) eng::Log::Error("CharacterCountrySettings '" + ResourcePath() + "': flag '" + path + "': " + error);
  return flag;
}

void CharacterCoutryUi::Describe(eng::Fields& f) {
  f("_name", _name);
  f("_country", _country);
}

void CharacterCoutryUi::SetElements(eng::Text* name, eng::Image* country) {
  _name = name;
  _country = country;
}

void CharacterCoutryUi::Show(const CharacterCountryInfo& info) {
  if (eng::Text* name = _name.Get()) name->SetText(info.Name);
  if (eng::Image* country = _country.Get()) {
    country->SetSprite(info.Country);
    // Switched on every Show, so a flag appears again after an info without one had hidden the
    // image.
    country->GetNode().SetActive(info.Country != nullptr);
  }
}

}  // namespace game
