#pragma once
// GameContainer: the scene container that hands out what "the current game" means to code
// that should not know where it comes from: the main camera, the root for spawned objects,
// the point the game centres on, the camera controller and the level's analytics record.
// The node named "GameContainer" carries a LocalGameContainer, which answers from the level
// manager's current level; the plain base answers from its own fields.
#include "engine/scene/Ref.h"
#include "game/core/GameSettings.h"
#include "game/core/SingletonComponent.h"
#include "game/levels/CurrentLevelAnalyticsInfo.h"

namespace eng {
class Camera;
class Node;
}  // namespace eng

namespace game {

class CameraController;

class GameContainer : public SingletonComponent<GameContainer> {
 public:
  virtual eng::Camera* MainCamera() const;
  virtual eng::Node* DefaultSpawnObjectsRoot() const { return nullptr; }
  virtual eng::Node* PlayableGameCenterPoint() const { return _playableGameCenterPoint.Get(); }
  virtual CameraController* GetCameraController() const { return nullptr; }
  virtual CurrentLevelAnalyticsInfo GetCurrentLevelAnalyticsInfo() const { return {}; }
  // The interface texts; defaults when the content sets none.
  const TextsSettings& GetTextsSettings() const;
  // The scene's game settings (whether blood shows); defaults when the content sets none.
  const GameSettings& GetGameSettings() const;
  // Content, for containers built in code.
  void SetGameSettings(GameSettings* settings) { _gameSettings = settings; }

  // Nodes without a template get the game's own container.
  static GameContainer* AddFreshComponent(eng::Node& node);

  void Describe(eng::Fields& f) override;

 protected:
  eng::Ref<TextsSettings> _textsSettings;
  eng::Ref<GameSettings> _gameSettings;
  eng::Ref<eng::Node> _playableGameCenterPoint;
};

class LocalGameContainer : public GameContainer {
 public:
  eng::Node* DefaultSpawnObjectsRoot() const override;
  // The crowd's main point of the current level.
  eng::Node* PlayableGameCenterPoint() const override;
  CameraController* GetCameraController() const override;
  CurrentLevelAnalyticsInfo GetCurrentLevelAnalyticsInfo() const override;
};

}  // namespace game
