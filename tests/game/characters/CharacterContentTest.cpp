// The shipped character templates: they load cleanly, wear their team's colours as the team
// changes, run and stand through their animator, and fall as one ragdoll when killed.
#include "engine/content/Clone.h"
#include "engine/content/Template.h"
#include "engine/physics/PhysicsSettings.h"
#include "engine/platform/Log.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "game/characters/CharacterTeamLook.h"
#include "game/core/LayerUtills.h"
#include "tests/game/characters/CharacterTestWorld.h"

namespace game::testing {
namespace {

// Clones figures from their prefabs into the level that the base fixture supplies, initializes
// them, and checks what comes out: colours, node layers, animator states and the pose of single
// bones. Parts are reached by node path from the figure's root, so renaming or moving a node in a
// prefab breaks these tests. Setup calls such as the start team come before Initialize, and
// anything that needs animation or physics is read only after some world steps. The physics layer
// table is shared by the whole process, so the constructor puts it into a known state for every
// test.
class CharacterContentTest : public CharacterTest {
 protected:
  // The table is first replaced by a default one because LoadProject works on shared state: the
  // last test here leaves a changed table behind, and its pairs must not leak into the next test.
  CharacterContentTest() {
    eng::PhysicsLayers::Project() = eng::PhysicsLayers();
    EXPECT_TRUE(eng::PhysicsSettings::LoadProject());
  }
  // A clone of a shipped template under the level, at `at`.
  CharacterBase* Place(const std::string& path, glm::vec3 at) {
    // The capture opens before the load, so the two counts below cover both loading and cloning.
    // Initialize is left to the caller, after the capture has gone, so its messages are not
    // counted here.
    eng::LogCapture log;
    auto templ = eng::Resources::Load<eng::Template>(path);
    EXPECT_TRUE(templ) << path;
    if (!templ) return nullptr;
    eng::Node* node = eng::Clone(*templ, level, at, glm::quat(1, 0, 0, 0));
    EXPECT_EQ(log.Count(eng::LogLevel::Error), 0) << path;
    EXPECT_EQ(log.Count(eng::LogLevel::Warning), 0) << path;
    return node ? node->GetComponent<CharacterBase>() : nullptr;
  }
  // A missing node, renderer or material gives -1 in every channel. No colour from Hex comes
  // within 0.01 of that, so the caller's comparison fails instead of reading through a null
  // pointer.
  static glm::vec4 ColorOf(eng::Node& root, const std::string& path) {
    eng::Node* node = root.FindChild(path);
    EXPECT_TRUE(node) << path;
    auto* renderer = node ? node->GetComponent<eng::MeshRenderer>() : nullptr;
    if (!renderer || !renderer->DrawnMaterial(0)) return glm::vec4(-1.0f);
    return renderer->DrawnMaterial(0)->Color();
  }
  // Turns "#2F6BFF" into 47, 107 and 255, which is about (0.184, 0.420, 1.0) with alpha 1. Digits
  // that do not parse leave their channel at 0, so a mistyped string reads as black rather than as
  // an error.
  static glm::vec4 Hex(const char* hex) {
    unsigned r = 0, g = 0, b = 0;
    std::sscanf(hex, "#%02x%02x%02x", &r, &g, &b);
    return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f};
  }
};

constexpr const char* Torso = "Model/Hips/Spine/TorsoMesh";
constexpr const char* Shin = "Model/Hips/UpperLeg_L/LowerLeg_L/LowerLegMesh_L";
constexpr const char* HeadMesh = "Model/Hips/Spine/Head/HeadMesh";
constexpr const char* Cap = "Model/Hips/Spine/Head/Cap";

// The order of the rows matters: the cap must come on for Enemy and go off again for None, so a
// cap that is shown but never hidden would fail in the last row.
TEST_F(CharacterContentTest, TheFigureWearsItsTeamsColoursWhenTheTeamChanges) {
  struct Case {
    CharacterTeam team;
    const char* body;
    const char* head;
    bool cap;
  };
  // Crowd blue, free grey, guards red under a darker cap.
  const Case cases[] = {{CharacterTeam::Player, "#2F6BFF", "#5A8CFF", false},
                        {CharacterTeam::Enemy, "#E23B3B", "#EE6262", true},
                        {CharacterTeam::None, "#C8CCD2", "#DADDE2", false}};
  CharacterBase* c = Place("Characters/Character.prefab", {0, 0, 0});
  ASSERT_TRUE(c);
  c->SetStartCharacterTeam(CharacterTeam::Player);
  c->Initialize();
  eng::Node& root = c->GetNode();
  for (const Case& k : cases) {
    SCOPED_TRACE(static_cast<int>(k.team));
    c->SetCharacterTeam(k.team);
    for (const char* part : {Torso, Shin}) {
      glm::vec4 got = ColorOf(root, part), want = Hex(k.body);
      // Only red, green and blue are compared. One step of a hex channel is 1/255, about 0.004, so
      // 0.01 forgives rounding of up to two steps.
      for (int i = 0; i < 3; ++i) EXPECT_NEAR(got[i], want[i], 0.01f) << part;
    }
    glm::vec4 head = ColorOf(root, HeadMesh), wantHead = Hex(k.head);
    for (int i = 0; i < 3; ++i) EXPECT_NEAR(head[i], wantHead[i], 0.01f);
    EXPECT_EQ(root.FindChild(Cap)->ActiveSelf(), k.cap);
  }
  // A member that dies and is freed by the crowd keeps its blue.
  c->SetCharacterTeam(CharacterTeam::Player);
  // The handler runs inside ForceKill, as a crowd letting go of its dead member would. The team
  // check right after the kill proves that the change did happen, so a torso that is still blue
  // means the corpse was not repainted.
  eng::Subscription killed = c->OnCharacterKilled.Add([&](CharacterBase& dead) { dead.SetCharacterTeam(CharacterTeam::None); });
  c->GetHealthComponent()->ForceKill();
  EXPECT_EQ(c->GetCharacterTeam(), CharacterTeam::None);
  glm::vec4 corpse = ColorOf(root, Torso), blue = Hex("#2F6BFF");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(corpse[i], blue[i], 0.01f);

  // A second figure's colours are its own: renderers tint private copies.
  CharacterBase* other = Place("Characters/Character.prefab", {3, 0, 0});
  other->Initialize();
  // No start team is set on this one, so it wears the grey of None. It was cloned after the first
  // figure had been painted, so blue here would mean that the tint had reached the template's
  // material.
  glm::vec4 otherTorso = ColorOf(other->GetNode(), Torso), grey = Hex("#C8CCD2");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(otherTorso[i], grey[i], 0.01f);
  c->SetCharacterTeam(CharacterTeam::Player);
  otherTorso = ColorOf(other->GetNode(), Torso);
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(otherTorso[i], grey[i], 0.01f);
}

TEST_F(CharacterContentTest, TheTemplateIsAMainCapsuleOverKinematicJoinedBones) {
  CharacterBase* c = Place("Characters/Character.prefab", {0, 0, 0});
  ASSERT_TRUE(c);
  c->Initialize();
  eng::Node& root = c->GetNode();
  EXPECT_EQ(root.Layer(), game::GameLayers::Character);
  EXPECT_EQ(c->MainTransform(), &root);
  ASSERT_TRUE(c->RootTransform());
  EXPECT_EQ(c->RootTransform()->Name(), "Hips");
  EXPECT_EQ(c->RootRigidbody(), c->RootTransform()->GetComponent<eng::RigidBody>());
  // The count is fixed at eleven bodies: the hips, which everything hangs from and which need no
  // joint here, and ten more that must each have one. A bone without a joint would come away from
  // the others once the ragdoll is let go.
  EXPECT_EQ(c->RagdollController()->Rigidbodies().size(), 11u);
  for (auto& body : c->RagdollController()->Rigidbodies()) {
    // While the figure lives, its bones follow the animation and must not be moved by forces. They
    // sit on a layer of their own so that collisions with the main capsule can be switched off for
    // the pair.
    EXPECT_TRUE(body->IsKinematic());
    EXPECT_EQ(body->GetNode().Layer(), game::GameLayers::Ragdoll) << body->GetNode().Name();
    if (&body->GetNode() != c->RootTransform()) {
      EXPECT_TRUE(body->GetNode().GetComponent<eng::Joint>()) << body->GetNode().Name();
    }
  }
  auto* custom = dynamic_cast<CustomCharacter*>(c);
  ASSERT_TRUE(custom);
  EXPECT_TRUE(dynamic_cast<PlayerMovementController*>(custom->GetMoveController()));
  EXPECT_EQ(c->CharacterCollision()->TakeComponents().size(), 2u);
  EXPECT_FALSE(c->IsBigCharacter());
  EXPECT_FLOAT_EQ(c->GetMoveTargetInfo()->MinDistanceToTarget, 0.5f);
  // Until it is given something to follow, a figure's move target is its own root, so it is
  // already at its goal.
  EXPECT_EQ(c->GetMoveTargetInfo()->Target.Get(), &root);
}

TEST_F(CharacterContentTest, TheFigureRunsAndStandsThroughItsAnimator) {
  FakeCrowd* crowd = MakeCrowd({0, 0, 0});
  CharacterBase* c = Place("Characters/Character.prefab", {0, 0, 0});
  ASSERT_TRUE(c);
  c->SetStartCharacterTeam(CharacterTeam::Player);
  c->Initialize();
  eng::Animator* animator = c->AnimatorController()->Animator();
  ASSERT_TRUE(animator);
  eng::Node* thigh = c->GetNode().FindChild("Model/Hips/UpperLeg_L");
  Steps(10);
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("Idle"));
  EXPECT_NEAR(thigh->LocalEulerAngles().x, 0.0f, 1.0f);
  // The finger goes down: the crowd moves and its member runs along.
  crowd->velocity = {0, 0, 3};
  crowd->vertical = 1.0f;
  // The thigh swings to and fro, so one reading could fall just as it passes through zero. The
  // largest angle to either side over 40 steps is kept instead.
  float widest = 0.0f;
  for (int i = 0; i < 40; ++i) {
    Steps(1);
    widest = std::max(widest, std::abs(thigh->LocalEulerAngles().x));
  }
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("Run"));
  EXPECT_GT(widest, 25.0f);  // the legs swing
  c->AnimatorController()->PlayAttack();
  // The attack state is waited for, not expected at once, since the animator changes state while
  // the world steps. The 40 steps after it give the clip time to end.
  EXPECT_TRUE(world.StepUntil([&] { return animator->CurrentStateInfo().IsName("Attack"); }, 10, Step));
  Steps(40);
  EXPECT_TRUE(animator->CurrentStateInfo().IsName("Run"));  // back to running, still moving
}

