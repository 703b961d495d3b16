// Templates: loading with placed templates and overrides, cloning with references remapped,
// live-tree clones, and the messages for bad template content.
#include <gtest/gtest.h>

#include "engine/content/Clone.h"
#include "engine/content/FieldsJson.h"
#include "engine/content/Template.h"
#include "engine/platform/Log.h"
#include "engine/scene/TestWorld.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/engine/content/ContentTestTypes.h"

using namespace eng;
using ctest::Mover;
using ctest::Spawner;

namespace {
class TemplateTest : public ctest::ContentTest {
 protected:
  // Built before SetUp and destroyed after TearDown, so the assets are unloaded while the world
  // and its clones still exist.
  TestWorld world;
};
}  // namespace

namespace {
// A template whose nodes each hold the next as their only child, `levels` deep.
std::string DeepNodes(int levels) {
  // DeepNodes(2) gives {"children": [{"children": [{}]}]}. Each level adds an object and a list,
  // so 20000 levels nest 40001 deep with the innermost object.
  std::string text;
  for (int i = 0; i < levels; ++i) text += R"({"children": [)";
  text += "{}";
  for (int i = 0; i < levels; ++i) text += "]}";
  return text;
}
}  // namespace

TEST_F(TemplateTest, CloneRemapsInnerReferencesAndKeepsOuterOnes) {
  Ref<Template> guard = Resources::Load<Template>("Characters/Guard.prefab");
  ASSERT_TRUE(guard);
  // The quaternion is the identity, w first, so the copy is only moved, by 10 along x.
  Node* copy = Clone(*guard, nullptr, {10, 0, 0}, glm::quat(1, 0, 0, 0));
  ASSERT_NE(copy, nullptr);
  EXPECT_EQ(copy->Name(), "Guard(Clone)");
  EXPECT_EQ(copy->Layer(), 2);
  EXPECT_TRUE(copy->ActiveInHierarchy());
  Node* body = copy->FindChild("Body");
  Node* head = copy->FindChild("Body/Head");
  ASSERT_TRUE(body && head);
  EXPECT_NEAR(head->Position().y, 1.5f, 1e-5f);
  // The head is two levels down and still shows the 10, so the position given to Clone carries
  // through the parents.
  EXPECT_NEAR(head->Position().x, 10.0f, 1e-5f);

  auto* spawner = copy->GetComponent<Spawner>();
  auto* mover = body->GetComponent<Mover>();
  ASSERT_TRUE(spawner && mover);
  EXPECT_EQ(spawner->TypeName(), "Spawner");
  EXPECT_EQ(spawner->_mover.Get(), mover);
  EXPECT_EQ(spawner->_point.Get(), head);
  // Stops the test here if the size is wrong, since the lines below index the list.
  ASSERT_EQ(spawner->_points.size(), 3u);
  EXPECT_EQ(spawner->_points[0].Get(), body);
  // The empty path in content names the root, so it must come out as the copy's own root.
  EXPECT_EQ(spawner->_points[2].Get(), copy);  // "" is the template root
  EXPECT_EQ(mover->_target.Get(), head);
  EXPECT_EQ(mover->_team, ctest::Team::Enemy);
  // The asset reference is kept: the one loaded copy.
  EXPECT_EQ(spawner->_settings.Get(), Resources::Load<ctest::GameSettings>("Settings/Game.asset").Get());
  // OnCreated ran after the fields were loaded.
  EXPECT_FLOAT_EQ(mover->speedAtCreation, 2.0f);

  // A second copy points into itself, not at the first.
  Node* second = Clone(*guard);
  // If remapping changed the template instead of the copy, this would still point at the first
  // copy's head.
  EXPECT_EQ(second->GetComponent<Spawner>()->_point.Get(), second->FindChild("Body/Head"));
  // Cloning runs no frames itself, so two steps give exactly two OnFrame calls.
  world.Step(2);
  EXPECT_EQ(mover->frames, 2);
}

