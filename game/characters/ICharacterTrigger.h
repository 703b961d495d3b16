#pragma once
// The reactions of a trigger zone to characters, in the order a character's collision
// controller calls them for one entry: AliveTrigger (alive only), PlayerTeamTrigger (team
// Player only), AnyTrigger (always); ExitTrigger when the character leaves. The level's
// trigger base implements it, so the character module does not depend on the trigger classes.
namespace game {

class CharacterBase;

class ICharacterTrigger {
 public:
  virtual void AliveTrigger(CharacterBase& character) = 0;
  virtual void PlayerTeamTrigger(CharacterBase& character) = 0;
  virtual void AnyTrigger(CharacterBase& character) = 0;
  virtual void ExitTrigger(CharacterBase& character) = 0;

 protected:
  ~ICharacterTrigger() = default;
};

}  // namespace game
