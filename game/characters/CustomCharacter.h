#pragma once
// CustomCharacter: a character that can be in the crowd (crowd members and free characters);
// adds the mover, started after the base components and stopped after them.
#include "engine/content/Fields.h"
#include "game/characters/CharacterBase.h"

namespace game {

class MoveController;

class CustomCharacter : public CharacterBase {
 public:
  MoveController* GetMoveController() const { return _moveController.Get(); }
  void SetMoveController(MoveController* mover);

  void Initialize() override;
  void Dispose() override;
  void Describe(eng::Fields& f) override;

 private:
  eng::Ref<MoveController> _moveController;
};

}  // namespace game
