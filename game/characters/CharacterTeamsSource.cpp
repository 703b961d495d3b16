/*
 * Sets and clears the link to the level's team lists, changing the weak component reference and
 * the interface pointer together, since Current checks the one and returns the other.
 */
#include "game/characters/CharacterTeamsSource.h"

#include <string>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"

namespace game {

void CharacterTeamsLink::SetCurrent(eng::Component* source) {
  if (source && !dynamic_cast<ICharacterTeamsSource*>(source)) {
    eng::Log::Error("CharacterTeamsLink: the component on '" + source->GetNode().Path() +
                    "' does not implement ICharacterTeamsSource; combat keeps the old team lists");
    return;
  }
  _source = source;
  // A null source passes the check above and ends as null here, which unlinks.
  _teams = dynamic_cast<ICharacterTeamsSource*>(source);
}

void CharacterTeamsLink::Clear(eng::Component* source) {
  if (_source.Get() != source) return;
  _source.Reset();
  _teams = nullptr;
}

}  // namespace game
