#pragma once
// A value set per platform. The game ships on Android, so Value() is the Android one.
#include <string>

#include "engine/content/Fields.h"

namespace game {

template <class T>
struct MultiPlatformInfo {
  T _android{};
  T _ios{};

  const T& Value() const { return _android; }
  void Describe(eng::Fields& f) {
    f("_android", _android);
    f("_ios", _ios);
  }
};

using MultiPlatformFloatInfo = MultiPlatformInfo<float>;
using MultiPlatformIntInfo = MultiPlatformInfo<int32_t>;
using MultiPlatformStringInfo = MultiPlatformInfo<std::string>;

}  // namespace game
