#pragma once
// AlarmController: the alarm of a level (one per level; the level holds it). A camera beam
// raises it: the level's finish type becomes the alarm's, every siren of the level plays,
// and a guard is dropped from above at each drop point the beam names. A checkpoint restore
// stops it: the sirens go quiet, the dropped guards are removed, and every beam that raised it
// is reset through the callback it left.
//
// The dropped guards join the level's character list but not its team lists (only
// characters the level initialises itself are filed), so crowd members never pick them as
// targets while they hunt the crowd like any guard.
// Must not know: cameras, beams.
#include <functional>
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Node;
class Template;
}  // namespace eng

namespace game {

class AlarmObject;
class EnemyCharacter;

class AlarmController : public eng::Component {
 public:
  AlarmController();
  ~AlarmController() override;

  // Called by the level at its start: finds every siren under the level.
  void Initialize();
  // Raises the alarm; `stopCallback` runs when it stops; `placementType` becomes the level's
  // finish type. Guards are dropped at each child of `additionalEnemiesPoint` (may be null).
  void PlayAlarm(eng::Node* additionalEnemiesPoint, std::function<void()> stopCallback,
                 const std::string& placementType);
  // Called by the level when it restores a checkpoint.
  void StopAlarm();

  bool IsAlarmPlaying() const { return _isPlaying; }
  const std::vector<eng::Ref<EnemyCharacter>>& CreatedSpecCharacters() const { return _createdSpecCharacters; }
  void SetEnemyTemplate(eng::Template* guard);
  void SetSpawnForce(float force) { _spawnForce = force; }

  void Describe(eng::Fields& f) override;

 private:
  void SpawnGuard(eng::Node& point);

  eng::Ref<eng::Template> _enemyCharacterTemplate;  // the dropped guard
  float _spawnForce = 100.0f;                       // downward impulse of a drop
  std::vector<eng::Ref<AlarmObject>> _alarms;
  std::vector<eng::Ref<EnemyCharacter>> _createdSpecCharacters;  // created under this node
  std::vector<eng::Subscription> _landingSubscriptions;  // one per created guard, same order
  std::vector<std::function<void()>> _stopAlarmCallback;
  bool _isPlaying = false;
};

}  // namespace game
