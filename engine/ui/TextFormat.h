#pragma once
// Composite formatting for texts that content and translations supply: "Level {0}",
// "+{0}", "{0:00}:{1:00}", "{0}/{1}", "{0}%". A placeholder is {index[,width][:format]};
// "{{" and "}}" write one brace. Formats: "0"/"#" digit patterns with an optional decimal
// point ("00", "0.0", "#,##0"), or a letter with a precision ("D2", "F1", "N0"); a
// placeholder of a text or a boolean ignores its format. Width pads on the left, or on the
// right when negative.
//
// It never throws and never fails: a placeholder it cannot read (a stray brace, a missing
// or out-of-range index, an unclosed brace) stays in the text as written, so a bad
// translation shows its fault instead of taking the screen down.
#include <cstdint>
#include <initializer_list>
#include <span>
#include <string>
#include <string_view>
#include <type_traits>

namespace eng {

class FormatArg {
 public:
  enum class Kind { Integer, Real, Text, Boolean };

  FormatArg(bool v) : _kind(Kind::Boolean), _integer(v ? 1 : 0) {}
  template <class T>
    requires(std::is_integral_v<T> && !std::is_same_v<T, bool>)
  FormatArg(T v) : _kind(Kind::Integer), _integer(static_cast<int64_t>(v)) {}
  template <class T>
    requires std::is_floating_point_v<T>
  FormatArg(T v) : _kind(Kind::Real), _real(static_cast<double>(v)) {}
  FormatArg(std::string_view v) : _kind(Kind::Text), _text(v) {}
  FormatArg(const char* v) : _kind(Kind::Text), _text(v ? v : "") {}
  FormatArg(const std::string& v) : _kind(Kind::Text), _text(v) {}

  Kind GetKind() const { return _kind; }
  // Appends the value written with `format` (may be empty).
  void AppendTo(std::string& out, std::string_view format) const;

 private:
  Kind _kind;
  int64_t _integer = 0;
  double _real = 0.0;
  std::string_view _text;  // borrowed: an argument lives only for one FormatText call
};

std::string FormatText(std::string_view format, std::span<const FormatArg> args);
inline std::string FormatText(std::string_view format, std::initializer_list<FormatArg> args) {
  return FormatText(format, std::span<const FormatArg>(args.begin(), args.size()));
}

}  // namespace eng
