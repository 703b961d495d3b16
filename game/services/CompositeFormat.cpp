/*
 * Scans the format text once from left to right, copying plain text and replacing each item that
 * parses and has a value. ParseItem splits an item into index, width and format, and ApplyFormat
 * shapes the number before the width pads it. Inserted values are not scanned again, so braces
 * inside them stay text.
 */
#include "game/services/CompositeFormat.h"

#include <charconv>
#include <cstdio>
#include <cstdlib>
#include <optional>

namespace game {
namespace {

// Widths beyond this are content mistakes; they are not honoured.
constexpr int MaxWidth = 256;

struct Item {
  size_t index = 0;
  int width = 0;  // > 0 right-aligned, < 0 left-aligned
  std::string_view format;
};

// The colon is cut off first, so a comma inside the format is not taken for a width. For "0,5:00"
// this gives index 0, width 5 and format "00".
std::optional<Item> ParseItem(std::string_view body) {
  Item item;
  size_t colon = body.find(':');
  if (colon != std::string_view::npos) {
    item.format = body.substr(colon + 1);
    body = body.substr(0, colon);
  }
  size_t comma = body.find(',');
  std::string_view index = body.substr(0, comma);
  while (!index.empty() && index.back() == ' ') index.remove_suffix(1);
  if (index.empty()) return std::nullopt;
  auto [end, ec] = std::from_chars(index.data(), index.data() + index.size(), item.index);
  // The whole text must be consumed, so "0x" is rejected, as are a negative index and one too
  // large for size_t.
  if (ec != std::errc() || end != index.data() + index.size()) return std::nullopt;
  if (comma != std::string_view::npos) {
    std::string_view width = body.substr(comma + 1);
    while (!width.empty() && width.front() == ' ') width.remove_prefix(1);
    auto [wEnd, wEc] = std::from_chars(width.data(), width.data() + width.size(), item.width);
    if (wEc != std::errc() || wEnd != width.data() + width.size() || item.width > MaxWidth || item.width < -MaxWidth)
      return std::nullopt;
  }
  return item;
}

// "00" or "0.00" applied to a number; anything else leaves the value as it is.
std::string ApplyFormat(const std::string& value, std::string_view format) {
  if (format.empty()) return value;
  size_t dot = format.find('.');
  std::string_view whole = format.substr(0, dot);
  std::string_view decimals = dot == std::string_view::npos ? std::string_view{} : format.substr(dot + 1);
  auto zeros = [](std::string_view s) { return s.find_first_not_of('0') == std::string_view::npos; };
  if (whole.empty() || !zeros(whole) || !zeros(decimals) || whole.size() > 64 || decimals.size() > 16) return value;
  if (dot != std::string_view::npos && decimals.empty()) return value;
  char* end = nullptr;
  double number = std::strtod(value.c_str(), &end);
  // Only text that is a number from start to end is formatted; "12 pts" comes back unchanged.
  if (value.empty() || end != value.c_str() + value.size()) return value;
  char buffer[128];
  // The width counts the point and a minus sign, so "00" turns "-5" into "-05", and "0.00" turns
  // "3.14159" into "3.14".
  int width = static_cast<int>(whole.size() + (decimals.empty() ? 0 : decimals.size() + 1)) + (number < 0 ? 1 : 0);
  std::snprintf(buffer, sizeof buffer, "%0*.*f", width, static_cast<int>(decimals.size()), number);
  return buffer;
}

}  // namespace

std::string FormatComposite(std::string_view format, const std::vector<std::string>& values) {
  std::string out;
  out.reserve(format.size());
  for (size_t i = 0; i < format.size();) {
    char c = format[i];
    if (c == '}') {
      out += '}';
      i += i + 1 < format.size() && format[i + 1] == '}' ? 2 : 1;
      continue;
    }
    if (c != '{') {
      out += c;
      ++i;
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '{') {
      out += '{';
      i += 2;
      continue;
    }
    // Meeting another "{" before a "}" means this brace opens no item, so scanning resumes at the
    // next character and the later brace gets its own try.
    size_t close = format.find_first_of("{}", i + 1);
    if (close == std::string_view::npos || format[close] == '{') {
      // No item here: the brace is text.
      out += '{';
      ++i;
      continue;
    }
    std::optional<Item> item = ParseItem(format.substr(i + 1, close - i - 1));
    if (!item || item->index >= values.size()) {
      out.append(format.substr(i, close - i + 1));
    } else {
      std::string text = ApplyFormat(values[item->index], item->format);
      size_t width = static_cast<size_t>(item->width < 0 ? -item->width : item->width);
      // Pads by bytes of UTF-8; widths are for numbers.
      if (text.size() < width) {
        if (item->width > 0) text.insert(0, width - text.size(), ' ');
        else text.append(width - text.size(), ' ');
      }
      out += text;
    }
    i = close + 1;
  }
  return out;
}

}  // namespace game
