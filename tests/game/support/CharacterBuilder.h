#pragma once
// Characters for tests, built as the levels build them: a clone of a shipped character
// template (the crowd figure Characters/Character.prefab, or the guard) under a parent, at
// a position, facing +z, with its start team. Not initialized: the test, or its level,
// calls Initialize. The one place tests make characters, so a change to the template is
// a change to every test's characters.
#include <string>
#include <string_view>

#include <gtest/gtest.h>
#include <glm/vec3.hpp>

#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/scene/Node.h"
#include "game/characters/CharacterTeam.h"
#include "game/characters/CustomCharacter.h"

namespace game::testing {

struct CharacterBuilder {
  static constexpr std::string_view Figure = "Characters/Character.prefab";
  static constexpr std::string_view Guard = "Characters/Guard.prefab";

  // nullptr (and a test failure) when the template or its T is missing.
  template <class T = CustomCharacter>
  static T* Build(eng::Node* parent, const std::string& name, glm::vec3 at, CharacterTeam team,
                  std::string_view templatePath = Figure) {
    eng::Ref<eng::Template> source = LoadShipped(templatePath);
    EXPECT_TRUE(source) << templatePath;
    if (!source) return nullptr;
    eng::Node* node = eng::Clone(*source, parent);
    node->SetName(name);
    node->SetPosition(at);
    auto* character = node->GetComponent<T>();
    EXPECT_TRUE(character) << templatePath << " has no such character";
    if (character) character->SetStartCharacterTeam(team);
    return character;
  }

 private:
  // From the shipped resource folder even while a fixture has a scratch one in its place:
  // the template and every asset it names stay loaded under their paths.
  static eng::Ref<eng::Template> LoadShipped(std::string_view templatePath) {
    const std::string shipped = CROWDLOCK_SOURCE_ASSETS "/Resources";
    const std::string current = eng::Resources::Root();
    if (current == shipped) return eng::Resources::Load<eng::Template>(templatePath);
    eng::Resources::SetRoot(shipped);
    eng::Ref<eng::Template> source = eng::Resources::Load<eng::Template>(templatePath);
    eng::Resources::SetRoot(current);
    return source;
  }
};

}  // namespace game::testing
