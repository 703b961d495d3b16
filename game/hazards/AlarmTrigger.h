#pragma once
// AlarmTrigger: a security camera's beam. The first crowd member that walks into it raises
// the level's alarm, with this beam's drop points for the extra guards and the finish type
// "camera_lose"; the beam turns to its alarm colour. It fires once until the alarm stops (a
// checkpoint restore), which gives it back its default colour. It plays no entry sounds and
// never switches its collider off.
// Must not know: what the alarm does.
#include "engine/content/Color.h"
#include "engine/scene/Ref.h"
#include "game/triggers/TriggerBase.h"

namespace eng {
class MeshRenderer;
class Node;
}  // namespace eng

namespace game {

class AlarmTrigger : public TriggerBase {
 public:
  void OnFirstFrame() override;
  void PlayerTeamTrigger(CharacterBase& character) override;

  bool CanAlarm() const { return _canAlarm; }
  void SetContent(eng::Node* spawnEnemiesRoot, eng::MeshRenderer* ray, eng::Color defaultColor, eng::Color alarmColor);

  void Describe(eng::Fields& f) override;

 private:
  void Reset();
  void PaintRay(const eng::Color& color);

  eng::Ref<eng::Node> _spawnEnemiesRoot;   // its children are the drop points; optional
  eng::Ref<eng::MeshRenderer> _raySprite;  // the beam; optional
  eng::Color _defaultRayColor{1.0f, 0.9f, 0.3f, 0.35f};
  eng::Color _alarmRayColor{1.0f, 0.1f, 0.1f, 0.5f};
  bool _canAlarm = true;
};

}  // namespace game
