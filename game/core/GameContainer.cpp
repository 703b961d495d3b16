/*
 * The local container asks the level manager anew on each call and caches nothing, so its answers
 * follow the current level and are null, or a default record, when there is none. Settings come
 * from asset references in the base class, with built-in defaults behind them.
 */
#include "game/core/GameContainer.h"

#include "engine/content/Fields.h"
#include "engine/render/Camera.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

#include "game/camera/CameraController.h"

namespace game {

// Goes through the virtual GetCameraController, so the local container needs no override of its
// own: the plain base gets null here, the local one the current level's camera.
eng::Camera* GameContainer::MainCamera() const {
  if (CameraController* controller = GetCameraController()) return controller->CurrentCamera();
  return nullptr;
}

const TextsSettings& GameContainer::GetTextsSettings() const {
  if (const TextsSettings* texts = _textsSettings.Get()) return *texts;
  // Static because a reference is returned: it must outlive the call.
  static const TextsSettings defaults;
  return defaults;
}

const GameSettings& GameContainer::GetGameSettings() const {
  if (const GameSettings* settings = _gameSettings.Get()) return *settings;
  static const GameSettings defaults;
  return defaults;
}

// The node receives the derived class although callers see only the base type.
GameContainer* GameContainer::AddFreshComponent(eng::Node& node) { return node.AddComponent<LocalGameContainer>(); }

void GameContainer::Describe(eng::Fields& f) {
  f("_textsSettings", _textsSettings);
  f("_gameSettings", _gameSettings);
  f("PlayableGameCenterPoint", _playableGameCenterPoint);
}

namespace {
LevelBase* CurrentLevel() {
  auto* manager = LevelsManager::TryGetInstance();
  return manager ? manager->CurrentLevel() : nullptr;
}
}  // namespace

eng::Node* LocalGameContainer::DefaultSpawnObjectsRoot() const {
  LevelBase* level = CurrentLevel();
  return level ? level->SpawnObjectsRoot() : nullptr;
}

// Does not fall back to the base's `_playableGameCenterPoint` field: without a level the answer is
// null even if content filled that field.
eng::Node* LocalGameContainer::PlayableGameCenterPoint() const {
  LevelBase* level = CurrentLevel();
  return level ? level->CrowdMainPoint() : nullptr;
}

CameraController* LocalGameContainer::GetCameraController() const {
  LevelBase* level = CurrentLevel();
  return level ? level->GetCameraController() : nullptr;
}

CurrentLevelAnalyticsInfo LocalGameContainer::GetCurrentLevelAnalyticsInfo() const {
  auto* manager = LevelsManager::TryGetInstance();
  return manager ? manager->CurrentLevelAnalytics() : CurrentLevelAnalyticsInfo{};
}

ENG_COMPONENT(GameContainer);
ENG_COMPONENT(LocalGameContainer);

}  // namespace game