TEST_F(CharacterContentTest, FreeFiguresWaveGuardsWatchAndRecruitsIdleLikeTheCrowd) {
  CharacterBase* free = Place("Characters/Character.prefab", {0, 0, 0});
  CharacterBase* guard = Place("Characters/Guard.prefab", {3, 0, 0});
  ASSERT_TRUE(free && guard);
  free->Initialize();
  guard->Initialize();
  // Reads the clip that currently overrides the idle slot, not the state being played. An empty
  // slot gives "(none)", so a failure prints a readable name.
  auto idleOf = [](CharacterBase* c) {
    auto clip = c->AnimatorController()->OverrideController()->Get(AnimatorControllerBase::IdleAnimation);
    return clip ? clip->Name() : std::string("(none)");
  };
  EXPECT_EQ(idleOf(free), "IdleFree");
  EXPECT_EQ(idleOf(guard), "IdleGuard");
  Steps(20);
  // The waving arm is up.
  EXPECT_GT(free->GetNode().FindChild("Model/Hips/Spine/UpperArm_R")->LocalEulerAngles().z, 100.0f);

  // Recruited: it runs with the crowd, and when the crowd stops it idles as the crowd does,
  // with the arm down again.
  free->SetCharacterTeam(CharacterTeam::Player);
  // Starting and stopping the run reproduces a crowd that moves and halts; the idle clip is
  // checked only after that stop. The steps that follow let the arm come down from over 100
  // degrees to under 15.
  free->AnimatorController()->SetIsRun(true);
  free->AnimatorController()->SetIsRun(false);
  EXPECT_EQ(idleOf(free), "Idle");
  Steps(30);
  EXPECT_LT(std::abs(free->GetNode().FindChild("Model/Hips/Spine/UpperArm_R")->LocalEulerAngles().z), 15.0f);
}

