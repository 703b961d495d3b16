/*
 * Keeps the crowd's member list and everything that depends on its size in step. Joins pass
 * through AddEntity and departures through RemoveEntity, with a member's killed and finished
 * events leading back into the latter. Both call ResizeZone, which carries the new recruit size to
 * the main point's move target, the zone ring and the arrow, then raises the camera offset. The
 * remaining calls mostly forward to the main point or its input handler and fall back to neutral
 * values when either is absent. SetStartCharacters has to come before Initialize, which uses up
 * the list it was given.
 */
#include "game/crowd/CrowdController.h"

#include <algorithm>
#include <cmath>

#include "engine/anim/TweenSystem.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/CustomCharacter.h"
#include "game/characters/MoveController.h"
#include "game/characters/TextAboveObject.h"
#include "game/core/EffectComponents.h"
#include "game/crowd/MobileInputHandler.h"
#include "game/services/SoundManager.h"
#include "game/services/SoundSettings.h"

namespace game {

ENG_COMPONENT(CrowdController);

void CrowdController::Describe(eng::Fields& f) {
  f("_recruitTeam", _recruitTeam);
  f("_mainPoint", _mainPoint);
  f("_startDistanceToRecruite", _startDistanceToRecruite);
  f("_increasingRecruitRadius", _increasingRecruitRadius);
  f("_freeMeshInfo", _freeMeshInfo);
  f("_recruitedMeshInfo", _recruitedMeshInfo);
  f("_zone", _zone);
  f("_arrow", _arrow);
  f("_maxArrowSize", _maxArrowSize);
  f("_addCharacterSelectionInfo", _addCharacterSelectionInfo);
  f("_removeCharacterSelectionInfo", _removeCharacterSelectionInfo);
  f("_cameraOffsetPerOneCharacter", _cameraOffsetPerOneCharacter);
  f("_coefficientZoneCharacters", _coefficientZoneCharacters);
  f("_recruitEffect", _recruitEffect);
  f("_recruitPopScale", _recruitPopScale);
  f("_recruitPopTime", _recruitPopTime);
}

void CrowdController::OnCreated() {
  // Members initialized with the level follow this crowd from the start.
  CrowdFollowLink::SetCurrent(this);
}

// Gives nullptr also when the registered component is some other kind of follow source, since the
// cast fails then.
CrowdController* CrowdController::Current() {
  return dynamic_cast<CrowdController*>(CrowdFollowLink::CurrentComponent());
}

void CrowdController::SetMainPoint(game::CrowdMoveController* mainPoint) { _mainPoint = mainPoint; }

void CrowdController::SetInputActive(bool isActive) {
  game::CrowdMoveController* main = _mainPoint.Get();
  if (MobileInputHandler* input = main ? main->GetMobileInputHandler() : nullptr) input->SetEnabled(isActive);
}
void CrowdController::SetZone(eng::Node* zone) { _zone = zone; }
void CrowdController::SetArrow(eng::Node* arrow) { _arrow = arrow; }

void CrowdController::Initialize() {
  CrowdFollowLink::SetCurrent(this);
  std::vector<CharacterBase*> characters;
  if (_startCharacters)
    characters = std::move(*_startCharacters);
  else  // a crowd outside a level (tools, tests): the characters of the tree it sits in
    GetNode().Root()->GetComponentsInChildren(characters);
  // Emptied after use: the optional would otherwise still hold the moved-from list, and a second
  // Initialize would read that instead of searching the tree. A list that was handed over empty is
  // respected and gives a crowd without members.
  _startCharacters.reset();
  // Each join here grows the zone and raises the capacity and camera events as usual; only the
  // size is put back afterwards. With a start size of 10 and a factor of 0.1, three members take
  // the size from 0 to 3, and the assignment below then makes it 10.
  for (CharacterBase* character : characters)
    if (character->GetCharacterTeam() == CharacterTeam::Player) AddEntity(*character, false);

  // The starting members do not grow the zone.
  _recruitSize = _startDistanceToRecruite;
  if (game::CrowdMoveController* main = _mainPoint.Get()) main->GetMoveTargetInfo()->MaxDistanceToTarget = _recruitSize;
  ApplyZoneAndArrow(true);
}

float CrowdController::CameraAdditionalOffset() const {
  return _cameraOffsetPerOneCharacter * static_cast<float>(_currentTeam.size());
}

glm::vec3 CrowdController::ZoneScale() const {
  float scale = _recruitSize * CorrectionCoefficient;
  return {scale, 1.0f, scale};
}

bool CrowdController::HasEntity(const CharacterBase& entity) const {
  return std::any_of(_currentTeam.begin(), _currentTeam.end(),
                     [&](const eng::Ref<CustomCharacter>& member) { return member.Get() == &entity; });
}

// The type check and the duplicate check both come before any change, so a refused call neither
// grows the zone nor raises an event.
void CrowdController::AddEntity(CharacterBase& entity, bool shouldPlayEffect) {
  auto* character = dynamic_cast<CustomCharacter*>(&entity);
  if (!character) {
    eng::Log::Error("CrowdController: '" + entity.GetNode().Path() +
                    "' is not a CustomCharacter and cannot join the crowd");
    return;
  }
  if (HasEntity(entity)) return;

  // Grown before the newcomer is counted: the camera offset set here leaves it out.
  ResizeZone(true);
  _currentTeam.emplace_back(character);
  character->SetCharacterTeam(_recruitTeam);
  if (MoveController* mover = character->GetMoveController()) {
    mover->SetTarget(nullptr);
    mover->SetActive(true);
  }
  // Records are keyed by address, so one left by a character destroyed while still a member could
  // match this newcomer. Dropping it first keeps a single record per address.
  ForgetMemberSubscriptions(*character);
  _memberSubscriptions.push_back({character, character->OnCharacterKilled.Add(this, &CrowdController::OnMemberKilled),
                                  character->OnCharacterFinished.Add(this, &CrowdController::OnMemberGone)});
  OnCrowdCapacityChanged.Raise(MembersCount());
  if (shouldPlayEffect) PlayRecruitEffect(*character);
}

// The last record fills the gap, so the order of this list means nothing, unlike that of
// `_currentTeam`: forgetting A in [A, B, C] leaves [C, B]. The check against the last element
// avoids moving a record onto itself.
void CrowdController::ForgetMemberSubscriptions(const CharacterBase& member) {
  auto it = std::find_if(_memberSubscriptions.begin(), _memberSubscriptions.end(),
                         [&](const MemberSubscriptions& s) { return s.member == &member; });
  if (it == _memberSubscriptions.end()) return;
  if (it != _memberSubscriptions.end() - 1) *it = std::move(_memberSubscriptions.back());  // ends its own
  _memberSubscriptions.pop_back();
}

// Only a death plays this sound; a finishing member goes straight to OnMemberGone.
void CrowdController::OnMemberKilled(CharacterBase& character) {
  SoundManager::Instance().PlayRandomSfx(SoundSettings::Instance().MemberKilledSounds());
  OnMemberGone(character);
}

void CrowdController::AddCreatedEntity(CharacterBase& entity, bool shouldAddInTeam) {
  if (shouldAddInTeam) AddEntity(entity, false);
}

void CrowdController::RemoveEntity(CharacterBase& entity, bool isLost) {
  // The last member cannot stray away, only die or finish.
  if (isLost && _currentTeam.size() == 1) return;
  auto it = std::find_if(_currentTeam.begin(), _currentTeam.end(),
                         [&](const eng::Ref<CustomCharacter>& member) { return member.Get() == &entity; });
  // A Player character that has not joined yet (a freed one still running to the crowd)
  // is not ours to remove: the zone changes by one step per member only.
  if (it == _currentTeam.end()) return;
  // Refers to the character itself, not to the list's Ref, so it stays usable after the erase
  // below.
  CustomCharacter& character = **it;

  ForgetMemberSubscriptions(character);
  _currentTeam.erase(it);
  character.SetCharacterTeam(CharacterTeam::None);
  if (MoveController* mover = character.GetMoveController()) {
    mover->SetTarget(nullptr);
    mover->SetActive(false);
  }
  if (isLost) PlaySelectionEffect(character, _removeCharacterSelectionInfo);

  // OnCrowdEmpty is raised before the capacity event and before the zone shrinks, so its listeners
  // see an empty team but the old recruit size.
  if (_currentTeam.empty()) {
    // Nothing left to steer: the main point's disable step zeroes its motion.
    if (game::CrowdMoveController* main = _mainPoint.Get()) main->GetNode().SetActive(false);
    OnCrowdEmpty.Raise();
  }
  OnCrowdCapacityChanged.Raise(MembersCount());
  ResizeZone(false);
}

// The step is a share of the start size, not of the current one, so a join and a departure cancel
// out. Start size 10 and factor 0.05 give a step of 0.5: one join makes 10.5 and a zone scale of
// 8.4. On a departure the member is already off the list, so with an offset of 1 per member, going
// from three to two raises 2.
void CrowdController::ResizeZone(bool isIncrease) {
  float step = _increasingRecruitRadius * _startDistanceToRecruite;
  _recruitSize += isIncrease ? step : -step;
  if (game::CrowdMoveController* main = _mainPoint.Get()) main->GetMoveTargetInfo()->MaxDistanceToTarget = _recruitSize;
  ApplyZoneAndArrow(_maxArrowSize > _recruitSize * CorrectionCoefficient);
  OnCameraOffsetChanged.Raise(CameraAdditionalOffset());
}

// The arrow moves to the recruit distance on each call, but without `arrowScale` it keeps its last
// scale. With a limit of 4, a size of 4.5 (scale 3.6) still scales it and a size of 5 does not.
// Initialize passes true, so the starting scale is applied even above the limit.
void CrowdController::ApplyZoneAndArrow(bool arrowScale) {
  glm::vec3 scale = ZoneScale();
  if (eng::Node* zone = _zone.Get()) zone->SetLocalScale(scale);
  if (eng::Node* arrow = _arrow.Get()) {
    arrow->SetLocalPosition({0.0f, 0.0f, _recruitSize});
    if (arrowScale) arrow->SetLocalScale(scale);
  }
}

// A character that is not a CustomCharacter misses only the selection effect; the pop, burst and
// sound still run.
void CrowdController::PlayRecruitEffect(CharacterBase& entity) {
  if (auto* character = dynamic_cast<CustomCharacter*>(&entity))
    PlaySelectionEffect(*character, _addCharacterSelectionInfo);
  PopFigure(entity);
  if (_recruitEffect.HasSource()) EffectsUtils::Spawn(_recruitEffect, &entity.GetNode());
  SoundManager::Instance().PlayRandomSfx(SoundSettings::Instance().PickUpCharacterSounds());
}

void CrowdController::PopFigure(CharacterBase& entity) {
  // The model, not the body: the colliders keep their size while the figure swells.
  eng::Node* model = entity.GetNode().FindChild("Model");
  if (!model || _recruitPopScale <= 0.0f || _recruitPopTime <= 0.0f) return;
  eng::TweenSystem& tweens = eng::TweenSystem::Of(GetScene());
  tweens.KillAll(model, true);  // a pop still running settles first, so its rest size is kept
  glm::vec3 rest = model->LocalScale();
  // The tween outlives this call, so it holds a Ref and checks it at each use instead of keeping
  // the raw pointer.
  eng::Ref<eng::Node> target(model);
  float amount = _recruitPopScale;
  // With an amount of 0.3, the factor is 1.2 at t = 1/3 (sine 1 times 2/3), back to 1 at t = 2/3,
  // and about 0.96 at t = 0.8. The fading term (1 - t) brings it to rest at t = 1.
  tweens.Float(target, 0.0f, 1.0f, _recruitPopTime, [target, rest, amount](float t) {
          // Up fast, a small dip below rest, then still.
          float swell = std::sin(t * 3.14159265f * 1.5f) * (1.0f - t);
          if (eng::Node* node = target.Get()) node->SetLocalScale(rest * (1.0f + amount * swell));
        })
      .OnComplete([target, rest] {
        if (eng::Node* node = target.Get()) node->SetLocalScale(rest);
      });
}

void CrowdController::PlaySelectionEffect(CustomCharacter& character, const CharacterSelectionInfo& info) {
  if (TextAboveObject* text = character.GetTextAboveObject()) text->PlaySelectionEffect(info);
}

CrowdPose CrowdController::CheckpointData() const {
  game::CrowdMoveController* main = _mainPoint.Get();
  return main ? main->CheckpointData() : CrowdPose{};
}

// The node may have been switched off when the crowd emptied, so it is switched on before the pose
// is applied. Members and recruit size are not touched here.
void CrowdController::ApplyCheckpointData(const CrowdPose& pose) {
  game::CrowdMoveController* main = _mainPoint.Get();
  if (!main) return;
  main->GetNode().SetActive(true);
  main->ApplyCheckpointData(pose);
}

std::shared_ptr<game::CheckpointData> CrowdController::GetCheckpointData() {
  game::CrowdMoveController* main = _mainPoint.Get();
  return main ? main->GetCheckpointData() : std::make_shared<game::CheckpointData>();
}

// Goes through the pose overload, so the main point is switched on here too, and a subclass
// overriding that overload is respected.
void CrowdController::ApplyCheckpointData(const game::CheckpointData& data) {
  ApplyCheckpointData(CrowdPose{data.Position, data.Rotation});
}

glm::vec3 CrowdController::MainPointVelocity() const {
  game::CrowdMoveController* main = _mainPoint.Get();
  return main ? main->Velocity() : glm::vec3(0.0f);
}

float CrowdController::MainPointSpeed() const {
  game::CrowdMoveController* main = _mainPoint.Get();
  return main ? main->Speed() : 0.0f;
}

glm::vec3 CrowdController::MainPointPosition() const {
  game::CrowdMoveController* main = _mainPoint.Get();
  return main ? main->GetNode().Position() : GetNode().Position();
}

float CrowdController::VerticalAxis() const {
  game::CrowdMoveController* main = _mainPoint.Get();
  MobileInputHandler* input = main ? main->GetMobileInputHandler() : nullptr;
  return input ? input->VerticalAxis() : 0.0f;
}

eng::Event<>& CrowdController::OnDraggingEnd() {
  game::CrowdMoveController* main = _mainPoint.Get();
  MobileInputHandler* input = main ? main->GetMobileInputHandler() : nullptr;
  return input ? input->OnDraggingEnd : _noInputDraggingEnd;
}

}  // namespace game
