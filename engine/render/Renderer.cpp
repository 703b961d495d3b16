/*
 * Draws a scene's cameras into an off-screen target and copies that to the window. Attach builds
 * the programs and buffers that Draw needs; each Draw sizes the target, then runs texture cameras,
 * screen cameras and overlays. DrawCamera sorts mesh items into opaque and transparent lists,
 * uploads their matrices together, and draws opaque meshes, shadows, transparent meshes and
 * particles in that order. Its scratch vectors are members reused from camera to camera, so it
 * must not be entered again while it runs. GL state carries over from pass to pass, so moving a
 * step can change what a later one draws.
 */
#include "engine/render/Renderer.h"

#include <algorithm>
#include <cstring>

#include <glm/gtc/type_ptr.hpp>

#include "engine/platform/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshGpu.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/RenderShaders.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/RenderTexture.h"
#include "engine/render/ShaderProgram.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Texture.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace eng {

namespace {

// Uniform locations of the mesh program, looked up once.
struct MeshUniforms {
  // Attach fills this struct by position, so the fields must stay in the same order as its list of
  // Location calls. The same holds for QuadUniforms.
  int viewProj, cameraPos, skinned, boneCount, bones, color, lit, flat, fogged, useTexture, texture;
  int lightDir, lightColor, ambient, fogMode, fogColor, fogParams;
};
struct QuadUniforms {
  int viewProj, cameraPos, axisU, axisV, useTexture, texture, softFrom, fogged, fogMode, fogColor, fogParams;
};

// While a buffer is bound, GL reads these pointer arguments as byte offsets into it, not as
// addresses.
const void* Offset(size_t bytes) { return reinterpret_cast<const void*>(bytes); }

}  // namespace

// The off-screen buffer of one render texture, made on its first draw and kept while the
// texture lives.
struct Renderer::TextureTarget {
  // Weak, so that the renderer does not keep a texture alive; once it expires, DrawIntoTexture
  // frees the buffers.
  std::weak_ptr<RenderTexture> texture;
  GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
  // Zero differs from any size a render texture can have, so the first draw allocates the storage.
  glm::ivec2 size{0};
};

struct Renderer::Gpu {
  uint64_t generation = 0;
  ShaderProgram mesh, sky, quad;
  MeshUniforms mu{};
  QuadUniforms qu{};
  // GL ignores a uniform set at location -1, so a location not yet looked up has no effect.
  int skyInverse = -1, skyCamera = -1, skyTop = -1, skyHorizon = -1, skyBottom = -1, skySharpness = -1;
  GLuint framebuffer = 0, colorBuffer = 0, depthBuffer = 0;
  glm::ivec2 size{0};
  GLuint instanceBuffer = 0;
  // In bytes, not matrices; quadCapacity is in bytes too.
  size_t instanceCapacity = 0;
  GLuint quadVao = 0, quadCorners = 0, quadInstances = 0;
  size_t quadCapacity = 0;
  GLuint emptyVao = 0;
  // Stands in for a renderer slot whose material is null.
  Material defaultMaterial{"Default"};
  std::vector<TextureTarget> textureTargets;

  // Needs the context that made the names to be live and current. GL skips the name 0 when
  // deleting, so a half-made target can be released too.
  static void Release(TextureTarget& t) {
    glDeleteFramebuffers(1, &t.framebuffer);
    GLuint rbs[2] = {t.colorBuffer, t.depthBuffer};
    glDeleteRenderbuffers(2, rbs);
    t.framebuffer = t.colorBuffer = t.depthBuffer = 0;
  }

  // Once the context has gone its names went with it, and the same numbers may belong to objects
  // of a newer context, so nothing is deleted then.
  ~Gpu() {
    if (!gl::Alive(generation)) return;
    for (TextureTarget& t : textureTargets) Release(t);
    glDeleteFramebuffers(1, &framebuffer);
    GLuint rbs[2] = {colorBuffer, depthBuffer};
    glDeleteRenderbuffers(2, rbs);
    GLuint bufs[3] = {instanceBuffer, quadCorners, quadInstances};
    glDeleteBuffers(3, bufs);
    GLuint vaos[2] = {quadVao, emptyVao};
    glDeleteVertexArrays(2, vaos);
  }
};

// One sub-mesh of one renderer for the camera being drawn. The pointers are borrowed and the lists
// are rebuilt for each camera, so an item must not be kept beyond that.
struct Renderer::DrawItem {
  const Material* material;
  Mesh* mesh;
  MeshRenderer* renderer;
  uint32_t subMesh;
  int order;        // transparent: material order
  float distance;   // transparent: camera distance, far first
  size_t instanceOffset;  // into the instance buffer, in matrices
  int instanceCount;      // 0: folded into an earlier batch
};

