// Render frame cost: a crowd of low-poly figures (body, head and blob shadow each) on a
// ground with a light, drawn off-screen in a hidden 540 x 960 window; instanced, not
// instanced, and as skinned figures (which draw one call each); and 50 particle effects at
// once, simulated alone and simulated and drawn. Figures go in bench/results.md. Needs
// SDL_VIDEODRIVER=offscreen (or a display) for the drawn cases.
#include <benchmark/benchmark.h>

#include <cmath>
#include <cstdlib>
#include <memory>
#include <vector>

#include "engine/platform/Log.h"
#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/Mesh.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Renderer.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/render/Window.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

enum class Kind { Instanced, NotInstanced, Skinned };

// One mesh holding a body and a head, each tied to its bone, for the skinned variant.
std::shared_ptr<Mesh> SkinnedFigure() {
  // The parts have the same shape parameters as the separate meshes in RenderCrowd, so the
  // variants draw comparable figures.
  auto body = primitives::Capsule(0.3f, 0.8f, 16, 4);
  auto head = primitives::Sphere(0.28f, 16, 10);
  std::vector<glm::vec3> v, n;
  std::vector<uint32_t> idx;
  std::vector<BoneWeight> w;
  auto append = [&](const Mesh& part, glm::vec3 offset, uint8_t bone) {
    // Taken before the part's vertices are added, this is the offset that moves its indices into
    // the joined mesh: if the body has 100 vertices, the head's index 0 becomes 100.
    auto first = static_cast<uint32_t>(v.size());
    for (size_t i = 0; i < part.VertexCount(); ++i) {
      v.push_back(part.Vertices()[i] + offset);
      n.push_back(part.Normals()[i]);
      BoneWeight bw;
      // Only the bone indices are set here; the weights keep the defaults of BoneWeight.
      bw.index = glm::u8vec4(bone, 0, 0, 0);
      w.push_back(bw);
    }
    for (uint32_t i : part.Triangles()) idx.push_back(first + i);
  };
  // The offsets repeat the local positions of the Body and Head nodes in the unskinned variant.
  // Bone numbers 0 and 1 must match the order hips, neck given to SetBones.
  append(*body, {0, 0.4f, 0}, 0);
  append(*head, {0, 1.0f, 0}, 1);
  auto mesh = std::make_shared<Mesh>("SkinnedFigure");
  mesh->SetVertices(v);
  mesh->SetNormals(n);
  mesh->SetBoneWeights(w);
  mesh->SetTriangles(idx);
  // Each bind pose takes a vertex from mesh space to its bone's space at rest. The head's centre
  // at y = 1.0 becomes 0.2 relative to the neck, and the neck's 0.8 above the hips brings it back
  // to 1.0.
  std::vector<glm::mat4> bind{glm::mat4(1.0f), glm::translate(glm::mat4(1.0f), glm::vec3(0, -0.8f, 0))};
  mesh->SetBindPoses(bind);
  return mesh;
}

