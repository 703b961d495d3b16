/*
 * Moves a camera after a target, turns it towards a look target, and blends between named
 * settings. A switch copies the chosen setting, then tweens targetPositionOffset and
 * targetRotationOffset; OnLateFrame reads those offsets through TargetPosition and TargetRotation
 * and moves the node part of the way there. So switching changes the goal, while the follow and
 * look speeds decide how fast the camera reaches it. A delayed call ends the switch and settles
 * the speeds at the setting's own values. Shaking is added after the follow step, and size changes
 * run on a separate tween. Starting a switch must first stop the previous one, since both write
 * the same fields.
 */
#include "game/camera/CameraController.h"

#include <algorithm>
#include <cmath>

#include <glm/common.hpp>
#include <glm/geometric.hpp>

#include "engine/anim/TweenSystem.h"
#include "engine/content/Fields.h"
#include "engine/content/Resources.h"
#include "engine/content/TypeRegistry.h"
#include "engine/platform/Log.h"
#include "engine/platform/Random.h"
#include "engine/render/Camera.h"
#include "engine/scene/Scene.h"
#include "game/camera/CameraMath.h"

namespace game {
namespace {

// Content may leave a curve without keys; such a curve would hold the value at 0 forever.
const eng::Curve& CurveOrLinear(const eng::Curve& curve) {
  // Static because a reference to it is returned, and a local curve would be gone by the time the
  // caller used it.
  static const eng::Curve linear = eng::Curve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  return curve.Empty() ? linear : curve;
}

bool ApproximatelyZero(float value) { return std::fabs(value) < 1e-6f; }

}  // namespace

CameraController::~CameraController() = default;

// The quoted names are the keys used for the stored fields, underscores included, so a C++ field
// can be renamed only if its string stays the same.
void CameraController::Describe(eng::Fields& f) {
  f("defaultCameraType", defaultCameraType);
  f("defaultTarget", defaultTarget);
  f("defaultLookTarget", defaultLookTarget);
  f("defaultControlPositionAxis", defaultControlPositionAxis);
  f("defaultControlRotationAxis", defaultControlRotationAxis);
  f("cameraInfos", cameraInfos);
  f("_settings", _settings);
  f("currentCamera", currentCamera);
  f("lookTargetCorrectionOffset", lookTargetCorrectionOffset);
  f("defaultShakeInfo", defaultShakeInfo);
}

// Only stores the values. OnCreated is what applies them, so calling this later does not start a
// switch or change the current target.
void CameraController::SetDefaults(std::string cameraType, eng::Node* target, eng::Node* lookTarget) {
  defaultCameraType = std::move(cameraType);
  defaultTarget = target;
  defaultLookTarget = lookTarget;
}

void CameraController::SetCamera(eng::Camera* camera) { currentCamera = camera; }

void CameraController::SetSettings(CameraSettings* settings) { _settings = settings; }

// Finds or makes the camera before anything else, because the offset and rotation code below works
// on the camera's node. The targets and axes are set before the first switch for the same reason:
// its setup reads them.
void CameraController::OnCreated() {
  if (!currentCamera) {
    eng::Camera* camera = GetNode().GetComponentInChildren<eng::Camera>(true);
    if (!camera) {
      camera = GetNode().AddComponent<eng::Camera>();
      camera->SetMain(true);
      camera->SetFieldOfView(DefaultFieldOfView);
    }
    currentCamera = camera;
  }
  // The asset is loaded only when the component has neither its own list nor an assigned settings
  // object.
  if (cameraInfos.empty() && !_settings)
    _settings = eng::Resources::Load<CameraSettings>(CameraSettings::DefaultPath,
                                                     "CameraController: no camera settings at Camera/CameraSettings.asset");

  _currentLookTarget = nullptr;
  SetAdditionalPositionOffset(0.0f);
  UseLookForward = false;
  useTargetForwardForPosition = false;
  _currentLookTarget = defaultLookTarget;
  currentTarget = defaultTarget;
  CurrentControlledPositionAxis = defaultControlPositionAxis;
  CurrentControlledRotationAxis = defaultControlRotationAxis;

  SetNewCameraInfo(defaultCameraType);

  // Both offsets are now taken from the camera's real pose, so following begins without a jump. A
  // camera at (0, 10, -5) with its target at (0, 0, 5) gets the offset (0, 10, -10). The position
  // blend reads its start on its first step and so begins from this value.
  eng::Node* target = currentTarget.Get();
  targetRotationOffset = Rotation();
  targetPositionOffset = CameraNode()->Position() - (target ? target->Position() : glm::vec3(0.0f));
}

void CameraController::OnDestroyed() { Dispose(); }

// Stops the delayed calls and tweens, whose callbacks write into this component.
void CameraController::Dispose() {
  switchRoutine.Cancel();
  settleSpeedsCall.Cancel();
  KillSwitchTweens();
  switchSizeTweener.Kill();
}

// The component's own list comes before the settings asset, and the first entry with a matching
// name wins. The pointer leads into that list or asset, so copy the entry if it must outlast a
// change there.
const CameraInfo* CameraController::FindInfo(std::string_view type) const {
  for (const CameraInfo& info : cameraInfos)
    if (info.Type == type) return &info;
  if (const CameraSettings* settings = _settings.Get()) return settings->Find(type);
  return nullptr;
}

const CameraInfo* CameraController::CurrentCameraInfo() const {
  return currentCameraInfo ? &*currentCameraInfo : nullptr;
}

// Falls back to the component's own node, so the pose methods still have something to act on when
// the camera is gone.
eng::Node* CameraController::CameraNode() const {
  if (eng::Camera* camera = currentCamera.Get()) return &camera->GetNode();
  return &GetNode();
}

bool CameraController::UsesGlobal() const { return currentCameraInfo ? currentCameraInfo->useGlobal : true; }

// The size tween is left out on purpose of this set: a switch of setting does not interrupt a
// running SwitchSize. Dropping positionBlend keeps SetCurrentTarget from rebasing a blend that no
// longer runs.
void CameraController::KillSwitchTweens() {
  switchPositionTweener.Kill();
  switchRotationTweener.Kill();
  switchPositionFollowTweener.Kill();
  switchRotationFollowTweener.Kill();
  positionBlend.reset();
}

void CameraController::ApplyProjection(const CameraInfo& info) {
  if (eng::Camera* camera = currentCamera.Get())
    camera->SetProjection(info.IsOrtographic ? eng::Projection::Orthographic : eng::Projection::Perspective);
}

// Clears what was set for the previous setting, including the look target. A caller that wants a
// look target under the new setting has to assign it afterwards, for instance in the setup
// callback.
void CameraController::ResetDefault() {
  _currentLookTarget = nullptr;
  SetAdditionalPositionOffset(0.0f);
  UseLookForward = false;
  useTargetForwardForPosition = false;
  CurrentControlledPositionAxis = defaultControlPositionAxis;
}

// An unknown name leaves the camera as it was and runs neither callback; an empty name does so
// without an error. With isForce the offsets and speeds are set at once and switchCallback runs
// before the return. Otherwise tweens carry the offsets over and FinishSwitch runs the callback
// later.
void CameraController::SetNewCameraInfo(std::string_view type, Callback switchCallback, Callback setupCallback,
                                        bool isForce) {
  const CameraInfo* found = FindInfo(type);
  if (!found) {
    if (!type.empty())
      eng::Log::Error("CameraController: no camera setting named '" + std::string(type) + "'; the camera keeps '" +
                      (currentCameraInfo ? currentCameraInfo->Type : std::string()) + "'");
    return;
  }
  CameraInfo info = *found;  // the list may change under a running switch
  // Must be read before currentCameraInfo is overwritten, since AppliesTo below decides by the
  // setting being left.
  if (currentCameraInfo) prevCameraType = currentCameraInfo->Type;
  currentCameraInfo = info;
  ResetDefault();

  // Whatever switch is running ends here: its tweens would otherwise keep writing the old
  // setting's offsets over the new ones.
  switchRoutine.Cancel();
  // A settle call left from the last switch would otherwise put that setting's speeds over the new
  // ones a frame later.
  settleSpeedsCall.Cancel();
  KillSwitchTweens();

  if (isForce) {
    if (setupCallback) setupCallback();
    ApplyProjection(info);
    currentFollowSpeed = info.FollowSpeed;
    currentLookSpeed = info.LookSpeed;
    targetRotationOffset = CameraMath::QuatFromEuler(info.Angle);
    targetPositionOffset = info.PositionOffset;
    if (switchCallback) switchCallback();
    return;
  }

  float duration = info.switchDuration;
  // Special speeds and duration for arriving from certain settings. They hold only during the
  // switch; FinishSwitch brings the speeds to FollowSpeed and LookSpeed.
  if (info.SwitchSettings.AppliesTo(prevCameraType)) {
    currentFollowSpeed = info.SwitchSettings.SwitchFollowSpeed;
    currentLookSpeed = info.SwitchSettings.SwitchLookSpeed;
    duration = info.SwitchSettings.SwitchDuration;
  } else {
    currentFollowSpeed = info.FollowSpeed;
    currentLookSpeed = info.LookSpeed;
  }
  duration = std::max(duration, 0.0f);

  // Runs after the reset and before the blend's end is computed, so a target, extra distance or
  // forward mode set here counts towards that end.
  if (setupCallback) setupCallback();
  ApplyProjection(info);

  auto& tweens = eng::TweenSystem::Of(GetScene());
  // The tweens' target. The tween system stops a tween whose target is gone before calling its
  // setter, which is why the setters can capture a plain this.
  eng::Ref<eng::Object> self(this);

  // From the offset when the tween first runs, so a target set right after this call is
  // the start.
  auto blend = std::make_shared<PositionBlend>();
  blend->end = VectorUtills::CorrectAxis(CalculatePositionOffset(info.PositionOffset), info.SwitchAxis);
  positionBlend = blend;
  switchPositionTweener = tweens
                              .Float(self, 0.0f, 1.0f, duration,
                                     [this, blend](float v) {
                                       if (!blend->started) {
                                         blend->started = true;
                                         blend->start = targetPositionOffset;
                                         blend->base = 0.0f;
                                       }
                                       blend->last = v;
                                       // Maps the part of the tween after base onto 0 to 1. If the
                                       // target changes at v = 0.4, base becomes 0.4, and v = 0.7
                                       // gives t = 0.3 / 0.6 = 0.5, halfway from the new start to
                                       // the same end. With no span left, t is 1 and the end is
                                       // used.
                                       float span = 1.0f - blend->base;
                                       float t = std::fabs(span) > 1e-6f ? (v - blend->base) / span : 1.0f;
                                       targetPositionOffset = glm::mix(blend->start, blend->end, t);
                                     })
                              .SetEase(CurveOrLinear(info.SwitchPositionCurve));

  // Captured now, unlike the position's start, so a rotation offset written after this call does
  // not change where the turn begins.
  glm::quat rotationStart = targetRotationOffset;
  glm::quat rotationEnd = CameraMath::QuatFromEuler(info.Angle);
  switchRotationTweener = tweens
                              .Float(self, 0.0f, 1.0f, duration,
                                     [this, rotationStart, rotationEnd](float v) {
                                       targetRotationOffset = CameraMath::Nlerp(rotationStart, rotationEnd, v);
                                     })
                              .SetEase(CurveOrLinear(info.SwitchRotationCurve));

  // The delayed call does not belong to the component, so it holds a Ref and does nothing once the
  // controller is gone. It carries its own copy of info, whatever happens to the list meanwhile.
  eng::Ref<CameraController> controller(this);
  switchRoutine = DelayManager::Instance().ExecuteInTime(duration, [controller, info, switchCallback] {
    if (CameraController* c = controller.Get()) c->FinishSwitch(info, switchCallback);
  });
}

void CameraController::FinishSwitch(const CameraInfo& info, Callback switchCallback) {
  if (ApproximatelyZero(info.SmoothSpeedsChangeDurationAfterSwitch)) {
    eng::Ref<CameraController> controller(this);
    // Copied out because info refers to the copy held by the delayed call now running, while the
    // lambda below runs a frame later.
    float follow = info.FollowSpeed, look = info.LookSpeed;
    settleSpeedsCall = DelayManager::Instance().ExecuteInOneFrame([controller, follow, look] {
      if (CameraController* c = controller.Get()) {
        c->currentFollowSpeed = follow;
        c->currentLookSpeed = look;
        c->settleSpeedsCall = {};
      }
    });
  } else {
    auto& tweens = eng::TweenSystem::Of(GetScene());
    eng::Ref<eng::Object> self(this);
    const eng::Curve& curve = CurveOrLinear(info.SmoothSpeedsChangeCurve);
    float duration = info.SmoothSpeedsChangeDurationAfterSwitch;
    switchPositionFollowTweener =
        tweens.Float(self, currentFollowSpeed, info.FollowSpeed, duration, [this](float v) { currentFollowSpeed = v; })
            .SetEase(curve);
    switchRotationFollowTweener =
        tweens.Float(self, currentLookSpeed, info.LookSpeed, duration, [this](float v) { currentLookSpeed = v; })
            .SetEase(curve);
  }
  // Cleared before the callback, which may start another switch. Clearing afterwards would throw
  // away that new switch's handle, and it could no longer be cancelled.
  switchRoutine = {};
  if (switchCallback) switchCallback();
}

// In forward mode only the offset's length and height count, so the camera stays behind the target
// as it turns. An offset of (0, 3, -4) with an extra distance of 2 gives 5 + 2 = 7 units along the
// target's backward direction, then 3 up. Without a target the plain sum is used.
glm::vec3 CameraController::CalculatePositionOffset(const glm::vec3& offset) const {
  eng::Node* target = currentTarget.Get();
  if (useTargetForwardForPosition && target) {
    glm::vec3 back = -target->Forward();
    glm::vec3 behind = back * (glm::length(offset) + glm::length(additionalOffsetVector));
    return behind + glm::vec3(0.0f, offset.y, 0.0f);
  }
  return offset + additionalOffsetVector;
}

// Measures the offset again from where the camera stands, so a change of target does not make the
// old offset pull it away. With the camera at (0, 10, -10) and the new target at (5, 0, 0) it
// becomes (-5, 10, -10).
void CameraController::SetCurrentTarget(eng::Node* target) {
  currentTarget = target;
  targetPositionOffset = CameraNode()->Position() - (target ? target->Position() : glm::vec3(0.0f));
  // A running blend goes on from here to its end over the time it has left.
  if (positionBlend && positionBlend->started) {
    positionBlend->start = targetPositionOffset;
    positionBlend->base = positionBlend->last;
  }
}

void CameraController::SetCurrentLookTarget(eng::Node* lookTarget) { _currentLookTarget = lookTarget; }

// Positive distances move back along the camera's view. The direction is fixed at this call and
// does not follow later turns: 3 units while facing (0, 0, 1) gives (0, 0, -3).
void CameraController::SetAdditionalPositionOffset(float distance) {
  additionalOffset = distance;
  additionalOffsetVector = -distance * CameraNode()->Forward();
}

// Turning the mode on also converts the stored offset; turning it off leaves that offset as it is.
void CameraController::SetUseTargetForwardForPosition(bool use) {
  useTargetForwardForPosition = use;
  if (!use) return;
  VectorAxis axis = currentCameraInfo ? currentCameraInfo->SwitchAxis : VectorAxis::All;
  targetPositionOffset = VectorUtills::CorrectAxis(CalculatePositionOffset(targetPositionOffset), axis);
}

glm::vec3 CameraController::Position() const {
  eng::Node* node = CameraNode();
  return UsesGlobal() ? node->Position() : node->LocalPosition();
}

// Sets a world pose whatever useGlobal says, and rewrites both offsets to match, so the next
// follow step does not pull the camera back to its former place.
void CameraController::PlaceAt(const glm::vec3& position, const glm::quat& rotation) {
  eng::Node* node = CameraNode();
  node->SetPosition(position);
  node->SetRotation(rotation);
  eng::Node* target = currentTarget.Get();
  targetPositionOffset = position - (target ? target->Position() : glm::vec3(0.0f));
  targetRotationOffset = rotation;
}

// Must choose the space the same way as Position, because OnLateFrame reads through one and writes
// back through the other.
void CameraController::SetPosition(const glm::vec3& position) {
  eng::Node* node = CameraNode();
  if (UsesGlobal())
    node->SetPosition(position);
  else
    node->SetLocalPosition(position);
}

glm::quat CameraController::Rotation() const {
  eng::Node* node = CameraNode();
  return UsesGlobal() ? node->Rotation() : node->LocalRotation();
}

void CameraController::SetRotation(const glm::quat& rotation) {
  eng::Node* node = CameraNode();
  if (UsesGlobal())
    node->SetRotation(rotation);
  else
    node->SetLocalRotation(rotation);
}

// One number with two meanings, the orthographic size or the field of view, chosen by the
// projection at the time of the call. SetCameraSize makes the same choice.
float CameraController::CameraSize() const {
  eng::Camera* camera = currentCamera.Get();
  if (!camera) return 0.0f;
  return camera->GetProjection() == eng::Projection::Orthographic ? camera->OrthographicSize() : camera->FieldOfView();
}

void CameraController::SetCameraSize(float size) {
  eng::Camera* camera = currentCamera.Get();
  if (!camera) return;
  if (camera->GetProjection() == eng::Projection::Orthographic)
    camera->SetOrthographicSize(size);
  else
    camera->SetFieldOfView(size);
}

glm::vec3 CameraController::TargetPosition() const {
  eng::Node* target = currentTarget.Get();
  return (target ? target->Position() : glm::vec3(0.0f)) + CalculatePositionOffset(targetPositionOffset);
}

// Without a look target the stored rotation offset is the goal. With one, the goal is either that
// node's own angles or the direction towards it, and only the latter adds the stored offset.
glm::quat CameraController::TargetRotation() const {
  eng::Node* lookTarget = _currentLookTarget.Get();
  if (!lookTarget)
    return CameraMath::QuatFromEuler(CameraMath::EulerFromQuat(targetRotationOffset) + AdditionalRotationOffset);
  if (UseLookForward)
    return CameraMath::QuatFromEuler(
        VectorUtills::CorrectAxis(lookTarget->EulerAngles(), CurrentControlledRotationAxis) + AdditionalRotationOffset);
  glm::vec3 direction = lookTarget->Position() - CameraNode()->Position();
  // A direction this close to zero gives no usable heading. All three parts must be under 0.01:
  // (0.005, 0, 0.002) is corrected, (0.005, 0, 0.5) is not.
  if (glm::all(glm::lessThan(glm::abs(direction), glm::vec3(0.01f))))
    direction += lookTargetCorrectionOffset * glm::vec3(0.0f, 0.0f, -1.0f);
  glm::vec3 look = VectorUtills::CorrectAxis(CameraMath::EulerFromQuat(CameraMath::LookRotation(direction)),
                                             CurrentControlledRotationAxis);
  return CameraMath::QuatFromEuler(look + CameraMath::EulerFromQuat(targetRotationOffset) + AdditionalRotationOffset);
}

void CameraController::OnLateFrame() {
  const eng::Clock& clock = GetScene().GetClock();
  bool unscaledFollow = currentCameraInfo ? currentCameraInfo->IsUnscaleFollowTime : true;
  bool unscaledLook = currentCameraInfo ? currentCameraInfo->IsUnscaleLookTime : true;
  float followDelta = unscaledFollow ? clock.realDeltaTime : clock.deltaTime;
  float lookDelta = unscaledLook ? clock.realDeltaTime : clock.deltaTime;

  // The share of the remaining distance covered this frame. Speed 5 over 0.02 s gives 0.1; a 0.5 s
  // frame would give 2.5, and the clamp to 1 stops the camera at the goal instead of beyond it.
  float follow = std::clamp(currentFollowSpeed * followDelta, 0.0f, 1.0f);
  SetPosition(glm::mix(Position(), TargetPosition(), follow));
  // The turn comes after the move because TargetRotation measures its direction from the camera's
  // new position.
  float look = std::clamp(currentLookSpeed * lookDelta, 0.0f, 1.0f);
  // The result is next frame's input, so it is normalized to keep rounding errors from building
  // up.
  SetRotation(glm::normalize(glm::slerp(Rotation(), TargetRotation(), look)));

  // Comes last so the follow step does not damp this frame's jolt. The next frame's step starts
  // from the shaken position and pulls it back towards the goal.
  StepShake(clock.realDeltaTime, clock.deltaTime);
}

void CameraController::Shake(Callback callback) { Shake(defaultShakeInfo, std::move(callback)); }

void CameraController::Shake(const CameraShakeInfo& shakeInfo, Callback callback) {
  // A shake cut short by a new one still tells its caller that it ended.
  Callback replaced = isShake ? std::move(shakeCallback) : Callback{};
  currentShakeInfo = shakeInfo;
  shakeCallback = std::move(callback);
  isShake = true;
  // Called once the new shake is in place, so a callback that itself calls Shake replaces it
  // rather than being overwritten.
  if (replaced) replaced();
}

// Jolts by a random vector no longer than Amount, which shrinks as Duration runs down. With Amount
// 0.5, DecreaseFactor 1, Duration 0.25 and steps of 0.1 s, the limits are 0.5, 0.4 and 0.3, and
// the third step ends the shake.
void CameraController::StepShake(float realDelta, float gameDelta) {
  if (currentShakeInfo.Duration > 0.0f) {
    eng::Node* node = CameraNode();
    node->SetLocalPosition(node->LocalPosition() + eng::Random::Shared().InsideUnitSphere() * currentShakeInfo.Amount);
    float dt = currentShakeInfo.IsUnscale ? realDelta : gameDelta;
    currentShakeInfo.Amount = std::max(0.0f, currentShakeInfo.Amount - dt * currentShakeInfo.DecreaseFactor);
    currentShakeInfo.Duration -= dt;
  }
  // Kept apart from the block above so that a shake of zero length still ends and reports to its
  // caller.
  if (currentShakeInfo.Duration <= 0.0f && isShake) {
    isShake = false;
    currentShakeInfo.Duration = -1.0f;
    // Moved out, with isShake already false, so the callback can start a new shake without that
    // one being cleared or taken for an interruption.
    Callback callback = std::move(shakeCallback);
    shakeCallback = {};
    if (callback) callback();
  }
}

void CameraController::SwitchSize(const CameraSizeInfo& info, const eng::Curve& curve, Callback callback,
                                  bool isForce) {
  switchSizeTweener.Kill();
  // Written as a negated comparison so that a NaN duration is applied at once too, like zero and
  // negative ones.
  if (isForce || !(info.Duration > 0.0f)) {
    SetCameraSize(info.Size);
    if (callback) callback();
    return;
  }
  switchSizeTweener = eng::TweenSystem::Of(GetScene())
                          .Float(eng::Ref<eng::Object>(this), [this] { return CameraSize(); }, info.Size,
                                 info.Duration, [this](float v) { SetCameraSize(v); })
                          .SetEase(CurveOrLinear(curve));
  if (callback) switchSizeTweener.OnComplete(std::move(callback));
}

ENG_COMPONENT(CameraController);

}  // namespace game
