/*
 * Fills the placeholders of a text with arguments in one pass from left to right. FormatText
 * splits a placeholder into index, width and pattern, lets the argument append itself to the
 * output, then pads what was just written. Formatted numbers go through FixedDigits, which rounds
 * and drops the sign, then AppendNumber, which pads, groups and puts the sign back. A pattern
 * parser that returns false has appended nothing, and AppendTo relies on this to fall back to the
 * plain number.
 */
#include "engine/ui/TextFormat.h"

#include <charconv>
#include <cmath>
#include <cstdio>

#include "engine/math/FloatChars.h"

namespace eng {

namespace {

constexpr int MaxWidth = 256;     // a larger pad is a content mistake, not a layout
constexpr int MaxDecimals = 15;   // what a double holds

// Digits of |value| rounded half away from zero to `decimals` places, with the point.
std::string FixedDigits(double value, int decimals) {
  double magnitude = std::abs(value);
  // The largest double has 309 integer digits; with the point and 15 decimals that makes 325
  // characters.
  char buffer[400];
  if (magnitude < 1e15) {
    double scale = std::pow(10.0, decimals);
    // Rounding the scaled number sends halves up: 1.25 with one decimal becomes 12.5, then 13,
    // then "1.3".
    double scaled = std::round(magnitude * scale);
    std::snprintf(buffer, sizeof buffer, "%.0f", scaled);
    std::string digits(buffer);
    if (decimals == 0) return digits;
    // 0.05 with two decimals scales to "5"; two zeros in front make "005", so the point has a
    // digit before it: "0.05".
    if (digits.size() <= static_cast<size_t>(decimals)) digits.insert(0, decimals + 1 - digits.size(), '0');
    digits.insert(digits.size() - decimals, ".");
    return digits;
  }
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, magnitude);
  return buffer;
}

// Shortest text that reads back as the same double ("1.5", "2", "0.1").
void AppendShortest(std::string& out, double value) {
  if (std::isnan(value)) return out.append("NaN"), void();
  if (std::isinf(value)) return out.append(value < 0 ? "-Infinity" : "Infinity"), void();
  char buffer[64];
  out.append(buffer, ShortestChars(buffer, buffer + sizeof buffer, value));
}

void Group(std::string& integerDigits) {
  std::string grouped;
  size_t n = integerDigits.size();
  for (size_t i = 0; i < n; ++i) {
    // n - i digits are still to come, so commas fall in threes from the right: "1234567" gets them
    // at i = 1 and i = 4.
    if (i > 0 && (n - i) % 3 == 0) grouped.push_back(',');
    grouped.push_back(integerDigits[i]);
  }
  integerDigits = std::move(grouped);
}

// Writes a number from integer digits and a fraction, with the sign when it is not zero.
void AppendNumber(std::string& out, bool negative, std::string digits, int minInteger, bool grouping) {
  std::string integer = digits, fraction;
  if (size_t point = digits.find('.'); point != std::string::npos) {
    integer = digits.substr(0, point);
    fraction = digits.substr(point);
  }
  while (integer.size() > 1 && integer[0] == '0') integer.erase(0, 1);
  // A pattern with no zero before the point drops a lone integer zero: 0.5 with "#.00" is ".50".
  if (integer == "0" && minInteger == 0) integer.clear();
  // Padding comes before grouping so the added zeros get commas too: 5 with "0,000" is "0,005".
  if (static_cast<int>(integer.size()) < minInteger) integer.insert(0, minInteger - integer.size(), '0');
  if (grouping) Group(integer);
  // Judged on the rounded digits, so -0.04 with "0.0" gives "0.0" and not "-0.0".
  bool zero = digits.find_first_not_of("0.") == std::string::npos;
  if (negative && !zero) out.push_back('-');
  out += integer;
  out += fraction;
}

// "0", "00", "#,##0", "0.0#" with literal text before and after. False when it is not one.
bool AppendCustom(std::string& out, double value, std::string_view format) {
  size_t first = format.find_first_of("0#"), last = format.find_last_of("0#");
  if (first == std::string_view::npos) return false;
  // A leading point or comma belongs to the pattern.
  while (first > 0 && (format[first - 1] == '.' || format[first - 1] == ',')) --first;
  // Text around the digit places is copied as it stands: "0%" adds the sign without multiplying by
  // 100. The minus follows the prefix, so -5 with "x0" is "x-5".
  std::string_view prefix = format.substr(0, first), pattern = format.substr(first, last - first + 1),
                   suffix = format.substr(last + 1);
  if (pattern.find_first_not_of("0#,.") != std::string_view::npos) return false;
  size_t point = pattern.find('.');
  std::string_view integerPart = pattern.substr(0, point);
  std::string_view fractionPart = point == std::string_view::npos ? std::string_view() : pattern.substr(point + 1);
  if (fractionPart.find_first_of(".,") != std::string_view::npos) return false;
  int minInteger = 0, minFraction = 0, maxFraction = 0;
  // The integer digits always written run from the first zero on: "#00" gives at least two.
  if (size_t z = integerPart.find('0'); z != std::string_view::npos)
    for (size_t i = z; i < integerPart.size(); ++i) minInteger += integerPart[i] == '0' || integerPart[i] == '#';
  for (char c : fractionPart) {
    ++maxFraction;
    if (c == '0') minFraction = maxFraction;
  }
  maxFraction = std::min(maxFraction, MaxDecimals);
  minFraction = std::min(minFraction, maxFraction);
  std::string digits = FixedDigits(value, maxFraction);
  // Trailing '#' places drop their zeros.
  if (size_t p = digits.find('.'); p != std::string::npos) {
    // 2.5 with "0.0#" arrives as "2.50"; one decimal must stay, so only the last zero goes. With
    // "0.#", 2 loses its zero and then the bare point.
    size_t keep = p + 1 + minFraction;
    while (digits.size() > keep && digits.back() == '0') digits.pop_back();
    if (digits.back() == '.') digits.pop_back();
  }
  out += prefix;
  AppendNumber(out, value < 0, digits, minInteger, integerPart.find(',') != std::string_view::npos);
  out += suffix;
  return true;
}

// "D2", "F1", "N0" (case-insensitive). False when it is not one.
bool AppendStandard(std::string& out, double value, std::string_view format) {
  // Setting this bit lowers an ASCII letter. The format must not be empty here; AppendTo checks
  // that first.
  char letter = static_cast<char>(format[0] | 0x20);
  if (letter != 'd' && letter != 'f' && letter != 'n') return false;
  int precision = -1;
  if (format.size() > 1) {
    int p = 0;
    auto [end, ec] = std::from_chars(format.data() + 1, format.data() + format.size(), p);
    if (ec != std::errc() || end != format.data() + format.size() || p < 0) return false;
    precision = std::min(p, 99);
  }
  if (letter == 'd') {
    // The precision is a least count of digits, so -7 with "D3" is "-007". A real value is rounded
    // to a whole number first.
    AppendNumber(out, value < 0, FixedDigits(value, 0), std::max(precision, 1), false);
    return true;
  }
  int decimals = std::min(precision < 0 ? 2 : precision, MaxDecimals);
  AppendNumber(out, value < 0, FixedDigits(value, decimals), 1, letter == 'n');
  return true;
}

// Counts UTF-8 characters by skipping continuation bytes (10xxxxxx), so a two-byte "é" fills one
// column of the width.
size_t CodePoints(std::string_view s, size_t from) {
  size_t n = 0;
  for (size_t i = from; i < s.size(); ++i) n += (static_cast<unsigned char>(s[i]) & 0xC0) != 0x80;
  return n;
}

}  // namespace

