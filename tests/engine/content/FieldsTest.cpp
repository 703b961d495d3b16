// Loading, saving and copying described fields, and the messages for bad values.
#include <gtest/gtest.h>

#include "engine/content/FieldsInternal.h"
#include "engine/platform/Log.h"
#include "tests/engine/content/ContentTestSupport.h"
#include "tests/engine/content/ContentTestTypes.h"

using namespace eng;
using ctest::Plain;
using ctest::Probe;

namespace {

Json Parse(const char* text) { return Json::parse(text); }

// Each call starts from a fresh FieldsState, so nothing carries over from an earlier load. The
// file name becomes the prefix of logged messages, such as "Test.prefab: _ratio: ...". The result
// is the count that LoadFields returns, which the tests below expect to be 0 for a good load and 1
// for a single bad value.
int Load(Probe& p, const Json& j, std::string file = "Test.prefab") {
  FieldsState state;
  state.file = std::move(file);
  return LoadFields(p, j, state);
}

}  // namespace

// Each field gets a value other than its default where the defaults are checked elsewhere in these
// tests, so a field that is skipped on either trip shows up in the comparison with the second
// probe.
TEST(Fields, SaveThenLoadKeepsEveryFieldType) {
  Probe a;
  a._flag = true;
  a._count = -7;
  // This needs 41 bits, so a trip through a 32-bit integer would lose it.
  a._big = 1LL << 40;
  // Above 127, so it survives only if the byte is treated as unsigned; the accepted range is
  // 0..255.
  a._small = 200;
  a._ratio = 0.125f;
  // One third has no exact binary or decimal form, so the saved text must carry enough digits to
  // give the same double back.
  a._precise = 1.0 / 3.0;
  // Holds a non-ASCII letter and quotation marks, which the JSON text has to encode and escape
  // correctly.
  a._label = "héllo \"q\"";
  a._v2 = {1, 2};
  a._v3 = {1, 2, 3};
  a._v4 = {1, 2, 3, 4};
  a._turn = glm::angleAxis(glm::radians(30.0f), glm::vec3(0, 1, 0));
  // The channels are whole steps of 1/255, so the hex form loses nothing: 1.0 is FF, 128/255 is 80
  // and 0.0 is 00, which gives "#FF8000". Full alpha is left out of the text and comes back as 1.
  a._color = {1.0f, 128.0f / 255.0f, 0.0f, 1.0f};
  a._team = ctest::Team::Enemy;
  a._plain = Plain::C;
  a._numbers = {3, 1, 2};
  a._delays = {{0.5f, true}, {2.0f, false}};
  // The empty list in the middle must keep its place, or {3} would move from index 2 to index 1.
  a._grid = {{1, 2}, {}, {3}};
  a._delay = {4.0f, true};
  a._reward = std::make_unique<ctest::SkinReward>();
  // The field owns its record through a base type, so a cast is needed to reach the member that
  // only SkinReward has.
  static_cast<ctest::SkinReward&>(*a._reward).skin = "Ninja";
  a._rewards.push_back(std::make_unique<ctest::CoinReward>());
  a._rewards[0]->amount = 10;

  FieldsState saveState;
  Json saved = SaveFields(a, saveState);
  EXPECT_EQ(saved["_team"], "Enemy");  // named enums are saved by name
  EXPECT_EQ(saved["_plain"], 2);       // others by number
  EXPECT_EQ(saved["_color"], "#FF8000");
  EXPECT_EQ(saved["_reward"]["type"], "SkinReward");

  Probe b;
  LogCapture log;
  EXPECT_EQ(Load(b, saved), 0) << saved.dump();
  EXPECT_EQ(log.Count(LogLevel::Warning), 0);
  EXPECT_EQ(b._flag, true);
  EXPECT_EQ(b._count, -7);
  EXPECT_EQ(b._big, 1LL << 40);
  EXPECT_EQ(b._small, 200);
  EXPECT_FLOAT_EQ(b._ratio, 0.125f);
  EXPECT_DOUBLE_EQ(b._precise, 1.0 / 3.0);
  EXPECT_EQ(b._label, a._label);
  EXPECT_EQ(b._v2, a._v2);
  EXPECT_EQ(b._v3, a._v3);
  EXPECT_EQ(b._v4, a._v4);
  // For unit quaternions a dot product of 1 means the same rotation, which allows for small
  // rounding in the four components.
  EXPECT_NEAR(glm::dot(b._turn, a._turn), 1.0f, 1e-6f);
  EXPECT_EQ(b._color, a._color);
  EXPECT_EQ(b._team, ctest::Team::Enemy);
  EXPECT_EQ(b._plain, Plain::C);
  EXPECT_EQ(b._numbers, a._numbers);
  EXPECT_EQ(b._delays, a._delays);
  EXPECT_EQ(b._grid, a._grid);
  EXPECT_EQ(b._delay, a._delay);
  // The saved "type" decides which class is created on loading; the cast shows that the derived
  // class came back and not just its base.
  auto* skin = dynamic_cast<ctest::SkinReward*>(b._reward.get());
  ASSERT_NE(skin, nullptr);
  EXPECT_EQ(skin->skin, "Ninja");
  ASSERT_EQ(b._rewards.size(), 1u);
  EXPECT_NE(dynamic_cast<ctest::CoinReward*>(b._rewards[0].get()), nullptr);
  EXPECT_EQ(b._rewards[0]->amount, 10);
}

