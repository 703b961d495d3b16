// The animator wrapper: the run flag and root motion, team idle clips in the override slot,
// the parameters it writes, and the two state behaviours.
#include <memory>

#include "engine/anim/AnimatorController.h"
#include "game/characters/ActivateRootMotionInState.h"
#include "game/characters/RandomAnimationState.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

const char* ControllerJson = R"({
  "parameters": [{"name": "IsRun", "type": "bool"}, {"name": "Attack", "type": "trigger"},
                 {"name": "Turn", "type": "trigger"}, {"name": "IsWeapon", "type": "bool"},
                 {"name": "IdWeapon", "type": "int"}],
  "defaultState": "Idle",
  "states": [
    {"name": "Idle", "clip": {"name": "Idle", "length": 1, "loop": true}},
    {"name": "Run", "clip": {"name": "Run", "length": 0.5, "loop": true}},
    {"name": "Attack", "clip": {"name": "Attack", "length": 0.2},
     "behaviours": [{"type": "RandomAnimationState", "_countAnimations": 3},
                    {"type": "ActivateRootMotionInState"}]}
  ],
  "transitions": [
    {"from": "any", "to": "Attack", "conditions": [{"parameter": "Attack"}]},
    {"from": "Idle", "to": "Run", "conditions": [{"parameter": "IsRun"}]},
    {"from": "Run", "to": "Idle", "conditions": [{"parameter": "IsRun", "mode": "ifNot"}]},
    {"from": "Attack", "to": "Idle", "exitTime": 1.0}
  ]})";

class AnimatorControllerTest : public CharacterTest {
 protected:
  AnimatorControllerTest() {
    controller = eng::AnimatorController::Parse(ControllerJson, "Test.controller");
    for (const char* name : {"IdleCrowd1", "IdleCrowd2", "IdleGuard"}) {
      auto& clip = clips.emplace_back(std::make_unique<eng::AnimationClip>());
      clip->SetName(name);
      clip->SetLength(1.0f);
      clip->SetLoop(true);
    }
  }
  // A figure with an engine animator on its node playing the test controller.
  Figure Animated(const std::string& name, CharacterTeam team, bool startRun) {
    Figure f = Make(name, {x += 2.0f, 0, 0}, team);
    auto* engineAnimator = f.node->AddComponent<eng::Animator>();
    engineAnimator->SetController(controller.get());
    f.animator->SetAnimator(engineAnimator);
    f.animator->SetStartRun(startRun);
    // The test's own idle table in place of the template's.
    auto& idles = f.animator->IdleAnimations();
    idles.clear();
    idles.push_back({CharacterTeam::Enemy, {eng::Ref<eng::AnimationClip>(clips[2].get())}});
    idles.push_back({CharacterTeam::Player, {eng::Ref<eng::AnimationClip>(clips[0].get()),
                                             eng::Ref<eng::AnimationClip>(clips[1].get())}});
    return f;
  }
  std::string IdleClip(const Figure& f) const {
    auto clip = f.animator->OverrideController()->Get(AnimatorControllerBase::IdleAnimation);
    return clip ? clip->Name() : "(none)";
  }

  std::unique_ptr<eng::AnimatorController> controller;
  std::vector<std::unique_ptr<eng::AnimationClip>> clips;
  float x = 0.0f;
};

TEST_F(AnimatorControllerTest, StartingToRunNeverRemembersTheOwnIdleSoATeamWithoutEntryKeepsIt) {
  Figure f = Animated("Free", CharacterTeam::None, true);
  f.character->Initialize();
  eng::Animator* animator = f.animator->Animator();
  EXPECT_TRUE(f.animator->IsRun());
  EXPECT_TRUE(animator->GetBool(AnimatorControllerBase::IsRunParameterName));
  EXPECT_FALSE(animator->ApplyRootMotion());
  EXPECT_FALSE(f.animator->DefaultIdleAnimation());

  // Free characters have no idle entry: stopping leaves the controller's own clip.
  f.animator->SetIsRun(false);
  EXPECT_EQ(IdleClip(f), "Idle");
  EXPECT_FALSE(animator->GetBool(AnimatorControllerBase::IsRunParameterName));
  EXPECT_TRUE(animator->ApplyRootMotion());
}