Renderer::Renderer() = default;

Renderer::~Renderer() { Detach(); }

// Detaches first, so a failed build leaves the renderer detached rather than on its former window.
// The new context must be current before the generation is read and any GL name is made. The Gpu
// is handed to the member only once it is complete; on failure the local one cleans up after
// itself.
bool Renderer::Attach(Window& window) {
  Detach();
  window.MakeCurrent();
  auto gpu = std::make_unique<Gpu>();
  gpu->generation = gl::LiveGeneration();
  std::string meshFragment = shaders::FogFunction, quadFragment = shaders::FogFunction;
  meshFragment += shaders::MeshFragment;
  quadFragment += shaders::QuadFragment;
  if (!gpu->mesh.Build("mesh", shaders::MeshVertex, meshFragment) ||
      !gpu->sky.Build("sky", shaders::SkyVertex, shaders::SkyFragment) ||
      !gpu->quad.Build("quad", shaders::QuadVertex, quadFragment)) {
    Log::Error("Renderer: shaders failed to build; nothing will be drawn");
    return false;
  }
  const ShaderProgram& m = gpu->mesh;
  gpu->mu = {m.Location("uViewProj"), m.Location("uCameraPos"), m.Location("uSkinned"), m.Location("uBoneCount"),
             m.Location("uBones"), m.Location("uColor"), m.Location("uLit"), m.Location("uFlat"), m.Location("uFogged"),
             m.Location("uUseTexture"), m.Location("uTexture"), m.Location("uLightDir"), m.Location("uLightColor"),
             m.Location("uAmbient"), m.Location("uFogMode"), m.Location("uFogColor"), m.Location("uFogParams")};
  const ShaderProgram& q = gpu->quad;
  gpu->qu = {q.Location("uViewProj"), q.Location("uCameraPos"), q.Location("uAxisU"), q.Location("uAxisV"),
             q.Location("uUseTexture"), q.Location("uTexture"), q.Location("uSoftFrom"), q.Location("uFogged"),
             q.Location("uFogMode"), q.Location("uFogColor"), q.Location("uFogParams")};
  const ShaderProgram& s = gpu->sky;
  gpu->skyInverse = s.Location("uInverseViewProj");
  gpu->skyCamera = s.Location("uCameraPos");
  gpu->skyTop = s.Location("uTop");
  gpu->skyHorizon = s.Location("uHorizon");
  gpu->skyBottom = s.Location("uBottom");
  gpu->skySharpness = s.Location("uSharpness");

  glGenBuffers(1, &gpu->instanceBuffer);
  glGenVertexArrays(1, &gpu->emptyVao);
  // The quad: four corners, then per-instance centre+size and colour.
  glGenVertexArrays(1, &gpu->quadVao);
  glBindVertexArray(gpu->quadVao);
  // Ordered for a triangle strip: the first three corners make one triangle, the last three the
  // other.
  const float corners[8] = {-1, -1, 1, -1, -1, 1, 1, 1};
  glGenBuffers(1, &gpu->quadCorners);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->quadCorners);
  glBufferData(GL_ARRAY_BUFFER, sizeof(corners), corners, GL_STATIC_DRAW);
  glEnableVertexAttribArray(0);
  glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 0, nullptr);
  glGenBuffers(1, &gpu->quadInstances);
  glBindBuffer(GL_ARRAY_BUFFER, gpu->quadInstances);
  for (GLuint a = 1; a <= 2; ++a) {
    glEnableVertexAttribArray(a);
    // Each quad takes 32 bytes: centre and size at offset 0 for location 1, colour at offset 16
    // for location 2. The divisor of 1 steps to the next pair per quad instead of per corner.
    glVertexAttribPointer(a, 4, GL_FLOAT, GL_FALSE, 2 * sizeof(glm::vec4), Offset((a - 1) * sizeof(glm::vec4)));
    glVertexAttribDivisor(a, 1);
  }
  glBindVertexArray(0);

  _gpu = std::move(gpu);
  _window = &window;
  _drewFrame = false;
  // EnsureTarget works on _gpu, so this has to follow the move above.
  EnsureTarget(window.DrawableSize());
  return true;
}

// Makes the window's context current so that ~Gpu deletes names in the right one. The window is
// borrowed, not owned, and must still exist here while a context is live. Calling this when
// nothing is attached does nothing harmful: the pointers are already null.
void Renderer::Detach() {
  if (_window && gl::LiveGeneration() != 0) _window->MakeCurrent();
  _gpu.reset();
  _window = nullptr;
  _drewFrame = false;
}