TEST_F(CharacterContentTest, AKilledFigureFallsAsOneAndTheBigOneCarriesTheBigAvatar) {
  CharacterBase* c = Place("Characters/Character.prefab", {0, 0, 0});
  CharacterBase* big = Place("Characters/BigCharacter.prefab", {4, 0, 0});
  ASSERT_TRUE(c && big);
  c->Initialize();
  big->Initialize();
  EXPECT_TRUE(big->IsBigCharacter());
  EXPECT_EQ(big->AvatarName(), "big_unitAvatar");
  EXPECT_GT(big->GetHealthComponent()->StartHealth(), c->GetHealthComponent()->StartHealth());
  Steps(10);
  // Standing still on its own capsule: the bones do not push the body about.
  EXPECT_NEAR(c->GetNode().Position().x, 0.0f, 1e-3f);
  EXPECT_NEAR(c->GetNode().Position().z, 0.0f, 1e-3f);
  float headHeight = c->GetNode().FindChild("Model/Hips/Spine/Head")->Position().y;
  float bigHeadHeight = big->GetNode().FindChild("Model/Hips/Spine/Head")->Position().y;
  // Both figures stand on the same ground, so the ratio of their head heights gives the scale: a
  // head at 1.6 on the small one needs 2.4 on the big one, with ratios from 1.45 to 1.55 accepted.
  EXPECT_NEAR(bigHeadHeight / headHeight, 1.5f, 0.05f);

  DamageInfo shove{100.0f, 0.02f, {0, 0, 1}};
  // The hit is placed on the hips' body, the root of the ragdoll, so the push reaches the other
  // bones through the joints.
  shove.DamagedRigidbody = c->RootRigidbody();
  EXPECT_TRUE(c->GetHealthComponent()->TryDamage(shove));
  Steps(150);
  eng::Node* hips = c->RootTransform();
  EXPECT_LT(hips->Position().y, 0.3f);
  for (auto& body : c->RagdollController()->Rigidbodies()) {
    eng::Node& bone = body->GetNode();
    // The small margin below zero allows for a bone sinking slightly into the ground while at
    // rest. Falling through the floor fails here, and a bone torn from its joint fails the
    // distance check below.
    EXPECT_GT(bone.Position().y, -0.05f) << bone.Name();
    EXPECT_LT(glm::distance(bone.Position(), hips->Position()), 1.0f) << bone.Name();
  }
}

