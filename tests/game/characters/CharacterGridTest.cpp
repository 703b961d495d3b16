// The grid that combat and the visions search instead of whole team lists: it must hand out
// everybody a walk of the list would find in reach (also across cells, at the reach itself,
// on negative coordinates and when the cells grow for a spread-out team), in list order, and
// nobody whose place it cannot tell; and a search through it must take the same target.
#include <cmath>
#include <limits>
#include <random>
#include <string>
#include <vector>

#include <gtest/gtest.h>
#include <glm/geometric.hpp>

#include "engine/physics/PhysicsSettings.h"
#include "engine/scene/TestWorld.h"
#include "game/characters/AutoDamageController.h"
#include "game/characters/CharacterGrid.h"
#include "game/characters/CustomCharacter.h"
#include "game/hazards/CharacterVision.h"
#include "game/levels/LevelBase.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

// Bare characters that have only a place: enough for the grid, which reads nothing else.
class CharacterGridTest : public ::testing::Test {
 protected:
  CharacterBase* At(glm::vec3 at) {
    eng::Node* node = world.CreateNode("C" + std::to_string(list.size()));
    node->SetPosition(at);
    auto* c = node->AddComponent<CustomCharacter>();
    CharacterBase::Links links;
    links.mainTransform = node;
    c->SetLinks(links);
    list.push_back(c);
    return c;
  }

  // List indices of those strictly closer than `radius` to `centre`, as the checks measure.
  std::vector<uint32_t> InReach(glm::vec3 centre, float radius) const {
    std::vector<uint32_t> found;
    for (size_t i = 0; i < list.size(); ++i) {
      eng::Node* main = list[i]->MainTransform();
      if (!main) continue;
      glm::vec3 to = main->Position() - centre;
      if (glm::dot(to, to) < radius * radius && glm::length(to) < radius) found.push_back(static_cast<uint32_t>(i));
    }
    return found;
  }

  // Near's answer holds everybody in reach, in ascending order, and only those whose ground
  // distance is within the slack of the reach.
  void ExpectCovers(const CharacterGrid& grid, glm::vec3 centre, float radius) const {
    std::vector<uint32_t> near;
    grid.Near(centre, radius, near);
    EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
    for (uint32_t i : InReach(centre, radius))
      EXPECT_TRUE(std::binary_search(near.begin(), near.end(), i)) << "character " << i << " in reach is missing";
    for (uint32_t i : near) {
      glm::vec3 p = list[i]->MainTransform()->Position();
      EXPECT_LT(glm::length(glm::vec2(p.x - centre.x, p.z - centre.z)), radius + CharacterGrid::Slack + 1e-4f) << i;
    }
  }

  eng::TestWorld world;
  std::vector<CharacterBase*> list;
};

