/*
 * Pins down the edge behaviour of the small helpers: index wrapping, random picks, list growth,
 * rounding, name searches, object switching, change-reporting setters and layer names. Most tests
 * are pure calls compared with worked values, often from a table whose failing row names itself.
 * Those that need nodes build a small world of their own. The random generator and the layer names
 * are shared across tests, so one test seeds the first and another resets the second when it is
 * done.
 */
#include <algorithm>
#include <functional>
#include <stdexcept>
#include <string>
#include <vector>

#include <glm/vec3.hpp>

#include "engine/physics/PhysicsLayers.h"
#include "engine/platform/Log.h"
#include "game/core/ComponentUtils.h"
#include "game/core/CustomList.h"
#include "game/core/CustomSetPropertyUtility.h"
#include "game/core/InputUtils.h"
#include "game/core/LayerUtills.h"
#include "game/core/ListUtills.h"
#include "game/core/MathUtils.h"
#include "game/core/ObjectsSwitcher.h"
#include "game/core/Pair.h"
#include "game/core/VectorUtills.h"
#include "tests/game/core/CoreTestWorld.h"

namespace game {
namespace {

TEST(ListUtillsTest, IndexHelpers) {
  using Fn = int (*)(const std::vector<int>&, int);
  // The three helpers share one signature, so a function pointer in the row lets a single table
  // cover them all.
  struct Case {
    const char* name;
    Fn fn;
    int count;
    int index;
    int expected;
  };
  Fn clamp = &ListUtills::ClampIndex<std::vector<int>>;
  Fn circle = &ListUtills::ClampIndexCircle<std::vector<int>>;
  Fn remainder = &ListUtills::ClampIndexByRemainder<std::vector<int>>;
  // Circle wraps to the opposite end: 5 of 5 becomes 0 and -1 becomes 4. Remainder drops the sign
  // first, so -7 in a list of 5 is 7 % 5 = 2 and not 3. With an empty list it cannot divide and
  // hands back the bare 7, which is not a usable index.
  const Case cases[] = {
      {"clamp inside", clamp, 5, 3, 3},         {"clamp below", clamp, 5, -2, 0},
      {"clamp above", clamp, 5, 9, 4},          {"clamp empty", clamp, 0, 3, 0},
      {"circle past end", circle, 5, 5, 0},     {"circle before start", circle, 5, -1, 4},
      {"circle inside", circle, 5, 2, 2},       {"remainder negative", remainder, 5, -7, 2},
      {"remainder positive", remainder, 5, 12, 2}, {"remainder empty", remainder, 0, -7, 7},
  };
  for (const Case& c : cases) {
    std::vector<int> list(static_cast<size_t>(c.count));
    EXPECT_EQ(c.fn(list, c.index), c.expected) << c.name;
  }
}

TEST(ListUtillsTest, RandomPicks) {
  // A fixed seed makes the draws repeat from run to run.
  RandomUtils::Seed(7);
  std::vector<int> list{1, 2, 3, 4, 5};
  std::vector<int> empty;
  EXPECT_EQ(ListUtills::GetRandomElement(empty), 0);
  // Starts at a value no pick could give, so the -1 below proves the call writes the index even
  // when the list is empty.
  int index = 99;
  EXPECT_EQ(ListUtills::GetRandomElement(empty, index), 0);
  EXPECT_EQ(index, -1);
  // One draw could be right by luck; many draws make a wrong index or a slipped exclusion very
  // likely to show. Excluding 1, 2, 4 and 5 leaves just 3, so that pick is certain.
  for (int i = 0; i < 200; ++i) {
    int picked = ListUtills::GetRandomElement(list, index);
    EXPECT_EQ(picked, list[static_cast<size_t>(index)]);
    EXPECT_NE(ListUtills::GetRandomElementExcept(list, 3), 3);
    int rest = ListUtills::GetRandomElementExcept(list, std::vector<int>{1, 2, 4, 5});
    EXPECT_EQ(rest, 3);
  }
  EXPECT_EQ(ListUtills::GetRandomElementExcept(list, list), 0);  // nothing left

  std::vector<int> shuffled = list;
  ListUtills::Shuffle(shuffled);
  // Sorting undoes the shuffle, so equality shows that no element was lost or doubled. The
  // shuffled order itself is not checked.
  std::sort(shuffled.begin(), shuffled.end());
  EXPECT_EQ(shuffled, list);
}

TEST(ListUtillsTest, SmallListHelpers) {
  std::vector<int> list{4, 5, 6};
  EXPECT_EQ(ListUtills::GetFirstNElements(list, 2), (std::vector<int>{4, 5}));
  // A count past the end gives the whole list, and a negative one gives none.
  EXPECT_EQ(ListUtills::GetFirstNElements(list, 9), list);
  EXPECT_TRUE(ListUtills::GetFirstNElements(list, -1).empty());
  EXPECT_EQ(ListUtills::LastItem(list), 6);
  EXPECT_EQ(ListUtills::LastItemOrDefault(std::vector<int>{}, 42), 42);
  EXPECT_EQ(ListUtills::ToJoinedString(list, [](int v) { return std::to_string(v * 2); }, ", "), "8, 10, 12");
  // The mean is taken per component: (0 + 2) / 2 = 1, (2 + 4) / 2 = 3 and (4 + 8) / 2 = 6.
  auto mean = ListUtills::Average(std::vector<glm::vec3>{{0, 2, 4}, {2, 4, 8}});
  EXPECT_EQ(mean, glm::vec3(1, 3, 6));
  EXPECT_EQ(ListUtills::Average(std::vector<glm::vec3>{}), glm::vec3(0));

  eng::LogCapture log;
  EXPECT_EQ(ListUtills::LastItem(std::vector<int>{}), 0);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "empty list"));
}

