// The shipped hazard templates work as placed in a level.
#include "engine/content/Clone.h"
#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "game/hazards/AlarmController.h"
#include "game/hazards/AlarmObject.h"
#include "game/hazards/AlarmTrigger.h"
#include "game/hazards/DamageTrigger.h"
#include "game/hazards/DeactivateObstacle.h"
#include "game/hazards/Mine.h"
#include "tests/game/hazards/ObstacleZonesTestWorld.h"

namespace game::testing {
namespace {

using HazardTemplatesTest = ObstacleZonesTest;

TEST_F(HazardTemplatesTest, TheLaserBlinksAndTheSwitchTurnsItOff) {
  MakeCrowd({0, 0.5f, -50});
  auto* member = MakeCharacter("Member", {20, 0, 0}, CharacterTeam::Player);
  // The member starts 20 m off to the side, clear of both the switch at the origin and the gate at
  // z = 10, so nothing is pressed before the blinking has been checked.
  InitializeLevel({member});
  eng::Node* gate = Place("Hazards/LaserGate.prefab", {0, 0, 10});
  eng::Node* button = Place("Hazards/FloorSwitch.prefab", {0, 0, 0});
  ASSERT_TRUE(gate && button);
  auto* laser = gate->GetComponent<DamageTrigger>();
  auto* off = button->GetComponent<DeactivateObstacle>();
  ASSERT_TRUE(laser && off);
  // The two templates are placed separately, so the switch has to be told which obstacle it turns
  // off.
  off->SetObstacle(laser);
  eng::Node* beams = gate->FindChild("Beams");
  ASSERT_NE(beams, nullptr);
  Steps(2);
  EXPECT_TRUE(beams->ActiveSelf());
  // The extra 0.05 s carries over into the next wait: the checks fall at about one delay plus 0.05
  // s and two delays plus 0.05 s, each just past a toggle.
  Wait(laser->SwitchingDelay() + 0.05f);
  EXPECT_FALSE(beams->ActiveSelf());
  Wait(laser->SwitchingDelay());
  EXPECT_TRUE(beams->ActiveSelf());

  auto dead = eng::Resources::Load<eng::MaterialAsset>("Hazards/WireDead.mat");
  ASSERT_TRUE(dead);
  Put(member, {0, 0, 0});
  Steps(2);
  EXPECT_TRUE(off->IsPressed());
  // The beams had only just come on again, so finding them dark two steps later points to the
  // switch and not to the next blink.
  EXPECT_FALSE(beams->ActiveSelf());
  auto* wire = button->FindChild("Wires/Wire0")->GetComponent<eng::MeshRenderer>();
  EXPECT_EQ(wire->SharedMaterial(), dead->Get());
}

TEST_F(HazardTemplatesTest, TheMineShowsItsArmedLookAndBlowsUp) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {20, 0, 0}, CharacterTeam::Player);
  InitializeLevel({a});
  eng::Node* node = Place("Hazards/Mine.prefab", {0, 0, 0});
  ASSERT_TRUE(node);
  auto* mine = node->GetComponent<Mine>();
  Steps(2);
  EXPECT_TRUE(node->FindChild("Idle")->ActiveSelf());
  EXPECT_FALSE(node->FindChild("Armed")->ActiveSelf());
  Put(a, {0.3f, 0, 0});
  Steps(2);
  EXPECT_TRUE(node->FindChild("Armed")->ActiveSelf());
  // A mine ticks only when its delay is above the minimum, so this also requires the template's
  // countdown to be longer than that.
  EXPECT_EQ(sounds.back(), "mine_timer");
  // The test sets no delay of its own: the template's countdown has to run out within this wait.
  Wait(1.1f);
  EXPECT_TRUE(mine->HasExploded());
  EXPECT_FALSE(a->IsAlive());
  // The blast, then the killed member's sound.
  ASSERT_GE(sounds.size(), 2u);
  // Needs the size check above: size() is unsigned, so size() - 2 would wrap round on a shorter
  // list.
  EXPECT_EQ(sounds[sounds.size() - 2], "mine_explosion");
  EXPECT_EQ(sounds.back(), "death");
}

TEST_F(HazardTemplatesTest, TheCameraRaisesTheLevelsAlarmAndDropsTwoGuards) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {20, 0, 0}, CharacterTeam::Player);
  MakeLevelBase();
  eng::Node* cameraNode = Place("Hazards/AlarmCamera.prefab", {0, 0, 10});
  eng::Node* alarmNode = Place("Hazards/AlarmController.prefab", {0, 0, 0});
  ASSERT_TRUE(cameraNode && alarmNode);
  auto* alarm = alarmNode->GetComponent<AlarmController>();
  // Only the level is handed the alarm here, before it is initialized; the test makes no link
  // between the camera and the alarm.
  levelBase->SetAlarmController(alarm);
  InitializeLevelBase();
  Steps(2);
  Put(a, {0, 0, 10});
  Steps(2);
  EXPECT_EQ(levelBase->FinishType(), "camera_lose");
  EXPECT_EQ(alarm->CreatedSpecCharacters().size(), 2u);
  EXPECT_TRUE(cameraNode->FindChild("Siren")->GetComponent<AlarmObject>()->IsPlaying());
  EXPECT_EQ(sounds.back(), "siren");
}

}  // namespace
}  // namespace game::testing
