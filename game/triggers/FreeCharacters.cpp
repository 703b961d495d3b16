/*
 * Holds prisoners behind a door and sends them to the crowd when it opens. CagePrisoners marks
 * them at creation and again on the first frame; a successful TryOpen removes the marks, starts
 * each living prisoner's run and lets the cage parts fall. SaveCheckpointState records poses and
 * teams while the cage is closed and returns a function that undoes the opening.
 */
#include "game/triggers/FreeCharacters.h"

#include <glm/gtc/quaternion.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/MoveController.h"
#include "game/crowd/CrowdController.h"
#include "game/crowd/CrowdMoveController.h"

namespace game {

ENG_COMPONENT(FreeCharacters);
ENG_COMPONENT(CagedCharacter);

// The mark counts only while enabled: SetCaged switches it off instead of removing it, so a freed
// prisoner still carries the component.
bool CagedCharacter::IsCaged(const CharacterBase& character) {
  auto* mark = character.GetNode().GetComponent<CagedCharacter>();
  return mark && mark->Enabled();
}

void FreeCharacters::SetCaged(CharacterBase& prisoner, bool caged) {
  auto* mark = prisoner.GetNode().GetComponent<CagedCharacter>();
  if (!mark) {
    // Freeing a character that was never marked needs no component.
    if (!caged) return;
    mark = prisoner.GetNode().AddComponent<CagedCharacter>();
  }
  mark->SetEnabled(caged);
}

void FreeCharacters::CagePrisoners() {
  // Without this check, a cage opened before its first frame would lock its freed prisoners again.
  if (IsOpened()) return;
  for (auto& prisoner : _characters)
    if (CustomCharacter* character = prisoner.Get()) SetCaged(*character, true);
}

// Marked as soon as the cage exists: the first physics step runs before any first frame.
void FreeCharacters::OnCreated() {
  OpenDoorNoLockTrigger::OnCreated();
  CagePrisoners();
}

void FreeCharacters::OnFirstFrame() {
  OpenDoorNoLockTrigger::OnFirstFrame();
  CagePrisoners();  // prisoners handed over after creation (levels built in code)
}

void FreeCharacters::Describe(eng::Fields& f) {
  OpenDoorNoLockTrigger::Describe(f);
  f("_characters", _characters);
  f("_rigidbodies", _rigidbodies);
  f("_maxSpeedToTarget", _maxSpeedToTarget);
}

void FreeCharacters::TryOpen(bool isSuccess) {
  OpenDoorNoLockTrigger::TryOpen(isSuccess);
  // A refused attempt still goes through the base door, but leaves prisoners and cage parts as
  // they are.
  if (!isSuccess) return;
  for (auto& prisoner : _characters)
    if (CustomCharacter* character = prisoner.Get()) FreePrisoner(*character);
  for (auto& part : _rigidbodies)
    if (part) part->SetKinematic(false);
}

void FreeCharacters::FreePrisoner(CustomCharacter& prisoner) {
  SetCaged(prisoner, false);
  // A prisoner killed inside the cage stays where it fell.
  if (!prisoner.IsAlive()) return;
  MoveController* mover = prisoner.GetMoveController();
  auto target = std::make_shared<MoveTargetInfo>();
  target->Target = prisoner.TargetPoint();
  target->MinDistanceToTarget = 1.5f;
  target->MaxSpeed = _maxSpeedToTarget;
  eng::Ref<CustomCharacter> self(&prisoner);
  // The run has two legs: first to the prisoner's own TargetPoint, then, from this callback, to
  // the crowd's main point. The crowd is looked up on arrival, not when the cage opens.
  target->OnReachedTarget = [self] {
    CustomCharacter* freed = self.Get();
    // A checkpoint restore sets the state to Idle, so a late arrival cannot send a caged prisoner
    // off to the crowd.
    if (!freed || freed->CurrentCharacterState() != CharacterState::MoveToCrowd) return;
    CrowdController* crowd = CrowdController::Current();
    CrowdMoveController* mainPoint = crowd ? crowd->GetCrowdMoveController() : nullptr;
    if (MoveController* freedMover = freed->GetMoveController(); freedMover && mainPoint)
      freedMover->SetTarget(mainPoint->GetMoveTargetInfo());
  };
  if (mover) mover->SetTarget(std::move(target));
  prisoner.SetCharacterTeam(CharacterTeam::Player);
  prisoner.SetCurrentCharacterState(CharacterState::MoveToCrowd);
}

std::function<void()> FreeCharacters::SaveCheckpointState() {
  std::function<void()> door = OpenDoorNoLockTrigger::SaveCheckpointState();
  if (!door) return {};  // opened before the checkpoint: what fell stays fallen
  struct Pose {
    eng::Ref<eng::Node> node;
    glm::vec3 position;
    glm::quat rotation;
  };
  std::vector<std::pair<eng::Ref<eng::RigidBody>, Pose>> parts;
  // Poses are copied now, while the parts still stand; read at restore time they would be those of
  // the fallen parts.
  for (auto& part : _rigidbodies)
    if (part) parts.push_back({part, {&part->GetNode(), part->GetNode().Position(), part->GetNode().Rotation()}});
  struct Prisoner {
    eng::Ref<CustomCharacter> character;
    Pose pose;
    CharacterTeam team;
  };
  std::vector<Prisoner> prisoners;
  for (auto& prisoner : _characters)
    if (CustomCharacter* c = prisoner.Get())
      prisoners.push_back({prisoner, {&c->GetNode(), c->GetNode().Position(), c->GetNode().Rotation()}, c->GetCharacterTeam()});
  // Captures by value, so the records outlive this call; the Refs inside are checked again at
  // restore because a part or prisoner may be destroyed by then.
  return [door, parts, prisoners] {
    door();
    for (const auto& [body, pose] : parts) {
      eng::RigidBody* part = body.Get();
      eng::Node* node = pose.node.Get();
      if (!part || !node) continue;
      // Made kinematic again and stopped before it is moved, so the part does not carry its
      // falling speed into the restored pose.
      part->SetKinematic(true);
      part->SetVelocity(glm::vec3(0.0f));
      part->SetAngularVelocity(glm::vec3(0.0f));
      node->SetPositionAndRotation(pose.position, pose.rotation);
    }
    CrowdController* crowd = CrowdController::Current();
    for (const Prisoner& p : prisoners) {
      CustomCharacter* c = p.character.Get();
      // Dead ones come back through the level's own character records; members stay members.
      if (!c || !c->IsAlive() || (crowd && crowd->HasEntity(*c))) continue;
      // Drops the run first; with its old target the mover would lead the prisoner out of the
      // restored cage.
      if (MoveController* mover = c->GetMoveController()) mover->SetTarget(nullptr);
      c->SetCharacterTeam(p.team);
      c->SetCurrentCharacterState(CharacterState::Idle);
      SetCaged(*c, true);
      if (eng::Node* node = p.pose.node.Get()) node->SetPositionAndRotation(p.pose.position, p.pose.rotation);
    }
  };
}

}  // namespace game
