// The crowd in the worn skin: living members change look at once when the worn skin changes,
// free figures keep theirs until recruited, a dead member keeps what it died in, and the
// default skin gives back the figure's own parts in the team's colours. Shipped figures and
// shipped skins.
#include <gtest/gtest.h>

#include <string>

#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/platform/SmallBlocks.h"
#include "game/characters/DamageInfo.h"
#include "game/skins/DefaultSkinResourceHandler.h"
#include "tests/game/HeapCount.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

constexpr const char* Head = "Model/Hips/Spine/Head";

struct Look {
  bool ownHead;
  bool eyes;
  int hats, backs, leftHands;
};

class CrowdSkinTest : public CharacterTest {
 protected:
  DefaultSkinResourceHandler& store = DefaultSkinResourceHandler::Instance();

  DefaultSkinReward* Skin(const std::string& id) {
    for (const auto& skin : store.AvailableSkins())
      if (skin && skin->Id() == id) return skin.Get();
    ADD_FAILURE() << "no shipped skin " << id;
    return nullptr;
  }
  void Wear(const std::string& id) {
    DefaultSkinReward* skin = Skin(id);
    if (!skin) return;
    skin->Collect();
    skin->Use();
  }
  static eng::MeshRenderer* HeadMesh(const Figure& f) {
    return f.node->FindChild(std::string(Head) + "/HeadMesh")->GetComponent<eng::MeshRenderer>();
  }
  static int Props(const Figure& f, const std::string& point) {
    eng::Node* at = f.node->FindChild(point);
    EXPECT_TRUE(at) << point;
    int count = 0;
    for (size_t i = 0; at && i < at->ChildCount(); ++i) count += at->Child(i)->ActiveSelf() ? 1 : 0;
    return count;
  }
  Look LookOf(const Figure& f, const std::shared_ptr<eng::Mesh>& ownHead) {
    return {HeadMesh(f)->SharedMesh() == ownHead,
            f.node->FindChild(std::string(Head) + "/Eye_L")->ActiveSelf(),
            Props(f, std::string(Head) + "/HatPoint"), Props(f, "Model/Hips/Spine/BackPoint"),
            Props(f, "Model/Hips/Spine/UpperArm_L/LowerArm_L/HandPoint_L")};
  }
  static glm::vec4 HeadColour(const Figure& f) { return HeadMesh(f)->DrawnMaterial(0)->Color(); }
};

TEST_F(CrowdSkinTest, MembersFollowTheWornSkinAndFreeFiguresKeepTheirs) {
  store.DummyCall();
  Figure member = Make("Member", {0, 0, 0}, CharacterTeam::Player);
  Figure free = Make("Free", {3, 0, 0}, CharacterTeam::None);
  ASSERT_TRUE(member.character && free.character);
  member.character->Initialize();
  free.character->Initialize();
  const std::shared_ptr<eng::Mesh> ownHead = HeadMesh(member)->SharedMesh();
  const glm::vec4 blueHead = HeadColour(member);
  const glm::vec4 greyHead = HeadColour(free);

  struct Row {
    const char* skin;
    Look look;
  };
  const Row rows[] = {
      {"classic", {true, true, 0, 0, 0}},
      {"mint", {true, true, 0, 0, 0}},      // colours only
      {"robot", {false, false, 0, 1, 0}},   // another head, no eyes, a jetpack
      {"boxer", {true, true, 0, 0, 1}},     // props only: own parts back, a glove in each hand
      {"explorer", {true, true, 1, 1, 0}},  // colours, a hat and a backpack
      {"classic", {true, true, 0, 0, 0}},
  };
  for (const Row& row : rows) {
    SCOPED_TRACE(row.skin);
    Wear(row.skin);
    Look got = LookOf(member, ownHead);
    EXPECT_EQ(got.ownHead, row.look.ownHead);
    EXPECT_EQ(got.eyes, row.look.eyes);
    EXPECT_EQ(got.hats, row.look.hats);
    EXPECT_EQ(got.backs, row.look.backs);
    EXPECT_EQ(got.leftHands, row.look.leftHands);
    Look untouched = LookOf(free, ownHead);
    EXPECT_TRUE(untouched.ownHead && untouched.eyes);
    EXPECT_EQ(untouched.hats + untouched.backs + untouched.leftHands, 0);
    EXPECT_EQ(HeadColour(free), greyHead);
    Steps(1);
  }
  EXPECT_EQ(HeadColour(member), blueHead) << "the default skin paints the team's colours again";
  Wear("mint");
  EXPECT_NE(HeadColour(member), blueHead);
  EXPECT_EQ(HeadColour(member), Skin("mint")->SkinInfo().SkinElements.front().Materials.front()->Get()->Color());
}