void FormatArg::AppendTo(std::string& out, std::string_view format) const {
  switch (_kind) {
    case Kind::Text: out += _text; return;
    case Kind::Boolean: out += _integer ? "True" : "False"; return;
    case Kind::Integer:
      // Integers this large ignore their format, so their digits never pass through a double,
      // which is exact for every integer only up to 2^53.
      if (format.empty() || std::abs(static_cast<double>(_integer)) >= 1e15) {
        out += std::to_string(_integer);
        return;
      }
      if (!AppendStandard(out, static_cast<double>(_integer), format) &&
          !AppendCustom(out, static_cast<double>(_integer), format))
        out += std::to_string(_integer);
      return;
    case Kind::Real:
      // NaN and infinities must leave here, before FixedDigits would print them as digits.
      if (format.empty() || !std::isfinite(_real) ||
          (!AppendStandard(out, _real, format) && !AppendCustom(out, _real, format)))
        AppendShortest(out, _real);
      return;
  }
}

std::string FormatText(std::string_view format, std::span<const FormatArg> args) {
  std::string out;
  out.reserve(format.size() + 16);
  size_t i = 0;
  while (i < format.size()) {
    char c = format[i];
    if (c == '}') {
      // "}}" is one brace; a lone one stays as written.
      out.push_back('}');
      i += i + 1 < format.size() && format[i + 1] == '}' ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out.push_back(c);
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out.push_back('{');
      i += 2;
      continue;
    }
    // {index[,width][:format]}
    size_t close = format.find('}', i + 1);
    size_t nextOpen = format.find('{', i + 1);
    // Another brace opens before this one closes, so in "{a {0}" the first brace is plain text and
    // "{0}" is still read.
    if (close == std::string_view::npos || nextOpen < close) {
      out.push_back('{');
      ++i;
      continue;
    }
    std::string_view body = format.substr(i + 1, close - i - 1);
    std::string_view pattern;
    // The pattern is cut off first, so the comma in "{0:#,##0}" is not taken for a width.
    if (size_t colon = body.find(':'); colon != std::string_view::npos) {
      pattern = body.substr(colon + 1);
      body = body.substr(0, colon);
    }
    std::string_view widthText;
    if (size_t comma = body.find(','); comma != std::string_view::npos) {
      widthText = body.substr(comma + 1);
      body = body.substr(0, comma);
    }
    auto trim = [](std::string_view s) {
      while (!s.empty() && s.front() == ' ') s.remove_prefix(1);
      while (!s.empty() && s.back() == ' ') s.remove_suffix(1);
      return s;
    };
    body = trim(body);
    widthText = trim(widthText);
    size_t index = 0;
    int width = 0;
    // Only the end pointer is compared, not the error code; the limit of six characters is what
    // keeps the index from overflowing.
    bool good = !body.empty() && body.size() <= 6 &&
                std::from_chars(body.data(), body.data() + body.size(), index).ptr == body.data() + body.size() &&
                index < args.size();
    if (good && !widthText.empty()) {
      auto [end, ec] = std::from_chars(widthText.data(), widthText.data() + widthText.size(), width);
      good = ec == std::errc() && end == widthText.data() + widthText.size() && std::abs(width) <= MaxWidth;
    }
    if (!good) {
      out.append(format.substr(i, close - i + 1));
      i = close + 1;
      continue;
    }
    size_t start = out.size();
    args[index].AppendTo(out, pattern);
    size_t written = CodePoints(out, start);
    // A width of 5 puts three spaces before "42", and -5 puts them after it. A longer value is
    // never cut.
    if (static_cast<size_t>(std::abs(width)) > written) {
      size_t pad = std::abs(width) - written;
      if (width > 0)
        out.insert(start, pad, ' ');
      else
        out.append(pad, ' ');
    }
    // Scanning goes on in the format, not in the output, so braces inside an argument's text are
    // not read as placeholders.
    i = close + 1;
  }
  return out;
}

}  // namespace eng
