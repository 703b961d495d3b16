/*
 * Turns marked-up UTF-8 into plain characters with one colour each, so later steps never meet a
 * handled tag. ParseRichText decodes first, then scans for tags while keeping a stack of open
 * colours, whose top colours each emitted character. ParseColor decides whether a tag's value
 * counts, and ColorSpans folds equal neighbours into runs. Characters and colours are pushed
 * together in one place, which keeps the two arrays the same length.
 */
#include "engine/ui/RichText.h"

#include <utility>

#include "engine/ui/Utf8.h"

namespace eng {

namespace {

int HexDigit(char c) {
  if (c >= '0' && c <= '9') return c - '0';
  if (c >= 'a' && c <= 'f') return c - 'a' + 10;
  if (c >= 'A' && c <= 'F') return c - 'A' + 10;
  return -1;
}

Color Rgb(int r, int g, int b) { return {r / 255.0f, g / 255.0f, b / 255.0f, 1.0f}; }

// Only the first argument is lowered, so the second must already be lower case.
bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    char x = a[i] >= 'A' && a[i] <= 'Z' ? static_cast<char>(a[i] - 'A' + 'a') : a[i];
    if (x != b[i]) return false;
  }
  return true;
}

}  // namespace

std::optional<Color> ParseColor(std::string_view v) {
  // The size check keeps a lone quote from being taken as both the opening and the closing one.
  if (v.size() >= 2 && (v.front() == '"' || v.front() == '\'') && v.back() == v.front())
    v = v.substr(1, v.size() - 2);
  if (!v.empty() && v[0] == '#') {
    // Accepting only these two lengths also guarantees that the pairwise loop below can read v[i +
    // 1]. With six digits the fourth channel keeps its initial 1, so the colour is opaque.
    if (v.size() != 7 && v.size() != 9) return std::nullopt;
    float channels[4] = {1.0f, 1.0f, 1.0f, 1.0f};
    for (size_t i = 1, k = 0; i < v.size(); i += 2, ++k) {
      int hi = HexDigit(v[i]), lo = HexDigit(v[i + 1]);
      if (hi < 0 || lo < 0) return std::nullopt;
      // For "#FF8000" the second pair gives 8 * 16 + 0 = 128, so green is 128 / 255, about 0.5.
      channels[k] = static_cast<float>(hi * 16 + lo) / 255.0f;
    }
    return Color(channels[0], channels[1], channels[2], channels[3]);
  }
  static const std::pair<const char*, Color> names[] = {
      {"red", Rgb(255, 0, 0)},       {"green", Rgb(0, 128, 0)},     {"blue", Rgb(0, 0, 255)},
      {"white", Rgb(255, 255, 255)}, {"black", Rgb(0, 0, 0)},       {"yellow", Rgb(255, 255, 0)},
      {"cyan", Rgb(0, 255, 255)},    {"magenta", Rgb(255, 0, 255)}, {"orange", Rgb(255, 165, 0)},
      {"grey", Rgb(128, 128, 128)},  {"gray", Rgb(128, 128, 128)},  {"purple", Rgb(128, 0, 128)},
      {"brown", Rgb(165, 42, 42)},   {"lime", Rgb(0, 255, 0)},      {"navy", Rgb(0, 0, 128)},
      {"teal", Rgb(0, 128, 128)},    {"silver", Rgb(192, 192, 192)}, {"maroon", Rgb(128, 0, 0)},
      {"olive", Rgb(128, 128, 0)},
  };
  for (auto& [name, color] : names)
    if (EqualsIgnoreCase(v, name)) return color;
  return std::nullopt;
}

void ParseRichText(std::string_view source, const Color& baseColor, bool richText, RichText& out) {
  out.text.clear();
  out.colors.clear();
  std::u32string decoded = DecodeUtf8(source);
  std::vector<Color> stack;  // colours of the open tags
  auto current = [&]() -> const Color& { return stack.empty() ? baseColor : stack.back(); };
  auto emit = [&](char32_t c) {
    out.text.push_back(c);
    out.colors.push_back(current());
  };

  for (size_t i = 0; i < decoded.size(); ++i) {
    char32_t c = decoded[i];
    if (!richText || c != U'<') {
      emit(c);
      continue;
    }
    size_t close = decoded.find(U'>', i + 1);
    if (close == std::u32string::npos) {
      emit(c);
      continue;
    }
    // The closing bracket found may belong to a later tag. In "a < b <color=red>x" the first
    // candidate is " b <color=red", which is rejected; only its '<' is emitted, and the scan goes
    // on to find the real tag.
    std::string tag = EncodeUtf8(std::u32string_view(decoded).substr(i + 1, close - i - 1));
    bool handled = false;
    if (tag == "/color") {
      if (!stack.empty()) {
        stack.pop_back();
        handled = true;
      }
    } else if (tag.size() > 6 && EqualsIgnoreCase(std::string_view(tag).substr(0, 6), "color=")) {
      if (auto color = ParseColor(std::string_view(tag).substr(6))) {
        stack.push_back(*color);
        handled = true;
      }
    }
    if (handled) {
      // The loop's own increment then steps past the '>'.
      i = close;
    } else {
      emit(c);
    }
  }
}

// Ends are exclusive: colours red, red, blue give the spans [0, 2) and [2, 3).
std::vector<ColorSpan> ColorSpans(const RichText& text) {
  std::vector<ColorSpan> spans;
  for (size_t i = 0; i < text.colors.size(); ++i) {
    if (!spans.empty() && spans.back().color == text.colors[i]) {
      spans.back().end = i + 1;
    } else {
      spans.push_back({i, i + 1, text.colors[i]});
    }
  }
  return spans;
}

}  // namespace eng
