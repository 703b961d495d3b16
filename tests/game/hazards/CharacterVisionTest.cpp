// A character's seeing: who is in its cone (team, life, angle, distance, walls), how long a
// target is held, and what it reports to combat and to the guard's cone and mark.
#include <string>
#include <vector>

#include "game/characters/HealthComponent.h"
#include "tests/game/hazards/HazardsTestWorld.h"

namespace game::testing {
namespace {

class CharacterVisionTest : public HazardsTest {
 protected:
  // Takes a character out of every search: no longer of a seen team, far away.
  void Retire(Figure& f) {
    f.character->SetCharacterTeam(CharacterTeam::None);
    f.node->SetPosition({500, 0, 500});
  }
};

TEST_F(CharacterVisionTest, AGuardSeesOnlyLivingCrowdMembersInsideItsCone) {
  struct Case {
    const char* name;
    glm::vec3 at;
    CharacterTeam team;
    bool dead;
    bool seen;
  };
  const Case cases[] = {
      {"a member ahead", {0, 0, 4}, CharacterTeam::Player, false, true},
      {"a member ahead to the side", {2.5f, 0, 3}, CharacterTeam::Player, false, true},
      {"a member past the edge of the cone", {4, 0, 2}, CharacterTeam::Player, false, false},
      {"a member behind", {0, 0, -3}, CharacterTeam::Player, false, false},
      {"a member too far away", {0, 0, 6.5f}, CharacterTeam::Player, false, false},
      {"a free character ahead", {0, 0, 4}, CharacterTeam::None, false, false},
      {"another guard ahead", {0, 0, 4}, CharacterTeam::Enemy, false, false},
      {"a dead member ahead", {0, 0, 4}, CharacterTeam::Player, true, false},
  };
  Watcher w = Guard("Guard", {0, 0, 0});
  Steps(2);
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Figure other = Walker("Other" + std::to_string(++row), c.at, c.team);
    if (c.dead) other.health->ForceKill();
    Steps(2);
    EXPECT_EQ(w.vision->CurrentTarget() == other.character, c.seen);
    EXPECT_EQ(w.vision->IsFoundTarget(), c.seen);
    Retire(other);
    Steps(2);
    EXPECT_EQ(w.vision->CurrentTarget(), nullptr);
  }
}

TEST_F(CharacterVisionTest, TheFirstInListOrderIsHeldUntilItLeavesTheConeOrDies) {
  Watcher w = Guard("Guard", {0, 0, 0});
  Figure first = Walker("First", {1, 0, 4});
  Figure second = Walker("Second", {-1, 0, 3});
  Journal(*w.vision);
  // The guard's combat chases whom it sees; held in place, the cone stays where it was put.
  w.figure.mover->SetActive(false);
  Steps(2);
  EXPECT_EQ(w.vision->CurrentTarget(), first.character);

  // Walking out of the cone lets it go; the other one is found on the next frame.
  first.node->SetPosition({0, 0, -4});
  Steps(1);
  EXPECT_EQ(w.vision->CurrentTarget(), nullptr);
  Steps(1);
  EXPECT_EQ(w.vision->CurrentTarget(), second.character);
  // Dying lets it go at once, from the death itself.
  second.health->ForceKill();
  EXPECT_EQ(w.vision->CurrentTarget(), nullptr);
  EXPECT_EQ(journal, (std::vector<std::string>{"on", "found:First", "off", "lost:First", "on", "found:Second", "off",
                                               "lost:Second"}));
}

TEST_F(CharacterVisionTest, WallsHideOnlyWhenTheirLayersBlockTheView) {
  struct Case {
    const char* name;
    std::vector<std::string> blockers;
    bool seen;
  };
  const Case cases[] = {{"a cone that looks through walls", {}, true},
                        {"a cone that walls block", {"Default"}, false},
                        {"a cone that only the ground blocks", {"Ground"}, true}};
  Wall({0, 1, 2.5f}, {3, 2, 0.4f});
  Figure hidden = Walker("Hidden", {0, 0, 4});
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Watcher w = Guard("Guard" + std::to_string(++row), {0, 0, 0});
    w.vision->SetSightBlockers(c.blockers);
    Steps(2);
    EXPECT_EQ(w.vision->CurrentTarget() == hidden.character, c.seen);
    w.guard->SetCharacterTeam(CharacterTeam::None);  // stops looking
    w.figure.node->SetPosition({500, 0, 500.0f + static_cast<float>(row) * 3});
    Steps(1);
  }
}