TEST_F(CharacterGridTest, NearHoldsEveryoneInReachAndTheEdgeCases) {
  const float nan = std::numeric_limits<float>::quiet_NaN();
  const float inf = std::numeric_limits<float>::infinity();
  struct Row {
    const char* what;
    glm::vec3 at;
    bool inReach;  // of a reach of 2.5 around the origin
  };
  const Row rows[] = {
      {"at the searcher's own place", {0, 0, 0}, true},
      {"just inside the reach", {2.49f, 0, 0}, true},
      {"exactly at the reach", {2.5f, 0, 0}, false},
      {"exactly at the reach on the diagonal", {1.5f, 0, -2.0f}, false},
      {"just beyond the reach", {0, 0, -2.51f}, false},
      {"in reach behind and to the side", {-1.0f, 0, 2.0f}, true},
      {"above, in reach on the ground but not in the air", {0, 3.0f, 0}, false},
      {"far away, so the cells grow", {-900.0f, 0, 700.0f}, false},
      {"at a place that is not a number", {nan, 0, 0}, false},
      {"at an endless place", {inf, 0, inf}, false},
  };
  for (const Row& row : rows) At(row.at);
  eng::Node* ghost = world.CreateNode("Ghost");  // a character without a main transform
  list.push_back(ghost->AddComponent<CustomCharacter>());
  list.push_back(nullptr);

  CharacterGrid grid;
  grid.Build(list, CharacterGrid::Point::Main);
  std::vector<uint32_t> near;
  grid.Near({0, 0, 0}, 2.5f, near);
  for (size_t i = 0; i < std::size(rows); ++i) {
    SCOPED_TRACE(rows[i].what);
    bool found = std::find(near.begin(), near.end(), static_cast<uint32_t>(i)) != near.end();
    if (rows[i].inReach) {
      EXPECT_TRUE(found);
    }
    if (!std::isfinite(rows[i].at.x)) {
      EXPECT_FALSE(found);
    }
  }
  EXPECT_TRUE(std::is_sorted(near.begin(), near.end()));
  EXPECT_EQ(std::count(near.begin(), near.end(), static_cast<uint32_t>(list.size() - 2)), 0) << "the ghost";

  struct Query {
    const char* what;
    glm::vec3 centre;
    float radius;
    size_t count;
  };
  const Query queries[] = {
      {"a reach of 0", {0, 0, 0}, 0.0f, 0},
      {"a negative reach", {0, 0, 0}, -3.0f, 0},
      {"a reach that is not a number", {0, 0, 0}, nan, 0},
      {"a searcher at a place that is not a number", {nan, 0, 0}, 5.0f, 0},
      {"an endless reach: all with a finite place", {0, 0, 0}, inf, 8},
      {"a search far outside every cell", {5000, 0, 5000}, 5.0f, 0},
      {"the far one alone", {-900.0f, 0, 701.0f}, 2.0f, 1},
  };
  for (const Query& q : queries) {
    SCOPED_TRACE(q.what);
    grid.Near(q.centre, q.radius, near);
    EXPECT_EQ(near.size(), q.count);
  }
}

TEST_F(CharacterGridTest, NearAgreesWithAWalkOfTheWholeListAnywhere) {
  // Crowds packed and spread, on both sides of the origin, searched from inside and outside,
  // with reaches below and above a cell: the cells and their edges must never hide anyone.
  std::mt19937 random(20270102);
  struct Layout {
    const char* what;
    float spread;
    int count;
  };
  const Layout layouts[] = {{"a packed crowd", 12.0f, 300}, {"a level's spread", 400.0f, 200}, {"a few", 30.0f, 3}};
  for (const Layout& layout : layouts) {
    SCOPED_TRACE(layout.what);
    list.clear();
    std::uniform_real_distribution<float> place(-layout.spread, layout.spread);
    std::uniform_real_distribution<float> height(-0.5f, 1.5f);
    for (int i = 0; i < layout.count; ++i) At({place(random), height(random), place(random)});
    CharacterGrid grid;
    grid.Build(list, CharacterGrid::Point::Main);
    std::uniform_real_distribution<float> reach(0.5f, 12.0f);
    for (int q = 0; q < 200; ++q) {
      // Half the searches from a character's own place, as combat searches.
      glm::vec3 centre = q % 2 ? list[static_cast<size_t>(q) % list.size()]->MainTransform()->Position()
                               : glm::vec3(place(random), 0.0f, place(random));
      ExpectCovers(grid, centre, reach(random));
    }
  }
}

// One team list, as a level would keep it.
struct TeamLists : eng::Component, ICharacterTeamsSource {
  std::vector<CharacterBase*> players;
  const std::vector<CharacterBase*>& TeamOf(CharacterTeam) override { return players; }
};