// Null and repeated passes are ignored. Passes are borrowed pointers, so one must be removed
// before it is destroyed. The stable sort keeps equal orders in the sequence they were added;
// Order() is read just here, so a pass that changes its order later stays put until another is
// added.
void Renderer::AddOverlayPass(OverlayPass* pass) {
  if (!pass || std::find(_overlays.begin(), _overlays.end(), pass) != _overlays.end()) return;
  _overlays.push_back(pass);
  std::stable_sort(_overlays.begin(), _overlays.end(),
                   [](OverlayPass* a, OverlayPass* b) { return a->Order() < b->Order(); });
}

void Renderer::RemoveOverlayPass(OverlayPass* pass) { std::erase(_overlays, pass); }

void Renderer::EnsureTarget(const glm::ivec2& wanted) {
  // A minimised window may report 0x0, and the target is kept at 1x1 or more so that it can still
  // be allocated.
  glm::ivec2 size = glm::max(wanted, glm::ivec2(1));
  _targetSize = size;
  Gpu& g = *_gpu;
  // Storage is reallocated on a change of size alone; the framebuffer and renderbuffer names are
  // kept.
  if (g.framebuffer && g.size == size) return;
  if (!g.framebuffer) {
    glGenFramebuffers(1, &g.framebuffer);
    glGenRenderbuffers(1, &g.colorBuffer);
    glGenRenderbuffers(1, &g.depthBuffer);
  }
  glBindRenderbuffer(GL_RENDERBUFFER, g.colorBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
  glBindRenderbuffer(GL_RENDERBUFFER, g.depthBuffer);
  glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, g.colorBuffer);
  glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, g.depthBuffer);
  if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE)
    Log::Error("Renderer: the off-screen target of " + std::to_string(size.x) + "x" + std::to_string(size.y) +
               " is incomplete");
  g.size = size;
  // New storage has undefined contents, so ReadPixels must refuse until a Draw has finished.
  _drewFrame = false;
}

void Renderer::OnRender(Scene& scene) {
  if (!_window) return;
  Draw(scene);
  // Show the frame: copy the target into the window's framebuffer.
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _gpu->framebuffer);
  glBindFramebuffer(GL_DRAW_FRAMEBUFFER, 0);
  // Source and destination have the same size, so this is a one-to-one copy with no filtering.
  glBlitFramebuffer(0, 0, _targetSize.x, _targetSize.y, 0, 0, _targetSize.x, _targetSize.y, GL_COLOR_BUFFER_BIT,
                    GL_NEAREST);
  _window->SwapBuffers();
}

void Renderer::Draw(Scene& scene) {
  if (!_window || !_gpu) return;
  // With the old generation dead, ~Gpu skips its deletes, so dropping the state here touches no GL
  // names.
  if (!gl::Alive(_gpu->generation)) {
    Log::Error("Renderer: its GL context is gone; attach it to a window again");
    _window = nullptr;
    _gpu.reset();
    return;
  }
  _stats = {};
  EnsureTarget(_window->DrawableSize());
  Gpu& g = *_gpu;
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glViewport(0, 0, _targetSize.x, _targetSize.y);
  // glClear obeys the scissor box and the write masks, and an earlier camera or overlay may have
  // changed them; without this reset, parts of the last frame could remain.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  glColorMask(GL_TRUE, GL_TRUE, GL_TRUE, GL_TRUE);
  glClearColor(0, 0, 0, 1);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);

  if (RenderWorld* world = scene.FindSystem<RenderWorld>()) {
    _cameraOrder.clear();
    for (Camera* c : world->Cameras())
      if (c->IsActiveAndEnabled()) _cameraOrder.push_back(c);
    // Lower depths draw first and later cameras paint over them; equal depths keep the order in
    // which they were enabled. Depths 1, 0, 1 become 0, 1, 1.
    std::stable_sort(_cameraOrder.begin(), _cameraOrder.end(),
                     [](Camera* a, Camera* b) { return a->Depth() < b->Depth(); });
    // Texture cameras go first so that the screen's cameras and the overlays show this frame's
    // previews, not the last frame's. Each of these draws binds its own framebuffer, hence the
    // rebind after the loop.
    for (Camera* c : _cameraOrder)
      if (c->TargetTexture()) DrawIntoTexture(*world, *c);
    glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
    for (Camera* c : _cameraOrder)
      if (!c->TargetTexture()) DrawCamera(*world, *c, _targetSize);
  }

  // Overlays over the whole target.
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glViewport(0, 0, _targetSize.x, _targetSize.y);
  glDisable(GL_SCISSOR_TEST);
  glDisable(GL_DEPTH_TEST);
  glDisable(GL_CULL_FACE);
  glEnable(GL_BLEND);
  glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
  OverlayContext context{_targetSize, _window->IsGles(), &_stats, this};
  // By index, because a pass receives this renderer and may add another pass, which can reallocate
  // the vector. The target is bound again afterwards in case a pass switched framebuffers.
  for (size_t i = 0; i < _overlays.size(); ++i) _overlays[i]->Draw(context);
  glBindFramebuffer(GL_FRAMEBUFFER, g.framebuffer);
  glBindVertexArray(0);
  _drewFrame = true;
}

