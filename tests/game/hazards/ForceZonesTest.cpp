// The force zones throw their victim's ragdoll: up out of a lift, along a boxing glove's punch.
#include "engine/physics/BoxCollider.h"
#include "game/hazards/DamageTrigger.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

// Kills two figures with force zones and reads the velocity of their hips to see which way each
// was thrown. Both stand inside their zones from the start, so initializing them and stepping two
// frames is enough.
class ForceZonesTest : public CharacterTest {
 protected:
  template <class T>
  T* Zone(glm::vec3 at) {
    eng::Node* node = world.CreateNode("Zone", level);
    node->SetPosition(at);
    auto* box = node->AddComponent<eng::BoxCollider>();
    box->SetSize({2, 2, 2});
    box->SetTrigger(true);
    T* zone = node->AddComponent<T>();
    zone->SetTriggerCollider(box);
    zone->SetForce(3.0f);
    return zone;
  }
};

TEST_F(ForceZonesTest, TheVictimIsThrownUpOrAlongTheGlove) {
  Figure up = Make("Up", {0, 0, 0});
  Figure punched = Make("Punched", {0, 0, 10});
  Zone<DamageTriggerWithForce>({0, 1, 0});
  auto* glove = Zone<BoxingGlove>({0, 1, 10});
  // A quarter turn about y takes forward from +z to +x, so a sideways throw can't be mistaken for
  // the upward one.
  glove->GetNode().SetRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 1, 0)));  // forward +x
  up.character->Initialize();
  punched.character->Initialize();
  Steps(2);
  ASSERT_FALSE(up.character->IsAlive());
  ASSERT_FALSE(punched.character->IsAlive());
  // The threshold checks direction with a clear margin, not an exact speed.
  EXPECT_GT(up.hips->GetComponent<eng::RigidBody>()->Velocity().y, 1.0f);
  EXPECT_GT(punched.hips->GetComponent<eng::RigidBody>()->Velocity().x, 1.0f);
}

}  // namespace
}  // namespace game::testing
