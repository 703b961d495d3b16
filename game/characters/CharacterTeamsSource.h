#pragma once
// The current level's team lists as automatic combat reads them: one list of characters per
// team, kept current by the level as teams change, so a search for enemies walks only the
// opposing team and never the scene. The level implements ICharacterTeamsSource and registers
// itself while it is initialised; combat reads it through CharacterTeamsLink, so the
// character module does not depend on the level.
#include <vector>

#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"
#include "game/characters/CharacterTeam.h"

namespace game {

class CharacterBase;

class ICharacterTeamsSource {
 public:
  // The living and dead characters of the team, in the order they joined it.
  virtual const std::vector<CharacterBase*>& TeamOf(CharacterTeam team) = 0;

 protected:
  ~ICharacterTeamsSource() = default;
};

// Held weakly, so a destroyed level's lists read as none.
class CharacterTeamsLink {
 public:
  // A component that does not implement the interface is refused with an error.
  static void SetCurrent(eng::Component* source);
  // Clears the link only when `source` is the one registered (a newer level keeps its own).
  static void Clear(eng::Component* source);
  // The source if it is still alive, else nullptr.
  static ICharacterTeamsSource* Current() { return _source.Get() ? _teams : nullptr; }

 private:
  inline static eng::Ref<eng::Component> _source;
  // The source seen through the interface, found once: every searcher asks every frame.
  inline static ICharacterTeamsSource* _teams = nullptr;
};

}  // namespace game
