#pragma once
// CustomCharacter: a character that can be in the crowd (crowd members and free characters);
// adds the mover and the optional marker above it, started after the base components and
// stopped after them.
#include "engine/content/Fields.h"
#include "game/characters/CharacterBase.h"

namespace game {

class MoveController;
class TextAboveObject;

class CustomCharacter : public CharacterBase {
 public:
  MoveController* GetMoveController() const { return _moveController.Get(); }
  // Optional; the crowd plays its selection effect when the character joins or is lost.
  TextAboveObject* GetTextAboveObject() const { return _textAboveObject.Get(); }

  void Initialize() override;
  void Dispose() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<MoveController> _moveController;
  eng::Ref<TextAboveObject> _textAboveObject;
};

}  // namespace game
