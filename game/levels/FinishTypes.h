#pragma once
// The finish types a level reports with its end, sent as "finish_type" of "level_finish".
namespace game {

struct FinishTypes {
  static constexpr const char* Win = "win";
  static constexpr const char* DefaultLose = "default_lose";
  static constexpr const char* CameraLose = "camera_lose";
  static constexpr const char* SimpleLockLose = "simple_lock_lose";
  static constexpr const char* ElectroLockLose = "electro_lock_lose";
  static constexpr const char* FingerprintLockLose = "fingerprint_lock_lose";
};

}  // namespace game
