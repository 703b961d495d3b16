/*
 * Opens and closes the shop when the game state changes. Show swaps the screens and dresses the
 * display characters in the look of the crowd's first member, Hide stops those characters, and
 * SwitchActivity turns the level's camera off while the shop is on. The level, its crowd and its
 * camera are looked up at each use and may be absent.
 */
#include "game/skins/ShopGameStateEntity.h"

#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/camera/CameraController.h"
#include "game/characters/CustomCharacter.h"
#include "game/crowd/CrowdController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/skins/ShopScreen.h"
#include "game/ui/ScreensManager.h"

namespace game {

ENG_COMPONENT(ShopGameStateEntity);

namespace {
LevelBase* CurrentLevel() {
  LevelsManager* manager = LevelsManager::TryGetInstance();
  return manager ? manager->CurrentLevel() : nullptr;
}
}  // namespace

void ShopGameStateEntity::Describe(eng::Fields& f) {
  GameStateEntity<ShopGameStateEntity>::Describe(f);
  f("_characters", _characters);
}

void ShopGameStateEntity::SetCharacters(std::vector<CharacterBase*> characters) {
  _characters.assign(characters.begin(), characters.end());
}

void ShopGameStateEntity::Show() {
  eng::Ref<ShopGameStateEntity> self(this);
  ScreensManager::Instance().HideCurrentScreen([self] {
    ScreensManager::Instance().ShowScreen<ShopScreen>();
    // Runs once the old screen has hidden, by which time the entity may be gone, hence the Ref.
    if (ShopGameStateEntity* entity = self.Get()) entity->GameStateEntity<ShopGameStateEntity>::Show();
  });
  // Stays null without a level, a crowd or a first member; the characters are then given no skin.
  DefaultSkinReward* skin = nullptr;
  if (LevelBase* level = CurrentLevel())
    if (CrowdController* crowd = level->GetCrowdController())
      if (!crowd->CurrentTeam().empty() && crowd->CurrentTeam().front())
        skin = crowd->CurrentTeam().front()->DefaultSkin();
  for (const auto& character : _characters) {
    if (!character) continue;
    // Set before Initialize, so the character starts with its skin already chosen.
    character->SetDefaultSkin(skin);
    character->Initialize();
  }
}

void ShopGameStateEntity::Hide() {
  GameStateEntity<ShopGameStateEntity>::Hide();
  for (const auto& character : _characters)
    if (character) character->Dispose();
}

void ShopGameStateEntity::SwitchActivity(bool isActive, bool isInitialize) {
  GameStateEntity<ShopGameStateEntity>::SwitchActivity(isActive, isInitialize);
  // The initial set-up call is not a change of state, so the camera is left as it is.
  if (isInitialize) return;
  if (LevelBase* level = CurrentLevel())
    if (CameraController* camera = level->GetCameraController()) camera->GetNode().SetActive(!isActive);
}

}  // namespace game
