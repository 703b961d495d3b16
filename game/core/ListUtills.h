#pragma once
// Index arithmetic and random picks on lists (std::vector or anything with size() and
// operator[]). Random picks use RandomUtils.
#include <algorithm>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "engine/platform/Log.h"
#include "game/core/RandomUtils.h"

namespace game {

class ListUtills {
 public:
  // Clamped to [0, count - 1]; 0 for an empty collection.
  template <class C>
  static int ClampIndex(const C& collection, int index) {
    int last = Count(collection) - 1;
    return std::max(0, std::min(index, last));
  }
  // 0 past the end, the last index before the start, else the index itself.
  template <class C>
  static int ClampIndexCircle(const C& collection, int index) {
    int count = Count(collection);
    if (index >= count) return 0;
    if (index < 0) return count - 1;
    return index;
  }
  // |index| mod count; |index| itself for an empty collection.
  template <class C>
  static int ClampIndexByRemainder(const C& collection, int index) {
    long long magnitude = std::llabs(static_cast<long long>(index));
    int count = Count(collection);
    if (count == 0) return static_cast<int>(std::min<long long>(magnitude, 0x7fffffff));
    return static_cast<int>(magnitude % count);
  }

  template <class C>
  static int GetRandomIndex(const C& list) {
    return RandomUtils::Range(0, Count(list));
  }
  // The element type's default when the list is empty.
  template <class T>
  static T GetRandomElement(const std::vector<T>& list) {
    if (list.empty()) return T{};
    return list[static_cast<size_t>(GetRandomIndex(list))];
  }
  // Also gives the index picked (-1 for an empty list).
  template <class T>
  static T GetRandomElement(const std::vector<T>& list, int& index) {
    if (list.empty()) {
      index = -1;
      return T{};
    }
    index = GetRandomIndex(list);
    return list[static_cast<size_t>(index)];
  }
  // A random element among those not excluded; the default when nothing is left.
  template <class T>
  static T GetRandomElementExcept(const std::vector<T>& list, const T& excludedElement) {
    return GetRandomElementExcept(list, std::vector<T>{excludedElement});
  }
  template <class T>
  static T GetRandomElementExcept(const std::vector<T>& list, const std::vector<T>& excludedElements) {
    std::vector<const T*> left;
    for (const T& item : list)
      if (std::find(excludedElements.begin(), excludedElements.end(), item) == excludedElements.end())
        left.push_back(&item);
    if (left.empty()) return T{};
    return *left[static_cast<size_t>(RandomUtils::Range(0, static_cast<int>(left.size())))];
  }

  // A new list of the first min(count, size) elements.
  template <class T>
  static std::vector<T> GetFirstNElements(const std::vector<T>& list, int count) {
    size_t n = count <= 0 ? 0 : std::min(static_cast<size_t>(count), list.size());
    return std::vector<T>(list.begin(), list.begin() + static_cast<std::ptrdiff_t>(n));
  }

  // In place: for i from count - 1 down to 1, swap element i with one chosen in [0, i].
  template <class T>
  static void Shuffle(std::vector<T>& list) {
    for (int i = static_cast<int>(list.size()) - 1; i >= 1; --i) {
      int j = RandomUtils::Range(0, i + 1);
      std::swap(list[static_cast<size_t>(i)], list[static_cast<size_t>(j)]);
    }
  }

  // The last element; logs and gives the default for an empty list.
  template <class T>
  static T LastItem(const std::vector<T>& list) {
    if (list.empty()) {
      eng::Log::Error("ListUtills.LastItem called on an empty list");
      return T{};
    }
    return list.back();
  }
  template <class T>
  static T LastItemOrDefault(const std::vector<T>& list, T defaultValue = T{}) {
    return list.empty() ? std::move(defaultValue) : list.back();
  }

  template <class T, class Selector>
  static std::string ToJoinedString(const std::vector<T>& list, Selector selector, const std::string& separator) {
    std::string result;
    for (size_t i = 0; i < list.size(); ++i) {
      if (i > 0) result += separator;
      result += selector(list[i]);
    }
    return result;
  }

  // Component-wise mean of vectors; the zero vector for an empty list.
  template <class V>
  static V Average(const std::vector<V>& list) {
    V sum(0);
    if (list.empty()) return sum;
    for (const V& v : list) sum += v;
    return sum / static_cast<float>(list.size());
  }

 private:
  template <class C>
  static int Count(const C& collection) {
    return static_cast<int>(collection.size());
  }
};

}  // namespace game