TEST_F(TemplateTest, PlacedTemplatesTakeNestedOverrides) {
  Ref<Template> level = Resources::Load<Template>("Levels/Level1.prefab");
  ASSERT_TRUE(level);
  Node* copy = Clone(*level);
  ASSERT_NE(copy, nullptr);
  // Uses EXPECT because ASSERT cannot be used in a lambda that returns a value. On a missing node
  // it answers -1, so the caller's comparison fails too instead of reading through null.
  auto speedOf = [&](const char* path) {
    Node* n = copy->FindChild(path);
    EXPECT_NE(n, nullptr) << path;
    return n ? n->GetComponent<Mover>()->_speed : -1.0f;
  };
  EXPECT_FLOAT_EQ(speedOf("Guard1/Body"), 3.0f);     // the level's override
  EXPECT_FLOAT_EQ(speedOf("Guard2/Body"), 2.0f);     // the guard's own value
  // Three values compete: the guard's 2, the squad's 5 and the level's 9. The outermost placement
  // wins.
  EXPECT_FLOAT_EQ(speedOf("Squad/Lead/Body"), 9.0f); // the level overrides the squad's 5
  EXPECT_FLOAT_EQ(speedOf("Squad/Wing/Body"), 2.0f);
  // The override reaches a single member inside the nested Delay. Guard2 is placed from the same
  // template and keeps 1.0, so an override must not write into the shared guard.
  EXPECT_FLOAT_EQ(copy->FindChild("Guard1/Body")->GetComponent<Mover>()->_delay.seconds, 0.25f);
  EXPECT_FLOAT_EQ(copy->FindChild("Guard2/Body")->GetComponent<Mover>()->_delay.seconds, 1.0f);
  // The node is inactive and FindChild still returns it.
  EXPECT_FALSE(copy->FindChild("Squad/Wing")->ActiveSelf());
  EXPECT_NEAR(copy->FindChild("Squad/Wing")->LocalPosition().x, 2.0f, 1e-6f);
  glm::vec3 forward = copy->FindChild("Guard2")->Forward();
  // Forward is a unit vector, so x at 1 leaves nothing for y and z.
  EXPECT_NEAR(forward.x, 1.0f, 1e-5f);

  // References resolve from the template that wrote them.
  auto* levelSpawner = copy->GetComponent<Spawner>();
  EXPECT_EQ(levelSpawner->_mover.Get(), copy->FindChild("Guard1/Body")->GetComponent<Mover>());
  EXPECT_EQ(levelSpawner->_point.Get(), copy->FindChild("Guard2/Body/Head"));
  // Loaded without the extension, the path must lead to the same single template object.
  EXPECT_EQ(levelSpawner->_prefab.Get(), Resources::Load<Template>("Characters/Guard").Get());
  Node* guard1 = copy->FindChild("Guard1");
  EXPECT_EQ(guard1->GetComponent<Spawner>()->_point.Get(), guard1->FindChild("Body"));  // overridden reference
  Node* lead = copy->FindChild("Squad/Lead");
  // Lead's spawner points into Lead, although Wing and both guards hold a Body as well.
  EXPECT_EQ(lead->GetComponent<Spawner>()->_mover.Get(), lead->FindChild("Body")->GetComponent<Mover>());
}

