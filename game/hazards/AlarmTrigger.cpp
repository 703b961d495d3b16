/*
 * Raises the level's alarm once per arming. A crowd member's entry goes through the _canAlarm
 * latch to the level and its alarm controller, together with a callback that leads back to Reset,
 * which arms the beam again.
 */
#include "game/hazards/AlarmTrigger.h"

#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Node.h"
#include "game/hazards/AlarmController.h"
#include "game/levels/LevelBase.h"
#include "game/services/AnalyticsKeys.h"

namespace game {

ENG_COMPONENT(AlarmTrigger);

void AlarmTrigger::Describe(eng::Fields& f) {
  TriggerBase::Describe(f);
  f("_spawnEnemiesRoot", _spawnEnemiesRoot);
  f("_raySprite", _raySprite);
  f("_defaultRayColor", _defaultRayColor);
  f("_alarmRayColor", _alarmRayColor);
  f("_canAlarm", _canAlarm);
}

void AlarmTrigger::SetContent(eng::Node* spawnEnemiesRoot, eng::MeshRenderer* ray, eng::Color defaultColor,
                              eng::Color alarmColor) {
  _spawnEnemiesRoot = spawnEnemiesRoot;
  _raySprite = ray;
  _defaultRayColor = defaultColor;
  _alarmRayColor = alarmColor;
}

void AlarmTrigger::OnFirstFrame() {
  TriggerBase::OnFirstFrame();
  Reset();
}

// Runs on the first frame as well as when the alarm stops, so the beam starts armed whatever value
// _canAlarm was loaded with.
void AlarmTrigger::Reset() {
  _canAlarm = true;
  PaintRay(_defaultRayColor);
}

void AlarmTrigger::PaintRay(const eng::Color& color) {
  if (eng::MeshRenderer* ray = _raySprite.Get()) ray->SetColor(color.ToVec4());
}

void AlarmTrigger::PlayerTeamTrigger(CharacterBase&) {
  // No base reaction: no entry sounds, and the beam stays on.
  if (!_canAlarm) return;
  LevelBase* level = Level();
  AlarmController* alarm = level ? level->GetAlarmController() : nullptr;
  // This exit comes before the latch is cleared, so the next entry tries again.
  if (!alarm) {
    eng::Log::Error("AlarmTrigger on '" + GetNode().Path() + "': the level has no alarm controller");
    return;
  }
  _canAlarm = false;
  // The controller keeps the callback until the alarm stops; a Ref lets it find the beam gone by
  // then and do nothing.
  eng::Ref<AlarmTrigger> self(this);
  alarm->PlayAlarm(_spawnEnemiesRoot.Get(), [self] {
    if (AlarmTrigger* beam = self.Get()) beam->Reset();
  }, std::string(AnalyticsKeys::Levels::LevelFinishTypes::CameraLose));
  PaintRay(_alarmRayColor);
}

}  // namespace game
