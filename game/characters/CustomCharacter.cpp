/*
 * Extends the base character's start, stop and content fields to its mover and marker.
 */
#include "game/characters/CustomCharacter.h"
#include "engine/content/TypeRegistry.h"

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/MoveController.h"
#include "game/characters/TextAboveObject.h"

namespace game {

ENG_COMPONENT(CustomCharacter);

void CustomCharacter::Describe(eng::Fields& f) {
  CharacterBase::Describe(f);
  f("_moveController", _moveController);
  f("_textAboveObject", _textAboveObject);
}

void CustomCharacter::Initialize() {
  CharacterBase::Initialize();
  // A missing mover is logged but does not stop the setup, so users of GetMoveController must
  // handle nullptr.
  if (auto* mover = _moveController.Get())
    mover->Initialize();
  else
    eng::Log::Error("Character '" + GetNode().Path() + "': _moveController is not set in its template");
  if (auto* text = _textAboveObject.Get()) text->Initialize();
}

void CustomCharacter::Dispose() {
  // The base stops first, so the mover has not yet been disposed while the base shuts down.
  CharacterBase::Dispose();
  if (auto* mover = _moveController.Get()) mover->Dispose();
  if (auto* text = _textAboveObject.Get()) text->Dispose();
}


}  // namespace game