void Renderer::DrawIntoTexture(RenderWorld& world, Camera& camera) {
  Gpu& g = *_gpu;
  std::shared_ptr<RenderTexture> texture = camera.TargetTexture();
  // Drop the buffers of textures nobody holds any more.
  std::erase_if(g.textureTargets, [](TextureTarget& t) {
    if (!t.texture.expired()) return false;
    Gpu::Release(t);
    return true;
  });
  TextureTarget* target = nullptr;
  for (TextureTarget& t : g.textureTargets)
    if (t.texture.lock() == texture) target = &t;
  if (!target) {
    g.textureTargets.push_back({texture});
    // Taken after push_back, because growth would leave an earlier pointer dangling.
    target = &g.textureTargets.back();
    glGenFramebuffers(1, &target->framebuffer);
    glGenRenderbuffers(1, &target->colorBuffer);
    glGenRenderbuffers(1, &target->depthBuffer);
  }
  const glm::ivec2 size = texture->Size();
  glBindFramebuffer(GL_FRAMEBUFFER, target->framebuffer);
  if (target->size != size) {
    glBindRenderbuffer(GL_RENDERBUFFER, target->colorBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, size.x, size.y);
    glBindRenderbuffer(GL_RENDERBUFFER, target->depthBuffer);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH24_STENCIL8, size.x, size.y);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, target->colorBuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_STENCIL_ATTACHMENT, GL_RENDERBUFFER, target->depthBuffer);
    target->size = size;
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
      Log::Error("Renderer: the target of camera '" + camera.GetNode().Name() + "' is incomplete");
      return;
    }
  }
  // DrawCamera leaves the scissor test on, and the previous camera's rectangle would clip this
  // clear.
  glDisable(GL_SCISSOR_TEST);
  glDepthMask(GL_TRUE);
  // Transparent, unlike the opaque black of the screen target: where the camera neither clears
  // colour nor draws, the texture stays see-through.
  glClearColor(0, 0, 0, 0);
  glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  DrawCamera(world, camera, size);
  _readBack.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, target->framebuffer);
  // Rows must be packed without gaps to fit the buffer. At width 3 a row has 12 bytes, which an
  // alignment of 8 would pad to 16.
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, _readBack.data());
  texture->TakeDrawnPixels(_readBack.data());
}

