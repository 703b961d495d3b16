#pragma once
// A crowd level with a LevelBase for hazard tests: box-shaped hazard zones placed in code,
// and the crowd's recording services (sounds, haptics).
#include <string>

#include "engine/physics/BoxCollider.h"
#include "game/levels/LevelBase.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {

class ObstacleZonesTest : public CrowdTest {
 protected:
  // A trigger zone of type T at `at`, 2 units wide, under the level.
  template <class T>
  T* Zone(const std::string& name, glm::vec3 at, eng::Node* parent = nullptr) {
    eng::Node* node = world.CreateNode(name, parent ? parent : level);
    node->SetPosition(at);
    auto* box = node->AddComponent<eng::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    T* placed = node->AddComponent<T>();
    placed->SetTriggerCollider(box);
    return placed;
  }

  // The level's root component over the crowd and every character made so far.
  LevelBase* MakeLevelBase() {
    levelBase = level->AddComponent<LevelBase>();
    levelBase->SetContent(crowd, nullptr);
    return levelBase;
  }
  void InitializeLevelBase() {
    eng::LogCapture quiet;  // no camera in these levels
    levelBase->Initialize();
  }

  void Put(CharacterBase* c, glm::vec3 at) { c->GetNode().SetPosition(at); }
  // Steps until `seconds` of game time have passed.
  void Wait(float seconds) { Steps(static_cast<int>(seconds / Step + 0.5f)); }

  LevelBase* levelBase = nullptr;
};

}  // namespace game::testing
