#pragma once
// Doubles to and from text without locale or allocation: std::to_chars / std::from_chars where
// the standard library has them for floating point, the C library's printf and strtod where it
// has not (the browser build's libc++), with the same answers for the texts the game reads.
#include <charconv>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace eng {

// The C library's ways, compiled everywhere so that the desktop's tests hold them to the
// standard library's answers.
namespace float_chars_c {

// The shortest of the two forms that read back as `value`, fixed or scientific, fixed on a tie:
// the standard's rule for to_chars.
inline char* Shortest(char* first, char* last, double value) {
  char best[48] = "nan";
  if (std::isfinite(value)) {
    for (int precision = 0; precision <= 17; ++precision) {
      std::snprintf(best, sizeof best, "%.*e", precision, value);
      if (std::strtod(best, nullptr) == value) break;
    }
    const double magnitude = std::fabs(value);
    // Outside this range the fixed form is never the shorter.
    if (magnitude == 0.0 || (magnitude >= 1e-4 && magnitude < 1e22)) {
      char fixed[48];
      for (int decimals = 0; decimals <= 24; ++decimals) {
        std::snprintf(fixed, sizeof fixed, "%.*f", decimals, value);
        if (std::strtod(fixed, nullptr) == value) {
          if (std::strlen(fixed) <= std::strlen(best)) std::memcpy(best, fixed, sizeof fixed);
          break;
        }
      }
    }
  } else if (std::isinf(value)) {
    std::memcpy(best, value < 0 ? "-inf" : "inf", value < 0 ? 5 : 4);
  }
  size_t n = std::strlen(best);
  if (n > static_cast<size_t>(last - first)) n = static_cast<size_t>(last - first);
  std::memcpy(first, best, n);
  return first + n;
}

inline bool Read(std::string_view text, double& out) {
  // What from_chars refuses and strtod would take: leading space, a plus sign, hexadecimal.
  if (text.empty() || text.size() > 63) return false;
  if (text[0] == ' ' || text[0] == '\t' || text[0] == '\n' || text[0] == '+') return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  char buffer[64];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  if (end != buffer + text.size()) return false;
  out = value;
  return true;
}

}  // namespace float_chars_c

// Writes the shortest text that reads back as `value` into [first, last) (not terminated);
// returns the end. 32 characters always suffice.
inline char* ShortestChars(char* first, char* last, double value) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  return std::to_chars(first, last, value).ptr;
#else
  return float_chars_c::Shortest(first, last, value);
#endif
}

// Reads the whole of `text` as a decimal number; false (and `out` untouched) when any of it is not.
inline bool ReadDouble(std::string_view text, double& out) {
#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
  if (text.empty()) return false;
  double value = 0.0;
  auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || at != text.data() + text.size()) return false;
  out = value;
  return true;
#else
  return float_chars_c::Read(text, out);
#endif
}

}  // namespace eng
