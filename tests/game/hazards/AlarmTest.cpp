// Camera alarms and checkpoint restores: a beam raises the level's alarm once, sets the
// finish type, plays the sirens and drops guards that are not filed in the team lists; a
// restore stops a running alarm and puts zones, mines and switches back as they were.
#include <string>
#include <vector>

#include "engine/content/Resources.h"
#include "engine/content/Template.h"
#include "engine/physics/Collider.h"
#include "engine/render/MaterialAsset.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/EnemyCharacter.h"
#include "game/characters/MoveController.h"
#include "game/hazards/AlarmController.h"
#include "game/hazards/AlarmObject.h"
#include "game/hazards/AlarmTrigger.h"
#include "game/hazards/DamageTrigger.h"
#include "game/hazards/DeactivateObstacle.h"
#include "game/hazards/Mine.h"
#include "tests/game/hazards/ObstacleZonesTestWorld.h"

namespace game::testing {
namespace {

// The ray's colours before and after an alarm. They differ, so comparing the ray with them shows
// which state the beam is in.
const eng::Color Calm{1, 1, 0, 0.3f};
const eng::Color Alarmed{1, 0, 0, 0.5f};

// The tests build in a fixed order: the crowd and its characters, then the level with its zones,
// then InitializeLevelBase, then two steps before the first check. Characters start well away from
// the beam at z 10, and a test sets a hazard off by putting one of them at its position.
class AlarmTest : public ObstacleZonesTest {
 protected:
  // A level with its alarm (dropping the shipped guard), one siren and a camera beam with
  // `drops` drop points 3 units up.
  void MakeAlarmLevel(int drops) {
    // Comes first because everything below hangs under `level` or is handed to `levelBase`.
    MakeLevelBase();
    guardTemplate = eng::Resources::Load<eng::Template>("Characters/Guard.prefab");
    ASSERT_TRUE(guardTemplate);
    alarm = world.CreateNode("Alarm", level)->AddComponent<AlarmController>();
    alarm->SetEnemyTemplate(guardTemplate.Get());
    levelBase->SetAlarmController(alarm);
    siren = world.CreateNode("Siren", level)->AddComponent<AlarmObject>();
    siren->SetAlarmSound("siren");
    camera = Zone<AlarmTrigger>("Camera", {0, 1, 10});
    eng::Node* dropRoot = world.CreateNode("Drops", level);
    // Two drops stand at x -2 and 0, at z 14, four units behind the beam. With 0 drops the root
    // stays without children, and the alarm has nowhere to drop a guard.
    for (int i = 0; i < drops; ++i)
      world.CreateNode("Drop" + std::to_string(i), dropRoot)->SetPosition({-2.0f + 2.0f * i, 3, 14});
    ray = world.CreateNode("Ray", &camera->GetNode())->AddComponent<eng::MeshRenderer>();
    camera->SetContent(dropRoot, ray, Calm, Alarmed);
  }
  // Converts the material's vector back to a Color so that it can be compared with Calm and
  // Alarmed directly.
  eng::Color RayColor() { return eng::Color::FromVec4(ray->Material().Color()); }