TEST_F(AnimatorControllerTest, StoppingPicksAnIdleOfTheCurrentTeamOnceAndRestoresTheOwnOnTheWay) {
  Figure guard = Animated("Guard", CharacterTeam::Enemy, false);
  guard.character->Initialize();
  EXPECT_FALSE(guard.animator->IsRun());
  EXPECT_EQ(guard.animator->DefaultIdleAnimation()->Name(), "Idle");
  EXPECT_EQ(IdleClip(guard), "IdleGuard");

  Figure member = Animated("Member", CharacterTeam::Player, false);
  member.character->Initialize();
  std::string picked = IdleClip(member);
  EXPECT_TRUE(picked == "IdleCrowd1" || picked == "IdleCrowd2") << picked;

  // A second stop in a row is no change, so no new pick: the slot is left as it is.
  member.animator->ReloadAnimationClip(eng::Ref<eng::AnimationClip>(clips[2].get()), AnimatorControllerBase::IdleAnimation);
  member.animator->SetIsRun(false);
  EXPECT_EQ(IdleClip(member), "IdleGuard");

  // The member is lost to the crowd: the Enemy entry passed on the way puts the own idle back,
  // and no entry is for None.
  member.animator->SetIsRun(true);
  member.character->SetCharacterTeam(CharacterTeam::None);
  member.animator->SetIsRun(false);
  EXPECT_EQ(IdleClip(member), "Idle");
}

TEST_F(AnimatorControllerTest, AttacksWeaponsAndTurnsSetTheirParametersAndNothingFailsWithoutAnimator) {
  Figure f = Animated("Fighter", CharacterTeam::Enemy, false);
  f.character->Initialize();
  eng::Animator* animator = f.animator->Animator();
  Steps(2);
  f.animator->PlayWeapon(true);
  EXPECT_TRUE(animator->GetBool(AnimatorControllerBase::IsWeapon));
  f.animator->PlayTurn();
  EXPECT_TRUE(animator->IsTriggerSet(AnimatorControllerBase::Turn));

  f.animator->PlayAttack();
  Steps(2);
  EXPECT_EQ(animator->CurrentStateInfo().IsName("Attack"), true);
  int variant = animator->GetInteger(RandomAnimationState::IdWeapon);
  EXPECT_GE(variant, 0);
  EXPECT_LT(variant, 3);
  EXPECT_TRUE(animator->ApplyRootMotion());  // on inside the attack state
  Steps(20);
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("Idle"));
  EXPECT_FALSE(animator->ApplyRootMotion());

  // Death disables the animator so the ragdoll owns the bones.
  f.health->ForceKill();
  EXPECT_FALSE(animator->Enabled());

  Figure bare = Make("Bare", {20, 0, 0}, CharacterTeam::Enemy);
  bare.character->Initialize();
  bare.animator->PlayAttack();
  bare.animator->PlayWeapon(true);
  bare.animator->SetIsRun(false);
  EXPECT_FALSE(bare.animator->IsRun());
}

TEST_F(AnimatorControllerTest, TheRandomAttackPickerCoversEveryVariantAndNoMore) {
  RandomAnimationState picker;
  picker.SetCountAnimations(3);
  eng::Node* node = world.CreateNode("Picker", level);
  auto* animator = node->AddComponent<eng::Animator>();
  animator->SetController(controller.get());
  std::vector<int> seen(3, 0);
  for (int i = 0; i < 300; ++i) {
    picker.OnStateEnter(*animator, {});
    int v = animator->GetInteger(RandomAnimationState::IdWeapon);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 3);
    ++seen[static_cast<size_t>(v)];
  }
  for (int count : seen) EXPECT_GT(count, 0);
}

}  // namespace
}  // namespace game::testing