TEST(CustomListTest, GrowthStepsPastBigCapacity) {
  // The second argument is the capacity from which growth stops doubling. The store goes from 0 to
  // 4 to 8, then by steps of 4 to 12 and 16, where doubling would have jumped from 8 to 16.
  CustomList<int> list(0, 8);
  std::vector<int> capacities{list.Capacity()};
  for (int i = 0; i < 13; ++i) {
    list.Add(i);
    if (list.Capacity() != capacities.back()) capacities.push_back(list.Capacity());
  }
  EXPECT_EQ(capacities, (std::vector<int>{0, 4, 8, 12, 16}));
  EXPECT_EQ(list.Count(), 13);
  EXPECT_EQ(list[12], 12);
  // Items() exposes the whole backing store, 16 slots here, of which the first 13 hold elements.
  // Readers must go by Count().
  EXPECT_EQ(list.Items().size(), 16u);
}

TEST(CustomListTest, ClearKeepsTheBackingStore) {
  CustomList<int> list(4);
  for (int i = 1; i <= 4; ++i) list.Add(i);
  // Taken while the list is full. The same address after clearing and refilling means the store
  // was reused.
  const int* store = list.Items().data();
  list.Clear();
  EXPECT_EQ(list.Count(), 0);
  EXPECT_EQ(list.Capacity(), 4);
  EXPECT_EQ(list.Items()[3], 0);  // used slots zeroed
  for (int i = 1; i <= 4; ++i) list.Add(i);
  EXPECT_EQ(list.Items().data(), store);  // refilling allocates nothing
}

TEST(CustomListTest, OutOfRangeAndCapacityEdits) {
  CustomList<int> list;
  list.Add(1);
  list.Add(2);
  // The index 2 equals the count and is the nearest one past the end. It is refused although the
  // store has room for it, so the bound is the count and not the capacity.
  for (int index : {-1, 2, 100}) {
    try {
      (void)list[index];
      // Reached only when the access did not throw.
      ADD_FAILURE() << "index " << index << " accepted";
    } catch (const std::out_of_range& e) {
      EXPECT_STREQ(e.what(), "Out of range in CustomList");
    }
  }
  // Setting has the same bound as reading, so it cannot be used to append.
  EXPECT_THROW(list.Set(2, 5), std::out_of_range);

  eng::LogCapture log;
  list.SetCapacity(1);  // would drop an element
  EXPECT_EQ(list.Count(), 2);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "below its count"));
  list.Clear();
  // Once the list is empty a capacity of 0 is accepted, and the next Add begins again at 4.
  list.SetCapacity(0);
  EXPECT_EQ(list.Capacity(), 0);
  list.Add(3);
  EXPECT_EQ(list.Capacity(), 4);
}

TEST(InputUtilsTest, DirectionOfAnAxisValue) {
  struct Case {
    Axis axis;
    float value;
    Direction expected;
  };
  // The sign picks the direction along the axis, even for values as small as 1e-30. 4e-45 lies at
  // the very bottom of what a float can hold and counts as zero, like 0 itself.
  for (Case c : {Case{Axis::Y, 0.0f, Direction::None}, Case{Axis::X, -0.5f, Direction::Left},
                 Case{Axis::Y, 0.3f, Direction::Up}, Case{Axis::X, 1.0f, Direction::Right},
                 Case{Axis::Y, -1.0f, Direction::Down}, Case{Axis::X, 1e-9f, Direction::Right},
                 Case{Axis::Y, -1e-30f, Direction::Down}, Case{Axis::X, 4e-45f, Direction::None},
                 Case{Axis::Y, -4e-45f, Direction::None}}) {
    EXPECT_EQ(InputUtils::GetDirection(c.axis, c.value), c.expected) << c.value;
  }
}

