#pragma once
// A level for vision and patrol tests: the character test scene with a LevelBase on its
// level node (so visions find the team lists), guards from the shipped template with their
// vision, drawn cone and alert mark, crowd figures of any team, walls, and a journal of what
// a vision reported.
#include <memory>
#include <string>
#include <vector>

#include <glm/gtc/quaternion.hpp>

#include "engine/physics/BoxCollider.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/MoveController.h"
#include "game/characters/PlayerMovementController.h"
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
  CustomEnemyVision* cone = nullptr;
  CustomEnemyVisionController* controller = nullptr;
  eng::Node* alert = nullptr;
};

class HazardsTest : public CharacterTest {
 protected:
  HazardsTest() { levelBase = level->AddComponent<LevelBase>(); }

  static glm::quat Yaw(float degrees) { return glm::angleAxis(glm::radians(degrees), glm::vec3(0, 1, 0)); }

  // A guard from the shipped template at `at`, turned `yaw` degrees from +z (90 faces +x),
  // seeing `fov` degrees wide and `distance` far, through walls unless a test says otherwise.
  // Its template carries the drawn cone and the alert mark. Owned by the level.
  Watcher Guard(const std::string& name, glm::vec3 at, float yaw = 0.0f, float fov = 90.0f, float distance = 6.0f) {
    Watcher w;
    w.figure = Make<EnemyCharacter, MoveController>(name, at, CharacterTeam::Enemy);
    w.figure.node->SetRotation(Yaw(yaw));
    w.guard = static_cast<EnemyCharacter*>(w.figure.character);
    w.vision = w.guard->GetCharacterVision();
    w.controller = w.guard->GetCustomEnemyVisionController();
    EXPECT_TRUE(w.vision && w.controller) << "the guard template has no vision";
    if (!w.vision || !w.controller) return w;
    w.vision->SetFovAngle(fov);
    w.vision->SetDistanceToAttack(distance);
    w.vision->SetSightBlockers({});
    w.cone = w.controller->GetCustomEnemyVision();
    w.alert = w.controller->AlertObject();
    levelBase->AddCharacter(*w.guard);
    return w;
  }

  // A crowd figure of `team` at `at`, facing +z, owned by the level.
  Figure Walker(const std::string& name, glm::vec3 at, CharacterTeam team = CharacterTeam::Player) {
    Figure f = Make<CustomCharacter, PlayerMovementController>(name, at, team);
    levelBase->AddCharacter(*f.character);
    return f;
  }

  // The cone's look: red while targeting, yellow while searching.
  static bool LooksRed(const VisionBase& cone) {
    auto* renderer = cone.MeshRenderer();
    auto material = renderer ? renderer->SharedMaterial() : nullptr;
    return material && material->Color().r > 0.9f && material->Color().g < 0.4f;
  }
  static bool LooksYellow(const VisionBase& cone) {
    auto* renderer = cone.MeshRenderer();
    auto material = renderer ? renderer->SharedMaterial() : nullptr;
    return material && material->Color().r > 0.9f && material->Color().g > 0.7f && material->Color().b < 0.5f;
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
  std::vector<std::string> journal;

 private:
  std::vector<eng::Subscription> _subscriptions;
};

}  // namespace game::testing
