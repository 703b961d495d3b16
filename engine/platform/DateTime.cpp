/*
 * Converts calendar times to and from day numbers, serial seconds, text and Unix time. Date
 * arithmetic goes through DaysFromCivil and CivilFromDays, which count days from 1970-01-01; the
 * serial form shifts that count to start at 0001-01-01. Only FromUnix and ToUnix consult the time
 * zone.
 */
#include "engine/platform/DateTime.h"

#include <cstdio>
#include <ctime>

namespace eng {
namespace {

// Days from 1970-01-01 to a civil date, proleptic Gregorian (H. Hinnant's algorithm).
int64_t DaysFromCivil(int64_t y, int m, int d) {
  // Years are counted from March, which puts the leap day at the very end; January and February
  // therefore belong to the year before.
  y -= m <= 2 ? 1 : 0;
  // Subtracting 399 makes the division round down for negative years: -1 falls in era -1, not 0.
  const int64_t era = (y >= 0 ? y : y - 399) / 400;
  const int64_t yoe = y - era * 400;
  // Day of the March-based year, from 0: 1 March gives 0 and 1 April gives 31.
  const int64_t doy = (153 * (m + (m > 2 ? -3 : 9)) + 2) / 5 + d - 1;
  const int64_t doe = yoe * 365 + yoe / 4 - yoe / 100 + doy;
  // 400 Gregorian years have 146097 days, and 719468 days lie between 0000-03-01 and 1970-01-01.
  return era * 146097 + doe - 719468;
}

// The inverse of DaysFromCivil. For z = 0 the era is 4, the year of the era 369, the day of the
// year 306 and the March-based month 10, which comes out as 1 January 1970.
void CivilFromDays(int64_t z, int64_t& y, int& m, int& d) {
  z += 719468;
  const int64_t era = (z >= 0 ? z : z - 146096) / 146097;
  const int64_t doe = z - era * 146097;
  const int64_t yoe = (doe - doe / 1460 + doe / 36524 - doe / 146096) / 365;
  const int64_t doy = doe - (365 * yoe + yoe / 4 - yoe / 100);
  const int64_t mp = (5 * doy + 2) / 153;
  d = static_cast<int>(doy - (153 * mp + 2) / 5 + 1);
  m = static_cast<int>(mp < 10 ? mp + 3 : mp - 9);
  y = yoe + era * 400 + (m <= 2 ? 1 : 0);
}

const int64_t EpochOfSerial = DaysFromCivil(1, 1, 1);

// Does not check the length: the caller must make sure that the digits lie within the text, as
// Parse does by testing for 19 characters first.
bool ReadNumber(std::string_view text, size_t at, size_t digits, int& out) {
  out = 0;
  for (size_t i = 0; i < digits; ++i) {
    const char c = text[at + i];
    if (c < '0' || c > '9') return false;
    out = out * 10 + (c - '0');
  }
  return true;
}

}  // namespace

bool IsLeapYear(int year) { return (year % 4 == 0 && year % 100 != 0) || year % 400 == 0; }

int DaysInMonth(int year, int month) {
  static constexpr int Days[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  // Keeps a bad month from indexing outside the table.
  if (month < 1 || month > 12) return 0;
  return month == 2 && IsLeapYear(year) ? 29 : Days[month - 1];
}

bool DateTime::IsValid() const {
  return year >= 1 && year <= 9999 && month >= 1 && month <= 12 && day >= 1 &&
         day <= DaysInMonth(year, month) && hour >= 0 && hour <= 23 && minute >= 0 &&
         minute <= 59 && second >= 0 && second <= 59;
}

DateTime DateTime::FromUnix(int64_t unixSeconds) {
  const std::time_t t = static_cast<std::time_t>(unixSeconds);
  std::tm local{};
  // Fails when the year does not fit the C library's structure.
  if (!localtime_r(&t, &local)) return Min();
  DateTime result{local.tm_year + 1900, local.tm_mon + 1, local.tm_mday,
                  local.tm_hour,        local.tm_min,     local.tm_sec};
  // A leap second reads as the last second of its minute.
  if (result.second > 59) result.second = 59;
  return result;
}

int64_t DateTime::ToUnix() const {
  std::tm local{};
  // The C structure counts years from 1900 and months from 0.
  local.tm_year = year - 1900;
  local.tm_mon = month - 1;
  local.tm_mday = day;
  local.tm_hour = hour;
  local.tm_min = minute;
  local.tm_sec = second;
  // A negative value leaves it to mktime to work out whether daylight saving applies.
  local.tm_isdst = -1;
  return static_cast<int64_t>(std::mktime(&local));
}

std::optional<DateTime> DateTime::Parse(std::string_view text) {
  // YYYY-MM-DDTHH:MM:SS
  if (text.size() != 19 || text[4] != '-' || text[7] != '-' ||
      (text[10] != 'T' && text[10] != ' ') || text[13] != ':' || text[16] != ':') {
    return std::nullopt;
  }
  DateTime t;
  if (!ReadNumber(text, 0, 4, t.year) || !ReadNumber(text, 5, 2, t.month) ||
      !ReadNumber(text, 8, 2, t.day) || !ReadNumber(text, 11, 2, t.hour) ||
      !ReadNumber(text, 14, 2, t.minute) || !ReadNumber(text, 17, 2, t.second)) {
    return std::nullopt;
  }
  // Catches well-formed text that names no real date, such as 2023-02-29.
  if (!t.IsValid()) return std::nullopt;
  return t;
}

std::string DateTime::ToText() const {
  char buffer[32];
  std::snprintf(buffer, sizeof buffer, "%04d-%02d-%02dT%02d:%02d:%02d", year, month, day, hour,
                minute, second);
  return buffer;
}

int DateTime::DayOfYear() const {
  return static_cast<int>(DaysFromCivil(year, month, day) - DaysFromCivil(year, 1, 1)) + 1;
}

int DateTime::DayOfWeek() const {
  // 1970-01-01 was a Thursday.
  const int64_t days = DaysFromCivil(year, month, day);
  // Day 0 gives 4, Thursday. The second remainder keeps dates before 1970 in range: day -5 gives
  // -1, then 6, Saturday.
  return static_cast<int>(((days + 4) % 7 + 7) % 7);
}

int64_t DateTime::SerialSeconds() const {
  const int64_t days = DaysFromCivil(year, month, day) - EpochOfSerial;
  return days * 86400 + hour * 3600 + minute * 60 + second;
}

DateTime DateTime::FromSerialSeconds(int64_t serial) {
  // Clamping first keeps the divisions below on positive numbers and the year within 1..9999.
  if (serial <= 0) return Min();
  if (serial >= Max().SerialSeconds()) return Max();
  const int64_t days = serial / 86400;
  int64_t rest = serial % 86400;
  DateTime t;
  int64_t y = 1;
  CivilFromDays(days + EpochOfSerial, y, t.month, t.day);
  t.year = static_cast<int>(y);
  t.hour = static_cast<int>(rest / 3600);
  rest %= 3600;
  t.minute = static_cast<int>(rest / 60);
  t.second = static_cast<int>(rest % 60);
  return t;
}

}  // namespace eng
