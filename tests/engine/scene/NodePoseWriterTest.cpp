#include <gtest/gtest.h>

#include <vector>

#include "engine/scene/EulerAngles.h"
#include "engine/scene/NodePoseWriter.h"
#include "engine/scene/TestWorld.h"

namespace {

// A skeleton-like tree: a chain of bones, each with a leaf hanging off it (a mesh).
struct Skeleton {
  std::vector<eng::Node*> bones;
  std::vector<eng::Node*> leaves;

  Skeleton(eng::TestWorld& world, int length) {
    eng::Node* parent = world.CreateNode("Root");
    parent->SetLocalPosition({3, 0, -2});
    parent->SetLocalScale({1.5f, 1.5f, 1.5f});
    bones.push_back(parent);
    for (int i = 1; i < length; ++i) {
      eng::Node* bone = world.CreateNode("B" + std::to_string(i), parent);
      bone->SetLocalPosition({0, 0.4f, 0.1f * static_cast<float>(i)});
      bone->SetLocalEulerAngles({5.0f * static_cast<float>(i), 10, 0});
      eng::Node* leaf = world.CreateNode("Mesh", bone);
      leaf->SetLocalPosition({0.05f, 0, 0});
      bones.push_back(bone);
      leaves.push_back(leaf);
      parent = bone;
    }
  }
  // Reads every world value, so every cache is clean and every version has been seen.
  void ReadAll() {
    for (eng::Node* n : bones) (void)n->LocalToWorld(), (void)n->WorldVersion();
    for (eng::Node* n : leaves) (void)n->LocalToWorld(), (void)n->WorldVersion();
  }
};

glm::vec3 PositionFor(int bone, int frame) { return {0.01f * bone, 0.4f + 0.02f * frame, 0.1f * bone}; }
glm::quat RotationFor(int bone, int frame) {
  return eng::QuatFromEulerDegrees({5.0f * bone + 3.0f * frame, 10.0f - frame, 2.0f * frame});
}

// A batched pose write leaves every node of the tree with exactly the world values the same
// writes made one by one give, whichever bones are written and in whatever order (a clip
// lists child bones before their parents as often as not).
TEST(NodePoseWriter, WorldValuesMatchWritesMadeOneByOne) {
  struct Case {
    const char* name;
    std::vector<int> written;  // bone indices, in write order
  };
  const std::vector<Case> cases = {
      {"the root alone", {0}},
      {"a middle bone alone", {3}},
      {"children before their parents", {5, 3, 1}},
      {"parents before their children", {1, 3, 5}},
      {"every bone, deepest first", {6, 5, 4, 3, 2, 1, 0}},
      {"the deepest bone alone", {6}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    eng::TestWorld world;
    Skeleton batched(world, 7), single(world, 7);
    eng::NodePoseWriter writer;
    for (int frame = 1; frame <= 3; ++frame) {
      batched.ReadAll();
      single.ReadAll();
      std::vector<uint64_t> before;
      for (eng::Node* leaf : batched.leaves) before.push_back(leaf->WorldVersion());
      for (int b : c.written) {
        writer.SetLocalPosition(*batched.bones[b], PositionFor(b, frame));
        writer.SetLocalRotation(*batched.bones[b], RotationFor(b, frame));
        single.bones[b]->SetLocalPosition(PositionFor(b, frame));
        single.bones[b]->SetLocalRotation(RotationFor(b, frame));
      }
      EXPECT_EQ(writer.Pending(), c.written.size()) << "a bone written twice in a row counts once";
      writer.End();
      EXPECT_EQ(writer.Pending(), 0u);
      int topmost = *std::min_element(c.written.begin(), c.written.end());
      for (size_t i = 0; i < batched.bones.size(); ++i) {
        EXPECT_EQ(batched.bones[i]->LocalToWorld(), single.bones[i]->LocalToWorld()) << "bone " << i;
        EXPECT_EQ(batched.bones[i]->Rotation(), single.bones[i]->Rotation()) << "bone " << i;
      }
      for (size_t i = 0; i < batched.leaves.size(); ++i) {
        EXPECT_EQ(batched.leaves[i]->LocalToWorld(), single.leaves[i]->LocalToWorld()) << "leaf " << i;
        // Leaf i hangs off bone i + 1: it moved exactly when that bone or one above it did.
        bool moved = static_cast<int>(i) + 1 >= topmost;
        EXPECT_EQ(batched.leaves[i]->WorldVersion() != before[i], moved) << "leaf " << i;
      }
    }
  }
}

TEST(NodePoseWriter, AnUnchangedValueMarksNothing) {
  eng::TestWorld world;
  Skeleton skeleton(world, 4);
  skeleton.ReadAll();
  eng::Node& bone = *skeleton.bones[2];
  uint64_t version = skeleton.leaves.back()->WorldVersion();
  eng::NodePoseWriter writer;
  writer.SetLocalPosition(bone, bone.LocalPosition());
  writer.SetLocalRotation(bone, bone.LocalRotation());
  writer.SetLocalScale(bone, bone.LocalScale());
  EXPECT_EQ(writer.Pending(), 0u);
  writer.End();
  EXPECT_EQ(skeleton.leaves.back()->WorldVersion(), version);

  writer.SetLocalScale(bone, {2, 2, 2});
  writer.End();
  EXPECT_NE(skeleton.leaves.back()->WorldVersion(), version);
  EXPECT_EQ(bone.LossyScale(), glm::vec3(3.0f));
}

TEST(NodePoseWriter, EndsByItselfWhenItGoesOutOfScope) {
  eng::TestWorld world;
  Skeleton skeleton(world, 3);
  skeleton.ReadAll();
  glm::vec3 leafBefore = skeleton.leaves.back()->Position();
  {
    eng::NodePoseWriter writer;
    writer.SetLocalPosition(*skeleton.bones[0], {0, 10, 0});
  }
  EXPECT_FLOAT_EQ(skeleton.leaves.back()->Position().y, leafBefore.y + 10.0f);
}

}  // namespace
