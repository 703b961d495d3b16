#pragma once
// Names and flags for characters that show where they come from: a settings asset that
// yields a random name, a random flag or a random pair of both, and the small interface
// piece that shows such a pair. Flags are PNG paths in the resource folder, loaded on first
// use. Nothing of the level flow uses them; screens that want a named figure do.
#include <memory>
#include <string>
#include <vector>

#include "engine/content/Asset.h"
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
struct Sprite;
class Image;
class Text;
}  // namespace eng

namespace game {

struct CharacterCountryInfo {
  std::string Name;
  std::shared_ptr<eng::Sprite> Country;  // empty: no flag
};

class CharacterCountrySettings : public eng::Asset {
 public:
  // "" when there are no names.
  std::string RandomName() const;
  // Empty when there are no flags or the chosen one cannot be loaded (logged).
  std::shared_ptr<eng::Sprite> RandomFlag() const;
  CharacterCountryInfo RandomCountryInfo() const { return {RandomName(), RandomFlag()}; }

  void SetContent(std::vector<std::string> names, std::vector<std::string> flagPaths);
  void Describe(eng::Fields& f) override;

 private:
  std::vector<std::string> _names;
  std::vector<std::string> _availableCountries;  // flag PNG paths, e.g. "Flags/fr.png"
};

// Shows a name in a text and a flag in an image; the image is hidden when there is no flag.
class CharacterCoutryUi : public eng::Component {
 public:
  void Show(const CharacterCountryInfo& info);
  void SetElements(eng::Text* name, eng::Image* country);
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<eng::Text> _name;
  eng::Ref<eng::Image> _country;
};

}  // namespace game
