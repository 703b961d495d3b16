#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include <glm/gtc/epsilon.hpp>
#include <glm/gtc/matrix_transform.hpp>

#include "engine/platform/Log.h"
#include "engine/scene/NodePoseWriter.h"
#include "engine/scene/TestWorld.h"

namespace {

void ExpectNear(const glm::vec3& a, const glm::vec3& b, float eps = 1e-4f) {
  EXPECT_TRUE(glm::all(glm::epsilonEqual(a, b, eps)))
      << "(" << a.x << "," << a.y << "," << a.z << ") vs (" << b.x << "," << b.y << "," << b.z << ")";
}

TEST(Transform, WorldValuesFollowParentsAndAreInvalidated) {
  eng::TestWorld world;
  eng::Node* parent = world.CreateNode("p");
  eng::Node* child = world.CreateNode("c", parent);
  parent->SetLocalPosition({10, 0, 0});
  parent->SetLocalEulerAngles({0, 90, 0});
  parent->SetLocalScale({2, 2, 2});
  child->SetLocalPosition({0, 0, 1});
  ExpectNear(child->Position(), {12, 0, 0});  // +Z turned 90 degrees of yaw points along +X
  ExpectNear(child->Forward(), {1, 0, 0});
  parent->SetLocalPosition({0, 5, 0});
  ExpectNear(child->Position(), {2, 5, 0});
  uint64_t version = child->WorldVersion();
  parent->SetLocalScale({1, 1, 1});
  EXPECT_NE(child->WorldVersion(), version);
  ExpectNear(child->Position(), {1, 5, 0});
}

// Repeated writes to a chain (an animator's bones) must still move every version some
// observer has read, whichever node of the chain the read was on.
TEST(Transform, EveryVersionReadBeforeAWriteMovesAfterIt) {
  struct Case {
    const char* name;
    int readNode;  // 0 root, 1 middle, 2 leaf: whose version is read between the writes
  };
  for (Case c : {Case{"root read", 0}, Case{"middle read", 1}, Case{"leaf read", 2}}) {
    SCOPED_TRACE(c.name);
    eng::TestWorld world;
    eng::Node* chain[3];
    chain[0] = world.CreateNode("root");
    chain[1] = world.CreateNode("middle", chain[0]);
    chain[2] = world.CreateNode("leaf", chain[1]);
    for (eng::Node* n : chain) n->SetLocalPosition({0, 1, 0});
    uint64_t before[3];
    for (int i = 0; i < 3; ++i) before[i] = chain[i]->WorldVersion();
    // Several writes in a row, the deepest first, as a pose is written.
    chain[1]->SetLocalPosition({0, 2, 0});
    chain[0]->SetLocalPosition({0, 3, 0});
    uint64_t seen = chain[c.readNode]->WorldVersion();
    for (int i = 0; i < 3; ++i) EXPECT_NE(chain[i]->WorldVersion(), before[i]) << i;
    // Another write to the root must move what was just read, and the pose follows.
    chain[0]->SetLocalPosition({0, 4, 0});
    EXPECT_NE(chain[c.readNode]->WorldVersion(), seen);
    ExpectNear(chain[2]->Position(), {0, 7, 0});
    uint64_t leaf = chain[2]->WorldVersion();
    chain[1]->SetLocalRotation(glm::angleAxis(glm::radians(90.0f), glm::vec3(0, 0, 1)));
    EXPECT_NE(chain[2]->WorldVersion(), leaf);
    ExpectNear(chain[2]->Position(), {-1, 6, 0});
  }
}

// World values recomputed from the local values alone, the way the node does it.
glm::mat4 ReferenceWorld(const eng::Node& n) {
  glm::mat4 local = glm::translate(glm::mat4(1.0f), n.LocalPosition()) * glm::mat4_cast(n.LocalRotation()) *
                    glm::scale(glm::mat4(1.0f), n.LocalScale());
  return n.Parent() ? ReferenceWorld(*n.Parent()) * local : local;
}

// Writes, batched pose writes, world reads and version reads on random nodes of two small
// trees, in a fixed pseudo-random order: every world value is exact after each step, and a
// version read twice unchanged means the world pose did not change in between, wherever in
// the tree the reads and writes fell.
TEST(Transform, VersionsAndWorldValuesStayExactUnderMixedReadsAndWrites) {
  eng::TestWorld world;
  std::vector<eng::Node*> nodes;
  for (int t = 0; t < 2; ++t) {
    nodes.push_back(world.CreateNode("root"));
    size_t first = nodes.size() - 1;
    for (int i = 1; i < 12; ++i) nodes.push_back(world.CreateNode("n", nodes[first + static_cast<size_t>((i - 1) / 2)]));
  }
  struct Seen {
    bool read = false;
    uint64_t version = 0;
    glm::mat4 world{1.0f};
  };
  std::vector<Seen> seen(nodes.size());
  eng::NodePoseWriter writer;
  uint32_t state = 12345;
  auto next = [&](uint32_t n) {
    state = state * 1664525u + 1013904223u;
    return (state >> 8) % n;
  };
  for (int step = 0; step < 4000; ++step) {
    SCOPED_TRACE(step);
    eng::Node& n = *nodes[next(static_cast<uint32_t>(nodes.size()))];
    float f = static_cast<float>(step);
    switch (next(7)) {
      case 0: n.SetLocalPosition({f * 0.01f, 1.0f, -0.5f}); break;
      case 1: n.SetLocalRotation(glm::angleAxis(f * 0.1f, glm::normalize(glm::vec3(1, 2, 3)))); break;
      case 2: n.SetPositionAndRotation({1.0f, f * 0.02f, 0.0f}, glm::angleAxis(f * 0.05f, glm::vec3(0, 1, 0))); break;
      case 3: {
        // A batch of a node and a second one, possibly inside its subtree.
        eng::Node& other = *nodes[next(static_cast<uint32_t>(nodes.size()))];
        writer.SetLocalRotation(other, glm::angleAxis(f * 0.07f, glm::vec3(1, 0, 0)));
        writer.SetLocalPosition(n, {0.0f, 0.5f, f * 0.01f});
        writer.End();
        break;
      }
      case 4: (void)n.LocalToWorld(); break;
      case 6: {
        // Moved under another node (or to the top), clean or dirty, read or not.
        eng::Node* parent = nodes[next(static_cast<uint32_t>(nodes.size()))];
        if (parent == &n || parent->IsChildOf(&n)) parent = nullptr;
        n.SetParent(parent, next(2) == 0);
        break;
      }
      case 5: {
        size_t i = static_cast<size_t>(std::find(nodes.begin(), nodes.end(), &n) - nodes.begin());
        uint64_t v = n.WorldVersion();
        if (seen[i].read && seen[i].version == v) {
          EXPECT_EQ(ReferenceWorld(n), seen[i].world) << "node " << i;
        }
        seen[i] = {true, v, ReferenceWorld(n)};
        break;
      }
    }
    eng::Node& probe = *nodes[next(static_cast<uint32_t>(nodes.size()))];
    EXPECT_EQ(probe.LocalToWorld(), ReferenceWorld(probe));
  }
}

TEST(Transform, ReparentingKeepsOrResetsTheWorldPose) {
  eng::TestWorld world;
  eng::Node* a = world.CreateNode("a");
  eng::Node* b = world.CreateNode("b");
  b->SetPosition({0, 0, 5});
  b->SetEulerAngles({0, 45, 0});
  eng::Node* n = world.CreateNode("n", a);
  n->SetLocalPosition({1, 2, 3});
  n->SetParent(b, true);
  ExpectNear(n->Position(), {1, 2, 3});
  n->SetParent(a, false);
  ExpectNear(n->LocalPosition(), n->Position());
  n->SetParent(b, false);
  ExpectNear(n->Position(), b->TransformPoint(n->LocalPosition()));
}

TEST(Transform, EulerAnglesRoundTrip) {
  eng::TestWorld world;
  eng::Node* n = world.CreateNode("n");
  const glm::vec3 cases[] = {{0, 0, 0}, {30, 0, 0}, {0, 270, 0}, {10, 20, 30}, {350, 100, 5}};
  for (const glm::vec3& e : cases) {
    n->SetLocalEulerAngles(e);
    ExpectNear(n->LocalEulerAngles(), e, 1e-2f);
  }
}

TEST(Transform, LookAtPointsForwardAtTheTarget) {
  eng::TestWorld world;
  eng::Node* n = world.CreateNode("n");
  n->SetPosition({1, 0, 1});
  n->LookAt({1, 0, 11});
  ExpectNear(n->Forward(), {0, 0, 1});
  n->LookAt({-9, 0, 1});
  ExpectNear(n->Forward(), {-1, 0, 0});
  ExpectNear(n->Right(), {0, 0, 1});
}

TEST(Hierarchy, SiblingOrderAndSearches) {
  eng::TestWorld world;
  eng::Node* root = world.CreateNode("Root");
  eng::Node* a = world.CreateNode("A", root);
  eng::Node* b = world.CreateNode("B", root);
  eng::Node* deepTarget = world.CreateNode("Target", a);
  world.CreateNode("Inner", deepTarget);
  eng::Node* shallowTarget = world.CreateNode("Target", b);
  EXPECT_EQ(a->SiblingIndex(), 0);
  a->SetAsLastSibling();
  EXPECT_EQ(a->SiblingIndex(), 1);
  EXPECT_EQ(root->Child(0), b);
  // Breadth-first: both Targets are at depth 2, B comes first now.
  EXPECT_EQ(root->FindDeep("Target"), shallowTarget);
  // Depth-first by fragment: B's subtree is searched fully before A.
  EXPECT_EQ(root->FindByFragment("arg"), shallowTarget);
  EXPECT_EQ(root->FindByFragment("nne")->Name(), "Inner");
  EXPECT_EQ(root->FindChild("A/Target/Inner")->Name(), "Inner");
  EXPECT_EQ(root->FindChild("A/Missing"), nullptr);
  EXPECT_EQ(world.Find("Root/B/Target"), shallowTarget);
  EXPECT_EQ(world.Find("Inner")->Name(), "Inner");
  a->SetActive(false);
  EXPECT_EQ(world.Find("Inner"), nullptr) << "the scene finds only active nodes";
}

TEST(Hierarchy, RefusesCycles) {
  eng::TestWorld world;
  eng::LogCapture log;
  eng::Node* a = world.CreateNode("a");
  eng::Node* b = world.CreateNode("b", a);
  a->SetParent(b);
  EXPECT_EQ(a->Parent(), nullptr);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "child of itself"));
}

TEST(Hierarchy, ComponentLookups) {
  struct Marker : eng::Component {};
  eng::TestWorld world;
  eng::Node* root = world.CreateNode("r");
  eng::Node* child = world.CreateNode("c", root);
  auto* m = child->AddComponent<Marker>();
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), m);
  EXPECT_EQ(child->GetComponentInParent<Marker>(), m);
  child->SetActive(false);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(), nullptr);
  EXPECT_EQ(root->GetComponentInChildren<Marker>(true), m);
}

}  // namespace
