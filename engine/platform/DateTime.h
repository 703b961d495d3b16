#pragma once
// DateTime: a local calendar time to the second, as the device's clock shows it. It is what
// the save store keeps for "date and time" values (daily rewards, idle income, rate prompt).
// Arithmetic (differences, adding seconds, day of year) works on the calendar alone, so a
// difference never depends on the time zone; only the Unix conversions consult it.
#include <compare>
#include <cstdint>
#include <optional>
#include <string>
#include <string_view>

namespace eng {

struct DateTime {
  int year = 1;    // 1..9999
  int month = 1;   // 1..12
  int day = 1;     // 1..days in the month
  int hour = 0;    // 0..23
  int minute = 0;  // 0..59
  int second = 0;  // 0..59

  // 0001-01-01 00:00:00: what "never" reads as (a first claim, a prompt never shown).
  static DateTime Min() { return {}; }
  // 9999-12-31 23:59:59.
  static DateTime Max() { return {9999, 12, 31, 23, 59, 59}; }

  // Local time of a Unix time (seconds since 1970-01-01 UTC), in the process's time zone.
  static DateTime FromUnix(int64_t unixSeconds);
  // Unix time of this local time. A local time that a clock change skips or repeats resolves
  // the way the C library's mktime resolves it.
  int64_t ToUnix() const;

  // "2024-05-01T13:45:07"; a space instead of the 'T' is accepted too. Empty when the text
  // is not exactly that shape or names no real date or time.
  static std::optional<DateTime> Parse(std::string_view text);
  std::string ToText() const;

  bool IsValid() const;
  int DayOfYear() const;  // 1..366
  int DayOfWeek() const;  // 0 = Sunday .. 6 = Saturday

  // Seconds since 0001-01-01 00:00:00 on the calendar (no time zone).
  int64_t SerialSeconds() const;
  // The inverse; clamped to Min()..Max().
  static DateTime FromSerialSeconds(int64_t serial);
  DateTime AddSeconds(int64_t seconds) const { return FromSerialSeconds(SerialSeconds() + seconds); }

  friend auto operator<=>(const DateTime&, const DateTime&) = default;
};

// Calendar seconds from `from` to `to`; negative when `to` is earlier.
inline int64_t SecondsBetween(const DateTime& from, const DateTime& to) {
  return to.SerialSeconds() - from.SerialSeconds();
}

bool IsLeapYear(int year);
int DaysInMonth(int year, int month);

}  // namespace eng
