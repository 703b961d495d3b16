/*
 * Checks the two ways of shaping a value over time: the named easing functions, which map a
 * fraction of time to a fraction of the way, and curves made of keys with tangents. The easing
 * tests go through tables of kinds and known values. The curve tests build curves in code and from
 * JSON, then compare samples with values worked out by hand. Bad JSON has to give an empty result
 * and an error in the log that says where the fault is. The tests share no state, so they can run
 * in any order.
 */
#include <cmath>
#include <string>

#include <gtest/gtest.h>

#include "engine/anim/Curve.h"
#include "engine/anim/Ease.h"
#include "engine/platform/Log.h"

namespace eng {
namespace {

// The list is kept by hand: a kind added to Ease goes through the end point and name checks only
// once it is added here too.
constexpr Ease AllEases[] = {Ease::Linear,    Ease::InQuad,     Ease::OutQuad,      Ease::InOutQuad,
                             Ease::InCubic,   Ease::OutCubic,   Ease::InOutCubic,   Ease::InBack,
                             Ease::OutBack,   Ease::InOutBack,  Ease::InElastic,    Ease::OutElastic,
                             Ease::InOutElastic, Ease::InBounce, Ease::OutBounce,   Ease::InOutBounce};

TEST(Ease, EveryKindStartsAtZeroEndsAtOneAndKeepsItsName) {
  for (Ease e : AllEases) {
    SCOPED_TRACE(std::string(EaseName(e)));
    // The start is compared exactly, while the end is allowed a small rounding error.
    EXPECT_EQ(ApplyEase(e, 0.0f), 0.0f);
    EXPECT_NEAR(ApplyEase(e, 1.0f), 1.0f, 1e-6f);
    // Outside 0..1 the time is clamped, so a late step never runs past the end.
    EXPECT_NEAR(ApplyEase(e, 1.5f), 1.0f, 1e-6f);
    EXPECT_EQ(ApplyEase(e, -0.5f), 0.0f);
    EXPECT_EQ(EaseFromName(EaseName(e)), e);
  }
  // Lookup minds the case of letters, and an unknown name gives an empty result rather than some
  // default ease.
  EXPECT_FALSE(EaseFromName("outquad").has_value());
}

// The expected values follow from the formulas: OutQuad at 0.5 is 1 - 0.5 * 0.5 = 0.75, and
// InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125. OutBounce first touches the end at t = 1 / 2.75.
// The InOut kinds pass through 0.5 at half time, where their two halves meet.
TEST(Ease, ShapesAtKnownPoints) {
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},      {Ease::InQuad, 0.5f, 0.25f},    {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f}, {Ease::InOutQuad, 0.5f, 0.5f}, {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},  {Ease::InOutCubic, 0.5f, 0.5f}, {Ease::OutBounce, 1.0f / 2.75f, 1.0f},
      {Ease::InOutBounce, 0.5f, 0.5f}, {Ease::InOutBack, 0.5f, 0.5f},  {Ease::InOutElastic, 0.5f, 0.5f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(ApplyEase(c.ease, c.t), c.expected, 1e-5f);
  }
  // Back goes below the start first and past the end later; elastic rings past the end.
  EXPECT_LT(ApplyEase(Ease::InBack, 0.2f), 0.0f);
  EXPECT_GT(ApplyEase(Ease::OutBack, 0.8f), 1.0f);
  EXPECT_GT(ApplyEase(Ease::OutElastic, 0.1f), 1.0f);
}

TEST(Curve, LinearSmoothAndStepBetweenKeys) {
  Curve line = Curve::Linear(0, 0, 2, 4);
  EXPECT_FLOAT_EQ(line.Evaluate(0.5f), 1.0f);
  EXPECT_FLOAT_EQ(line.Evaluate(1.5f), 3.0f);
  // Flat tangents: symmetric S between the keys.
  Curve s = Curve::EaseInOut(0, 0, 1, 1);
  EXPECT_FLOAT_EQ(s.Evaluate(0.5f), 0.5f);
  EXPECT_NEAR(s.Evaluate(0.25f), 0.15625f, 1e-6f);  // 3t^2 - 2t^3
  // Explicit tangents: slope 2 leaving 0 overshoots the straight line early on.
  Curve t({{0, 0, 0, 2}, {1, 1, 0, 0}});
  // With slope 2 at the start and 0 at the end, the cubic gives 2 * 0.140625 + 0.15625 = 0.4375
  // here, well above the straight line's 0.25.
  EXPECT_GT(t.Evaluate(0.25f), 0.25f);
  // Step as the outgoing tangent holds the key's value right up to the next key, whose own value
  // counts from its exact time on.
  Curve step({{0, 0, 0, Curve::Step}, {1, 5, 0, 0}});
  EXPECT_EQ(step.Evaluate(0.99f), 0.0f);
  EXPECT_EQ(step.Evaluate(1.0f), 5.0f);
}

// Before the first key and after the last one the nearest end value holds, and a curve without
// keys evaluates to 0. The keys here are at times 1 and 3, so the normalized fraction 0.5 means
// time 2 and gives 20.
TEST(Curve, HoldsEndValuesOutsideItsKeysAndHandlesFewKeys) {
  Curve c = Curve::Linear(1, 10, 3, 30);
  EXPECT_EQ(c.Evaluate(-5.0f), 10.0f);
  EXPECT_EQ(c.Evaluate(99.0f), 30.0f);
  EXPECT_EQ(Curve().Evaluate(0.5f), 0.0f);
  EXPECT_EQ(Curve::Constant(7).Evaluate(3.0f), 7.0f);
  // As an easing the fraction spans the curve's own time range.
  EXPECT_FLOAT_EQ(c.EvaluateNormalized(0.5f), 20.0f);
  // Keys may be added in any time order, here the later one first. MakeLinear comes after both,
  // since the slopes depend on the neighbouring keys.
  Curve added;
  added.AddKey({2, 2});
  added.AddKey({0, 0});
  added.MakeLinear();
  EXPECT_FLOAT_EQ(added.Evaluate(1.0f), 1.0f);
}

// A curve may be a bare list of pairs, or an object whose "interpolation" applies to the pairs in
// it, or whose keys bring their own tangents. Each result is asserted before it is read, because
// Parse returns an empty optional on failure.
TEST(Curve, ParsesEveryKeyForm) {
  auto line = Curve::Parse(R"([[0, 0], [1, 10]])", "inline");
  ASSERT_TRUE(line);
  EXPECT_FLOAT_EQ(line->Evaluate(0.5f), 5.0f);

  auto smooth = Curve::Parse(R"({"keys": [[0, 0], [1, 1]], "interpolation": "smooth"})", "inline");
  ASSERT_TRUE(smooth);
  EXPECT_FLOAT_EQ(smooth->Evaluate(0.5f), 0.5f);

  auto objects = Curve::Parse(
      R"({"keys": [{"time": 0, "value": 0, "inTangent": 0, "outTangent": 0},
                   {"time": 1, "value": 1, "inTangent": 0, "outTangent": 0}]})",
      "inline");
  ASSERT_TRUE(objects);
  // Zero tangents at both keys give the same S shape as EaseInOut; a straight line would be at
  // 0.25 here.
  EXPECT_NEAR(objects->Evaluate(0.25f), 0.15625f, 1e-6f);

  auto step = Curve::Parse(R"({"keys": [[0, 1], [0.5, 0]], "interpolation": "step"})", "inline");
  ASSERT_TRUE(step);
  EXPECT_EQ(step->Evaluate(0.49f), 1.0f);
  EXPECT_EQ(step->Evaluate(0.5f), 0.0f);
}

