#include "game/hazards/AlarmController.h"

#include <algorithm>

#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/content/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/characters/CharacterCollisionController.h"
#include "game/characters/EnemyCharacter.h"
#include "game/characters/MoveController.h"
#include "game/hazards/AlarmObject.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

ENG_COMPONENT(AlarmController);

AlarmController::AlarmController() = default;
AlarmController::~AlarmController() = default;

void AlarmController::Describe(eng::Fields& f) {
  f("_enemyCharacterTemplate", _enemyCharacterTemplate);
  f("_spawnForce", _spawnForce);
}

void AlarmController::SetEnemyTemplate(eng::Template* guard) { _enemyCharacterTemplate = guard; }

namespace {
LevelBase* LevelOf(const eng::Node& node) {
  if (auto* level = node.GetComponentInParent<LevelBase>()) return level;
  LevelsManager* manager = LevelsManager::TryGetInstance();
  return manager ? manager->CurrentLevel() : nullptr;
}
}  // namespace

void AlarmController::Initialize() {
  _alarms.clear();
  LevelBase* level = LevelOf(GetNode());
  eng::Node& root = level ? level->GetNode() : GetNode();
  std::vector<AlarmObject*> found;
  root.GetComponentsInChildren(found, true);
  for (AlarmObject* alarm : found) _alarms.emplace_back(alarm);
}

void AlarmController::PlayAlarm(eng::Node* additionalEnemiesPoint, std::function<void()> stopCallback,
                                const std::string& placementType) {
  if (stopCallback) _stopAlarmCallback.push_back(std::move(stopCallback));
  // Kept whatever the outcome: a level won after an alarm still reports it.
  if (LevelBase* level = LevelOf(GetNode())) level->SetFinishType(placementType);
  _isPlaying = true;
  for (auto& alarm : _alarms)
    if (AlarmObject* siren = alarm.Get()) siren->PlayAlarm();
  if (!additionalEnemiesPoint) return;
  // A copy of the drop points: creating guards must not disturb the walk.
  std::vector<eng::Node*> points;
  for (size_t i = 0; i < additionalEnemiesPoint->ChildCount(); ++i) points.push_back(additionalEnemiesPoint->Child(i));
  for (eng::Node* point : points) SpawnGuard(*point);
}

void AlarmController::SpawnGuard(eng::Node& point) {
  eng::Template* source = _enemyCharacterTemplate.Get();
  if (!source) {
    eng::Log::Error("AlarmController on '" + GetNode().Path() + "': _enemyCharacterTemplate is not set");
    return;
  }
  eng::Node* node = eng::Clone(*source, &GetNode(), point.Position(), point.Rotation());
  auto* guard = node ? node->GetComponentInChildren<EnemyCharacter>() : nullptr;
  if (!guard) {
    eng::Log::Error("AlarmController on '" + GetNode().Path() + "': guard template '" + source->ResourcePath() +
                    "' has no EnemyCharacter");
    if (node) GetScene().Destroy(node);
    return;
  }
  guard->Initialize();
  // A standing mover holds its body still, gravity too: it waits until the guard lands.
  eng::Ref<MoveController> mover(guard->GetMoveController());
  if (mover) mover->SetEnabled(false);
  // A push over one physics step, not a blow: a guard thrown at 100 units a second would pass
  // through the floor.
  if (eng::RigidBody* body = guard->MainRigidbody()) body->AddForce(glm::vec3(0, -1, 0) * _spawnForce);
  eng::Subscription landing;
  if (CharacterCollisionController* collision = guard->CharacterCollision()) {
    eng::Ref<EnemyCharacter> dropped(guard);
    eng::Ref<AlarmController> self(this);
    landing = collision->OnCollide.Add([self, dropped, mover](CharacterBase&) {
      AlarmController* controller = self.Get();
      EnemyCharacter* landed = dropped.Get();
      if (!controller || !landed) return;
      // The first bump only: the dust of the landing.
      for (size_t i = 0; i < controller->_createdSpecCharacters.size(); ++i)
        if (controller->_createdSpecCharacters[i].Get() == landed) controller->_landingSubscriptions[i].Reset();
      if (MoveController* legs = mover.Get()) legs->SetEnabled(true);
      landed->PlayLandingEffect();
    });
  }
  _createdSpecCharacters.emplace_back(guard);
  _landingSubscriptions.push_back(std::move(landing));
  if (LevelBase* level = LevelOf(GetNode())) level->Characters().push_back(guard);
}

void AlarmController::StopAlarm() {
  _isPlaying = false;
  for (auto& alarm : _alarms)
    if (AlarmObject* siren = alarm.Get()) siren->StopAlarm();
  LevelBase* level = LevelOf(GetNode());
  while (!_createdSpecCharacters.empty()) {
    EnemyCharacter* guard = _createdSpecCharacters.back().Get();
    _landingSubscriptions.pop_back();
    _createdSpecCharacters.pop_back();
    if (!guard) continue;
    if (level) std::erase(level->Characters(), static_cast<CharacterBase*>(guard));
    guard->Dispose();
    // The whole copy of the template, whichever of its nodes carries the guard.
    eng::Node* copy = &guard->GetNode();
    while (copy->Parent() && copy->Parent() != &GetNode()) copy = copy->Parent();
    GetScene().Destroy(copy);
  }
  // The callbacks may raise the alarm again: run the chain as it stands, then drop it.
  std::vector<std::function<void()>> chain = std::move(_stopAlarmCallback);
  _stopAlarmCallback.clear();
  for (auto& callback : chain) callback();
}

}  // namespace game