TEST(VectorUtillsTest, IsEqualsAndAxes) {
  glm::vec3 a{1, 2, 3};
  // The difference must be strictly below the accuracy, and 0 is not below 0, so even a vector
  // compared with itself fails.
  EXPECT_FALSE(VectorUtills::IsEquals(a, a, 0.0f));  // accuracy 0 is never met
  EXPECT_TRUE(VectorUtills::IsEquals(a, {1.05f, 2, 3}, 0.1f));
  EXPECT_FALSE(VectorUtills::IsEquals(a, {1, 2, 3.2f}, 0.1f));
  // The y values 2 and 9 differ widely but y is not in the mask, so it is not compared.
  // CorrectAxis uses the mask the other way round and sets the axes left out to 0.
  EXPECT_TRUE(VectorUtills::IsEquals(a, {1, 9, 3}, VectorAxis::X | VectorAxis::Z, 0.1f));
  EXPECT_EQ(VectorUtills::CorrectAxis(a, VectorAxis::X | VectorAxis::Z), glm::vec3(1, 0, 3));
  EXPECT_EQ(VectorUtills::CorrectAxis(a, VectorAxis::All), a);
  // Invert means one divided by each component, not a change of sign: 1 / -0.5 = -2.
  EXPECT_EQ(VectorUtills::Invert({2, 4, -0.5f}), glm::vec3(0.5f, 0.25f, -2));
  EXPECT_EQ(VectorUtills::ToVector3({1, 2}), glm::vec3(1, 2, 0));
}

TEST(VectorUtillsTest, NodeComponentEdits) {
  eng::TestWorld world;
  auto* node = world.CreateNode("n");
  node->SetLocalPosition({1, 2, 3});
  // Works on the local position and keeps x and z; the rotation helper likewise keeps the x angle
  // at 10.
  VectorUtills::SetYPosition(*node, 7);
  EXPECT_EQ(node->LocalPosition(), glm::vec3(1, 7, 3));
  node->SetLocalEulerAngles({10, 20, 0});
  VectorUtills::SetYRotation(*node, 90);
  glm::vec3 euler = node->LocalEulerAngles();
  EXPECT_NEAR(euler.x, 10, 1e-3);
  EXPECT_NEAR(euler.y, 90, 1e-3);
}

TEST(MathUtilsTest, RoundToIntByMode) {
  struct Case {
    float value;
    ValueRoundType type;
    int expected;
  };
  // Round sends halves to the even neighbour, so 2.5 gives 2 while 3.5 gives 4. RoundUp and
  // RoundDown go towards plus and minus infinity, not away from zero: -2.1 becomes -2 and -3. A
  // value too large for an int stops at the largest int.
  for (Case c : {Case{2.5f, ValueRoundType::Round, 2}, Case{3.5f, ValueRoundType::Round, 4},
                 Case{-2.5f, ValueRoundType::Round, -2}, Case{2.6f, ValueRoundType::Round, 3},
                 Case{2.1f, ValueRoundType::RoundUp, 3}, Case{-2.1f, ValueRoundType::RoundUp, -2},
                 Case{2.9f, ValueRoundType::RoundDown, 2}, Case{-2.1f, ValueRoundType::RoundDown, -3},
                 Case{1e20f, ValueRoundType::Round, 2147483647}}) {
    EXPECT_EQ(MathUtils::RoundToInt(c.value, c.type), c.expected) << c.value << " mode " << int(c.type);
  }
}