TEST_F(CharacterGridTest, AGridIsBuiltOncePerFrameAndAgainWhenItsListChanges) {
  auto* lists = world.CreateNode("Lists")->AddComponent<TeamLists>();
  CharacterBase* a = At({0, 0, 0});
  CharacterBase* b = At({1, 0, 0});
  lists->players = {a};
  world.Step(1);

  const CharacterGrid& grid = CharacterGrid::Of(*lists, CharacterTeam::Player, world);
  uint64_t first = grid.BuildSerial();
  EXPECT_EQ(CharacterGrid::Of(*lists, CharacterTeam::Player, world).BuildSerial(), first) << "same frame, same list";
  std::vector<uint32_t> near;

  // Moved within the frame: the frame's grid still answers from where it saw them.
  a->MainTransform()->SetPosition({20, 0, 0});
  CharacterGrid::Of(*lists, CharacterTeam::Player, world).Near({0, 0, 0}, 1.0f, near);
  EXPECT_EQ(near, std::vector<uint32_t>{0});

  // A list changed within the frame (same length, another character) is read again.
  lists->players = {b};
  CharacterGrid::Of(*lists, CharacterTeam::Player, world).Near({1, 0, 0}, 1.0f, near);
  EXPECT_EQ(near, std::vector<uint32_t>{0});
  EXPECT_NE(grid.BuildSerial(), first);

  // The next frame reads the places again.
  lists->players = {a, b};
  world.Step(1);
  CharacterGrid::Of(*lists, CharacterTeam::Player, world).Near({20, 0, 0}, 1.0f, near);
  EXPECT_EQ(near, std::vector<uint32_t>{0});
}

// Shipped guards and members in a level: a search through the grid holds the first member in
// list order that is in the cone, although a nearer one sits in a cell the grid visits first.
class GridSearchTest : public CharacterTest {
 protected:
  GridSearchTest() {
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();
    EXPECT_TRUE(eng::PhysicsSettings::LoadProject());
    levelBase = level->AddComponent<LevelBase>();
  }
  LevelBase* levelBase = nullptr;
};

TEST_F(GridSearchTest, TheFirstInListOrderInTheConeIsTheTargetWhoeverSearches) {
  struct Searcher {
    const char* what;
    bool ownScan;  // the combat searches itself (no vision) or follows the vision
  };
  for (Searcher s : {Searcher{"the guard's vision", false}, Searcher{"the guard's combat alone", true}}) {
    SCOPED_TRACE(s.what);
    // The guard's cone: 5 long, 80 degrees wide, ahead along +z.
    auto* guard = CharacterBuilder::Build(level, "Guard", {0, 0, 0}, CharacterTeam::Enemy, CharacterBuilder::Guard);
    // In list order: at the reach (not in the cone), in the cone, nearer in the cone but in
    // a row of cells the grid visits first (the far one puts an edge of the cells at z = 2).
    std::vector<CustomCharacter*> members;
    for (glm::vec3 at : {glm::vec3(0, 0, 5.0f), glm::vec3(1.5f, 0, 4.0f), glm::vec3(-0.5f, 0, 1.5f),
                         glm::vec3(-30.0f, 0, -30.0f)})
      members.push_back(CharacterBuilder::Build(level, "Member" + std::to_string(members.size()), at,
                                                CharacterTeam::Player));
    ASSERT_TRUE(guard);
    levelBase->Initialize();
    ASSERT_EQ(levelBase->TeamOf(CharacterTeam::Player).size(), 4u);
    if (s.ownScan) guard->GetCharacterVision()->Dispose();
    for (CharacterBase* c : levelBase->Characters()) c->MainRigidbody()->SetKinematic(true);
    Steps(1);
    EXPECT_EQ(guard->GetAutoDamageController()->TargetCharacter(), members[1]);
    if (!s.ownScan) {
      EXPECT_EQ(guard->GetCharacterVision()->CurrentTarget(), members[1]);
    }

    levelBase->Dispose();
    for (CharacterBase* c : levelBase->Characters()) world.Destroy(&c->GetNode());
    levelBase->Characters().clear();
    for (auto& [team, teamList] : levelBase->Teams()) teamList.clear();
    Steps(1);
  }
}

}  // namespace
}  // namespace game::testing