// The tree is Squad > A > B with Outside beside it. References within Squad must move to the copy,
// and the ones to Outside must stay.
TEST_F(TemplateTest, LiveCloneRemapsInnerReferencesAndKeepsOuterOnes) {
  Node* outside = world.CreateNode("Outside");
  Node* root = world.CreateNode("Squad");
  Node* a = world.CreateNode("A", root);
  Node* b = world.CreateNode("B", a);
  // An inactive node must be copied with its flag and its references still remapped.
  b->SetActive(false);
  auto* mover = a->AddComponent<Mover>();  // added in code: found through its C++ type
  mover->_speed = 4;
  mover->_target = b;
  mover->frames = 99;  // runtime state
  auto* spawner = root->AddComponent<Spawner>();
  spawner->_mover = mover;
  spawner->_point = b;
  spawner->_outside = outside;
  // One list mixes both cases: the first entry becomes the copy's root, the second stays as it is.
  spawner->_points = {root, outside};
  spawner->spawned = 5;
  spawner->SetEnabled(false);
  // Stands for a component type without registration: the clone reports it, leaves it out and
  // copies the rest.
  root->AddComponent<ctest::Unregistered>();

  LogCapture log;
  // This overload takes a live node, not a template, so the values come from the components as
  // they are now.
  Node* copy = Clone(*root, nullptr);
  ASSERT_NE(copy, nullptr);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "unregistered type"));
  EXPECT_EQ(copy->Name(), "Squad(Clone)");
  Node* copyA = copy->FindChild("A");
  Node* copyB = copy->FindChild("A/B");
  ASSERT_TRUE(copyA && copyB);
  EXPECT_FALSE(copyB->ActiveSelf());
  auto* copySpawner = copy->GetComponent<Spawner>();
  auto* copyMover = copyA->GetComponent<Mover>();
  ASSERT_TRUE(copySpawner && copyMover);
  EXPECT_EQ(copySpawner->_mover.Get(), copyMover);
  EXPECT_EQ(copySpawner->_point.Get(), copyB);
  EXPECT_EQ(copySpawner->_outside.Get(), outside);
  EXPECT_EQ(copySpawner->_points[0].Get(), copy);
  EXPECT_EQ(copySpawner->_points[1].Get(), outside);
  EXPECT_EQ(copyMover->_target.Get(), copyB);
  // The clone's fields are filled before OnCreated; the default would show as 6 here.
  EXPECT_FLOAT_EQ(copyMover->speedAtCreation, 4.0f);
  // frames was 99 and spawned 5 in the original. Neither is described, so the copy starts both at
  // 0.
  EXPECT_EQ(copyMover->frames, 0);
  EXPECT_EQ(copySpawner->spawned, 0);
  EXPECT_FALSE(copySpawner->Enabled());
  EXPECT_EQ(copy->GetComponent<ctest::Unregistered>(), nullptr);
  // The original is untouched.
  EXPECT_EQ(spawner->_mover.Get(), mover);
}

// The leading slash makes "/Rig" a path in the scene, not in the template, so Rig must be in the
// world when Aimer is cloned.
TEST_F(TemplateTest, AReferenceByTypeNameFindsAComponentAddedInCode) {
  UseScratch();
  Node* rig = world.CreateNode("Rig");
  Mover* mover = rig->AddComponent<Mover>();
  // The name comes from the registration, even though no content created this component; the
  // lookup by "Mover" depends on it.
  EXPECT_EQ(mover->TypeName(), "Mover");
  Write("Parts/Aimer.prefab", R"({"name": "Aimer",
      "components": [{"type": "Spawner", "_mover": {"node": "/Rig", "component": "Mover"}}]})");
  LogCapture log;
  Ref<Template> aimer = Resources::Load<Template>("Parts/Aimer.prefab");
  ASSERT_TRUE(aimer);
  Node* copy = Clone(*aimer);
  ASSERT_TRUE(copy);
  EXPECT_EQ(copy->GetComponent<Spawner>()->_mover.Get(), mover);
  // The capture spans the load and the clone, so neither may complain that the node is not in the
  // template.
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}

