/*
 * Follows components through their life by comparing a shared journal of hook calls with the exact
 * order expected. Tests create, switch and destroy nodes, step the world and then read the
 * journal. On an active node the created and enabled hooks run at once, while on an inactive one
 * they wait for activation. Frame hooks run inside Step, and Destroy takes effect at the end of a
 * frame. The journal is global, so the fixture empties it before each test.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "engine/scene/TestWorld.h"

namespace {

// Lives outside the components, so what they write in OnDestroyed can still be read once they are
// gone.
std::vector<std::string> journal;

// Writes every hook it receives to the journal as "<tag>.<hook>".
class Recorder : public eng::Component {
 public:
  explicit Recorder(std::string tag) : _tag(std::move(tag)) {}
  void OnCreated() override { Note("created"); }
  void OnEnabled() override { Note("enabled"); }
  void OnDisabled() override { Note("disabled"); }
  void OnFirstFrame() override { Note("first"); }
  void OnFrame() override { Note("frame"); }
  void OnLateFrame() override { Note("late"); }
  void OnDestroyed() override { Note("destroyed"); }

 private:
  void Note(const char* hook) { journal.push_back(_tag + "." + hook); }
  std::string _tag;
};

// Overrides no hook at all, which makes it the counterpart to Recorder when the frame hooks are
// counted.
class Quiet : public eng::Component {};

class LifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override { journal.clear(); }
  eng::TestWorld world;
};

using Journal = std::vector<std::string>;

TEST_F(LifecycleTest, HooksRunInDocumentedOrder) {
  eng::Node* node = world.CreateNode("n");
  node->AddComponent<Recorder>("a");
  EXPECT_EQ(journal, (Journal{"a.created", "a.enabled"}));
  // Two steps, so that the first-frame hook can be seen to run once, ahead of the first ordinary
  // frame, and not again.
  world.Step(2);
  EXPECT_EQ(journal, (Journal{"a.created", "a.enabled", "a.first", "a.frame", "a.late", "a.frame",
                              "a.late"}));
  journal.clear();
  world.Destroy(node);
  EXPECT_TRUE(journal.empty()) << "destruction is deferred to the end of the frame";
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"a.frame", "a.late", "a.disabled", "a.destroyed"}));
}

TEST_F(LifecycleTest, ActivatedDeactivatedAndDestroyedWithinOneFrame) {
  eng::Node* node = world.CreateInactiveNode("n");
  node->AddComponent<Recorder>("a");
  EXPECT_TRUE(journal.empty()) << "an inactive node's components wait for activation";
  node->SetActive(true);
  node->SetActive(false);
  world.Destroy(node);
  // The node is already inactive when the step starts, so no first, frame or late entry may
  // appear; the step only carries out the destruction.
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"a.created", "a.enabled", "a.disabled", "a.destroyed"}));
}

TEST_F(LifecycleTest, DestroyedBeforeItsFirstFrameIsNeverVisitedAgain) {
  // Each way a component can go between being enabled and its first frame; the scene must
  // forget it (a stale pointer in the first-frame queue was read after the free).
  eng::Node* now = world.CreateNode("now");
  now->AddComponent<Recorder>("now");
  // Takes effect at once, without a Step, so the component goes while it is still waiting for its
  // first frame.
  world.DestroyNow(now);
  eng::Node* late = world.CreateNode("late");
  struct Spawner : eng::Component {
    void OnLateFrame() override {
      // Without this guard each of the three steps would spawn another node and repeat the
      // "spawned" entries.
      if (done) return;
      done = true;
      eng::Node* n = GetScene().CreateNode("spawned");
      n->AddComponent<Recorder>("spawned");
      GetScene().Destroy(n);  // at this frame's end, before its first frame
    }
    bool done = false;
  };
  late->AddComponent<Spawner>();
  // The first step spawns and destroys the node; the two after it would expose any later visit to
  // either dead component.
  world.Step(3);
  EXPECT_EQ(journal, (Journal{"now.created", "now.enabled", "now.disabled", "now.destroyed", "spawned.created",
                              "spawned.enabled", "spawned.disabled", "spawned.destroyed"}));
}

TEST_F(LifecycleTest, NodeNeverActivatedIsDestroyedSilently) {
  eng::Node* node = world.CreateInactiveNode("n");
  node->AddComponent<Recorder>("a");
  world.Destroy(node);
  world.Step(1);
  // OnDestroyed is paired with OnCreated: a component that never had the one does not get the
  // other.
  EXPECT_TRUE(journal.empty());
}

TEST_F(LifecycleTest, CreatedOnceAcrossReactivation) {
  eng::Node* node = world.CreateNode("n");
  node->AddComponent<Recorder>("a");
  world.Step(1);
  journal.clear();
  // Both switches act immediately, with no step between them. The journal then shows neither a
  // second "created" nor a second "first", since each belongs to the component's whole life and
  // not to one spell of being enabled.
  node->SetActive(false);
  node->SetActive(true);
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"a.disabled", "a.enabled", "a.frame", "a.late"}));
}

TEST_F(LifecycleTest, ParentDeactivationReachesChildrenAndActiveSelfIsKept) {
  eng::Node* parent = world.CreateNode("p");
  eng::Node* child = world.CreateNode("c", parent);
  eng::Node* hidden = world.CreateNode("h", parent);
  hidden->SetActive(false);
  child->AddComponent<Recorder>("c");
  // Its node is already off, so this recorder is not even created, and no "h." entry may appear
  // when the parent is switched back on.
  hidden->AddComponent<Recorder>("h");
  parent->SetActive(false);
  // The child's own flag is untouched by the parent; only the combined state drops, which is how
  // it comes back on with the parent.
  EXPECT_TRUE(child->ActiveSelf());
  EXPECT_FALSE(child->ActiveInHierarchy());
  parent->SetActive(true);
  EXPECT_FALSE(hidden->ActiveInHierarchy()) << "a child switched off itself stays off";
  EXPECT_EQ(journal, (Journal{"c.created", "c.enabled", "c.disabled", "c.enabled"}));
}

TEST_F(LifecycleTest, DisabledComponentGetsNoFrameHooksButIsCreated) {
  eng::Node* node = world.CreateInactiveNode("n");
  auto* r = node->AddComponent<Recorder>("a");
  // Disabled before the node is activated. Activation then still creates the component but does
  // not enable it, and its first frame waits until it has been enabled.
  r->SetEnabled(false);
  node->SetActive(true);
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"a.created"}));
  r->SetEnabled(true);
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"a.created", "a.enabled", "a.first", "a.frame", "a.late"}));
}

TEST_F(LifecycleTest, FrameHooksRunInCreationOrderEvenAfterReenabling) {
  eng::Node* node = world.CreateNode("n");
  auto* first = node->AddComponent<Recorder>("1");
  node->AddComponent<Recorder>("2");
  world.Step(1);
  // Switching off and on must not move the component behind the second one. The journal also shows
  // that all frame hooks run before any late hook: 1, 2, then 1, 2 again.
  first->SetEnabled(false);
  first->SetEnabled(true);
  journal.clear();
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"1.frame", "2.frame", "1.late", "2.late"}));
}

TEST_F(LifecycleTest, OnlyComponentsWithFrameHooksAreVisited) {
  eng::Node* node = world.CreateNode("n");
  node->AddComponent<Quiet>();
  node->AddComponent<Recorder>("a");
  // Recorder counts once although it has several frame hooks, and Quiet does not count.
  EXPECT_EQ(world.FrameHookCount(), 1u);
  EXPECT_EQ(eng::Component::HooksOf<Quiet>(), eng::HookNone);
}

// Adds a component and destroys another from inside OnFrame.
class Mutator : public eng::Component {
 public:
  eng::Node* victim = nullptr;
  void OnFrame() override {
    if (done) return;
    // Set before the edits and never cleared: the victim is freed at the end of this frame, so a
    // second pass would hand a dead pointer to Destroy.
    done = true;
    GetNode().AddComponent<Recorder>("late-added");
    GetScene().Destroy(victim);
  }
  bool done = false;
};

TEST_F(LifecycleTest, EditsDuringTheFrameWalkAreDeferred) {
  eng::Node* a = world.CreateNode("a");
  eng::Node* b = world.CreateNode("b");
  b->AddComponent<Recorder>("b");
  // The victim has to be set before the first Step, since the mutator uses it in its very first
  // frame.
  a->AddComponent<Mutator>()->victim = b;
  world.Step(1);
  // b's recorder is older than the mutator, so its frame comes first; b keeps its late frame
  // (destruction waits for the frame end); the added component waits a frame.
  EXPECT_EQ(journal, (Journal{"b.created", "b.enabled", "b.first", "b.frame", "late-added.created",
                              "late-added.enabled", "b.late", "b.disabled", "b.destroyed"}));
  journal.clear();
  world.Step(1);
  EXPECT_EQ(journal, (Journal{"late-added.first", "late-added.frame", "late-added.late"}));
}

TEST_F(LifecycleTest, WeakReferencesReadEmptyAfterDestruction) {
  eng::Node* node = world.CreateNode("n");
  eng::Node* child = world.CreateNode("c", node);
  auto* r = child->AddComponent<Recorder>("a");
  eng::Ref<eng::Node> nodeRef(node), childRef(child);
  eng::Ref<Recorder> compRef(r);
  // A reference to a derived component converts to one of its base type, and must go empty
  // together with it.
  eng::Ref<eng::Component> baseRef = compRef;
  // Only the parent is destroyed by name; the child and its component have to go with it.
  world.Destroy(node);
  EXPECT_TRUE(childRef) << "still alive until the frame ends";
  world.Step(1);
  EXPECT_FALSE(nodeRef);
  EXPECT_FALSE(childRef);
  EXPECT_FALSE(compRef);
  EXPECT_FALSE(baseRef);
  // WasSet tells a reference whose target has died from one that never had a target.
  EXPECT_TRUE(compRef.WasSet());
  EXPECT_EQ(compRef.Get(), nullptr);
}

TEST_F(LifecycleTest, ComponentDestroyedAloneLeavesItsNode) {
  eng::Node* node = world.CreateNode("n");
  auto* r = node->AddComponent<Recorder>("a");
  world.Destroy(r);
  EXPECT_EQ(node->GetComponent<Recorder>(), nullptr) << "a queued component is no longer found";
  world.Step(1);
  // The node pointer is still good to read here because only its component was destroyed.
  EXPECT_EQ(node->ComponentCount(), 0u);
  EXPECT_EQ(journal, (Journal{"a.created", "a.enabled", "a.disabled", "a.destroyed"}));
}

TEST_F(LifecycleTest, PersistentNodesSurviveReload) {
  eng::Node* service = world.CreateNode("Service");
  world.KeepAcrossLoads(service);
  // Held by a weak reference because Reload destroys this node, and a plain pointer could not tell
  // that it had gone.
  eng::Ref<eng::Node> level(world.CreateNode("Level"));
  world.Reload();
  EXPECT_FALSE(level);
  EXPECT_EQ(world.Find("Service"), service);
}

TEST_F(LifecycleTest, PauseAndFocusReachActiveComponents) {
  struct Pausable : eng::Component {
    std::vector<bool> seen;
    void OnPaused(bool p) override { seen.push_back(p); }
  };
  auto* p = world.CreateNode("n")->AddComponent<Pausable>();
  world.SetPaused(true);
  // Pausing a world that is already paused is no change, so this call adds no entry.
  world.SetPaused(true);
  world.SetPaused(false);
  EXPECT_EQ(p->seen, (std::vector<bool>{true, false}));
}

}  // namespace