TEST(MathUtilsTest, Ranges) {
  // The range is 4 wide, so a ratio of 0.25 gives 2 + 0.25 * 4 = 3, and the value 5 gives (5 - 2)
  // / 4 = 0.75.
  MinMaxFloat f{2, 6};
  EXPECT_FLOAT_EQ(f.ValueByRatio(0.25f), 3);
  EXPECT_FLOAT_EQ(f.RatioByValue(5), 0.75f);
  EXPECT_FLOAT_EQ(f.Clamp(9), 6);
  EXPECT_FLOAT_EQ((MinMaxFloat{3, 3}).RatioByValue(3), 0);  // empty range: no division by zero
  // With the upper bound left out, 3 is the one value this range can give, which makes a random
  // result exact. The float range accepts both ends.
  MinMaxInt i{3, 4};
  for (int n = 0; n < 50; ++n) {
    EXPECT_EQ(i.RandomValue(), 3);  // upper bound excluded
    float v = f.RandomValue();
    EXPECT_TRUE(v >= 2 && v <= 6);
  }
  MinMaxInt wide{0, 10};
  EXPECT_EQ(wide.ValueByRatio(0.25f), 2);  // 2.5 to even
  EXPECT_EQ(wide.ValueByRatio(0.25f, ValueRoundType::RoundUp), 3);
  // The ratio of an integer range is itself an integer: 6 / 10 = 0.6 comes out as 1.
  EXPECT_EQ(wide.RatioByValue(6), 1);
}

TEST(ComponentUtilsTest, NamesAndSearches) {
  // The suffix is removed wherever it stands and as often as it occurs, then the ends are trimmed.
  // Spaces inside the name stay, hence the two in \"Big  Door\".
  EXPECT_EQ(ComponentUtils::OriginalName("Door(Clone)"), "Door");
  EXPECT_EQ(ComponentUtils::OriginalName(" Door(Clone)(Clone) "), "Door");
  EXPECT_EQ(ComponentUtils::OriginalName("Big (Clone) Door"), "Big  Door");

  eng::TestWorld world;
  // Hand holds A and B. Under A lie A1 with a second Hand and A2 with a Target; under B lies
  // another Target, one level higher. The repeated names show which match a search prefers.
  auto* root = world.CreateNode("Hand");
  auto* a = world.CreateNode("A", root);
  auto* deep = world.CreateNode("Hand", world.CreateNode("A1", a));
  auto* b = world.CreateNode("B", root);
  auto* shallow = world.CreateNode("Target", b);
  world.CreateNode("Target", world.CreateNode("A2", a));

  EXPECT_EQ(ComponentUtils::FindDeepChild(root, "Hand"), root);  // the parent itself
  EXPECT_EQ(ComponentUtils::FindDeepChild(a, "Hand"), deep);
  // A is the earlier child, but its Target is three levels down and the one under B is two, so a
  // search level by level meets B's first.
  EXPECT_EQ(ComponentUtils::FindDeepChild(root, "Target"), shallow);  // breadth first
  EXPECT_EQ(ComponentUtils::FindDeepChild(root, "Missing"), nullptr);
  // This search accepts part of a name, and the start node counts: \"and\" already matches the
  // root \"Hand\".
  EXPECT_EQ(ComponentUtils::FindChildRecursively(root, "and"), root);
  EXPECT_EQ(ComponentUtils::FindChildRecursively(a, "arg")->Parent()->Name(), "A2");  // depth first
  EXPECT_EQ(ComponentUtils::FindDeepChild(nullptr, "x"), nullptr);
}

TEST(ObjectsSwitcherTest, ActsOnlyWhenUnsetDifferentOrForced) {
  eng::TestWorld world;
  auto* on = world.CreateNode("on");
  auto* off = world.CreateNode("off");
  ObjectsSwitcher switcher;
  switcher.enabledObjects = {on};
  switcher.disabledObjects = {off};
  // Nothing has been set yet, so the first call acts whatever its value. True turns the enabled
  // list on and the disabled list off.
  switcher.SwitchActivity(true);
  EXPECT_TRUE(on->ActiveSelf());
  EXPECT_FALSE(off->ActiveSelf());

  // Changed behind the switcher's back, to show that it compares with the value it remembers and
  // does not look at the objects.
  off->SetActive(true);
  switcher.SwitchActivity(true);  // same value: left alone
  EXPECT_TRUE(off->ActiveSelf());
  switcher.SwitchActivity(true, true);  // forced
  EXPECT_FALSE(off->ActiveSelf());

  // Gives the enabled list the value directly and leaves the remembered state at true. That is why
  // the later call with false still counts as a change.
  switcher.SwitchFullActivity(false);
  EXPECT_FALSE(on->ActiveSelf());
  EXPECT_EQ(switcher.IsActive(), true);  // not remembered
  world.DestroyNow(on);
  switcher.SwitchActivity(false);  // a destroyed object is skipped
  EXPECT_TRUE(off->ActiveSelf());
}

