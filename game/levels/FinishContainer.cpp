/*
 * Turns arrivals and the win into animator triggers, and ties the finish sound to the level's
 * life: Run keeps the playing unit, and the level's dispose event, subscribed on the first frame,
 * stops it.
 */
#include "game/levels/FinishContainer.h"

#include "engine/anim/Animator.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/services/SoundManager.h"

namespace game {

int FinishContainer::CollectTrigger() {
  // Hashed on the first call and reused afterwards.
  static const int id = eng::Animator::StringToHash("Collect");
  return id;
}

int FinishContainer::RunTrigger() {
  static const int id = eng::Animator::StringToHash("Run");
  return id;
}

void FinishContainer::Describe(eng::Fields& f) {
  f("_animator", _animator);
  f("_finishSound", _finishSound);
}

void FinishContainer::SetAnimator(eng::Animator* animator) { _animator = animator; }

void FinishContainer::OnFirstFrame() {
  LevelsManager* manager = LevelsManager::TryGetInstance();
  LevelBase* level = manager ? manager->CurrentLevel() : nullptr;
  // Without a current level nothing is subscribed, so no level teardown will stop the sound from
  // here.
  if (!level) return;
  _level = level;
  _disposedSubscription = level->OnLevelDisposed.Add([this] { OnLevelDisposed(); });
}

void FinishContainer::OnDestroyed() {
  // The level may be destroyed before the arch, and then there is no event to leave.
  if (LevelBase* level = _level.Get()) level->OnLevelDisposed.Remove(_disposedSubscription);
}

void FinishContainer::Collect() {
  ++_collectCount;
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(CollectTrigger());
}

void FinishContainer::Run() {
  _hasRun = true;
  if (!_finishSound.empty()) _runSoundUnit = SoundManager::Instance().PlaySfx(_finishSound);
  if (eng::Animator* animator = _animator.Get()) animator->SetTrigger(RunTrigger());
}

void FinishContainer::OnLevelDisposed() {
  if (_runSoundUnit) {
    // Teardown can happen without a sound service; the pointer is dropped either way, as this
    // class does not own the unit.
    if (auto* sound = SoundManager::TryGetInstance()) sound->StopSfx(_runSoundUnit, false);
    _runSoundUnit = nullptr;
  }
}

ENG_COMPONENT(FinishContainer);

}  // namespace game