// An unknown key is a warning and not an error: the load still returns 0, and the misspelt key
// does not disturb the value of the correct one.
TEST(Fields, AbsentFieldsKeepCodeDefaultsAndUnknownOnesWarn) {
  Probe p;
  LogCapture log;
  EXPECT_EQ(Load(p, Parse(R"({"_count": 4, "_cuont": 5})")), 0);
  EXPECT_EQ(p._count, 4);
  EXPECT_EQ(p._label, "default");
  EXPECT_FLOAT_EQ(p._ratio, 0.5f);
  EXPECT_TRUE(log.Contains(LogLevel::Warning, "Test.prefab: unknown field \"_cuont\""));
}

// Each case gives a value in an accepted JSON form, loads it without an error and then looks at
// the resulting field.
TEST(Fields, AlternativeJsonForms) {
  struct Case {
    const char* json;
    std::function<void(const Probe&)> check;
  } cases[] = {
      {R"({"_turn": [0, 90, 0]})",
       [](const Probe& p) {
         glm::vec3 forward = p._turn * glm::vec3(0, 0, 1);
         EXPECT_NEAR(forward.x, 1.0f, 1e-5f);  // yaw 90 turns +Z to +X
       }},
      {R"({"_turn": [0, 0, 0, 2]})", [](const Probe& p) { EXPECT_NEAR(p._turn.w, 1.0f, 1e-6f); }},  // normalised
      {R"({"_color": "#00FF0080"})",
       [](const Probe& p) {
         // In "#00FF0080" the last pair is alpha: FF is 255 and gives 1.0, and 80 is 128 and gives
         // 128/255, about 0.502.
         EXPECT_FLOAT_EQ(p._color.g, 1.0f);
         EXPECT_NEAR(p._color.a, 128.0f / 255.0f, 1e-6f);
       }},
      {R"({"_color": [0.1, 0.2, 0.3]})", [](const Probe& p) { EXPECT_FLOAT_EQ(p._color.a, 1.0f); }},
      {R"({"_team": 1})", [](const Probe& p) { EXPECT_EQ(p._team, ctest::Team::Player); }},
      {R"({"_count": 3.0})", [](const Probe& p) { EXPECT_EQ(p._count, 3); }},
      {R"({"_numbers": null, "_reward": null})", [](const Probe& p) { EXPECT_TRUE(p._numbers.empty()); }},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    Probe p;
    // The list starts non-empty so that the null case proves something: null has to clear it,
    // whereas an absent field would leave the 1 in place.
    p._numbers = {1};
    EXPECT_EQ(Load(p, Parse(c.json)), 0);
    c.check(p);
  }
}