// The location in a message counts from zero: in [[0, 0], [1]] the second key lacks its value, so
// the error names keys[1]. Keys out of time order are an error here, whereas AddKey accepts them.
TEST(Curve, BadJsonIsReportedWithItsPath) {
  // Far past the limit of 256 levels, so the parser must refuse it with an error. The string is
  // declared before the table because the table keeps a bare pointer into it.
  const std::string deep = std::string(100000, '[') + std::string(100000, ']');
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {deep.c_str(), "Ui/Bounce.curve: not valid JSON: nested deeper than 256 levels"},
      {R"({"keys": [[0, 0], [1]]})", "Ui/Bounce.curve.keys[1]: a key is [time, value]"},
      {R"({"keys": [[0, "a"]]})", "Ui/Bounce.curve.keys[0][1]: expected a number"},
      {R"({"keys": [[1, 0], [0, 1]]})", "Ui/Bounce.curve.keys[1]: keys must be in time order"},
      {R"({"keys": [{"time": 0}]})", "Ui/Bounce.curve.keys[0]: a key needs \"time\" and \"value\""},
      {R"({"keys": [[0, 0]], "interpolation": "cubic"})", "Ui/Bounce.curve.interpolation: unknown interpolation"},
      {R"({"points": []})", "Ui/Bounce.curve: a curve needs \"keys\""},
      {R"({"keys": [[0, 0]],)", "Ui/Bounce.curve: not valid JSON"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.json);
    // A new capture for each case, so a message from an earlier case can't satisfy this one.
    LogCapture log;
    EXPECT_FALSE(Curve::Parse(c.json, "Ui/Bounce.curve").has_value());
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message)) << (log.Entries().empty() ? "" : log.Entries()[0].message);
  }
}

}  // namespace
}  // namespace eng