TEST_F(TemplateTest, BadContentIsReportedWithFileAndFieldPath) {
  UseScratch();
  // The part that the override cases place. Its root has a Mover, reached by a key without a node
  // path, as in "Mover._speed". There is no node "Leg" and no component "Nope", which other cases
  // rely on.
  Write("Parts/Body.prefab", R"({"name": "Body", "components": [{"type": "Mover"}],
                                 "children": [{"name": "Arm"}]})");
  // Exists so that the _prefab case fails for being the wrong kind of asset and not for being
  // missing.
  Write("Settings/Other.asset", R"({"type": "GameSettings"})");
  // The message need only be part of a logged error, so some cases leave out the file's name or
  // the end of the line.
  struct Case {
    std::string json;
    const char* message;
  } cases[] = {
      {R"({"components": [{"type": "Nope"}]})", "Bad.prefab: components[0]: unknown component type \"Nope\""},
      {R"({"components": [{"_speed": 1}]})", "Bad.prefab: components[0]: a component is an object with a \"type\""},
      {R"({"children": [{}, {}, {"components": [{"type": "Mover", "_speed": "fast"}]}]})",
       "Bad.prefab: children[2].components[0](Mover)._speed: expected a number, got a string"},
      {R"({"components": [{"type": "Mover", "_team": "Pirates"}]})",
       "Bad.prefab: components[0](Mover)._team: unknown name \"Pirates\""},
      {R"({"components": [{"type": "Spawner", "_point": "Nowhere"}]})",
       "Bad.prefab: components[0](Spawner)._point: no node \"Nowhere\" in the template"},
      {R"({"components": [{"type": "Spawner", "_mover": "Arm"}], "children": [{"name": "Arm"}]})",
       "Bad.prefab: components[0](Spawner)._mover: node \"Arm\" has no Mover component"},
      {R"({"components": [{"type": "Spawner", "_mover": {"node": "", "component": 0}}]})",
       "Bad.prefab: components[0](Spawner)._mover: component 0 of \"\" is a Spawner, not a Mover"},
      {R"({"components": [{"type": "Spawner", "_settings": "Settings/None.asset"}]})",
       "Bad.prefab: components[0](Spawner)._settings: missing asset \"Settings/None.asset\""},
      {R"({"components": [{"type": "Spawner", "_prefab": "Settings/Other.asset"}]})",
       "Bad.prefab: components[0](Spawner)._prefab: \"Settings/Other.asset\" is not a"},
      {R"({"position": [1, 2]})", "Bad.prefab: position: expected a list of 3 numbers"},
      {R"({"children": [{"name": 5}]})", "Bad.prefab: children[0].name: expected a string"},
      {R"({"layer": 40})", "Bad.prefab: layer: layer 40 out of range 0..31"},
      {R"({"children": [{"template": "Missing.prefab"}]})", "Bad.prefab: children[0].template: missing template \"Missing.prefab\""},
      {R"({"children": [{"template": "Bad.prefab"}]})", "Bad.prefab: children[0].template: \"Bad.prefab\" places itself"},
      {R"({"children": [{"template": "Parts/Body.prefab", "overrides": {"Nope._speed": 1}}]})",
       "Bad.prefab: children[0].overrides[\"Nope._speed\"]: no Nope on node \"\""},
      {R"({"children": [{"template": "Parts/Body.prefab", "overrides": {"Leg/Mover._speed": 1}}]})",
       "no node \"Leg\" in the placed template"},
      {R"({"children": [{"template": "Parts/Body.prefab", "overrides": {"Mover": 1}}]})",
       "an override key is \"<node path>/<ComponentType>.<field>\""},
      {R"({"children": [{"template": "Parts/Body.prefab", "overrides": {"Mover._speed": "x"}}]})",
       "Bad.prefab: children[0].overrides[Mover]._speed: expected a number"},
      {R"({"children": [{"template": "Parts/Body.prefab", "overrides": {"Mover._delay.seconds[2]": 1}}]})",
       "no list element [2] to override"},
      {R"({"children": [{"template": "Parts/Body.prefab", "overrides": {"Mover._target": "Leg"}}]})",
       "Bad.prefab: children[0].overrides[Mover]._target: no node \"Leg\" in the template"},
      {R"({"children": 3})", "Bad.prefab: children: expected a list of nodes"},
      {R"([1, 2])", "Bad.prefab: expected an object (a node)"},
      {R"({"children": [})", "Bad.prefab: invalid JSON"},
      // Parsed fine, but building it would recurse once per level until the stack ran out.
      {DeepNodes(20000), "Bad.prefab: nested deeper than 256 levels"},
      {"", "Bad.prefab: empty"},
  };
  for (const auto& c : cases) {
    // Cut short because the DeepNodes text is 320002 characters long, 16 for each of 20000 levels
    // and 2 for the inner node.
    SCOPED_TRACE(c.json.substr(0, 80));
    // Every case reuses one path, so without this a template loaded by the case before could be
    // returned and the new text never read.
    Resources::UnloadAll();
    Write("Bad.prefab", c.json);
    // Made anew for each case, so a message from an earlier one cannot satisfy the search.
    LogCapture log;
    Ref<Template> loaded = Resources::Load<Template>("Bad.prefab");
    bool found = log.Contains(LogLevel::Error, c.message);
    EXPECT_TRUE(found) << (log.Entries().empty() ? std::string("nothing logged") : log.Entries().back().message);
  }
}