// Each case holds exactly one bad value. The expected path names the spot inside nested data: an
// index in brackets for a list and a dot before a member, so a bad "seconds" in the second entry
// of _delays is reported as _delays[1].seconds.
TEST(Fields, BadValuesAreReportedWithFileAndFieldPathAndKeepDefaults) {
  struct Case {
    const char* json;
    const char* message;
  } cases[] = {
      {R"({"_ratio": "fast"})", "Test.prefab: _ratio: expected a number, got a string"},
      {R"({"_flag": 1})", "Test.prefab: _flag: expected true or false, got a number"},
      {R"({"_count": 1.5})", "Test.prefab: _count: expected a whole number, got 1.5"},
      {R"({"_count": 10000000000})", "Test.prefab: _count: number 10000000000 out of range"},
      {R"({"_small": -1})", "Test.prefab: _small: number -1 out of range 0..255"},
      {R"({"_label": 3})", "Test.prefab: _label: expected a string, got a number"},
      {R"({"_v3": [1, 2]})", "Test.prefab: _v3: expected a list of 3 numbers, got [1,2]"},
      {R"({"_turn": [1, 2]})", "Test.prefab: _turn: expected Euler degrees [x, y, z] or a quaternion"},
      {R"({"_turn": [0, 0, 0, 0]})", "Test.prefab: _turn: rotation quaternion has zero length"},
      {R"({"_color": "#12345"})", "Test.prefab: _color: expected a colour \"#RRGGBB\""},
      {R"({"_color": "orange"})", "Test.prefab: _color: expected a colour"},
      {R"({"_team": "Pirates"})", "Test.prefab: _team: unknown name \"Pirates\" (expected one of: None, Player, Enemy)"},
      {R"({"_team": 7})", "Test.prefab: _team: unknown value 7"},
      {R"({"_plain": 300})", "Test.prefab: _plain: number 300 out of range -128..127"},
      {R"({"_numbers": {"a": 1}})", "Test.prefab: _numbers: expected a list, got an object"},
      {R"({"_numbers": [1, "two", 3]})", "Test.prefab: _numbers[1]: expected a whole number, got a string"},
      {R"({"_delays": [{}, {"seconds": "x"}]})", "Test.prefab: _delays[1].seconds: expected a number"},
      {R"({"_grid": [[1], [2, true]]})", "Test.prefab: _grid[1][1]: expected a number, got a boolean"},
      {R"({"_delay": 5})", "Test.prefab: _delay: expected an object, got a number"},
      {R"({"_reward": {"amount": 1}})", "Test.prefab: _reward: record needs a \"type\""},
      {R"({"_reward": {"type": "Nope"}})", "Test.prefab: _reward: unknown record type \"Nope\""},
      {R"({"_rewards": [{"type": "CoinReward", "amount": "ten"}]})", "Test.prefab: _rewards[0].amount: expected a whole number"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.json);
    // A new probe and log for each case keep values and messages of one case out of the next.
    Probe p;
    LogCapture log;
    EXPECT_EQ(Load(p, Parse(c.json)), 1);
    EXPECT_TRUE(log.Contains(LogLevel::Error, c.message))
        << (log.Entries().empty() ? std::string("nothing logged") : log.Entries()[0].message);
    // The bad field kept its default and loading went on.
    EXPECT_FLOAT_EQ(p._ratio, 0.5f);
    // Matters most for the two bad _count cases: 1.5 must not be cut to 1, and 10000000000, which
    // is above the 32-bit limit of 2147483647, must not wrap to some other number.
    EXPECT_EQ(p._count, 0);
    EXPECT_EQ(p._label, "default");
  }
}

TEST(Fields, CopyMakesDeepCopiesOfOwnedRecords) {
  Probe a;
  a._delays = {{3.0f, true}};
  a._reward = std::make_unique<ctest::CoinReward>();
  a._reward->amount = 4;
  a._rewards.push_back(std::make_unique<ctest::SkinReward>());
  Probe b;
  // Probe's own fields are copied although the template argument names Component.
  CopyFields<Component>(a, b, nullptr);
  ASSERT_TRUE(b._reward);
  // Both probes own their record through a unique pointer, so a shared address would mean that it
  // is deleted twice.
  EXPECT_NE(b._reward.get(), a._reward.get());
  EXPECT_EQ(b._reward->amount, 4);
  EXPECT_NE(dynamic_cast<ctest::CoinReward*>(b._reward.get()), nullptr);
  ASSERT_EQ(b._rewards.size(), 1u);
  // The list is declared with a base type, so the copy has to create the concrete class of each
  // record and not a plain base object.
  EXPECT_NE(dynamic_cast<ctest::SkinReward*>(b._rewards[0].get()), nullptr);
  EXPECT_EQ(b._delays, a._delays);
}
