#pragma once
// CustomList<T>: a growable array that hands out its backing store, for meshes rebuilt every
// frame: after the first frames it holds enough room and Clear() + Add() allocate nothing.
// Items() is the backing array itself; its length is the capacity, which may exceed Count().
// Growth: from 0 to 4, then doubling while below BigCapacity, then 4 at a time.
#include <cstdint>
#include <stdexcept>
#include <vector>

#include "engine/platform/Log.h"

namespace game {

template <class T>
class CustomList {
 public:
  static constexpr int DefaultCapacity = 4;
  int BigCapacity = 10000;

  CustomList() = default;
  explicit CustomList(int capacity) { SetCapacity(capacity); }
  CustomList(int capacity, int bigCapacity) : BigCapacity(bigCapacity) { SetCapacity(capacity); }

  int Count() const { return _size; }
  int Capacity() const { return static_cast<int>(_items.size()); }
  // A new backing array of that length holding the used part; empty for 0 or less.
  // Refused (logged) below Count(): nothing is dropped.
  void SetCapacity(int capacity) {
    if (capacity < _size) {
      eng::Log::Error("CustomList capacity " + std::to_string(capacity) + " is below its count " +
                      std::to_string(_size) + "; kept " + std::to_string(Capacity()));
      return;
    }
    if (capacity == Capacity()) return;
    std::vector<T> next;
    if (capacity > 0) {
      next.resize(static_cast<size_t>(capacity));
      for (int i = 0; i < _size; ++i) next[static_cast<size_t>(i)] = std::move(_items[static_cast<size_t>(i)]);
    }
    _items.swap(next);
    ++_version;
  }

  void Add(const T& item) {
    if (_size == Capacity()) EnsureCapacity(_size + 1);
    _items[static_cast<size_t>(_size++)] = item;
    ++_version;
  }
  // Resets the used slots and the count; keeps the capacity.
  void Clear() {
    for (int i = 0; i < _size; ++i) _items[static_cast<size_t>(i)] = T{};
    _size = 0;
    ++_version;
  }

  // Throws std::out_of_range("Out of range in CustomList") outside [0, Count()).
  const T& operator[](int index) const { return _items[Checked(index)]; }
  T& At(int index) { return _items[Checked(index)]; }
  void Set(int index, const T& value) {
    _items[Checked(index)] = value;
    ++_version;
  }

  std::vector<T>& Items() { return _items; }
  const std::vector<T>& Items() const { return _items; }
  uint32_t Version() const { return _version; }

 private:
  size_t Checked(int index) const {
    if (index < 0 || index >= _size) throw std::out_of_range("Out of range in CustomList");
    return static_cast<size_t>(index);
  }
  void EnsureCapacity(int min) {
    int capacity = Capacity();
    int next;
    if (capacity == 0)
      next = DefaultCapacity;
    else if (capacity < BigCapacity)
      next = capacity * 2;
    else
      next = capacity + 4;
    if (next < min) next = min;
    SetCapacity(next);
  }

  std::vector<T> _items;  // backing array; its length is the capacity
  int _size = 0;
  uint32_t _version = 0;
};

}  // namespace game