TEST_F(CharacterVisionTest, TheEnemyTeamFollowsTheOwnTeam) {
  EXPECT_EQ(CharacterVision::EnemyTeamOf(CharacterTeam::Player), CharacterTeam::Enemy);
  EXPECT_EQ(CharacterVision::EnemyTeamOf(CharacterTeam::Enemy), CharacterTeam::Player);
  EXPECT_EQ(CharacterVision::EnemyTeamOf(CharacterTeam::None), CharacterTeam::None);

  Watcher w = Guard("Guard", {0, 0, 0});
  Figure free = Walker("Free", {0, 0, 4}, CharacterTeam::None);
  free.node->SetRotation(Yaw(180));  // facing the guard
  // A free character looks for nobody, and nobody looks for it.
  auto* freeVision = free.node->AddComponent<CharacterVision>();
  freeVision->SetCharacter(free.character);
  freeVision->SetDistanceToAttack(8);
  freeVision->SetFovAngle(90);
  freeVision->Initialize();
  Steps(3);
  EXPECT_EQ(w.vision->CurrentTarget(), nullptr);
  EXPECT_EQ(freeVision->CurrentTarget(), nullptr);

  // Recruited into the crowd, it is seen and sees the guard from the next frame on.
  free.character->SetCharacterTeam(CharacterTeam::Player);
  Steps(1);
  EXPECT_EQ(w.vision->CurrentTarget(), free.character);
  EXPECT_EQ(freeVision->CurrentTarget(), w.guard);
}

TEST_F(CharacterVisionTest, AVisionGivenAnotherCharacterLooksFromItFromTheNextFrame) {
  Watcher w = Guard("Guard", {0, 0, 0});
  // Both behind the guard, out of its cone; one turned away from it, one facing it.
  Figure away = Walker("Away", {1, 0, -4});
  away.node->SetRotation(Yaw(180));
  Figure facing = Walker("Facing", {-1, 0, -4});
  auto* vision = world.CreateNode("Eyes", level)->AddComponent<CharacterVision>();
  vision->SetCharacter(away.character);
  vision->SetDistanceToAttack(8);
  vision->SetFovAngle(90);
  vision->Initialize();
  Steps(2);
  EXPECT_EQ(vision->CurrentTarget(), nullptr);

  // The cone's figures are the character's combat settings: set for the new one too.
  vision->SetCharacter(facing.character);
  vision->SetDistanceToAttack(8);
  vision->SetFovAngle(90);
  Steps(1);
  EXPECT_EQ(vision->CurrentTarget(), w.guard);
}

TEST_F(CharacterVisionTest, ADyingGuardLetsItsTargetGoHidesItsMarkAndItsCone) {
  Watcher w = Guard("Guard", {0, 0, 0}, 0, 90, 6);
  Figure member = Walker("Member", {0, 0, 3});
  EXPECT_FALSE(w.alert->ActiveSelf());  // hidden from the start by the vision's first report
  Journal(*w.vision);
  Steps(2);
  EXPECT_TRUE(w.alert->ActiveSelf());
  EXPECT_TRUE(w.cone->IsAttackLook());

  w.figure.health->ForceKill();
  EXPECT_EQ(w.vision->CurrentTarget(), nullptr);
  EXPECT_FALSE(w.alert->ActiveSelf());
  EXPECT_FALSE(w.cone->GetNode().ActiveSelf());
  EXPECT_EQ(journal, (std::vector<std::string>{"on", "found:Member", "off", "lost:Member"}));
  Steps(3);
  EXPECT_EQ(w.vision->CurrentTarget(), nullptr);
}

}  // namespace
}  // namespace game::testing
