/*
 * Counts arrivals at the finish and runs the winning show, keeping hold of the finish sound it
 * started so it can be stopped later. The first frame finds a level and subscribes to its
 * disposal, which cuts the sound and drops the level.
 */
#include "game/services/SoundManager.h"
#include "game/triggers/FinishContainer.h"

#include "engine/anim/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/content/TypeRegistry.h"
#include "engine/scene/Node.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

ENG_COMPONENT(FinishContainer);

const int FinishContainer::CollectTrigger = eng::Animator::StringToHash("Collect");
const int FinishContainer::RunTrigger = eng::Animator::StringToHash("Run");

void FinishContainer::Describe(eng::Fields& f) {
  f("_animator", _animator);
  f("_finishSound", _finishSound);
  f("_sound3dSfxSource", _sound3dSfxSource);
}

void FinishContainer::SetAnimator(eng::Animator* animator) { _animator = animator; }

void FinishContainer::OnFirstFrame() {
  // A level above this node wins over the manager's current one.
  LevelBase* level = GetNode().GetComponentInParent<LevelBase>();
  if (!level)
    if (LevelsManager* manager = LevelsManager::TryGetInstance()) level = manager->CurrentLevel();
  if (!level) return;
  // The callback holds a Ref and resolves it when called, so a disposal raised after this
  // component has gone does nothing.
  eng::Ref<FinishContainer> self(this);
  _levelDisposed = level->OnLevelDisposed.Add([self] {
    if (FinishContainer* container = self.Get()) container->OnLevelDisposed();
  });
  _level = level;
}

void FinishContainer::Collect() {
  ++_collectCount;
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(CollectTrigger);
}

void FinishContainer::Run() {
  _hasRun = true;
  if (Sound3dSfxSource* source = _sound3dSfxSource.Get()) source->Stop();
  SoundManager& sound = SoundManager::Instance();
  // Must come before the handle is overwritten, or a second Run would lose the earlier sound and
  // leave it playing.
  sound.StopSfx(_runSoundUnit, false);
  _runSoundUnit = sound.PlaySfx(_finishSound);
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(RunTrigger);
}

void FinishContainer::OnLevelDisposed() {
  _levelDisposed.Reset();
  _level.Reset();
  // Disposal can come during shutdown, so a sound service that no longer exists is skipped.
  if (SoundManager* sound = SoundManager::TryGetInstance()) sound->StopSfx(_runSoundUnit, false);
  _runSoundUnit = nullptr;
}

}  // namespace game
