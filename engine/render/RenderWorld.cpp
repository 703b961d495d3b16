#include "engine/render/RenderWorld.h"

#include "engine/render/ParticleSystem.h"
#include "engine/scene/Scene.h"

namespace eng {

RenderWorld& RenderWorld::Of(Scene& scene) { return *scene.GetOrAddSystem<RenderWorld>(); }

void RenderWorld::OnAnimate(Scene&, const Clock& clock) {
  // By index: a system may enable another while it advances (none do today, but stay safe).
  for (size_t i = 0; i < _particles.size(); ++i) _particles[i]->Advance(clock.deltaTime, clock.realDeltaTime);
}

}  // namespace eng
