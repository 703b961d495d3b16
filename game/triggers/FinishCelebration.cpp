#include "game/triggers/FinishCelebration.h"

#include <algorithm>
#include <cmath>
#include <string>

#include <glm/gtc/quaternion.hpp>

#include "engine/content/TypeRegistry.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/render/PrimitiveMeshes.h"
#include "engine/scene/Node.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraController.h"
#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"

namespace game {

ENG_COMPONENT(FinishCelebration);

namespace {
constexpr float Pi = 3.14159265f;
}

void FinishCelebration::Describe(eng::Fields& f) {
  f("_bodyColor", _bodyColor);
  f("_headColor", _headColor);
  f("_width", _width);
  f("_spacing", _spacing);
  f("_rows", _rows);
  f("_runTime", _runTime);
  f("_hopHeight", _hopHeight);
  f("_hopRate", _hopRate);
  f("_cameraType", _cameraType);
}

void FinishCelebration::OnFirstFrame() {
  LevelBase* level = GetNode().GetComponentInParent<LevelBase>();
  if (!level)
    if (LevelsManager* manager = LevelsManager::TryGetInstance()) level = manager->CurrentLevel();
  if (!level || _level.Get() == level) return;
  _levelFinished = level->OnLevelFinished.Add([this](bool isWin, std::string) { OnLevelFinished(isWin); });
  _level = level;
}

bool FinishCelebration::Slot(int index, glm::vec3& local) const {
  if (index < 0) return false;
  int wide = std::max(1, static_cast<int>(std::floor(_width / _spacing)) + 1);
  for (int row = 0; row < std::max(_rows, 1); ++row) {
    // Alternate rows stand in the gaps of the row before, one spot shorter, so heads behind
    // show between those in front.
    int count = row % 2 ? std::max(wide - 1, 1) : wide;
    if (index >= count) {
      index -= count;
      continue;
    }
    // Fill the row from the middle outwards, so a small crowd stands together in the centre:
    // the spots by distance from the middle, the left one first.
    std::vector<int> order(count);
    for (int c = 0; c < count; ++c) order[c] = c;
    float half = (count - 1) * 0.5f;
    std::stable_sort(order.begin(), order.end(),
                     [half](int a, int b) { return std::abs(a - half) < std::abs(b - half) - 1e-4f; });
    local = glm::vec3((order[index] - half) * _spacing, 0.0f, 0.2f + row * _spacing);
    return true;
  }
  return false;
}

eng::Node* FinishCelebration::MakeFigure() {
  eng::Scene& scene = GetScene();
  eng::Node* root = scene.CreateNode("Celebrant", &GetNode());
  static std::shared_ptr<eng::Mesh> body = eng::primitives::Capsule(0.2f, 0.62f, 10, 3);
  static std::shared_ptr<eng::Mesh> head = eng::primitives::Sphere(0.22f, 10, 6);
  static std::shared_ptr<eng::Mesh> arm = eng::primitives::Box({0.09f, 0.38f, 0.09f});
  auto bodyMaterial = eng::Material::Make(_bodyColor.ToVec4(), eng::Shading::Lit, "CelebrantBody");
  auto headMaterial = eng::Material::Make(_headColor.ToVec4(), eng::Shading::Lit, "CelebrantHead");
  eng::Node* torso = scene.CreateNode("Body", root);
  torso->SetLocalPosition({0, 0.42f, 0});
  torso->AddComponent<eng::MeshRenderer>(body, bodyMaterial);
  torso->SetActive(true);
  eng::Node* face = scene.CreateNode("Head", root);
  face->SetLocalPosition({0, 0.95f, 0});
  face->AddComponent<eng::MeshRenderer>(head, headMaterial);
  face->SetActive(true);
  for (float side : {-1.0f, 1.0f}) {
    eng::Node* a = scene.CreateNode(side < 0 ? "ArmLeft" : "ArmRight", root);
    // Arms up in a V: the cheer.
    a->SetLocalPosition({side * 0.28f, 0.86f, 0});
    a->SetLocalEulerAngles({0, 0, side * -28.0f});
    a->AddComponent<eng::MeshRenderer>(arm, bodyMaterial);
    a->SetActive(true);
  }
  root->SetActive(true);
  return root;
}

void FinishCelebration::AddCelebrant(const glm::vec3& worldFrom) {
  glm::vec3 to;
  if (!Slot(CelebrantCount(), to)) return;  // the formation is full: the rest join unseen
  Celebrant c;
  c.node = MakeFigure();
  c.from = GetNode().InverseTransformPoint(worldFrom);
  c.from.y = 0.0f;
  c.to = to;
  c.phase = std::fmod(CelebrantCount() * 0.37f, 1.0f);
  c.node->SetLocalPosition(c.from);
  _celebrants.push_back(c);
}

void FinishCelebration::OnFrame() {
  float dt = GetScene().GetClock().deltaTime;
  for (Celebrant& c : _celebrants) {
    eng::Node* node = c.node.Get();
    if (!node) continue;
    c.age += dt;
    float run = _runTime > 0.0f ? std::min(c.age / _runTime, 1.0f) : 1.0f;
    float eased = run * run * (3.0f - 2.0f * run);
    glm::vec3 p = c.from + (c.to - c.from) * eased;
    if (run >= 1.0f) p.y = _hopHeight * std::abs(std::sin(Pi * (_hopRate * (c.age - _runTime) + c.phase)));
    node->SetLocalPosition(p);
    // Run facing the spot, then turn to face back down the way (to the camera) and sway.
    float yaw = run < 1.0f ? glm::degrees(std::atan2(c.to.x - c.from.x, c.to.z - c.from.z))
                           : 180.0f + 12.0f * std::sin(2.0f * Pi * (0.5f * c.age + c.phase));
    node->SetLocalEulerAngles({0, yaw, 0});
  }
}

void FinishCelebration::OnLevelFinished(bool isWin) {
  if (!isWin) return;
  LevelBase* level = _level.Get();
  CameraController* camera = level ? level->GetCameraController() : nullptr;
  if (!camera) return;
  // The emptied crowd is no longer worth watching: settle over the party instead. The target
  // goes after the switch, which starts from wherever the camera is then.
  if (!_cameraType.empty()) camera->SetNewCameraInfo(_cameraType);  // an unknown name is ignored
  camera->SetCurrentTarget(&GetNode());
}

}  // namespace game
