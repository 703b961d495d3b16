// The sounds a shipped level carries: the finish calls the crowd in, louder as it comes closer,
// and falls silent when the crowd runs under the arch.
#include <gtest/gtest.h>

#include "game/levels/LevelBase.h"
#include "game/levels/LevelsManager.h"
#include "game/services/Sound3dSfxSource.h"
#include "game/services/SoundManager.h"
#include "game/triggers/FinishContainer.h"
#include "tests/integration/GameRun.h"

namespace game::testing {
namespace {

using LevelSoundTest = GameRunTest;

TEST_F(LevelSoundTest, TheFinishBeaconIsLouderAsTheCrowdComesCloserAndStopsAtTheRun) {
  GameRun run(1);
  run.world->Step(3);  // the beacon starts on the frame after its first
  LevelBase* level = LevelsManager::Instance().CurrentLevel();
  ASSERT_NE(level, nullptr);
  eng::Node* beacon = level->GetNode().FindChild("Finish/Beacon");
  ASSERT_NE(beacon, nullptr);
  auto* sound = beacon->GetComponent<Sound3dSfxSource>();
  ASSERT_NE(sound, nullptr);
  ASSERT_NE(sound->Unit(), nullptr);
  EXPECT_FLOAT_EQ(sound->Size(), 14.0f);
  // The crowd waits at the start, far beyond the radius.
  EXPECT_EQ(sound->Volume(), 0.0f);

  // The crowd stands still in the menu: bring the finish to it instead.
  eng::Node* crowd = level->CrowdMainPoint();
  ASSERT_NE(crowd, nullptr);
  for (float distance : {10.5f, 7.0f, 3.5f}) {
    SCOPED_TRACE(distance);
    beacon->SetPosition(crowd->Position() + glm::vec3(0.0f, 0.0f, distance));
    run.world->Step(1);
    EXPECT_NEAR(sound->Volume(), 1.0f - distance / 14.0f, 1e-3f);
    EXPECT_NEAR(sound->Unit()->AudioSource()->Volume(), sound->Volume(), 1e-6f);
  }

  level->GetNode().FindChild("Finish")->GetComponent<FinishContainer>()->Run();
  EXPECT_EQ(sound->Unit(), nullptr);
  for (const auto& unit : SoundManager::Instance().Pool().SfxUnits()) {
    const bool beaconPlays = unit->IsPlaying() && unit->Name() == "finish_beacon";
    EXPECT_FALSE(beaconPlays);
  }
}

}  // namespace
}  // namespace game::testing