// A bad field keeps its default and a bad component is dropped, while the fields and components
// after them are still read.
TEST_F(TemplateTest, LoadingGoesOnWithDefaultsAfterAnError) {
  UseScratch();
  Write("Bad.prefab", R"({"components": [{"type": "Mover", "_speed": "fast", "_team": "Player"},
                                         {"type": "Nope"}, {"type": "Spawner", "_mover": ""}]})");
  LogCapture log;
  // Also loads without the extension, finding Bad.prefab.
  Ref<Template> t = Resources::Load<Template>("Bad");
  ASSERT_TRUE(t);
  // One for the text in _speed and one for the type "Nope". The good _team and the reference to
  // the root add none.
  EXPECT_EQ(log.Count(LogLevel::Error), 2);
  // Clears the two load errors, so the next count holds only what the clone reports.
  log.Clear();
  Node* copy = Clone(*t);
  EXPECT_EQ(log.Count(LogLevel::Error), 0) << "clones do not report again";
  auto* mover = copy->GetComponent<Mover>();
  ASSERT_NE(mover, nullptr);
  // 6 is Mover's declared default, left in place by the refused "fast".
  EXPECT_FLOAT_EQ(mover->_speed, 6.0f);
  EXPECT_EQ(mover->_team, ctest::Team::Player);
  // The empty path is the root, and the reference finds its Mover by type although a component of
  // the list was dropped.
  EXPECT_EQ(copy->GetComponent<Spawner>()->_mover.Get(), mover);
}

TEST_F(TemplateTest, LayerNamesGoThroughTheResolver) {
  UseScratch();
  Write("Layered.prefab", R"({"layer": "Enemy", "children": [{"name": "C", "layer": "Ghost"}]})");
  // Answers -1 for a name it does not know, which the loader turns into an error.
  Template::SetLayerResolver([](std::string_view name) { return name == "Enemy" ? 9 : -1; });
  LogCapture log;
  Ref<Template> t = Resources::Load<Template>("Layered.prefab");
  // The resolver is static and would outlive this test, so it is cleared before the first ASSERT
  // can leave early. The clone below still gets layer 9, which shows that names are resolved at
  // load.
  Template::SetLayerResolver({});
  ASSERT_TRUE(t);
  EXPECT_TRUE(log.Contains(LogLevel::Error, "Layered.prefab: children[0].layer: unknown layer \"Ghost\""));
  Node* copy = Clone(*t);
  EXPECT_EQ(copy->Layer(), 9);
  // The unknown name leaves the default layer 0; the child does not take the parent's 9.
  EXPECT_EQ(copy->FindChild("C")->Layer(), 0);
}

