#pragma once
// The GL renderer, a scene system that draws in the frame's render phase: every active
// camera in ascending depth (clear or sky, opaque meshes batched and instanced by mesh and
// material, blob shadows, transparent meshes back to front, particles), then the overlay
// passes (the interface), into an off-screen target that is then shown in the window. The
// last frame stays in that target, so screenshots and tests read it back at any time.
// What it draws it reads from the scene's RenderWorld; it owns only GL resources, made in
// the window's context by Attach and released by Detach (or at destruction). Cameras with a
// target texture draw first, each into a buffer of its texture's size (engine/render/RenderTexture.h).
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <glm/glm.hpp>

#include "engine/render/OverlayPass.h"
#include "engine/scene/SceneSystem.h"

namespace eng {

class Window;
class Camera;
class RenderWorld;

struct RenderStats {
  int drawCalls = 0;
  int triangles = 0;
  int instancedBatches = 0;  // draws that carried more than one instance
  int instances = 0;         // mesh instances drawn
  int particles = 0;
  int cameras = 0;
};

class Renderer : public SceneSystem {
 public:
  Renderer();
  ~Renderer() override;

  // Makes the GL resources in the window's context; false (and logged) when a shader fails.
  bool Attach(Window& window);
  // Releases the GL resources; the renderer draws nothing until attached again.
  void Detach();
  bool Attached() const { return _window != nullptr; }
  Window* GetWindow() const { return _window; }

  // Draws the frame and shows it in the window.
  void OnRender(Scene& scene) override;
  // Draws the frame into the off-screen target only (tests, screenshots).
  void Draw(Scene& scene);
  int Order() const override { return 100; }

  void AddOverlayPass(OverlayPass* pass);
  void RemoveOverlayPass(OverlayPass* pass);

  // Figures of the last frame drawn.
  const RenderStats& Stats() const { return _stats; }
  // Size of the target in pixels (the window's drawable size).
  glm::ivec2 ViewportSize() const { return _targetSize; }
  // Repeated mesh and material pairs draw as one instanced call (on by default).
  void SetInstancing(bool enabled) { _instancing = enabled; }

  // The last frame drawn, RGBA8, rows bottom to top. False when nothing was drawn yet.
  bool ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const;
  // The last frame as a PNG, written whole or not at all; false (and logged) on failure.
  bool CaptureToPng(const std::string& path) const;

 private:
  struct Gpu;
  struct DrawItem;
  struct TextureTarget;
  void DrawCamera(RenderWorld& world, Camera& camera, const glm::ivec2& targetSize);
  // Draws a camera into its texture and copies the frame into it.
  void DrawIntoTexture(RenderWorld& world, Camera& camera);
  void EnsureTarget(const glm::ivec2& size);

  Window* _window = nullptr;
  std::unique_ptr<Gpu> _gpu;
  std::vector<OverlayPass*> _overlays;
  RenderStats _stats;
  glm::ivec2 _targetSize{0};
  bool _instancing = true;
  bool _drewFrame = false;
  // Reused every frame so drawing does not allocate in steady state.
  std::vector<Camera*> _cameraOrder;
  std::vector<DrawItem> _opaque, _transparent;
  std::vector<glm::mat4> _instanceData;
  std::vector<glm::vec4> _quadData;
  std::vector<glm::mat4> _boneMatrices;
  std::vector<uint8_t> _readBack;
};

}  // namespace eng
