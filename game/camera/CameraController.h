#pragma once
// CameraController: drives the level's one camera. It never cuts between cameras: it moves
// and turns the camera smoothly toward a pose given by a named setting (CameraInfo) relative
// to a target transform. Switching to another setting blends the pose offsets over the
// setting's switch duration with its easing curves; between switches the camera follows its
// target every frame (after all other frame work) with exponential smoothing at the follow
// and look speeds. The crowd pushes the camera back along its view (AdditionalPositionOffset);
// a small random shake can be laid on top.
//
// The camera is `currentCamera`; when none is set, the first camera on this node or below is
// taken, and a node without any camera gets one. With no camera component at all in a scene
// nothing would draw, so the controller never runs camera-less.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <glm/gtc/quaternion.hpp>
#include <glm/vec3.hpp>

#include "engine/anim/Tween.h"
#include "engine/scene/Component.h"
#include "engine/scene/Node.h"
#include "engine/scene/Ref.h"
#include "game/camera/CameraInfo.h"
#include "game/camera/CameraSettings.h"
#include "game/camera/CameraTypes.h"
#include "game/core/DelayManager.h"
#include "game/core/VectorUtills.h"

namespace eng {
class Camera;
}

namespace game {

class CameraController : public eng::Component {
 public:
  using Callback = std::function<void()>;
  // The lens of the camera a controller adds to a rig that carries none.
  static constexpr float DefaultFieldOfView = 45.0f;

  ~CameraController() override;

  void Describe(eng::Fields& f) override;

  // Does nothing: the controller wakes by itself when created.
  void Initialize() {}
  // Cancels the pending end of a switch and stops the switch and size tweens.
  void Dispose();

  // Switches to the setting named `type`. `setupCallback` runs before the new values are
  // applied, `switchCallback` when the switch is complete; both may be empty. A forced switch
  // tweens nothing (the camera still glides there at the follow and look speeds). An unknown
  // name is logged and ignored: the setting stays and neither callback runs.
  void SetNewCameraInfo(std::string_view type, Callback switchCallback = {}, Callback setupCallback = {},
                        bool isForce = false);
  // Clears the pull-back, the look target and the look-forward flag, as every switch does.
  void ResetDefault();

  // The transform the camera follows. Writing it keeps the camera where it is: the offset
  // becomes the camera's position relative to the new target, and a running switch goes on
  // from there.
  eng::Node* CurrentTarget() const { return currentTarget.Get(); }
  void SetCurrentTarget(eng::Node* target);

  eng::Node* CurrentLookTarget() const { return _currentLookTarget.Get(); }
  void SetCurrentLookTarget(eng::Node* lookTarget);
  bool UseLookForward = false;
  glm::vec3 AdditionalRotationOffset{0.0f};  // Euler degrees
  VectorAxis CurrentControlledPositionAxis = VectorAxis::All;
  VectorAxis CurrentControlledRotationAxis = VectorAxis::All;

  // The pull-back distance along the camera's view.
  float AdditionalPositionOffset() const { return additionalOffset; }
  void SetAdditionalPositionOffset(float distance);

  // The camera sits behind the target, along its backward direction, at the offset's
  // distance and height.
  bool UseTargetForwardForPosition() const { return useTargetForwardForPosition; }
  void SetUseTargetForwardForPosition(bool use);

  eng::Camera* CurrentCamera() const { return currentCamera.Get(); }
  // Null until the first switch.
  const CameraInfo* CurrentCameraInfo() const;
  const std::string& PrevCameraType() const { return prevCameraType; }
  bool IsSwitching() const { return bool(switchRoutine); }

  // The camera's pose, world or local to its parent as the current setting's useGlobal says.
  glm::vec3 Position() const;
  void SetPosition(const glm::vec3& position);
  glm::quat Rotation() const;
  void SetRotation(const glm::quat& rotation);
  // Orthographic size for an orthographic camera, else the field of view.
  float CameraSize() const;
  void SetCameraSize(float size);

