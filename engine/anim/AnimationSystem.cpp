#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/time/Clock.h"

namespace eng {
namespace {
bool ById(const Animator* a, const Animator* b) { return a->Id() < b->Id(); }
}  // namespace


void AnimationSystem::Add(Animator* animator) {
  if (!animator) return;
  if (std::find(_animators.begin(), _animators.end(), animator) != _animators.end() ||
      std::find(_pending.begin(), _pending.end(), animator) != _pending.end())
    return;
  if (_walking) {
    _pending.push_back(animator);
    return;
  }
  _animators.insert(std::upper_bound(_animators.begin(), _animators.end(), animator, ById), animator);
}

void AnimationSystem::Remove(Animator* animator) {
  if (auto p = std::find(_pending.begin(), _pending.end(), animator); p != _pending.end()) {
    _pending.erase(p);
    return;
  }
  auto it = std::find(_animators.begin(), _animators.end(), animator);
  if (it == _animators.end()) return;
  if (_walking) {
    *it = nullptr;
    _holes = true;
  } else {
    _animators.erase(it);
  }
}

size_t AnimationSystem::Count() const {
  return static_cast<size_t>(std::count_if(_animators.begin(), _animators.end(), [](Animator* a) { return a; })) +
         _pending.size();
}

void AnimationSystem::OnAnimate(Scene&, const Clock& clock) {
  _walking = true;
  for (size_t i = 0; i < _animators.size(); ++i) {
    Animator* a = _animators[i];
    if (!a) continue;
    a->Advance(a->UpdateTime() == AnimTime::Real ? clock.realDeltaTime : clock.deltaTime);
  }
  _walking = false;
  if (_holes) {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
    _holes = false;
  }
  for (Animator* a : _pending) _animators.insert(std::upper_bound(_animators.begin(), _animators.end(), a, ById), a);
  _pending.clear();
}

}  // namespace eng