  eng::Ref<eng::Template> guardTemplate;
  AlarmController* alarm = nullptr;
  AlarmObject* siren = nullptr;
  AlarmTrigger* camera = nullptr;
  eng::MeshRenderer* ray = nullptr;
};

TEST_F(AlarmTest, ACrowdMemberInTheBeamRaisesTheAlarmOnceAndGuardsDropIn) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-10, 0, 0}, CharacterTeam::Player);
  auto* free = MakeCharacter("Free", {20, 0, 0}, CharacterTeam::None);
  MakeAlarmLevel(2);
  InitializeLevelBase();
  Steps(2);
  EXPECT_EQ(RayColor(), Calm);
  // The count and the enemy list are held by value from before the alarm: the count must grow by
  // the two guards while the list must stay equal.
  const size_t before = levelBase->Characters().size();
  const auto guardsBefore = levelBase->TeamOf(CharacterTeam::Enemy);

  Put(free, {0, 0, 10});  // only crowd members set it off
  Steps(2);
  EXPECT_TRUE(camera->CanAlarm());
  // Forgets whatever was played so far, so the comparison below sees the sounds of the alarm
  // alone.
  sounds.clear();
  Put(a, {0, 0, 10});
  Steps(2);
  EXPECT_FALSE(camera->CanAlarm());
  EXPECT_EQ(RayColor(), Alarmed);
  EXPECT_EQ(levelBase->FinishType(), "camera_lose");
  EXPECT_TRUE(siren->IsPlaying());
  EXPECT_EQ(sounds, (std::vector<std::string>{"siren"})) << "the beam itself plays no entry sound";
  // Fatal on a mismatch, because the first entry is read further down.
  ASSERT_EQ(alarm->CreatedSpecCharacters().size(), 2u);
  EXPECT_EQ(levelBase->Characters().size(), before + 2);
  // Documented as it stands: the dropped guards are not filed in the team lists.
  EXPECT_EQ(levelBase->TeamOf(CharacterTeam::Enemy), guardsBefore);
  EnemyCharacter* dropped = alarm->CreatedSpecCharacters()[0].Get();
  ASSERT_NE(dropped, nullptr);
  EXPECT_EQ(dropped->GetCharacterTeam(), CharacterTeam::Enemy);
  // The beam's collider stays on after the alarm, so the second member below really enters it, and
  // the unchanged count shows that the alarm is raised once.
  EXPECT_TRUE(camera->TriggerCollider()->Enabled());

  Put(b, {0.5f, 0, 10});
  Steps(2);
  EXPECT_EQ(alarm->CreatedSpecCharacters().size(), 2u) << "a second member changes nothing";

  // They fall with their legs held, and walk again once landed.
  EXPECT_FALSE(dropped->GetMoveController()->Enabled());
  // Gives the guards time for the fall of three units before their height and their legs are
  // checked.
  Steps(60);
  EXPECT_LT(dropped->GetNode().Position().y, 0.1f);
  for (const auto& guard : alarm->CreatedSpecCharacters()) EXPECT_TRUE(guard->GetMoveController()->Enabled());
}

TEST_F(AlarmTest, ALevelWonAfterACameraAlarmReportsCameraLose) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  MakeAlarmLevel(0);
  InitializeLevelBase();
  std::vector<std::string> results;
  // Joins the result and the finish type in one string, so a single comparison covers both and
  // also proves that the event came once. `results` is declared first and so outlives the handler
  // that writes to it.
  eng::Subscription heard = levelBase->OnLevelFinished.Add(
      [&](bool isWin, std::string type) { results.push_back((isWin ? "won:" : "lost:") + type); });
  Steps(2);
  Put(a, {0, 0, 10});
  Steps(2);
  // No drop points: the finish type and the sirens still.
  EXPECT_TRUE(alarm->CreatedSpecCharacters().empty());
  EXPECT_TRUE(siren->IsPlaying());
  // Finished as a win on purpose: the type set by the alarm is reported unchanged beside it.
  levelBase->FinishLevel(true);
  // Kept as documented: analytics readers may rely on it.
  EXPECT_EQ(results, (std::vector<std::string>{"won:camera_lose"}));
}

