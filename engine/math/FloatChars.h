#pragma once
// Doubles to and from text without locale or allocation: std::to_chars / std::from_chars where
// the standard library has them for floating point, the C library's printf and strtod where it
// has not (the browser build's libc++), with the same answers for the texts the game reads.
#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string_view>
#include <system_error>

namespace eng {

#if defined(__cpp_lib_to_chars) && __cpp_lib_to_chars >= 201611L
#define ENG_FLOAT_CHARS 1
#endif

// Writes the shortest text that reads back as `value` into [first, last) (not terminated);
// returns the end. 32 characters always suffice.
inline char* ShortestChars(char* first, char* last, double value) {
#ifdef ENG_FLOAT_CHARS
  return std::to_chars(first, last, value).ptr;
#else
  char buffer[40];
  for (int precision = 1; precision <= 17; ++precision) {
    std::snprintf(buffer, sizeof buffer, "%.*g", precision, value);
    if (precision == 17 || std::strtod(buffer, nullptr) == value) break;
  }
  size_t n = std::strlen(buffer);
  if (n > static_cast<size_t>(last - first)) n = static_cast<size_t>(last - first);
  std::memcpy(first, buffer, n);
  return first + n;
#endif
}

// Reads the whole of `text` as a decimal number; false (and `out` untouched) when any of it is not.
inline bool ReadDouble(std::string_view text, double& out) {
  if (text.empty()) return false;
#ifdef ENG_FLOAT_CHARS
  double value = 0.0;
  auto [at, ec] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (ec != std::errc() || at != text.data() + text.size()) return false;
  out = value;
  return true;
#else
  // What from_chars refuses and strtod would take: leading space, a plus sign, hexadecimal.
  if (text.size() > 63 || text[0] == ' ' || text[0] == '\t' || text[0] == '+') return false;
  if (text.find_first_of("xX") != std::string_view::npos) return false;
  char buffer[64];
  std::memcpy(buffer, text.data(), text.size());
  buffer[text.size()] = '\0';
  char* end = nullptr;
  const double value = std::strtod(buffer, &end);
  if (end != buffer + text.size()) return false;
  out = value;
  return true;
#endif
}

}  // namespace eng