// Sends a live tree through DumpNode, a file, Load and Clone, and compares the result with the
// original.
TEST_F(TemplateTest, DumpOfALiveTreeLoadsBackAsTheSameTemplate) {
  UseScratch();
  Node* outside = world.CreateNode("Services");
  Node* root = world.CreateNode("Squad");
  Node* a = world.CreateNode("A", root);
  a->SetLocalPosition({1, 2, 3});
  a->SetLocalEulerAngles({0, 45, 0});
  a->SetLayer(4);
  auto* mover = a->AddComponent<Mover>();
  mover->_speed = 7;
  mover->_team = ctest::Team::Player;
  auto* spawner = root->AddComponent<Spawner>();
  spawner->_mover = mover;
  spawner->_point = a;
  spawner->_outside = outside;
  spawner->SetEnabled(false);

  Json dump = DumpNode(*root);
  // A component reference is written as the node's path from the dumped root and an index, here 0
  // for the first component on A.
  EXPECT_EQ(dump["components"][0]["_mover"], (Json{{"node", "A"}, {"component", 0}}));
  // Services is not under Squad, so it is written as a scene path, marked by the leading slash.
  EXPECT_EQ(dump["components"][0]["_outside"], "/Services");
  Write("Dumped.prefab", dump.dump(2));
  LogCapture log;
  Ref<Template> t = Resources::Load<Template>("Dumped.prefab");
  ASSERT_TRUE(t);
  // Warnings count too: a dumped field name that loading does not know would give one.
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0) << dump.dump(2);
  Node* copy = Clone(*t);
  Node* copyA = copy->FindChild("A");
  ASSERT_NE(copyA, nullptr);
  EXPECT_EQ(copyA->Layer(), 4);
  EXPECT_NEAR(glm::distance(copyA->LocalPosition(), glm::vec3(1, 2, 3)), 0.0f, 1e-5f);
  // A quaternion and its negative are the same rotation, so the dot product may be 1 or -1; abs
  // accepts both.
  EXPECT_NEAR(std::abs(glm::dot(copyA->LocalRotation(), a->LocalRotation())), 1.0f, 1e-5f);
  auto* copySpawner = copy->GetComponent<Spawner>();
  EXPECT_FALSE(copySpawner->Enabled());
  EXPECT_EQ(copySpawner->_mover.Get(), copyA->GetComponent<Mover>());
  EXPECT_EQ(copySpawner->_point.Get(), copyA);
  // Services must still be in the world at this point.
  EXPECT_EQ(copySpawner->_outside.Get(), outside);  // the scene path, found when cloned
  EXPECT_FLOAT_EQ(copyA->GetComponent<Mover>()->_speed, 7.0f);
  EXPECT_EQ(copyA->GetComponent<Mover>()->_team, ctest::Team::Player);
}

TEST_F(TemplateTest, ClonesCopyThroughWrappersLocalsAndOwnedRecords) {
  UseScratch();
  // Each field takes an indirect way in: scale through a wrapper, percent through a local, and the
  // reward through a list of structs that own it.
  Write("Adapted.prefab", R"({"components": [{"type": "Adapted", "_info": {"scale": 3}, "_percent": 25,
      "_owning": [{"reward": {"type": "CoinReward", "amount": 2}, "where": "Arm"}]}],
      "children": [{"name": "Arm"}]})");
  LogCapture log;
  Ref<Template> t = Resources::Load<Template>("Adapted");
  ASSERT_TRUE(t);
  EXPECT_EQ(log.Count(LogLevel::Error) + log.Count(LogLevel::Warning), 0);
  Node* first = Clone(*t);
  auto* a = first->GetComponent<ctest::Adapted>();
  ASSERT_NE(a, nullptr);
  EXPECT_FLOAT_EQ(a->_info.scale, 3.0f);
  // 25 percent in content, divided by 100 when Describe stores the local back.
  EXPECT_FLOAT_EQ(a->_fraction, 0.25f);
  ASSERT_EQ(a->_owning.size(), 1u);
  EXPECT_EQ(a->_owning[0].where.Get(), first->FindChild("Arm"));

  // This time the source is the live copy and not the template, so the values go from one
  // component to another.
  Node* second = Clone(*first, nullptr);
  auto* b = second->GetComponent<ctest::Adapted>();
  ASSERT_NE(b, nullptr);
  EXPECT_FLOAT_EQ(b->_info.scale, 3.0f);
  // The fraction travels as a whole percent: 0.25 is offered as 25 and stored as 0.25 again.
  EXPECT_FLOAT_EQ(b->_fraction, 0.25f);
  ASSERT_EQ(b->_owning.size(), 1u);
  // Guards the reads through the pointer below.
  ASSERT_TRUE(b->_owning[0].reward);
  // Each component owns its reward through a unique_ptr, so a shared one would be deleted twice.
  // The clone has to make a new record and copy the amount.
  EXPECT_NE(b->_owning[0].reward.get(), a->_owning[0].reward.get());
  EXPECT_EQ(b->_owning[0].reward->amount, 2);
  // References inside list elements are remapped too: this is the second copy's Arm, not the
  // first's.
  EXPECT_EQ(b->_owning[0].where.Get(), second->FindChild("Arm"));
  EXPECT_EQ(log.Count(LogLevel::Error), 0);
}
