// Patrol routes: the order waypoints are visited in, the wait at each one, facing-only
// routes that turn the guard in place, a chase that takes the guard off its route and hands
// the waypoint back, and waypoints given as points that stay where they were laid.
#include <string>
#include <vector>

#include <glm/geometric.hpp>

#include "engine/platform/Log.h"
#include "game/hazards/CustomPatrol.h"
#include "tests/game/hazards/HazardsTestWorld.h"

namespace game::testing {
namespace {

struct Waypoint {
  std::string name;
  glm::vec3 at;
};

class PatrolTest : public HazardsTest {
 protected:
  // A guard at `at` facing +z with a patrol of `type` over the named waypoints.
  CustomPatrol* Patrolling(const std::string& name, glm::vec3 at, CustomEnemyPatrolType type,
                           const std::vector<Waypoint>& waypoints, float wait = 0.1f) {
    guard = Make<EnemyCharacter, MoveController>(name, at, CharacterTeam::Enemy);
    CustomPatrol* patrol = guard.character->GetCustomPatrol();
    patrol->SetType(type);
    patrol->SetWaitDelay(wait);
    std::vector<MoveTargetInfo> targets;
    for (const Waypoint& w : waypoints) {
      eng::Node* node = world.CreateNode(w.name, level);
      node->SetPosition(w.at);
      MoveTargetInfo record;
      record.Target = node;
      record.MinDistanceToTarget = 0.3f;
      targets.push_back(record);
    }
    patrol->SetPatrolTargets(targets);
    levelBase->AddCharacter(*guard.character);
    return patrol;
  }

  // The waypoint the mover is heading for, "-" with none.
  std::string Heading() const {
    const auto& target = guard.mover->Target();
    return target && target->Target ? target->Target->Name() : "-";
  }

  // Steps until the mover has been handed `count` waypoints (a change of target each), and
  // gives their names in order.
  std::vector<std::string> Visits(size_t count, int maxSteps = 2000) {
    std::vector<std::string> visits;
    std::string last = "-";
    for (int i = 0; i < maxSteps && visits.size() < count; ++i) {
      std::string now = Heading();
      if (now != "-" && now != last) visits.push_back(now);
      last = now;
      Steps(1);
    }
    return visits;
  }