TEST_F(CrowdSkinTest, ARecruitTakesTheWornSkinAndTheDeadKeepWhatTheyDiedIn) {
  store.DummyCall();
  Wear("boxer");
  Figure member = Make("Member", {0, 0, 0}, CharacterTeam::Player);
  Figure free = Make("Free", {3, 0, 0}, CharacterTeam::None);
  member.character->Initialize();
  free.character->Initialize();
  const char* leftHand = "Model/Hips/Spine/UpperArm_L/LowerArm_L/HandPoint_L";
  EXPECT_EQ(Props(member, leftHand), 1) << "a member set up while a skin is worn wears it";
  EXPECT_EQ(Props(free, leftHand), 0);

  free.character->SetCharacterTeam(CharacterTeam::Player);  // recruited
  EXPECT_EQ(Props(free, leftHand), 1);

  DamageInfo blow{100.0f, 0.0f, {0, 0, 1}};
  member.health->TryDamage(blow);
  ASSERT_FALSE(member.character->IsAlive());
  Wear("classic");
  EXPECT_EQ(Props(member, leftHand), 1) << "the dead keep their look";
  EXPECT_EQ(Props(free, leftHand), 0);

  Wear("shades");
  free.character->SetCharacterTeam(CharacterTeam::None);  // left the crowd alive
  EXPECT_EQ(Props(free, std::string(Head) + "/EyesPoint"), 0) << "out of the crowd: its own look";
}

TEST_F(CrowdSkinTest, MembersLeavingAndJoiningInTheWornSkinMakeNoHeapAllocationOnceWarmedUp) {
  // In a fight members stray from the crowd and are recruited again all the time: each time
  // the skin's materials and props come off and go back on, and the team colours are painted.
  if (!eng::SmallBlocks::Pooling()) GTEST_SKIP() << "the heap counter is left out of sanitizer builds";
  store.DummyCall();
  Wear("explorer");  // its own materials, a hat and a backpack
  Figure member = Make("Member", {0, 0, 0}, CharacterTeam::Player);
  member.character->Initialize();
  const glm::vec4 skinHead = HeadColour(member);
  const std::string hat = std::string(Head) + "/HatPoint";
  member.character->SetCharacterTeam(CharacterTeam::None);
  const glm::vec4 greyHead = HeadColour(member);
  ASSERT_NE(greyHead, skinHead);
  member.character->SetCharacterTeam(CharacterTeam::Player);  // warmed up: one round trip
  Steps(1);

  // Found before counting: the test's own path strings would be heap calls.
  eng::MeshRenderer* head = HeadMesh(member);
  eng::Node* hatPoint = member.node->FindChild(hat);
  ASSERT_TRUE(head && hatPoint);
  auto hats = [&] {
    int shown = 0;
    for (size_t i = 0; i < hatPoint->ChildCount(); ++i) shown += hatPoint->Child(i)->ActiveSelf() ? 1 : 0;
    return shown;
  };
  uint64_t before = HeapAllocations();
  for (int round = 0; round < 5; ++round) {
    member.character->SetCharacterTeam(CharacterTeam::None);
    EXPECT_EQ(head->DrawnMaterial(0)->Color(), greyHead);
    EXPECT_EQ(hats(), 0);
    member.character->SetCharacterTeam(CharacterTeam::Player);
    EXPECT_EQ(head->DrawnMaterial(0)->Color(), skinHead);
    EXPECT_EQ(hats(), 1);
  }
  EXPECT_EQ(HeapAllocations() - before, 0u);
  Steps(1);
  EXPECT_EQ(hatPoint->ChildCount(), 1u) << "one hat, shown and hidden again";
}

}  // namespace
}  // namespace game::testing
