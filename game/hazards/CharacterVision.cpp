/*
 * Each frame this looks for one enemy to hold as target, and reports gaining and losing it through
 * events. OnFrame takes one Eye from the character's main node, then either rechecks the held
 * target or walks the nearby enemies until SeesFrom accepts one. Hold and LoseTarget change the
 * target and raise the events. Initialize must run first, since it resolves the sight mask, the
 * level and the enemy team that the search relies on.
 */
#include "game/hazards/CharacterVision.h"
#include "engine/content/TypeRegistry.h"

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/Node.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/CharacterBase.h"
#include "game/characters/CharacterGrid.h"
#include "game/characters/CharacterTeamsSource.h"
#include "game/hazards/VisionCone.h"
#include "game/hazards/VisionQueries.h"
#include "game/levels/LevelBase.h"

namespace game {

ENG_COMPONENT(CharacterVision);

CharacterVision::~CharacterVision() = default;

void CharacterVision::Describe(eng::Fields& f) {
  f("_character", _character);
  // What _own holds was read for the previous _character, so it is forgotten wherever that
  // reference may change.
  _own.Forget();
  f("_distanceToAttack", _distanceToAttack);
  f("_fovAngle", _fovAngle);
  f("_sightBlockers", _sightBlockers);
}

void CharacterVision::SetCharacter(CharacterBase* character) {
  _character = character;
  _own.Forget();
}

void CharacterVision::SetSightBlockers(std::vector<std::string> layers) {
  _sightBlockers = std::move(layers);
  _sightMask = VisionQueries::ResolveMask(_sightBlockers);
}

CharacterTeam CharacterVision::EnemyTeamOf(CharacterTeam team) { return AutoDamageController::EnemyTeamOf(team); }

AutoDamageController* CharacterVision::Combat() const {
  CharacterBase* own = _character.Get();
  return own ? own->GetAutoDamageController() : nullptr;
}

// The combat controller's figure wins; the field here serves only a character without one.
float CharacterVision::FovAngle() const {
  AutoDamageController* combat = Combat();
  return combat ? combat->FovAngle() : _fovAngle;
}

float CharacterVision::DistanceToAttack() const {
  AutoDamageController* combat = Combat();
  return combat ? combat->DistanceToAttack() : _distanceToAttack;
}

void CharacterVision::SetFovAngle(float degrees) {
  _fovAngle = degrees;
  // Both copies are written, so the angle is the same whether it is read from combat or from the
  // fallback.
  if (AutoDamageController* combat = Combat()) combat->SetFovAngle(degrees);
}

void CharacterVision::SetDistanceToAttack(float distance) {
  _distanceToAttack = distance;
  if (AutoDamageController* combat = Combat()) combat->SetDistanceToAttack(distance);
}

void CharacterVision::Initialize() {
  CharacterBase* own = _character.Get();
  if (!own) {
    eng::Log::Error("CharacterVision on '" + GetNode().Path() + "': _character is not set; it sees nobody");
    return;
  }
  // A vision disposed before (a character set up again) looks again.
  SetEnabled(true);
  _sightMask = VisionQueries::ResolveMask(_sightBlockers);
  _level = VisionQueries::LevelOf(GetNode());
  // The handler only switches the enemy team. If that leaves a held target on the wrong side, the
  // team test in SeesFrom fails on the next frame and OnFrame drops it.
  _teamSubscription = own->OnCharacterTeamChanged.Add(
      [this](CharacterTeam, CharacterTeam newTeam, CharacterBase&) { _enemyTeam = EnemyTeamOf(newTeam); });
  _enemyTeam = EnemyTeamOf(own->GetCharacterTeam());
  _initialized = true;
  // Listeners start from the state without a target.
  OnSwitchTargeting.Raise(false);
}

void CharacterVision::Dispose() {
  SetEnabled(false);
  _teamSubscription.Reset();
  // Unlike OnDestroyed, which only drops the subscriptions, this tells listeners that a held
  // target is gone.
  LoseTarget();
  _initialized = false;
}

void CharacterVision::OnDestroyed() {
  _teamSubscription.Reset();
  _targetKilledSubscription.Reset();
}

bool CharacterVision::Sees(const CharacterBase& other) const {
  Eye eye;
  return LookFrom(eye) && SeesFrom(eye, other);
}

bool CharacterVision::LookFrom(Eye& eye) const {
  const auto& own = _own.Read(_character);
  if (!own.main) return false;
  eye.position = own.main->Position();
  eye.forward = own.main->Forward();
  // The combat's figures when it has them, looked up once.
  eye.fovAngle = own.combat ? own.combat->FovAngle() : _fovAngle;
  eye.distance = own.combat ? own.combat->DistanceToAttack() : _distanceToAttack;
  return true;
}

// The tests run from cheap to costly, with the line of sight query last. Reach is strict: at
// distance 10, an enemy offset by 6 and 8 has squared length 100, which is not below 100, so it is
// unseen.
bool CharacterVision::SeesFrom(const Eye& eye, const CharacterBase& other) const {
  const CharacterBase* own = _own.Read(_character).character;
  if (!own || &other == own) return false;
  // Without the None test, a character of no team would match an enemy team of None.
  if (other.GetCharacterTeam() != _enemyTeam || _enemyTeam == CharacterTeam::None || !other.IsAlive()) return false;
  eng::Node* seen = other.MainTransform();
  if (!seen) return false;
  glm::vec3 at = seen->Position();
  glm::vec3 to = at - eye.position;
  // Cheap test first: most of a large team is out of reach.
  if (!(glm::dot(to, to) < eye.distance * eye.distance)) return false;
  if (!IsInVisionCone(eye.position, eye.forward, at, eye.fovAngle, eye.distance)) return false;
  // With no blocking layers in the mask, nothing can hide an enemy inside the cone.
  if (_sightMask == 0) return true;
  // The bodies' centres, so a low kerb does not hide anybody.
  eng::Node* from = own->RootTransform() ? own->RootTransform() : own->MainTransform();
  eng::Node* target = other.RootTransform() ? other.RootTransform() : seen;
  return VisionQueries::IsLineOfSightClear(GetScene(), from->Position(), target->Position(), _sightMask);
}

void CharacterVision::OnFrame() {
  if (!_initialized || _enemyTeam == CharacterTeam::None) return;
  Eye eye;
  if (!LookFrom(eye)) return;
  if (CharacterBase* target = _targetCharacter.Get()) {
    // No replacement is sought in the frame of the loss; the search resumes on the next one.
    if (!SeesFrom(eye, *target)) LoseTarget();
    return;
  }
  // The level's lists, or whichever lists combat searches (a scene without a level).
  ICharacterTeamsSource* teams = _level.Get();
  if (!teams) teams = CharacterTeamsLink::Current();
  if (!teams) return;
  // Only those near enough can be in the cone; the first of them in list order that is
  // seen is the one a walk of the whole list would find.
  const std::vector<CharacterBase*>& enemies = teams->TeamOf(_enemyTeam);
  // _near receives indices into `enemies`, so the grid has to be asked for the same source and
  // team as the list.
  CharacterGrid::Of(*teams, _enemyTeam, GetScene()).Near(eye.position, eye.distance, _near);
  for (uint32_t i : _near) {
    CharacterBase* candidate = enemies[i];
    if (!candidate || !SeesFrom(eye, *candidate)) continue;
    // The handlers may change the team lists: stop walking this one.
    Hold(*candidate);
    return;
  }
}

// The target and its kill subscription are in place before the events go out, so handlers already
// find the new state, and a kill during them is noticed.
void CharacterVision::Hold(CharacterBase& target) {
  _targetCharacter = &target;
  _isFoundTarget = true;
  _targetKilledSubscription = target.OnCharacterKilled.Add([this](CharacterBase&) { LoseTarget(); });
  OnSwitchTargeting.Raise(true);
  OnTargetFound.Raise(target);
}

void CharacterVision::LoseTarget() {
  CharacterBase* target = _targetCharacter.Get();
  if (!target) return;
  // The state is cleared before the events, so a handler that leads back here meets the null check
  // above and the loss is not reported twice. The local pointer keeps the lost character available
  // for OnTargetLost.
  _targetKilledSubscription.Reset();
  _targetCharacter = nullptr;
  _isFoundTarget = false;
  OnSwitchTargeting.Raise(false);
  OnTargetLost.Raise(*target);
}

}  // namespace game