void RenderCrowd(benchmark::State& state, Kind kind) {
  Log::SetEchoLevel(LogLevel::Error);
  // This must come before the window is created. A driver already chosen in the environment is
  // kept.
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowDesc desc;
  desc.hidden = true;
  // With vsync on, a frame could wait for the display and the timing would show the refresh rate
  // instead of the work.
  desc.vsync = false;
  std::unique_ptr<Window> window = Window::Create(desc);
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  // Declared after the window, the scene and its renderer are destroyed before it.
  Scene scene;
  auto* renderer = scene.AddSystem<Renderer>();
  if (!renderer->Attach(*window)) {
    state.SkipWithError("renderer did not attach");
    return;
  }
  // The skinned variant leaves instancing on too; only NotInstanced turns it off.
  renderer->SetInstancing(kind != Kind::NotInstanced);
  scene.SetRenderingEnabled(true);

  Node* cam = scene.CreateNode("Camera");
  cam->SetPosition({0, 14, -16});
  cam->LookAt({0, 0, 2});
  cam->AddComponent<Camera>()->SetMain(true);
  Node* sun = scene.CreateNode("Sun");
  sun->SetRotation(glm::quat(glm::radians(glm::vec3(50, 30, 0))));
  sun->AddComponent<DirectionalLight>();
  Node* ground = scene.CreateNode("Ground");
  ground->AddComponent<MeshRenderer>(primitives::Plane(40, 40), Material::Make({0.6f, 0.62f, 0.58f, 1}));

  // The meshes and the material are made once and shared by all figures, so instancing can group
  // their draws.
  auto body = primitives::Capsule(0.3f, 0.8f, 16, 4);
  auto head = primitives::Sphere(0.28f, 16, 10);
  auto skinned = SkinnedFigure();
  auto blue = Material::Make({0.2f, 0.4f, 1.0f, 1});
  const int count = static_cast<int>(state.range(0));
  const int side = static_cast<int>(std::ceil(std::sqrt(static_cast<float>(count))));
  std::vector<Node*> figures;
  for (int i = 0; i < count; ++i) {
    Node* root = scene.CreateNode("Figure");
    // Centres the grid on x and moves it 2 along z. With 300 figures the side is 18, so figure 0
    // stands at x = -8.1, z = -6.1.
    root->SetPosition({(static_cast<float>(i % side) - side * 0.5f) * 0.9f, 0,
                       (static_cast<float>(i / side) - side * 0.5f) * 0.9f + 2});
    root->AddComponent<BlobShadow>(0.45f);
    if (kind == Kind::Skinned) {
      Node* hips = scene.CreateNode("Hips", root);
      Node* neck = scene.CreateNode("Neck", hips);
      // This height must stay the opposite of the neck's bind pose translation, or the head is
      // displaced at rest.
      neck->SetLocalPosition({0, 0.8f, 0});
      auto* r = root->AddComponent<SkinnedMeshRenderer>(skinned, blue);
      r->SetBones({hips, neck});
    } else {
      Node* b = scene.CreateNode("Body", root);
      b->SetLocalPosition({0, 0.4f, 0});
      b->AddComponent<MeshRenderer>(body, blue);
      Node* h = scene.CreateNode("Head", root);
      h->SetLocalPosition({0, 1.0f, 0});
      h->AddComponent<MeshRenderer>(head, blue);
    }
    figures.push_back(root);
  }
  scene.Step(1.0f / 60.0f);  // first frame: GPU buffers made
  uint64_t frame = 0;
  for (auto _ : state) {
    // The crowd walks, so every instance matrix is new each frame.
    float t = static_cast<float>(++frame) * 0.02f;
    // Figures turn in place, one radian apart, so their positions and spread over the view stay
    // steady. Setting the rotations is part of the timed work.
    for (size_t i = 0; i < figures.size(); ++i)
      figures[i]->SetRotation(glm::angleAxis(t + static_cast<float>(i), glm::vec3(0, 1, 0)));
    scene.Step(1.0f / 60.0f);
  }
  const RenderStats& s = renderer->Stats();
  state.counters["draw_calls"] = s.drawCalls;
  state.counters["triangles"] = s.triangles;
  state.counters["instances"] = s.instances;
  // The factor 1e-6 turns seconds into microseconds once the rate is inverted: 300 figures in a
  // 600 µs frame give 0.0003 / 0.0006 = 0.5, inverted to 2 µs each.
  state.counters["us_per_figure"] =
      benchmark::Counter(static_cast<double>(count) * 1e-6, benchmark::Counter::kIsIterationInvariantRate |
                                                                benchmark::Counter::kInvert);
  // Detaching comes after the statistics are read and while the window still exists.
  renderer->Detach();
}

void Instanced(benchmark::State& state) { RenderCrowd(state, Kind::Instanced); }
void NotInstanced(benchmark::State& state) { RenderCrowd(state, Kind::NotInstanced); }
void Skinned(benchmark::State& state) { RenderCrowd(state, Kind::Skinned); }

