// The finish line in a real level: members that reach it are counted and leave the crowd,
// the level is won when the crowd is empty, and the container's show runs after the delay.
#include <string>
#include <vector>

#include "engine/physics/BoxCollider.h"
#include "engine/platform/Log.h"
#include "game/levels/LevelBase.h"
#include "game/triggers/FinishCelebration.h"
#include "game/triggers/FinishContainer.h"
#include "game/triggers/FinishTrigger.h"
#include "tests/game/crowd/CrowdTestWorld.h"

namespace game::testing {
namespace {

// Builds a finish line by hand and teleports crowd members into it to see how the level ends. Each
// test makes the crowd and the characters first and calls MakeLevel last, because initializing the
// level takes in what is already there. The level's verdict arrives through an event and is kept
// as text in results, while the container shows how many arrived and whether its delayed show has
// run.
class FinishTriggerTest : public CrowdTest {
 protected:
  // A level around the crowd and the characters, with a finish 2 units deep at z = 20.
  void MakeLevel() {
    levelBase = level->AddComponent<LevelBase>();
    levelBase->SetContent(crowd, nullptr);
    eng::Node* node = world.CreateNode("Finish", level);
    node->SetPosition({0, 1, 20});
    auto* box = node->AddComponent<eng::BoxCollider>();
    box->SetSize({6, 2, 2});
    box->SetTrigger(true);
    finish = node->AddComponent<FinishTrigger>();
    container = node->AddComponent<FinishContainer>();
    finish->SetFinishContainer(container);
    // Half a second is 25 steps of 0.02 s; the waits in the tests are chosen around this.
    finish->SetRunDelay(0.5f);
    confetti = world.CreateNode("Confetti", node);
    confetti->SetActive(false);
    barrier = world.CreateNode("Barrier", node);
    // The lists describe the state before the win: what is in enabledObjects is on and gets
    // switched off, what is in disabledObjects is off and gets switched on.
    finish->AvailableObjects().enabledObjects.emplace_back(barrier);
    finish->AvailableObjects().disabledObjects.emplace_back(confetti);
    // Joins verdict and type in one string, such as "won:win", so one comparison checks the order,
    // the number and the content of the results.
    levelFinished = levelBase->OnLevelFinished.Add([this](bool isWin, std::string type) {
      results.push_back(std::string(isWin ? "won:" : "lost:") + type);
    });
    eng::LogCapture quiet;  // no camera in this level
    levelBase->Initialize();
  }
  void Put(CustomCharacter* c, glm::vec3 at) { c->GetNode().SetPosition(at); }

  LevelBase* levelBase = nullptr;
  FinishTrigger* finish = nullptr;
  FinishContainer* container = nullptr;
  eng::Node* confetti = nullptr;
  eng::Node* barrier = nullptr;
  std::vector<std::string> results;
  eng::Subscription levelFinished;
};

TEST_F(FinishTriggerTest, MembersThatFinishWinTheLevelAndTheShowRunsAfterTheDelay) {
  MakeCrowd({0, 0.5f, 0});
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-0.5f, 0, 0}, CharacterTeam::Player);
  MakeCharacter("Free", {3, 0, 20}, CharacterTeam::None);  // stands in the finish
  MakeLevel();
  Steps(2);
  ASSERT_EQ(crowd->MembersCount(), 2);
  EXPECT_EQ(levelBase->FinishedCharactersCount(), 0);  // a free character is not counted

  Put(a, {0, 0, 20});
  Steps(2);
  EXPECT_TRUE(a->IsFinished());
  EXPECT_FALSE(crowd->HasEntity(*a));
  EXPECT_EQ(levelBase->FinishedCharactersCount(), 1);
  EXPECT_EQ(container->CollectCount(), 1);
  // One member is still in the crowd, so there is no verdict yet.
  EXPECT_TRUE(results.empty());

