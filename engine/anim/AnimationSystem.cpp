/*
 * Steps the enabled animators once per frame in id order, and keeps that list still while their
 * hooks add and remove animators. During the walk additions wait in _pending and removals leave a
 * null in _animators; OnAnimate then closes the gaps and merges the waiting ones in. The list
 * holds plain pointers, so an animator has to be removed before it is destroyed.
 */
#include "engine/anim/AnimationSystem.h"

#include <algorithm>

#include "engine/anim/Animator.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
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

void AnimationSystem::SetFarSampling(FarSampling settings) {
  // Keeps the modulo in WritesPose from dividing by zero. A negative distance would turn positive
  // once squared, so -5 would act like 5.
  if (settings.farInterval < 1) settings.farInterval = 1;
  if (settings.nearDistance < 0.0f) settings.nearDistance = 0.0f;
  _far = std::move(settings);
}

// With an interval of 3 on frame 4, id 8 writes (12 % 3 is 0), while ids 7 and 9 write only when
// near the viewer.
bool AnimationSystem::WritesPose(const Animator& animator, bool far, const glm::vec3& viewer) const {
  if (!far) return true;
  // Far animators take turns by id, so a crowd's poses are spread over the frames.
  if ((_frame + animator.Id()) % static_cast<uint64_t>(_far.farInterval) == 0) return true;
  glm::vec3 d = animator.GetNode().Position() - viewer;
  return glm::dot(d, d) <= _far.nearDistance * _far.nearDistance;
}

void AnimationSystem::OnAnimate(Scene& scene, const Clock& clock) {
  ++_frame;
  glm::vec3 viewer(0.0f);
  // The viewer callback is asked last, so it does not run while nothing renders.
  bool far = _far.farInterval > 1 && _far.viewer && scene.RenderingEnabled() && _far.viewer(viewer);
  _samples.NewFrame();
  _walking = true;
  size_t count = _animators.size();
  for (size_t i = 0; i < count; ++i) {
    // Hooks may add (pending) or remove (holes) animators, never move them: the list is stable.
    if (i + 3 < count && _animators[i + 3]) _animators[i + 3]->PrefetchObject();
    if (i + 2 < count && _animators[i + 2]) _animators[i + 2]->PrefetchLists();
    if (i + 1 < count && _animators[i + 1]) _animators[i + 1]->PrefetchBones();
    Animator* a = _animators[i];
    if (!a) continue;
    a->Update(a->UpdateTime() == AnimTime::Real ? clock.realDeltaTime : clock.deltaTime, _samples,
              WritesPose(*a, far, viewer));
  }
  _walking = false;
  // Gaps go before the merge: ById reads the id of the entries it compares, so a null left in the
  // list would be dereferenced.
  if (_holes) {
    _animators.erase(std::remove(_animators.begin(), _animators.end(), nullptr), _animators.end());
    _holes = false;
  }
  for (Animator* a : _pending) _animators.insert(std::upper_bound(_animators.begin(), _animators.end(), a, ById), a);
  _pending.clear();
}

}  // namespace eng
