#pragma once
// FinishContainer: the finish arch's show. Every member that arrives plays "Collect" on its
// animator; when the level is won the finish zone calls Run after its delay: the finish
// sound (the positional idle sound stops) and "Run". When the level is disposed the finish
// sound stops at once. Sits at the level's finish, next to its FinishTrigger.
#include <string>

#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"
#include "game/services/Sound3dSfxSource.h"

namespace eng {
class Animator;
}  // namespace eng

namespace game {

class AudioSourceUnit;
class LevelBase;

class FinishContainer : public eng::Component {
 public:
  static const int CollectTrigger;
  static const int RunTrigger;

  void Collect();
  void Run();

  int CollectCount() const { return _collectCount; }
  bool HasRun() const { return _hasRun; }
  void SetAnimator(eng::Animator* animator);
  void SetFinishSound(std::string name) { _finishSound = std::move(name); }

  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;

 private:
  void OnLevelDisposed();

  eng::Ref<eng::Animator> _animator;
  std::string _finishSound;                   // sound effect name, e.g. "finish_fanfare"
  eng::Ref<Sound3dSfxSource> _sound3dSfxSource;  // optional positional sound at the arch
  AudioSourceUnit* _runSoundUnit = nullptr;   // the playing finish sound; owned by the sound service

  eng::Ref<LevelBase> _level;
  eng::Subscription _levelDisposed;
  int _collectCount = 0;
  bool _hasRun = false;
};

}  // namespace game
