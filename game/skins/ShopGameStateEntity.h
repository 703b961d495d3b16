#pragma once
// ShopGameStateEntity: the shop as a game state. Shown in state Shop: the current screen
// hides first, then the entity shows (its object on, the camera on its shop point), and at
// once every display character takes the look of the crowd's first member and starts.
// Hidden on any other state: the display characters stop. While the shop is shown the
// level's camera controller object is off. Forced into existence at start-up, which creates
// the game-state machine through its subscription.
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Ref.h"
#include "game/core/GameStateEntity.h"

namespace game {

class CharacterBase;

class ShopGameStateEntity : public GameStateEntity<ShopGameStateEntity> {
 public:
  void Show() override;
  void Hide() override;
  void SwitchActivity(bool isActive, bool isInitialize) override;

  const std::vector<eng::Ref<CharacterBase>>& Characters() const { return _characters; }
  void SetCharacters(std::vector<CharacterBase*> characters);

  void Describe(eng::Fields& f) override;

 private:
  std::vector<eng::Ref<CharacterBase>> _characters;  // model the player's skin in the shop
};

}  // namespace game