TEST_F(AlarmTest, ARestoreStopsARunningAlarmAndPutsTheHazardsBack) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-10, 0, 0}, CharacterTeam::Player);
  MakeAlarmLevel(2);
  // The beam, laser, switch and mine lie ten units apart along z, from 10 to 40, so a character
  // can be put into one at a time.
  DamageTrigger* laser = Zone<DamageTrigger>("Laser", {0, 1, 20});
  auto* button = Zone<DeactivateObstacle>("Switch", {0, 1, 30});
  auto live = std::make_shared<eng::MaterialAsset>();
  auto dead = std::make_shared<eng::MaterialAsset>();
  auto* wire = world.CreateNode("Wire", &button->GetNode())->AddComponent<eng::MeshRenderer>();
  button->SetWires({eng::Ref<eng::MeshRenderer>(wire)}, live.get(), dead.get());
  // Pressing the switch turns the laser's collider off, which gives the restore something to turn
  // back on.
  button->SetObstacle(laser);
  Mine* mine = Zone<Mine>("Mine", {0, 1, 40});
  // Shorter than the wait of 0.5 below, so the mine has gone off by the time it is checked.
  mine->SetExplosionDelay(0.3f);
  DamageInfo blast;
  blast.Damage = 100.0f;
  mine->SetDamageInfo(blast);
  auto member = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
  ASSERT_TRUE(member);
  // The restore has to make a new member for the one killed by the mine, and these are the
  // templates it can use.
  levelBase->SetCharacterTemplates(member.Get(), member.Get());
  InitializeLevelBase();
  Steps(2);
  // Counted right at the checkpoint, before the two guards drop in, as the base for the count
  // after the restore.
  const size_t characters = levelBase->Characters().size();
  levelBase->SaveCheckpointData();

  // After the checkpoint: the alarm, the switch pressed, the mine blown.
  Put(a, {0, 0, 10});
  Steps(2);
  ASSERT_EQ(alarm->CreatedSpecCharacters().size(), 2u);
  Put(a, {0, 0, 30});
  Steps(2);
  ASSERT_FALSE(laser->TriggerCollider()->Enabled());
  // B is sent to the mine, since A is needed alive at the end to raise the alarm a second time.
  Put(b, {0, 0, 40});
  Wait(0.5f);
  ASSERT_FALSE(mine->GetNode().ActiveSelf());
  // Taken while the guard still exists. A Ref turns false once its object is destroyed, which a
  // raw pointer could not show.
  eng::Ref<EnemyCharacter> dropped(alarm->CreatedSpecCharacters()[0].Get());

  levelBase->ApplyCheckpointData();
  Steps(2);
  EXPECT_FALSE(siren->IsPlaying());
  EXPECT_FALSE(alarm->IsAlarmPlaying());
  EXPECT_TRUE(alarm->CreatedSpecCharacters().empty());
  EXPECT_FALSE(dropped) << "the dropped guards are destroyed";
  // The two dropped guards no longer count. The new member is added to the number at the
  // checkpoint, so the total is one higher and not equal.
  EXPECT_EQ(levelBase->Characters().size(), characters + 1) << "only the member who died comes back";
  EXPECT_TRUE(camera->CanAlarm());
  EXPECT_EQ(RayColor(), Calm);
  EXPECT_EQ(levelBase->FinishType(), "camera_lose") << "the finish type stays until the level goes";
  EXPECT_TRUE(laser->TriggerCollider()->Enabled());
  EXPECT_FALSE(button->IsPressed());
  // Compares the material object itself, not its colour: the wire must be back on the very
  // material given as live.
  EXPECT_EQ(wire->SharedMaterial(), live->Get());
  EXPECT_TRUE(mine->GetNode().ActiveSelf());
  EXPECT_FALSE(mine->HasExploded());

  // The beam can raise the alarm again.
  Put(a, {10, 0, 0});
  // Steps with A outside the beam, so that putting it back at z 10 is a fresh entry.
  Steps(2);
  Put(a, {0, 0, 10});
  Steps(2);
  // Two and not four: the restore emptied the list, so only the guards of the second alarm are in
  // it.
  EXPECT_EQ(alarm->CreatedSpecCharacters().size(), 2u);
}

TEST_F(AlarmTest, ABeamInALevelWithoutAnAlarmSaysSoAndStaysArmed) {
  MakeCrowd({0, 0.5f, -50});
  auto* a = MakeCharacter("A", {10, 0, 0}, CharacterTeam::Player);
  // The level is built without MakeAlarmLevel, so no alarm controller is ever set on it. The beam
  // also gets no ray or drop points.
  MakeLevelBase();
  auto* beam = Zone<AlarmTrigger>("Camera", {0, 1, 10});
  InitializeLevelBase();
  Steps(2);
  eng::LogCapture log;
  Put(a, {0, 0, 10});
  Steps(2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "AlarmTrigger on 'Level/Camera': the level has no alarm controller"));
  // An alarm that could not be raised must leave no trace: the beam is not used up and the finish
  // type stays unset.
  EXPECT_TRUE(beam->CanAlarm());
  EXPECT_TRUE(levelBase->FinishType().empty());
}

}  // namespace
}  // namespace game::testing
