#pragma once
// FinishContainer: the finish arch of a level. It plays "Collect" for every crowd member that
// arrives, and "Run" with the finish sound when the level is won (the finish zone calls it
// after its delay). When the level is torn down the finish sound stops at once.
#include "engine/content/Fields.h"
#include "engine/scene/Component.h"
#include "engine/scene/Event.h"
#include "engine/scene/Ref.h"

namespace eng {
class Animator;
}

namespace game {

class AudioSourceUnit;
class LevelBase;

class FinishContainer : public eng::Component {
 public:
  static int CollectTrigger();
  static int RunTrigger();

  void Collect();
  void Run();
  int CollectCount() const { return _collectCount; }
  bool HasRun() const { return _hasRun; }

  void SetAnimator(eng::Animator* animator);

  void Describe(eng::Fields& f) override;
  void OnFirstFrame() override;
  void OnDestroyed() override;

 private:
  void OnLevelDisposed();

  eng::Ref<eng::Animator> _animator;  // optional: the arch's animation
  std::string _finishSound = "finish";
  AudioSourceUnit* _runSoundUnit = nullptr;  // owned by the sound service

  eng::Ref<LevelBase> _level;
  eng::Subscription _disposedSubscription;
  int _collectCount = 0;
  bool _hasRun = false;
};

}  // namespace game
