#pragma once
// AlarmObject: a siren or a warning lamp of a level. It stays still until the level's alarm
// goes off: then it plays its effect, loops its siren sound and runs its animation, until the
// alarm stops (a checkpoint restore) or the siren goes with its level.
// Must not know: what raised the alarm.
#include <memory>
#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}

namespace game {

class AudioSourceUnit;
class EffectSpawner;
class SpawnedEffect;

class AlarmObject : public eng::Component {
 public:
  void OnFirstFrame() override;
  void OnDestroyed() override;

  void PlayAlarm();
  void StopAlarm();
  bool IsPlaying() const { return _isPlaying; }

  void SetAnimation(eng::Animator* animator);
  void SetAlarmSound(std::string sound) { _alarmSound = std::move(sound); }

  void Describe(eng::Fields& f) override;

 private:
  void StopSiren();

  eng::Ref<EffectSpawner> _alarmEffect;     // optional: the flashing light
  eng::Ref<eng::Animator> _alarmAnimation;  // optional: runs only during the alarm
  std::string _alarmSound;                  // the siren, played as the alarm goes off; optional
  std::shared_ptr<SpawnedEffect> _spawnedEffect;
  AudioSourceUnit* _sirenUnit = nullptr;  // the looping siren, owned by the sound service
  bool _isPlaying = false;
};

}  // namespace game