  Figure guard;
};

const std::vector<Waypoint> ABCD = {{"A", {0, 0, 0}}, {"B", {0, 0, 2}}, {"C", {2, 0, 2}}, {"D", {2, 0, 4}}};

TEST_F(PatrolTest, RoutesVisitTheirWaypointsInOrder) {
  struct Case {
    const char* name;
    CustomEnemyPatrolType type;
    size_t waypoints;
    std::vector<std::string> visits;
  };
  const Case cases[] = {
      {"a loop", CustomEnemyPatrolType::Loop, 3, {"A", "B", "C", "A", "B", "C"}},
      {"there and back", CustomEnemyPatrolType::Rewind, 3, {"A", "B", "C", "B", "A", "B"}},
      {"there and back over two", CustomEnemyPatrolType::Rewind, 2, {"A", "B", "A", "B"}},
      {"there and back over four", CustomEnemyPatrolType::Rewind, 4, {"A", "B", "C", "D", "C", "B", "A"}},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    std::vector<Waypoint> waypoints(ABCD.begin(), ABCD.begin() + static_cast<std::ptrdiff_t>(c.waypoints));
    for (Waypoint& w : waypoints) w.at.x += static_cast<float>(row) * 10.0f;  // a lane per row
    Patrolling("Guard" + std::to_string(row), {static_cast<float>(row) * 10.0f, 0, -1}, c.type, waypoints);
    EXPECT_EQ(Visits(c.visits.size()), c.visits);
    ++row;
  }
}

TEST_F(PatrolTest, AReachedWaypointStopsTheGuardAndTheNextComesAfterTheWait) {
  CustomPatrol* patrol = Patrolling("Guard", {0, 0, -1}, CustomEnemyPatrolType::Loop, {ABCD[0], ABCD[1]}, 0.5f);
  Steps(1);
  EXPECT_EQ(patrol->CurrentPathIndex(), 0);  // the first waypoint first
  ASSERT_TRUE(world.StepUntil([&] { return patrol->IsWaiting(); }, 200, Step));
  // Stopped at the end of the reaching frame; the waypoint's callback is spent.
  EXPECT_EQ(Heading(), "-");
  EXPECT_FALSE(patrol->Route()[0]->OnReachedTarget);
  Steps(23);  // 0.46 s
  EXPECT_EQ(Heading(), "-");
  EXPECT_LT(glm::length(guard.mainBody->Velocity()), 1e-3f);
  Steps(3);
  EXPECT_EQ(Heading(), "B");
  EXPECT_FALSE(patrol->IsWaiting());
}

TEST_F(PatrolTest, RoutesThatCannotMoveLeaveTheGuardStanding) {
  struct Case {
    const char* name;
    CustomEnemyPatrolType type;
    size_t waypoints;
    const char* error;
  };
  const Case cases[] = {
      {"one waypoint", CustomEnemyPatrolType::Loop, 1, nullptr},
      {"no patrol", CustomEnemyPatrolType::None, 3, nullptr},
      {"there and back without waypoints", CustomEnemyPatrolType::Rewind, 0, "a Rewind patrol has no waypoints"},
      {"a loop without waypoints", CustomEnemyPatrolType::Loop, 0, nullptr},
  };
  int row = 0;
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::LogCapture log;
    glm::vec3 start{static_cast<float>(row++) * 10.0f, 0, 3};
    std::vector<Waypoint> waypoints(ABCD.begin(), ABCD.begin() + static_cast<std::ptrdiff_t>(c.waypoints));
    CustomPatrol* patrol = Patrolling("Guard" + std::to_string(row), start, c.type, waypoints);
    Steps(50);
    EXPECT_EQ(Heading(), "-");
    EXPECT_LT(glm::length(guard.node->Position() - start), 0.05f);
    EXPECT_EQ(patrol->CurrentPathIndex(), -1);
    if (c.error)
      EXPECT_TRUE(log.Contains(eng::LogLevel::Error, c.error));
    else
      EXPECT_EQ(log.Count(eng::LogLevel::Error), 0);
  }
}

TEST_F(PatrolTest, AFacingOnlyPatrolTurnsTheGuardInPlaceToFaceEachWaypoint) {
  CustomPatrol* patrol = Patrolling("Guard", {0, 0, 0}, CustomEnemyPatrolType::FacingOnly,
                                    {{"East", {5, 0, 0}}, {"West", {-5, 0, 0}}, {"North", {0, 0, 5}}}, 0.3f);
  guard.mover->SetForwardAxis(VectorAxis::X | VectorAxis::Z);
  std::vector<std::string> visits = Visits(4, 600);
  EXPECT_EQ(visits, (std::vector<std::string>{"East", "West", "North", "East"}));
  EXPECT_TRUE(patrol->Route()[0]->IsOnlyLook);
  EXPECT_LT(glm::length(guard.node->Position() - glm::vec3(0, 0, 0)), 0.05f);

  // It waits facing the waypoint it turned to.
  ASSERT_TRUE(world.StepUntil([&] { return patrol->IsWaiting(); }, 200, Step));
  EXPECT_GT(glm::dot(guard.node->Forward(), glm::vec3(1, 0, 0)), CustomPatrolBase::FacingDot);
}

TEST_F(PatrolTest, AChaseTakesTheGuardOffTheRouteAndHandsTheWaypointBackAfter) {
  CustomPatrol* patrol = Patrolling("Guard", {0, 0, -1}, CustomEnemyPatrolType::Loop, {ABCD[0], ABCD[1], ABCD[2]}, 0.4f);
  eng::Node* prey = world.CreateNode("Prey", level);
  prey->SetPosition({-6, 0, 0});
  auto chase = std::make_shared<MoveTargetInfo>();
  chase->Target = prey;
  chase->MinDistanceToTarget = 1.0f;

  // Mid-walk: the chase takes the mover; afterwards the same waypoint is handed back.
  Steps(5);
  ASSERT_EQ(Heading(), "A");
  patrol->SwitchActivity(false);
  guard.mover->SetTarget(chase);
  Steps(30);
  EXPECT_EQ(Heading(), "Prey");
  patrol->SwitchActivity(true);
  EXPECT_EQ(Heading(), "A");
  ASSERT_TRUE(world.StepUntil([&] { return patrol->IsWaiting(); }, 300, Step));

  // While waiting at A: the wait runs out during the chase, and the chase keeps the mover.
  patrol->SwitchActivity(false);
  guard.mover->SetTarget(chase);
  Steps(40);  // 0.8 s, twice the wait
  EXPECT_EQ(Heading(), "Prey");
  EXPECT_FALSE(patrol->IsWaiting());
  patrol->SwitchActivity(true);
  EXPECT_EQ(Heading(), "B");  // the waypoint that came due
  EXPECT_EQ(Visits(2), (std::vector<std::string>{"B", "C"}));
}

TEST_F(PatrolTest, AChaseStartedInTheFrameAWaypointIsReachedIsNotStoppedByTheRoute) {
  CustomPatrol* patrol = Patrolling("Guard", {0, 0, -1}, CustomEnemyPatrolType::Loop, {ABCD[0], ABCD[1]}, 0.4f);
  auto chase = std::make_shared<MoveTargetInfo>();
  chase->Target = world.CreateNode("Prey", level);
  chase->Target->SetPosition({-6, 0, 0});
  // Combat takes over from the reach callback, before the route's end-of-frame stop runs.
  std::function<void()> reach;
  ASSERT_TRUE(world.StepUntil([&] { return Heading() == "A"; }, 10, Step));
  reach = std::move(patrol->Route()[0]->OnReachedTarget);
  patrol->Route()[0]->OnReachedTarget = [&] {
    reach();
    patrol->SwitchActivity(false);
    guard.mover->SetTarget(chase);
  };
  ASSERT_TRUE(world.StepUntil([&] { return patrol->IsWaiting(); }, 300, Step));
  Steps(2);
  EXPECT_EQ(Heading(), "Prey");
}

TEST_F(PatrolTest, PointWaypointsAreLaidAroundTheStartAndStayWhereTheyWereLaid) {
  guard = Make<EnemyCharacter, MoveController>("Guard", {2, 0, 0}, CharacterTeam::Enemy);
  guard.node->SetRotation(Yaw(90));  // facing +x
  CustomPatrol* patrol = guard.character->GetCustomPatrol();
  patrol->SetType(CustomEnemyPatrolType::Rewind);
  patrol->SetWaitDelay(0.1f);
  patrol->SetPatrolPoints({{0, 0, 0}, {0, 0, 3}}, 0.3f);
  // A waypoint root authored inside the body, as a template would hold it.
  eng::Node* root = world.CreateNode("Route", guard.node);
  eng::Node* inner = world.CreateNode("Inner", root);
  inner->SetLocalPosition({0, 0, -2});
  patrol->SetPatrolTargetsRoot(root);
  MoveTargetInfo innerRecord;
  innerRecord.Target = inner;
  innerRecord.MinDistanceToTarget = 0.3f;
  patrol->SetPatrolTargets({innerRecord});
  levelBase->AddCharacter(*guard.character);

  std::vector<std::string> visits = Visits(4);
  EXPECT_EQ(visits, (std::vector<std::string>{"Inner", "Waypoint1", "Waypoint2", "Waypoint1"}));
  EXPECT_FALSE(root->IsChildOf(guard.node));
  // Laid in the body's frame at the start: behind it, at it, and 3 ahead of it (+x).
  EXPECT_LT(glm::length(inner->Position() - glm::vec3(0, 0, 0)), 1e-3f);
  ASSERT_EQ(patrol->Route().size(), 4u);
  EXPECT_LT(glm::length(patrol->Route()[1]->Target->Position() - glm::vec3(2, 0, 0)), 1e-3f);
  EXPECT_LT(glm::length(patrol->Route()[2]->Target->Position() - glm::vec3(5, 0, 0)), 1e-3f);
}

}  // namespace
}  // namespace game::testing
