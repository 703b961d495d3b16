#include "game/characters/PlayerMovementController.h"
#include "engine/content/TypeRegistry.h"

#include <algorithm>
#include <cmath>

#include <glm/geometric.hpp>

#include "engine/physics/RigidBody.h"
#include "engine/scene/Node.h"
#include "game/characters/CustomCharacter.h"

namespace game {

ENG_COMPONENT(PlayerMovementController);

namespace {
constexpr float AxisTolerance = 1e-5f;
constexpr float RunSpeedThreshold = 0.5f;  // crowd speed above which members show running
}  // namespace

void PlayerMovementController::Describe(eng::Fields& f) {
  MoveController::Describe(f);
  f("_speedCorrectionOutsideCrowd", _speedCorrectionOutsideCrowd);
  f("_gatherRate", _gatherRate);
  f("_gatherFrom", _gatherFrom);
}

ICrowdFollowSource* PlayerMovementController::Crowd() const {
  // An override that does not implement the interface yields null; there is no fall back to the
  // current crowd.
  if (_crowdOverride) return dynamic_cast<ICrowdFollowSource*>(_crowdOverride.Get());
  return CrowdFollowLink::Current();
}

float PlayerMovementController::MovingSpeed() const {
  ICrowdFollowSource* crowd = Crowd();
  return crowd ? crowd->MainPointSpeed() : 0.0f;
}

void PlayerMovementController::Initialize() {
  MoveController::Initialize();
  _listening = true;
  Subscribe(Crowd());
}

void PlayerMovementController::Dispose() {
  MoveController::Dispose();
  // Cleared so that a late MoveNoTarget cannot subscribe again.
  _listening = false;
  Unsubscribe();
}

void PlayerMovementController::Subscribe(ICrowdFollowSource* crowd) {
  // Asked every step: the same living crowd is told by its pointer, without a cast.
  eng::Component* holder = _subscribedCrowd.Get();
  bool same = crowd ? crowd == _subscribedSource && (holder || !_subscribedCrowd.WasSet()) : !holder;
  if (same && (!crowd || _draggingEnd)) return;
  Unsubscribe();
  if (!crowd) return;
  _draggingEnd = crowd->OnDraggingEnd().Add([this] { OnDraggingEnd(); });
  _subscribedCrowd = dynamic_cast<eng::Component*>(crowd);
  _subscribedSource = crowd;
}

void PlayerMovementController::Unsubscribe() {
  _draggingEnd.Reset();
  _subscribedCrowd.Reset();
  _subscribedSource = nullptr;
}

float PlayerMovementController::GatherFrom(ICrowdFollowSource& crowd) const {
  // Only the members out in the ring's outer half are drawn in: pulling a big crowd's packed
  // middle inward would press members into each other every step, and the solver then throws
  // them apart at many times the crowd's speed.
  return std::max(_gatherFrom, crowd.RadiusZoneCharacters() * 0.5f);
}

void PlayerMovementController::MoveNoTarget() {
  ICrowdFollowSource* crowd = Crowd();
  // The level's crowd may be set up after its characters, or replaced: follow the current one.
  if (_listening) Subscribe(crowd);
  const auto& parts = CurrentParts();
  CustomCharacter* character = parts.character;
  if (!crowd || !character || character->GetCharacterTeam() == CharacterTeam::None ||
      std::abs(crowd->VerticalAxis()) < AxisTolerance) {
    Stop();
    return;
  }
  eng::Node* main = parts.main;
  eng::RigidBody* body = parts.body;
  if (!main || !body) return;

  glm::vec3 v = crowd->MainPointVelocity();
  float s = glm::length(v);
  glm::vec3 c = crowd->MainPointPosition() - main->Position();
  float distance = glm::length(c);
  glm::vec3 correction{0.0f};
  if (distance > crowd->RadiusZoneCharacters() && distance > 0.0f)
    correction = (c / distance) * (s * _speedCorrectionOutsideCrowd);
  else if (float from = GatherFrom(*crowd); _gatherRate > 0.0f && distance > from)
    correction = (c / distance) * (s * _gatherRate * std::min(distance - from, 1.0f));
  // A standing crowd gives no direction to face.
  if (s > 1e-6f) SetForward(*main, v / s);
  body->SetVelocity(v + correction);
  if (s > RunSpeedThreshold) SetIsRun(true);
}

}  // namespace game
