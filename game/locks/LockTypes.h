#pragma once
// What the three locks share as data: the tutorial each one shows first and the settings a
// lock door carries. Settings are level data set on the door; a running lock only reads them.
#include <string>
#include <vector>

#include "engine/content/Fields.h"
#include "engine/render/MaterialAsset.h"
#include "engine/scene/Ref.h"

namespace game {

enum class TutorialType { None = 0, OpenElectroLock = 1, OpenSimpleLock = 2, OpenFingerprintLock = 3, Pressing = 4 };

struct BaseLockSettings {
  virtual ~BaseLockSettings() = default;
  float GameTime = 30.0f;   // seconds of the countdown
  bool IsTutorial = false;  // the tutorial screen comes before the lock screen
  virtual void Describe(eng::Fields& f);
};

// One opening zone of the simple lock, on the pick's 0..360 degree scale.
struct OpenSimpleLockInfo {
  float OpeningAngle = 0.0f;  // centre
  float RangeAngle = 0.0f;    // half the width
  float OpenTime = 1.0f;      // settings: seconds needed inside; running lock: seconds still needed
  bool IsOpen = false;
  void Describe(eng::Fields& f);
};

struct SimpleLockSettings : BaseLockSettings {
  std::vector<OpenSimpleLockInfo> LockSetting;
  void Describe(eng::Fields& f) override;
};

enum class ConnectorType { None = 0, Type1 = 1, Type2 = 2, Type3 = 3 };

// The look of one connector type.
struct ElectroLockSettingsInfo {
  ConnectorType Type = ConnectorType::None;
  eng::Ref<eng::MaterialAsset> ConnectedMaterial;
  eng::Ref<eng::MaterialAsset> DisconnectedMaterial;
  void Describe(eng::Fields& f);
};

struct ElectroLockSettings : BaseLockSettings {
  std::vector<ElectroLockSettingsInfo> Settings;
  std::vector<ConnectorType> ConnectorTypes;  // entry i: the type socket i wants
  void Describe(eng::Fields& f) override;
};

struct FingerPrintLockSettings : BaseLockSettings {
  int NumbersCount = 3;  // digits of the code
  void Describe(eng::Fields& f) override;
};

}  // namespace game

template <>
struct eng::EnumNames<game::TutorialType> {
  static constexpr eng::EnumName<game::TutorialType> Items[] = {
      {"None", game::TutorialType::None},
      {"OpenElectroLock", game::TutorialType::OpenElectroLock},
      {"OpenSimpleLock", game::TutorialType::OpenSimpleLock},
      {"OpenFingerprintLock", game::TutorialType::OpenFingerprintLock},
      {"Pressing", game::TutorialType::Pressing}};
};

template <>
struct eng::EnumNames<game::ConnectorType> {
  static constexpr eng::EnumName<game::ConnectorType> Items[] = {{"None", game::ConnectorType::None},
                                                                 {"Type1", game::ConnectorType::Type1},
                                                                 {"Type2", game::ConnectorType::Type2},
                                                                 {"Type3", game::ConnectorType::Type3}};
};