void Renderer::DrawCamera(RenderWorld& world, Camera& camera, const glm::ivec2& targetSize) {
  Gpu& g = *_gpu;
  ++_stats.cameras;
  camera.SetTargetSize(targetSize);
  glm::vec4 rect = camera.PixelRect();
  // Rounds to the nearest pixel, so 639.6 becomes 640 where a plain cast would give 639.
  auto px = [](float v) { return static_cast<GLint>(std::lround(v)); };
  glViewport(px(rect.x), px(rect.y), px(rect.z), px(rect.w));
  glScissor(px(rect.x), px(rect.y), px(rect.z), px(rect.w));
  // The viewport does not limit glClear; the scissor does, and keeps a camera with a partial
  // rectangle from wiping its neighbours.
  glEnable(GL_SCISSOR_TEST);

  const RenderSettings& settings = world.Settings();
  const glm::mat4 viewProj = camera.ViewProjection();
  const glm::vec3 eye = camera.GetNode().Position();
  const uint32_t mask = camera.CullingMask();

  // Clear, or the sky.
  glDepthMask(GL_TRUE);
  ClearMode clear = camera.GetClearMode();
  // Sky counts only with a GradientSky material; otherwise the mode falls back to a solid clear.
  // With a usable sky, as with DepthOnly, just the depth is cleared: the gradient then covers
  // every pixel of the rectangle. Nothing keeps both buffers.
  bool sky = clear == ClearMode::Sky && settings.sky && settings.sky->GetShading() == Shading::GradientSky;
  if (clear == ClearMode::SolidColor || (clear == ClearMode::Sky && !sky)) {
    glm::vec4 c = camera.ClearColor();
    glClearColor(c.r, c.g, c.b, c.a);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
  } else if (clear != ClearMode::Nothing) {
    glClear(GL_DEPTH_BUFFER_BIT);
  }
  if (sky) {
    const SkyGradient& gradient = settings.sky->Sky();
    // With the depth test off GL writes no depth either, so the cleared depth survives and the
    // scene draws over the sky.
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    glDisable(GL_CULL_FACE);
    g.sky.Use();
    g.sky.Set(g.skyInverse, glm::inverse(viewProj));
    g.sky.Set(g.skyCamera, eye);
    g.sky.Set(g.skyTop, gradient.top);
    g.sky.Set(g.skyHorizon, gradient.horizon);
    g.sky.Set(g.skyBottom, gradient.bottom);
    g.sky.Set(g.skySharpness, gradient.sharpness);
    // The vertices come from gl_VertexID, but a core profile still demands a bound vertex array to
    // draw.
    glBindVertexArray(g.emptyVao);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    ++_stats.drawCalls;
    ++_stats.triangles;
  }

  // Gather what this camera sees.
  _opaque.clear();
  _transparent.clear();
  for (MeshRenderer* r : world.Renderers()) {
    const Node& node = r->GetNode();
    // Bit n of the mask admits layer n: a mask of 8 shows layer 3 only.
    if (!node.ActiveInHierarchy() || !((mask >> node.Layer()) & 1u)) continue;
    Mesh* mesh = r->SharedMesh().get();
    if (!mesh || mesh->Triangles().empty()) continue;
    // A renderer without materials still draws its first sub-mesh, with the default material. One
    // material on a mesh of three sub-meshes draws the first alone; four materials on two
    // sub-meshes draw two.
    size_t slots = std::min(std::max<size_t>(r->MaterialCount(), 1), mesh->SubMeshCount());
    for (size_t s = 0; s < slots; ++s) {
      const Material* material = r->DrawnMaterial(s).get();
      if (!material) material = &g.defaultMaterial;
      DrawItem item{material, mesh, r, static_cast<uint32_t>(s), material->RenderOrder(), 0.0f, 0, 1};
      if (material->IsTransparent()) {
        // Measured to the node's position, so the sub-meshes of one renderer tie and the stable
        // sort below keeps their slot order.
        item.distance = glm::length(node.Position() - eye);
        _transparent.push_back(item);
      } else {
        _opaque.push_back(item);
      }
    }
  }
  // Comparing addresses gives no meaningful order; it merely brings equal material, mesh and
  // sub-mesh together so that fill can batch them. The depth test settles which surface is in
  // front. The id breaks ties so that the sequence within a run is fixed.
  std::sort(_opaque.begin(), _opaque.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.material != b.material) return a.material < b.material;
    if (a.mesh != b.mesh) return a.mesh < b.mesh;
    if (a.subMesh != b.subMesh) return a.subMesh < b.subMesh;
    return a.renderer->Id() < b.renderer->Id();
  });
  std::stable_sort(_transparent.begin(), _transparent.end(), [](const DrawItem& a, const DrawItem& b) {
    if (a.order != b.order) return a.order < b.order;
    return a.distance > b.distance;
  });

  // Instance matrices for every draw, uploaded once. Runs of the same rigid mesh, sub-mesh
  // and material fold into the first item of the run.
  _instanceData.clear();
  // Lays the matrices of a run side by side. For items A A A B with batching on, the first A gets
  // offset 0 and count 3, the next two get count 0, and B gets offset 3. Setting i to j - 1 lets
  // the loop's increment land on B.
  auto fill = [&](std::vector<DrawItem>& items, bool batch) {
    for (size_t i = 0; i < items.size(); ++i) {
      DrawItem& item = items[i];
      item.instanceOffset = _instanceData.size();
      item.instanceCount = 1;
      // The shader ignores this matrix for a skinned mesh, but the slot must exist: drawItems
      // overwrites it when there are no bone matrices.
      _instanceData.push_back(item.renderer->IsSkinned() ? glm::mat4(1.0f) : item.renderer->GetNode().LocalToWorld());
      if (!batch || item.renderer->IsSkinned()) continue;
      size_t j = i + 1;
      while (j < items.size() && items[j].material == item.material && items[j].mesh == item.mesh &&
             items[j].subMesh == item.subMesh && !items[j].renderer->IsSkinned()) {
        _instanceData.push_back(items[j].renderer->GetNode().LocalToWorld());
        items[j].instanceCount = 0;
        ++item.instanceCount;
        ++j;
      }
      i = j - 1;
    }
  };
  fill(_opaque, _instancing);
  fill(_transparent, false);
  if (!_instanceData.empty()) {
    size_t bytes = _instanceData.size() * sizeof(glm::mat4);
    glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
    if (bytes > g.instanceCapacity) {
      // At least doubles, so steady growth does not reallocate each time. Ten matrices fill 640
      // bytes; an eleventh needs 704 and the buffer grows to 1280.
      g.instanceCapacity = std::max(bytes, g.instanceCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.instanceCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _instanceData.data());
  }

  // Per-camera uniforms of the mesh program.
  const FogSettings& fog = settings.fog;
  // These numbers are the ones FogFactor tests for in uFogMode.
  int fogMode = !fog.enabled ? 0 : fog.mode == FogMode::Linear ? 1 : fog.mode == FogMode::Exponential ? 2 : 3;
  glm::vec3 fogParams(fog.density, fog.start, fog.end);
  DirectionalLight* light = world.MainLight();
  g.mesh.Use();
  g.mesh.Set(g.mu.viewProj, viewProj);
  g.mesh.Set(g.mu.cameraPos, eye);
  g.mesh.Set(g.mu.ambient, settings.ambient);
  g.mesh.Set(g.mu.lightDir, light ? glm::normalize(light->Direction()) : glm::vec3(0, -1, 0));
  g.mesh.Set(g.mu.lightColor, light ? light->Color() * light->Intensity() : glm::vec3(0.0f));
  g.mesh.Set(g.mu.fogMode, fogMode);
  g.mesh.Set(g.mu.fogColor, fog.color);
  g.mesh.Set(g.mu.fogParams, fogParams);
  g.mesh.Set(g.mu.texture, 0);

  glEnable(GL_DEPTH_TEST);
  glDepthFunc(GL_LEQUAL);
  // Our view mirrors Z (see Camera::ViewMatrix), so outward faces wind clockwise on screen.
  glFrontFace(GL_CW);

  const Material* bound = nullptr;
  // Skips the work when the material is the one last applied, so code that changes blending,
  // culling or depth writes in between must reset bound. The mesh program must be in use, as
  // uniforms go to the current program.
  auto applyMaterial = [&](const Material& m) {
    if (&m == bound) return;
    bound = &m;
    g.mesh.Set(g.mu.color, m.Color());
    g.mesh.Set(g.mu.lit, m.Lit() ? 1 : 0);
    g.mesh.Set(g.mu.flat, m.FlatShaded() ? 1 : 0);
    g.mesh.Set(g.mu.fogged, m.Fogged() && fogMode != 0 ? 1 : 0);
    if (m.MainTexture()) {
      m.MainTexture()->Bind(0);
      g.mesh.Set(g.mu.useTexture, 1);
    } else {
      g.mesh.Set(g.mu.useTexture, 0);
    }
    if (m.Cull() == CullMode::Off) {
      glDisable(GL_CULL_FACE);
    } else {
      glEnable(GL_CULL_FACE);
      glCullFace(m.Cull() == CullMode::Back ? GL_BACK : GL_FRONT);
    }
    if (m.Blend() == BlendMode::Opaque) {
      glDisable(GL_BLEND);
      glDepthMask(GL_TRUE);
    } else {
      glEnable(GL_BLEND);
      // Blended surfaces are tested against depth but do not write it, so one does not cut away
      // another drawn after it.
      glDepthMask(GL_FALSE);
      if (m.Blend() == BlendMode::Additive)
        glBlendFunc(GL_SRC_ALPHA, GL_ONE);
      else
        glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    }
  };
  auto drawItems = [&](const std::vector<DrawItem>& items) {
    for (const DrawItem& item : items) {
      if (item.instanceCount == 0) continue;
      // The attribute calls below write into whichever vertex array is bound after this, so
      // nothing may bind another between here and the draw.
      if (!MeshGpu::Prepare(*item.mesh)) continue;
      applyMaterial(*item.material);
      bool skinned = false;
      if (item.renderer->IsSkinned()) {
        // The cast holds only while IsSkinned is true for nothing but SkinnedMeshRenderer.
        auto* skin = static_cast<SkinnedMeshRenderer*>(item.renderer);
        skinned = skin->ComputeBoneMatrices(_boneMatrices);
        if (skinned) {
          // The shader's uBones array has 48 entries, so the list must not be longer.
          g.mesh.SetMatrices(g.mu.bones, _boneMatrices.data(), static_cast<int>(_boneMatrices.size()));
          g.mesh.Set(g.mu.boneCount, static_cast<int>(_boneMatrices.size()));
        } else {
          // Rigid at its node: overwrite the identity put in the instance buffer.
          glm::mat4 rigid = skin->GetNode().LocalToWorld();
          glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
          glBufferSubData(GL_ARRAY_BUFFER, static_cast<GLintptr>(item.instanceOffset * sizeof(glm::mat4)),
                          sizeof(glm::mat4), glm::value_ptr(rigid));
        }
      }
      g.mesh.Set(g.mu.skinned, skinned ? 1 : 0);
      glBindBuffer(GL_ARRAY_BUFFER, g.instanceBuffer);
      // A mat4 attribute takes four locations, one per column. The batch's start goes into the
      // pointer offset because GL 3.3 and ES 3.0 have no draw call with a base instance: for
      // instanceOffset 3 the columns begin at bytes 192, 208, 224 and 240.
      for (GLuint c = 0; c < 4; ++c) {
        glEnableVertexAttribArray(AttrInstanceModel + c);
        glVertexAttribPointer(AttrInstanceModel + c, 4, GL_FLOAT, GL_FALSE, sizeof(glm::mat4),
                              Offset(item.instanceOffset * sizeof(glm::mat4) + c * sizeof(glm::vec4)));
        glVertexAttribDivisor(AttrInstanceModel + c, 1);
      }
      SubMesh sub = item.mesh->GetSubMesh(item.subMesh);
      glDrawElementsInstanced(GL_TRIANGLES, static_cast<GLsizei>(sub.indexCount), GL_UNSIGNED_INT,
                              Offset(sub.firstIndex * sizeof(uint32_t)), item.instanceCount);
      ++_stats.drawCalls;
      // A sub-mesh of 36 indices drawn for 3 instances counts as 36 triangles.
      _stats.triangles += static_cast<int>(sub.indexCount / 3) * item.instanceCount;
      _stats.instances += item.instanceCount;
      if (item.instanceCount > 1) ++_stats.instancedBatches;
    }
  };
  drawItems(_opaque);

  // Quads: blob shadows flat on the ground, then particles facing the camera.
  auto beginQuads = [&](const glm::vec3& u, const glm::vec3& v) {
    g.quad.Use();
    g.quad.Set(g.qu.viewProj, viewProj);
    g.quad.Set(g.qu.cameraPos, eye);
    g.quad.Set(g.qu.axisU, u);
    g.quad.Set(g.qu.axisV, v);
    g.quad.Set(g.qu.fogMode, fogMode);
    g.quad.Set(g.qu.fogColor, fog.color);
    g.quad.Set(g.qu.fogParams, fogParams);
    g.quad.Set(g.qu.texture, 0);
    glBindVertexArray(g.quadVao);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glDepthMask(GL_FALSE);
  };
  auto drawQuads = [&](size_t count) {
    glDrawArraysInstanced(GL_TRIANGLE_STRIP, 0, 4, static_cast<GLsizei>(count));
    ++_stats.drawCalls;
    _stats.triangles += static_cast<int>(count) * 2;
  };
  // Each quad is two vec4 entries in _quadData, centre with size and then colour, so the quad
  // count is half the vector's length.
  auto uploadQuads = [&]() {
    size_t bytes = _quadData.size() * sizeof(glm::vec4);
    glBindBuffer(GL_ARRAY_BUFFER, g.quadInstances);
    if (bytes > g.quadCapacity) {
      g.quadCapacity = std::max(bytes, g.quadCapacity * 2);
      glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(g.quadCapacity), nullptr, GL_STREAM_DRAW);
    }
    glBufferSubData(GL_ARRAY_BUFFER, 0, static_cast<GLsizeiptr>(bytes), _quadData.data());
  };

  _quadData.clear();
  for (BlobShadow* s : world.Shadows()) {
    const Node& node = s->GetNode();
    if (!node.ActiveInHierarchy() || !((mask >> node.Layer()) & 1u)) continue;
    float opacity = s->DiscOpacity();
    if (opacity <= 0.0f) continue;
    // The shader halves this width again: radius 0.5 gives 1.0 here and corners 0.5 either side of
    // the centre.
    _quadData.push_back(glm::vec4(s->DiscCenter(), s->Radius() * 2.0f));
    _quadData.push_back(glm::vec4(0.0f, 0.0f, 0.0f, opacity));
  }
  if (!_quadData.empty()) {
    beginQuads({1, 0, 0}, {0, 0, 1});
    glBindVertexArray(0);
    uploadQuads();
    glBindVertexArray(g.quadVao);
    g.quad.Set(g.qu.useTexture, 0);
    // A solid core with a soft rim reads as a shadow; a disc soft all the way reads as a smudge.
    g.quad.Set(g.qu.softFrom, 0.5f);
    // Mode 2 fades the disc out. Mixing black towards the fog colour would instead leave a
    // fog-coloured patch on the ground.
    g.quad.Set(g.qu.fogged, fogMode ? 2 : 0);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    // Pull the discs towards the camera a touch so the ground does not hide them.
    glEnable(GL_POLYGON_OFFSET_FILL);
    glPolygonOffset(-1.0f, -4.0f);
    drawQuads(_quadData.size() / 2);
    glDisable(GL_POLYGON_OFFSET_FILL);
  }

  // The shadow pass changed the program, culling, blending and depth writes, so the first
  // transparent item has to set its whole state afresh.
  bound = nullptr;
  g.mesh.Use();
  drawItems(_transparent);

  // Particles: one instanced draw per system.
  glm::mat4 view = camera.ViewMatrix();
  // GLM stores columns first, so this picks the first row of the view's rotation, which is the
  // camera's right axis in world space; the next line takes the second row, its up axis.
  glm::vec3 right(view[0][0], view[1][0], view[2][0]);
  glm::vec3 up(view[0][1], view[1][1], view[2][1]);
  bool quadsBegun = false;
  for (ParticleSystem* p : world.ParticleSystems()) {
    const Node& node = p->GetNode();
    if (p->ParticleCount() == 0 || !node.ActiveInHierarchy() || !((mask >> node.Layer()) & 1u)) continue;
    // The shared quad state is set once, at the first visible system; a camera without particles
    // skips it. Systems draw in the order they were enabled, with no sorting by distance.
    if (!quadsBegun) {
      beginQuads(right, up);
      quadsBegun = true;
    }
    _quadData.clear();
    for (const Particle& particle : p->Particles()) {
      _quadData.push_back(glm::vec4(p->WorldPosition(particle), p->CurrentSize(particle)));
      _quadData.push_back(p->CurrentColor(particle));
    }
    const Material* m = p->Settings().material.get();
    glBindVertexArray(0);
    uploadQuads();
    glBindVertexArray(g.quadVao);
    if (m && m->MainTexture()) {
      m->MainTexture()->Bind(0);
      g.quad.Set(g.qu.useTexture, 1);
    } else {
      g.quad.Set(g.qu.useTexture, 0);
    }
    // Used only without a texture: at radius 0.7 the disc has half its alpha.
    g.quad.Set(g.qu.softFrom, 0.4f);
    // A system without a material counts as fogged and is alpha blended.
    g.quad.Set(g.qu.fogged, fogMode && (!m || m->Fogged()) ? 1 : 0);
    if (m && m->Blend() == BlendMode::Additive)
      glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    else
      glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
    drawQuads(p->ParticleCount());
    _stats.particles += static_cast<int>(p->ParticleCount());
  }
  // Depth writes must be back on, because a later glClear of the depth buffer obeys this mask.
  glDepthMask(GL_TRUE);
  glDisable(GL_BLEND);
  glBindVertexArray(0);
}