  // The pose the camera chases now (before smoothing).
  glm::vec3 TargetPosition() const;
  glm::quat TargetRotation() const;
  glm::vec3 TargetPositionOffset() const { return targetPositionOffset; }
  glm::quat TargetRotationOffset() const { return targetRotationOffset; }
  float CurrentFollowSpeed() const { return currentFollowSpeed; }
  float CurrentLookSpeed() const { return currentLookSpeed; }

  // Puts the camera at a world pose at once and makes that pose the one it chases, so the
  // next switch glides from there (a level's opening shot).
  void PlaceAt(const glm::vec3& position, const glm::quat& rotation);

  void Shake(Callback callback = {});
  void Shake(const CameraShakeInfo& shakeInfo, Callback callback = {});
  bool IsShaking() const { return isShake; }

  // Tweens CameraSize to info.Size over info.Duration with `curve`, or sets it at once when
  // forced; `callback` at the end.
  void SwitchSize(const CameraSizeInfo& info, const eng::Curve& curve, Callback callback = {}, bool isForce = false);

  // The offset a setting's position offset stands for now (with the pull-back, or behind
  // the target when UseTargetForwardForPosition).
  glm::vec3 CalculatePositionOffset(const glm::vec3& offset) const;

  // --- content, until templates set it ---
  void SetCameraInfos(std::vector<CameraInfo> infos) { cameraInfos = std::move(infos); }
  const std::vector<CameraInfo>& CameraInfos() const { return cameraInfos; }
  void SetDefaults(std::string cameraType, eng::Node* target, eng::Node* lookTarget = nullptr);
  void SetCamera(eng::Camera* camera);
  void SetSettings(CameraSettings* settings);
  void SetDefaultShakeInfo(const CameraShakeInfo& info) { defaultShakeInfo = info; }

  void OnCreated() override;
  void OnLateFrame() override;
  void OnDestroyed() override;

 private:
  const CameraInfo* FindInfo(std::string_view type) const;
  eng::Node* CameraNode() const;
  bool UsesGlobal() const;
  void KillSwitchTweens();
  void ApplyProjection(const CameraInfo& info);
  void FinishSwitch(const CameraInfo& info, Callback switchCallback);
  void StepShake(float realDelta, float gameDelta);

  std::string defaultCameraType;
  eng::Ref<eng::Node> defaultTarget;
  eng::Ref<eng::Node> defaultLookTarget;
  VectorAxis defaultControlPositionAxis = VectorAxis::All;
  VectorAxis defaultControlRotationAxis = VectorAxis::All;
  std::vector<CameraInfo> cameraInfos;
  eng::Ref<CameraSettings> _settings;  // shared settings, searched after cameraInfos
  eng::Ref<eng::Camera> currentCamera;
  float lookTargetCorrectionOffset = 0.001f;
  CameraShakeInfo defaultShakeInfo = CameraShakeInfo::Default();

  CameraShakeInfo currentShakeInfo{-1.0f, 0.0f, 0.0f, false};
  Callback shakeCallback;
  bool isShake = false;
  eng::Tween switchSizeTweener;

  std::optional<CameraInfo> currentCameraInfo;  // a copy: content lists may change under it
  eng::Ref<eng::Node> currentTarget;
  eng::Ref<eng::Node> _currentLookTarget;
  glm::quat targetRotationOffset{1.0f, 0.0f, 0.0f, 0.0f};
  glm::vec3 targetPositionOffset{0.0f};
  float currentFollowSpeed = 0.0f;
  float currentLookSpeed = 0.0f;
  glm::vec3 additionalOffsetVector{0.0f};
  float additionalOffset = 0.0f;
  std::string prevCameraType;
  bool useTargetForwardForPosition = false;

  // The running blend of the position offset; a new target mid-switch rebases it.
  struct PositionBlend {
    bool started = false;
    glm::vec3 start{0.0f};
    glm::vec3 end{0.0f};
    float base = 0.0f;  // eased fraction at which `start` was taken
    float last = 0.0f;  // the latest eased fraction
  };
  std::shared_ptr<PositionBlend> positionBlend;

  DelayHandle switchRoutine;
  DelayHandle settleSpeedsCall;  // the one-frame call that settles the speeds
  eng::Tween switchPositionTweener, switchRotationTweener;
  eng::Tween switchPositionFollowTweener, switchRotationFollowTweener;
};

}  // namespace game
