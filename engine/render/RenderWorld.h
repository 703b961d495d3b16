#pragma once
// The scene's render-side registry, a scene system that exists headless too: the cameras,
// mesh renderers, lights, blob shadows and particle systems that are enabled (kept current
// as they enable and disable, never found by scanning), and the scene's render settings
// (ambient, sky, fog). It advances particle systems in the animation phase. The Renderer
// reads it to draw; game code reaches it with RenderWorld::Of(scene).
#include <vector>

#include "engine/render/RenderSettings.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Camera;
class MeshRenderer;
class DirectionalLight;
class BlobShadow;
class ParticleSystem;

class RenderWorld : public SceneSystem {
 public:
  static RenderWorld& Of(Scene& scene);

  RenderSettings& Settings() { return _settings; }
  const RenderSettings& Settings() const { return _settings; }

  void Add(Camera* c) { AddOnce(_cameras, c); }
  void Remove(Camera* c) { RemoveFrom(_cameras, c); }
  void Add(MeshRenderer* r) { AddOnce(_renderers, r); }
  void Remove(MeshRenderer* r) { RemoveFrom(_renderers, r); }
  void Add(DirectionalLight* l) { AddOnce(_lights, l); }
  void Remove(DirectionalLight* l) { RemoveFrom(_lights, l); }
  void Add(BlobShadow* s) { AddOnce(_shadows, s); }
  void Remove(BlobShadow* s) { RemoveFrom(_shadows, s); }
  void Add(ParticleSystem* p) { AddOnce(_particles, p); }
  void Remove(ParticleSystem* p) { RemoveFrom(_particles, p); }

  // In the order they were enabled.
  const std::vector<Camera*>& Cameras() const { return _cameras; }
  const std::vector<MeshRenderer*>& Renderers() const { return _renderers; }
  const std::vector<BlobShadow*>& Shadows() const { return _shadows; }
  const std::vector<ParticleSystem*>& ParticleSystems() const { return _particles; }
  // The light the renderer uses: the first enabled one, or null.
  DirectionalLight* MainLight() const { return _lights.empty() ? nullptr : _lights.front(); }

  void OnAnimate(Scene& scene, const Clock& clock) override;

 private:
  template <class T>
  static void AddOnce(std::vector<T*>& list, T* item) {
    for (T* t : list)
      if (t == item) return;
    list.push_back(item);
  }
  template <class T>
  static void RemoveFrom(std::vector<T*>& list, T* item) {
    for (size_t i = 0; i < list.size(); ++i)
      if (list[i] == item) {
        list.erase(list.begin() + static_cast<std::ptrdiff_t>(i));
        return;
      }
  }

  RenderSettings _settings;
  std::vector<Camera*> _cameras;
  std::vector<MeshRenderer*> _renderers;
  std::vector<DirectionalLight*> _lights;
  std::vector<BlobShadow*> _shadows;
  std::vector<ParticleSystem*> _particles;
};

}  // namespace eng
