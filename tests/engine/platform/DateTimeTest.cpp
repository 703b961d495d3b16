#include "engine/platform/DateTime.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <ctime>

#include "engine/platform/DeviceClock.h"

namespace eng {
namespace {

TEST(DateTime, TextRoundTripsAndBadTextIsRefused) {
  const DateTime good[] = {DateTime::Min(), DateTime::Max(), {2024, 2, 29, 0, 0, 0},
                           {1999, 12, 31, 23, 59, 59}, {2000, 1, 1, 12, 30, 5}};
  for (const DateTime& t : good) {
    const auto parsed = DateTime::Parse(t.ToText());
    ASSERT_TRUE(parsed) << t.ToText();
    EXPECT_EQ(*parsed, t);
  }
  EXPECT_EQ(DateTime({2024, 5, 1, 13, 45, 7}).ToText(), "2024-05-01T13:45:07");
  EXPECT_EQ(DateTime::Parse("2024-05-01 13:45:07"), (DateTime{2024, 5, 1, 13, 45, 7}));

  for (const char* bad : {"", "2024-05-01", "2024-05-01T13:45", "2024-05-01T13:45:07Z",
                          "2023-02-29T00:00:00", "2024-13-01T00:00:00", "2024-04-31T00:00:00",
                          "0000-01-01T00:00:00", "2024-01-01T24:00:00", "2024-01-01T23:60:00",
                          "2024-01-01T23:59:60", "2024/01/01T00:00:00", "2024-0a-01T00:00:00",
                          "+024-01-01T00:00:00"}) {
    EXPECT_FALSE(DateTime::Parse(bad)) << bad;
  }
}

TEST(DateTime, CalendarArithmeticAcrossMonthsYearsAndLeapDays) {
  struct Step {
    DateTime from;
    int64_t seconds;
    DateTime to;
  };
  const Step steps[] = {
      {{2024, 2, 28, 23, 59, 59}, 1, {2024, 2, 29, 0, 0, 0}},
      {{2023, 2, 28, 23, 59, 59}, 1, {2023, 3, 1, 0, 0, 0}},
      {{1900, 2, 28, 12, 0, 0}, 86400, {1900, 3, 1, 12, 0, 0}},  // 1900 is not a leap year
      {{2000, 2, 28, 12, 0, 0}, 86400, {2000, 2, 29, 12, 0, 0}},  // 2000 is
      {{2023, 12, 31, 23, 0, 0}, 3600, {2024, 1, 1, 0, 0, 0}},
      {{2024, 3, 1, 0, 0, 0}, -1, {2024, 2, 29, 23, 59, 59}},
      {{2024, 1, 1, 0, 0, 0}, 366LL * 86400, {2025, 1, 1, 0, 0, 0}},
      {DateTime::Min(), -5, DateTime::Min()},
      {DateTime::Max(), 5, DateTime::Max()},
  };
  for (const Step& s : steps) {
    EXPECT_EQ(s.from.AddSeconds(s.seconds), s.to) << s.from.ToText() << " + " << s.seconds;
    if (s.from != DateTime::Min() && s.from != DateTime::Max()) {
      EXPECT_EQ(SecondsBetween(s.from, s.to), s.seconds) << s.from.ToText();
    }
  }
  EXPECT_EQ(DateTime::Min().SerialSeconds(), 0);
  EXPECT_EQ(DateTime::FromSerialSeconds(DateTime::Max().SerialSeconds()), DateTime::Max());
}

TEST(DateTime, DayOfYearDayOfWeekAndOrder) {
  EXPECT_EQ(DateTime({2024, 1, 1, 0, 0, 0}).DayOfYear(), 1);
  EXPECT_EQ(DateTime({2024, 12, 31, 0, 0, 0}).DayOfYear(), 366);
  EXPECT_EQ(DateTime({2023, 12, 31, 0, 0, 0}).DayOfYear(), 365);
  EXPECT_EQ(DateTime({2023, 3, 1, 0, 0, 0}).DayOfYear(), 60);
  EXPECT_EQ(DateTime({1970, 1, 1, 0, 0, 0}).DayOfWeek(), 4);  // Thursday
  EXPECT_EQ(DateTime({2024, 5, 5, 0, 0, 0}).DayOfWeek(), 0);  // Sunday
  EXPECT_EQ(DateTime({1, 1, 1, 0, 0, 0}).DayOfWeek(), 1);     // Monday, proleptic Gregorian
  EXPECT_LT(DateTime::Min(), (DateTime{2024, 1, 1, 0, 0, 0}));
  EXPECT_LT((DateTime{2024, 1, 1, 0, 0, 59}), (DateTime{2024, 1, 1, 0, 1, 0}));
  EXPECT_LT((DateTime{2024, 1, 31, 23, 0, 0}), (DateTime{2024, 2, 1, 0, 0, 0}));
}

// Unix conversions depend on the time zone; pin one with a daylight-saving change.
class DateTimeZone : public ::testing::Test {
 protected:
  void SetUp() override {
    const char* tz = std::getenv("TZ");
    _saved = tz ? std::optional<std::string>(tz) : std::nullopt;
  }
  void TearDown() override {
    if (_saved) setenv("TZ", _saved->c_str(), 1);
    else unsetenv("TZ");
    tzset();
  }
  void Use(const char* tz) {
    setenv("TZ", tz, 1);
    tzset();
  }

 private:
  std::optional<std::string> _saved;
};

TEST_F(DateTimeZone, UnixTimeConvertsToLocalTimeAndBack) {
  Use("UTC0");
  EXPECT_EQ(DateTime::FromUnix(0), (DateTime{1970, 1, 1, 0, 0, 0}));
  EXPECT_EQ(DateTime::FromUnix(1714571107), (DateTime{2024, 5, 1, 13, 45, 7}));
  EXPECT_EQ((DateTime{2024, 5, 1, 13, 45, 7}).ToUnix(), 1714571107);
  Use("EST5EDT,M3.2.0,M11.1.0");
  EXPECT_EQ(DateTime::FromUnix(1714571107), (DateTime{2024, 5, 1, 9, 45, 7}));  // summer: UTC-4
  EXPECT_EQ(DateTime::FromUnix(1704067200), (DateTime{2023, 12, 31, 19, 0, 0}));  // winter: UTC-5
  for (int64_t t : {int64_t{0}, int64_t{1704067200}, int64_t{1714571107}}) {
    EXPECT_EQ(DateTime::FromUnix(t).ToUnix(), t);
  }
}

TEST(DeviceClock, OverrideAdvanceAndClear) {
  DeviceClock::SetOverride({2024, 12, 31, 23, 59, 0});
  EXPECT_EQ(DeviceClock::Now(), (DateTime{2024, 12, 31, 23, 59, 0}));
  DeviceClock::Advance(120);
  EXPECT_EQ(DeviceClock::Now(), (DateTime{2025, 1, 1, 0, 1, 0}));
  EXPECT_EQ(DeviceClock::NowUnix(), DeviceClock::Now().ToUnix());
  DeviceClock::ClearOverride();
  EXPECT_FALSE(DeviceClock::HasOverride());
  const int64_t real = static_cast<int64_t>(std::time(nullptr));
  EXPECT_NEAR(static_cast<double>(DeviceClock::NowUnix()), static_cast<double>(real), 5.0);
  EXPECT_TRUE(DeviceClock::Now().IsValid());
}

}  // namespace
}  // namespace eng