TEST_F(CharacterContentTest, WithoutThePhysicsSettingsTheBonesAreStillKeptOutOfTheirOwnCapsule) {
  // Undoes what the constructor loaded, so that Initialize meets a table in which Character and
  // Ragdoll still collide. It has to warn and separate the pair in the shared table itself.
  eng::PhysicsLayers::Project() = eng::PhysicsLayers();  // every pair colliding
  auto templ = eng::Resources::Load<eng::Template>("Characters/Character.prefab");
  ASSERT_TRUE(templ);
  eng::LogCapture log;
  eng::Node* node = eng::Clone(*templ, level, {0, 0, 0}, glm::quat(1, 0, 0, 0));
  node->GetComponent<CharacterBase>()->Initialize();
  EXPECT_TRUE(log.Contains(eng::LogLevel::Warning, "layers \"Character\" and \"Ragdoll\" are kept apart"));
  EXPECT_FALSE(eng::PhysicsLayers::Project().Collides(game::GameLayers::Character, game::GameLayers::Ragdoll));
  Steps(100);
  // Bones overlap the capsule they belong to, so if the pair still collided, the figure would be
  // pushed from the origin within these 100 steps.
  EXPECT_LT(glm::length(node->Position()), 0.01f);  // not shoved about by its own bones
}

TEST_F(CharacterContentTest, TheGuardIsAnEnemyInRedWithItsCap) {
  CharacterBase* guard = Place("Characters/Guard.prefab", {0, 0, 0});
  ASSERT_TRUE(guard);
  ASSERT_TRUE(dynamic_cast<EnemyCharacter*>(guard));
  guard->Initialize();
  // The test sets no team, so Enemy, the red and the visible cap must all come from the guard's
  // own template and Initialize.
  EXPECT_EQ(guard->GetCharacterTeam(), CharacterTeam::Enemy);
  EXPECT_TRUE(guard->GetNode().FindChild(Cap)->ActiveSelf());
  glm::vec4 torso = ColorOf(guard->GetNode(), Torso), red = Hex("#E23B3B");
  for (int i = 0; i < 3; ++i) EXPECT_NEAR(torso[i], red[i], 0.01f);
}

}  // namespace
}  // namespace game::testing
