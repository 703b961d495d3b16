// render_sample: builds a small test scene with every render feature (ground, walls, a crowd
// of figures with blob shadows, guards with a translucent vision cone, a sky, fog, light,
// particles, a skinned arm) and writes a screenshot per back end, to look at.
//   render_sample [output folder, default out/render] [--gl | --gles (default: both)]
#include <cmath>
#include <cstdio>
#include <string>
#include <vector>

#include "engine/render/BlobShadow.h"
#include "engine/render/Camera.h"
#include "engine/render/DirectionalLight.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/ParticleSystem.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/render/RenderWorld.h"
#include "engine/render/Screenshot.h"
#include "engine/render/SkinnedMeshRenderer.h"
#include "engine/scene/Scene.h"

namespace {

using namespace eng;

struct Look {
  std::shared_ptr<Mesh> body = primitives::Capsule(0.3f, 0.8f, 16, 4);
  std::shared_ptr<Mesh> head = primitives::Sphere(0.28f, 16, 10);
  std::shared_ptr<Mesh> cube = primitives::Box();
  std::shared_ptr<Mesh> cap = primitives::Cylinder(0.3f, 0.12f, 16);
};

// The parts hang under the root, so its scale moves them as well as sizing them: at 1.6 the head's
// centre rises from 1.0 to 1.6. The shadow's size is multiplied by hand, 0.45 * 1.6 = 0.72.
// Without capColor no cap node is made.
void AddFigure(Scene& scene, const Look& look, const glm::vec3& at, const std::shared_ptr<Material>& color,
               float scale = 1.0f, const std::shared_ptr<Material>& capColor = nullptr) {
  Node* root = scene.CreateNode("Figure");
  root->SetPosition(at);
  root->SetLocalScale(glm::vec3(scale));
  root->AddComponent<BlobShadow>(0.45f * scale, 0.45f);
  Node* body = scene.CreateNode("Body", root);
  body->SetLocalPosition({0, 0.4f, 0});
  body->AddComponent<MeshRenderer>(look.body, color);
  Node* head = scene.CreateNode("Head", root);
  head->SetLocalPosition({0, 1.0f, 0});
  head->AddComponent<MeshRenderer>(look.head, color);
  if (capColor) {
    Node* cap = scene.CreateNode("Cap", root);
    cap->SetLocalPosition({0, 1.22f, 0});
    cap->AddComponent<MeshRenderer>(look.cap, capColor);
  }
}

// A flat fan on the ground along +Z, rebuilt as a procedural mesh.
std::shared_ptr<Mesh> VisionCone(float radius, float angleDegrees, int rays) {
  // Vertex 0 is the tip and the rim follows from index 1, so 24 rays give 25 rim vertices, 26 in
  // all, and 24 triangles. rays must be above zero, as the angle is divided by it.
  std::vector<glm::vec3> vertices{{0, 0, 0}};
  std::vector<uint32_t> triangles;
  for (int i = 0; i <= rays; ++i) {
    // Sweeps from minus half the angle to plus half: for 70 degrees and 24 rays, -35 at i = 0, 0
    // at i = 12 and 35 at i = 24. With sine on x and cosine on z, angle 0 points along +Z.
    float a = glm::radians(-angleDegrees * 0.5f + angleDegrees * static_cast<float>(i) / static_cast<float>(rays));
    vertices.push_back({std::sin(a) * radius, 0, std::cos(a) * radius});
    // The tip shifts the indices by one: the rim vertex just added is i + 1 and the one before it
    // is i. The first ray has no neighbour yet, so it adds no triangle.
    if (i > 0) triangles.insert(triangles.end(), {0u, static_cast<uint32_t>(i + 1), static_cast<uint32_t>(i)});
  }
  auto mesh = std::make_shared<Mesh>("VisionCone");
  mesh->SetVertices(vertices);
  mesh->SetTriangles(triangles);
  mesh->RecalculateNormals();
  return mesh;
}

void BuildScene(Scene& scene) {
  Look look;
  RenderSettings& settings = RenderWorld::Of(scene).Settings();
  settings.ambient = {0.45f, 0.47f, 0.55f};
  auto sky = std::make_shared<Material>("Sky");
  sky->SetShading(Shading::GradientSky);
  sky->SetSky({{0.30f, 0.55f, 0.95f, 1}, {0.85f, 0.90f, 0.97f, 1}, {0.60f, 0.62f, 0.70f, 1}, 1.5f});
  settings.sky = sky;
  settings.fog = {true, {0.80f, 0.87f, 0.96f, 1}, FogMode::Linear, 0.02f, 18.0f, 60.0f};

  Node* sun = scene.CreateNode("Sun");
  sun->SetEulerAngles({50, -30, 0});
  sun->AddComponent<DirectionalLight>(glm::vec3(1.0f, 0.93f, 0.80f), 0.8f);

  Node* cameraNode = scene.CreateNode("Main Camera");
  cameraNode->SetPosition({0, 14, -8});
  cameraNode->SetEulerAngles({48, 0, 0});
  auto* camera = cameraNode->AddComponent<Camera>();
  camera->SetFieldOfView(45);
  camera->SetMain(true);

  // Ground, a long floor ahead and walls in the location's palette.
  auto floor = Material::Make({0.93f, 0.86f, 0.72f, 1}, Shading::Lit, "Floor");
  auto wall = Material::Make({0.55f, 0.72f, 0.80f, 1}, Shading::Lit, "Wall");
  Node* ground = scene.CreateNode("Ground");
  ground->SetPosition({0, 0, 20});
  ground->AddComponent<MeshRenderer>(primitives::Plane(14, 80, 1), floor);
  for (float side : {-1.0f, 1.0f})
    for (int i = 0; i < 8; ++i) {
      // Walls are 6 long and placed 8 apart, leaving gaps of 2: the first spans z -3 to 3, the
      // next 5 to 11. A centre at half the height, 0.75, stands them on the floor.
      Node* w = scene.CreateNode("Wall");
      w->SetPosition({side * 4.8f, 0.75f, static_cast<float>(i) * 8.0f});
      w->SetLocalScale({1.0f, 1.5f, 6.0f});
      w->AddComponent<MeshRenderer>(look.cube, wall);
    }

  // The crowd (saturated blue), free figures (light grey), two guards (red, darker cap).
  auto crowd = Material::Make({0.15f, 0.40f, 0.95f, 1}, Shading::Lit, "Crowd");
  auto free = Material::Make({0.85f, 0.86f, 0.88f, 1}, Shading::Lit, "Free");
  auto guard = Material::Make({0.90f, 0.20f, 0.18f, 1}, Shading::Lit, "Guard");
  auto guardCap = Material::Make({0.45f, 0.08f, 0.08f, 1}, Shading::Lit, "GuardCap");
  for (int i = 0; i < 24; ++i) {
    // A sunflower spiral: 2.4 radians is close to the golden angle of 137.5 degrees, and a radius
    // growing with the square root keeps the spacing even. Figure 0 stands at the centre, figure
    // 23 at 0.45 * sqrt(23) = 2.16 from it.
    float a = static_cast<float>(i) * 2.4f;
    float r = 0.45f * std::sqrt(static_cast<float>(i));
    AddFigure(scene, look, {std::cos(a) * r, 0, 1.0f + std::sin(a) * r}, crowd);
  }
  AddFigure(scene, look, {0.8f, 0, 1.2f}, crowd, 1.6f);  // a big one
  for (int i = 0; i < 5; ++i) AddFigure(scene, look, {-3.0f + 1.4f * static_cast<float>(i), 0, 5.5f}, free);
  for (float x : {-2.5f, 2.5f}) {
    AddFigure(scene, look, {x, 0, 12.0f}, guard, 1.0f, guardCap);
    Node* cone = scene.CreateNode("Vision");
    // Lifted slightly so the fan does not share the floor's depth and flicker against it.
    cone->SetPosition({x, 0.03f, 12.0f});
    // The fan is built along +Z; the half turn points it back at the crowd, reaching from z = 12
    // to 7.
    cone->SetEulerAngles({0, 180, 0});
    auto yellow = Material::Make({1.0f, 0.9f, 0.2f, 0.35f}, Shading::Unlit, "Searching");
    yellow->SetCull(CullMode::Off);
    cone->AddComponent<MeshRenderer>(VisionCone(5.0f, 70.0f, 24), yellow);
  }

  // Confetti at the far end, a puff near the crowd.
  ParticleSettings confetti;
  confetti.rate = 60;
  confetti.lifetime = {1.5f, 2.5f};
  confetti.speed = {4, 7};
  confetti.size = {0.25f, 0.4f};
  confetti.gravity = 0.4f;
  confetti.shapeAngle = 35;
  confetti.space = SimulationSpace::World;
  confetti.startColor = {1.0f, 0.85f, 0.2f, 1};
  confetti.colorOverLife = LifeGradient::Linear(glm::vec4(1), glm::vec4(1, 0.5f, 0.8f, 0));
  Node* finish = scene.CreateNode("Confetti");
  finish->SetPosition({0, 0.5f, 15.5f});
  finish->SetEulerAngles({-90, 0, 0});  // +Z up
  finish->AddComponent<ParticleSystem>(confetti);
  ParticleSettings puff;
  // With no steady rate, the burst is the sole source of particles, and without looping the puff
  // does not start over.
  puff.rate = 0;
  puff.bursts = {{0.0f, 30, 1, 0.1f}};
  puff.looping = false;
  puff.lifetime = {0.8f, 1.2f};
  puff.speed = {0.5f, 1.5f};
  puff.size = {0.4f, 0.8f};
  puff.shape = EmitShape::Sphere;
  puff.startColor = {1, 1, 1, 0.8f};
  puff.sizeOverLife = LifeCurve::Linear(0.5f, 1.5f);
  Node* puffNode = scene.CreateNode("Puff");
  puffNode->SetPosition({-3.0f, 0.6f, 2.5f});
  puffNode->AddComponent<ParticleSystem>(puff);

  // A skinned arm: a bar bent by its second bone.
  auto arm = primitives::Box({0.25f, 2.0f, 0.25f});
  std::vector<BoneWeight> weights(arm->VertexCount());
  // The bar spans y -1 to 1: the upper half follows bone 1, the rest bone 0. Just the index is set
  // here; the weights keep BoneWeight's defaults.
  for (size_t i = 0; i < weights.size(); ++i) weights[i].index.x = arm->Vertices()[i].y > 0 ? 1 : 0;
  arm->SetBoneWeights(weights);
  // Identity fits both bones because Upper gets no offset of its own and so sits at the mesh
  // origin, the middle of the bar. Moving it would need a matching bind pose.
  const glm::mat4 bind[] = {glm::mat4(1.0f), glm::mat4(1.0f)};
  arm->SetBindPoses(bind);
  Node* armRoot = scene.CreateNode("Arm");
  armRoot->SetPosition({3.0f, 1.0f, 3.0f});
  Node* upper = scene.CreateNode("Upper", armRoot);
  upper->SetLocalEulerAngles({0, 0, 40});
  auto* skin = armRoot->AddComponent<SkinnedMeshRenderer>(arm, Material::Make({0.3f, 0.85f, 0.4f, 1}));
  // This order gives the vertex indices their meaning, 0 the root and 1 Upper, and must match the
  // order of the bind poses.
  skin->SetBones({Ref<Node>(armRoot), Ref<Node>(upper)});
  armRoot->AddComponent<BlobShadow>(0.5f);
}

}  // namespace

int main(int argc, char** argv) {
  std::string folder = "out/render";
  bool gl = true, gles = true;
  for (int i = 1; i < argc; ++i) {
    std::string arg = argv[i];
    // Both back ends start on, so a flag works by switching the other one off; any other argument
    // becomes the folder.
    if (arg == "--gl") gles = false;
    else if (arg == "--gles") gl = false;
    else folder = arg;
  }
  int failures = 0;
  for (GraphicsApi api : {GraphicsApi::Gl33, GraphicsApi::Gles30}) {
    if ((api == GraphicsApi::Gl33 && !gl) || (api == GraphicsApi::Gles30 && !gles)) continue;
    // A fresh scene per back end, so the second picture starts from the same state instead of 45
    // frames on.
    Scene scene;
    BuildScene(scene);
    WindowDesc desc;
    desc.api = api;
    std::string path = folder + (api == GraphicsApi::Gles30 ? "/sample-gles.png" : "/sample-gl.png");
    // Running several frames gives the particles time to appear. A failure is counted, not
    // returned at once, so the other back end still gets its turn.
    if (!RenderFramesToPng(scene, desc, 45, path)) ++failures;
  }
  return failures == 0 ? 0 : 1;
}