  // The last member leaves, the crowd is empty, and the level is won. The barrier and the confetti
  // switch at once, but the show has to wait.
  Put(b, {0.5f, 0, 20});
  Steps(2);
  EXPECT_EQ(levelBase->FinishedCharactersCount(), 2);
  EXPECT_EQ(results, (std::vector<std::string>{"won:win"}));
  EXPECT_FALSE(barrier->ActiveSelf());
  EXPECT_TRUE(confetti->ActiveSelf());
  EXPECT_FALSE(container->HasRun());
  Steps(20);  // 0.4 s
  EXPECT_FALSE(container->HasRun());
  // At most 22 steps, 0.44 s, have passed since the win, so the show is still waiting. Ten more
  // bring it to at least 30 steps, 0.6 s, past the delay of 0.5 s.
  Steps(10);
  EXPECT_TRUE(container->HasRun());
}

TEST_F(FinishTriggerTest, ALostLevelLeavesTheFinishAsItIs) {
  MakeCrowd({0, 0.5f, 0});
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  MakeLevel();
  Steps(2);
  // Killing the only member loses the level inside this call; the verdict is read without a step
  // in between.
  a->GetHealthComponent()->ForceKill();
  EXPECT_EQ(results, (std::vector<std::string>{"lost:default_lose"}));
  // 1.2 s, more than twice the delay, so a show started by mistake would have run.
  Steps(60);
  EXPECT_TRUE(barrier->ActiveSelf());
  EXPECT_FALSE(confetti->ActiveSelf());
  EXPECT_FALSE(container->HasRun());
}

TEST_F(FinishTriggerTest, DisposingTheLevelCancelsAShowStillWaiting) {
  MakeCrowd({0, 0.5f, 0});
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  MakeLevel();
  Steps(2);
  Put(a, {0, 0, 20});
  Steps(2);
  ASSERT_EQ(results, (std::vector<std::string>{"won:win"}));
  // The win is at most two steps old, so the show is still pending when the level is disposed.
  levelBase->Dispose();
  Steps(60);
  EXPECT_FALSE(container->HasRun());
}

TEST_F(FinishTriggerTest, EachFinishedMemberCheersOnItsOwnSpotUnderTheArch) {
  MakeCrowd({0, 0.5f, 0});
  auto* a = MakeCharacter("A", {0.5f, 0, 0}, CharacterTeam::Player);
  auto* b = MakeCharacter("B", {-0.5f, 0, 0}, CharacterTeam::Player);
  MakeLevel();
  auto* celebration = finish->GetNode().AddComponent<FinishCelebration>();
  Steps(2);
  Put(a, {2, 0, 20});
  Steps(2);
  Put(b, {-2, 0, 20});
  Steps(2);
  ASSERT_EQ(celebration->CelebrantCount(), 2);
  Steps(60);  // past the run to the spots
  std::vector<glm::vec3> spots;
  for (size_t i = 0; i < finish->GetNode().ChildCount(); ++i) {
    eng::Node* child = finish->GetNode().Child(i);
    if (child->Name() == "Celebrant") spots.push_back(child->LocalPosition());
  }
  ASSERT_EQ(spots.size(), 2u);
  EXPECT_GT(glm::distance(glm::vec2(spots[0].x, spots[0].z), glm::vec2(spots[1].x, spots[1].z)), 0.5f);
  for (const glm::vec3& p : spots) EXPECT_LT(std::abs(p.x), 1.0f);  // a small crowd stands in the middle
}

TEST_F(FinishTriggerTest, TheFormationFillsFromTheMiddleWithoutSharedSpotsUntilFull) {
  MakeCrowd({0, 0.5f, 0});
  MakeLevel();
  auto* celebration = finish->GetNode().AddComponent<FinishCelebration>();
  std::vector<glm::vec3> seen;
  glm::vec3 spot;
  int index = 0;
  while (celebration->Slot(index, spot)) {
    for (const glm::vec3& other : seen) EXPECT_GT(glm::distance(spot, other), 0.3f) << "spot " << index;
    EXPECT_LE(std::abs(spot.x), 3.0f + 0.01f) << "spot " << index;  // inside the default 6 m width
    seen.push_back(spot);
    ++index;
  }
  ASSERT_GT(index, 8);
  EXPECT_LE(std::abs(seen[0].x), 0.4f + 1e-4f);  // the first spot is the middle one (half a spot off in an even row)
  EXPECT_FALSE(celebration->Slot(-1, spot));
}

}  // namespace
}  // namespace game::testing