TEST(SmallTypesTest, PairAndPropertySetters) {
  Pair<int, std::string> pair(1, "one");
  EXPECT_EQ(pair.Length, 2);
  // At() returns a std::any because the two members differ in type; the cast must name the stored
  // type exactly or it throws.
  EXPECT_EQ(std::any_cast<std::string>(pair.At(1)), "one");
  EXPECT_THROW(pair.At(2), std::out_of_range);
  EXPECT_THROW(pair.At(-1), std::out_of_range);

  glm::vec4 color{1, 0, 0, 1};
  // The setters return true when they store a new value. A difference of about a millionth counts
  // as the same colour, so callers are not told of mere rounding noise.
  EXPECT_FALSE(CustomSetPropertyUtility::SetColor(color, {1, 0, 0, 1.000001f}));
  EXPECT_TRUE(CustomSetPropertyUtility::SetColor(color, {1, 0, 0, 0.5f}));
  EXPECT_EQ(color.a, 0.5f);
  std::shared_ptr<int> a, b;
  // Compares what the two pointers hold, so two empty ones are no change.
  EXPECT_FALSE(CustomSetPropertyUtility::SetClass(a, b));  // both empty
  b = std::make_shared<int>(1);
  EXPECT_TRUE(CustomSetPropertyUtility::SetClass(a, b));
  int value = 3;
  EXPECT_FALSE(CustomSetPropertyUtility::SetStruct(value, 3));
  EXPECT_TRUE(CustomSetPropertyUtility::SetStruct(value, 4));
}

TEST(LayerUtillsTest, NamesMasksAndRecursiveLayers) {
  // The physics table's built-in layers, plus two the project names.
  LayerUtills::SetLayerName(8, "Water");
  // These names go into the project-wide physics table, as the IndexOf check below shows, so they
  // would stay visible to later tests without the reset at the end.
  LayerUtills::SetLayerName(9, "Enemy");
  EXPECT_EQ(LayerUtills::GetLayer(LayerNames::Default), 0);
  EXPECT_EQ(LayerUtills::GetLayer(LayerNames::Ground), game::GameLayers::Ground);
  EXPECT_EQ(LayerUtills::GetLayer(LayerNames::PickupObjects), game::GameLayers::PickupObjects);
  EXPECT_EQ(LayerUtills::GetLayer("Water"), 8);
  EXPECT_EQ(LayerUtills::GetLayer(9), "Enemy");
  EXPECT_EQ(eng::PhysicsLayers::Project().IndexOf("Enemy"), 9);
  // Each name sets the bit of its layer, so several names are joined with or.
  EXPECT_EQ(LayerUtills::GetLayerMask({"Water", LayerNames::Character}),
            (1u << 8) | (1u << game::GameLayers::Character));
  EXPECT_TRUE(LayerUtills::Contains(1u << 9, 9));
  EXPECT_FALSE(LayerUtills::Contains(1u << 9, 8));
  // A mask has 32 bits. Layer 40 lies outside it and is reported as absent even when every bit is
  // set.
  EXPECT_FALSE(LayerUtills::Contains(~0u, 40));

  {
    eng::LogCapture refused;
    // A built-in layer keeps its name: the call changes nothing and logs one error.
    LayerUtills::SetLayerName(game::GameLayers::Ground, "Floor");
    EXPECT_EQ(LayerUtills::GetLayer(game::GameLayers::Ground), "Ground");
    EXPECT_EQ(refused.Count(eng::LogLevel::Error), 1);
  }

  eng::LogCapture log;
  EXPECT_EQ(LayerUtills::GetLayer("Ragdol"), -1);
  // An unknown name gives -1 as a layer but an empty mask, so a query using it matches no layer.
  EXPECT_EQ(LayerUtills::GetLayerMask("Ragdol"), 0u);
  EXPECT_TRUE(log.Contains(eng::LogLevel::Error, "Unknown layer name 'Ragdol'"));

  eng::TestWorld world;
  auto* root = world.CreateNode("root");
  auto* hidden = world.CreateNode("hidden", root);
  // The walk must pass through inactive nodes too, or the child beneath this one would keep its
  // old layer.
  hidden->SetActive(false);
  auto* below = world.CreateNode("below", hidden);
  LayerUtills::SetLayerRecursively(*root, 9);
  EXPECT_EQ(below->Layer(), 9);
  // Clears the names given by the project, so 9 reads as empty again, while the built-in ones
  // remain.
  LayerUtills::ResetLayerNames();
  EXPECT_EQ(LayerUtills::GetLayer(9), "");
  EXPECT_EQ(LayerUtills::GetLayer(game::GameLayers::Ragdoll), "Ragdoll");
}

}  // namespace
}  // namespace game
