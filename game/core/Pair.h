#pragma once
// A mutable pair with positional access: At(0) is Item1, At(1) is Item2.
#include <any>
#include <stdexcept>
#include <utility>

namespace game {

template <class T1, class T2>
class Pair {
 public:
  static constexpr int Length = 2;

  Pair() = default;
  Pair(T1 item1, T2 item2) : Item1(std::move(item1)), Item2(std::move(item2)) {}

  T1 Item1{};
  T2 Item2{};

  // Throws std::out_of_range for any index but 0 and 1.
  std::any At(int index) const {
    if (index == 0) return Item1;
    if (index == 1) return Item2;
    throw std::out_of_range("Index was outside the bounds of the pair");
  }
  void Set(int index, const std::any& value) {
    if (index == 0)
      Item1 = std::any_cast<T1>(value);
    else if (index == 1)
      Item2 = std::any_cast<T2>(value);
    else
      throw std::out_of_range("Index was outside the bounds of the pair");
  }

  friend bool operator==(const Pair&, const Pair&) = default;
};

}  // namespace game