// Reads the off-screen target, not the window, with the bottom row first. It fails without
// touching the outputs when nothing has been drawn since attaching or since the target was
// resized. The renderer's context must be current, as this does not switch to it.
bool Renderer::ReadPixels(std::vector<uint8_t>& rgba, glm::ivec2& size) const {
  if (!_gpu || !_drewFrame || !gl::Alive(_gpu->generation)) return false;
  size = _targetSize;
  rgba.resize(static_cast<size_t>(size.x) * static_cast<size_t>(size.y) * 4);
  glBindFramebuffer(GL_READ_FRAMEBUFFER, _gpu->framebuffer);
  glPixelStorei(GL_PACK_ALIGNMENT, 1);
  glReadPixels(0, 0, size.x, size.y, GL_RGBA, GL_UNSIGNED_BYTE, rgba.data());
  return glGetError() == GL_NO_ERROR;
}

// False means either that no frame could be read or that WritePng reported failure; only the first
// case is logged here.
bool Renderer::CaptureToPng(const std::string& path) const {
  std::vector<uint8_t> pixels;
  glm::ivec2 size;
  if (!ReadPixels(pixels, size)) {
    Log::Error("Renderer: no frame to capture into '" + path + "' (draw one first)");
    return false;
  }
  return WritePng(path, size, pixels);
}

}  // namespace eng