// 50 effects (sparks: rate 40, bursts of 20 each second, gravity, over-life curves), each
// holding up to 100 particles, spread over the view.
void AddEffects(Scene& scene, int count) {
  for (int i = 0; i < count; ++i) {
    ParticleSettings p;
    p.rate = 40.0f;
    p.bursts.push_back({0.0f, 20, 1, 0.1f});
    p.duration = 1.0f;
    p.lifetime = {0.6f, 1.2f};
    p.speed = {1.0f, 3.0f};
    p.size = {0.1f, 0.25f};
    p.gravity = 0.5f;
    // Even if each particle lives the full 1.2 s, the rate gives 48 at once and two overlapping
    // bursts 40, so 88 stay below the cap.
    p.maxParticles = 100;
    // Alternating the space puts both simulation modes in the measurement, half of the effects
    // each.
    p.space = i % 2 ? SimulationSpace::World : SimulationSpace::Local;
    p.sizeOverLife = LifeCurve::Linear(1.0f, 0.0f);
    p.colorOverLife = LifeGradient::Linear({1, 0.8f, 0.2f, 1}, {1, 0.2f, 0.0f, 0});
    // Fixed seeds make runs repeatable, and a different one for each effect keeps them from moving
    // alike.
    p.seed = static_cast<uint32_t>(i + 1);
    Node* n = scene.CreateNode("Effect");
    // Rows of ten, centred on x: effect 23 stands at x = -1.5, z = 3.0.
    n->SetPosition({static_cast<float>(i % 10) - 4.5f, 0.5f, static_cast<float>(i / 10) * 1.5f});
    // Turning by -90 degrees about x points the node's +Z axis straight up.
    n->SetRotation(glm::quat(glm::radians(glm::vec3(-90, 0, 0))));
    n->AddComponent<ParticleSystem>(p);
  }
}

// Sums the particles alive at the moment of the call, so the counter shows the state after the
// last frame and not an average.
int LiveParticles(Scene& scene) {
  int live = 0;
  for (ParticleSystem* p : RenderWorld::Of(scene).ParticleSystems()) live += static_cast<int>(p->ParticleCount());
  return live;
}

// Has no window or renderer, so the difference from EffectsDrawn with the same effects is the cost
// of drawing.
void EffectsSimulated(benchmark::State& state) {
  Log::SetEchoLevel(LogLevel::Error);
  Scene scene;
  AddEffects(scene, static_cast<int>(state.range(0)));
  // 120 frames are 2 s, longer than the longest lifetime of 1.2 s, so particles are dying as well
  // as being born when timing starts.
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60.0f);  // into the steady state
  for (auto _ : state) scene.Step(1.0f / 60.0f);
  state.counters["particles"] = LiveParticles(scene);
}

void EffectsDrawn(benchmark::State& state) {
  Log::SetEchoLevel(LogLevel::Error);
  if (!std::getenv("SDL_VIDEODRIVER")) setenv("SDL_VIDEODRIVER", "offscreen", 0);
  WindowDesc desc;
  desc.hidden = true;
  desc.vsync = false;
  std::unique_ptr<Window> window = Window::Create(desc);
  if (!window) {
    state.SkipWithError("no GL context");
    return;
  }
  Scene scene;
  auto* renderer = scene.AddSystem<Renderer>();
  if (!renderer->Attach(*window)) {
    state.SkipWithError("renderer did not attach");
    return;
  }
  scene.SetRenderingEnabled(true);
  Node* cam = scene.CreateNode("Camera");
  cam->SetPosition({0, 8, -10});
  cam->LookAt({0, 0, 4});
  cam->AddComponent<Camera>()->SetMain(true);
  AddEffects(scene, static_cast<int>(state.range(0)));
  // The same 2 s of settling as in EffectsSimulated, here with drawing on, so first-use rendering
  // work also falls outside the timing.
  for (int i = 0; i < 120; ++i) scene.Step(1.0f / 60.0f);
  for (auto _ : state) scene.Step(1.0f / 60.0f);
  state.counters["particles"] = LiveParticles(scene);
  state.counters["draw_calls"] = renderer->Stats().drawCalls;
  renderer->Detach();
}

BENCHMARK(EffectsSimulated)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(EffectsDrawn)->Arg(50)->Unit(benchmark::kMicrosecond);
BENCHMARK(Instanced)->Arg(100)->Arg(300)->Arg(1000)->Unit(benchmark::kMicrosecond);
// The size 300 is shared by the three crowd variants, so they can be compared there.
BENCHMARK(NotInstanced)->Arg(300)->Unit(benchmark::kMicrosecond);
BENCHMARK(Skinned)->Arg(300)->Unit(benchmark::kMicrosecond);

}  // namespace

BENCHMARK_MAIN();
