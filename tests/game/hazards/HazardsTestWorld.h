#pragma once
// A level for vision and patrol tests: the character test scene with a LevelBase on its
// level node (so visions find the team lists), guards that see through a CharacterVision and
// may carry a drawn cone and an alert mark, crowd members and free characters, walls, and a
// journal of what a vision reported.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/MoveController.h"
#include "game/hazards/CharacterVision.h"
#include "game/hazards/CustomEnemyVision.h"
#include "game/hazards/CustomEnemyVisionController.h"
#include "game/levels/LevelBase.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {

// A guard and the vision parts tests reach for.
struct Watcher {
  Figure figure;
  EnemyCharacter* guard = nullptr;
  CharacterVision* vision = nullptr;
  CustomEnemyVision* cone = nullptr;  // only when asked for
  CustomEnemyVisionController* controller = nullptr;
  eng::Node* alert = nullptr;
};

class HazardsTest : public CharacterTest {
 protected:
  HazardsTest() {
    levelBase = level->AddComponent<LevelBase>();
    searchLook = eng::Material::Make({1, 0.85f, 0.2f, 0.4f}, eng::Shading::Unlit, "Search");
    alertLook = eng::Material::Make({1, 0.2f, 0.2f, 0.45f}, eng::Shading::Unlit, "Alert");
  }

  static glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

  // A guard at `at` turned `yaw` degrees from +z (90 faces +x), seeing `fov` degrees wide and
  // `distance` far, with a drawn cone and an alert mark when `withCone`. Owned by the level.
  Watcher Guard(const std::string& name, glm::vec3 at, float yaw = 0.0f, float fov = 90.0f, float distance = 6.0f,
                bool withCone = false) {
    Watcher w;
    w.figure = Make<EnemyCharacter, MoveController>(name, at, CharacterTeam::Enemy);
    w.figure.node->SetRotation(Yaw(yaw));
    w.guard = static_cast<EnemyCharacter*>(w.figure.character);
    w.vision = w.figure.node->AddComponent<CharacterVision>();
    w.vision->SetCharacter(w.guard);
    w.vision->SetFovAngle(fov);
    w.vision->SetDistanceToAttack(distance);
    w.guard->SetCharacterVision(w.vision);
    if (withCone) {
      eng::Node* coneNode = world.CreateNode(name + " Cone", w.figure.node);
      auto* renderer = coneNode->AddComponent<eng::MeshRenderer>();
      w.cone = coneNode->AddComponent<CustomEnemyVision>();
      w.cone->SetTarget(w.figure.hips);
      w.cone->SetMeshRenderer(renderer);
      w.cone->SetCharacterVision(w.vision);
      w.cone->SetObstacleMask({"Default"});
      w.cone->SetGroundMask({"Ground"});
      w.cone->SetPositionOffset({0, 0.04f, 0});
      w.cone->SetMaterials(searchLook, alertLook);
      w.alert = world.CreateNode(name + " Alert", w.figure.node);
      w.alert->SetLocalPosition({0, 1.9f, 0});
      w.controller = w.figure.node->AddComponent<CustomEnemyVisionController>();
      w.controller->SetLinks(w.cone, w.vision, w.alert);
      w.guard->SetCustomEnemyVisionController(w.controller);
    }
    levelBase->AddCharacter(*w.guard);
    return w;
  }

  // A character of `team` at `at`, facing +z, owned by the level.
  Figure Walker(const std::string& name, glm::vec3 at, CharacterTeam team = CharacterTeam::Player) {
    Figure f = Make<CustomCharacter, MoveController>(name, at, team);
    levelBase->AddCharacter(*f.character);
    return f;
  }

  // A wall on the "Default" layer, `size` big, centred at `at`.
  eng::Node* Wall(glm::vec3 at, glm::vec3 size) {
    eng::Node* wall = world.CreateNode("Wall", level);
    wall->SetPosition(at);
    wall->AddComponent<eng::BoxCollider>()->SetSize(size);
    return wall;
  }

  // Writes "found:<name>", "lost:<name>", "on", "off" as the vision reports them.
  void Journal(CharacterVision& vision) {
    _subscriptions.push_back(vision.OnTargetFound.Add([this](CharacterBase& c) { journal.push_back("found:" + c.GetNode().Name()); }));
    _subscriptions.push_back(vision.OnTargetLost.Add([this](CharacterBase& c) { journal.push_back("lost:" + c.GetNode().Name()); }));
    _subscriptions.push_back(vision.OnSwitchTargeting.Add([this](bool on) { journal.push_back(on ? "on" : "off"); }));
  }

  LevelBase* levelBase = nullptr;
  std::shared_ptr<eng::Material> searchLook;
  std::shared_ptr<eng::Material> alertLook;
  std::vector<std::string> journal;

 private:
  std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game::testing
